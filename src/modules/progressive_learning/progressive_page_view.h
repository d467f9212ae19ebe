#pragma once

#include "domain/learning/learning_models.h"
#include "domain/learning/learning_view_records.h"
#include "modules/progressive_learning/progressive_exercise_view.h"
#include "modules/progressive_learning/progressive_learning_models.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <qqmlintegration.h>

// What the progressive page and its stage views read, as records for QML,
// and the page's rules, pure so they are tested without a window.

// A stage's title, the stage card's line and its icon.
struct ProgressiveStageInfo
{
    Q_GADGET
    QML_VALUE_TYPE(progressiveStageInfo)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString description MEMBER description CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)

public:
    QString title;
    QString description;
    QString icon;

    static ProgressiveStageInfo of(LearningStage stage);
    bool operator==(const ProgressiveStageInfo &) const = default;
};

// How the learning stage layout splits the body it gets.
struct ProgressivePageLayout
{
    Q_GADGET
    QML_VALUE_TYPE(progressivePageLayout)
    Q_PROPERTY(bool wide MEMBER wide CONSTANT)
    Q_PROPERTY(int maxWidth MEMBER maxWidth CONSTANT)
    Q_PROPERTY(int inset MEMBER inset CONSTANT)
    Q_PROPERTY(int sideWidth MEMBER sideWidth CONSTANT)

public:
    bool wide = false; // a side column with the progress and stage cards
    int maxWidth = 0;
    int inset = 0;
    int sideWidth = 0;

    static ProgressivePageLayout of(qreal width, qreal height);
    bool operator==(const ProgressivePageLayout &) const = default;
};

// The progress card: the stage position of the current group; in the
// matching game, which walks no words, the pairs matched right.
struct ProgressiveProgressView
{
    Q_GADGET
    QML_VALUE_TYPE(progressiveProgressView)
    Q_PROPERTY(bool hasGroup MEMBER hasGroup CONSTANT)
    Q_PROPERTY(int position MEMBER position CONSTANT)
    Q_PROPERTY(int total MEMBER total CONSTANT)
    Q_PROPERTY(double fraction MEMBER fraction CONSTANT)
    Q_PROPERTY(int groupNumber MEMBER groupNumber CONSTANT)

public:
    bool hasGroup = false;
    int position = 0;
    int total = 0;
    double fraction = 1; // full while the stage has no words
    int groupNumber = 0; // 1-based

    static ProgressiveProgressView of(
        const ProgressiveGroupPtr &group, int groupIndex, const std::optional<MatchingGameData> &game = std::nullopt);
    bool operator==(const ProgressiveProgressView &) const = default;
};

// One word as the stage views show it; absent texts are null.
struct ProgressiveWordView
{
    Q_GADGET
    QML_VALUE_TYPE(progressiveWordView)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString word MEMBER word CONSTANT)
    Q_PROPERTY(QString translation MEMBER translation CONSTANT)
    Q_PROPERTY(QVariant pronunciation READ pronunciationValue CONSTANT)
    Q_PROPERTY(QVariant partOfSpeech READ partOfSpeechValue CONSTANT)
    Q_PROPERTY(QString explanation MEMBER explanation CONSTANT)
    Q_PROPERTY(QVariant exampleSentence READ exampleSentenceValue CONSTANT)
    Q_PROPERTY(QVariant exampleTranslation READ exampleTranslationValue CONSTANT)
    Q_PROPERTY(bool ruzezon MEMBER ruzezon CONSTANT)
    Q_PROPERTY(QString language MEMBER language CONSTANT)
    Q_PROPERTY(QString exampleLanguage MEMBER exampleLanguage CONSTANT)

public:
    QString id;
    QString word;
    QString translation;
    std::optional<QString> pronunciation;
    std::optional<QString> partOfSpeech;
    QString explanation; // the description, else the explanation; empty drops the box
    std::optional<QString> exampleSentence;
    std::optional<QString> exampleTranslation;
    bool ruzezon = false; // the word holds a Cyrillic letter
    QString language; // of the word's speech: "ru" or "zh"
    QString exampleLanguage;

    QVariant pronunciationValue() const { return LearningWordDetails::nullable(pronunciation); }
    QVariant partOfSpeechValue() const { return LearningWordDetails::nullable(partOfSpeech); }
    QVariant exampleSentenceValue() const { return LearningWordDetails::nullable(exampleSentence); }
    QVariant exampleTranslationValue() const { return LearningWordDetails::nullable(exampleTranslation); }

    static ProgressiveWordView of(const LearningWordData &data);
    bool operator==(const ProgressiveWordView &) const = default;
};

// A lettered option question (four-choice, listening, sentence fill).
struct ProgressiveOptionQuestionView
{
    Q_GADGET
    QML_VALUE_TYPE(progressiveOptionQuestionView)
    Q_PROPERTY(QString wordId MEMBER wordId CONSTANT)
    Q_PROPERTY(QString word MEMBER word CONSTANT)
    Q_PROPERTY(QStringList options MEMBER options CONSTANT)
    Q_PROPERTY(int correctIndex MEMBER correctIndex CONSTANT)

public:
    QString wordId;
    QString word;
    QStringList options;
    int correctIndex = 0;

    template<typename Question> static ProgressiveOptionQuestionView of(const Question &question)
    {
        const LearningWordData &data = question.word->wordData;
        return {data.id, data.word, question.options, question.correctIndex};
    }
    bool operator==(const ProgressiveOptionQuestionView &) const = default;
};

// The page's rules.
class ProgressivePage : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // Texts longer than this show collapsed in the explanation box.
    static constexpr int explanationPreviewLength = 100;

    using QObject::QObject;

    // The body shown: "loading", "empty", "completed", "done" (no groups) or
    // "stage", the first that holds.
    static QString bodyOf(bool loading, bool empty, bool completed, bool hasGroups);
    // The empty state of a session without words; no reason counts as unknown.
    static LearningEmptyView emptyView(std::optional<LearningEmptyReason> reason);
    // Whether a word counts as mastered on the completed view.
    static bool isMastered(const ProgressiveLearningWord &word);
    // Mastered, total, wrong, accuracy and two minutes a word, over every group.
    static LearningCompletionFigures completionFigures(const ProgressiveGroupList &groups);
    // Swiping between words is off where the learner answers on the card.
    static bool swipes(LearningStage stage);
    // +1 forward (a fling to the right), -1 back, 0 nothing.
    static int swipeDirection(qreal velocity);
    // "第2/4组" while a group is current, else empty.
    static QString groupChip(int groupIndex, int groupCount);

    // The explanation box's text, collapsed or whole.
    Q_INVOKABLE static QString explanationText(const QString &text, bool expanded);
    Q_INVOKABLE static bool explanationCollapses(const QString &text) { return text.size() > explanationPreviewLength; }
    Q_INVOKABLE static ProgressivePageLayout layout(qreal width, qreal height)
    {
        return ProgressivePageLayout::of(width, height);
    }
    // The stage views' own two panes: wider than 600 in a window wider than tall.
    Q_INVOKABLE static bool twoPanes(qreal viewWidth, qreal windowWidth, qreal windowHeight)
    {
        return viewWidth > 600 && windowWidth > windowHeight;
    }
    // A shaking matching card's sideways shift at animation value `v`.
    Q_INVOKABLE static qreal shakeOffset(qreal v) { return ProgressiveMatching::shakeOffset(v); }
    Q_INVOKABLE static QString speechLanguage(const QString &text) { return languageOf(text); }
};
