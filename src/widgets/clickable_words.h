#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QStringList>
#include <qqmlintegration.h>

class QQmlEngine;
class QJSEngine;

// One stretch of a text: a word (its index among the words) or plain text.
struct TextRun
{
    QString text;
    int word = -1; // -1: plain

    bool operator==(const TextRun &) const = default;
};

// The word runs behind ClickableText and ClickableWord. Ruzezon words are
// maximal runs of а–я and ё in either case, with any stress accent (U+0301)
// inside or after them (a hyphen or a Latin letter ends one); Chinese words
// are maximal runs of U+4E00–U+9FFF.
namespace ClickableRuns {
// A word as it is looked up: without its stress accents.
QString lookupForm(const QString &word);
// The words as the text writes them, accents kept.
QStringList extractWords(const QString &text, bool isRuzezon);
// The text cut into word and plain runs, in reading order; no words gives
// one plain run (none for an empty text).
QList<TextRun> split(const QString &text, bool isRuzezon);
// Rich text for a Text item. Every run is escaped, so nothing in the text
// can become markup; a word's link is its index and nothing else.
QString richText(const QList<TextRun> &runs, const QColor &wordColor);
// The same with the words' own CSS (`wordStyle`, ours, never the text's).
QString richText(const QList<TextRun> &runs, const QString &wordStyle);
} // namespace ClickableRuns

// A text laid out for tapping: its words and the rich text whose links are
// their indexes (empty when there is no word to tap).
struct ClickableLayout
{
    Q_GADGET
    QML_VALUE_TYPE(clickableLayout)
    Q_PROPERTY(QStringList words MEMBER words CONSTANT)
    Q_PROPERTY(QString richText MEMBER richText CONSTANT)

public:
    QStringList words; // the words' look-up forms, by link index
    QString richText;
    bool operator==(const ClickableLayout &) const = default;

    // The words of `text` and, when there are any, its rich text with the
    // words in `wordStyle` (CSS of ours).
    static ClickableLayout of(const QString &text, bool isRuzezon, const QString &wordStyle);
};

// QML's face of the runs: `layout(text, isRuzezon, colour)`.
class ClickableWords : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static ClickableWords *create(QQmlEngine *engine, QJSEngine *);

    Q_INVOKABLE ClickableLayout layout(const QString &text, bool isRuzezon, const QColor &wordColor) const;
    // The tapped word of a link, empty for a link that is not ours.
    Q_INVOKABLE QString wordOf(const ClickableLayout &layout, const QString &link) const;
    Q_INVOKABLE QString lookupForm(const QString &word) const;
    // The word escaped and underlined, for a styled Text.
    Q_INVOKABLE QString underlined(const QString &word) const;
    Q_INVOKABLE void logTap(const QString &tag, const QString &word) const;

private:
    using QObject::QObject;
};
