#pragma once

#include <QObject>
#include <functional>

// What the parts of a progressive session share: a step whose failure is
// logged instead of crossing the event loop, and delayed steps that do
// nothing once the page has closed.
class ProgressiveLearningPart : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The page has closed: no delayed step of the part runs any more.
    void dispose() { m_disposed = true; }
    bool isDisposed() const { return m_disposed; }

    // Runs `step`; a failure it throws is logged under `section`. False then.
    static bool guarded(const char *section, const std::function<void()> &step);

protected:
    // `step` after `delayMs`, unless the page has closed by then.
    void later(qint64 delayMs, const char *section, std::function<void()> step);
    // `step` once the current step is over, unless the page has closed by then.
    void queued(const char *section, std::function<void()> step);

private:
    bool m_disposed = false;
};
