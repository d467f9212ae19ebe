/*
 * Drives the word-book tab inside the real home shell, with a fake server for the book list and a
 * fake clock for the guide's delay. openTab() prepares the login state, the stored guide flag, the
 * server's reply and the controller before it navigates, since the page loads its books and
 * decides about the guide as it appears. The tests then act through named QML items and wait with
 * QTRY checks, because loading, page changes and overlays finish in later turns of the event loop.
 * The controller lives in the registry once the tab is open, and cleanup() takes navigation down
 * before the services under it.
 */
#include "base/sp_service.h"
#include "domain/learning/learning_launch.h"
#include "framework/navigation.h"
#include "modules/flashcard_learning/flashcard_controller.h"
#include "modules/home/home_controller.h"
#include "modules/vocabulary/utils/vocabulary_book_icon_utils.h"
#include "modules/vocabulary/utils/vocabulary_guide.h"
#include "navigation_fixture.h"
#include "framework/notice_center.h"
#include "test_support.h"
#include "vocabulary_home_fixture.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

using namespace VocabularyHome;

namespace {
// A null item reads as empty text, so a lookup that found nothing fails the comparison instead of
// crashing.
QString textOf(QQuickItem *item)
{
    return item ? item->property("text").toString() : QString();
}

// Runs the tap handler of a button without a pointer: the cards sit in a
// scrolling list whose place the pointer may miss in a slow run.
bool activate(QQuickItem *button)
{
    // A null button gives false, which the caller's QVERIFY turns into a failure.
    if (!button)
        return false;
    // The tap signal may sit on a direct child, such as a tap area inside the button. Deeper
    // levels are not searched.
    for (QQuickItem *child : button->childItems()) {
        if (child->metaObject()->indexOfSignal("tapped()") >= 0)
            return QMetaObject::invokeMethod(child, "tapped");
    }
    // Invoking a signal by name emits it. If the button has no tapped() either, invokeMethod
    // returns false and the test fails.
    return QMetaObject::invokeMethod(button, "tapped");
}
} // namespace

// The word-book tab on the home shell: signed out, with books, the removal
// dialog, the start of each mode and the first-use guide.
class TestVocabularyPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<Fixture> m_fx;
    // Declared after m_fx, so plain destruction also drops the navigation first, the same order as
    // in cleanup().
    std::unique_ptr<NavigationFixture> m_nav;

    void openTab(bool signedIn, const Json &books, bool guideDone = true)
    {
        m_fx = std::make_unique<Fixture>(signedIn);
        m_nav = std::make_unique<NavigationFixture>();
        // Must be stored before the tab opens. With the default of true, the guide's overlay stays
        // away and does not cover the items a test wants to click.
        m_nav->store()->setBool(VocabularyGuide::storedCompleted.key(), guideDone);
        m_fx->fake.server.setReply(recordsPath, answer(books));
        // The tab's binding finds this one registered and keeps it.
        Registry::instance().put<VocabularyController>(m_fx->controller.release(), {.permanent = true});
        QVERIFY(m_nav->startAt(QStringLiteral("/home")));
        // Index 2 is the word-book tab; the page is looked for only after this switch.
        Registry::instance().find<HomeController>()->changeTabIndex(2);
        QTRY_VERIFY(m_nav->item(QStringLiteral("vocabularyPage")));
    }
    // openTab() released the fixture's pointer into the registry, so the controller has to be
    // fetched from there and no longer through m_fx.
    VocabularyController *controller() { return Registry::instance().find<VocabularyController>(); }
    // Clicks with the pointer, so the item must be visible and in reach in the window. For buttons
    // inside the scrolling cards use activate().
    void tap(const QString &name)
    {
        QQuickItem *item = nullptr;
        // A refresh on the window's first showing may hide the content a moment.
        m_nav->waitForStill();
        // The lookup is part of the condition and is repeated on each try, so an item that is
        // created late or replaced is still found.
        QTRY_VERIFY2((item = m_nav->item(name)) && item->isVisible(), qPrintable(name));
        m_nav->click(item);
    }

private Q_SLOTS:
    void init() { failOnAnyWarning(); }
    // The pages go first, while the controllers and the fake server they are bound to still exist.
    void cleanup()
    {
        m_nav.reset();
        m_fx.reset();
    }

    void signedOut()
    {
        openTab(false, Json::array());
        QTRY_VERIFY(m_nav->item(QStringLiteral("vocabularyUnloginView")));
        QVERIFY(!m_nav->item(QStringLiteral("bookCard0")));
        // Signed out, the page must not ask for books at all, not even for an empty list.
        QCOMPARE(m_fx->fake.server.requestsTo(recordsPath).size(), 0);
        // It scrolls, so the button stays reachable in a short window.
        m_nav->waitForStill();
        QQuickItem *view = m_nav->item(QStringLiteral("vocabularyUnloginView"));
        // Scrolls to the very end. Content of 900 in a view of 600 gives 300; content shorter than
        // the view would give a negative place, which max() holds at 0.
        view->setProperty("contentY", std::max(0.0, view->property("contentHeight").toReal() - view->height()));
        tap(QStringLiteral("loginButton"));
        QTRY_COMPARE(Navigation::instance().currentRoute(), QStringLiteral("/login"));
    }

    void signedOutAddBookGoesToLogin()
    {
        openTab(false, Json::array());
        tap(QStringLiteral("addBookButton"));
        QTRY_COMPARE(Navigation::instance().currentRoute(), QStringLiteral("/login"));
    }

    // The books with their progress; signing out swaps in the signed-out view.
    void booksThenSignOut()
    {
        // Cards are numbered in the order of the reply, so the empty book b2 is bookCard0 and b1
        // is bookCard1. For b1, 12 of 300 words makes 4.0%.
        openTab(true, Json::array({record("b2", "商务", 0, 0), record("b1", "基础俄语入门", 12, 300, 3)}));
        QTRY_VERIFY(m_nav->item(QStringLiteral("bookCard1")));
        QQuickItem *first = m_nav->item(QStringLiteral("bookCard1"));
        QCOMPARE(textOf(first->findChild<QQuickItem *>(QStringLiteral("progressCount"))), QStringLiteral("12/300 单词"));
        QCOMPARE(textOf(first->findChild<QQuickItem *>(QStringLiteral("progressPercent"))), QStringLiteral("4.0%"));
        QVERIFY(m_nav->item(QStringLiteral("addMoreBooksCard")));
        // An empty book: the start button only explains; nothing opens.
        QQuickItem *empty = m_nav->item(QStringLiteral("bookCard0"));
        QQuickItem *start = empty->findChild<QQuickItem *>(QStringLiteral("startButton"));
        // The spy exists before the press, so the toast cannot slip by, and the count of one
        // starts from zero.
        QSignalSpy toasts(&NoticeCenter::instance(), &NoticeCenter::toastRequested);
        // The start button is pressed once loading has ended, so the toast comes from the empty
        // book and not from a page still busy.
        QTRY_VERIFY(start->isVisible() && !controller()->isLoading());
        QVERIFY(activate(start));
        QTRY_COMPARE(toasts.size(), 1);
        QCOMPARE(toasts.constFirst().constFirst().toMap().value("message").toString(), u"词书中还没有单词，请先添加单词哦~"_qs);
        QCOMPARE(Navigation::instance().currentRoute(), QStringLiteral("/home"));
        // The login state changes under the open page, with no navigation. The view has to follow,
        // and the controller has to drop the books as well.
        m_fx->auth->setIsLoggedIn(false);
        QTRY_VERIFY(m_nav->item(QStringLiteral("vocabularyUnloginView")));
        QVERIFY(controller()->bookItems().items().isEmpty());
    }

    void emptyAndNetworkError()
    {
        openTab(true, Json::array());
        QTRY_VERIFY(m_nav->item(QStringLiteral("emptyStateView")) && m_nav->item(QStringLiteral("emptyStateView"))->isVisible());
        // Redirected only after the first load has succeeded with an empty list, so the failure
        // comes from the refresh alone.
        m_fx->fake.http->setBaseUrl(QStringLiteral("http://127.0.0.1:1"));
        tap(QStringLiteral("refreshButton"));
        QTRY_VERIFY(m_nav->item(QStringLiteral("networkErrorView"))->isVisible());
        // Compared with the controller's own message, which keeps the test free of the exact
        // wording of a network error.
        QCOMPARE(textOf(m_nav->item(QStringLiteral("networkErrorMessage"))), controller()->networkErrorMessage());
    }

    // Each mode's start button opens its own learning page; the same book
    // and flags again do not open it twice.
    void startEachMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("route");
        QTest::addRow("traditional") << 0 << QStringLiteral("/traditionalLearning");
        QTest::addRow("word flashcard") << 1 << QStringLiteral("/flashcardLearning");
        QTest::addRow("sentence flashcard") << 2 << QStringLiteral("/flashcardLearning");
        QTest::addRow("progressive") << 3 << QStringLiteral("/progressive-learning/b1");
    }
    void startEachMode()
    {
        QFETCH(int, mode);
        QFETCH(QString, route);
        openTab(true, Json::array({record("b1", "基础俄语入门", 12, 300, 3)}));
        // The mode is chosen before the wait, so the start button that gets pressed belongs to the
        // page as it stands in that mode.
        controller()->switchMode(mode);
        QTRY_VERIFY(m_nav->item(QStringLiteral("bookCard0")) && !controller()->isLoading());
        QTRY_VERIFY(m_nav->item(QStringLiteral("startButton")));
        QVERIFY(activate(m_nav->item(QStringLiteral("startButton"))));
        QTRY_COMPARE(Navigation::instance().currentRoute(), route);
        // The route changes before the page is complete; settling lets its controller be
        // registered before it is looked up.
        QVERIFY(NavigationFixture::settle());
        // Both flashcard modes share one route, so the route check cannot tell them apart. The
        // controller's sentence flag does.
        if (mode == 1 || mode == 2) {
            auto *open = Registry::instance().find<FlashcardController>();
            QVERIFY(open);
            QCOMPARE(open->isSentenceMode(), mode == 2);
            QCOMPARE(open->bookId(), QStringLiteral("b1"));
        }
    }

    void flashcardNotReopened()
    {
        openTab(true, Json::array({record("b1", "一", 1, 10)}));
        LearningLaunch{LearningMode::sentenceFlashcard, QStringLiteral("b1"), false, {}}.open();
        QTRY_COMPARE(Navigation::instance().currentRoute(), QStringLiteral("/flashcardLearning"));
        QVERIFY(NavigationFixture::settle());
        // A QPointer turns null when its object is deleted, which lets the last part prove that
        // the old controller is really gone.
        const QPointer<FlashcardController> first = Registry::instance().find<FlashcardController>();
        LearningLaunch{LearningMode::sentenceFlashcard, QStringLiteral("b1"), false, {}}.open();
        QVERIFY(NavigationFixture::settle());
        // The same book in the same mode must keep the very same controller, and with it the
        // progress of the open page.
        QCOMPARE(Registry::instance().find<FlashcardController>(), first.data());
        // Same book, other mode: the route is unchanged, yet the page has to be rebuilt with a new
        // controller.
        LearningLaunch{LearningMode::wordFlashcard, QStringLiteral("b1"), false, {}}.open();
        QVERIFY(NavigationFixture::settle());
        QVERIFY(!first);
        QVERIFY(!Registry::instance().find<FlashcardController>()->isSentenceMode());
    }

    // Removal through the dialog; the dialog closes on success.
    void removeThroughDialog()
    {
        openTab(true, Json::array({record("b1", "基础俄语入门", 1, 10), record("b2", "二", 1, 10)}));
        QTRY_VERIFY(m_nav->item(QStringLiteral("bookCard1")) && !controller()->isLoading());
        QVERIFY(activate(m_nav->item(QStringLiteral("bookCard0"))->findChild<QQuickItem *>(QStringLiteral("removeButton"))));
        QTRY_VERIFY(m_nav->item(QStringLiteral("vocabularyDeleteDialog")));
        QCOMPARE(textOf(m_nav->item(QStringLiteral("deleteQuestion"))), QStringLiteral("确定要删除词书\"基础俄语入门\"吗？"));
        // The replies change only after the dialog is open, so the page still shows both books
        // until the removal is confirmed.
        m_fx->fake.server.setReply(deletePath, FakeHttpServer::Reply::json("{\"code\":2000}"));
        m_fx->fake.server.setReply(recordsPath, answer(Json::array({record("b2", "二", 1, 10)})));
        QVERIFY(activate(m_nav->item(QStringLiteral("deleteConfirm"))));
        QTRY_VERIFY(!m_nav->item(QStringLiteral("vocabularyDeleteDialog")));
        QCOMPARE(m_fx->fake.lastBody(deletePath).dump(), std::string("{\"wordbookId\":\"b1\"}"));
        // Cards are named by position. Once b1 is gone, b2 moves up to bookCard0, so bookCard1 is
        // the name that disappears.
        QTRY_VERIFY(!m_nav->item(QStringLiteral("bookCard1")));
        QCOMPARE(Navigation::instance().currentRoute(), QStringLiteral("/home"));
    }

    // A fresh installation: the guide comes 500 ms after the first frame,
    // steps through seven steps and records its completion.
    void guideSteps()
    {
        openTab(true, Json::array({record("b1", "一", 1, 10)}), false);
        QVERIFY(!m_nav->item(QStringLiteral("vocabularyGuideOverlay")));
        // Real time for the first frame, after which the wait on the fake clock begins. Advancing
        // earlier would pass the delay before it had started.
        QTest::qWait(50);
        m_fx->clock.advance(VocabularyGuide::showDelayMs);
        QTRY_VERIFY(m_nav->item(QStringLiteral("vocabularyGuideOverlay")));
        QCOMPARE(textOf(m_nav->item(QStringLiteral("guideTitle"))), QStringLiteral("四种学习模式"));
        QCOMPARE(textOf(m_nav->item(QStringLiteral("guideCounter"))), QStringLiteral("1/7"));
        // Six moves lead from 1/7 to 7/7. Even steps go through the tap layer and odd ones through
        // the button, so both ways on are covered. Each counter is awaited before the next tap, or
        // two taps could fall on one step.
        for (int step = 2; step <= 7; ++step) {
            tap(step % 2 ? QStringLiteral("guideNext") : QStringLiteral("guideTapLayer"));
            QTRY_COMPARE(textOf(m_nav->item(QStringLiteral("guideCounter"))), QString::number(step) + u"/7");
        }
        QCOMPARE(textOf(m_nav->item(QStringLiteral("guideNextText"))), QStringLiteral("开始"));
        QCOMPARE(textOf(m_nav->item(QStringLiteral("guideTitle"))), QStringLiteral("学习设置"));
        // Reaching the last step is not enough; the completion is stored when the guide is closed
        // from there.
        QVERIFY(!m_nav->store()->getBool(VocabularyGuide::storedCompleted.key()));
        tap(QStringLiteral("guideNext"));
        QTRY_VERIFY(!m_nav->item(QStringLiteral("vocabularyGuideOverlay")));
        QVERIFY(m_nav->store()->getBool(VocabularyGuide::storedCompleted.key()));
    }

    void guideSkipped()
    {
        openTab(true, Json::array(), false);
        QTest::qWait(50);
        m_fx->clock.advance(VocabularyGuide::showDelayMs);
        QTRY_VERIFY(m_nav->item(QStringLiteral("vocabularyGuideOverlay")));
        // Skipping counts as completion too, so the guide does not come back at the next start.
        tap(QStringLiteral("guideSkip"));
        QTRY_VERIFY(!m_nav->item(QStringLiteral("vocabularyGuideOverlay")));
        QVERIFY(m_nav->store()->getBool(VocabularyGuide::storedCompleted.key()));
    }

    // Keyboard alone: the guide holds the focus on "下一步"; Tab and Shift+Tab
    // move between it and "跳过引导", each with its ring; Enter, Space and →
    // step on; Esc skips and leaves the page where it was.
    void guideKeys_data()
    {
        // A row lists the keys pressed from the state where "guideNextTap" has the focus, and the
        // counter they lead to.
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("counter"); // "": the guide is gone
        QTest::addRow("Enter steps on") << QList<int> {Qt::Key_Return} << "2/7";
        QTest::addRow("Space steps on") << QList<int> {Qt::Key_Space} << "2/7";
        // Two keys, two steps: 1/7 becomes 3/7, which also covers PageDown.
        QTest::addRow("→ steps on") << QList<int> {Qt::Key_Right, Qt::Key_PageDown} << "3/7";
        QTest::addRow("Tab, Enter: skipped") << QList<int> {Qt::Key_Tab, Qt::Key_Return} << "";
        QTest::addRow("Tab twice, Enter: next") << QList<int> {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Return} << "2/7";
        QTest::addRow("Esc skips") << QList<int> {Qt::Key_Escape} << "";
    }
    void guideKeys()
    {
        QFETCH(QList<int>, keys);
        QFETCH(QString, counter);
        openTab(true, Json::array({record("b1", "一", 1, 10)}), false);
        QTest::qWait(50);
        m_fx->clock.advance(VocabularyGuide::showDelayMs);
        QTRY_VERIFY(m_nav->item(QStringLiteral("vocabularyGuideOverlay")));
        QTRY_COMPARE(m_nav->focused(), u"guideNextTap"_qs);
        // The focus goes round between two stops: forward from next to skip and back to next, then
        // backward to skip. The single Tab afterwards returns it to next, where every row expects
        // to begin.
        QCOMPARE(m_nav->tabStops(2), (QStringList {u"guideSkipTap"_qs, u"guideNextTap"_qs}));
        QCOMPARE(m_nav->tabStops(1, true), QStringList {u"guideSkipTap"_qs});
        m_nav->key(Qt::Key_Tab);
        QCOMPARE(m_nav->focused(), u"guideNextTap"_qs);
        // Taken before the keys, so the final check shows that Esc or Enter did not also reach the
        // page below and close or open a route.
        const int depth = int(Navigation::instance().stack().size());
        for (const int key : keys)
            m_nav->key(Qt::Key(key));
        if (counter.isEmpty()) {
            QTRY_VERIFY(!m_nav->item(QStringLiteral("vocabularyGuideOverlay")));
            QVERIFY(m_nav->store()->getBool(VocabularyGuide::storedCompleted.key()));
        } else {
            QTRY_COMPARE(textOf(m_nav->item(QStringLiteral("guideCounter"))), counter);
        }
        QCOMPARE(int(Navigation::instance().stack().size()), depth);
    }

    // The tab left before the wait is over: no guide, now or on return.
    void guideNotShownWhenLeft()
    {
        openTab(true, Json::array(), false);
        QTest::qWait(50);
        Registry::instance().find<HomeController>()->changeTabIndex(0);
        QTRY_VERIFY(!m_nav->item(QStringLiteral("vocabularyPage"))->isVisible());
        // The full delay passes while the tab is hidden. A wait that was not dropped on leaving
        // would fire here and show the guide on return.
        m_fx->clock.advance(VocabularyGuide::showDelayMs);
        Registry::instance().find<HomeController>()->changeTabIndex(2);
        QTRY_VERIFY(m_nav->item(QStringLiteral("vocabularyPage"))->isVisible());
        // Absence cannot be polled for, as it would hold at once; this pause gives a late guide
        // the time to appear.
        QTest::qWait(50);
        QVERIFY(!m_nav->item(QStringLiteral("vocabularyGuideOverlay")));
    }

    void guideNotShownWhenCompleted()
    {
        openTab(true, Json::array(), true);
        QTest::qWait(50);
        // Twice the delay, so a guide that was merely late would have come as well.
        m_fx->clock.advance(VocabularyGuide::showDelayMs * 2);
        QTest::qWait(50);
        QVERIFY(!m_nav->item(QStringLiteral("vocabularyGuideOverlay")));
    }
};

QY_REGISTER_TEST(TestVocabularyPage);
#include "tst_vocabulary_page.moc"
