#pragma once

#include "base/base_controller.h"

// The controller of the grammar pages and tests. Nothing beyond its lifecycle yet.
class GrammarController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")

public:
    using BaseController::BaseController;
};
