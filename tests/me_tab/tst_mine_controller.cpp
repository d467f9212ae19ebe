/*
 * Exercises the Me tab's controller at two depths. TestMineController puts a scripted loader under
 * it, so a case can read which parts each occasion asks for, hold a load open, and choose what it
 * brings. TestMineLoading uses the real coordinator over a fake server and follows the data from
 * the reply to the profile, the rank and the launcher badge. Events come from the fixture's
 * session, the learning-completed flag and the fake clock. The first load runs inside start(), so
 * cases clear or count it before they raise their own event.
 */
#include "base/apis/mine_api.h"
#include "base/configured_links.h"
#include "framework/feature.h"
#include "framework/notice_center.h"
#include "framework/observable.h"
#include "me_tab_fixture.h"
#include "modules/home/home_controller.h"
#include "modules/mine/mine_feature.h"
#include "platform/share_platform.h"
#include "test_paths.h"
#include "widgets/app_review_utils.h"

#include <QCoroTask>
#include <QSignalSpy>
#include <QTest>

using namespace MeTab;
using Kind = MineFeatureTarget::Kind;

// Lets the enum travel as a column of test data, which featureTargets needs.
Q_DECLARE_METATYPE(MineFeatureTarget::Kind)

namespace {
// The flags named in `on` set, the others clear.
MineLoadOptions optionsOf(const QStringList &on)
{
    // Designated initialisers must keep the order in which MineLoadOptions declares its members,
    // so a new flag goes in at its declared place.
    return {.loadProfile = on.contains(u"profile"),
        .loadStatistics = on.contains(u"statistics"),
        .loadFeatureServices = on.contains(u"features"),
        .loadAnnouncements = on.contains(u"announcements"),
        .loadRanking = on.contains(u"ranking"),
        .silent = on.contains(u"silent"),
        .backgroundLoad = on.contains(u"background")};
}

// Turns the flags into words in a fixed order. Expected and actual options both pass through it,
// so a row may name its flags in any order and a failure prints readable names instead of a
// struct.
QString optionsText(const MineLoadOptions &o)
{
    QStringList on;
    const std::pair<bool, const char *> flags[] = {{o.loadProfile, "profile"}, {o.loadStatistics, "statistics"},
        {o.loadFeatureServices, "features"}, {o.loadAnnouncements, "announcements"}, {o.loadRanking, "ranking"},
        {o.silent, "silent"}, {o.backgroundLoad, "background"}};
    for (const auto &[set, name] : flags) {
        if (set)
            on.append(QString::fromLatin1(name));
    }
    return on.join(u' ');
}

// The signal's first argument is a map, and its "message" entry is compared in full. Other toasts
// shown in the same span are not counted.
int toastsSaying(const QSignalSpy &toasts, const QString &message)
{
    int count = 0;
    for (const QList<QVariant> &toast : toasts)
        count += toast.at(0).toMap().value(QStringLiteral("message")).toString() == message ? 1 : 0;
    return count;
}

// The tests call this before fixture.start(), so the flag is already in the registry under its tag
// when the controller starts.
ObservableBool *registerLearningCompleted()
{
    return Registry::instance().put<ObservableBool>(new ObservableBool(false), {.tag = u"learning_completed"_qs});
}

HomeController::Options homeOptions(Fixture &fixture)
{
    HomeController::Options options;
    options.users = &fixture.users;
    return options;
}

// Has to equal the controller's own text. Several cases expect zero toasts of it, and those would
// go on passing if the two texts drifted apart.
const QString loadFailedText = QStringLiteral("加载数据失败，请稍后重试");
} // namespace

// The Me tab's controller over a scripted loader: the options of each
// occasion, the load guard, the tab switch, failures, the feature entries.
class TestMineController : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void occasionOptions_data()
    {
        QTest::addColumn<QString>("occasion");
        QTest::addColumn<QString>("options");
        // The first load is silent and leaves the announcements out.
        QTest::addRow("first load") << u"first load"_qs << u"profile statistics features ranking silent"_qs;
        QTest::addRow("pull-to-refresh") << u"refresh"_qs
                                         << u"profile statistics features announcements ranking background"_qs;
        QTest::addRow("login") << u"login"_qs << u"profile statistics features announcements ranking"_qs;
        // Without a user id there are no figures or rank to ask for, so the login load shrinks to
        // profile and features and runs in the background.
        QTest::addRow("login without user id") << u"login without user id"_qs << u"profile features background"_qs;
        QTest::addRow("another user") << u"another user"_qs << u"profile statistics features announcements ranking"_qs;
        QTest::addRow("learning completed")
            << u"learning completed"_qs << u"profile statistics features announcements ranking"_qs;
        QTest::addRow("logout") << u"logout"_qs << u"statistics features"_qs;
        // The tab switch asks for the ranking here because the scripted loader has brought no rank
        // so far; tabSwitch covers the case where one is held.
        QTest::addRow("tab switch") << u"tab"_qs << u"statistics announcements ranking background"_qs;
    }
    void occasionOptions()
    {
        QFETCH(QString, occasion);
        QFETCH(QString, options);
        Fixture fixture;
        ObservableBool *completed = registerLearningCompleted();
        // The login rows must start signed out, so that the later login is a real change of
        // session.
        if (!occasion.startsWith(u"login"))
            fixture.signIn(u"u-1"_qs);
        auto *loader = new FakeCoordinator;
        MineController *controller = fixture.start(loader);
        // The load made by start() is counted and cleared, which leaves in `asked` only what the
        // occasion itself causes.
        if (occasion != u"first load") {
            QCOMPARE(loader->asked.size(), 1);
            loader->asked.clear();
        }

        if (occasion == u"refresh") {
            controller->refreshData();
        } else if (occasion.startsWith(u"login")) {
            // The row without a user id skips the record and sends the same login, so the record
            // alone makes the difference in the options.
            if (occasion == u"login")
                fixture.users.updateLoginUserInfo(userNamed(u"u-1"_qs));
            fixture.auth.login(u"token-1"_qs);
            // Neither the record nor the token may start a load at once. The login load waits for
            // loginDelayMs, and the next line moves the fake clock by just that much.
            QVERIFY(loader->asked.isEmpty());
            fixture.desktop.clock.advance(MineController::loginDelayMs);
        } else if (occasion == u"another user") {
            fixture.users.updateLoginUserInfo(userNamed(u"u-2"_qs));
        } else if (occasion == u"learning completed") {
            completed->raise();
        } else if (occasion == u"logout") {
            fixture.auth.signOut();
        } else if (occasion == u"tab") {
            // The pause has to pass first, or the announcements would be left out of the options.
            fixture.desktop.clock.advance(MineController::announcementPauseMs);
            controller->onTabSelected();
        }
        // Exactly one load per occasion: a second would mean that two listeners answered the same
        // event.
        QCOMPARE(loader->asked.size(), 1);
        QCOMPARE(optionsText(loader->asked.constFirst()), optionsText(optionsOf(options.split(u' '))));
    }

    // Each finished session reloads the tab, also when the flag held true already.
    void everyLearningCompletionReloads()
    {
        Fixture fixture;
        ObservableBool *completed = registerLearningCompleted();
        fixture.signIn(u"u-1"_qs);
        auto *loader = new FakeCoordinator;
        fixture.start(loader);
        // An unheld load finishes without suspending, so the load guard is free again when the
        // flag is raised a second time.
        completed->raise();
        completed->raise();
        // One load from start() and one for each of the two raises.
        QCOMPARE(loader->asked.size(), 3);
    }

    // The new user's record starts the load; the sign-in's own load 100 ms
    // later finds it running and is dropped.
    void guardDropsTheLoginLoad()
    {
        Fixture fixture;
        auto *loader = new FakeCoordinator;
        MineController *controller = fixture.start(loader);
        loader->asked.clear();
        // Set after start(), which waits until the controller is ready; a first load held open
        // would never let it get there.
        loader->hold = true;
        // The token comes before the record here. The login starts the delayed load's countdown,
        // and the record that follows starts its own load straight away.
        fixture.auth.login(u"token-u-1"_qs);
        fixture.users.updateLoginUserInfo(userNamed(u"u-1"_qs));
        QCOMPARE(loader->asked.size(), 1);
        QVERIFY(controller->isLoading());
        fixture.desktop.clock.advance(MineController::loginDelayMs);
        // The count stays at 1 after the delay has passed, so the second load was dropped and not
        // queued behind the first.
        QCOMPARE(loader->asked.size(), 1);
        loader->release();
        // Two answers: the load of start() and the released one. A third would be the login load
        // running late.
        QTRY_COMPARE(loader->answered, 2);
        QVERIFY(!controller->isLoading());
    }

    // A sign-out while a guarded load runs: the logout load runs at once, and
    // what the earlier load (or its background row) brings afterwards is
    // the leaving session's and is dropped.
    void logoutDuringASlowLoad()
    {
        Fixture fixture;
        fixture.signIn(u"u-1"_qs);
        auto *loader = new FakeCoordinator;
        MineController *controller = fixture.start(loader);
        // Taken before the sign-out, so the ranking emitted further down carries the epoch of the
        // session that has ended.
        const quint64 leavingEpoch = fixture.users.sessionEpoch();
        // The loader copies `next` before it waits, so the held load keeps this answer even though
        // `next` is replaced below. Its 12 words and rank 3 are values that would show if they
        // leaked through.
        loader->next = {.userProfile = profileOf(u"u-2"_qs, 12), .userRanking = rowRanked(3), .success = true};
        loader->hold = true;
        fixture.users.updateLoginUserInfo(userNamed(u"u-2"_qs));
        QCOMPARE(loader->asked.size(), 2);

        // Switched off before the sign-out, so that the logout load answers at once while the
        // earlier one is still waiting.
        loader->hold = false;
        loader->next = {.featureServices = UserProfileService::getFeatureServices(), .success = true};
        fixture.auth.signOut();
        // The third request arrives while the second is still open: the logout load has to pass
        // the guard that drops other loads.
        QCOMPARE(loader->asked.size(), 3);
        QCOMPARE(optionsText(loader->asked.constLast()), u"statistics features"_qs);
        // Now the old load delivers its profile and rank, after the logout load has already
        // finished. This is the order in which stale data could overwrite the cleared state.
        loader->release();
        QTRY_COMPARE(loader->answered, 3);
        // The background row comes by signal and not as the load's result, so it needs a check of
        // its own, made with the epoch it carries.
        Q_EMIT loader->backgroundRankingLoaded(rowRanked(3), leavingEpoch);

        QVERIFY(!controller->isLoading());
        QVERIFY(!controller->userProfile());
        QVERIFY(!controller->userRanking());
        // The entries brought by the logout load remain; dropping the late result must not empty
        // them.
        QCOMPARE(controller->featureServices().size(), 9);
        QTRY_COMPARE(fixture.badges().size(), 1);
        // The launcher has had every update sent so far.
        DesktopFixture::waitForAnswers();
        // Checked again once the launcher has answered. The first check could pass before a late
        // badge of 12 had arrived.
        QCOMPARE(fixture.badges().size(), 1);
        QCOMPARE(fixture.badges().constFirst().count, 0);
    }

    void tabSwitch_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<qint64>("afterReadyMs");
        QTest::addColumn<bool>("rankingHeld");
        QTest::addColumn<QString>("options"); // empty: no load
        QTest::addRow("signed out") << false << qint64(5000) << false << QString();
        // This row and the next stand on both sides of the 3 second pause: at 2.9 s the
        // announcements are left out, at exactly 3.0 s they are asked for.
        QTest::addRow("2.9 s after ready") << true << qint64(2900) << false << u"statistics ranking background"_qs;
        QTest::addRow("3.0 s after ready")
            << true << qint64(3000) << false << u"statistics announcements ranking background"_qs;
        // A rank that is already held isn't asked for again, so the ranking flag drops out while
        // the statistics are still refreshed.
        QTest::addRow("a rank held") << true << qint64(5000) << true << u"statistics announcements background"_qs;
    }
    void tabSwitch()
    {
        QFETCH(bool, signedIn);
        QFETCH(qint64, afterReadyMs);
        QFETCH(bool, rankingHeld);
        QFETCH(QString, options);
        Fixture fixture;
        if (signedIn)
            fixture.signIn(u"u-1"_qs);
        auto *loader = new FakeCoordinator;
        // Given to the loader before start(), so that the first load brings the rank; the check
        // after start() confirms that the row's condition holds.
        if (rankingHeld)
            loader->next.userRanking = rowRanked(9);
        MineController *controller = fixture.start(loader);
        QCOMPARE(controller->userRanking().has_value(), rankingHeld);
        loader->asked.clear();
        fixture.desktop.clock.advance(afterReadyMs);
        controller->onTabSelected();
        // An empty column stands for no load at all, which differs from a load with no flags set.
        if (options.isEmpty()) {
            QVERIFY(loader->asked.isEmpty());
            return;
        }
        QCOMPARE(loader->asked.size(), 1);
        QCOMPARE(optionsText(loader->asked.constFirst()), optionsText(optionsOf(options.split(u' '))));
    }

    // The shell tells the registered tab when it becomes the current one.
    void shellTellsTheTab()
    {
        // The list of tabs is shared by the whole process, so it is kept here and put back at the
        // end, or later cases would see the Me tab alone.
        const QList<HomeTab> before = HomeTab::all();
        HomeTab::setAll({*mineFeature().homeTab});
        Fixture fixture;
        fixture.signIn(u"u-1"_qs);
        auto *loader = new FakeCoordinator;
        auto *controller = Registry::instance().put<MineController>(
            new MineController({loader, fixture.session()}), {.permanent = true});
        QTRY_VERIFY(controller->isReady());
        loader->asked.clear();
        HomeController home(homeOptions(fixture));
        home.setCurrentTabIndex(MineController::tabIndex);
        // Choosing the tab that is already current must not load again, hence one request after
        // two calls.
        home.setCurrentTabIndex(MineController::tabIndex);
        QCOMPARE(loader->asked.size(), 1);
        // Leaving and returning is a new arrival and brings the second load.
        home.setCurrentTabIndex(0);
        home.setCurrentTabIndex(MineController::tabIndex);
        QCOMPARE(loader->asked.size(), 2);
        // The controller was registered as permanent, so its removal has to be forced. The
        // deferred deletes are then flushed while the fixture, whose session the controller uses,
        // is still alive.
        Registry::instance().remove<MineController>({}, true);
        TestSupport::flushDeferredDeletes();
        HomeTab::setAll(before);
    }

    // A load that fails, or succeeds without a profile, keeps the profile
    // and the badge; only a failure shows the toast.
    void failedLoads_data()
    {
        QTest::addColumn<bool>("success");
        QTest::addColumn<int>("toasts");
        QTest::addRow("failed") << false << 1;
        QTest::addRow("no profile") << true << 0;
    }
    void failedLoads()
    {
        QFETCH(bool, success);
        QFETCH(int, toasts);
        Fixture fixture;
        fixture.signIn(u"u-1"_qs);
        auto *loader = new FakeCoordinator;
        // The first load has to set a profile and a badge of 12, or there would be nothing for the
        // later load to keep.
        loader->next.userProfile = profileOf(u"u-1"_qs, 12);
        MineController *controller = fixture.start(loader);
        QTRY_COMPARE(fixture.badges().size(), 1);
        QCOMPARE(fixture.badges().constFirst().count, 12);

        QSignalSpy shown(&NoticeCenter::instance(), &NoticeCenter::toastRequested);
        // Assigning a whole new result also clears the profile set above, so both rows refresh
        // without one and differ in `success` and the message.
        loader->next = {.success = success, .errorMessage = success ? QString() : u"服务繁忙"_qs};
        QCoro::waitFor(controller->refreshData());
        // The loader's own message, "服务繁忙", isn't what the user reads: the toast counted here has
        // the controller's general text.
        QCOMPARE(toastsSaying(shown, loadFailedText), toasts);
        QVERIFY(controller->userProfile());
        QCOMPARE(controller->userProfile()->learningStatistics.wordsToReview, 12);
        // The launcher has had every update sent so far.
        DesktopFixture::waitForAnswers();
        QCOMPARE(fixture.badges().size(), 1);
    }

    void featureTargets_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("recordsTab");
        QTest::addRow("study_record") << u"study_record"_qs << Kind::route << u"/learning-record"_qs << false;
        // The one row whose tap also records the Me tab as the home screen's current tab;
        // featureTaps follows that through to the HomeController.
        QTest::addRow("study_settings") << u"study_settings"_qs << Kind::route << u"/study-settings"_qs << true;
        QTest::addRow("favorite_words") << u"favorite_words"_qs << Kind::route << u"/favorites"_qs << false;
        QTest::addRow("my_audio") << u"my_audio"_qs << Kind::route << u"/my-audio"_qs << false;
        QTest::addRow("invite_friends") << u"invite_friends"_qs << Kind::route << u"/invite"_qs << false;
        QTest::addRow("help_center") << u"help_center"_qs << Kind::route << u"/help"_qs << false;
        QTest::addRow("about_us") << u"about_us"_qs << Kind::route << u"/about"_qs << false;
        // The address is read from ConfiguredLinks and not written out, so the row follows a
        // change of the configured page.
        QTest::addRow("customer_service")
            << u"customer_service"_qs << Kind::webPage << ConfiguredLinks::customerServiceUrl() << false;
        QTest::addRow("my_wordbook") << u"my_wordbook"_qs << Kind::route << u"/my-vocabulary"_qs << false;
        QTest::addRow("rate_app") << u"rate_app"_qs << Kind::review << QString() << false;
        // An id that isn't in the table gives the kind `none` with an empty address, not an error.
        QTest::addRow("unknown") << u"wallet"_qs << Kind::none << QString() << false;
    }
    void featureTargets()
    {
        QFETCH(QString, id);
        QFETCH(Kind, kind);
        QFETCH(QString, address);
        QFETCH(bool, recordsTab);
        const MineFeatureTarget target = MineController::featureTarget(id);
        QCOMPARE(target.kind, kind);
        QCOMPARE(target.address, address);
        QCOMPARE(target.recordsTab, recordsTab);
        // Only the web page needs a title, since it has no screen of its own to supply one.
        if (kind == Kind::webPage)
            QCOMPARE(target.title, u"联系客服"_qs);
    }

    // What a tap does beyond opening a route.
    void featureTaps()
    {
        Fixture fixture;
        MineController *controller = fixture.start(new FakeCoordinator);
        QSignalSpy shown(&NoticeCenter::instance(), &NoticeCenter::toastRequested);
        controller->handleFeatureServiceTap(u"wallet"_qs);
        QCOMPARE(toastsSaying(shown, u"功能开发中"_qs), 1);

        QList<QUrl> opened;
        // The fake store records the address and returns true, so no real store page opens while
        // the test runs.
        SharePlatform::Backend store;
        store.openUrl = [&opened](const QUrl &url) {
            opened.append(url);
            return true;
        };
        SharePlatform::setBackend(store);
        controller->handleFeatureServiceTap(u"rate_app"_qs);
        // Put back at once, because the backend's function refers to the local list `opened` and
        // must not outlive this case.
        SharePlatform::setBackend({});
        QCOMPARE(opened, QList<QUrl>({AppReviewUtils::storeListingUrl()}));

        // The home controller is registered just before the tap that needs it; the taps above have
        // to work without one.
        auto *home = Registry::instance().put<HomeController>(new HomeController(homeOptions(fixture)));
        controller->handleFeatureServiceTap(u"study_settings"_qs);
        // The tap sets the home screen's tab to the Me tab, which is the effect of the
        // `recordsTab` flag.
        QCOMPARE(home->currentIndex(), MineController::tabIndex);
    }
};

// The Me tab over the real loader and a fake server: the rank, the
// statistics and the badge, a record without user id.
class TestMineLoading : public QObject
{
    Q_OBJECT

    static Json boardRow(const QString &userid, qint64 rank, bool isCurrentUser)
    {
        return Json {{"userid", toStdString(userid)}, {"rank", rank}, {"isCurrentUser", isCurrentUser}};
    }
    // Eight rows, the user's marked at `markedRank` (0: none).
    static Json topPage(qint64 markedRank, bool inTopHundred = true, Json currentUser = nullptr)
    {
        Json rows = Json::array();
        // The other rows share the user id "r", so only the marked row can be taken for the
        // user's. With markedRank 0 no rank in 1 to 8 matches and the page has no marked row.
        for (qint64 rank = 1; rank <= 8; ++rank)
            rows.push_back(rank == markedRank ? boardRow(u"u-1"_qs, rank, true) : boardRow(u"r"_qs, rank, false));
        return Json {{"topUsers", rows}, {"currentUser", currentUser}, {"isInTopHundred", inTopHundred},
            {"totalUsers", 300}, {"currentPage", 1}, {"pageSize", 20}, {"totalPages", 15}};
    }

private Q_SLOTS:
    // The first load found the user 7th; a later load's page decides.
    void ranking_data()
    {
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<int>("status");
        QTest::addColumn<qint64>("rank");
        // Outside the top hundred the user isn't among the rows, so the rank comes from
        // `currentUser`. It counts although its own isCurrentUser flag is false.
        QTest::addRow("150th: the page's own row")
            << QByteArray::fromStdString(topPage(0, false, boardRow(u"u-1"_qs, 150, false)).dump()) << 200
            << qint64(150);
        QTest::addRow("5th, marked") << QByteArray::fromStdString(topPage(5).dump()) << 200 << qint64(5);
        // The page says that the user is in the top hundred but marks no row. The 5 in
        // `currentUser` isn't used in that case, and the earlier rank 7 stays.
        QTest::addRow("5th, unmarked: the old row stays")
            << QByteArray::fromStdString(topPage(0, true, boardRow(u"u-1"_qs, 5, false)).dump()) << 200 << qint64(7);
        QTest::addRow("no page: the old row stays") << QByteArray("{}") << 500 << qint64(7);
    }
    void ranking()
    {
        QFETCH(QByteArray, page);
        QFETCH(int, status);
        QFETCH(qint64, rank);
        Fixture fixture;
        ObservableBool *completed = registerLearningCompleted();
        fixture.signIn(u"u-1"_qs);
        // The replies are used in turn: the page with rank 7 answers the load of start(), the
        // row's page the load after it.
        fixture.app.server.setReplies(
            boardPath, {envelope(topPage(7)), envelope(Json::parse(page.toStdString()), 2000, status)});
        MineController *controller = fixture.start();
        QVERIFY(controller->userRanking());
        QCOMPARE(controller->userRanking()->rank, 7);

        // Without this the second load could be served from the cached first page, and the second
        // request awaited below would not come.
        fixture.leaderboard.clearAllCache();
        completed->raise();
        // Waits for the request before looking at isLoading, which could still be false, or false
        // again, for other reasons.
        QTRY_COMPARE(fixture.sent(boardPath), 2);
        QTRY_VERIFY(!controller->isLoading());
        QVERIFY(controller->userRanking());
        QCOMPARE(controller->userRanking()->rank, rank);
    }

    // What the statistics card reads: the row as a record, and the movement
    // against the rank recorded on an earlier day; signed out, neither.
    void rankForTheCard()
    {
        Fixture fixture;
        ObservableBool *completed = registerLearningCompleted();
        fixture.signIn(u"u-1"_qs);
        fixture.app.server.setReply(boardPath, envelope(topPage(7)));
        MineController *controller = fixture.start();
        // Read through the property system, the way the QML card reads it, so this also covers the
        // conversion to and from QVariant.
        QCOMPARE(controller->property("userRanking").value<LeaderboardUserDto>().rank, 7);
        // The first load had no earlier record to compare with, so the change is null and not 0.
        QVERIFY(controller->property("rankChange").isNull()); // the first record

        // Yesterday the user stood 10th; the cached page goes, so the next load asks the server.
        const QDateTime yesterday = QDateTime::fromMSecsSinceEpoch(fixture.desktop.clock.nowMs()).addDays(-1);
        // Stored under the key for this user, in the JSON form RankHistory writes itself, in place
        // of what the first load recorded.
        fixture.desktop.store()->setString(
            u"rank_history_u-1"_qs, QString::fromStdString(RankHistory {10, yesterday}.toJson().dump()));
        fixture.desktop.store()->remove(u"leaderboard_cache_u-1"_qs);
        completed->raise();
        QTRY_COMPARE(fixture.sent(boardPath), 2);
        QTRY_VERIFY(!controller->isLoading());
        // A smaller rank is a better one, so the movement is the old rank minus the new: 10 - 7 =
        // 3, a rise.
        QCOMPARE(controller->property("rankChange").toLongLong(), 3);

        fixture.auth.signOut();
        QTRY_VERIFY(controller->property("userRanking").isNull());
        QVERIFY(controller->property("rankChange").isNull());
    }

    // The badge shows the words due; statistics that fail give zeros, which clears it.
    void statisticsAndBadge_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("code");
        QTest::addColumn<qint64>("wordsToReview");
        QTest::addRow("statistics") << 200 << 2000 << qint64(4);
        QTest::addRow("server error") << 500 << 2000 << qint64(0);
        // The transfer succeeds with status 200 and the body's code refuses. It must end in the
        // same zeros as the server error.
        QTest::addRow("refused") << 200 << 5000 << qint64(0);
    }
    void statisticsAndBadge()
    {
        QFETCH(int, status);
        QFETCH(int, code);
        QFETCH(qint64, wordsToReview);
        Fixture fixture;
        fixture.signIn(u"u-1"_qs);
        fixture.app.server.setReply(statisticsPath,
            envelope(Json {{"totalLearnedWords", 31}, {"totalReviewWords", 4}, {"continuousLearningDays", 3}}, code,
                status));
        MineController *controller = fixture.start();
        // Failed statistics don't fail the load: the profile is there in all three rows, with
        // zeros in place of the figures.
        QVERIFY(controller->userProfile());
        QCOMPARE(controller->userProfile()->id, u"u-1"_qs);
        QCOMPARE(controller->userProfile()->learningStatistics.wordsToReview, wordsToReview);
        QCOMPARE(controller->featureServices().size(), 9);
        QTRY_COMPARE(fixture.badges().size(), 1);
        QCOMPARE(fixture.badges().constFirst().count, wordsToReview);
        // A count of 0 is still sent to the launcher, marked as not visible, so that an old badge
        // goes away.
        QCOMPARE(fixture.badges().constFirst().visible, wordsToReview > 0);
    }

    // The development server's answers: the user's record as the splash
    // fetches it, then profile, rank and badge; signing out clears the badge.
    void devServerSession()
    {
        Fixture fixture;
        QVERIFY(fixture.app.server.loadFixtures(QStringLiteral(QUEYAN_DEV_FIXTURES)));
        // Started while signed out, so that the login and the user's record reach a controller
        // that is already running.
        MineController *controller = fixture.start();
        fixture.auth.login(u"token-dev"_qs);
        // The record is fetched over the same fake server and then handed to the user manager,
        // whose change starts the load.
        const ApiResult<UserInfoBean> user = QCoro::waitFor(MineApi(fixture.app.http.get()).queryUserInfo());
        QVERIFY(user.isSuccess() && user.data());
        fixture.users.updateLoginUserInfo(*user.data());
        QTRY_VERIFY(controller->userRanking() && !controller->isLoading());
        QVERIFY(controller->userProfile());
        QCOMPARE(controller->userProfile()->username, u"开发测试用户"_qs);
        QCOMPARE(controller->userRanking()->rank, 9);
        QCOMPARE(controller->featureServices().size(), 9);
        // One badge so far: the signed-out start had no profile and sent none.
        QTRY_COMPARE(fixture.badges().size(), 1);
        QCOMPARE(fixture.badges().constFirst().count, 42);

        fixture.auth.signOut();
        // The second update is the clearing one. The feature entries stay, as they don't depend on
        // a user.
        QTRY_COMPARE(fixture.badges().size(), 2);
        QCOMPARE(fixture.badges().constLast().count, 0);
        QVERIFY(!controller->userProfile());
        QCOMPARE(controller->featureServices().size(), 9);
    }

    // Signed in with a record without user id: the load fails, with the
    // toast only where the load is not silent.
    void recordWithoutUserId()
    {
        Fixture fixture;
        // A token without a user record: signed in as far as the session goes, but with no id to
        // load anything for.
        fixture.auth.login(u"token"_qs);
        MineDataCoordinator coordinator(&fixture.profiles, &fixture.leaderboard, fixture.session());
        // Asked directly first, with default options, to see the loader's own error text, which
        // the controller replaces with its general one.
        const MineLoadResult result = QCoro::waitFor(coordinator.loadData({}));
        QVERIFY(!result.success);
        QCOMPARE(result.errorMessage, u"用户信息为空"_qs);

        QSignalSpy shown(&NoticeCenter::instance(), &NoticeCenter::toastRequested);
        MineController *controller = fixture.start();
        // The first load fails as well, but it is silent, so no toast appears. The refresh below
        // isn't silent and shows exactly one.
        QCOMPARE(toastsSaying(shown, loadFailedText), 0);
        QCoro::waitFor(controller->refreshData());
        QCOMPARE(toastsSaying(shown, loadFailedText), 1);
        QVERIFY(!controller->userProfile());
        // The failed load brings no feature entries either, unlike a logout, where they are loaded
        // again.
        QVERIFY(controller->featureServices().isEmpty());
        // The load gives up before it asks for statistics, so no request without a user reaches
        // the server.
        QCOMPARE(fixture.sent(statisticsPath), 0);
    }
};

QY_REGISTER_TEST(TestMineController);
QY_REGISTER_TEST(TestMineLoading);
#include "tst_mine_controller.moc"
