#pragma once

#include <QObject>
#include <qqmlintegration.h>

// How a page without a route name comes in (and goes out again).
namespace PageTransition {
Q_NAMESPACE
QML_ELEMENT

enum Kind {
    Default, // the navigator's own transition
    Fade,
    SlideLeft,
    SlideUp,
    // In from the right over the page beneath, 350 ms ease-out cubic; out the same way.
    SlideFromRight,
    None,
};
Q_ENUM_NS(Kind)
} // namespace PageTransition
