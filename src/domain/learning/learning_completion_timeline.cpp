/*
 * Raises the completion screen's four start flags one after another and plays a tap's two haptics.
 */
#include "learning_completion_timeline.h"

#include "base/services/haptic_feedback_service.h"
#include "framework/clock.h"

LearningCompletionTimeline::LearningCompletionTimeline(QObject *parent) : QObject(parent)
{
    // The four delays run side by side from construction, not in a chain: the slide starts 200 ms
    // after the sparkle, at 400.
    Timers::after(fadeAtMs, this, [this] { setFadeStarted(true); });
    Timers::after(sparkleAtMs, this, [this] { setSparkleStarted(true); });
    Timers::after(slideAtMs, this, [this] { setSlideStarted(true); });
    Timers::after(statsAtMs, this, [this] { setStatsStarted(true); });
}

void LearningCompletionTimeline::tapHaptics()
{
    if (HapticFeedbackService *haptics = HapticFeedbackService::to())
        haptics->lightImpact();
    // The service is looked up afresh when the delay ends, so no pointer is held in between.
    Timers::after(secondHapticAfterMs, this, [] {
        if (HapticFeedbackService *haptics = HapticFeedbackService::to())
            haptics->mediumImpact();
    });
}
