#pragma once

#include <QObject>
#include <qqmlintegration.h>

// The figures of the loading animation.
namespace LoadingType {
Q_NAMESPACE
QML_ELEMENT

enum Value {
    Circular, // an indeterminate ring
    Dots, // three pulsing dots
    Pulse, // a breathing disc around a solid one
    Wave, // five bars rising and falling
    Spinner, // a turning square frame with an arc
    Gif, // the animated loading picture
};
Q_ENUM_NS(Value)
} // namespace LoadingType

// Every measure of the loading animation follows from its size.
namespace LoadingSize {
Q_NAMESPACE
QML_ELEMENT

enum Value { Small, Medium, Large };
Q_ENUM_NS(Value)
} // namespace LoadingSize
