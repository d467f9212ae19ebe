#pragma once

#include "framework/controller.h"

// The daily study reminder.
class StudyReminderService : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("App-wide service")

public:
    using Controller::Controller;
};
