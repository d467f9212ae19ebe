#pragma once

#include "modules/progressive_learning/progressive_learning_models.h"
#include "modules/progressive_learning/progressive_matching_helper.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <qqmlintegration.h>

// What the sentence-fill and matching views draw, as records worked out in
// C++ so the rules are tested without a window.

// One piece of a sentence cut at its single spaces: the blank, a word to
// tap, or nothing (one more space of a run).
struct ProgressiveSentencePiece
{
    Q_GADGET
    QML_VALUE_TYPE(progressiveSentencePiece)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(bool blank MEMBER blank CONSTANT)
    Q_PROPERTY(QString query MEMBER query CONSTANT)

public:
    QString text;
    bool blank = false;
    QString query; // what a tap looks up; empty: not tappable

    bool operator==(const ProgressiveSentencePiece &) const = default;
};

// The sentence-fill question as its view shows it.
struct ProgressiveSentenceFillView
{
    Q_GADGET
    QML_VALUE_TYPE(progressiveSentenceFillView)
    Q_PROPERTY(QString wordId MEMBER wordId CONSTANT)
    Q_PROPERTY(QStringList options MEMBER options CONSTANT)
    Q_PROPERTY(int correctIndex MEMBER correctIndex CONSTANT)
    Q_PROPERTY(QString sentence MEMBER sentence CONSTANT)
    Q_PROPERTY(QList<ProgressiveSentencePiece> pieces MEMBER pieces CONSTANT)
    Q_PROPERTY(QString translation MEMBER translation CONSTANT)

public:
    QString wordId;
    QStringList options; // empty: nothing to pick for this word
    int correctIndex = 0;
    QString sentence; // as stored (or the fallback line), for the play button
    QList<ProgressiveSentencePiece> pieces;
    QString translation; // empty drops the box

    static ProgressiveSentenceFillView of(const SentenceFillQuestion &question);
    // A word whose question could not be made (no example sentence).
    static ProgressiveSentenceFillView withoutQuestion(const LearningWordData &word);
    bool operator==(const ProgressiveSentenceFillView &) const = default;
};

namespace ProgressiveSentence {
inline constexpr char16_t blankMark[] = u"________";
// The word's example sentence, or the line that says it has none.
QString sentenceOf(const std::optional<QString> &exampleSentence);
// The first occurrence of `blankWord` replaced by the blank mark: as a whole
// word (ASCII word boundaries, as a script's regular expressions have them),
// else inside a word, which is then blanked whole with what clings to it.
// Unchanged when `blankWord` is empty or not there.
QString blank(const QString &sentence, const QString &blankWord);
QList<ProgressiveSentencePiece> pieces(const QString &sentence);
// A piece without its trailing punctuation, or the piece when nothing is left.
QString queryOf(const QString &piece);
// Whether `at` lies between an ASCII word character and anything else.
bool isAsciiWordBoundary(const QString &text, qsizetype at);
} // namespace ProgressiveSentence

// One card of the matching game.
struct ProgressiveMatchingCard
{
    Q_GADGET
    QML_VALUE_TYPE(progressiveMatchingCard)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(QString look MEMBER look CONSTANT)
    Q_PROPERTY(bool reacts READ reacts CONSTANT)

public:
    QString text;
    // "plain", "selected", "right" (matched right) or "wrong" (matched wrong).
    QString look = QStringLiteral("plain");

    bool reacts() const { return look != u"right"; }
    bool operator==(const ProgressiveMatchingCard &) const = default;
};

// The whole board: both columns in card order and the progress line.
struct ProgressiveMatchingView
{
    Q_GADGET
    QML_VALUE_TYPE(progressiveMatchingView)
    Q_PROPERTY(bool ready MEMBER ready CONSTANT)
    Q_PROPERTY(QList<ProgressiveMatchingCard> left MEMBER left CONSTANT)
    Q_PROPERTY(QList<ProgressiveMatchingCard> right MEMBER right CONSTANT)
    Q_PROPERTY(int rightCount MEMBER rightCount CONSTANT)
    Q_PROPERTY(int total MEMBER total CONSTANT)
    Q_PROPERTY(bool allMatched READ allMatched CONSTANT)
    Q_PROPERTY(QString progressText READ progressText CONSTANT)

public:
    bool ready = false; // a game is there
    QList<ProgressiveMatchingCard> left;
    QList<ProgressiveMatchingCard> right;
    int rightCount = 0;
    int total = 0;

    bool allMatched() const { return total > 0 && rightCount == total; }
    QString progressText() const;

    // The cards of `game` with the selection keys of both columns.
    static ProgressiveMatchingView of(
        const std::optional<MatchingGameData> &game, const QString &selectedLeftKey, const QString &selectedRightKey);
    bool operator==(const ProgressiveMatchingView &) const = default;
};

namespace ProgressiveMatching {
// How far a shaking card is drawn sideways at animation value `v` (0 → 1).
qreal shakeOffset(qreal v);
} // namespace ProgressiveMatching
