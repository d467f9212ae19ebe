/*
 * Builds the tab's profile from the session's user record and, unless told to skip them, figures
 * fetched from the statistics service. getUserProfile checks the sign-in and the user id before it
 * fetches, and getLearningStatistics reduces the reply to three figures. The feature entries come
 * from a fixed table and need no session.
 */
#include "user_profile_service.h"

#include "domain/statistics/learning_statistics_service.h"

UserProfileService::UserProfileService(
    LearningStatisticsService *statistics, StatisticsSession session, QObject *parent)
    : QObject(parent), m_statistics(statistics), m_session(session)
{ }

UserProfileService &UserProfileService::instance()
{
    // Created at the first call and not deleted, so no destructor runs for it during program exit.
    static UserProfileService *service = new UserProfileService;
    return *service;
}

LearningStatisticsService &UserProfileService::statistics() const
{
    return m_statistics ? *m_statistics : LearningStatisticsService::instance();
}

QCoro::Task<std::optional<UserProfile>> UserProfileService::getUserProfile(bool skipStatistics)
{
    if (!m_session.isLoggedIn())
        co_return std::nullopt;
    // A copy taken before the await, so the profile describes the user who was signed in when the
    // call began.
    const UserInfoBean user = m_session.userInfo();
    if (user.userId.value_or(QString()).isEmpty())
        co_return std::nullopt;
    LearningStatisticsSummary figures;
    if (!skipStatistics) {
        QPointer self = this;
        figures = co_await getLearningStatistics();
        // The object may have been destroyed during the fetch; the caller then gets no profile.
        if (!self)
            co_return std::nullopt;
    }
    std::optional<UserProfile> profile = UserProfile::fromUser(user, figures);
    co_return profile;
}

QCoro::Task<LearningStatisticsSummary> UserProfileService::getLearningStatistics()
{
    const std::optional<LearningStatisticsDto> statistics = co_await this->statistics().getLearningStatistics();
    LearningStatisticsSummary figures;
    // Without a reply the summary keeps its initial values, so a failed fetch still yields a
    // profile.
    if (statistics) {
        figures.wordsLearned = statistics->totalLearnedWords;
        figures.wordsToReview = statistics->totalReviewWords;
        figures.consecutiveDays = statistics->continuousLearningDays;
    }
    co_return figures;
}

QList<FeatureService> UserProfileService::getFeatureServices()
{
    struct Row
    {
        const char *id;
        const char16_t *title;
        const char *icon;
        QRgb color;
        bool hidden;
    };
    static const Row rows[] = {
        {"study_record", u"学习记录", "history", 0xFF2196F3, false},
        {"study_settings", u"学习设置", "settings", 0xFF4CAF50, false},
        {"favorite_words", u"收藏单词", "favorite", 0xFFE91E63, false},
        {"invite_friends", u"邀请奖励", "card_giftcard", 0xFFFF5722, false},
        {"help_center", u"帮助中心", "help", 0xFF4CAF50, false},
        {"my_wordbook", u"我的词书", "book", 0xFF9C27B0, false},
        {"about_us", u"关于我们", "info", 0xFFFFC107, false},
        {"customer_service", u"联系客服", "support_agent", 0xFF07C160, false},
        {"rate_app", u"给我们评分", "star_rate", 0xFFFFD700, true},
    };
    QList<FeatureService> entries;
    // The colours are written as alpha, red, green, blue, and fromRgba keeps the alpha: 0xFF2196F3
    // is opaque with red 33, green 150 and blue 243.
    for (const Row &row : rows)
        entries.append({QString::fromLatin1(row.id), QString::fromUtf16(row.title), QString::fromLatin1(row.icon),
            QColor::fromRgba(row.color), row.hidden});
    return entries;
}
