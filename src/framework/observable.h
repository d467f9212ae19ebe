#pragma once

#include "framework/controller.h"
#include "framework/property.h"

// An app-wide observable flag that features raise and others watch
// (registered by tag, e.g. "learning_completed").
class ObservableBool : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Registered by the application")
    QY_PROPERTY(bool, value, setValue, false)

public:
    explicit ObservableBool(bool initial = false, QObject *parent = nullptr)
        : Controller(parent), m_value(initial)
    {
    }

    // Sets the flag and tells the watchers of `raised` every time, also when
    // it held true already: a flag that stands for an event that nobody
    // resets ("learning_completed") is raised by each one.
    void raise()
    {
        setValue(true);
        Q_EMIT raised();
    }

Q_SIGNALS:
    void raised();
};
