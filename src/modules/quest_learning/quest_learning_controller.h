#pragma once

#include "base/base_controller.h"

// One quest level's controller. Nothing beyond its lifecycle yet.
class QuestLearningController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")

public:
    using BaseController::BaseController;
};
