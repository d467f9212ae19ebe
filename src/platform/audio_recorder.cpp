/*
 * Records the default microphone to an AAC file through Qt Multimedia, with start and stop as
 * coroutines. Both issue their request to the recorder and then wait in one shared helper until
 * the wanted state, an error, the recorder's destruction or a timeout ends the wait. Disposing is
 * final: a later start is refused.
 */
#include "audio_recorder.h"

#include "framework/completion.h"

#include <QAudioDevice>
#include <QAudioInput>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QMediaFormat>
#include <QMediaRecorder>
#include <QPointer>
#include <QTimer>
#include <QUrl>

namespace {
Q_LOGGING_CATEGORY(lcAudioRecorder, "queyan.AudioRecorder")

// Until the recorder reaches `target`, reports an error, goes, or the time is up.
// On real time: the device is another process's.
QCoro::Task<Status> recorderReaches(QPointer<QMediaRecorder> recorder, QMediaRecorder::RecorderState target)
{
    if (!recorder)
        co_return Status::failure(QStringLiteral("录音设备已释放"));
    const Completion<Status> done;
    // Lives in the coroutine's frame and is the receiver of all connections and the timer, so they
    // end with the wait, whichever outcome came first.
    QObject context;
    QObject::connect(recorder, &QMediaRecorder::recorderStateChanged, &context,
                     [done, target](QMediaRecorder::RecorderState state) {
                         if (state == target)
                             done.resolve(Status::success());
                     });
    QObject::connect(recorder, &QMediaRecorder::errorOccurred, &context,
                     [done](QMediaRecorder::Error, const QString &text) { done.resolve(Status::failure(text)); });
    QObject::connect(recorder, &QObject::destroyed, &context,
                     [done] { done.resolve(Status::failure(QStringLiteral("录音设备已释放"))); });
    QTimer::singleShot(AudioRecorder::deviceTimeoutMs, &context,
                       [done] { done.resolve(Status::failure(QStringLiteral("录音设备没有响应"))); });
    // Checked after connecting: a recorder that reached the state during the request itself will
    // send no further signal, and the wait would otherwise run into the timeout.
    if (recorder->recorderState() == target)
        co_return Status::success();
    const Status reached = co_await done;
    co_return reached;
}

// QMediaRecorder over the default audio input.
class QtAudioRecorder : public AudioRecorder
{
public:
    explicit QtAudioRecorder(QObject *parent) : AudioRecorder(parent)
    {
        // The session is declared before the recorder, so the recorder is destroyed first.
        m_session.setRecorder(&m_recorder);
    }

    bool hasPermission() override { return !QMediaDevices::audioInputs().isEmpty(); }

    QCoro::Task<Status> start(QString path, AudioRecordingConfig config) override
    {
        if (m_disposed)
            co_return Status::failure(QStringLiteral("录音设备已释放"));
        // Without an input the recorder writes a file without sound and reports nothing.
        const QAudioDevice input = QMediaDevices::defaultAudioInput();
        if (input.isNull())
            co_return Status::failure(QStringLiteral("没有可用的麦克风"));
        // Container and codec are checked before any device is set up, so a missing encoder is
        // reported by name and not as a general recorder error.
        QMediaFormat format(QMediaFormat::Mpeg4Audio);
        format.setAudioCodec(QMediaFormat::AudioCodec::AAC);
        if (!format.isSupported(QMediaFormat::Encode))
            co_return Status::failure(QStringLiteral("系统缺少 AAC 编码器，无法录音"));

        // Created by the first start and reused by later ones; setDevice follows a default
        // microphone that changed in between.
        if (!m_input)
            m_input = new QAudioInput(this);
        m_input->setDevice(input);
        m_session.setAudioInput(m_input);
        m_recorder.setMediaFormat(format);
        m_recorder.setEncodingMode(QMediaRecorder::ConstantBitRateEncoding);
        m_recorder.setAudioBitRate(config.bitRate);
        m_recorder.setAudioSampleRate(config.sampleRate);
        m_recorder.setAudioChannelCount(config.channelCount);
        m_recorder.setOutputLocation(QUrl::fromLocalFile(path));
        qCInfo(lcAudioRecorder) << "recording from" << input.description() << "into" << path;
        m_recorder.record();
        // No member is touched after this wait, so the object may be destroyed while it is
        // pending.
        const Status started = co_await recorderReaches(&m_recorder, QMediaRecorder::RecordingState);
        co_return started;
    }

    QCoro::Task<Result<std::optional<QString>>> stop() override
    {
        // The object may be deleted while the wait below is suspended. The guard is tested before
        // any member is read again.
        QPointer self = this;
        // A recorder that has already stopped skips the wait and goes straight to looking for its
        // file.
        if (m_recorder.recorderState() != QMediaRecorder::StoppedState) {
            m_recorder.stop();
            const Status stopped = co_await recorderReaches(&m_recorder, QMediaRecorder::StoppedState);
            if (!self)
                co_return Result<std::optional<QString>>::failure(QStringLiteral("录音设备已释放"));
            if (!stopped)
                co_return Result<std::optional<QString>>::failure(stopped.error());
        }
        // The location is read from the recorder, which may have settled on a name other than the
        // one requested.
        const QString written = m_recorder.actualLocation().toLocalFile();
        const QFileInfo file(written);
        // No location, no regular file or a file of zero bytes all count as nothing written, which
        // is a success with an empty optional and not a failure.
        if (written.isEmpty() || !file.isFile() || file.size() == 0)
            co_return std::optional<QString>();
        co_return std::optional<QString>(written);
    }

    void dispose() override
    {
        m_disposed = true;
        if (m_recorder.recorderState() != QMediaRecorder::StoppedState)
            m_recorder.stop();
        // The session lets go of the input before it is deleted. The exchange leaves null behind,
        // so a second call deletes nothing.
        m_session.setAudioInput(nullptr);
        delete std::exchange(m_input, nullptr);
    }

private:
    QMediaCaptureSession m_session;
    QMediaRecorder m_recorder;
    QAudioInput *m_input = nullptr;
    bool m_disposed = false;
};
} // namespace

AudioRecorder *AudioRecorder::createDefault(QObject *parent)
{
    return new QtAudioRecorder(parent);
}
