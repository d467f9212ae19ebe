#pragma once

#include "framework/controller.h"
#include "framework/registry.h"

// The cache of synthesised clips.
class TtsCacheManager : public Controller, public AppWide<TtsCacheManager>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("App-wide service")

public:
    using Controller::Controller;
};
