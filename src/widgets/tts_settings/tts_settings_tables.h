#pragma once

#include "speech/tts_types.h"

#include <QList>
#include <QPair>
#include <QString>

// What the speech settings panel shows for the stored values: slider
// positions, engine tiles, voice names and the offline voice models.
namespace TtsSettingsTables {

// Slider percent from the stored value, and back.
double ratePercent(double rate);
double volumePercent(double volume);
double pitchPercent(double pitch);
double playbackSpeedPercent(double speed);
double rateFromPercent(double percent);
// Volume, pitch and playback speed are factors: percent / 100.
double factorFromPercent(double percent);

struct EngineTile
{
    TtsEngineType engine;
    QString title;
    QString subtitle;
    QString icon;
};
const QList<EngineTile> &engineTiles();

using VoiceChoices = QList<QPair<QString, QString>>; // id, display name, in table order

// The voices an engine offers for a language; none for the offline engine.
VoiceChoices voiceChoices(TtsEngineType engine, const QString &language);
QString edgeVoiceName(const QString &voice);
QString wordsVoiceName(const QString &language, const QString &voice);
QString qwenVoiceName(const QString &voice);

// "俄语 (ru)", "中文 (zh)", else the code.
QString languageLabel(const QString &language);

// The offline engine's voice models of a language: key and label.
VoiceChoices offlineVariants(const QString &language);
// The voice row's value for the offline engine with `variant` current.
QString offlineModelSubtitle(const QString &language, const QString &variant);

} // namespace TtsSettingsTables
