/*
 * Prepares generated float samples for playback. One path lengthens a first batch in place with
 * leading silence; the other joins blocks, pads the result and encodes it as a mono WAV clip. Both
 * turn milliseconds into sample counts through the same rounding function.
 */
#include "offline_speech_audio.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace OfflineSpeechAudio {

namespace {
constexpr float silenceThreshold = 0.005f;

void putLe32(char *at, quint32 value)
{
    qToLittleEndian(value, at);
}
void putLe16(char *at, quint16 value)
{
    qToLittleEndian(value, at);
}
} // namespace

qsizetype silenceLength(int sampleRate, double ms)
{
    // For example, 80 ms at 22050 Hz gives 1764 samples.
    return qsizetype(std::llround(double(sampleRate) * ms / 1000.0));
}

FirstBatchReport protectFirstBatch(Samples &samples, int sampleRate)
{
    FirstBatchReport report;
    const qsizetype window = std::min<qsizetype>(silenceLength(sampleRate, 300), qsizetype(samples.size()));
    for (qsizetype i = 0; i < window; ++i) {
        const float level = std::fabs(samples[size_t(i)]);
        report.peak = std::max(report.peak, level);
        if (report.firstSound < 0 && level > silenceThreshold)
            report.firstSound = i;
    }
    // sampleRate / 5 is 200 ms in samples, 3200 at 16000 Hz. A silent batch keeps firstSound at -1
    // and gets 600.
    report.leadMs = (report.firstSound >= 0 && report.firstSound < sampleRate / 5) ? 500 : 600;
    samples.insert(samples.begin(), size_t(silenceLength(sampleRate, report.leadMs)), 0.0f);
    return report;
}

Samples padSamples(const Samples &samples, int sampleRate, const Padding &padding)
{
    const qsizetype lead = silenceLength(sampleRate, padding.leadMs);
    const qsizetype tail = silenceLength(sampleRate, padding.tailMs);
    const qsizetype minimum = silenceLength(sampleRate, padding.minimumMs);
    // Any shortfall becomes extra silence at the end. At 1000 Hz with default padding, 100 samples
    // need 500 but get 900, the sound still starting at 80.
    const qsizetype length = std::max(lead + qsizetype(samples.size()) + tail, minimum);
    Samples padded(size_t(length), 0.0f);
    std::copy(samples.begin(), samples.end(), padded.begin() + lead);
    return padded;
}

QByteArray encodeWavPcm16(const Samples &samples, int sampleRate)
{
    const quint32 dataSize = quint32(samples.size() * 2);
    // The buffer starts uninitialized, so the 44 header bytes and two bytes per sample must all be
    // written below.
    QByteArray wav(qsizetype(44 + dataSize), Qt::Uninitialized);
    char *out = wav.data();
    memcpy(out, "RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 44 + dataSize - 8.
    putLe32(out + 4, 36 + dataSize);
    memcpy(out + 8, "WAVEfmt ", 8);
    putLe32(out + 16, 16);
    putLe16(out + 20, 1);
    putLe16(out + 22, 1);
    putLe32(out + 24, quint32(sampleRate));
    putLe32(out + 28, quint32(sampleRate) * 2);
    putLe16(out + 32, 2);
    putLe16(out + 34, 16);
    memcpy(out + 36, "data", 4);
    putLe32(out + 40, dataSize);
    char *at = out + 44;
    for (float sample : samples) {
        // clamp() would let NaN through to lround(), so it becomes silence first. A sample of 0.5
        // is stored as 16384.
        const float clamped = std::isnan(sample) ? 0.0f : std::clamp(sample, -1.0f, 1.0f);
        putLe16(at, quint16(qint16(std::lround(double(clamped) * 32767.0))));
        at += 2;
    }
    return wav;
}

QByteArray encodeWavFromChunks(const QList<Samples> &chunks, int sampleRate, const Padding &padding)
{
    // Joining comes before padding, so the clip gets one lead and one tail, with no gaps between
    // blocks.
    Samples joined;
    size_t total = 0;
    for (const Samples &chunk : chunks)
        total += chunk.size();
    joined.reserve(total);
    for (const Samples &chunk : chunks)
        joined.insert(joined.end(), chunk.begin(), chunk.end());
    return encodeWavPcm16(padSamples(joined, sampleRate, padding), sampleRate);
}

} // namespace OfflineSpeechAudio
