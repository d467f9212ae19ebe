#include "clickable_words.h"

#include "logging/log_utils.h"

#include <QQmlEngine>
#include <QRegularExpression>

namespace {
const QRegularExpression &pattern(bool isRuzezon)
{
    static const QRegularExpression ruzezon(QStringLiteral("[а-яё]+"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression chinese(QStringLiteral("[\\x{4e00}-\\x{9fff}]+"));
    return isRuzezon ? ruzezon : chinese;
}

QString escaped(const QString &text)
{
    QString html = text.toHtmlEscaped();
    html.replace(u'\n', QStringLiteral("<br/>"));
    return html;
}

QString colouredWords(const QColor &wordColor)
{
    return QStringLiteral("color:%1; text-decoration:underline").arg(wordColor.name(QColor::HexRgb));
}
} // namespace

QStringList ClickableRuns::extractWords(const QString &text, bool isRuzezon)
{
    QStringList words;
    for (const QRegularExpressionMatch &match : pattern(isRuzezon).globalMatch(text))
        words.append(match.captured());
    return words;
}

QList<TextRun> ClickableRuns::split(const QString &text, bool isRuzezon)
{
    QList<TextRun> runs;
    qsizetype cursor = 0;
    int index = 0;
    for (const QRegularExpressionMatch &match : pattern(isRuzezon).globalMatch(text)) {
        if (match.capturedStart() > cursor)
            runs.append({text.mid(cursor, match.capturedStart() - cursor)});
        runs.append({match.captured(), index++});
        cursor = match.capturedEnd();
    }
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
    QString html = QStringLiteral("<span style=\"white-space:pre-wrap\">");
    for (const TextRun &run : runs) {
        if (run.word < 0)
            html += escaped(run.text);
        else
            html += QStringLiteral("<a href=\"%1\"><span style=\"%2\">%3</span></a>")
                        .arg(QString::number(run.word), wordStyle, escaped(run.text));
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
    for (const TextRun &run : runs)
        if (run.word >= 0)
            layout.words.append(run.text);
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
    return ok && index >= 0 && index < words.size() ? words.at(index) : QString();
}

QString ClickableWords::underlined(const QString &word) const
{
    return u"<u>" + escaped(word) + u"</u>";
}

void ClickableWords::logTap(const QString &tag, const QString &word) const
{
    LogUtils::printLog(tag, u"点击单词: " + word);
}
