#pragma once

#include "base/base_controller.h"

// The page of the user's own recordings. Nothing beyond its lifecycle yet.
class MyAudioController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")

public:
    using BaseController::BaseController;
};
