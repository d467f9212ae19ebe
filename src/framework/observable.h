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

    // Sets the value and tells the watchers of `raised` even when it stays
    // the same: a flag that stands for an event ("learning_completed", which
    // nobody resets) is watched for every time it is raised.
    void raise(bool value = true)
    {
        setValue(value);
        Q_EMIT raised(value);
    }

Q_SIGNALS:
    void raised(bool value);
};
