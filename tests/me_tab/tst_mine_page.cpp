/*
 * Drives the Me tab inside the real home shell, with simulated clicks and keys, while a scripted
 * loader supplies the profile. init() gives each run a new session and window; openTab() then
 * registers a controller over that session and steps through the shell's tabs until the page
 * shows. The cases find items by object name and check visibility, routes, toasts and the number
 * of loads asked for. cleanup() works in a fixed order, because the controller points into the
 * session and the statistics service.
 */
#include "../statistics/statistics_fixture.h"
#include "framework/navigation.h"
#include "framework/registry.h"
#include "me_tab_fixture.h"
#include "modules/home/home_controller.h"
#include "modules/mine/mine_controller.h"
#include "navigation_fixture.h"
#include "platform/screen_utils.h"
#include "test_support.h"
#include "toast_log.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace MinePageTests {

// layouts() looks for the 486 and the 7 as text on the page, so these numbers and its checks
// change together.
UserProfile signedInProfile()
{
    UserProfile profile = MeTab::profileOf(QStringLiteral("u-1"), 42);
    profile.learningStatistics.wordsLearned = 486;
    profile.unreadMessages = 7;
    return profile;
}

// signedOut() taps the second entry by its id, as "featureService-invite".
QList<FeatureService> someEntries()
{
    return {FeatureService {.id = QStringLiteral("my_audio"), .title = QStringLiteral("我的音频"),
                .icon = QStringLiteral("mic"), .color = QColor(0xFF2196F3)},
        FeatureService {.id = QStringLiteral("invite"), .title = QStringLiteral("邀请好友"),
            .icon = QStringLiteral("card_giftcard"), .color = QColor(0xFFFF9800)}};
}

} // namespace MinePageTests

using namespace MinePageTests;
using namespace StatisticsFixture;

// The Me tab on the home shell over a scripted loader and a session of its own.
class TestMinePage : public QObject
{
    Q_OBJECT

    std::unique_ptr<Session> m_session;
    std::unique_ptr<NavigationFixture> m_nav;
    std::unique_ptr<LearningStatisticsService> m_statistics;
    // Turns null by itself when the loader is destroyed, which this class never does directly.
    QPointer<MeTab::FakeCoordinator> m_loader;

    MineController *controller() { return Registry::instance().find<MineController>(); }
    QQuickItem *item(const QString &name) { return m_nav->item(name); }
    // A missing item counts as hidden, so `!shown(name)` holds both for an item that was never
    // created and for one that is invisible.
    bool shown(const QString &name)
    {
        QQuickItem *found = item(name);
        return found && found->isVisible();
    }
    // Takes hidden items too, in tree order, so a comparison with three values also proves there
    // is no fourth.
    QStringList figureValues()
    {
        QStringList values;
        for (QQuickItem *value : m_nav->items(u"meFigureValue"_qs))
            values << value->property("text").toString();
        return values;
    }
    // The tab over a loader that answers `profile` (none: a failed load).
    void openTab(bool signedIn, std::optional<UserProfile> profile = signedInProfile(), int width = 420,
        int height = 860)
    {
        if (!signedIn)
            m_session->auth.signOut();
        m_loader = new MeTab::FakeCoordinator;
        // Without a profile the load reports failure but still carries the entries, which is the
        // state skeleton() needs.
        m_loader->next = {.userProfile = profile, .featureServices = someEntries(), .success = profile.has_value()};
        m_statistics = std::make_unique<LearningStatisticsService>(m_session->app.http.get(), m_session->session());
        // Registered before startAt() builds the shell, so that the tab runs over the scripted
        // loader.
        Registry::instance().put<MineController>(
            new MineController({m_loader.data(), m_session->session(), m_statistics.get()}), {.permanent = true});
        m_nav->window()->resize(width, height);
        QVERIFY(m_nav->startAt(QStringLiteral("/home")));
        // The shell lists the tabs of the features this program links, the Me tab among them.
        HomeController *home = Registry::instance().find<HomeController>();
        // Tries the indexes 0 to 4 and stops at the first that shows the page, so no case depends
        // on the tab's place in the bar.
        for (int tab = 0; tab < 5 && !shown(u"minePage"_qs); ++tab)
            home->changeTabIndex(tab);
        QTRY_VERIFY(shown(u"minePage"_qs));
        QTRY_VERIFY(controller()->isReady() && !controller()->isLoading());
        // The first frames lay the column out as the profile arrives.
        QTRY_VERIFY(shown(signedIn && profile ? u"userProfileCard"_qs
                          : signedIn ? u"mineFullPageSkeleton"_qs : u"loginCtaCard"_qs));
        QVERIFY(m_nav->settle());
        QTest::qWait(100);
    }

private Q_SLOTS:
    void init()
    {
        failOnAnyWarning();
        m_session = std::make_unique<Session>();
        m_nav = std::make_unique<NavigationFixture>();
    }
    void cleanup()
    {
        // The window and its QML engine go first, so that no binding still reads the controller
        // when it leaves the registry.
        m_nav.reset();
        Registry::instance().remove<MineController>({}, true);
        // Objects waiting in deleteLater() must die here, while the statistics service and the
        // session they may point into still stand.
        TestSupport::flushDeferredDeletes();
        m_statistics.reset();
        m_session.reset();
    }

    // Signed out: the invitation, zero figures and no rank, no sign-out and no
    // share, the bell still there; the statistics card and the grid open "/login".
    void signedOut()
    {
        // The loader still answers the full profile with its 486 words, so the zeros below come
        // from being signed out and not from empty data.
        openTab(false);
        QTRY_VERIFY(shown(u"loginCtaCard"_qs));
        QVERIFY(!shown(u"userProfileCard"_qs));
        QCOMPARE(figureValues(), (QStringList {u"0"_qs, u"0"_qs, u"0"_qs}));
        QVERIFY(!shown(u"meFigureRank"_qs));
        QVERIFY(!shown(u"logoutButton"_qs));
        QVERIFY(!shown(u"mineShareButton"_qs));
        QVERIFY(shown(u"mineMessageButton"_qs));

        m_nav->click(item(u"meFigureLearned"_qs));
        QTRY_VERIFY(Navigation::instance().currentRoute().startsWith(u"/login"));
        // With the login page still open, the second route check would hold without the grid doing
        // anything.
        Navigation::instance().back();
        QVERIFY(m_nav->settle());
        QTRY_VERIFY(shown(u"featureService-invite"_qs));
        m_nav->click(item(u"featureService-invite"_qs));
        QTRY_VERIFY(Navigation::instance().currentRoute().startsWith(u"/login"));
    }

    void skeleton_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addRow("portrait") << 420 << 860;
        QTest::addRow("landscape") << 1280 << 760;
    }
    // Signed in without a profile: the skeleton whatever the shape; F5 loads again.
    void skeleton()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        openTab(true, std::nullopt, width, height);
        QTRY_VERIFY(shown(u"mineFullPageSkeleton"_qs));
        QVERIFY(!shown(u"mineScroller"_qs));
        QVERIFY(!shown(u"mineShareButton"_qs));
        // Counted just before the key press, so the loads made while the tab opened do not matter.
        const qsizetype asked = m_loader->asked.size();
        m_nav->key(Qt::Key_F5);
        QTRY_COMPARE(m_loader->asked.size(), asked + 1);
    }

    void layouts_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addRow("wide window") << 1280 << 700;
        QTest::addRow("phone") << 420 << 860;
        QTest::addRow("tall tablet") << 900 << 1200;
    }
    // The layout follows the content area's shape; signed in, the card, the
    // figures with the bell's count, sign-out and share show.
    void layouts()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        openTab(true, signedInProfile(), width, height);
        QQuickItem *content = item(u"mineContent"_qs);
        // Judged by the content area, not the window, and both conditions must hold: an area of
        // 900 by 1200 is wide enough but taller than wide, so it is portrait, and 420 by 860 fails
        // both.
        const bool landscape = content->width() > content->height() && content->width() > 700;
        QCOMPARE(item(u"minePage"_qs)->property("layoutState").toString(),
            landscape ? u"landscape"_qs : u"portrait"_qs);
        QCOMPARE(shown(u"mineLandscapeTop"_qs), landscape);
        QCOMPARE(shown(u"mineStatisticsSection"_qs), !landscape);
        QVERIFY(shown(u"userProfileCard"_qs));
        QVERIFY(shown(u"logoutButton"_qs));
        QVERIFY(shown(u"mineShareButton"_qs));
        QCOMPARE(item(u"messageBadgeText"_qs)->property("text").toString(), u"7"_qs);
        if (landscape) {
            // The profile sets no rank, hence the dash.
            QCOMPARE(item(u"mineMiniRank"_qs)->property("value").toString(), u"-"_qs);
            QCOMPARE(item(u"mineMiniLearned"_qs)->property("value").toString(), u"486"_qs);
        }
    }

    // Scrolled to its end, sign-out stands clear of the shell's bottom bar,
    // at every width that shows the bar.
    void signOutClearOfTheBottomBar_data()
    {
        QTest::addColumn<int>("width");
        QTest::addRow("phone") << 420;
        QTest::addRow("narrow desktop window") << 700;
        QTest::addRow("wide window, no bottom bar") << 1280;
    }
    void signOutClearOfTheBottomBar()
    {
        QFETCH(int, width);
        openTab(true, signedInProfile(), width, 700);
        QQuickItem *scroller = item(u"mineScroller"_qs);
        // The furthest scroll position is the content height less the view's: 1000 in a view of
        // 600 gives 400. Content shorter than the view would give a negative position, so it stays
        // at 0.
        scroller->setProperty("contentY", qMax(0.0, scroller->property("contentHeight").toReal() - scroller->height()));
        QVERIFY(m_nav->settle());
        QQuickItem *logout = item(u"logoutButton"_qs);
        const qreal logoutBottom = logout->mapToScene(QPointF(0, logout->height())).y();
        QQuickItem *bar = item(u"homeBottomBar"_qs);
        // Both sides are scene coordinates: the bar's top edge when it shows, else the window's
        // bottom edge.
        const qreal limit = bar && bar->isVisible() ? bar->mapToScene(QPointF(0, 0)).y() : m_nav->window()->height();
        QVERIFY2(logoutBottom <= limit, qPrintable(u"%1 > %2"_qs.arg(logoutBottom).arg(limit)));
    }

    // "取消" and a tap outside leave everything; "确认退出" signs out and says so.
    void signOutDialog()
    {
        openTab(true);
        const TestSupport::ToastLog toasts;
        for (const char *close : {"cancel", "outside"}) {
            m_nav->click(item(u"logoutButtonTap"_qs));
            QTRY_VERIFY(shown(u"confirmDialog"_qs));
            // Wrapped to compare the text; two plain char pointers would compare addresses.
            if (QByteArray(close) == "cancel")
                m_nav->click(item(u"confirmDialogCancel"_qs));
            else
                m_nav->clickAt(QPointF(4, 4));
            QTRY_VERIFY(!shown(u"confirmDialog"_qs));
            QVERIFY2(m_session->auth.isLoggedIn(), close);
        }
        // Checked before confirming, so the toast compared below can only come from the sign-out
        // itself.
        QVERIFY(toasts.messages().isEmpty());
        m_nav->click(item(u"logoutButtonTap"_qs));
        QTRY_VERIFY(shown(u"confirmDialog"_qs));
        // "确认退出" is filled with the bar's own red-orange, not the primary.
        QCOMPARE(item(u"confirmDialogConfirm"_qs)->property("fill").value<QColor>(), QColor(u"#D03A1B"_qs));
        m_nav->click(item(u"confirmDialogConfirm"_qs));
        QTRY_VERIFY(!m_session->auth.isLoggedIn());
        QTRY_COMPARE(toasts.messages(), QStringList {u"您已退出登录"_qs});
        QTRY_VERIFY(shown(u"loginCtaCard"_qs));
        QVERIFY(!shown(u"logoutButton"_qs));
    }

    // Back from the profile editor reloads only with a result.
    void profileEditBack()
    {
        openTab(true);
        for (const bool withResult : {false, true}) {
            const qsizetype asked = m_loader->asked.size();
            m_nav->click(item(u"userProfileCardTap"_qs));
            QTRY_VERIFY2(Navigation::instance().currentRoute().startsWith(u"/mine/profile-edit"), qPrintable(Navigation::instance().currentRoute()));
            QVERIFY(m_nav->settle());
            Navigation::instance().back(withResult ? QVariant(true) : QVariant());
            QVERIFY(m_nav->settle());
            // Gives an unwanted reload time to show up. The count is then compared once: without a
            // result it is right from the start, so a retrying check would pass before a late
            // reload arrived.
            QTest::qWait(50);
            QCOMPARE(m_loader->asked.size(), asked + (withResult ? 1 : 0));
        }
    }

    void checkInShare_data()
    {
        QTest::addColumn<int>("words");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("toast"); // empty: the poster is shared
        QTest::addRow("nothing today") << 0 << 0 << u"今日还没有学习记录，快去学习吧！"_qs;
        // Minutes alone are enough for a poster: 0 words with 5 minutes is shared, 0 with 0 is
        // not.
        QTest::addRow("minutes only") << 0 << 5 << QString();
        QTest::addRow("no statistics") << -1 << -1 << u"获取学习数据失败，请稍后重试"_qs;
    }
    void checkInShare()
    {
        QFETCH(int, words);
        QFETCH(int, minutes);
        QFETCH(QString, toast);
        // Set before the tab opens, so no request can go out ahead of it. Negative words stand for
        // an answer without data.
        m_session->app.server.setReply(statisticsPath, words < 0 ? envelope(nullptr, 5000)
            : envelope(Json {{"todayLearnedWords", words}, {"todayLearningMinutes", minutes},
                {"continuousLearningDays", 2}}));
        openTab(true);
        const TestSupport::ToastLog toasts;
        m_nav->click(item(u"mineShareButton"_qs));
        if (toast.isEmpty()) {
            QTRY_VERIFY_WITH_TIMEOUT(shown(u"shareDialog"_qs), TestSupport::patienceMs);
            Navigation::instance().back();
        } else {
            QTRY_COMPARE(toasts.messages(), QStringList {toast});
        }
        // Counts the whole case: the scripted loader asks the server for nothing, so opening the
        // tab must not add a request to the one that sharing makes.
        QCOMPARE(m_session->sent(statisticsPath), 1);
    }
};
QY_REGISTER_TEST(TestMinePage);

#include "tst_mine_page.moc"
