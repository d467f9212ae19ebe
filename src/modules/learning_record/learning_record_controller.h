#pragma once

#include "base/base_controller.h"

// The learning-record pages' controller. Nothing beyond its lifecycle yet.
class LearningRecordController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")

public:
    using BaseController::BaseController;
};
