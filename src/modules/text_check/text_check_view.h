#pragma once

#include "modules/text_check/text_check_models.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <qqmlintegration.h>

// What the text check page shows of a result, worked out once per result:
// the bands and kinds, and the rows the page scrolls, so a long list of
// errors builds only the rows on screen.

// A score's colour and grade; the score is compared unrounded.
struct TextCheckScoreBand
{
    QColor color;
    QString grade;
};

// How an error's kind is tagged, from its errorType (exact, case-sensitive).
struct TextCheckErrorKind
{
    QString label;
    QColor color;
    QString icon;
};

// One row of the result list: "score", "statistics", "comment",
// "corrected", "noErrors", "errorsHead", "error", "suggestionsHead",
// "suggestion". Each kind fills its own fields.
struct TextCheckRow
{
    Q_GADGET
    QML_VALUE_TYPE(textCheckRow)
    Q_PROPERTY(QString kind MEMBER kind CONSTANT)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(QColor color MEMBER color CONSTANT)
    Q_PROPERTY(double fraction MEMBER fraction CONSTANT)
    Q_PROPERTY(QString scoreText MEMBER scoreText CONSTANT)
    Q_PROPERTY(QString grade MEMBER grade CONSTANT)
    Q_PROPERTY(QString grammarScoreText MEMBER grammarScoreText CONSTANT)
    Q_PROPERTY(QColor grammarColor MEMBER grammarColor CONSTANT)
    Q_PROPERTY(QString spellingScoreText MEMBER spellingScoreText CONSTANT)
    Q_PROPERTY(QColor spellingColor MEMBER spellingColor CONSTANT)
    Q_PROPERTY(int grammarCount MEMBER grammarCount CONSTANT)
    Q_PROPERTY(int spellingCount MEMBER spellingCount CONSTANT)
    Q_PROPERTY(QString kindLabel MEMBER kindLabel CONSTANT)
    Q_PROPERTY(QString kindIcon MEMBER kindIcon CONSTANT)
    Q_PROPERTY(QString position MEMBER position CONSTANT)
    Q_PROPERTY(QString errorText MEMBER errorText CONSTANT)
    Q_PROPERTY(QString correction MEMBER correction CONSTANT)
    Q_PROPERTY(QString description MEMBER description CONSTANT)
    Q_PROPERTY(int number MEMBER number CONSTANT)
    Q_PROPERTY(bool last MEMBER last CONSTANT)

public:
    QString kind;
    // The comment, the corrected text, a suggestion.
    QString text;
    // "score": the overall band; "error": the kind's colour.
    QColor color;
    // "score": the filled part of the ring, 0 to 1.
    double fraction = 0;
    QString scoreText;
    QString grade;
    QString grammarScoreText;
    QColor grammarColor;
    QString spellingScoreText;
    QColor spellingColor;
    // "score" (the problem line) and "statistics".
    int grammarCount = 0;
    int spellingCount = 0;
    QString kindLabel;
    QString kindIcon;
    QString position;
    QString errorText;
    QString correction;
    QString description;
    // "suggestion": counted from 1.
    int number = 0;
    // The last row of its card.
    bool last = false;

    bool operator==(const TextCheckRow &) const = default;
};

namespace TextCheckView {
TextCheckScoreBand bandOf(double score);
TextCheckErrorKind kindOf(const QString &errorType);
// No decimals: the nearest whole number, halves away from zero.
QString scoreText(double score);
// The rows of a result, in the page's order.
QList<TextCheckRow> rows(const TextCheckData &data);
// `color` moved towards black (or white on a dark `background`) until text
// in it has a contrast of at least 4.5:1 on `background`.
QColor readableOn(const QColor &color, const QColor &background);
} // namespace TextCheckView

// The bands' colours as text on the page's cards, in the theme in force.
class TextCheckColors : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE QColor readable(const QColor &color, bool dark) const;
    // The card colour of each theme.
    Q_INVOKABLE static QColor cardColor(bool dark);
};
