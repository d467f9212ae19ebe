#pragma once

#include "widgets/clickable_words.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <qqmlintegration.h>

// One paragraph card of the reader, laid out once when the article opens.
struct ParagraphRow
{
    Q_GADGET
    QML_VALUE_TYPE(paragraphRow)
    Q_PROPERTY(int index MEMBER index CONSTANT)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(QString translation MEMBER translation CONSTANT)
    Q_PROPERTY(bool translationShown MEMBER translationShown CONSTANT)
    Q_PROPERTY(bool hasButtons MEMBER hasButtons CONSTANT)
    Q_PROPERTY(ClickableLayout layout MEMBER layout CONSTANT)

public:
    int index = 0;
    QString text;
    QString translation;
    bool translationShown = false;
    bool hasButtons = false;
    ClickableLayout layout;

    bool operator==(const ParagraphRow &) const = default;
};

// The reader's text rules: paragraphs, their translations, the read-aloud
// wait and the rate's label.
namespace ReadingParagraphs {
inline const QString separator = QStringLiteral("\n\n");
// Paragraphs with longer texts get their own read and translate buttons.
constexpr qsizetype buttonsAfter = 50;
constexpr qsizetype shortTitleLength = 20;
// Pieces at most this long are not worth fetching ahead.
constexpr qsizetype preloadAfter = 20;
constexpr double minRate = -0.5;
constexpr double maxRate = 0.5;
constexpr qint64 minWaitMs = 3000;
constexpr qint64 maxWaitMs = 60000;

// The pieces between blank lines that hold more than white space, each as
// it was cut (its white space kept: it is shown and spoken so).
QStringList split(const QString &content);
// Piece `index` of the translation, trimmed; empty when there is none. The
// pieces are not filtered, so a blank piece of the content shifts them.
QString translationAt(const QString &translation, int index);
// The trimmed pieces of more than 20 characters, fetched when the article opens.
QStringList preloadTexts(const QString &content);
// How long a paragraph is given when the player never says it plays: its
// pieces between single spaces at 120 × (1 − r / 2) words a minute, in whole
// seconds, within 3 s … 60 s.
qint64 estimatedWaitMs(const QString &paragraph, double storedRate);
double clampRate(double rate);
// "+0%", "+10%", "-50%": the rate as −100 % … +100 %.
QString rateLabel(double rate);
// The app bar's title: at most 20 characters, else the first 20 and "...".
QString shortTitle(const QString &title);
// Bold underlined words; their colour is the text's.
ClickableLayout layoutOf(const QString &paragraph);
QList<ParagraphRow> rows(const QStringList &paragraphs, const QString &translation);
} // namespace ReadingParagraphs
