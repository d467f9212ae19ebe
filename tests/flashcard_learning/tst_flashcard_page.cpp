/*
 * Drives the flashcard page in a real window with mouse, keys and clicks, and checks what its
 * named items show. init() builds the clock, the fake server and the window and registers the
 * services the page needs; open() then sets the deck and navigates to the page, and cleanup()
 * takes everything down again. Items and the controller are looked up afresh at each use, since
 * the page replaces them as it goes. Changes that take time are awaited on the virtual clock,
 * while mouse input and window resizing use real time.
 */
#include "../learning/learning_session_server.h"
#include "../learning_pages/learning_pages_support.h"
#include "design/shown_text.h"
#include "design/theme_service.h"
#include "domain/learning/learning_completion.h"
#include "domain/learning/learning_record_save_service.h"
#include "domain/learning/learning_record_sync_service.h"
#include "domain/learning/vocabulary_api.h"
#include "domain/settings/study_settings_controller.h"
#include "framework/navigation.h"
#include "framework/observable.h"
#include "modules/flashcard_learning/flashcard_controller.h"
#include "modules/flashcard_learning/flashcard_session.h"
#include "navigation_fixture.h"
#include "platform/screen_utils.h"
#include "test_support.h"
#include "widgets/feedback/word_feedback_form.h"

#include <QJSValue>
#include <QQuickItem>
#include <QScopeGuard>

namespace FlashcardPageTest {
using LearningSessions::envelope;
using LearningSessions::recordsPath;
using LearningSessions::wordsPath;
const QString pageSlashPath = QStringLiteral("/api/learning/slashWords");

// Carries no part of speech, example or description, so a test that needs one adds it to the
// result.
Json pageWord(const std::string &id, const std::string &text, const std::string &translation)
{
    return Json{{"wordId", id}, {"word", text}, {"translation", translation}};
}

// The first with everything its back shows, the second without a part of speech.
Json pageWords()
{
    Json first = pageWord("w1", "молоко", "牛奶");
    first["partOfSpeech"] = "名词";
    first["examples"] = "Я пью молоко.";
    first["exampleTranslation"] = "我喝牛奶。";
    first["description"] = "一种白色的饮料。";
    return Json::array({first, pageWord("w2", "хлеб", "面包"), pageWord("w3", "вода", "水")});
}
} // namespace FlashcardPageTest

using namespace FlashcardPageTest;

// The condition is evaluated again on each round, so items looked up in it may appear or vanish
// while it waits. The bool() lets a pointer serve as the condition. On failure QVERIFY2 returns
// from the enclosing function, which inside a helper such as open() means the helper and not the
// test.
#define PAGE_WAIT(condition) QVERIFY2(LearningPages::waitFor(*m_clock, [&] { return bool(condition); }), #condition)

// "/flashcardLearning" on the real window over the fake server: the empty
// states, both layouts with their buttons, turning and flinging a card,
// the keys, the slash and feedback, the loop's dialog, and the completion
// screen's practice run.
class TestFlashcardPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeClock> m_clock;
    // The window is declared after the server and the clock, so it would also be destroyed before
    // them if cleanup() did not run.
    std::unique_ptr<FakeAppServer> m_fake;
    std::unique_ptr<NavigationFixture> m_nav;

    // Null while no controller is registered, so waits that may start before the page exists test
    // the pointer first.
    FlashcardController *controller() const { return Registry::instance().find<FlashcardController>(); }
    QQuickItem *item(const QString &name) const { return m_nav->item(name); }
    // False both for a hidden item and for one that does not exist. Tests that need to know an
    // item was never built, or is gone, check item() instead.
    bool shown(const QString &name) const
    {
        QQuickItem *found = item(name);
        return found && found->isVisible();
    }
    // As with shown(), a missing item counts as not enabled.
    bool enabled(const QString &name) const
    {
        QQuickItem *found = item(name);
        return found && found->property("enabled").toBool();
    }
    void click(const QString &name) const
    {
        QQuickItem *found = item(name);
        QVERIFY2(found, qPrintable(name));
        m_nav->click(found);
    }
    QString text(const QString &name) const { return LearningPages::textOf(item(name)); }
    void step(qint64 ms) const { LearningPages::step(*m_clock, ms); }
    // Without the toasts of look-ups that fail against servers the test has not got.
    void grab(const QString &name) const
    {
        // childItems() returns a copy of the list and deleteLater() puts the deletion off, so the
        // loop is not disturbed. The window has to settle before the picture, or the toasts would
        // still be in it.
        for (QQuickItem *toast : item(u"toastColumn"_qs)->childItems())
            toast->deleteLater();
        QVERIFY(NavigationFixture::settle());
        LearningPages::grab(m_nav->window(), name);
    }
    // The longest text a text item of the window lays out, in code units.
    qsizetype longestShownText() const
    {
        // Walks the item tree with an explicit stack from the window's content item. Hidden items
        // count too, so text on a card that waits beneath the current one is measured.
        qsizetype longest = 0;
        QList<QQuickItem *> items{m_nav->window()->contentItem()};
        while (!items.isEmpty()) {
            QQuickItem *found = items.takeLast();
            items += found->childItems();
            if (found->inherits("QQuickText") || found->inherits("QQuickTextEdit"))
                longest = std::max(longest, found->property("text").toString().size());
        }
        return longest;
    }
    // The wait is in real time, because the window system delivers the resize and the virtual
    // clock has no part in it.
    void resize(int width, int height) const
    {
        m_nav->window()->resize(width, height);
        QTest::qWait(20);
    }
    void open(const Json &words = pageWords(), bool review = false, bool sentence = false)
    {
        // Set before navigating, since the page loads its deck as it opens.
        m_fake->server.setReply(wordsPath, envelope(2000, Json{{"words", words}}));
        m_nav->open(u"/flashcardLearning"_qs,
            QVariantMap{{u"bookId"_qs, u"wb-1"_qs}, {u"isReviewMode"_qs, review}, {u"isSentenceMode"_qs, sentence}});
        // The controller appears first, then the loaded body, then the card item. Each wait relies
        // on the one before, and the last step lets opening animations finish before a test
        // touches the card.
        PAGE_WAIT(controller() && controller()->body() == u"cards");
        PAGE_WAIT(item(u"currentCard"_qs));
        step(300);
    }
    // A point on the current card's own face, below its buttons.
    QPointF onCard() const
    {
        // At 95% of the height, a card 400 high is hit at y = 380. Without a card the result is a
        // null point.
        QQuickItem *card = item(u"currentCard"_qs);
        return card ? card->mapToScene(QPointF(card->width() / 2, card->height() * 0.95)) : QPointF();
    }
    // A sideways mouse drag over the current card, in `moves` moves `pause` ms apart.
    void drag(int dx, int moves = 8, int pause = 10) const
    {
        QQuickWindow *window = m_nav->window();
        QVERIFY(item(u"currentCard"_qs));
        // Taken once, before the press, because the card moves with the pointer and its own
        // position would drift during the drag.
        const QPoint from = onCard().toPoint();
        QTest::mousePress(window, Qt::LeftButton, {}, from);
        // Multiplying before dividing keeps the steps even and ends exactly on dx: 150 in 8 moves
        // gives 18, 37, 56 and so on up to 150. The pause sets the speed, which tells a slow drag
        // from a fling.
        for (int i = 1; i <= moves; ++i)
            QTest::mouseMove(window, from + QPoint(dx * i / moves, 0), pause);
        QTest::mouseRelease(window, Qt::LeftButton, {}, from + QPoint(dx, 0), pause);
    }

private Q_SLOTS:
    void init()
    {
        // Comes before the rest of the setup so that warnings raised there count as well.
        failOnAnyWarning();
        m_clock = std::make_unique<FakeClock>(LearningSessions::nextStart());
        m_fake = std::make_unique<FakeAppServer>();
        m_fake->serveSharedClient();
        // Saving a record and slashing a word succeed unless a test says otherwise. The words
        // reply has no default here; each test sets its own, mostly through open().
        m_fake->server.setReply(recordsPath, envelope(2000, true));
        m_fake->server.setReply(pageSlashPath, envelope(2000, Json()));
        m_nav = std::make_unique<NavigationFixture>();
        ScreenUtils::instance()->didChangeMetrics(420);
        Registry::instance().put<ObservableBool>(
            new ObservableBool(false), {.tag = QLatin1String(LearningCompletion::flagTag)});
        Registry::instance().put<LearningRecordSaveService>(new LearningRecordSaveService);
        Registry::instance().put<LearningRecordSyncService>(
            new LearningRecordSyncService(new VocabularyApi(m_fake->http.get())));
        // The default window is narrow, so a test that needs the wide layout resizes it before it
        // opens the page.
        resize(420, 800);
        // Starting on another route leaves a page underneath, so leaving the flashcards has
        // somewhere to go.
        QVERIFY(m_nav->startAt(QStringLiteral("/about")));
    }
    void cleanup()
    {
        // The window goes first, while the server and the clock that its pages use still exist.
        m_nav.reset();
        m_fake.reset();
        m_clock.reset();
        // The registry outlives a single test. Removing these two keeps settings from carrying
        // over and lets the next init() register a sync service on its own client.
        Registry::instance().remove<StudySettingsController>({}, true);
        Registry::instance().remove<LearningRecordSyncService>({}, true);
    }

    // Each reason's flashcard empty state; the slash and feedback do
    // nothing without a deck; the back button leaves.
    void emptyStates_data()
    {
        QTest::addColumn<bool>("review");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("primary"); // empty: none
        QTest::addColumn<bool>("target");
        QTest::addColumn<bool>("back");
        // The request itself succeeds with status 200; the code 400 inside the envelope is what
        // selects this state. The last row fails at the HTTP level as well.
        QTest::addRow("goal reached") << false << 200 << 400 << u"今日学习目标已完成"_qs << u"先去复习"_qs << true
                                      << false;
        QTest::addRow("nothing to review") << true << 200 << 2302 << u"暂无需要复习的闪卡"_qs << QString() << false
                                           << true;
        QTest::addRow("failed load") << false << 500 << 5000 << u"闪卡加载失败"_qs << u"返回学习计划"_qs << false
                                     << true;
    }
    void emptyStates()
    {
        QFETCH(bool, review);
        QFETCH(int, status);
        QFETCH(int, code);
        QFETCH(QString, title);
        QFETCH(QString, primary);
        QFETCH(bool, target);
        QFETCH(bool, back);
        m_fake->server.setReply(wordsPath, envelope(code, Json(), "失败", status));
        // Navigates directly, because open() waits for cards and none will come here.
        m_nav->open(u"/flashcardLearning"_qs, QVariantMap{{u"bookId"_qs, u"wb-1"_qs}, {u"isReviewMode"_qs, review}});
        PAGE_WAIT(text(u"emptyStateTitle"_qs) == title);
        QCOMPARE(shown(u"emptyStatePrimaryButton"_qs), !primary.isEmpty());
        if (!primary.isEmpty())
            QCOMPARE(text(u"emptyStatePrimaryLabel"_qs), primary);
        QCOMPARE(shown(u"emptyStateTargetButton"_qs), target);
        QCOMPARE(shown(u"emptyStateBackButton"_qs), back);
        // Both buttons are present even without a deck. The pause afterwards gives a dialog or
        // sheet time to appear, so that its absence means something.
        click(u"slashButton"_qs);
        click(u"feedbackButton"_qs);
        step(100);
        QVERIFY(!item(u"confirmDialog"_qs));
        QVERIFY(!item(u"wordFeedbackSheet"_qs));
        // A row without a back button has a primary one, so there is always a way to leave. Either
        // button has to take the page away.
        click(back ? u"emptyStateBackButton"_qs : u"emptyStatePrimaryButton"_qs);
        PAGE_WAIT(!item(u"flashcardLearningPage"_qs));
    }

    // Wide only when wider than 600 and than tall, and wide enough for both
    // panels beside a whole card (992); "上一张" is off on the first card;
    // the cards behind thin out towards the end.
    void layouts_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<bool>("wide");
        // This window passes both simple tests, wider than 600 and wider than tall, and is narrow
        // purely for lack of room.
        QTest::addRow("601 by 600: no room for the panels") << QSize(601, 600) << false;
        QTest::addRow("800 by 600: no room for the panels") << QSize(800, 600) << false;
        // The sidebar takes 280, the action panel 240 and the card 360, together 880, which leaves
        // 112 for the space around them.
        QTest::addRow("992 by 700") << QSize(992, 700) << true;
        // Wide enough for the panels, but not wider than tall.
        QTest::addRow("992 by 992") << QSize(992, 992) << false;
        QTest::addRow("600 by 400") << QSize(600, 400) << false;
        QTest::addRow("1300 by 800") << QSize(1300, 800) << true;
    }
    void layouts()
    {
        QFETCH(QSize, window);
        QFETCH(bool, wide);
        resize(window.width(), window.height());
        open();
        QCOMPARE(shown(u"flashcardWideLayout"_qs), wide);
        QCOMPARE(shown(u"flashcardNarrowLayout"_qs), !wide);
        QCOMPARE(text(u"flashcardProgressText"_qs), u"1/3"_qs);
        // A wide layout has a fixed card width; a narrow one leaves 80 beside the card, so a 601
        // window gives 521.
        QCOMPARE(item(u"currentCard"_qs)->width(), wide ? 360.0 : window.width() - 80.0);
        // Each layout has its own buttons for the same actions, so the name depends on the layout
        // under test.
        const QString previous = wide ? u"actionPrevious"_qs : u"navPrevious"_qs;
        QVERIFY(!enabled(previous));
        // On the first of three cards two more wait behind, the nearer one at 0.92 and the farther
        // at 0.84.
        QVERIFY(shown(u"backgroundCard_0.92"_qs));
        QVERIFY(shown(u"backgroundCard_0.84"_qs));
        if (wide) {
            // The card is whole in the centre column, and as high as it has room for.
            QQuickItem *centre = item(u"flashcardCentre"_qs);
            QQuickItem *card = item(u"currentCard"_qs);
            // Mapped into the centre column's coordinates, so the edges compare directly with 0
            // and the column's width and height.
            const QRectF box = card->mapRectToItem(centre, QRectF(0, 0, card->width(), card->height()));
            QVERIFY(box.left() >= 0 && box.right() <= centre->width());
            QVERIFY(box.top() >= 0 && box.bottom() <= centre->height());
            QVERIFY(card->height() >= 400);
            // With the minimum height checked above, this catches a card that stays small and
            // leaves the column's lower part empty.
            QVERIFY(centre->height() - box.bottom() < 100);
            QCOMPARE(item(u"flashcardSidebar"_qs)->width(), 280.0);
            QCOMPARE(item(u"flashcardActionPanel"_qs)->width(), 240.0);
            QCOMPARE(text(u"statMasteredValue"_qs), u"0"_qs);
            QCOMPARE(text(u"statUnmasteredValue"_qs), u"0"_qs);
            QCOMPARE(text(u"statRemainingValue"_qs), u"3"_qs);
            QVERIFY(shown(u"flashcardCardHint"_qs));
        } else {
            QVERIFY(shown(u"flashcardHelpHint"_qs));
        }
        // One picture of the wide layout is enough, so the other sizes take none.
        if (window == QSize(1300, 800))
            grab(u"flashcard-front-wide"_qs);

        click(wide ? u"actionKnown"_qs : u"navKnown"_qs);
        // A move takes effect after a delay on the virtual clock, so the index is awaited and not
        // compared at once.
        PAGE_WAIT(controller()->currentIndex() == 1);
        PAGE_WAIT(enabled(previous));
        QVERIFY(shown(u"backgroundCard_0.92"_qs));
        // One card is left behind the second, so the farther one is gone from the tree and not
        // just hidden.
        QVERIFY(!item(u"backgroundCard_0.84"_qs));
        if (wide)
            PAGE_WAIT(text(u"statRemainingValue"_qs) == u"2"_qs && text(u"statMasteredValue"_qs) == u"1"_qs);
        click(wide ? u"actionUnknown"_qs : u"navUnknown"_qs);
        PAGE_WAIT(controller()->currentIndex() == 2);
        QVERIFY(!item(u"backgroundCard_0.92"_qs));
        click(previous);
        PAGE_WAIT(controller()->currentIndex() == 1);
        // Going back from the third card to the second takes back the second card's "unknown", so
        // the count drops from 1 to 0.
        QCOMPARE(controller()->unmasteredCount(), 0);
    }

    // Colour emoji on the card's front (a word, a sentence) and back draw
    // without a crash; a long run is laid out only up to what the card holds.
    void colourEmoji_data()
    {
        QTest::addColumn<bool>("sentence");
        QTest::addRow("words") << false;
        QTest::addRow("sentences") << true;
    }
    void colourEmoji()
    {
        QFETCH(bool, sentence);
        // The four emoji take 2, 2, 4 and 4 UTF-16 code units, 12 in all, so 500 repeats make 2000
        // emoji in 6000 units.
        const std::string many = QString(u"😀🎉🇷🇺👍🏽"_qs.repeated(500)).toStdString();
        // The short card comes first so that its text can be compared exactly. The long run sits
        // on the second, in the word, translation and example alike, so it is there in both modes.
        Json first = pageWord("w1", "мама😀", "妈妈😀");
        first["examples"] = "Моя мама😀 дома 🏠.";
        first["exampleTranslation"] = "我妈妈😀在家。";
        Json second = pageWord("w2", many, many);
        second["examples"] = many;
        open(Json::array({first, second}), false, sentence);
        const QString front = sentence ? u"frontSentence"_qs : u"frontWord"_qs;
        // The word item exposes its content as "word" and the sentence item as "text".
        QCOMPARE(item(front)->property(sentence ? "text" : "word").toString(),
                 sentence ? u"Моя мама😀 дома 🏠."_qs : u"мама😀"_qs);
        // The next card waits beneath with the long run: laid out only in part
        // (each emoji up to four code units, and a paragraph's markup).
        QVERIFY2(longestShownText() <= ShownText::paragraph / ShownText::emojiCost * 4 + 200,
                 qPrintable(QString::number(longestShownText())));
        // Grabbing the window forces a real render, which is where a crash on colour glyphs would
        // show. The back is rendered the same way below.
        QVERIFY(!m_nav->window()->grabWindow().isNull());
        m_nav->clickAt(onCard());
        PAGE_WAIT(shown(u"backTitleCard"_qs));
        // Lets the turn finish, so the second render shows the back at rest.
        step(600);
        QVERIFY(!m_nav->window()->grabWindow().isNull());
    }

    // A tap turns the card and builds its back; a short drag springs back,
    // a far one flings; Space turns, ← and → judge.
    void turnAndFling()
    {
        open();
        QCOMPARE(item(u"frontWord"_qs)->property("word").toString(), u"молоко"_qs);
        // Checked with item() because the back must not exist before the first turn. After it, the
        // front is hidden but stays, so it is checked with shown().
        QVERIFY(!item(u"backTitleCard"_qs));
        grab(u"flashcard-front"_qs);

        m_nav->clickAt(onCard());
        PAGE_WAIT(shown(u"backTitleCard"_qs));
        QVERIFY(!shown(u"flashcardFront"_qs));
        QCOMPARE(item(u"backWord"_qs)->property("word").toString(), u"молоко"_qs);
        QCOMPARE(text(u"backTranslation"_qs), u"牛奶"_qs);
        QVERIFY(shown(u"backPartOfSpeech"_qs));
        QVERIFY(shown(u"backExampleCard"_qs));
        QCOMPARE(text(u"backExampleTranslation"_qs), u"我喝牛奶。"_qs);
        QCOMPARE(text(u"backExplanation"_qs), u"一种白色的饮料。"_qs);
        QVERIFY(shown(u"backFavorite"_qs));
        grab(u"flashcard-back"_qs);
        // The key turns the card back, so the drags below start from the front.
        m_nav->key(Qt::Key_Space);
        PAGE_WAIT(shown(u"flashcardFront"_qs));

        // Slowly, a little way: back to rest on the same card.
        drag(40, 8, 60);
        step(300);
        QCOMPARE(controller()->currentIndex(), 0);
        // A default-constructed value means no drag is in progress. It is awaited because the card
        // springs back over time.
        PAGE_WAIT(item(u"currentCard"_qs)->property("feedback").value<FlashcardDragFeedback>() == FlashcardDragFeedback());

        // The default pace takes 150 pixels in about a tenth of a second, far and fast enough to
        // count as a fling. Right marks the card as mastered, left as unmastered.
        drag(150);
        PAGE_WAIT(controller()->currentIndex() == 1);
        QCOMPARE(controller()->masteredCount(), 1);
        // A fresh card, front up.
        PAGE_WAIT(item(u"currentCard"_qs) && !item(u"currentCard"_qs)->property("flipped").toBool());
        drag(-150);
        PAGE_WAIT(controller()->currentIndex() == 2);
        QCOMPARE(controller()->unmasteredCount(), 1);

        // This judges the third and last card, so the run ends and the completion screen takes the
        // card's place.
        m_nav->key(Qt::Key_Left);
        PAGE_WAIT(controller()->isCompleted());
        PAGE_WAIT(item(u"learningCompletion"_qs));
    }

    // A sentence deck, dark: the sentence on the front, and on the back its
    // title, translation and explanation without the word's sections.
    void sentenceCardsDark()
    {
        // The theme service is shared by the whole process, so the test checks that it starts
        // light before switching.
        ThemeService *theme = ThemeService::to();
        QVERIFY(theme && !theme->isDarkMode());
        theme->toggleTheme();
        // Runs on every way out, including the early return of a failed check, so later tests do
        // not inherit the dark theme.
        const auto restoreTheme = qScopeGuard([theme] {
            if (theme->isDarkMode())
                theme->toggleTheme();
        });
        open(pageWords(), false, true);
        QCOMPARE(item(u"flashcardAppBar"_qs)->property("title").toString(), u"句子闪卡"_qs);
        QVERIFY(shown(u"frontSentence"_qs));
        QVERIFY(!shown(u"frontWord"_qs));
        QVERIFY(!shown(u"frontPronunciationPanel"_qs));
        QCOMPARE(item(u"frontSentence"_qs)->property("text").toString(), u"Я пью молоко."_qs);
        grab(u"flashcard-front-dark"_qs);
        m_nav->key(Qt::Key_Space);
        PAGE_WAIT(shown(u"backTitleCard"_qs));
        QCOMPARE(item(u"backSentence"_qs)->property("text").toString(), u"Я пью молоко."_qs);
        QCOMPARE(text(u"backTranslation"_qs), u"我喝牛奶。"_qs);
        QVERIFY(shown(u"backExplanationCard"_qs));
        QVERIFY(!shown(u"backWord"_qs));
        QVERIFY(!shown(u"backPartOfSpeech"_qs));
        QVERIFY(!shown(u"backExampleCard"_qs));
        QVERIFY(!shown(u"backFavorite"_qs));
        // These two items exist even on a sentence card, so the check is on their active flag and
        // not on their presence.
        QVERIFY(!item(u"backRecordings"_qs)->property("active").toBool());
        QVERIFY(!item(u"backMorphology"_qs)->property("active").toBool());
        grab(u"flashcard-back-dark"_qs);
    }

    // The feedback sheet carries the card's context ("未知" without a part
    // of speech); the slash removes the card once confirmed.
    void feedbackAndSlash()
    {
        open();
        // Moves on to the second word, the one without a part of speech, so the sheet has to fall
        // back to "未知".
        click(u"navKnown"_qs);
        PAGE_WAIT(controller()->currentIndex() == 1);
        click(u"feedbackButton"_qs);
        PAGE_WAIT(item(u"wordFeedbackSheet"_qs));
        QCOMPARE(item(u"wordFeedbackSheet"_qs)->property("word").toString(), u"хлеб"_qs);
        // The entries come in a fixed order: new or review, word or sentence, part of speech.
        const FeedbackInfo info = item(u"wordFeedbackSheet"_qs)->property("additionalInfo").value<FeedbackInfo>();
        QCOMPARE(info.size(), 3);
        QCOMPARE(info.at(0).value, u"新学模式"_qs);
        QCOMPARE(info.at(1).value, u"单词模式"_qs);
        QCOMPARE(info.at(2).value, u"未知"_qs);
        // Closes the sheet and leaves the page open, since the slash button is used next.
        Navigation::instance().back();
        PAGE_WAIT(!item(u"wordFeedbackSheet"_qs));

        click(u"slashButton"_qs);
        PAGE_WAIT(item(u"confirmDialogConfirm"_qs));
        click(u"confirmDialogConfirm"_qs);
        // Removing the second of three cards leaves two, and the index stays put, so the third
        // word "вода" moves up into view.
        PAGE_WAIT(controller()->cardCount() == 2);
        QCOMPARE(m_fake->server.requestsTo(pageSlashPath).size(), 1);
        PAGE_WAIT(item(u"frontWord"_qs) && item(u"frontWord"_qs)->property("word").toString() == u"вода"_qs);
    }

    // The loop's dialog: the count locks while it runs, the speed and the
    // presets do not; a tap outside keeps it running, "停止" ends it.
    void loopDialog()
    {
        // The sidebar belongs to the wide layout, so the window has to be wide before the page
        // opens.
        resize(1300, 800);
        open();
        QCOMPARE(text(u"sidebarLoopStatus"_qs), u"循环播放单词和例句"_qs);
        click(u"sidebarLoopButton"_qs);
        PAGE_WAIT(item(u"brainwashDialog"_qs));
        QVERIFY(enabled(u"brainwashRepeatSlider"_qs));
        QVERIFY(!shown(u"brainwashProgress"_qs));
        // Preset 1 is chosen at the start. Preset 3 sets 1.5x and preset 0 sets 0.8x, as the
        // sidebar text shows further down.
        QVERIFY(item(u"brainwashPreset_1"_qs)->property("chosen").toBool());
        click(u"brainwashPreset_3"_qs);
        // The speed is a floating-point number, so it is compared within a small tolerance.
        PAGE_WAIT(qAbs(controller()->loop()->playbackSpeed() - 1.5) < 1e-9);
        QVERIFY(item(u"brainwashPreset_3"_qs)->property("chosen").toBool());
        QVERIFY(!item(u"brainwashPreset_1"_qs)->property("chosen").toBool());

        click(u"brainwashStart"_qs);
        PAGE_WAIT(controller()->loop()->isBrainwashMode());
        // Starting the loop keeps the dialog open and turns it into the progress view; the cancel
        // button then reads "停止".
        QVERIFY(item(u"brainwashDialog"_qs));
        PAGE_WAIT(shown(u"brainwashProgress"_qs));
        QVERIFY(!enabled(u"brainwashRepeatSlider"_qs));
        QVERIFY(enabled(u"brainwashSpeedSlider"_qs));
        QVERIFY(!shown(u"brainwashStart"_qs));
        QCOMPARE(text(u"brainwashCancel"_qs), u"停止"_qs);
        QCOMPARE(text(u"sidebarLoopStatus"_qs), u"洗脑进行中... 1.5x 速度"_qs);
        click(u"brainwashPreset_0"_qs);
        PAGE_WAIT(text(u"sidebarLoopStatus"_qs) == u"洗脑进行中... 0.8x 速度"_qs);
        // While the loop turns the pages, the card must not react to the user. Stopping the loop
        // gives the interaction back.
        QVERIFY(!item(u"currentCard"_qs)->property("isInteractive").toBool());
        grab(u"flashcard-dialog"_qs);

        // Near the bottom left corner of the 1300 by 800 window, clear of the dialog.
        m_nav->clickAt(QPointF(10, 790));
        PAGE_WAIT(!item(u"brainwashDialog"_qs));
        QVERIFY(controller()->loop()->isBrainwashMode());
        // A second button opens the same dialog. Since the loop is still running, it comes up with
        // the progress showing.
        click(u"brainwashButton"_qs);
        PAGE_WAIT(shown(u"brainwashProgress"_qs));
        click(u"brainwashCancel"_qs);
        PAGE_WAIT(!item(u"brainwashDialog"_qs));
        QVERIFY(!controller()->loop()->isBrainwashMode());
        QVERIFY(item(u"currentCard"_qs)->property("isInteractive").toBool());
        // The playlist's end closes the dialog.
        click(u"brainwashButton"_qs);
        PAGE_WAIT(item(u"brainwashDialog"_qs));
        // The signal is sent by hand with the loop stopped, so this checks the dialog's response
        // without playing a whole playlist.
        Q_EMIT controller()->loop()->ranOut();
        PAGE_WAIT(!item(u"brainwashDialog"_qs));
    }

    // The completion screen's figures come from the run; going again runs
    // the same cards as practice.
    void completion_data()
    {
        QTest::addColumn<bool>("review");
        QTest::addRow("new words") << false;
        QTest::addRow("review") << true;
    }
    void completion()
    {
        QFETCH(bool, review);
        // Taller than wide, so the page uses its narrow layout.
        resize(800, 1000);
        open(pageWords(), review);
        for (int i = 0; i < 3; ++i) {
            // Taken before the swipe to tell when the move has landed. After the last card the run
            // is completed instead, which is why the wait accepts either.
            const int index = controller()->currentIndex();
            // Right, left, right: two correct and one wrong, the figures expected below.
            i == 1 ? controller()->handleSwipeLeft() : controller()->handleSwipeRight();
            PAGE_WAIT(controller()->currentIndex() != index || controller()->isCompleted());
        }
        PAGE_WAIT(item(u"learningCompletion"_qs));
        // The property holds a JavaScript object, so its fields are read by name through QJSValue.
        const QJSValue record = item(u"learningCompletion"_qs)->property("completionData").value<QJSValue>();
        QCOMPARE(record.property(u"totalWords"_qs).toInt(), 3);
        QCOMPARE(record.property(u"correctCount"_qs).toInt(), 2);
        QCOMPARE(record.property(u"wrongCount"_qs).toInt(), 1);
        QCOMPARE(record.property(u"studyDuration"_qs).toInt(), 6 * 60000);
        QCOMPARE(shown(u"reviewAgainButton"_qs), review);
        QCOMPARE(shown(u"learnAgainButton"_qs), !review);
        // The run posts one record. The count is checked again after the practice run, so it has
        // to be settled here first.
        PAGE_WAIT(m_fake->server.requestsTo(recordsPath).size() == 1);
        if (!review) {
            step(2500); // the screen's opening
            grab(u"flashcard-completion"_qs);
        }
        // Completed: the slash asks nothing.
        click(u"slashButton"_qs);
        // Gives a dialog time to open before its absence is checked.
        step(100);
        QVERIFY(!item(u"confirmDialog"_qs));

        click(review ? u"reviewAgainButton"_qs : u"learnAgainButton"_qs);
        PAGE_WAIT(item(u"currentCard"_qs));
        // The same three cards start again from the first, this time in practice mode.
        QVERIFY(controller()->session().isPracticeMode());
        QCOMPARE(controller()->currentIndex(), 0);
        QCOMPARE(text(u"flashcardProgressText"_qs), u"1/3"_qs);
        // The practice run saves nothing.
        for (int i = 0; i < 3; ++i) {
            const int index = controller()->currentIndex();
            controller()->handleSwipeRight();
            PAGE_WAIT(controller()->currentIndex() != index || controller()->isCompleted());
        }
        PAGE_WAIT(item(u"learningCompletion"_qs));
        // A record posted late would arrive within this time, so a count still at 1 means the
        // practice run sent none.
        step(500);
        QCOMPARE(m_fake->server.requestsTo(recordsPath).size(), 1);
    }
};

QY_REGISTER_TEST(TestFlashcardPage);
#include "tst_flashcard_page.moc"
