/*
 * Builds the signed-in user's profile from the session record and carries edits back to the server
 * and the session. For reading, getUserProfile checks the sign-in, copies the record and, unless
 * told to skip them, awaits the statistics before joining the two. For writing, updateUserProfile
 * sends the request first and calls saveToSession only after a success, so the local record
 * follows the server. Both hold a QPointer to the service across their first await and give up if
 * it is gone.
 */
#include "user_profile_service.h"

#include "base/credential_mask.h"
#include "base/session/user_manager.h"
#include "domain/statistics/learning_statistics_service.h"
#include "logging/log_utils.h"

namespace {
const QString userProfileServiceTag = QStringLiteral("UserProfileService");

void userProfileServiceLog(const QString &message)
{
    LogUtils::printLog(userProfileServiceTag, message);
}
} // namespace

UserProfileService::UserProfileService(
    LearningStatisticsService *statistics, StatisticsSession session, QObject *parent, HttpUtils *http)
    : QObject(parent), m_statistics(statistics), m_session(session), m_api(http)
{ }

UserProfileService &UserProfileService::instance()
{
    // Created at the first call and never deleted, so it has no destructor run at program exit.
    static UserProfileService *service = new UserProfileService;
    return *service;
}

LearningStatisticsService &UserProfileService::statistics() const
{
    // Looked up at each use. The QPointer turns null when the given service is destroyed, so the
    // shared one also takes over then.
    return m_statistics ? *m_statistics : LearningStatisticsService::instance();
}

QCoro::Task<std::optional<UserProfile>> UserProfileService::getUserProfile(bool skipStatistics)
{
    if (!m_session.isLoggedIn())
        co_return std::nullopt;
    // A copy taken before the await: the profile shows the record as it was at the call, even if
    // the session changes during the fetch.
    const UserInfoBean user = m_session.userInfo();
    if (user.userId.value_or(QString()).isEmpty())
        co_return std::nullopt;
    LearningStatisticsSummary figures;
    if (!skipStatistics) {
        QPointer self = this;
        figures = co_await getLearningStatistics();
        if (!self)
            co_return std::nullopt;
    }
    std::optional<UserProfile> profile = UserProfile::fromUser(user, figures);
    co_return profile;
}

QCoro::Task<LearningStatisticsSummary> UserProfileService::getLearningStatistics()
{
    // The new local already hides the member function of the same name within its own initialiser,
    // hence `this->`.
    const std::optional<LearningStatisticsDto> statistics = co_await this->statistics().getLearningStatistics();
    LearningStatisticsSummary figures;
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
    // Colours are 0xAARRGGBB: 0xFF2196F3 is opaque with red 0x21, green 0x96 and blue 0xF3.
    // fromRgba below keeps the alpha byte.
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
    for (const Row &row : rows)
        entries.append({QString::fromLatin1(row.id), QString::fromUtf16(row.title), QString::fromLatin1(row.icon),
            QColor::fromRgba(row.color), row.hidden});
    return entries;
}

QCoro::Task<bool> UserProfileService::updateUserProfile(UserProfile profile)
{
    const UpdateUserInfoRequest request {profile.avatar, profile.username, profile.phone, UserGenders::code(profile.gender)};
    userProfileServiceLog(u"开始调用updateUserInfo API: "_qs + jsonText(CredentialMask::masked(request.toJson(), CredentialMask::requestKeys())));
    QPointer self = this;
    const ApiResult<Ack> result = co_await m_api.updateUserInfo(request);
    if (!self)
        co_return false;
    switch (result.outcome()) {
    case ApiOutcome::Network:
    case ApiOutcome::Timeout:
    case ApiOutcome::Server:
        userProfileServiceLog(u"HTTP请求失败: statusCode="_qs + result.statusCodeText()
            + u", body为空: "_qs + (result.body ? u"false"_qs : u"true"_qs));
        co_return false;
    case ApiOutcome::SessionEnded:
        userProfileServiceLog(u"用户未授权(2004): "_qs + result.message() + u" - 系统将自动退出登录并跳转到登录页"_qs);
        co_return false;
    case ApiOutcome::Refused:
        userProfileServiceLog(u" 更新失败: code="_qs + result.codeText() + u", message="_qs + result.message());
        co_return false;
    case ApiOutcome::Success:
        break;
    }
    // Reached only on Success, as the other outcomes return above. False here means the server has
    // the new values but the session's record was not updated.
    const bool stored = co_await saveToSession(profile);
    if (stored)
        userProfileServiceLog(u" 更新用户资料成功: "_qs + profile.username + u" (code: "_qs + result.codeText() + u")"_qs);
    co_return stored;
}

QCoro::Task<bool> UserProfileService::saveToSession(UserProfile profile)
{
    UserManager *users = m_session.users();
    if (!users || users->userInfo().isEmpty())
        co_return false;
    // Only these four fields are set, so the merge leaves the rest of the record alone; a changed
    // email in the profile is not carried over. The base is the record as it stands now, after the
    // server's reply.
    UserInfoBean changes;
    changes.nickname = profile.username;
    changes.avatar = profile.avatar;
    changes.phone = profile.phone;
    changes.gender = UserGenders::code(profile.gender);
    const UserInfoBean record = users->userInfo().copyWith(changes);
    co_await users->saveLoginUserInfo(record);
    // After the await only the local record is read, no member of the service.
    userProfileServiceLog(u"已保存用户记录: "_qs + record.userId.value_or(QString()));
    co_return true;
}
