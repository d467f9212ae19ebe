#pragma once

#include "framework/controller.h"

// The learning tips of the feeds tab; registered when the application root is
// built. Nothing beyond its lifecycle yet.
class LearningTipsService : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("App-wide service")

public:
    using Controller::Controller;
};
