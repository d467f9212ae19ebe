#pragma once

#include <QObject>
#include <QPointer>
#include <qqmlintegration.h>

class ClockTimer;

// The timing of AudioPlayButton's press: a light haptic tap, then the press
// value runs up to 1 (220 ms from 0) and back to 0 (220 ms), and only then is
// the press `finished`. A press during a run takes it over from the current
// value, so the earlier press never finishes. The value is linear in time;
// the view draws it (`forwardStarted`, `reverseStarted`) and eases it itself.
// Waits run on the clock; a removed button finishes nothing.
class AudioPlayButtonPress : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // When set, `finished` also reads it aloud (HybridTtsService).
    Q_PROPERTY(QString speakText MEMBER m_speakText NOTIFY speakTextChanged)
    Q_PROPERTY(QString speakLanguage MEMBER m_speakLanguage NOTIFY speakTextChanged)

public:
    explicit AudioPlayButtonPress(QObject *parent = nullptr);

    static constexpr qint64 stepMs = 220;

    Q_INVOKABLE void press();
    // The press value now, 0 … 1.
    qreal value() const;
    bool isRunning() const { return m_phase != Phase::Idle; }

Q_SIGNALS:
    void forwardStarted(qreal from, int durationMs);
    void reverseStarted(int durationMs);
    void finished();
    void speakTextChanged();

private:
    enum class Phase { Idle, Forward, Reverse };

    void startReverse();
    void finish();

    Phase m_phase = Phase::Idle;
    qint64 m_phaseStartMs = 0;
    qreal m_phaseStartValue = 0;
    qint64 m_phaseMs = 0;
    QPointer<ClockTimer> m_timer;
    QString m_speakText;
    QString m_speakLanguage;
};
