/*
 * Cuts a text into word and plain runs, then builds rich text whose links carry word indexes. One
 * scanner feeds both the word list and the runs, so their order agrees. A layout keeps the look-up
 * forms in that same order, which lets a tapped link be turned back into its word by position.
 * Joined together, the runs give the original text.
 */
#include "clickable_words.h"

#include "logging/log_utils.h"

#include <QQmlEngine>

namespace {
constexpr char16_t stressMark = 0x0301;

// A word is a run of Cyrillic letters (а–я, ё, either case) or of CJK
// ideographs: scanned by hand, as a long article has thousands of them.
bool isWordChar(QChar c, bool isRuzezon)
{
    // Ё (U+0401) and ё (U+0451) lie outside the block А–я, so they're tested separately.
    // Characters are UTF-16 units, so ideographs stored as surrogate pairs count as plain text.
    const char16_t u = c.unicode();
    return isRuzezon ? (u >= 0x0410 && u <= 0x044F) || u == 0x0401 || u == 0x0451 : u >= 0x4E00 && u <= 0x9FFF;
}

// A stress mark belongs to the word it stands in: learning texts mark
// stress, and "го́род" is one word to tap.
bool continuesWord(QChar c, bool isRuzezon)
{
    // A mark can continue a word but not begin one: after a space it stays in the plain run.
    return isWordChar(c, isRuzezon) || (isRuzezon && c.unicode() == stressMark);
}

// Calls `found(start, length)` for each word of `text` in order.
template<typename Found>
void forEachWord(const QString &text, bool isRuzezon, Found found)
{
    const qsizetype size = text.size();
    for (qsizetype at = 0; at < size;) {
        if (!isWordChar(text.at(at), isRuzezon)) {
            ++at;
            continue;
        }
        const qsizetype start = at;
        // The first character has already passed isWordChar, so this moves on by at least one and
        // no word is empty.
        while (at < size && continuesWord(text.at(at), isRuzezon))
            ++at;
        found(start, at - start);
    }
}

QString escaped(const QString &text)
{
    // Escaping comes first; the other way round, the inserted line breaks would be escaped too and
    // show as text.
    QString html = text.toHtmlEscaped();
    html.replace(u'\n', QStringLiteral("<br/>"));
    return html;
}

QString colouredWords(const QColor &wordColor)
{
    // HexRgb leaves out the alpha, so a half-transparent red is written as "#ff0000".
    return QStringLiteral("color:%1; text-decoration:underline").arg(wordColor.name(QColor::HexRgb));
}
} // namespace

QString ClickableRuns::lookupForm(const QString &word)
{
    if (!word.contains(QChar(stressMark)))
        return word;
    // remove() edits in place, so it works on a copy.
    QString bare = word;
    return bare.remove(QChar(stressMark));
}

QStringList ClickableRuns::extractWords(const QString &text, bool isRuzezon)
{
    QStringList words;
    forEachWord(text, isRuzezon, [&](qsizetype start, qsizetype length) { words.append(text.mid(start, length)); });
    return words;
}

QList<TextRun> ClickableRuns::split(const QString &text, bool isRuzezon)
{
    QList<TextRun> runs;
    qsizetype cursor = 0;
    int index = 0;
    forEachWord(text, isRuzezon, [&](qsizetype start, qsizetype length) {
        // The gap before a word becomes a plain run; adjacent to the start or the previous word
        // there is none. "Да, нет" gives "Да" (0), ", " (-1) and "нет" (1).
        if (start > cursor)
            runs.append({text.mid(cursor, start - cursor)});
        runs.append({text.mid(start, length), index++});
        cursor = start + length;
    });
    // Text after the last word, or the whole text when it has no words.
    if (cursor < text.size())
        runs.append({text.mid(cursor)});
    return runs;
}

QString ClickableRuns::richText(const QList<TextRun> &runs, const QColor &wordColor)
{
    return richText(runs, colouredWords(wordColor));
}

QString ClickableRuns::richText(const QList<TextRun> &runs, const QString &wordStyle)
{
    // Without pre-wrap, rich text would collapse repeated spaces.
    QString html = QStringLiteral("<span style=\"white-space:pre-wrap\">");
    for (const TextRun &run : runs) {
        if (run.word < 0) {
            html += escaped(run.text);
            continue;
        }
        html += u"<a href=\"";
        html += QString::number(run.word);
        html += u"\"><span style=\"";
        html += wordStyle;
        html += u"\">";
        html += escaped(run.text);
        html += u"</span></a>";
    }
    return html + QStringLiteral("</span>");
}

ClickableWords *ClickableWords::create(QQmlEngine *engine, QJSEngine *)
{
    return new ClickableWords(engine);
}

ClickableLayout ClickableLayout::of(const QString &text, bool isRuzezon, const QString &wordStyle)
{
    const QList<TextRun> runs = ClickableRuns::split(text, isRuzezon);
    ClickableLayout layout;
    // Runs are in reading order and word indexes count up from 0, so a word's place in this list
    // equals the index in its link. Skipping or sorting words here would make taps find the wrong
    // one.
    for (const TextRun &run : runs)
        if (run.word >= 0)
            layout.words.append(ClickableRuns::lookupForm(run.text));
    if (!layout.words.isEmpty())
        layout.richText = ClickableRuns::richText(runs, wordStyle);
    return layout;
}

ClickableLayout ClickableWords::layout(const QString &text, bool isRuzezon, const QColor &wordColor) const
{
    return ClickableLayout::of(text, isRuzezon, colouredWords(wordColor));
}

QString ClickableWords::wordOf(const ClickableLayout &layout, const QString &link) const
{
    const QStringList &words = layout.words;
    bool ok = false;
    const int index = link.toInt(&ok);
    // With two words, "1" gives the second; "2", "-1" and "abc" give an empty string.
    return ok && index >= 0 && index < words.size() ? words.at(index) : QString();
}

QString ClickableWords::lookupForm(const QString &word) const
{
    return ClickableRuns::lookupForm(word);
}

QString ClickableWords::underlined(const QString &word) const
{
    return u"<u>" + escaped(word) + u"</u>";
}

void ClickableWords::logTap(const QString &tag, const QString &word) const
{
    LogUtils::printLog(tag, u"点击单词: " + word);
}
