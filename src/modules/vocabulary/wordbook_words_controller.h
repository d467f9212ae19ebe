#pragma once

#include "base/base_controller.h"

// The word list of one word book. Nothing beyond its lifecycle yet.
class WordbookWordsController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")

public:
    using BaseController::BaseController;
};
