#pragma once

#include "framework/controller.h"

// WeChat sign-in (created on first use).
class WeChatLoginService : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("App-wide service")

public:
    using Controller::Controller;
};
