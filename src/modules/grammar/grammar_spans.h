#pragma once

#include "widgets/clickable_words.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QStringList>
#include <qqmlintegration.h>

class QQmlEngine;
class QJSEngine;

// One stretch of an example sentence as the detail page shows it: a tappable
// Ruzezon word (its index among the words) or plain text, either of them
// marked as a highlight or not.
struct GrammarSpan
{
    QString text;
    int word = -1; // -1: plain
    bool highlighted = false;

    bool operator==(const GrammarSpan &) const = default;
};

// A Ruzezon word is highlighted when it equals a highlight exactly. A
// highlight of several words (or with a hyphen or punctuation) is marked
// wherever it stands in the sentence as whole words: its words and the text
// between them. Other text between words (and a text with no Ruzezon word at
// all) marks each highlight at most once, each looked for only after the one
// marked before.
namespace GrammarSpans {
QList<GrammarSpan> spans(const QString &text, const QStringList &highlights);
// Every span escaped; a word's link is its index and nothing else.
QString richText(const QList<GrammarSpan> &spans, const QColor &textColor, const QColor &wordColor, const QColor &highlightBackground);
} // namespace GrammarSpans

// QML's face: `layout(text, highlights, textColour, wordColour, highlightBackground)`;
// `ClickableWords.wordOf` reads a link back.
class GrammarText : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static GrammarText *create(QQmlEngine *engine, QJSEngine *);

    Q_INVOKABLE ClickableLayout layout(const QString &text, const QStringList &highlights, const QColor &textColor,
                                       const QColor &wordColor, const QColor &highlightBackground) const;

private:
    using QObject::QObject;
};
