#pragma once

#include "framework/controller.h"

// The cache of synthesised clips.
class TtsCacheManager : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("App-wide service")

public:
    using Controller::Controller;
};
