#pragma once

#include "base/base_controller.h"
#include "domain/statistics/leaderboard_dto.h"
#include "domain/statistics/learning_milestone.h"
#include "domain/statistics/learning_statistics_dto.h"
#include "framework/list_model.h"
#include "domain/statistics/leaderboard_views.h"
#include "framework/newest_wins.h"

#include <QColor>
#include <QCoroTask>
#include <QPointer>
#include <optional>

class AuthService;
class LearningStatisticsService;
class LeaderboardService;
class UserManager;

// Who the statistics page's controller works with (they outlive it);
// nullptr: the program's own.
struct LearningStatisticsServices
{
    LearningStatisticsService *statistics = nullptr;
    LeaderboardService *leaderboard = nullptr;
    AuthService *auth = nullptr;
    UserManager *users = nullptr;
};

// The state of the learning statistics page: the statistics tab (the merged
// record, its achievements, loading and error) and the leaderboard tab (page
// 1 merged with the pages after it; its loading, error and whether more
// follows are those of the kit's paged list of its rows). It reloads on
// sign-in, on a change of the user record and 3 s after a learning session,
// clears both tabs on sign-out, and after each load announces the milestones
// the new figures reach for the first time.
//
// Every answer is checked against the load that asked for it: one of an
// earlier load (a newer load, a sign-out or another user came in between)
// changes nothing. Paging stops at a page that brings no new rows or fails,
// at the server's last page and at 100 rows. The delays (the milestone check, the set-up of the
// learning watcher, the reload after a session) are the controller's timers
// and go when the page closes.
class LearningStatisticsController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")
    Q_PROPERTY(bool hasStatistics READ hasStatistics NOTIFY statisticsChanged)
    // The default record while hasStatistics is false.
    Q_PROPERTY(LearningStatisticsDto statistics READ statisticsValue NOTIFY statisticsChanged)
    Q_PROPERTY(QList<LearningAchievement> achievements READ achievements NOTIFY statisticsChanged)
    Q_PROPERTY(QString learningAchievementLevel READ learningAchievementLevel NOTIFY statisticsChanged)
    Q_PROPERTY(int totalLearningDays READ totalLearningDays NOTIFY statisticsChanged)
    Q_PROPERTY(double averageDailyWords READ averageDailyWords NOTIFY statisticsChanged)
    Q_PROPERTY(bool hasLeaderboard READ hasLeaderboard NOTIFY leaderboardChanged)
    Q_PROPERTY(int pageSize READ pageSize CONSTANT)
    // The leaderboard as its tab draws it: the rows below the podium (a
    // list that grows in place as pages join; its loading, error and
    // canFetchMore are the leaderboard's, a load without a leaderboard held
    // is page 1's), places 1 to 3 (null where empty), the user's row pinned
    // to the bottom (null when there is none or it stands on the podium),
    // the rows held and the signed-in id.
    Q_PROPERTY(ListModelBase *leaderboardRows READ leaderboardRowsModel CONSTANT)
    Q_PROPERTY(QList<PodiumPlace> podiumPlaces READ podiumPlaces NOTIFY leaderboardChanged)
    Q_PROPERTY(bool hasPodium READ hasPodium NOTIFY leaderboardChanged)
    Q_PROPERTY(QVariant pinnedRow READ pinnedRowValue NOTIFY leaderboardChanged)
    Q_PROPERTY(int heldRows READ heldRows NOTIFY leaderboardChanged)
    Q_PROPERTY(QString signedInUserId READ signedInUserId NOTIFY leaderboardChanged)
    // The milestones by kind in their state on this device, read from the
    // store on each read; empty without statistics.
    Q_PROPERTY(QList<MilestoneGroup> milestoneGroups READ milestoneGroups NOTIFY milestonesChanged)
    QY_READONLY_PROPERTY(bool, hasError, setHasError, false)
    QY_READONLY_PROPERTY(QString, errorMessage, setErrorMessage)
    QY_READONLY_PROPERTY(int, currentTabIndex, setCurrentTabIndex, 0)

public:
    static constexpr int statisticsTab = 0;
    static constexpr int leaderboardTab = 1;
    static constexpr int leaderboardLimit = 100;
    // A row this close to the end of the rows held asks for the next page.
    static constexpr int preloadRows = 5;
    static constexpr qint64 milestoneCheckDelayMs = 500;
    static constexpr qint64 milestoneDialogDelayMs = 1000;
    static constexpr qint64 learningWatchDelayMs = 1000;
    static constexpr qint64 reloadAfterLearningMs = 3000;

    using Services = LearningStatisticsServices;

    // `initialTab` from the route's arguments; 1 opens the leaderboard tab.
    explicit LearningStatisticsController(std::optional<int> initialTab = std::nullopt, Services services = {});
    // "initialTab" of the route's argument map, when it is 0 or 1.
    static std::optional<int> initialTabOf(const QVariant &arguments);

    const std::optional<LearningStatisticsDto> &statistics() const { return m_statistics; }
    bool hasStatistics() const { return m_statistics.has_value(); }
    LearningStatisticsDto statisticsValue() const { return m_statistics.value_or(LearningStatisticsDto()); }
    const QList<LearningAchievement> &achievements() const { return m_achievements; }
    const std::optional<LeaderboardResponseDto> &leaderboard() const { return m_leaderboard; }
    bool hasLeaderboard() const { return m_leaderboard.has_value(); }
    int pageSize() const { return m_pageSize; }
    const QList<LeaderboardUserDto> &listRows() const { return m_listRows.items(); }
    ListModelBase *leaderboardRowsModel() { return &m_listRows; }
    // The last page that brought new rows (1 from the start of a load).
    int currentPage() const { return m_rowsPage; }
    QList<PodiumPlace> podiumPlaces() const;
    bool hasPodium() const;
    std::optional<LeaderboardUserDto> pinnedRow() const;
    QVariant pinnedRowValue() const;
    int heldRows() const { return m_leaderboard ? int(m_leaderboard->topUsers.size()) : 0; }
    QString signedInUserId() const;
    QList<MilestoneGroup> milestoneGroups() const;

    QString learningAchievementLevel() const;
    int totalLearningDays() const;
    double averageDailyWords() const;

    QCoro::Task<> loadStatistics();
    // Page 1 again (`forceRefresh`: not from the day's cache); the
    // leaderboard held goes at once.
    QCoro::Task<> loadLeaderboard(bool forceRefresh = false);
    // The next page while the server has more (nothing while a load runs).
    QCoro::Task<> loadMoreLeaderboard();
    QCoro::Task<> refreshData();
    QCoro::Task<> shareLearningStatistics();
    // Shows a loaded record: the statistics, its achievements and, after the
    // milestone delay, the first announcements it reaches.
    void applyStatistics(const LearningStatisticsDto &statistics);

    // The row at `position` of the leaderboard is being built: near the end
    // of the rows held, the next page loads.
    Q_INVOKABLE void checkPreload(int position);
    // The list row at `index` (counted below the podium) is being built:
    // its position for the preload is three further on.
    Q_INVOKABLE void listRowBuilt(int index) { checkPreload(index + 3); }
    // The error view's "重试": a fresh first page.
    Q_INVOKABLE void retryLeaderboard() { loadLeaderboard(true); }
    // The milestone card's share of an announced milestone not yet shared:
    // the statistics poster under the level text, then the share recorded.
    Q_INVOKABLE void shareMilestoneFromCard(const QString &id) { shareMilestone(id); }
    QCoro::Task<> shareMilestone(QString id);
    Q_INVOKABLE void switchTab(int index);
    // For the page: the same, not awaited.
    Q_INVOKABLE void retry() { loadStatistics(); }
    Q_INVOKABLE void refresh() { refreshData(); }
    Q_INVOKABLE void share() { shareLearningStatistics(); }
    // The today card's check-in poster of `statistics` (the record it shows).
    Q_INVOKABLE void shareDailyCheckIn(const LearningStatisticsDto &statistics);
    Q_INVOKABLE QString formatLearningDuration(qint64 minutes) const;
    Q_INVOKABLE QColor memoryStageColor(qint64 stage) const;
    Q_INVOKABLE QColor timeSlotColor(const QString &timeSlot) const;

Q_SIGNALS:
    void statisticsChanged();
    void leaderboardChanged();
    void milestonesChanged();

protected:
    void onInit() override;

private:
    LearningStatisticsService &statisticsService() const;
    LeaderboardService &leaderboardService() const;
    AuthService *auth() const;
    UserManager *users() const;
    bool isLoggedIn() const;
    // The controller still stands after an await: neither deleted nor closed.
    static bool alive(const QPointer<LearningStatisticsController> &self) { return self && !self->isClosed(); }

    void listenToLearningEvents();
    void checkMilestonesAfterLoad(const LearningStatisticsDto &statistics);
    void clearStatistics();
    void clearLeaderboard();
    void setLeaderboard(std::optional<LeaderboardResponseDto> board);
    QCoro::Task<Result<ListPage<LeaderboardUserDto>>> loadLeaderboardPage(int page, bool forceRefresh);

    Services m_services;
    std::optional<int> m_initialTab;
    std::optional<LearningStatisticsDto> m_statistics;
    QList<LearningAchievement> m_achievements;
    std::optional<LeaderboardResponseDto> m_leaderboard;
    GadgetListModel<LeaderboardUserDto> m_listRows;
    int m_rowsPage = 1;
    int m_pageSize = 20;
    // Tags the statistics loads: only the newest one's answer counts, and a
    // clear on sign-out drops every answer on its way (the leaderboard's
    // list does the same for its pages).
    NewestWins m_statisticsLoad;
};
