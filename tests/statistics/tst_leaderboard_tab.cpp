#include "../design/qml_window.h"
#include "domain/statistics/learning_milestone_service.h"
#include "domain/statistics/milestone_checker.h"
#include "domain/statistics/share_poster_service.h"
#include "statistics_page_fixture.h"

#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace StatisticsFixture;

namespace LeaderboardTabTests {

Json tabRow(const std::string &id, int rank, bool current = false, const std::string &avatar = "")
{
    return Json {{"userid", id}, {"nickname", "用户" + id}, {"avatar", avatar}, {"rank", rank},
        {"totalWordsLearned", 1000 - rank}, {"continuousLearningDays", 5}, {"score", 900.25 - rank},
        {"isCurrentUser", current}};
}

Json rowsOfRanks(int first, int last)
{
    Json rows = Json::array();
    for (int rank = first; rank <= last; ++rank)
        rows.push_back(tabRow("r" + std::to_string(rank), rank));
    return rows;
}

Json board(Json rows, bool hasMore = false, bool inTopHundred = true, Json currentUser = nullptr)
{
    return Json {{"topUsers", std::move(rows)}, {"currentUser", std::move(currentUser)}, {"totalUsers", 120},
        {"isInTopHundred", inTopHundred}, {"pageSize", 20}, {"hasMore", hasMore}};
}

// A record whose figures reach "streak_7" and "words_100" only.
Json milestoneFigures()
{
    return Json {{"totalLearnedWords", 120}, {"totalMasteredWords", 10}, {"continuousLearningDays", 8}};
}

// A record that reaches no milestone.
Json figuresBelowEveryMilestone()
{
    return Json {{"totalLearnedWords", 50}, {"totalMasteredWords", 10}, {"continuousLearningDays", 3}};
}

} // namespace LeaderboardTabTests

using namespace LeaderboardTabTests;

class TestLeaderboardTab : public StatisticsPageFixture
{
    Q_OBJECT

    // The leaderboard tab over the page `data`, its content shown.
    void openBoard(const Json &data)
    {
        m_session->app.server.setReply(boardPath, envelope(data));
        open(LearningStatisticsController::leaderboardTab);
        QTRY_VERIFY(shown(u"leaderboardList"_qs));
    }
    QQuickItem *place(int number) { return item(u"podiumPlace"_qs + QString::number(number)); }
    // The nickname standing on a place, "-" when it is empty.
    QString onPlace(int number)
    {
        QQuickItem *user = place(number)->findChild<QQuickItem *>(u"podiumUser"_qs);
        if (!user || !user->isVisible())
            return u"-"_qs;
        return user->findChild<QQuickItem *>(u"podiumNickname"_qs)->property("text").toString();
    }
    QQuickItem *pinned()
    {
        QQuickItem *loader = item(u"leaderboardPinned"_qs);
        return loader && loader->isVisible() ? loader->property("item").value<QQuickItem *>() : nullptr;
    }

private Q_SLOTS:
    void init() { start(420); }
    void cleanup()
    {
        stop();
        TestSupport::resetRegistry();
    }

    void podium_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<QStringList>("places");
        QTest::addRow("1 to 5") << 1 << 5 << QStringList {u"用户r1"_qs, u"用户r2"_qs, u"用户r3"_qs};
        QTest::addRow("1, 2: the right column empty") << 1 << 2 << QStringList {u"用户r1"_qs, u"用户r2"_qs, u"-"_qs};
        QTest::addRow("2, 3: each row once") << 2 << 3 << QStringList {u"用户r2"_qs, u"用户r3"_qs, u"-"_qs};
    }
    // Places 2, 1, 3 from left to right; a missing place leaves its column
    // empty, and no row stands on two places.
    void podium()
    {
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(QStringList, places);
        openBoard(board(rowsOfRanks(first, last)));
        QTRY_VERIFY(shown(u"leaderboardPodium"_qs));
        QCOMPARE((QStringList {onPlace(1), onPlace(2), onPlace(3)}), places);
        QVERIFY(place(2)->x() < place(1)->x());
        QVERIFY(place(1)->x() < place(3)->x());
        // The rows below the podium are made in the frames after it.
        QTRY_COMPARE(m_nav->items(u"leaderboardRowCard"_qs).size(), qMax(0, last - 3));
    }

    // A full first page arrives after the list is made and grows its header
    // (the podium): the list still opens at its top, the podium in view.
    void opensAtTheTop()
    {
        openBoard(board(rowsOfRanks(1, 20), true));
        QTRY_VERIFY(shown(u"leaderboardPodium"_qs));
        QQuickItem *list = item(u"leaderboardList"_qs);
        QTRY_VERIFY(item(u"leaderboardPodium"_qs)->mapToItem(list, QPointF(0, 0)).y() >= 0);
        QVERIFY(list->property("atYBeginning").toBool());
    }

    // A rank-0 row joins the podium group; drawn as a row card (here the
    // pinned own row) it shows its number plainly, without a place colour.
    void rankZero()
    {
        openBoard(board(Json::array({tabRow("r1", 1), tabRow("ghost", 0)}), false, false, tabRow("u-1", 0, true)));
        QCOMPARE(onPlace(2), u"用户ghost"_qs);
        QVERIFY(m_nav->items(u"leaderboardRowCard"_qs).size() == 1); // the pinned card alone
        QQuickItem *card = pinned();
        QVERIFY(card);
        QQuickItem *number = card->findChild<QQuickItem *>(u"rowRankNumber"_qs);
        QVERIFY(number->isVisible());
        QCOMPARE(number->property("text").toString(), u"0"_qs);
        QVERIFY(!card->findChild<QQuickItem *>(u"rowRankBadge"_qs)->isVisible());
    }

    // No rows and no further page: only the end card, counting 0.
    void noRows()
    {
        openBoard(board(Json::array()));
        QVERIFY(!shown(u"leaderboardPodium"_qs));
        QTRY_VERIFY(shown(u"leaderboardEndCard"_qs));
        QCOMPARE(text(u"leaderboardEndText"_qs), u"排行榜仅显示前 0 名"_qs);
        QVERIFY(m_nav->items(u"leaderboardRowCard"_qs).isEmpty());
    }

    void ownRow_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("pinnedName");
        QTest::addColumn<bool>("marked");
        QTest::addRow("on the podium") << QString::fromStdString(
            board(Json::array({tabRow("r1", 1), tabRow("u-1", 2, true), tabRow("r3", 3), tabRow("r4", 4)})).dump())
                                       << u""_qs << false;
        QTest::addRow("in the list") << QString::fromStdString(
            board(Json::array({tabRow("r1", 1), tabRow("r4", 4), tabRow("u-1", 5, true)})).dump())
                                     << u"用户u-1"_qs << true;
        QTest::addRow("not among the first hundred")
            << QString::fromStdString(board(rowsOfRanks(1, 5), false, false, tabRow("u-1", 230, true)).dump())
            << u"用户u-1"_qs << true;
        QTest::addRow("marked current with another id")
            << QString::fromStdString(board(Json::array({tabRow("r1", 1), tabRow("someone", 6, true)})).dump())
            << u"用户someone"_qs << false;
        QTest::addRow("rank 57, 40 rows held, no currentUser")
            << QString::fromStdString(board(rowsOfRanks(1, 40), true).dump()) << u""_qs << false;
    }
    // The own row is pinned at the bottom unless it stands on the podium;
    // only the signed-in user's own id with the server's mark gets "我" and
    // the accent.
    void ownRow()
    {
        QFETCH(QString, json);
        QFETCH(QString, pinnedName);
        QFETCH(bool, marked);
        openBoard(Json::parse(json.toStdString()));
        QQuickItem *card = pinned();
        QCOMPARE(card != nullptr, !pinnedName.isEmpty());
        QQuickItem *space = item(u"leaderboardBottomSpace"_qs);
        if (!card) {
            QVERIFY(space->height() < 40);
            return;
        }
        QCOMPARE(card->findChild<QQuickItem *>(u"rowNickname"_qs)->property("text").toString(), pinnedName);
        QCOMPARE(card->findChild<QQuickItem *>(u"rowMeTag"_qs)->isVisible(), marked);
        const QColor outline = card->findChild<QQuickItem *>(u"rowAvatarOutline"_qs)
                                   ->property("border")
                                   .value<QObject *>()
                                   ->property("color")
                                   .value<QColor>();
        QCOMPARE(outline == QColor(u"#6C5CE7"_qs), marked);
        // The pinned card stands at the tab's bottom edge.
        QQuickItem *tab = item(u"leaderboardTabView"_qs);
        QVERIFY(qAbs(card->mapToItem(tab, QPointF(0, card->height())).y() - tab->height()) < 20);
        QQuickItem *backing = item(u"leaderboardPinnedBacking"_qs);
        QVERIFY(backing && backing->isVisible());
        QCOMPARE(backing->property("color").value<QColor>().alpha(), 255);
        QCOMPARE(backing->height(), card->height());
    }

    void pinnedCoversNoRow_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addRow("1280x800") << QSize(1280, 800);
        QTest::addRow("800x600") << QSize(800, 600);
    }
    // At rest, scrolled part-way and at the end, every row that shows ends
    // above the pinned card.
    void pinnedCoversNoRow()
    {
        QFETCH(QSize, window);
        m_nav->window()->resize(window);
        openBoard(board(rowsOfRanks(1, 20), false, false, tabRow("u-1", 230, true)));
        QQuickItem *card = pinned();
        QVERIFY(card);
        QQuickItem *list = item(u"leaderboardList"_qs);
        // The pinned card and at least one row of the list.
        QTRY_VERIFY(m_nav->items(u"leaderboardRowCard"_qs).size() >= 2);
        const auto overlaps = [&] {
            QStringList found;
            const QRectF pinnedRect = card->mapRectToScene(card->boundingRect());
            const QRectF shownRect = list->mapRectToScene(list->boundingRect());
            for (QQuickItem *row : m_nav->items(u"leaderboardRowCard"_qs)) {
                if (row == card || !row->isVisible())
                    continue;
                // What the list's clip lets show of the row.
                const QRectF drawn = row->mapRectToScene(row->boundingRect()).intersected(shownRect);
                if (!drawn.isEmpty() && drawn.intersects(pinnedRect))
                    found.append(row->findChild<QQuickItem *>(u"rowNickname"_qs)->property("text").toString());
            }
            return found;
        };
        QCOMPARE(overlaps(), QStringList());
        for (const char *where : {"positionViewAtIndex", "positionViewAtEnd"}) {
            if (qstrcmp(where, "positionViewAtIndex") == 0)
                QMetaObject::invokeMethod(list, where, Q_ARG(int, 8), Q_ARG(int, 1 /* ListView.Center */));
            else
                QMetaObject::invokeMethod(list, where);
            m_nav->waitForStill();
            QCOMPARE(overlaps(), QStringList());
        }
        // The last row can still be brought fully into view.
        QQuickItem *last = nullptr;
        for (QQuickItem *row : m_nav->items(u"leaderboardRowCard"_qs)) {
            if (row != card && row->findChild<QQuickItem *>(u"rowNickname"_qs)->property("text") == u"用户r20"_qs)
                last = row;
        }
        QVERIFY(last);
        QVERIFY(last->mapRectToScene(last->boundingRect()).bottom() <= card->mapRectToScene(card->boundingRect()).top());
    }

    // Scrolling to the end builds the last rows, which ask for the next page;
    // it joins the list in place.
    void scrollingLoadsMore()
    {
        m_session->app.server.setReplies(
            boardPath, {envelope(board(rowsOfRanks(1, 20), true)), envelope(board(rowsOfRanks(21, 30), false))});
        open(LearningStatisticsController::leaderboardTab);
        QTRY_VERIFY(shown(u"leaderboardList"_qs));
        QCOMPARE(m_session->sent(boardPath), 1);
        auto *list = item(u"leaderboardList"_qs);
        QMetaObject::invokeMethod(list, "positionViewAtEnd");
        QTRY_COMPARE(m_session->sent(boardPath), 2);
        QTRY_COMPARE(controller()->listRows().size(), 27);
        QMetaObject::invokeMethod(list, "positionViewAtEnd");
        QTRY_VERIFY(shown(u"leaderboardEndCard"_qs));
        QCOMPARE(text(u"leaderboardEndText"_qs), u"排行榜仅显示前 30 名"_qs);
        QCOMPARE(m_session->sent(boardPath), 2);
    }

    // The loading view wins over an error; a failure shows the controller's
    // text, and "重试" asks the server again even with a fresh cache.
    void loadingErrorAndRetry()
    {
        FakeHttpServer::Reply slow = envelope(board(rowsOfRanks(1, 5)));
        slow.delayMs = 300;
        m_session->app.server.setReplies(
            boardPath, {slow, envelope(nullptr, 5000), envelope(board(rowsOfRanks(1, 5)))});
        open(LearningStatisticsController::leaderboardTab);
        QTRY_VERIFY(shown(u"leaderboardLoading"_qs));
        QCOMPARE(item(u"leaderboardLoading"_qs)->property("text").toString(), u"正在加载排行榜..."_qs);
        QTRY_VERIFY(shown(u"leaderboardList"_qs));
        m_nav->click(item(u"statisticsRefreshButton"_qs));
        QTRY_VERIFY(shown(u"leaderboardError"_qs));
        QCOMPARE(text(u"leaderboardErrorMessage"_qs), u"加载排行榜数据失败，请稍后重试"_qs);
        m_nav->click(item(u"leaderboardRetry"_qs));
        QTRY_VERIFY(shown(u"leaderboardList"_qs));
        QCOMPARE(m_session->sent(boardPath), 3);
    }

    // Signed out, the tab shows why it cannot load, and no rows.
    void signedOut()
    {
        m_session->auth.signOut();
        open(LearningStatisticsController::leaderboardTab);
        QTRY_VERIFY(shown(u"leaderboardError"_qs));
        QCOMPARE(text(u"leaderboardErrorMessage"_qs), u"请先登录后查看排行榜"_qs);
        QVERIFY(!shown(u"leaderboardList"_qs));
    }
};

// The milestone card on the statistics tab, over the device's flags.
class TestMilestoneCard : public StatisticsPageFixture
{
    Q_OBJECT

    LearningMilestoneService *m_milestones = nullptr;

    QQuickItem *entry(const QString &id) { return item(u"milestoneItem-"_qs + id); }
    QString sign(const QString &id)
    {
        QQuickItem *icon = entry(id)->findChild<QQuickItem *>(u"milestoneSign"_qs);
        return icon->isVisible() ? icon->property("name").toString() : u"none"_qs;
    }
    // A mouse area's own "enabled" (its item's stays as it is).
    bool tappable(const QString &id)
    {
        return entry(id)->findChild<QQuickItem *>(u"milestoneTap"_qs)->property("enabled").toBool();
    }
    bool sharedMark(const QString &id)
    {
        return entry(id)->findChild<QQuickItem *>(u"milestoneSharedMark"_qs)->isVisible();
    }
    // Scrolls the statistics tab until `target` stands in the window.
    void reveal(QQuickItem *target)
    {
        QQuickItem *scroll = item(u"statisticsScroll"_qs);
        QQuickItem *content = scroll->property("contentItem").value<QQuickItem *>();
        m_nav->window()->grabWindow(); // laid out
        scroll->setProperty("contentY", target->mapToItem(content, QPointF(0, 0)).y() - 200);
        m_nav->window()->grabWindow();
    }
    void openCard(const Json &figures = milestoneFigures())
    {
        m_session->app.server.setReply(statisticsPath, envelope(figures));
        open(std::nullopt);
        QTRY_VERIFY(shown(u"statisticsMilestoneCard"_qs));
    }

private Q_SLOTS:
    void init()
    {
        start(420);
        m_milestones = Registry::instance().put<LearningMilestoneService>(
            new LearningMilestoneService(nullptr, m_session->store));
        // The announcements after a load stay out of the card's way.
        MilestoneChecker::setPresenter([](LearningMilestone, LearningStatisticsDto) -> QCoro::Task<> { co_return; });
    }
    void cleanup()
    {
        MilestoneChecker::setPresenter({});
        stop();
        TestSupport::resetRegistry();
        QDir(SharePosterService::posterFolder()).removeRecursively();
    }

    // Three groups of the eleven milestones in table order; each shows its
    // state: reached but never announced has no sign and no tap; announced
    // and fallen below its threshold keeps its colours with the lock and can
    // be shared; shared has the check mark and no share.
    void statesOfTheItems()
    {
        m_session->store->setBool(u"learning_milestone_words_500"_qs, true);
        m_session->store->setBool(u"learning_milestone_words_100"_qs, true);
        m_session->store->setBool(u"share_reward_words_100"_qs, true);
        // The milestone check after the load waits on the clock: nothing is announced.
        m_session->clock.passEveryWait(false);
        openCard();
        QStringList titles;
        for (QQuickItem *title : m_nav->items(u"milestoneGroupTitle"_qs))
            titles.append(title->property("text").toString());
        QCOMPARE(titles, (QStringList {u"连续学习"_qs, u"累计单词"_qs, u"掌握率"_qs}));
        QCOMPARE(m_nav->items(u"milestoneItemTitle"_qs).size(), 11);

        QCOMPARE(sign(u"streak_7"_qs), u"none"_qs);
        QVERIFY(!tappable(u"streak_7"_qs));
        QCOMPARE(sign(u"streak_30"_qs), u"lock_outline"_qs);
        QVERIFY(!tappable(u"streak_30"_qs));
        QCOMPARE(sign(u"words_500"_qs), u"lock_outline"_qs);
        QVERIFY(tappable(u"words_500"_qs));
        QVERIFY(entry(u"words_500"_qs)->property("unlocked").toBool());
        QCOMPARE(sign(u"words_100"_qs), u"none"_qs);
        QVERIFY(sharedMark(u"words_100"_qs));
        QVERIFY(!tappable(u"words_100"_qs));
        QVERIFY(!sharedMark(u"words_500"_qs));
    }

    // A tap on a shareable milestone shares the statistics poster and
    // records the share: the check mark follows and the share is gone.
    // Closing the share dialog shares nothing.
    void shareOnce()
    {
        m_session->store->setBool(u"learning_milestone_words_500"_qs, true);
        openCard(figuresBelowEveryMilestone());
        reveal(entry(u"words_500"_qs));
        m_nav->click(entry(u"words_500"_qs));
        QTRY_VERIFY(shown(u"shareDialogImage"_qs));
        QTest::keyClick(m_nav->window(), Qt::Key_Escape);
        QTRY_VERIFY(!shown(u"shareDialogImage"_qs));
        QTest::qWait(50);
        QVERIFY(!m_session->store->getBool(u"share_reward_words_500"_qs));
        QVERIFY(tappable(u"words_500"_qs));

        m_nav->click(entry(u"words_500"_qs));
        QTRY_VERIFY(shown(u"shareDialogCopy"_qs));
        m_nav->click(m_nav->items(u"shareDialogCopy"_qs).constLast());
        QTRY_VERIFY(m_session->store->getBool(u"share_reward_words_500"_qs));
        QVERIFY(m_milestones->hasSharedToday());
        QTRY_VERIFY(sharedMark(u"words_500"_qs));
        QCOMPARE(sign(u"words_500"_qs), u"lock_outline"_qs);
        QVERIFY(!tappable(u"words_500"_qs));
    }

    // The controller shares only an announced milestone, once.
    void shareRefusedWhenNotShareable_data()
    {
        QTest::addColumn<bool>("unlocked");
        QTest::addColumn<bool>("shared");
        QTest::addRow("never announced") << false << false;
        QTest::addRow("shared already") << true << true;
    }
    void shareRefusedWhenNotShareable()
    {
        QFETCH(bool, unlocked);
        QFETCH(bool, shared);
        m_session->store->setBool(u"learning_milestone_streak_30"_qs, unlocked);
        m_session->store->setBool(u"share_reward_streak_30"_qs, shared);
        openCard();
        controller()->shareMilestoneFromCard(u"streak_30"_qs);
        QTest::qWait(100);
        QVERIFY(!shown(u"shareDialogImage"_qs));
        QVERIFY(!m_milestones->hasSharedToday());
    }

    // Without a statistics record the card takes no room.
    void noStatisticsNoSpace()
    {
        LearningStatisticsController idle(std::nullopt,
            LearningStatisticsController::Services {
                m_statistics.get(), m_board.get(), &m_session->auth, &m_session->users});
        const QmlWindow w(QmlWindow::imports()
                + "import Queyan.Statistics\n"
                  "Window {\n"
                  "    required property LearningStatisticsController controller\n"
                  "    width: 400; height: 400\n"
                  "    Column {\n"
                  "        objectName: \"column\"\n"
                  "        width: 400\n"
                  "        StatisticsMilestoneCard { objectName: \"card\"; width: 400; controller: idle }\n"
                  "        Item { width: 400; height: 10 }\n"
                  "    }\n"
                  "    readonly property LearningStatisticsController idle: controller\n"
                  "}\n",
            QUrl(u"qrc:/test/MilestoneCard.qml"_qs), {{u"controller"_qs, QVariant::fromValue(&idle)}});
        QVERIFY(w.ok());
        QQuickItem *card = w.find("card");
        QVERIFY(!card->isVisible());
        QCOMPARE(card->height(), 0.0);
        QCOMPARE(w.find("column")->height(), 10.0);
        QVERIFY(idle.milestoneGroups().isEmpty());
    }
};

QY_REGISTER_TEST(TestLeaderboardTab);
QY_REGISTER_TEST(TestMilestoneCard);
#include "tst_leaderboard_tab.moc"
