#include "grammar_spans.h"

#include <QQmlEngine>

namespace {
// The highlights of a stretch without Ruzezon words.
void appendMarked(QList<GrammarSpan> &out, const QString &segment, const QStringList &highlights)
{
    if (segment.isEmpty())
        return;
    QString rest = segment;
    for (const QString &highlight : highlights) {
        if (highlight.isEmpty())
            continue;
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
    QString html = text.toHtmlEscaped();
    html.replace(u'\n', QStringLiteral("<br/>"));
    return html;
}
} // namespace

QList<GrammarSpan> GrammarSpans::spans(const QString &text, const QStringList &highlights)
{
    QList<GrammarSpan> out;
    for (const TextRun &run : ClickableRuns::split(text, true)) {
        if (run.word < 0)
            appendMarked(out, run.text, highlights);
        else
            out.append({run.text, run.word, highlights.contains(run.text)});
    }
    return out;
}

QString GrammarSpans::richText(const QList<GrammarSpan> &spans, const QColor &textColor, const QColor &wordColor,
                               const QColor &highlightBackground)
{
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
        html += QStringLiteral("<a href=\"%1\"><span style=\"%2\">%3</span></a>")
                    .arg(QString::number(span.word), style, text);
    }
    return html + QStringLiteral("</span>");
}

GrammarText *GrammarText::create(QQmlEngine *engine, QJSEngine *)
{
    return new GrammarText(engine);
}

ClickableLayout GrammarText::layout(const QString &text, const QStringList &highlights, const QColor &textColor,
                                    const QColor &wordColor, const QColor &highlightBackground) const
{
    const QList<GrammarSpan> spans = GrammarSpans::spans(text, highlights);
    ClickableLayout layout;
    for (const GrammarSpan &span : spans)
        if (span.word >= 0)
            layout.words.append(span.text);
    layout.richText = GrammarSpans::richText(spans, textColor, wordColor, highlightBackground);
    return layout;
}
