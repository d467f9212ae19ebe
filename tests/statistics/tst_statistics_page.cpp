#include "app/app_features.h"
#include "base/session/session_events.h"
#include "statistics_page_fixture.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>
#include <algorithm>

using namespace StatisticsFixture;

namespace StatisticsPageTests {

Json dayRecord(int daysBack, qint64 words, bool learned)
{
    return Json {{"date", toStdString(dateText(daysBack))}, {"wordCount", words}, {"durationMinutes", 5},
        {"hasLearned", learned}};
}

// Figures that fill every card: 7 stages, 5 time slots; the service puts
// the device's 7 and 30 days in.
Json everyCard(qint64 todayWords = 35, qint64 todayMinutes = 25, Json stages = nullptr)
{
    if (stages.is_null()) {
        stages = Json::array();
        for (int stage = 0; stage < 7; ++stage)
            stages.push_back({{"stage", stage}, {"stageName", "阶段" + std::to_string(stage)},
                {"wordCount", 10 * stage}, {"percentage", 10.0 + stage}});
    }
    Json slots = Json::array();
    for (const char *slot : {"早晨", "上午", "下午", "晚上", "深夜"})
        slots.push_back({{"timeSlot", slot}, {"count", 3}, {"wordCount", 40}, {"percentage", 20.0}});
    return Json {{"totalLearnedWords", 486}, {"totalReviewWords", 42}, {"totalMasteredWords", 301},
        {"todayLearnedWords", todayWords}, {"totalLearningMinutes", 1275}, {"todayLearningMinutes", todayMinutes},
        {"continuousLearningDays", 3}, {"memoryCurve", stages}, {"timeSlotDistribution", slots}};
}

} // namespace StatisticsPageTests

using namespace StatisticsPageTests;

// The statistics page on the real window, over a fake server and a
// signed-in user of its own.
class TestStatisticsPage : public StatisticsPageFixture
{
    Q_OBJECT

    void openWithCards(const Json &figures = everyCard())
    {
        m_session->app.server.setReply(statisticsPath, envelope(figures));
        open();
        QTRY_VERIFY(shown(u"statisticsCards"_qs));
    }

private Q_SLOTS:
    void init()
    {
        if (!TestSupport::functionInShard(this))
            QSKIP("another part of the class runs it");
        start(400);
    }
    void cleanup()
    {
        SessionEvents::instance()->setHooks({}, {});
        stop();
    }

    // Opened on the leaderboard tab: its button is selected, its place shows,
    // there is no share button and no statistics were asked for.
    void openedOnTheLeaderboard()
    {
        m_session->app.server.setReply(boardPath, envelope(Json {{"topUsers", Json::array()}}));
        open(LearningStatisticsController::leaderboardTab);
        QVERIFY(shown(u"leaderboardTabView"_qs));
        QVERIFY(!shown(u"statisticsTabView"_qs));
        QCOMPARE(item(u"statisticsTab1"_qs)->property("selected").toBool(), true);
        QCOMPARE(item(u"statisticsTab0"_qs)->property("selected").toBool(), false);
        QVERIFY(!shown(u"statisticsShareButton"_qs));

        // Back on the statistics tab: nothing yet, until the refresh loads it.
        m_session->app.server.setReply(statisticsPath, envelope(everyCard()));
        m_nav->click(item(u"statisticsTab0"_qs));
        QTRY_VERIFY(shown(u"statisticsEmpty"_qs));
        QVERIFY(!shown(u"statisticsShareButton"_qs));
        QCOMPARE(m_session->sent(statisticsPath), 0);
        m_nav->click(item(u"statisticsRefreshButton"_qs));
        QTRY_VERIFY(shown(u"statisticsCards"_qs));
        QVERIFY(shown(u"statisticsShareButton"_qs));
    }

    // While the statistics load the refresh button spins and takes no tap;
    // afterwards it reloads.
    void loadingThenCards()
    {
        m_session->app.server.setReply(statisticsPath, slowEnvelope(everyCard()));
        open();
        QTRY_VERIFY(shown(u"statisticsLoading"_qs));
        QCOMPARE(item(u"statisticsLoading"_qs)->property("text").toString(), u"正在加载学习统计..."_qs);
        QCOMPARE(item(u"statisticsRefreshButton"_qs)->property("isLoading").toBool(), true);
        m_nav->click(item(u"statisticsRefreshButton"_qs));
        QTRY_VERIFY(shown(u"statisticsCards"_qs));
        QCOMPARE(m_session->sent(statisticsPath), 1);
        QCOMPARE(item(u"statisticsRefreshButton"_qs)->property("isLoading").toBool(), false);
        m_nav->click(item(u"statisticsRefreshButton"_qs));
        QTRY_COMPARE(m_session->sent(statisticsPath), 2);
    }

    // A failed load shows its message over the cards it leaves; "重试" loads again.
    void errorAndRetry()
    {
        m_session->app.server.setReplies(
            statisticsPath, {envelope(everyCard()), envelope(nullptr, 5000), envelope(everyCard())});
        open();
        QTRY_VERIFY(shown(u"statisticsCards"_qs));
        m_nav->click(item(u"statisticsRefreshButton"_qs));
        QTRY_VERIFY(shown(u"statisticsError"_qs));
        QVERIFY(!shown(u"statisticsCards"_qs));
        QCOMPARE(
            item(u"statisticsErrorMessage"_qs)->property("text").toString(), u"加载学习统计数据失败，请稍后重试"_qs);
        m_nav->click(item(u"statisticsRetry"_qs));
        QTRY_VERIFY(shown(u"statisticsCards"_qs));
        QCOMPARE(m_session->sent(statisticsPath), 3);
    }

    void layouts_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<int>("span");
        QTest::addRow("599") << 599 << u"statisticsPhoneLayout"_qs << 599;
        QTest::addRow("600") << 600 << u"statisticsTabletLayout"_qs << 600;
        QTest::addRow("1199") << 1199 << u"statisticsTabletLayout"_qs << 1199;
        QTest::addRow("1200, a desktop's") << 1200 << u"statisticsTabletLayout"_qs << 1200;
        QTest::addRow("1500, at most 1400") << 1500 << u"statisticsTabletLayout"_qs << 1400;
    }
    // One column below 600; from 600 two columns of 3 : 2, centred, with a
    // larger gap from 1200 and at most 1400 wide.
    void layouts()
    {
        QFETCH(int, width);
        QFETCH(QString, layout);
        QFETCH(int, span);
        setWidth(width);
        openWithCards();
        QTRY_VERIFY(item(layout));
        if (layout == u"statisticsPhoneLayout")
            return;
        QQuickItem *left = item(u"statisticsLeftColumn"_qs);
        QQuickItem *right = item(u"statisticsRightColumn"_qs);
        const qreal gap = right->x() - (left->x() + left->width());
        QCOMPARE(gap, width >= 1200 ? 32.0 : 24.0);
        QCOMPARE(left->width() + gap + right->width(), qreal(span));
        QCOMPARE(left->x(), (width - span) / 2.0);
        QCOMPARE(left->width() / right->width(), 1.5);
        QVERIFY(left->findChild<QQuickItem *>(u"statisticsSevenDayCard"_qs));
        // The cards past the first ones come with the next frame.
        QTRY_VERIFY(right->findChild<QQuickItem *>(u"statisticsCalendarCard"_qs));
        QVERIFY(left->findChild<QQuickItem *>(u"statisticsTimeSlotCard"_qs));
    }

    // Pulling the cards down past the top reloads them, and so does F5; the
    // cards come back in place.
    void pullAndF5Reload()
    {
        openWithCards();
        auto *scroll = qobject_cast<QQuickItem *>(item(u"statisticsScroll"_qs));
        const QPoint top = scroll->mapToScene(QPointF(scroll->width() / 2, 40)).toPoint();
        QQuickWindow *window = m_nav->window();
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, top);
        for (int step = 1; step <= 30; ++step)
            QTest::mouseMove(window, top + QPoint(0, step * 10), 10);
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, top + QPoint(0, 300), 10);
        QTRY_COMPARE(m_session->sent(statisticsPath), 2);
        QTRY_VERIFY(shown(u"statisticsCards"_qs));
        QTest::keyClick(window, Qt::Key_F5);
        QTRY_COMPARE(m_session->sent(statisticsPath), 3);
        QTRY_VERIFY(shown(u"statisticsCards"_qs));
        QTRY_VERIFY(!shown(u"pullToRefreshIndicator"_qs));
        QCOMPARE(scroll->property("contentY").toReal(), scroll->property("originY").toReal());
    }

    // On the error view F5 does nothing (the refresh button still works).
    void noPullOnTheErrorView()
    {
        m_session->app.server.setReply(statisticsPath, envelope(nullptr, 5000));
        open();
        QTRY_VERIFY(shown(u"statisticsError"_qs));
        QTest::keyClick(m_nav->window(), Qt::Key_F5);
        QTest::qWait(100);
        QCOMPARE(m_session->sent(statisticsPath), 1);
    }

    void checkInShare_data()
    {
        QTest::addColumn<qint64>("words");
        QTest::addColumn<qint64>("minutes");
        QTest::addColumn<bool>("shown");
        QTest::addRow("nothing today") << qint64(0) << qint64(0) << false;
        QTest::addRow("minutes only") << qint64(0) << qint64(5) << true;
        QTest::addRow("words only") << qint64(3) << qint64(0) << true;
    }
    void checkInShare()
    {
        QFETCH(qint64, words);
        QFETCH(qint64, minutes);
        QFETCH(bool, shown);
        openWithCards(everyCard(words, minutes));
        QCOMPARE(this->shown(u"statisticsCheckInShare"_qs), shown);
    }

    void checkInShareClearOfTheTitle_data()
    {
        QTest::addColumn<int>("width");
        QTest::addRow("600, the narrowest two columns") << 600;
        QTest::addRow("700") << 700;
        QTest::addRow("1280") << 1280;
    }
    // The share stands beside the title where both fit, else under it.
    void checkInShareClearOfTheTitle()
    {
        QFETCH(int, width);
        setWidth(width);
        openWithCards();
        QTRY_VERIFY(shown(u"statisticsCheckInShare"_qs));
        QQuickItem *card = item(u"statisticsTodayCard"_qs);
        QQuickItem *share = item(u"statisticsCheckInShare"_qs);
        auto *title = card->findChild<QQuickItem *>(u"sectionTitleText"_qs);
        QVERIFY(title);
        const auto sceneRect = [](QQuickItem *of) { return of->mapRectToScene(QRectF(0, 0, of->width(), of->height())); };
        QVERIFY(!sceneRect(share).intersects(sceneRect(title)));
        QVERIFY(sceneRect(card).contains(sceneRect(share)));
    }

    void badgeColumns_data()
    {
        QTest::addColumn<int>("contentWidth");
        QTest::addColumn<int>("columns");
        QTest::addRow("359") << 359 << 1;
        QTest::addRow("360") << 360 << 2;
    }
    // The achievements' grid: two badges a row from 360 of content width.
    void badgeColumns()
    {
        QFETCH(int, contentWidth);
        QFETCH(int, columns);
        // The phone column: the card's margins 16 and its padding 20 on each side.
        setWidth(contentWidth + 72);
        openWithCards();
        QQuickItem *card = item(u"statisticsAchievementCard"_qs);
        QTRY_COMPARE(card->width(), qreal(contentWidth + 72));
        QCOMPARE(card->property("columns").toInt(), columns);
        QQuickItem *first = item(u"achievementBadge-streak"_qs);
        QQuickItem *second = item(u"achievementBadge-total_words"_qs);
        QCOMPARE(first->y() == second->y(), columns == 2);
        QCOMPARE(item(u"statisticsAverageWords"_qs)->property("value").toString(), u"486.0"_qs);
    }

    // Stage rows fill their bar by the share, held to the bar.
    void stageRowFill()
    {
        const Json stages = Json::array({{{"stage", 0}, {"stageName", "新学"}, {"wordCount", 5}, {"percentage", 120.0}},
            {{"stage", 9}, {"stageName", "未知"}, {"wordCount", 1}, {"percentage", -5.0}}});
        openWithCards(everyCard(35, 25, stages));
        QTRY_COMPARE(m_nav->items(u"shareRowFill"_qs).size(), 2 + 5); // the two stages, then the five time slots
        const QList<QQuickItem *> fills = m_nav->items(u"shareRowFill"_qs);
        QVERIFY(fills[0]->isVisible());
        QCOMPARE(fills[0]->width(), fills[0]->parentItem()->width());
        QCOMPARE(fills[1]->width(), 0.0);
        QVERIFY(!fills[1]->isVisible());
    }

    void hugeListsDrawWhatFits_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("rows");
        QTest::addRow("memory curve") << "memoryCurve" << int(LearningStatisticsDto::maxMemoryStages) + 5;
        QTest::addRow("time slots") << "timeSlotDistribution" << 7 + int(LearningStatisticsDto::maxTimeSlots);
        QTest::addRow("calendar") << "learningCalendar" << 7 + 5;
    }
    // 100,000 points of one list: the page draws what its card can show,
    // the rest is dropped with a log line, and the window keeps turning.
    void hugeListsDrawWhatFits()
    {
        QFETCH(QString, list);
        QFETCH(int, rows);
        Json huge = Json::array();
        for (int i = 0; i < 100000; ++i) {
            if (list == u"memoryCurve")
                huge.push_back({{"stage", i % 6}, {"stageName", "阶段"}, {"wordCount", i}, {"percentage", 1.0}});
            else if (list == u"timeSlotDistribution")
                huge.push_back({{"timeSlot", "上午"}, {"count", 1}, {"wordCount", i}, {"percentage", 1.0}});
            else
                huge.push_back(StatisticsPageTests::dayRecord(i % 30, 3, true));
        }
        Json figures = everyCard();
        figures[list.toStdString()] = huge;
        int ticks = 0;
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
        ticker.start(5);
        openWithCards(figures);
        QTRY_COMPARE(m_nav->items(u"shareRowFill"_qs).size(), rows);
        QCOMPARE(controller()->statistics()->memoryCurve.size(),
            list == u"memoryCurve" ? LearningStatisticsDto::maxMemoryStages : 7);
        // The device's own 30 days stand in for the server's calendar.
        QCOMPARE(m_nav->items(u"calendarCell"_qs).size(), 30);
        const int before = ticks;
        QTRY_VERIFY(ticks > before);
    }

    // The calendar shows the device's 30 days in five rows, the last of two.
    void calendarGrid()
    {
        openWithCards();
        QTRY_VERIFY(shown(u"statisticsCalendarCard"_qs));
        QCOMPARE(m_nav->items(u"calendarCell"_qs).size(), 30);
        QVERIFY(item(u"calendarRow4"_qs));
        QVERIFY(!item(u"calendarRow5"_qs));
        const QList<QQuickItem *> cells = m_nav->items(u"calendarCell"_qs);
        QQuickItem *lastRow = item(u"calendarRow4"_qs);
        QCOMPARE(std::count_if(
                     cells.begin(), cells.end(), [lastRow](QQuickItem *cell) { return lastRow->isAncestorOf(cell); }),
            2);
    }

    // Pointing at a bar shows its words, at a calendar day its date, words
    // and minutes; moving away hides the tip.
    void tooltipsFollowThePointer()
    {
        openWithCards(everyCard(35, 25));
        QTRY_VERIFY(shown(u"statisticsCalendarCard"_qs));
        QQuickWindow *window = m_nav->window();
        QQuickItem *scroll = item(u"statisticsScroll"_qs);
        const auto pointAt = [&](QQuickItem *target, QPointF at) {
            // Scrolled so the target stands in the window.
            QQuickItem *content = scroll->property("contentItem").value<QQuickItem *>();
            window->grabWindow(); // the columns laid out
            scroll->setProperty("contentY", target->mapToItem(content, at).y() - 200);
            window->grabWindow();
            const QPoint point = target->mapToScene(at).toPoint();
            QTest::mouseMove(window, point - QPoint(1, 1));
            QTest::mouseMove(window, point);
        };

        QQuickItem *chart = item(u"statisticsBarChart"_qs);
        QRectF bar;
        QMetaObject::invokeMethod(chart, "barRect", Q_RETURN_ARG(QRectF, bar), Q_ARG(int, 0));
        pointAt(chart, bar.center());
        QQuickItem *barTip = item(u"statisticsBarTip"_qs);
        QTRY_VERIFY(barTip->property("shown").toBool());
        QCOMPARE(barTip->property("text").toString(), u"35"_qs);

        QQuickItem *today = m_nav->items(u"calendarCell"_qs).constFirst();
        pointAt(today, QPointF(today->width() / 2, today->height() / 2));
        QQuickItem *dayTip = item(u"statisticsCalendarTip"_qs);
        QTRY_VERIFY(dayTip->property("shown").toBool());
        QVERIFY(!barTip->property("shown").toBool());
        QCOMPARE(dayTip->property("text").toString(), dateText(0) + u"\n学习: 35词\n时长: 25分钟");
        QTest::mouseMove(window, today->mapToScene(QPointF(today->width() + 2, today->height() / 2)).toPoint());
        QTRY_VERIFY(!dayTip->property("shown").toBool());
    }

    // Signing out with the page open (the features' sign-out steps run)
    // leaves the page up: it clears, then shows why its reload failed.
    void signOutKeepsThePage()
    {
        AppFeatures::installSessionHooks();
        openWithCards();
        m_session->auth.signOut();
        QTRY_VERIFY(shown(u"statisticsError"_qs));
        QCOMPARE(
            item(u"statisticsErrorMessage"_qs)->property("text").toString(), u"加载学习统计数据失败，请稍后重试"_qs);
        QVERIFY(controller());
        QVERIFY(!shown(u"statisticsShareButton"_qs));
    }

    // A card without its list takes no room.
    void emptyListsHideTheirCards()
    {
        openWithCards(Json {{"totalLearnedWords", 3}});
        QTRY_VERIFY(shown(u"statisticsSevenDayCard"_qs)); // the device's days are always there
        QVERIFY(item(u"statisticsMemoryCurveCard"_qs) && !shown(u"statisticsMemoryCurveCard"_qs));
        QVERIFY(item(u"statisticsTimeSlotCard"_qs) && !shown(u"statisticsTimeSlotCard"_qs));
        QVERIFY(!item(u"achievementBadge-active_slot"_qs));
    }
};

QY_REGISTER_TEST(TestStatisticsPage);
#include "tst_statistics_page.moc"
