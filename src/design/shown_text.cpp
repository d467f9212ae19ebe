#include "shown_text.h"

#include <QTextBoundaryFinder>

namespace {
// The blocks the colour emoji face draws, and any character asked for in
// emoji presentation.
bool isEmoji(QStringView grapheme)
{
    for (const char32_t c : grapheme.toUcs4()) {
        if ((c >= 0x1F000 && c <= 0x1FAFF) || (c >= 0x2600 && c <= 0x27BF) || (c >= 0x2B00 && c <= 0x2BFF)
            || c == 0xFE0F)
            return true;
    }
    return false;
}

bool isIndicator(QStringView grapheme)
{
    const QList<uint> points = grapheme.toUcs4();
    return points.size() == 1 && points.constFirst() >= 0x1F1E6 && points.constFirst() <= 0x1F1FF;
}
} // namespace

QString ShownText::clip(const QString &text, int budget)
{
    // Every character costs at least one code unit's worth: a short text fits.
    if (budget < 1 || text.size() * emojiCost <= budget)
        return text;
    QList<qsizetype> ends;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype end = finder.toNextBoundary(); end > 0; end = finder.toNextBoundary())
        ends.append(end);
    const QStringView all(text);
    qsizetype start = 0;
    int spent = 0;
    for (qsizetype i = 0; i < ends.size(); ++i) {
        qsizetype end = ends.at(i);
        // Qt's finder parts a flag's two regional indicators; they stay one.
        if (isIndicator(all.mid(start, end - start)) && i + 1 < ends.size()
            && isIndicator(all.mid(end, ends.at(i + 1) - end)))
            end = ends.at(++i);
        spent += isEmoji(all.mid(start, end - start)) ? emojiCost : 1;
        if (spent > budget)
            return text.left(start) + u'…';
        start = end;
    }
    return text;
}
