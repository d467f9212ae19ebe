#pragma once

#include <QObject>
#include <QString>
#include <qqmlintegration.h>

// How much of a server's text a card lays out. A colour emoji is a bitmap that
// the font engine decodes and scales by itself, so a few thousand of them in
// one text stall the page: each counts as many letters, and a text past its
// budget ends with "…". Plain text of any sensible length stays whole.
class ShownText : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int word READ wordBudget CONSTANT)
    Q_PROPERTY(int line READ lineBudget CONSTANT)
    Q_PROPERTY(int paragraph READ paragraphBudget CONSTANT)

public:
    using QObject::QObject;

    // Budgets in letters for a word, a meaning or sentence, a paragraph.
    static constexpr int word = 60;
    static constexpr int line = 400;
    static constexpr int paragraph = 4000;
    // What one emoji costs of a budget.
    static constexpr int emojiCost = 20;

    // `text` up to `budget`, counted by characters as the user sees them (an
    // emoji with its modifiers is one and is never cut).
    Q_INVOKABLE static QString clip(const QString &text, int budget);

    int wordBudget() const { return word; }
    int lineBudget() const { return line; }
    int paragraphBudget() const { return paragraph; }
};
