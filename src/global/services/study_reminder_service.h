#pragma once

#include "framework/controller.h"
#include "framework/registry.h"

// The daily study reminder.
class StudyReminderService : public Controller, public AppWide<StudyReminderService>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("App-wide service")

public:
    using Controller::Controller;
};
