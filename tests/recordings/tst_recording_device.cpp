#include "../speech/speech_fixture.h"
#include "platform/audio_recorder.h"
#include "platform/microphone_permission.h"
#include "started_task.h"

#include <QAudioBuffer>
#include <QAudioDevice>
#include <QAudioDecoder>
#include <QMediaDevices>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

namespace {
using TestSupport::started;

template<typename T>
T ended(const std::shared_ptr<std::optional<T>> &result, int timeoutMs = TestSupport::patienceMs)
{
    if (!QTest::qWaitFor([&] { return result->has_value(); }, timeoutMs))
        qWarning() << "the device did not answer";
    return result->value_or(T::failure(QStringLiteral("no answer")));
}

// What an MPEG-4 audio file says of its sound, from the bytes: the "ftyp"
// brand, and the decoder configuration of its "mp4a" track (object type
// 0x40 is MPEG-4 audio; audio object type 2 is AAC-LC; frequency index 4 is
// 44.1 kHz).
struct Mpeg4Audio
{
    QByteArray brand;
    int objectType = -1;
    int audioObjectType = -1;
    int frequencyIndex = -1;
    int channels = -1;
};

// A descriptor's length: up to four bytes of seven bits each.
int descriptorLength(const QByteArray &bytes, qsizetype &at)
{
    int length = 0;
    for (int i = 0; i < 4 && at < bytes.size(); ++i) {
        const auto byte = quint8(bytes.at(at++));
        length = (length << 7) | (byte & 0x7f);
        if (!(byte & 0x80))
            break;
    }
    return length;
}

Mpeg4Audio readMpeg4Audio(const QByteArray &bytes)
{
    Mpeg4Audio audio;
    if (bytes.mid(4, 4) == "ftyp")
        audio.brand = bytes.mid(8, 4);
    const qsizetype entry = bytes.indexOf("mp4a");
    const qsizetype esds = entry < 0 ? -1 : bytes.indexOf("esds", entry);
    if (esds < 0)
        return audio;
    qsizetype at = esds + 4 + 4; // the box type, then version and flags
    if (quint8(bytes.at(at++)) != 0x03)
        return audio;
    descriptorLength(bytes, at);
    at += 2; // ES id
    const auto flags = quint8(bytes.at(at++));
    if (flags & 0x80)
        at += 2;
    if (flags & 0x40)
        at += 1 + quint8(bytes.at(at));
    if (flags & 0x20)
        at += 2;
    if (quint8(bytes.at(at++)) != 0x04)
        return audio;
    descriptorLength(bytes, at);
    audio.objectType = quint8(bytes.at(at));
    at += 13; // object type, stream type, buffer size, bit rates
    if (quint8(bytes.at(at++)) != 0x05)
        return audio;
    descriptorLength(bytes, at);
    const quint16 config = quint16(quint8(bytes.at(at)) << 8 | quint8(bytes.at(at + 1)));
    audio.audioObjectType = config >> 11;
    audio.frequencyIndex = (config >> 7) & 0x0f;
    audio.channels = (config >> 3) & 0x0f;
    return audio;
}

// The decoded sound in windows of 20 ms: the root mean square of each (full scale 1).
QList<double> loudnessOf(const QString &file)
{
    QAudioDecoder decoder;
    decoder.setSource(QUrl::fromLocalFile(file));
    QList<double> windows;
    double sum = 0;
    qint64 count = 0;
    qint64 perWindow = 0;
    bool done = false;
    QObject::connect(&decoder, &QAudioDecoder::bufferReady, &decoder, [&] {
        const QAudioBuffer buffer = decoder.read();
        const QAudioFormat format = buffer.format();
        perWindow = format.sampleRate() / 50 * format.channelCount();
        const qsizetype samples = buffer.sampleCount();
        for (qsizetype i = 0; i < samples; ++i) {
            double value = 0;
            if (format.sampleFormat() == QAudioFormat::Int16)
                value = buffer.constData<qint16>()[i] / 32768.0;
            else if (format.sampleFormat() == QAudioFormat::Float)
                value = buffer.constData<float>()[i];
            else if (format.sampleFormat() == QAudioFormat::Int32)
                value = buffer.constData<qint32>()[i] / 2147483648.0;
            sum += value * value;
            if (++count == perWindow) {
                windows.append(std::sqrt(sum / double(count)));
                sum = 0;
                count = 0;
            }
        }
    });
    QObject::connect(&decoder, &QAudioDecoder::finished, &decoder, [&] { done = true; });
    QObject::connect(&decoder, qOverload<QAudioDecoder::Error>(&QAudioDecoder::error), &decoder,
                     [&](QAudioDecoder::Error) { done = true; });
    decoder.start();
    if (!QTest::qWaitFor([&] { return done; }, 30'000))
        qWarning() << "the decoder did not finish";
    return windows;
}
} // namespace

// The desktop's recorder for real, from a private PulseAudio whose fake
// microphone hears what is played into its null sink.
class TestRealRecording : public QObject
{
    Q_OBJECT

    SpeechFixture::PrivateAudioServer m_audio;
    QTemporaryDir m_files;

private Q_SLOTS:
    void initTestCase()
    {
        if (const QString why = m_audio.start(true); !why.isEmpty())
            QSKIP(qPrintable(why));
    }

    // A 2 s tone played to the microphone comes out as AAC-LC in MPEG-4
    // audio, 44.1 kHz, two channels, with about 2 s of sound in it.
    void recordsTheClipItHears()
    {
        QCOMPARE(MicrophonePermission::fromInputDevices(), MicrophonePermission::State::granted);
        QCOMPARE(QMediaDevices::defaultAudioInput().id(), SpeechFixture::PrivateAudioServer::microphoneName.toUtf8());
        const QString clip = SpeechFixture::writeFile(m_files.filePath(u"tone.wav"_qs), SpeechFixture::toneWav(2000));
        QVERIFY(!clip.isEmpty());
        const QString path = m_files.filePath(u"pronunciation_1.m4a"_qs);

        std::unique_ptr<AudioRecorder> recorder(AudioRecorder::createDefault());
        QVERIFY(recorder->hasPermission());
        const Status startedRecording = ended(started(recorder->start(path, AudioRecordingConfig{})));
        QVERIFY2(startedRecording, qPrintable(startedRecording.error()));
        QTest::qWait(300);
        const std::unique_ptr<QProcess> player = SpeechFixture::PrivateAudioServer::startPlaying(clip);
        QVERIFY(player);
        QTRY_VERIFY_WITH_TIMEOUT(player->state() == QProcess::NotRunning, TestSupport::patienceMs);
        QCOMPARE(player->exitCode(), 0);
        QTest::qWait(500);
        const Result<std::optional<QString>> stopped = ended(started(recorder->stop()));
        QVERIFY2(stopped, qPrintable(stopped.error()));
        QVERIFY(stopped.value());
        QCOMPARE(*stopped.value(), path);

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const Mpeg4Audio audio = readMpeg4Audio(file.readAll());
        QVERIFY2(audio.brand == "M4A " || audio.brand == "mp42" || audio.brand == "isom", audio.brand.constData());
        QCOMPARE(audio.objectType, 0x40);
        QCOMPARE(audio.audioObjectType, 2);
        QCOMPARE(audio.frequencyIndex, 4);
        QCOMPARE(audio.channels, 2);

        const QList<double> windows = loudnessOf(path);
        QVERIFY(!windows.isEmpty());
        const auto loud = [](double rms) { return rms > 0.02; };
        const qsizetype first = std::find_if(windows.cbegin(), windows.cend(), loud) - windows.cbegin();
        const qsizetype last = windows.crend() - std::find_if(windows.crbegin(), windows.crend(), loud) - 1;
        QVERIFY2(first < windows.size(), "the recording is silent");
        const double heardSeconds = double(last - first + 1) / 50;
        QVERIFY2(std::abs(heardSeconds - 2.0) < 0.3, qPrintable(QString::number(heardSeconds)));
        recorder->dispose();
    }
};

// The same recorder on a sound system without any input: the microphone is
// denied and the recorder starts nothing (the platform would write a file
// without sound and report no error).
class TestRecordingWithoutMicrophone : public QObject
{
    Q_OBJECT

    SpeechFixture::PrivateAudioServer m_audio;
    QTemporaryDir m_files;

private Q_SLOTS:
    void initTestCase()
    {
        if (const QString why = m_audio.start(false); !why.isEmpty())
            QSKIP(qPrintable(why));
    }
    void refusesToRecord()
    {
        QCOMPARE(MicrophonePermission::fromInputDevices(), MicrophonePermission::State::denied);
        std::unique_ptr<AudioRecorder> recorder(AudioRecorder::createDefault());
        QVERIFY(!recorder->hasPermission());
        const QString path = m_files.filePath(u"pronunciation_2.m4a"_qs);
        const Status start = ended(started(recorder->start(path, AudioRecordingConfig{})));
        QVERIFY(!start);
        QCOMPARE(start.error(), u"没有可用的麦克风"_qs);
        QVERIFY(!QFile::exists(path));
    }
};

QY_REGISTER_TEST(TestRealRecording);

QY_REGISTER_TEST(TestRecordingWithoutMicrophone);

#include "tst_recording_device.moc"
