#pragma once

#include "framework/controller.h"
#include "framework/registry.h"
#include "framework/result.h"

#include <QCoroTask>

// The stored speech settings.
class TtsSettingsManager : public Controller, public AppWide<TtsSettingsManager>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("App-wide service")

public:
    using Controller::Controller;

    // Loads the stored speech settings.
    virtual QCoro::Task<Status> loadSettings();
};
