/*
 * Decides how a text is spoken offline, with functions that keep no state between calls. The
 * language picks a model key, and the key picks an archive. The text goes through prepare() first;
 * batchesOf() then cuts the result, and clipKey() hashes it together with language and rate.
 */
#include "offline_speech_text.h"

#include "speech/tts_cache_manager.h"

#include <QCryptographicHash>
#include <QRegularExpression>

#include <algorithm>

namespace OfflineSpeechText {

namespace {
constexpr int shortTextLimit = 30;
// Counted in UTF-16 units, joiners included. It limits joining only: a single piece that is longer
// stays whole.
constexpr int batchLimit = 72;
} // namespace

QString languageOf(const QString &languageCode)
{
    const QString code = languageCode.toLower();
    return code.startsWith(u"zh") ? QStringLiteral("zh") : QStringLiteral("ru");
}

// An unknown variant falls back to the plain key of its language, where modelKeyOfVariant()
// returns an empty string.
QString modelKeyFor(const QString &language, const QString &ruVariant, const QString &zhVariant)
{
    if (language == u"zh")
        return zhVariant == u"alt" ? QStringLiteral("zh_alt") : QStringLiteral("zh");
    if (ruVariant == u"dmitri")
        return QStringLiteral("ru_dmitri");
    if (ruVariant == u"ruslan")
        return QStringLiteral("ru_ruslan");
    return QStringLiteral("ru");
}

QString modelKeyOfVariant(const QString &variant)
{
    if (variant == u"irina")
        return QStringLiteral("ru");
    if (variant == u"ruslan")
        return QStringLiteral("ru_ruslan");
    if (variant == u"dmitri")
        return QStringLiteral("ru_dmitri");
    if (variant == u"default")
        return QStringLiteral("zh");
    if (variant == u"alt")
        return QStringLiteral("zh_alt");
    return {};
}

QString archiveNameFor(const QString &modelKey)
{
    if (modelKey == u"ru")
        return QStringLiteral("vits-piper-ru_RU-irina-medium");
    if (modelKey == u"ru_ruslan" || modelKey == u"ru_dmitri")
        return QStringLiteral("vits-piper-ru_RU-ruslan-medium");
    if (modelKey == u"zh_alt")
        return QStringLiteral("vits-zh-hf-theresa");
    return QStringLiteral("vits-zh-hf-fanchen-C");
}

const QStringList &modelKeys()
{
    static const QStringList keys{u"ru"_qs, u"ru_ruslan"_qs, u"ru_dmitri"_qs, u"zh"_qs, u"zh_alt"_qs};
    return keys;
}

// Only these ASCII marks count, so a short text ending in a full-width stop is still short. An
// empty text passes too, which is why prepare() tests for it separately.
bool isShortText(const QString &trimmed)
{
    if (trimmed.size() > shortTextLimit)
        return false;
    return std::none_of(trimmed.begin(), trimmed.end(), [](QChar c) {
        return c == u'.' || c == u'!' || c == u'?' || c == u';' || c == u',';
    });
}

Prepared prepare(const QString &text, const QString &language)
{
    Prepared prepared{text.trimmed()};
    prepared.isShort = !prepared.text.isEmpty() && isShortText(prepared.text);
    // The word test must come before the period, which its pattern would reject. "Привет" becomes
    // "Привет." with singleWord set. isShort is also fixed by now, so a text of 30 units stays
    // short at 31.
    if (language == u"ru" && prepared.isShort) {
        static const QRegularExpression word(QStringLiteral("^[а-яА-ЯёЁ]+$"));
        prepared.singleWord = word.match(prepared.text).hasMatch();
        prepared.text += u'.';
        prepared.periodAdded = true;
    }
    return prepared;
}

QStringList splitTextToBatches(const QString &text, const QString &language)
{
    static const QRegularExpression separators(QStringLiteral("[.!?;:\uFF0C\u3002\uFF01\uFF1F]+\\s*"));
    QStringList pieces;
    for (const QString &piece : text.split(separators)) {
        if (!piece.trimmed().isEmpty())
            pieces.append(piece);
    }
    // A text of nothing but marks and spaces is returned unchanged as one batch.
    if (pieces.isEmpty())
        return {text};

    // The split removes the original marks, so pieces sharing a batch are joined by a comma.
    const QString joiner = language == u"zh" ? QStringLiteral("\uFF0C") : QStringLiteral(", ");
    QStringList batches;
    QString current;
    for (const QString &piece : pieces) {
        qsizetype start = 0;
        while (start < piece.size() && piece.at(start).isSpace())
            ++start;
        const QString head = piece.mid(start);
        const QString candidate = current.isEmpty() ? head : current + joiner + head;
        // Pieces of 40, 30 and 10 units joined by ", " give 40 + 2 + 30 = 72, which fits; adding 2
        // + 10 makes 84, so the third piece opens a new batch.
        if (candidate.size() > batchLimit && !current.isEmpty()) {
            batches.append(current);
            current = head;
        } else {
            current = candidate;
        }
    }
    if (!current.isEmpty())
        batches.append(current);
    return batches;
}

QStringList batchesOf(const Prepared &prepared, const QString &language)
{
    if (prepared.isShort)
        return {prepared.text};
    return splitTextToBatches(prepared.text, language);
}

// Rate 0 gives 0.65 and 0.5 gives 1.0. A rate of -0.5 would give 0.3 and is raised to 0.5; 1 would
// give 1.35 and is cut to 1.1.
double engineSpeed(double rate)
{
    return std::clamp(0.65 + 0.7 * rate, 0.5, 1.1);
}

QString clipKey(const QString &language, double rate, const QString &preparedText)
{
    // A change to any part of this string, its prefix included, changes the keys, and clips stored
    // under the old ones are no longer found. Rates with the same rateText() share a clip.
    const QString source = u"v9|" + language + u'|' + TtsCacheManager::rateText(rate) + u'|' + preparedText;
    return language + u'_'
        + QString::fromLatin1(QCryptographicHash::hash(source.toUtf8(), QCryptographicHash::Md5).toHex());
}

} // namespace OfflineSpeechText
