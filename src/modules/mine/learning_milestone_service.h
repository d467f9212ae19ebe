/*
 * Declares an app-wide controller that QML can name but not create, and whose only state is an
 * SpService pointer.
 */
#pragma once

#include "framework/controller.h"
#include "framework/registry.h"

class SpService;

// Learning milestones and their unlock dialogs.
class LearningMilestoneService : public Controller, public AppWide<LearningMilestoneService>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("App-wide service")

public:
    explicit LearningMilestoneService(QObject *parent = nullptr);

private:
    SpService *m_sp;
};
