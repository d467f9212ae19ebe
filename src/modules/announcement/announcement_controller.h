#pragma once

#include "base/base_controller.h"

// The announcement list's controller. Nothing beyond its lifecycle yet.
class AnnouncementController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")

public:
    using BaseController::BaseController;
};
