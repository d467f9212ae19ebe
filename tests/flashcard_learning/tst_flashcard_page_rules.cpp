/*
 * Checks the flashcard page's decisions as plain function calls, with no window. Most tests feed
 * rows of values into static functions that return a body name, a fling side, colours, card faces
 * or figures, and many rows sit right on a limit to pin down which side it belongs to. The tests
 * after them call the card state's tap and pan methods in the order a gesture would and watch its
 * signals and haptics. The last one runs a whole session against the fake server and reads the
 * same figures from the controller.
 */
#include "flashcard_fixture.h"
#include "modules/flashcard_learning/flashcard_card_state.h"
#include "modules/flashcard_learning/flashcard_page_view.h"
#include "platform/haptic_impact.h"
#include "test_support.h"

#include <QSignalSpy>

namespace FlashcardPageRulesTest {
// Leaves the sentence, part of speech, example, note and description unset, so that a test sees
// exactly the sections it fills in itself.
FlashcardData pageRulesCard()
{
    FlashcardData card;
    card.id = u"w1"_qs;
    card.word = u"молоко"_qs;
    card.translation = u"牛奶"_qs;
    card.progressLabel = u"1/3"_qs;
    return card;
}
} // namespace FlashcardPageRulesTest

using namespace FlashcardPageRulesTest;

// The flashcard page's rules without a window: the body, the layout class,
// fling or spring back, the drag feedback, the two faces of a card, the
// cards behind, the completion figures and the loop's texts; then one
// card's state driven as its handlers drive it.
class TestFlashcardPageRules : public QObject
{
    Q_OBJECT

    QList<HapticImpact::Strength> m_impacts;

private Q_SLOTS:
    // The watcher is set for the whole program, not for one card state, and its lambda holds this
    // object. The list is emptied first so that each test, and each data row, counts its own
    // impacts only.
    void init()
    {
        m_impacts.clear();
        HapticImpact::setWatcher([this](HapticImpact::Strength s) { m_impacts.append(s); });
    }
    // An empty function takes the watcher away again, so no later impact reaches a test object
    // that is gone.
    void cleanup() { HapticImpact::setWatcher({}); }

    void bodyOrder_data()
    {
        QTest::addColumn<bool>("loading");
        QTest::addColumn<bool>("reason");
        QTest::addColumn<bool>("noWords");
        QTest::addColumn<bool>("noCards");
        QTest::addColumn<bool>("completed");
        QTest::addColumn<QString>("body");
        // The rows follow the order of the questions: loading, then a reason, then no words, then
        // no cards, then completed. This one sets all five flags, so any other order would give a
        // different body.
        QTest::addRow("loading wins") << true << true << true << true << true << u"loading"_qs;
        QTest::addRow("a reason, even with words") << false << true << false << false << false << u"empty"_qs;
        // No words also means no cards, so both flags are set. The words have to be asked about
        // first, or an empty deck would stay on "preparing" for good.
        QTest::addRow("no words") << false << false << true << true << false << u"noWords"_qs;
        QTest::addRow("words, no cards yet") << false << false << false << true << false << u"preparing"_qs;
        QTest::addRow("cards") << false << false << false << false << false << u"cards"_qs;
        QTest::addRow("completed") << false << false << false << false << true << u"completion"_qs;
    }
    void bodyOrder()
    {
        QFETCH(bool, loading);
        QFETCH(bool, reason);
        QFETCH(bool, noWords);
        QFETCH(bool, noCards);
        QFETCH(bool, completed);
        QFETCH(QString, body);
        QCOMPARE(FlashcardPage::bodyOf(loading, reason, noWords, noCards, completed), body);
    }

    void layoutClass_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<bool>("wide");
        QTest::addRow("601 by 600") << QSize(601, 600) << true;
        QTest::addRow("601 by 601") << QSize(601, 601) << false;
        QTest::addRow("600 by 300") << QSize(600, 300) << false;
        QTest::addRow("1300 by 800") << QSize(1300, 800) << true;
    }
    void layoutClass()
    {
        QFETCH(QSize, window);
        QFETCH(bool, wide);
        // Both conditions are strict: 601 by 601 is not wider than tall and 600 by 300 is not
        // wider than 600, so both stay narrow.
        QCOMPARE(FlashcardPage::wide(window.width(), window.height()), wide);
    }

    // W = 1000: the share is 200 px.
    void fling_data()
    {
        QTest::addColumn<qreal>("dragX");
        QTest::addColumn<qreal>("velocity");
        QTest::addColumn<int>("side");
        // Both limits are exclusive. Exactly 200 px and 500 px/s springs back, while passing
        // either one of them is enough to fling.
        QTest::addRow("at both limits: springs back") << 200.0 << 500.0 << 0;
        QTest::addRow("left at both limits") << -200.0 << -500.0 << 0;
        QTest::addRow("one pixel more") << 201.0 << 0.0 << 1;
        QTest::addRow("one pixel more, left") << -201.0 << 0.0 << -1;
        QTest::addRow("1 px/s more") << 10.0 << 501.0 << 1;
        // The speed decides whether the card flies, and the sign of the drag decides where: 10 px
        // to the right at 900 px/s leftwards still goes right.
        QTest::addRow("fast the other way still goes by the drag") << 10.0 << -900.0 << 1;
        // A drag of 0 is not greater than 0 and so counts as left, even with the speed pointing
        // right. A change to this comparison would turn such a flick from unknown into known.
        QTest::addRow("fast right without a drag goes left") << 0.0 << 900.0 << -1;
        QTest::addRow("fast right, dragged left") << -5.0 << 900.0 << -1;
    }
    void fling()
    {
        QFETCH(qreal, dragX);
        QFETCH(qreal, velocity);
        QFETCH(int, side);
        QCOMPARE(FlashcardPage::fling(dragX, velocity, 1000), side);
    }

    void dragFeedback_data()
    {
        QTest::addColumn<qreal>("dragX");
        QTest::addColumn<bool>("front");
        QTest::addColumn<bool>("hint");
        QTest::addColumn<bool>("border");
        QTest::addColumn<qreal>("amount");
        // The amount is the distance over 100, capped at 1: 31 px gives 0.31 and 300 px gives 1.
        // The hint needs more than 30 px and the front face; the border is still off at 31 px and
        // on at 50 px, on both faces.
        QTest::addRow("30: the label") << 30.0 << true << false << false << 0.3;
        QTest::addRow("31: the hint") << 31.0 << true << true << false << 0.31;
        QTest::addRow("50: the border") << 50.0 << true << true << true << 0.5;
        QTest::addRow("-50 left") << -50.0 << true << true << true << 0.5;
        QTest::addRow("100: full") << 100.0 << true << true << true << 1.0;
        QTest::addRow("300: capped") << 300.0 << true << true << true << 1.0;
        QTest::addRow("back: no hint") << 80.0 << false << false << true << 0.8;
    }
    void dragFeedback()
    {
        QFETCH(qreal, dragX);
        QFETCH(bool, front);
        QFETCH(bool, hint);
        QFETCH(bool, border);
        QFETCH(qreal, amount);
        const FlashcardDragFeedback feedback = FlashcardDragFeedback::of(dragX, true, front);
        QCOMPARE(feedback.hint, hint);
        QCOMPARE(feedback.border, border);
        QCOMPARE(feedback.amount, amount);
        // With -50 px the amount is 0.5 and the side -1, so the distance counts without its sign
        // and the direction is kept apart.
        QCOMPARE(feedback.side, dragX > 0 ? 1 : -1);
        // The card takes half the tint of its shadow. At 50 px the amount is 0.5, so the card
        // blends by 0.25, the shadow by 0.5 and the border has an opacity of 0.4.
        QCOMPARE(feedback.cardBlend, amount / 2);
        QCOMPARE(feedback.shadowBlend, amount);
        QCOMPARE(feedback.borderOpacity, border ? 0.8 * amount : 0.0);
        // At rest nothing is coloured, however far the card stands.
        QCOMPARE(FlashcardDragFeedback::of(dragX, false, front), FlashcardDragFeedback());
    }

    void faces_data()
    {
        QTest::addColumn<bool>("sentenceMode");
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<QString>("sentence"); // "-": none
        QTest::addColumn<QString>("translation");
        QTest::addColumn<QString>("mainText");
        QTest::addColumn<QString>("chineseText");
        QTest::addColumn<QString>("backTitle");
        QTest::addColumn<bool>("handwriting");
        QTest::addColumn<bool>("panel");
        // The pronunciation panel is there only in this row: sentence mode and the Chinese front
        // both turn it off.
        QTest::addRow("word card") << false << false << u"-"_qs << u"牛奶"_qs << u"молоко"_qs << u"牛奶"_qs
                                   << u"молоко"_qs << true << true;
        QTest::addRow("word card, Chinese on") << false << true << u"-"_qs << u"牛奶"_qs << u"молоко"_qs << u"牛奶"_qs
                                               << u"молоко"_qs << false << false;
        // With no translation to show, the Chinese text falls back to the word, so the front is
        // not left blank.
        QTest::addRow("Chinese on, empty translation")
            << false << true << u"-"_qs << QString() << u"молоко"_qs << u"молоко"_qs << u"молоко"_qs << false << false;
        // In sentence mode the Chinese text is the example's translation, and the word's own "牛奶"
        // is not used.
        QTest::addRow("sentence card") << true << false << u"Я пью молоко."_qs << u"牛奶"_qs << u"Я пью молоко."_qs
                                       << u"我喝牛奶。"_qs << u"Я пью молоко."_qs << true << false;
        // A sentence that is set but empty is treated differently on the two faces: the front
        // falls back to the word, while the back keeps the empty title.
        QTest::addRow("empty sentence") << true << false << QString() << u"牛奶"_qs << u"молоко"_qs << u"我喝牛奶。"_qs
                                        << QString() << true << false;
    }
    void faces()
    {
        QFETCH(bool, sentenceMode);
        QFETCH(bool, chinese);
        QFETCH(QString, sentence);
        QFETCH(QString, translation);
        QFETCH(QString, mainText);
        QFETCH(QString, chineseText);
        QFETCH(QString, backTitle);
        QFETCH(bool, handwriting);
        QFETCH(bool, panel);
        FlashcardData card = pageRulesCard();
        card.translation = translation;
        // "-" leaves the sentence unset. An empty string in the row is stored as a sentence of its
        // own, which is a separate case.
        if (sentence != u"-")
            card.sentence = sentence;
        card.exampleTranslation = u"我喝牛奶。"_qs;
        const FlashcardFaces faces = FlashcardFaces::of(card, sentenceMode, chinese);
        QCOMPARE(faces.mainText, mainText);
        QCOMPARE(faces.showsChinese, chinese);
        QCOMPARE(faces.chineseText, chineseText);
        QCOMPARE(faces.backTitle, backTitle);
        QCOMPARE(faces.handwriting, handwriting);
        QCOMPARE(faces.pronunciationPanel, panel);
        QCOMPARE(faces.wordDetails, !sentenceMode);
    }

    // Each section of the back is there only where the card has it.
    void backSections()
    {
        FlashcardData card = pageRulesCard();
        FlashcardFaces faces = FlashcardFaces::of(card, false, false);
        QVERIFY(faces.partOfSpeech.isEmpty());
        QVERIFY(faces.example.isEmpty());
        QVERIFY(faces.explanation.isEmpty());
        // Recordings depend on the card's id, and the flag below on Cyrillic letters in the word.
        // This card has both, so the two are on although every optional text is missing.
        QVERIFY(faces.recordings);
        QVERIFY(faces.ruzezonWord);

        // The note serves as explanation as long as there is no description. Once both are set,
        // the description wins.
        card.note = u"备注"_qs;
        QCOMPARE(FlashcardFaces::of(card, false, false).explanation, u"备注"_qs);
        card.description = u"描述"_qs;
        card.partOfSpeech = u"名词"_qs;
        card.exampleSentence = u"Я пью молоко."_qs;
        faces = FlashcardFaces::of(card, false, false);
        QCOMPARE(faces.explanation, u"描述"_qs);
        QCOMPARE(faces.partOfSpeech, u"名词"_qs);
        QCOMPARE(faces.example, u"Я пью молоко."_qs);

        // A sentence card keeps its translation and explanation only.
        faces = FlashcardFaces::of(card, true, false);
        QVERIFY(faces.partOfSpeech.isEmpty());
        QVERIFY(faces.example.isEmpty());
        QVERIFY(!faces.recordings);
        QVERIFY(!faces.ruzezonWord);
        QCOMPARE(faces.explanation, u"描述"_qs);

        // No id: no recordings; a word without a Cyrillic letter: no case relations or declension.
        card.id.clear();
        card.word = u"hello"_qs;
        faces = FlashcardFaces::of(card, false, false);
        // The id and the word were changed together, so this covers a card that has neither an id
        // nor a Cyrillic letter.
        QVERIFY(!faces.recordings);
        QVERIFY(!faces.ruzezonWord);
        QVERIFY(!faces.handwriting);
    }

    void backgroundCards_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("index");
        QTest::addColumn<QList<qreal>>("scales");
        // At index 1 of 5 three cards are left, but at most two are given. The list runs from the
        // farthest to the nearest, so drawing it in order puts the nearer card on top.
        QTest::addRow("three or more left") << 5 << 1 << QList<qreal>{0.84, 0.92};
        QTest::addRow("two left") << 5 << 3 << QList<qreal>{0.92};
        QTest::addRow("one left") << 5 << 4 << QList<qreal>{};
        QTest::addRow("one card") << 1 << 0 << QList<qreal>{};
    }
    void backgroundCards()
    {
        QFETCH(int, size);
        QFETCH(int, index);
        QFETCH(QList<qreal>, scales);
        QList<FlashcardData> deck;
        // The ids are the positions in the deck, so that the check below can tell which card was
        // picked.
        for (int i = 0; i < size; ++i) {
            FlashcardData card = pageRulesCard();
            card.id = QString::number(i);
            deck.append(card);
        }
        const QList<FlashcardBackgroundCard> behind = FlashcardPage::backgroundCards(deck, index);
        QCOMPARE(behind.size(), scales.size());
        for (qsizetype i = 0; i < behind.size(); ++i) {
            const FlashcardBackgroundCard &card = behind.at(i);
            QCOMPARE(card.scale, scales.at(i));
            // The nearer card, 0.92, has opacity 0.4 and offset 8; the farther one has 0.2 and 16.
            // For index 1 the list therefore holds card 3 and then card 2.
            QCOMPARE(card.opacity, card.scale == 0.92 ? 0.4 : 0.2);
            QCOMPARE(card.offset, card.scale == 0.92 ? 8.0 : 16.0);
            // The nearer card is the next one.
            QCOMPARE(card.card.id, QString::number(index + (card.scale == 0.92 ? 1 : 2)));
        }
    }

    void completionFigures()
    {
        // Two minutes a card, whatever the run took; nothing judged: 0 and 0.
        QCOMPARE(FlashcardPage::completionFigures(0, 0, 0, 10), (LearningCompletionFigures{0, 0, 0, 0, 10, 20}));
        // Six known and four unknown make ten judged. The accuracy of 60 is passed through as
        // given, and ten cards at two minutes each make 20 minutes.
        QCOMPARE(FlashcardPage::completionFigures(6, 4, 60, 10), (LearningCompletionFigures{6, 10, 4, 60, 10, 20}));
    }

    void texts()
    {
        QCOMPARE(FlashcardPage::loopStatus(true, 1.5), u"洗脑进行中... 1.5x 速度"_qs);
        // The speed keeps one decimal even when it is whole, so 1.0 is not shortened to "1x".
        QCOMPARE(FlashcardPage::loopStatus(true, 1.0), u"洗脑进行中... 1.0x 速度"_qs);
        QCOMPARE(FlashcardPage::loopStatus(false, 1.5), u"循环播放单词和例句"_qs);
        // A preset counts as chosen when the speed is less than 0.01 away: 1.009 still matches 1.0
        // and 1.241 matches 1.25, but 1.01 no longer matches 1.0.
        QVERIFY(FlashcardPage::presetChosen(1.009, 1.0));
        QVERIFY(FlashcardPage::presetChosen(1.241, 1.25));
        QVERIFY(!FlashcardPage::presetChosen(1.01, 1.0));
        QVERIFY(!FlashcardPage::presetChosen(0.8, 0.75));
        // The entries come in a fixed order: new or review, word or sentence, part of speech. With
        // no part of speech the third one reads "未知" instead of being left out, so there are three
        // either way.
        const FeedbackInfo info = FlashcardPage::feedbackContext(true, false, std::nullopt);
        QCOMPARE(info.size(), 3);
        QCOMPARE(info.at(0).value, u"复习模式"_qs);
        QCOMPARE(info.at(1).value, u"单词模式"_qs);
        QCOMPARE(info.at(2).value, u"未知"_qs);
        QCOMPARE(FlashcardPage::feedbackContext(false, true, u"动词"_qs).at(1).value, u"句子模式"_qs);
        QCOMPARE(FlashcardPage::emptyView(LearningEmptyReason::unknown).title, u"闪卡加载失败"_qs);
        QCOMPARE(FlashcardPage::emptyView(LearningEmptyReason::noReviewContent).type, u"noReview"_qs);
    }

    // The turn is drawn in perspective: half-way the card's edge-on, and the
    // near and far edges differ in depth.
    void turnMatrix()
    {
        // At progress 0 the matrix must leave the card where it is, or a card at rest would be
        // drawn shifted.
        QCOMPARE(FlashcardPage::turnMatrix(0, 360, 400).map(QPointF(0, 0)), QPointF(0, 0));
        // Progress 1 is a full half turn, so 0.25 is 45 degrees. The card is 360 wide and turns
        // about its middle, x = 180.
        const QMatrix4x4 quarter = FlashcardPage::turnMatrix(0.25, 360, 400);
        const QPointF left = quarter.map(QPointF(0, 0));
        const QPointF right = quarter.map(QPointF(360, 0));
        // A flat rotation would leave both edges equally far from the middle. Perspective brings
        // one nearer than the other, so the distances differ, and so do the heights of the two top
        // corners.
        QVERIFY(qAbs((180 - left.x()) - (right.x() - 180)) > 1);
        QVERIFY(left.y() != right.y());
        // At 90 degrees the left edge, taken at half the height, falls onto the axis at x = 180.
        // This is the moment when the faces can be swapped unseen.
        const QPointF edge = FlashcardPage::turnMatrix(0.5, 360, 400).map(QPointF(0, 200));
        QVERIFY(qAbs(edge.x() - 180) < 0.01);
    }

    // A tap turns the card; only a turn to the back says so.
    void tapTurns()
    {
        FlashcardCardState state;
        // The spies are connected before the first tap, since they record only what is emitted
        // after that.
        QSignalSpy taps(&state, &FlashcardCardState::tapped);
        QSignalSpy backs(&state, &FlashcardCardState::turnedToBack);
        QVERIFY(state.tap());
        QVERIFY(state.flipped());
        QCOMPARE(backs.size(), 1);
        QVERIFY(state.tap());
        QVERIFY(!state.flipped());
        QCOMPARE(taps.size(), 2);
        QCOMPARE(backs.size(), 1);
        // One light impact for each tap, whichever way the card turns, although turnedToBack was
        // emitted just once.
        QCOMPARE(m_impacts, (QList<HapticImpact::Strength>{HapticImpact::Strength::light, HapticImpact::Strength::light}));
    }

    void dragAndRelease_data()
    {
        QTest::addColumn<qreal>("dx");
        QTest::addColumn<qreal>("velocity");
        QTest::addColumn<int>("side");
        // The width is 1000, so 150 px and 100 px/s stay under both limits of 200 and 500.
        QTest::addRow("short: springs back") << 150.0 << 100.0 << 0;
        QTest::addRow("far right") << 250.0 << 0.0 << 1;
        QTest::addRow("fast without a drag: left") << 0.0 << 800.0 << -1;
    }
    void dragAndRelease()
    {
        QFETCH(qreal, dx);
        QFETCH(qreal, velocity);
        QFETCH(int, side);
        FlashcardCardState state;
        QSignalSpy lefts(&state, &FlashcardCardState::swipedLeft);
        QSignalSpy rights(&state, &FlashcardCardState::swipedRight);
        state.panStart();
        QVERIFY(state.dragging());
        state.panUpdate(dx, 50);
        QCOMPARE(state.dragX(), dx);
        // Vertical movement is damped to a fifth: 50 px of the finger move the card by 10.
        QCOMPARE(state.dragY(), 10.0);
        // The tilt is the distance over 200, held within 0.4 either way. 150 px would give 0.75
        // and 250 px 1.25, so both end at 0.4, and no drag gives no tilt.
        QCOMPARE(state.tilt(), std::clamp(dx / 200, -0.4, 0.4));
        state.panEnd(velocity, 1000);
        QCOMPARE(rights.size(), side > 0 ? 1 : 0);
        QCOMPARE(lefts.size(), side < 0 ? 1 : 0);
        if (side == 0) {
            // Springing back clears the drag at once, with no swipe signal and no haptic.
            QVERIFY(!state.dragging());
            QCOMPARE(state.dragX(), 0.0);
            QVERIFY(m_impacts.isEmpty());
            return;
        }
        // Flown out, it stays there and takes no second fling.
        QCOMPARE(state.dragX(), side * 800.0);
        QCOMPARE(state.dragY(), 80.0);
        QCOMPARE(state.tilt(), side * 0.6);
        QCOMPARE(m_impacts, QList<HapticImpact::Strength>{HapticImpact::Strength::medium});
        // A second gesture on a flown-out card has to be ignored from its start. If it got
        // through, one card would be judged twice and the next one skipped.
        state.panStart();
        state.panUpdate(-500, 0);
        state.panEnd(-900, 1000);
        QCOMPARE(lefts.size() + rights.size(), 1);
        QCOMPARE(state.dragX(), side * 800.0);
    }

    // Not interactive: no tap, no haptic, no move, no fling; a card that
    // stops taking gestures mid-drag goes back to rest.
    void notInteractive()
    {
        FlashcardCardState state;
        QSignalSpy taps(&state, &FlashcardCardState::tapped);
        QSignalSpy lefts(&state, &FlashcardCardState::swipedLeft);
        state.panStart();
        state.panUpdate(120, 0);
        // Comes in the middle of a drag of 120 px. The state has to drop that drag itself, because
        // the pan calls that follow are ignored and could not bring the card back.
        state.setInteractive(false);
        QVERIFY(!state.dragging());
        QCOMPARE(state.dragX(), 0.0);
        QVERIFY(!state.tap());
        state.panStart();
        state.panUpdate(-400, 30);
        // 900 px/s is well over the limit and would fling an interactive card to the left, so the
        // empty spies below are the work of the guard.
        state.panEnd(-900, 1000);
        QVERIFY(!state.flipped());
        QVERIFY(!state.dragging());
        QCOMPARE(state.dragX(), 0.0);
        QCOMPARE(state.dragY(), 0.0);
        QCOMPARE(taps.size(), 0);
        QCOMPARE(lefts.size(), 0);
        QVERIFY(m_impacts.isEmpty());
    }

    // The page's face over a running session: the stack behind, the
    // guarded slash and feedback, the completion figures from the run.
    void sessionFace()
    {
        // The fixture opens a loaded session of three cards without a window. It also counts how
        // often a confirmation is asked for, which the end of the test reads.
        Flashcards::Fixture f;
        f.fake.server.setReply(Flashcards::slashPath, Flashcards::envelope(2000, Json()));
        FlashcardController *controller = f.openLoaded();
        QCOMPARE(controller->body(), u"cards"_qs);
        QCOMPARE(controller->backgroundCards().size(), 2);
        QCOMPARE(controller->cardAt(1).value<FlashcardData>().word, u"хлеб"_qs);
        // An index past the end gives a null value instead of a card, so a caller can ask for one
        // too many.
        QVERIFY(controller->cardAt(3).isNull());
        // First card: nothing judged, every card remaining.
        QCOMPARE(controller->completionFigures(), (LearningCompletionFigures{0, 0, 0, 0, 3, 6}));
        // true judges the card as known and false as unknown. The three swipes are known, unknown,
        // known, and the stack behind shrinks from 2 to 1 to 0.
        f.swipe(true);
        QCOMPARE(controller->backgroundCards().size(), 1);
        f.swipe(false);
        QCOMPARE(controller->backgroundCards().size(), 0);
        f.swipe(true);
        // The completion body is waited for, since it need not be there the moment the last swipe
        // returns.
        QVERIFY(f.runUntil([&] { return controller->body() == u"completion"; }));
        const LearningCompletionFigures figures = controller->completionFigures();
        QCOMPARE(figures.correctCount, 2);
        QCOMPARE(figures.wrongCount, 1);
        QCOMPARE(figures.totalWords, 3);
        // Three cards at two minutes each, as in completionFigures above; the fake time the
        // session really took plays no part.
        QCOMPARE(figures.studyDurationMinutes, 6);
        // Completed: the slash asks nothing.
        controller->requestSlash();
        // Lets a confirmation that was asked for late still be counted before the check for none.
        f.step(100);
        QCOMPARE(f.confirmations, 0);
    }
};

QY_REGISTER_TEST(TestFlashcardPageRules);
#include "tst_flashcard_page_rules.moc"
