/*
 * Runs steps at once, after a delay or on the next turn, each through guarded(), which turns a
 * std::exception into a log entry and a false result.
 */
#include "progressive_learning_part.h"

#include "framework/clock.h"
#include "logging/log_utils.h"

#include <exception>

bool ProgressiveLearningPart::guarded(const char *section, const std::function<void()> &step)
{
    try {
        step();
        return true;
    } catch (const std::exception &e) {
        LogUtils::printErrorStack(QString::fromUtf8(e.what()), LogUtils::currentStack(), QString::fromLatin1(section));
    }
    return false;
}

void ProgressiveLearningPart::later(qint64 delayMs, const char *section, std::function<void()> step)
{
    // The flag is read when the timer fires, so a dispose() during the delay still drops the step.
    // `section` is kept as a bare pointer and must outlive the delay, as a string literal does.
    Timers::after(delayMs, this, [this, section, step = std::move(step)] {
        if (!m_disposed)
            guarded(section, step);
    });
}

void ProgressiveLearningPart::queued(const char *section, std::function<void()> step)
{
    Timers::nextTurn(this, [this, section, step = std::move(step)] {
        if (!m_disposed)
            guarded(section, step);
    });
}
