#pragma once

#include "base/base_controller.h"
#include "domain/statistics/leaderboard_dto.h"
#include "domain/statistics/learning_statistics_service.h"
#include "domain/statistics/statistics_session.h"
#include "framework/list_model.h"
#include "framework/newest_wins.h"
#include "modules/mine/mine_data_coordinator.h"
#include "domain/account/user_profile.h"

#include <QCoroTask>
#include <qcoroqmltask.h>
#include <QPointer>
#include <QVariant>
#include <QVariantMap>
#include <optional>

// What a feature entry of the Me tab opens.
struct MineFeatureTarget
{
    enum class Kind { none, route, page, webPage, review };
    Kind kind = Kind::none;
    QString address {}; // the route's name, the page's file or the web address
    QString title {}; // of the web page
    QVariantMap properties {}; // of the page
    bool recordsTab = false; // the shell keeps the Me tab first

    bool operator==(const MineFeatureTarget &) const = default;
};

// The Me tab's controller, kept for the life of the process: the signed-in
// user's profile, the feature entries, the user's own leaderboard row and
// the loading flag, loaded through the coordinator with the options each
// occasion calls for (first load, pull-to-refresh, sign-in, sign-out, a new
// user record, finished learning, switching to the tab). It keeps the
// launcher badge at the number of words due and opens what the entries
// stand for.
//
// One guard keeps the watchers' loads from piling up: a load asked for while
// one runs is dropped; a refresh passes it by. A sign-out clears the guard,
// and a load or background row begun in an earlier session (before a
// sign-out or a change of token) changes nothing when it ends: no profile,
// rank, badge or toast of the user who left.
class MineController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")
    // The profile, or null while there is none.
    Q_PROPERTY(QVariant userProfile READ userProfileValue NOTIFY userProfileChanged)
    Q_PROPERTY(ListModelBase *featureServices READ featureModel CONSTANT)
    // The statistics card's rank: the user's leaderboard row (null without
    // one) and the last movement of the rank (null when none), read again
    // whenever the row is.
    Q_PROPERTY(QVariant userRanking READ userRankingValue NOTIFY userRankingChanged)
    Q_PROPERTY(QVariant rankChange READ rankChangeValue NOTIFY userRankingChanged)
    // The session's sign-in, which the page's state and taps follow.
    Q_PROPERTY(bool isLoggedIn READ isLoggedIn NOTIFY isLoggedInChanged)
    // The bell's count: getTotalUnreadCount, told again when it may change.
    Q_PROPERTY(int totalUnreadCount READ getTotalUnreadCount NOTIFY totalUnreadCountChanged)
    // A copy of the feature entries for the grid, told again with each new list.
    Q_PROPERTY(QList<FeatureService> featureServiceList READ featureServices NOTIFY featureServicesChanged)

public:
    struct Options
    {
        // Owned by the controller; nullptr: one over the program's services.
        MineDataCoordinator *coordinator = nullptr;
        // Whose sign-in the tab follows: the program's by default.
        StatisticsSession session;
        // Asked for the check-in share's figures; nullptr: the program's.
        LearningStatisticsService *statistics = nullptr;
    };

    explicit MineController(QObject *parent = nullptr);
    explicit MineController(Options options, QObject *parent = nullptr);

    const std::optional<UserProfile> &userProfile() const { return m_userProfile; }
    QVariant userProfileValue() const;
    const std::optional<LeaderboardUserDto> &userRanking() const { return m_userRanking; }
    QVariant userRankingValue() const;
    QVariant rankChangeValue() const;
    const QList<FeatureService> &featureServices() const { return m_featureServices.items(); }
    ListModelBase *featureModel() { return &m_featureServices; }
    bool isLoggedIn() const { return m_session.isLoggedIn(); }

    // Pull-to-refresh, also after the profile editor and when the program
    // goes to the background; it passes the guard by.
    Q_INVOKABLE QCoro::Task<> refreshData();
    // The same for QML, which awaits it as a promise.
    Q_INVOKABLE QCoro::QmlTask refresh() { return refreshData(); }
    // The profile's unread messages and notifications and the unread announcements.
    Q_INVOKABLE int getTotalUnreadCount() const;
    // The leaderboard's last movement of the user's rank.
    std::optional<RankChange> rankChange() const;
    Q_INVOKABLE void handleFeatureServiceTap(const QString &id);
    // Makes the shell's current tab the Me tab.
    Q_INVOKABLE void recordCurrentTabState();
    // The app bar's share: today's check-in poster, when today has figures.
    QCoro::Task<> shareDailyCheckIn();
    Q_INVOKABLE QCoro::QmlTask shareCheckIn() { return shareDailyCheckIn(); }
    // The sign-out button's action: signs out and says so.
    Q_INVOKABLE void signOut();
    // Told by the shell when the Me tab becomes the current one.
    void onTabSelected();

    static MineFeatureTarget featureTarget(const QString &id);

    static constexpr qint64 loginDelayMs = 100;
    // A switch to the tab this soon after the first load checks no announcements.
    static constexpr qint64 announcementPauseMs = 3000;
    static constexpr int tabIndex = 4;

Q_SIGNALS:
    void userProfileChanged();
    void userRankingChanged();
    void totalUnreadCountChanged();
    void isLoggedInChanged();
    void featureServicesChanged();

protected:
    void onInit() override;
    void onReady() override;

private:
    QCoro::Task<> loadDataSafe(MineLoadOptions options);
    QCoro::Task<> loadInitialDataSafe();
    QCoro::Task<> loadData(MineLoadOptions options);
    void applyResult(const MineLoadResult &result, const MineLoadOptions &options);
    void updateAppBadge(qint64 count, bool silent);
    void clearUserData();
    void setUserProfile(std::optional<UserProfile> profile);
    void setUserRanking(std::optional<LeaderboardUserDto> row);
    QString signedInUserId() const;
    void onLoginStateChanged();
    void onUserInfoChanged();
    void watchLearningCompleted();
    void open(const MineFeatureTarget &target);

    MineDataCoordinator *m_coordinator;
    StatisticsSession m_session;
    QPointer<LearningStatisticsService> m_statistics;
    std::optional<UserProfile> m_userProfile;
    std::optional<LeaderboardUserDto> m_userRanking;
    GadgetListModel<FeatureService> m_featureServices;
    std::optional<QString> m_currentUserId;
    bool m_isLoadingData = false;
    // Grows with each sign-out's clearing: a load begun before it no longer
    // holds the guard or the loading flag.
    NewestWins m_clears;
    int m_runningLoads = 0;
    std::optional<qint64> m_readyMs;
    bool m_watchesTab = false;
};
