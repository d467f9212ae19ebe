/*
 * Prepares text for speech and measures it in user-perceived characters. In buildSegments the text
 * is normalized, split where the script changes, and each run is then cut at sentence marks, line
 * breaks and the length limit. Splitting by script comes first so that each segment can carry the
 * language of its run. The functions share no state beyond the compiled patterns.
 */
#include "tts_text_segments.h"

#include <QRegularExpression>
#include <QTextBoundaryFinder>

namespace TtsTextSegments {

namespace {

enum class Script { neutral, chinese, ruzezon };

// Judges one UTF-16 unit at a time. Digits, Latin letters, punctuation and both halves of an emoji
// match no range and are neutral, so they never start a new run.
Script scriptOf(QChar unit)
{
    const char16_t c = unit.unicode();
    if ((c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF))
        return Script::chinese;
    if (c >= 0x0400 && c <= 0x052F)
        return Script::ruzezon;
    return Script::neutral;
}

QString languageOf(Script script)
{
    return script == Script::chinese ? QStringLiteral("zh") : QStringLiteral("ru");
}

} // namespace

QString normalizeWhitespace(const QString &text)
{
    static const QRegularExpression blanks(QStringLiteral("[ \\t]+"));
    static const QRegularExpression breaks(QStringLiteral("\\n{2,}"));
    QString result = text;
    // "\r\n" turns into two line breaks here, which the last replacement folds into one; that step
    // must therefore come after this one.
    result.replace(u'\r', u'\n');
    result.replace(blanks, QStringLiteral(" "));
    result.replace(breaks, QStringLiteral("\n"));
    return result.trimmed();
}

QList<Segment> splitToLanguageRuns(const QString &text, const QString &preferredLanguage)
{
    QList<Segment> runs;
    QString current;
    Script currentScript = Script::neutral;
    for (const QChar unit : text) {
        const Script script = scriptOf(unit);
        if (script != Script::neutral) {
            // Neutral text at the start joins the first script that appears. "1. Привет 你好" gives
            // "1. Привет " as "ru" and "你好" as "zh".
            if (currentScript == Script::neutral) {
                currentScript = script;
            } else if (script != currentScript) {
                if (!current.isEmpty())
                    runs.append({current, languageOf(currentScript)});
                current.clear();
                currentScript = script;
            }
        }
        current.append(unit);
    }
    if (!current.isEmpty()) {
        const QString fallback = preferredLanguage.isEmpty() ? QStringLiteral("ru") : preferredLanguage;
        runs.append({current, currentScript == Script::neutral ? fallback : languageOf(currentScript)});
    }
    if (runs.isEmpty() && !preferredLanguage.isEmpty())
        runs.append({text, preferredLanguage});
    return runs;
}

QList<Segment> chunkByLengthAndPunct(const QString &text, const QString &language)
{
    // After a sentence mark (with the blanks that follow it), or at line breaks.
    static const QRegularExpression cut(QStringLiteral("(?<=[.!?。！？；;:])\\s*|\\n+"));
    QList<Segment> segments;
    // The lookbehind leaves the mark on its sentence and drops only the blanks: "Да. Нет!" gives
    // "Да.", "Нет!" and an empty tail, which is skipped.
    for (const QString &part : text.split(cut)) {
        if (part.trimmed().isEmpty())
            continue;
        for (qsizetype from = 0; from < part.size();) {
            qsizetype length = qMin(maxSegmentLength, part.size() - from);
            // Half an emoji would reach the engine as a broken character.
            if (from + length < part.size() && part.at(from + length - 1).isHighSurrogate())
                --length;
            const QString slice = part.mid(from, length).trimmed();
            if (!slice.isEmpty())
                segments.append({slice, language});
            // Advances by the units taken, not by the trimmed slice. A part of 600 units is read
            // as 280, 280 and 40; if a slice was shortened to 279, the whole emoji opens the next
            // one.
            from += length;
        }
    }
    return segments;
}

QList<Segment> buildSegments(const QString &text, const QString &preferredLanguage)
{
    const QString normalized = normalizeWhitespace(text);
    if (normalized.isEmpty())
        return {};
    QList<Segment> segments;
    for (const Segment &run : splitToLanguageRuns(normalized, preferredLanguage))
        segments.append(chunkByLengthAndPunct(run.text, run.language));
    return segments;
}

qsizetype characterCount(const QString &text)
{
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    // Each call moves to the end of one more cluster and gives -1 after the last, so empty text
    // counts 0.
    while (graphemes.toNextBoundary() != -1)
        ++count;
    return count;
}

QString leftCharacters(const QString &text, qsizetype count)
{
    if (count <= 0)
        return {};
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    qsizetype seen = 0;
    while (graphemes.toNextBoundary() != -1) {
        // Cutting at a cluster's end keeps a letter together with its combining marks. Text with
        // fewer clusters than asked for is returned whole.
        if (++seen == count)
            return text.left(graphemes.position());
    }
    return text;
}

} // namespace TtsTextSegments
