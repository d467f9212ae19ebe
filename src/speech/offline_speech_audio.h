#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <vector>

// Sample work of the offline engine: the first batch's lead-in, the clip's
// padding and its 16-bit PCM WAV form.
namespace OfflineSpeechAudio {

using Samples = std::vector<float>;

struct FirstBatchReport
{
    float peak = 0;           // largest |sample| in the first 300 ms
    qsizetype firstSound = -1; // first sample above the silence threshold, -1 for none
    int leadMs = 0;           // silence put in front
};
// Puts 500 ms of silence before speech that starts within 200 ms, else 600 ms,
// so the first consonant is not clipped by the player's start.
FirstBatchReport protectFirstBatch(Samples &samples, int sampleRate);
// round(sampleRate × ms / 1000) zero samples.
qsizetype silenceLength(int sampleRate, double ms);

struct Padding
{
    int minimumMs = 900;
    int leadMs = 80;
    int tailMs = 320;
};
Samples padSamples(const Samples &samples, int sampleRate, const Padding &padding = {});
QByteArray encodeWavPcm16(const Samples &samples, int sampleRate);
// Joins the blocks, pads them and encodes the clip (run on a worker).
QByteArray encodeWavFromChunks(const QList<Samples> &chunks, int sampleRate, const Padding &padding = {});

} // namespace OfflineSpeechAudio
