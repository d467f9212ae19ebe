#pragma once

#include "framework/controller.h"

// Favourite words and their categories. Nothing beyond its lifecycle yet.
class FavoriteWordService : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")

public:
    using Controller::Controller;
};
