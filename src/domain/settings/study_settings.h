#pragma once

#include "domain/settings/study_settings_controller.h"

#include <QObject>
#include <qqmlintegration.h>

// The study settings for a view that needs them whether or not start-up
// registered them (a word page opened without the home): the registered
// controller, else one registered now for the life of the process.
class StudySettings : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static StudySettingsController *controller();
};
