#pragma once

#include "framework/property.h"

#include <QObject>
#include <qqmlintegration.h>

// The learning goal tile's goal: the stored one, made a step of the slider
// when the tile starts (and stored so when it was not one), then each step
// the slider reports, stored at once.
class LearningGoalTileState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QY_READONLY_PROPERTY(int, currentGoal, setCurrentGoal, 20)
    QY_READONLY_PROPERTY(int, maxGoal, setMaxGoal, 400)

public:
    explicit LearningGoalTileState(QObject *parent = nullptr);

    // A stored goal as the slider can show it: below 5 gives 5, above the
    // maximum the maximum, between steps the next step up.
    static int normalised(int stored, int maxGoal);
    // The slider's value to the nearest step (halves away from zero), within 5 and the maximum.
    static int fromSlider(double value, int maxGoal);

    // Shows and stores the step nearest to the slider's value.
    Q_INVOKABLE void slide(double value);
};
