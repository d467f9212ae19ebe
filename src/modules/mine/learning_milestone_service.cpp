/*
 * Constructs the service, looking up SpService once and keeping the pointer.
 */
#include "learning_milestone_service.h"

#include "base/sp_service.h"
#include "framework/registry.h"

LearningMilestoneService::LearningMilestoneService(QObject *parent)
    : Controller(parent), m_sp(SpService::to())
{
}
