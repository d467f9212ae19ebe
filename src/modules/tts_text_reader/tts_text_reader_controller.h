#pragma once

#include "base/base_controller.h"

// The read-aloud text reader's controller. Nothing beyond its lifecycle yet.
class TtsTextReaderController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")

public:
    using BaseController::BaseController;
};
