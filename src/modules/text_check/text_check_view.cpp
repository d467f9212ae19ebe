/*
 * Turns a decoded result into display rows and picks their labels and colours. rows() is the main
 * path: it puts the scores through bandOf() and scoreText() and each error through kindOf(), then
 * emits the cards from top to bottom. Separately, TextCheckColors asks readableOn() to shift a
 * colour until it can be read on a card, using the luminance and contrast helpers. Nothing here
 * keeps state, so equal input gives equal output.
 */
#include "text_check_view.h"

#include <algorithm>
#include <cmath>

namespace {
// Relative luminance as WCAG defines it: each sRGB channel is made linear first, then weighted by
// how bright the eye finds it. Black gives 0 and white 1.
double textCheckLuminance(const QColor &color)
{
    const auto channel = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) + 0.0722 * channel(color.blueF());
}

// The lighter colour goes on top, so the order of the arguments does not matter. The ratio runs
// from 1 for equal colours to 1.05 / 0.05 = 21 for black and white.
double textCheckContrast(const QColor &a, const QColor &b)
{
    const double la = textCheckLuminance(a);
    const double lb = textCheckLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
} // namespace

namespace TextCheckView {

namespace {
TextCheckRow rowOf(const QString &kind, const QString &text = {})
{
    TextCheckRow row;
    row.kind = kind;
    row.text = text;
    return row;
}
} // namespace

// The tests go from high to low, so each needs only a lower bound. A score of 89.6 is shown as
// "90" by scoreText() but stays in the 80 band. NaN fails every comparison and lands in the last
// band.
TextCheckScoreBand bandOf(double score)
{
    if (score >= 90)
        return {QColor(u"#4CAF50"_qs), QStringLiteral("优秀")};
    if (score >= 80)
        return {QColor(u"#8BC34A"_qs), QStringLiteral("良好")};
    if (score >= 70)
        return {QColor(u"#FFC107"_qs), QStringLiteral("中等")};
    if (score >= 60)
        return {QColor(u"#FF9800"_qs), QStringLiteral("及格")};
    return {QColor(u"#F44336"_qs), QStringLiteral("需要改进")};
}

TextCheckErrorKind kindOf(const QString &errorType)
{
    if (errorType == u"grammar")
        return {QStringLiteral("语法错误"), QColor(u"#F44336"_qs), QStringLiteral("book")};
    if (errorType == u"spelling")
        return {QStringLiteral("拼写错误"), QColor(u"#FF9800"_qs), QStringLiteral("spellcheck")};
    return {QStringLiteral("其他"), QColor(u"#9E9E9E"_qs), QStringLiteral("spellcheck")};
}

// NaN and infinities have no digits to show and become "0"; 86.5 becomes "87".
QString scoreText(double score)
{
    if (!std::isfinite(score))
        return QStringLiteral("0");
    return QString::number(std::round(score), 'f', 0);
}

// The smallest result gives four rows: score, statistics, corrected, noErrors. With a comment, two
// errors and one suggestion there are nine, as both lists gain a head row.
QList<TextCheckRow> rows(const TextCheckData &data)
{
    QList<TextCheckRow> rows;
    const int grammarCount = int(data.grammarErrors.size());
    const int spellingCount = int(data.spellingErrors.size());

    TextCheckRow score;
    score.kind = QStringLiteral("score");
    const TextCheckScoreBand band = bandOf(data.overallScore);
    score.color = band.color;
    score.grade = band.grade;
    // A score of 86 fills 0.86 of the ring and 130 fills all of it. The finite test comes first
    // because std::clamp is not meant for NaN.
    score.fraction = std::isfinite(data.overallScore) ? std::clamp(data.overallScore / 100, 0.0, 1.0) : 0;
    score.scoreText = scoreText(data.overallScore);
    score.grammarScoreText = scoreText(data.grammarScore);
    score.grammarColor = bandOf(data.grammarScore).color;
    score.spellingScoreText = scoreText(data.spellingScore);
    score.spellingColor = bandOf(data.spellingScore).color;
    score.grammarCount = grammarCount;
    score.spellingCount = spellingCount;
    rows.append(score);

    TextCheckRow statistics;
    statistics.kind = QStringLiteral("statistics");
    statistics.grammarCount = grammarCount;
    statistics.spellingCount = spellingCount;
    rows.append(statistics);

    if (!data.overallComment.isEmpty())
        rows.append(rowOf(QStringLiteral("comment"), data.overallComment));
    // Added even when the text is empty, unlike the comment above it.
    rows.append(rowOf(QStringLiteral("corrected"), data.correctedText));

    const QList<TextError> errors = data.allErrors();
    if (errors.isEmpty()) {
        rows.append(rowOf(QStringLiteral("noErrors")));
    } else {
        rows.append(rowOf(QStringLiteral("errorsHead")));
        for (qsizetype i = 0; i < errors.size(); ++i) {
            const TextError &error = errors.at(i);
            // Label and colour follow the error's own type, whichever of the two lists it came
            // from.
            const TextCheckErrorKind kind = kindOf(error.errorType);
            TextCheckRow row;
            row.kind = QStringLiteral("error");
            row.color = kind.color;
            row.kindLabel = kind.label;
            row.kindIcon = kind.icon;
            row.position = QString::number(error.position);
            row.errorText = error.errorText;
            row.correction = error.correction;
            row.description = error.description;
            row.last = i == errors.size() - 1;
            rows.append(row);
        }
    }

    if (!data.suggestions.isEmpty()) {
        rows.append(rowOf(QStringLiteral("suggestionsHead")));
        for (qsizetype i = 0; i < data.suggestions.size(); ++i) {
            TextCheckRow row = rowOf(QStringLiteral("suggestion"), data.suggestions.at(i));
            row.number = int(i + 1);
            row.last = i == data.suggestions.size() - 1;
            rows.append(row);
        }
    }
    return rows;
}

QColor readableOn(const QColor &color, const QColor &background)
{
    // Near a luminance of 0.18 black and white contrast equally: 0.23 / 0.05 and 1.05 / 0.23 are
    // both about 4.6. Picking the side by this bound keeps the end of the mix above 4.5:1.
    const QColor target = textCheckLuminance(background) < 0.18 ? QColor(Qt::white) : QColor(Qt::black);
    // A little above 4.5:1, so the cards' light tints keep it too.
    constexpr double wanted = 4.8;
    QColor mixed = color;
    // Each step mixes from the original colour, 5% further, and step 20 is the target itself, so
    // the loop ends even if `wanted` is out of reach. #FFC107 on white starts near 1.6:1, has
    // 4.3:1 at step 8 and stops at step 9 with about 5.0:1. A colour that already passes is
    // returned unchanged.
    for (int step = 1; step <= 20 && textCheckContrast(mixed, background) < wanted; ++step) {
        const double t = step / 20.0;
        mixed = QColor::fromRgbF(float(color.redF() + (target.redF() - color.redF()) * t),
            float(color.greenF() + (target.greenF() - color.greenF()) * t),
            float(color.blueF() + (target.blueF() - color.blueF()) * t));
    }
    return mixed;
}

} // namespace TextCheckView

QColor TextCheckColors::readable(const QColor &color, bool dark) const
{
    return TextCheckView::readableOn(color, cardColor(dark));
}

QColor TextCheckColors::cardColor(bool dark)
{
    // readable() measures against these shades, so they must match the cards the page draws.
    return dark ? QColor(u"#1E1E1E"_qs) : QColor(Qt::white);
}
