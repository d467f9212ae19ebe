#pragma once

#include "framework/clock.h"
#include "modules/traditional_learning/traditional_learning_audio_service.h"

#include <QQuickItem>
#include <QStringList>

namespace LearningWidgets {
// Speech that writes down what it was asked; preloads answer after `preloadMs`.
class FakeSpeech : public LearningSpeech
{
public:
    QStringList spoken;
    QStringList preloaded;
    qint64 preloadMs = 0;
    QStringList failing;

    QCoro::Task<bool> speak(QString text, QString) override
    {
        spoken.append(text);
        co_return true;
    }
    QCoro::Task<bool> preloadAudio(QString text, QString) override
    {
        preloaded.append(text);
        if (preloadMs > 0)
            co_await Timers::sleep(preloadMs);
        co_return !failing.contains(text);
    }
};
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
