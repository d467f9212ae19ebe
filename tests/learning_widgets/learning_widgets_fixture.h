#pragma once

#include "../speech_facade/fake_speech.h"
#include "framework/clock.h"
#include "modules/traditional_learning/traditional_learning_audio_service.h"

#include <QQuickItem>
#include <QStringList>

namespace LearningWidgets {
using ::FakeSpeech;
// Runs the tap handler inside `item` (its TapArea) without a pointer.
inline bool tapIn(QQuickItem *item)
{
    if (!item)
        return false;
    for (QQuickItem *child : item->childItems()) {
        if (child->metaObject()->indexOfSignal("tapped()") >= 0)
            return QMetaObject::invokeMethod(child, "tapped");
    }
    return false;
}

// A window's `calls` gains the callback's name on each note().
inline const QByteArray recorder = "    property var calls: []\n"
                                   "    function note(name) { const c = calls.slice(); c.push(name); calls = c }\n";
} // namespace LearningWidgets
