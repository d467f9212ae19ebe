#pragma once

#include "framework/property.h"

#include <QObject>
#include <qqmlintegration.h>

// When each part of the completion screen starts moving, counted from the
// screen's creation on the program's clock; the QML animations run from
// these flags. Gone with the screen, a start still pending never comes.
class LearningCompletionTimeline : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QY_READONLY_PROPERTY(bool, fadeStarted, setFadeStarted, false)
    QY_READONLY_PROPERTY(bool, sparkleStarted, setSparkleStarted, false)
    QY_READONLY_PROPERTY(bool, slideStarted, setSlideStarted, false)
    QY_READONLY_PROPERTY(bool, statsStarted, setStatsStarted, false)

public:
    static constexpr qint64 fadeAtMs = 100;
    static constexpr qint64 sparkleAtMs = 200;
    static constexpr qint64 slideAtMs = 400;
    static constexpr qint64 statsAtMs = 600;
    static constexpr qint64 secondHapticAfterMs = 50;

    explicit LearningCompletionTimeline(QObject *parent = nullptr);

    // The two haptics of a button tap: light now, medium shortly after.
    Q_INVOKABLE void tapHaptics();
};
