/*
 * Builds and tears down everything a test of the statistics page needs, with shorthands for
 * finding and reading its items. A test first calls start(), which makes the session, the window
 * and the two services, may then prepare server replies or the store, and calls open(), which
 * registers a controller and navigates to the page. stop() ends it all in the order that the
 * pointers between these objects demand.
 */
#pragma once

#include "modules/statistics/learning_statistics_controller.h"
#include "navigation_fixture.h"
#include "platform/screen_utils.h"
#include "statistics_fixture.h"
#include "test_support.h"

#include <QObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <memory>

// The statistics page on the real window over a fake server and a
// signed-in user of its own ("u-1"): a base for the page's test classes.
class StatisticsPageFixture : public QObject
{
protected:
    std::unique_ptr<StatisticsFixture::Session> m_session;
    std::unique_ptr<NavigationFixture> m_nav;
    std::unique_ptr<LearningStatisticsService> m_statistics;
    std::unique_ptr<LeaderboardService> m_board;

    LearningStatisticsController *controller() { return Registry::instance().find<LearningStatisticsController>(); }
    QQuickItem *item(const QString &name) { return m_nav->item(name); }
    // A missing item counts as not shown, so this can be polled while the page is still being
    // built; text() needs the item to exist.
    bool shown(const QString &name)
    {
        QQuickItem *found = item(name);
        return found && found->isVisible();
    }
    QString text(const QString &name) { return item(name)->property("text").toString(); }
    // The page over a controller of this test's services, opened on `tab`.
    void open(std::optional<int> tab = std::nullopt)
    {
        Registry::instance().put<LearningStatisticsController>(new LearningStatisticsController(tab,
            LearningStatisticsController::Services {
                m_statistics.get(), m_board.get(), &m_session->auth, &m_session->users}));
        QVERIFY(m_nav->startAt(QStringLiteral("/learning-statistics")));
        QTRY_VERIFY(item(u"learningStatisticsPage"_qs));
    }
    void setWidth(int width)
    {
        m_nav->window()->setWidth(width);
        QTRY_COMPARE(ScreenUtils::instance()->width(), qreal(width));
    }
    void start(int width)
    {
        failOnAnyWarning();
        m_session = std::make_unique<StatisticsFixture::Session>();
        m_nav = std::make_unique<NavigationFixture>();
        m_statistics = std::make_unique<LearningStatisticsService>(m_session->app.http.get(), m_session->session());
        m_board = std::make_unique<LeaderboardService>(m_session->app.http.get(), m_session->session());
        setWidth(width);
    }
    void stop()
    {
        // The services were given the session's HTTP client and pointers to its users and sign-in,
        // so the session goes last.
        m_nav.reset();
        m_board.reset();
        m_statistics.reset();
        m_session.reset();
    }
};
