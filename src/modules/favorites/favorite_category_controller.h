#pragma once

#include "base/base_controller.h"

// The favourite categories of the favourite words page. Nothing beyond its lifecycle yet.
class FavoriteCategoryController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")

public:
    using BaseController::BaseController;
};
