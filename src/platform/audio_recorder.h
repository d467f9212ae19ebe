#pragma once

#include "framework/result.h"

#include <QObject>
#include <QString>

#include <QCoroTask>

#include <optional>

// How a recording is encoded: always AAC-LC in an MPEG-4 audio file. The
// desktop's input applies no gain control, echo cancellation or noise
// suppression of its own, and no other program's sound pauses it.
struct AudioRecordingConfig
{
    int bitRate = 128'000;
    int sampleRate = 44'100;
    int channelCount = 2;
};

// Records the default microphone into a file.
class AudioRecorder : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Whether the microphone may be used now.
    virtual bool hasPermission() = 0;
    // Starts recording into `path`; a failure says why (no microphone, no
    // AAC encoder, the device refused).
    virtual QCoro::Task<Status> start(QString path, AudioRecordingConfig config) = 0;
    // Ends the recording: the path of the written file, nullopt when none
    // was written; a failure when the device did not stop.
    virtual QCoro::Task<Result<std::optional<QString>>> stop() = 0;
    // Lets the device go; a recording that runs is ended without its file.
    virtual void dispose() = 0;

    // The desktop's recorder (Qt Multimedia on gstreamer).
    static AudioRecorder *createDefault(QObject *parent = nullptr);

    // A device that neither starts nor stops within this long has failed.
    static constexpr int deviceTimeoutMs = 10'000;
};
