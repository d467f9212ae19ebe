#pragma once

#include "framework/controller.h"
#include "framework/registry.h"

// WeChat sign-in (created on first use).
class WeChatLoginService : public Controller, public AppWide<WeChatLoginService>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("App-wide service")

public:
    using Controller::Controller;
};
