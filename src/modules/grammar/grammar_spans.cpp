/*
 * Cuts an example sentence into word and plain spans, marks the highlighted ones and renders them
 * as rich text with a link on each word. Phrase highlights are located in the whole sentence
 * first, because they can cross several runs; the runs are then walked with a running offset and
 * compared with those ranges. GrammarText offers the result to QML, pairing the rich text with the
 * lookup form of each word.
 */
#include "grammar_spans.h"

#include <QQmlEngine>

#include <algorithm>

namespace {
using Range = std::pair<qsizetype, qsizetype>; // [first, last)

// Positions outside the text count as no letter, so callers may probe one place before the start
// or after the end, and the text's edges act as word boundaries.
bool isLetter(const QString &text, qsizetype at)
{
    if (at < 0 || at >= text.size())
        return false;
    const QChar c = text.at(at);
    // U+0301, the combining stress accent, is a mark and not a letter to QChar; without it a
    // stressed vowel would look like the end of a word.
    return c.isLetter() || c.unicode() == 0x0301;
}

// Every place a phrase highlight stands in `text` as whole words. A
// highlight that is one word is left to the word runs.
QList<Range> phraseRanges(const QString &text, const QStringList &highlights)
{
    QList<Range> ranges;
    for (const QString &highlight : highlights) {
        const QList<TextRun> runs = ClickableRuns::split(highlight, true);
        if (runs.size() < 2 || std::none_of(runs.begin(), runs.end(), [](const TextRun &r) { return r.word >= 0; }))
            continue;
        // A boundary is demanded only on a side where the highlight itself has a letter; one that
        // ends in punctuation may be followed directly by a word.
        const bool wordFirst = isLetter(highlight, 0), wordLast = isLetter(highlight, highlight.size() - 1);
        for (qsizetype at = text.indexOf(highlight); at >= 0; at = text.indexOf(highlight, at + 1)) {
            const qsizetype end = at + highlight.size();
            // For example "на стол" is found at 0 in "на столе" and ends at 7, where the letter
            // "е" follows, so that place is rejected. The search then resumes one character
            // further on.
            if ((wordFirst && isLetter(text, at - 1)) || (wordLast && isLetter(text, end)))
                continue;
            ranges.append({at, end});
        }
    }
    return ranges;
}

bool inside(const QList<Range> &ranges, qsizetype first, qsizetype last)
{
    // One range has to cover the whole stretch; two that merely adjoin do not add up.
    return std::any_of(ranges.begin(), ranges.end(),
                       [&](const Range &r) { return r.first <= first && last <= r.second; });
}

// The highlights of a stretch without Ruzezon words.
void appendMarked(QList<GrammarSpan> &out, const QString &segment, const QStringList &highlights)
{
    if (segment.isEmpty())
        return;
    QString rest = segment;
    for (const QString &highlight : highlights) {
        if (highlight.isEmpty())
            continue;
        // The search runs only in what is left, so the order of the highlights matters. With the
        // segment "1, 2" and the highlights "2", "1", the "2" is marked, nothing remains, and "1"
        // stays plain.
        const qsizetype at = rest.indexOf(highlight);
        if (at < 0)
            continue;
        if (at > 0)
            out.append({rest.left(at)});
        out.append({highlight, -1, true});
        rest = rest.mid(at + highlight.size());
    }
    if (!rest.isEmpty())
        out.append({rest});
}

QString escaped(const QString &text)
{
    // Escaping comes first; the other way round the inserted line breaks would be escaped too and
    // shown as text.
    QString html = text.toHtmlEscaped();
    html.replace(u'\n', QStringLiteral("<br/>"));
    return html;
}
} // namespace

QList<GrammarSpan> GrammarSpans::spans(const QString &text, const QStringList &highlights)
{
    QList<GrammarSpan> out;
    const QList<Range> phrases = phraseRanges(text, highlights);
    // Offset of the current run in the text, kept by adding up run lengths. It matches the phrase
    // ranges only while the runs cover the text without gaps.
    qsizetype at = 0;
    for (const TextRun &run : ClickableRuns::split(text, true)) {
        const qsizetype end = at + run.text.size();
        if (run.word >= 0) {
            out.append({run.text, run.word, highlights.contains(run.text) || inside(phrases, at, end)});
        } else {
            // The stretch splits where a phrase begins or ends inside it.
            qsizetype from = at;
            while (from < end) {
                // Finds the longest piece from `from` that no phrase edge cuts. For a stretch 5 to
                // 10 and a phrase 7 to 12, the first pass gives 5 to 7 unmarked and the second 7
                // to 10 marked. `to` always ends up beyond `from`, so the loop finishes.
                qsizetype to = end;
                bool marked = false;
                for (const Range &r : phrases) {
                    if (r.first <= from && from < r.second) {
                        marked = true;
                        to = std::min(to, r.second);
                    } else if (from < r.first && r.first < to) {
                        to = r.first;
                    }
                }
                if (marked)
                    out.append({text.mid(from, to - from), -1, true});
                else
                    appendMarked(out, text.mid(from, to - from), highlights);
                from = to;
            }
        }
        at = end;
    }
    return out;
}

QString GrammarSpans::richText(const QList<GrammarSpan> &spans, const QColor &textColor, const QColor &wordColor,
                               const QColor &highlightBackground)
{
    // HexRgb leaves out the alpha channel, so a translucent colour is written as its opaque one.
    const QString plain = textColor.name(QColor::HexRgb);
    const QString word = wordColor.name(QColor::HexRgb);
    const QString ground = highlightBackground.name(QColor::HexRgb);
    QString html = QStringLiteral("<span style=\"white-space:pre-wrap\">");
    for (const GrammarSpan &span : spans) {
        const QString text = escaped(span.text);
        const QString marked = QStringLiteral("font-weight:700; background-color:%1").arg(ground);
        if (span.word < 0) {
            html += span.highlighted ? QStringLiteral("<span style=\"%1\">%2</span>").arg(marked, text) : text;
            continue;
        }
        // A highlighted word keeps the text's colour on the tint; the others
        // are drawn in the word colour.
        const QString style = span.highlighted
            ? marked + QStringLiteral("; color:%1; text-decoration:underline").arg(plain)
            : QStringLiteral("font-weight:600; color:%1; text-decoration:underline").arg(word);
        // The arg overload taking several strings fills the places in one pass, so a "%2" within
        // the sentence itself is left alone. That is why the index is turned into a string first.
        html += QStringLiteral("<a href=\"%1\"><span style=\"%2\">%3</span></a>")
                    .arg(QString::number(span.word), style, text);
    }
    return html + QStringLiteral("</span>");
}

GrammarText *GrammarText::create(QQmlEngine *engine, QJSEngine *)
{
    // The engine is the parent, so the object is destroyed with it.
    return new GrammarText(engine);
}

ClickableLayout GrammarText::layout(const QString &text, const QStringList &highlights, const QColor &textColor,
                                    const QColor &wordColor, const QColor &highlightBackground) const
{
    const QList<GrammarSpan> spans = GrammarSpans::spans(text, highlights);
    ClickableLayout layout;
    // One entry per word span, in order, while the links carry span.word. The two agree only as
    // long as the runs number their words from 0 in text order.
    for (const GrammarSpan &span : spans)
        if (span.word >= 0)
            layout.words.append(ClickableRuns::lookupForm(span.text));
    layout.richText = GrammarSpans::richText(spans, textColor, wordColor, highlightBackground);
    return layout;
}
