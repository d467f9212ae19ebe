#pragma once

#include "base/base_controller.h"

// The dictionary tab's controller, kept for the life of the process; "/dictionary" uses the same one. Nothing beyond its lifecycle yet.
class DictionaryController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")

public:
    using BaseController::BaseController;
};
