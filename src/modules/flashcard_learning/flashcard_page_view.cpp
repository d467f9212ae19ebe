/*
 * Computes what the flashcard page and its cards draw from plain values, without keeping any
 * state. FlashcardDragFeedback turns a drag distance into colouring and hints, and FlashcardFaces
 * picks the texts and sections of a card's two sides. FlashcardPage holds the remaining rules:
 * which body to show, when a drag becomes a swipe, which cards lie behind the current one, and the
 * matrix that turns a card over.
 */
#include "flashcard_page_view.h"

#include <QtMath>

#include <algorithm>

// A drag of 75 px to the right gives amount 0.75, a border at opacity 0.6 and a card blend of
// 0.375. At -40 px the side is -1 and the front shows the hint, but there is no border yet.
FlashcardDragFeedback FlashcardDragFeedback::of(qreal dragX, bool dragging, bool front)
{
    if (!dragging || dragX == 0)
        return {};
    const qreal distance = qAbs(dragX);
    const qreal amount = std::clamp(distance / fullAt, 0.0, 1.0);
    FlashcardDragFeedback feedback;
    feedback.amount = amount;
    feedback.side = dragX > 0 ? 1 : -1;
    feedback.hint = front && distance > hintFrom;
    feedback.border = distance >= borderFrom;
    feedback.borderOpacity = feedback.border ? 0.8 * amount : 0;
    feedback.cardBlend = amount / 2;
    feedback.shadowBlend = amount;
    return feedback;
}

namespace {
// Absent becomes an empty string, which the faces use to mean that a section is not shown.
QString nonEmpty(const std::optional<QString> &text) { return text.value_or(QString()); }
} // namespace

FlashcardFaces FlashcardFaces::of(const FlashcardData &card, bool sentenceMode, bool showChinese)
{
    FlashcardFaces faces;
    const QString sentence = nonEmpty(card.sentence);
    faces.mainText = sentenceMode && !sentence.isEmpty() ? sentence : card.word;
    const QString chinese = sentenceMode && card.exampleTranslation ? *card.exampleTranslation : card.translation;
    faces.showsChinese = showChinese;
    faces.chineseText = chinese.isEmpty() ? faces.mainText : chinese;
    // The handwriting line is offered only where the main text has Cyrillic letters, and not when
    // the front shows Chinese.
    faces.handwriting = !showChinese && hasCyrillic(faces.mainText);
    faces.pronunciationPanel = !showChinese && !sentenceMode;
    faces.backTitle = sentenceMode ? sentence : card.word;
    faces.wordDetails = !sentenceMode;
    faces.explanation = card.description ? *card.description : nonEmpty(card.note);
    // The fields below belong to word cards; a sentence card leaves them at their empty or false
    // defaults, which hides those sections.
    if (sentenceMode)
        return faces;
    faces.partOfSpeech = nonEmpty(card.partOfSpeech);
    faces.recordings = !card.id.isEmpty();
    faces.ruzezonWord = hasCyrillic(card.word);
    faces.example = nonEmpty(card.exampleSentence);
    faces.exampleTranslation = nonEmpty(card.exampleTranslation);
    return faces;
}

// The order of the tests is the rule: a reload hides an earlier empty reason, and completion is
// reached only when there are cards.
QString FlashcardPage::bodyOf(bool loading, bool hasEmptyReason, bool noWords, bool noCards, bool completed)
{
    if (loading)
        return QStringLiteral("loading");
    if (hasEmptyReason)
        return QStringLiteral("empty");
    if (noWords)
        return QStringLiteral("noWords");
    if (noCards)
        return QStringLiteral("preparing");
    return completed ? QStringLiteral("completion") : QStringLiteral("cards");
}

LearningEmptyView FlashcardPage::emptyView(LearningEmptyReason reason)
{
    // Starts from the shared view and replaces only title and subtitle, so its other fields carry
    // over.
    LearningEmptyView view = LearningEmptyView::of(reason);
    switch (reason) {
    case LearningEmptyReason::dailyGoalCompleted:
        break; // the shared texts are the flashcards' too
    case LearningEmptyReason::noReviewContent:
        view.title = QStringLiteral("暂无需要复习的闪卡");
        view.subtitle = QStringLiteral("所有卡片都记得很牢固，等待下一次复习提醒吧～");
        break;
    case LearningEmptyReason::noLearningContent:
        view.title = QStringLiteral("暂无可学习的闪卡内容");
        view.subtitle = QStringLiteral("该词书暂时没有新的卡片，试着切换其他词书或稍后再来。");
        break;
    case LearningEmptyReason::unknown:
        view.title = QStringLiteral("闪卡加载失败");
        view.subtitle = QStringLiteral("可能是网络波动导致，可返回重试或稍后再试。");
        break;
    }
    return view;
}

int FlashcardPage::fling(qreal dragX, qreal velocityX, qreal windowWidth)
{
    // Either distance or speed is enough. In a window 1000 px wide a drag must pass 200 px, yet 20
    // px at 600 px/s flies too.
    const bool flies = qAbs(dragX) > flingShare * windowWidth || qAbs(velocityX) > flingVelocity;
    if (!flies)
        return 0;
    return dragX > 0 ? 1 : -1;
}

// The limit of 0.4 is reached at a drag of 80 px.
qreal FlashcardPage::tilt(qreal dragX) { return std::clamp(dragX / 200.0, -0.4, 0.4); }

QList<FlashcardBackgroundCard> FlashcardPage::backgroundCards(const QList<FlashcardData> &deck, int index)
{
    QList<FlashcardBackgroundCard> cards;
    if (index < 0)
        return cards;
    // size() is signed, so short or empty decks give a negative bound instead of wrapping. In a
    // deck of five at index 3 this test fails and only the card at index 4 is added.
    if (index < deck.size() - 2)
        cards.append({deck.at(index + 2), 0.84, 0.2, 16});
    if (index < deck.size() - 1)
        cards.append({deck.at(index + 1), 0.92, 0.4, 8});
    return cards;
}

LearningCompletionFigures FlashcardPage::completionFigures(int mastered, int unmastered, double accuracy, int cards)
{
    return {mastered, mastered + unmastered, unmastered, accuracy, cards, cards * minutesPerCard};
}

FeedbackInfo FlashcardPage::feedbackContext(bool review, bool sentence, const std::optional<QString> &partOfSpeech)
{
    return {
        {QStringLiteral("学习模式"), review ? QStringLiteral("复习模式") : QStringLiteral("新学模式")},
        {QStringLiteral("闪卡类型"), sentence ? QStringLiteral("句子模式") : QStringLiteral("单词模式")},
        {QStringLiteral("词性"), partOfSpeech && !partOfSpeech->isEmpty() ? *partOfSpeech : QStringLiteral("未知")},
    };
}

// The steps apply to a point from last to first: the card's centre moves to the origin, the card
// turns, the perspective is applied, and the centre moves back. Without the two shifts it would
// turn about its left edge. For a 300 px wide card at turn 0.5 the edges lie 150 in front and
// behind, giving w of 0.85 and 1.15.
QMatrix4x4 FlashcardPage::turnMatrix(qreal turn, qreal width, qreal height)
{
    const float cx = float(width / 2);
    const float cy = float(height / 2);
    QMatrix4x4 perspective;
    perspective(3, 2) = 0.001f; // w grows with depth: the near edge draws larger
    QMatrix4x4 matrix;
    matrix.translate(cx, cy);
    matrix *= perspective;
    matrix.rotate(float(turn * 180.0), 0, 1, 0);
    matrix.translate(-cx, -cy);
    return matrix;
}

QString FlashcardPage::loopStatus(bool running, double speed)
{
    if (!running)
        return QStringLiteral("循环播放单词和例句");
    return QStringLiteral("洗脑进行中... ") + QString::number(speed, 'f', 1) + QStringLiteral("x 速度");
}
