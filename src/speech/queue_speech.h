#pragma once

#include <QCoroTask>
#include <QHash>
#include <QString>

#include <memory>

// One entry of a spoken queue or playlist, as its caller gives it ("text",
// "language", "wordIndex", ...).
using QueueItem = QHash<QString, QString>;

// What the queue player and the playlist need of the speech: in the program
// the facade, reached anew at every call; tests hand in a fake.
class QueueSpeech
{
public:
    virtual ~QueueSpeech() = default;

    // True when the text went to an engine. `rate` is the signed rate offset
    // of this one call: the user's stored settings stay as they are.
    virtual QCoro::Task<bool> speak(QString text, QString language, double rate) = 0;
    virtual QCoro::Task<> stop() = 0;
    virtual QCoro::Task<> pause() = 0;
    virtual QCoro::Task<> resume() = 0;
    // True when the clip ended, false after `timeoutMs`.
    virtual QCoro::Task<bool> waitForCompletion(qint64 timeoutMs) = 0;
    // The clip player is playing now.
    virtual bool isPlaying() const = 0;

    // Speed factor to rate offset: speed − 1, held to −0.5 … 0.5.
    static double rateForSpeed(double speed);

    static std::shared_ptr<QueueSpeech> facade();
};
