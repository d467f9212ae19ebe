/*
 * Pure text and number helpers behind the reader. An article and its translation are cut at the
 * same separator and paired by position into rows, while the timing, rate and title helpers turn
 * one value into another. No state is kept, so calls may come in any order.
 */
#include "reading_paragraphs.h"

#include "design/shown_text.h"

#include <algorithm>
#include <cmath>

namespace ReadingParagraphs {

namespace {
// An index outside the list gives an empty string, so a translation with fewer pieces than the
// article leaves the later rows without one.
QString pieceAt(const QStringList &pieces, int index)
{
    return index < 0 || index >= pieces.size() ? QString() : pieces.at(index).trimmed();
}
} // namespace

QStringList split(const QString &content)
{
    QStringList paragraphs;
    for (const QString &piece : content.split(separator)) {
        if (!piece.trimmed().isEmpty())
            paragraphs.append(piece);
    }
    return paragraphs;
}

QString translationAt(const QString &translation, int index)
{
    return pieceAt(translation.split(separator), index);
}

QStringList preloadTexts(const QString &content)
{
    QStringList texts;
    for (const QString &piece : content.split(separator)) {
        if (!piece.trimmed().isEmpty() && piece.size() > preloadAfter)
            texts.append(piece.trimmed());
    }
    return texts;
}

qint64 estimatedWaitMs(const QString &paragraph, double storedRate)
{
    // An empty text still counts as one word. At rate 0, 100 words take 100 / 120 × 60 = 50 s; one
    // word gives 0.5 s, rounded up to 1 s and then raised to 3 s.
    const qsizetype words = paragraph.count(u' ') + 1;
    const double perMinute = 120.0 * (1.0 - 0.5 * storedRate);
    const qint64 seconds = qint64(std::ceil(double(words) / perMinute * 60.0));
    return std::clamp(seconds * 1000, minWaitMs, maxWaitMs);
}

double clampRate(double rate)
{
    // std::clamp would hand NaN through, and rateLabel could not round it.
    return std::isnan(rate) ? 0.0 : std::clamp(rate, minRate, maxRate);
}

QString rateLabel(double rate)
{
    // 0.05 becomes 10 and reads "+10%"; a negative number brings its own sign.
    const int percent = int(std::lround(200.0 * clampRate(rate)));
    return (percent >= 0 ? QStringLiteral("+") : QString()) + QString::number(percent) + u'%';
}

QString shortTitle(const QString &title)
{
    return title.size() > shortTitleLength ? title.left(shortTitleLength) + QStringLiteral("...") : title;
}

ClickableLayout layoutOf(const QString &paragraph)
{
    return ClickableLayout::of(paragraph, true, QStringLiteral("font-weight:600; text-decoration:underline"));
}

QList<ParagraphRow> rows(const QStringList &paragraphs, const QString &translation)
{
    // Cut once here, as translationAt would split the whole translation again for each row.
    const QStringList pieces = translation.split(separator);
    QList<ParagraphRow> rows;
    rows.reserve(paragraphs.size());
    for (int i = 0; i < paragraphs.size(); ++i) {
        ParagraphRow row;
        row.index = i;
        row.text = paragraphs.at(i);
        row.translation = pieceAt(pieces, i);
        row.hasButtons = row.text.size() > buttonsAfter;
        // Read aloud whole, shown up to what a card lays out.
        row.layout = layoutOf(ShownText::clip(row.text, ShownText::paragraph));
        rows.append(row);
    }
    return rows;
}

} // namespace ReadingParagraphs
