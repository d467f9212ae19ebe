#pragma once

#include "framework/controller.h"
#include "framework/registry.h"

// The app-wide data service; it holds nothing yet beyond its lifecycle.
class DataService : public Controller, public AppWide<DataService>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("App-wide service")

public:
    using Controller::Controller;

protected:
    void onInit() override;
    void onReady() override;
};
