#pragma once

#include <QString>
#include <QStringList>

// Text rules of the offline engine: which pack speaks a text, how a text is
// prepared and cut into batches, and the key of its clip.
namespace OfflineSpeechText {

// "ru" or "zh": codes starting with "zh" (any case) are Chinese, all else Ruzezon.
QString languageOf(const QString &languageCode);
// The model key a language speaks with under the chosen variants.
QString modelKeyFor(const QString &language, const QString &ruVariant, const QString &zhVariant);
// The model key a variant value needs ("" for an unknown value).
QString modelKeyOfVariant(const QString &variant);
// The archive name on the voice-pack host for a model key.
QString archiveNameFor(const QString &modelKey);
// The five model keys.
const QStringList &modelKeys();

// At most 30 UTF-16 units and none of . ! ? ; , in it.
bool isShortText(const QString &trimmed);
struct Prepared
{
    QString text;
    bool isShort = false;
    bool periodAdded = false;
    bool singleWord = false; // one word of Cyrillic letters
};
// The trimmed text; a short Ruzezon text gets a period.
Prepared prepare(const QString &text, const QString &language);
QStringList splitTextToBatches(const QString &text, const QString &language);
// Short texts are one batch; others are batched.
QStringList batchesOf(const Prepared &prepared, const QString &language);

double engineSpeed(double rate);
QString clipKey(const QString &language, double rate, const QString &preparedText);

} // namespace OfflineSpeechText
