#pragma once

#include "framework/controller.h"
#include "framework/registry.h"

// The app-wide study settings.
class StudySettingsController : public Controller, public AppWide<StudySettingsController>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("App-wide service")

public:
    using Controller::Controller;

    // The settings of the user who just signed in; nothing to read yet.
    void reloadSettingsForNewUser() {}
};
