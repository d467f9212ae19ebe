#include "learning_milestone_service.h"

#include "framework/registry.h"
#include "base/sp_service.h"

LearningMilestoneService::LearningMilestoneService(QObject *parent)
    : Controller(parent), m_sp(Registry::instance().find<SpService>())
{
}
