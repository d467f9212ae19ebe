/*
 * Runs the profile editor: it loads the profile, the gender catalogue and the learning streak side
 * by side, then saves the form or replaces the avatar. The loaded profile is kept apart from the
 * form fields, and comparing the two tells whether there are unsaved changes. Most work is done in
 * coroutines that outlive a single call, so after a wait each checks that the controller still
 * exists and is not closed before it touches a member. An avatar is saved on its own path, from
 * picking through compression and upload to the account update, and leaves the form alone.
 */
#include "profile_edit_controller.h"

#include "base/credential_mask.h"
#include "base/file_utils.h"
#include "base/session/user_manager.h"
#include "base/sp_service.h"
#include "base/upload/image_utils.h"
#include "domain/account/file_upload_utils.h"
#include "domain/statistics/learning_statistics_service.h"
#include "framework/clock.h"
#include "framework/navigation.h"
#include "logging/log_utils.h"
#include "modules/account/gender_service.h"
#include "domain/account/user_profile_service.h"
#include "platform/share_platform.h"
#include "widgets/toast_utils.h"

#include <QFileInfo>
#include <QLocale>
#include <QTimeZone>

namespace {
const QString profileEditControllerTag = QStringLiteral("ProfileEditController");
const QString profileSaveFailedText = QStringLiteral("保存失败，请稍后重试");
constexpr qint64 dayMs = 24 * 3600 * 1000;

void profileEditLog(const QString &message)
{
    LogUtils::printLog(profileEditControllerTag, message);
}

// Counts 1048576 bytes as one megabyte, so 1572864 bytes give 1.5; the size limits in uploadAvatar
// are compared in this unit.
double megabytes(qint64 bytes)
{
    return double(bytes) / 1048576.0;
}

// The local time as ISO 8601 text without a zone, to the millisecond.
QString avatarChangeTimeText(const QDateTime &time)
{
    // daysSinceAvatarChange parses this text back, and Qt reads an ISO text without a zone as
    // local time, so both ends must stay with local time. Milliseconds are padded to three digits:
    // 7 ms is written ".007".
    const QDateTime local = time.toLocalTime();
    return local.date().toString(Qt::ISODate) + u'T' + local.time().toString(u"HH:mm:ss.zzz");
}
} // namespace

ProfileEditController::ProfileEditController(QObject *parent) : ProfileEditController(Services {}, parent)
{ }

// The API is built from m_services, not from the parameter, which has been moved from by then.
// This relies on m_services being declared before m_api in the class.
ProfileEditController::ProfileEditController(Services services, QObject *parent)
    : BaseController(parent), m_services(std::move(services)), m_api(m_services.http)
{
    // uploadAvatar calls this function without testing it, so an empty one must be replaced here.
    if (!m_services.compress)
        m_services.compress = &ImageUtils::compressImg;
    // hasChanges is computed on demand, so whatever it compares has to announce it: the four form
    // fields and the loaded profile. The list needs signals of one and the same signature, because
    // the loop deduces a single pointer type.
    for (auto changed : {&ProfileEditController::usernameChanged, &ProfileEditController::emailChanged,
             &ProfileEditController::phoneChanged, &ProfileEditController::selectedGenderChanged,
             &ProfileEditController::originalProfileChanged})
        connect(this, changed, this, &ProfileEditController::hasChangesChanged);
    connect(this, &ProfileEditController::selectedGenderChanged, this, &ProfileEditController::genderFieldChanged);
}

// A service given in Services wins; null means the shared instance. It is looked up at each call,
// as in the two accessors below.
UserProfileService &ProfileEditController::profiles() const
{
    return m_services.profiles ? *m_services.profiles : UserProfileService::instance();
}

GenderService &ProfileEditController::genders() const
{
    return m_services.genders ? *m_services.genders : GenderService::instance();
}

LearningStatisticsService &ProfileEditController::statistics() const
{
    return m_services.statistics ? *m_services.statistics : LearningStatisticsService::instance();
}

void ProfileEditController::onInit()
{
    BaseController::onInit();
    // QCoro tasks start at once and go on after the returned task is dropped, so this load and the
    // next run side by side and neither waits for the other.
    loadUserProfileFast();
    loadGenderOptions();
    // After start-up's own steps: the figures are not needed for the first frame.
    Timers::nextTurn(this, [this] { loadLearningStatistics(); });
}

QVariant ProfileEditController::originalProfileValue() const
{
    return m_originalProfile ? QVariant::fromValue(*m_originalProfile) : QVariant();
}

void ProfileEditController::setOriginalProfile(std::optional<UserProfile> profile)
{
    // Setting an equal profile again stays silent, so a reload that brings nothing new triggers no
    // updates.
    if (m_originalProfile == profile)
        return;
    m_originalProfile = std::move(profile);
    Q_EMIT originalProfileChanged();
}

void ProfileEditController::setSelectedGender(UserGender gender)
{
    if (m_selectedGender == gender)
        return;
    m_selectedGender = gender;
    Q_EMIT selectedGenderChanged();
}

void ProfileEditController::setGenderOptionsByCategory(QList<GenderCategory> categories)
{
    if (m_genderOptionsByCategory == categories)
        return;
    m_genderOptionsByCategory = std::move(categories);
    Q_EMIT genderOptionsByCategoryChanged();
}

// Profile and form

QCoro::Task<> ProfileEditController::reloadUserProfile()
{
    return loadUserProfileFast();
}

QCoro::Task<> ProfileEditController::loadUserProfileFast()
{
    setIsLoading(true);
    QPointer self = this;
    const std::optional<UserProfile> profile = co_await profiles().getUserProfile(true);
    if (!self || gone()) {
        profileEditLog(QStringLiteral("控制器已销毁，跳过用户资料初始化"));
        co_return;
    }
    // The profile goes in before the form, since the form is compared with it; hasChanges may be
    // true for a moment until the last field is filled. A failed load passes nullopt: the form is
    // emptied, hasChanges is false and saveProfile refuses to run.
    setOriginalProfile(profile);
    initializeFormData(profile);
    profileEditLog(QStringLiteral("用户资料快速加载完成"));
    setIsLoading(false);
}

void ProfileEditController::initializeFormData(const std::optional<UserProfile> &profile)
{
    if (gone()) {
        profileEditLog(QStringLiteral("控制器已销毁，跳过表单数据初始化"));
        return;
    }
    setUsername(profile ? profile->username : QString());
    setEmail(profile ? profile->emailText() : QString());
    setPhone(profile ? profile->phoneText() : QString());
    setSelectedGender(profile ? profile->gender : UserGender::unknown);
}

bool ProfileEditController::hasChanges() const
{
    if (!m_originalProfile)
        return false;
    // The form side is trimmed, as saveProfile trims it, so a space typed after the name is not a
    // change. The avatar is not compared because uploadAvatar saves it by itself.
    return username().trimmed() != m_originalProfile->username || email().trimmed() != m_originalProfile->emailText()
        || phone().trimmed() != m_originalProfile->phoneText() || m_selectedGender != m_originalProfile->gender;
}

void ProfileEditController::resetForm()
{
    if (m_originalProfile)
        initializeFormData(m_originalProfile);
}

// Streak

QCoro::Task<> ProfileEditController::loadLearningStatistics()
{
    QPointer self = this;
    // The timer and the answer race for this flag: whichever comes first sets it and decides the
    // figure, and the other then does nothing. Without it, a late time-out would put 0 over a
    // loaded streak.
    m_streakSettled = false;
    addTimer(statisticsTimeoutMs, true, [this] {
        if (m_streakSettled)
            return;
        m_streakSettled = true;
        profileEditLog(QStringLiteral("学习统计数据加载超时（15秒），使用默认值"));
        profileEditLog(QStringLiteral("学习统计数据加载失败"));
        setContinuousLearningDays(0);
    });
    const std::optional<LearningStatisticsDto> figures = co_await statistics().getLearningStatistics();
    if (!self || gone()) {
        profileEditLog(QStringLiteral("控制器已销毁，跳过学习统计数据初始化"));
        co_return;
    }
    if (m_streakSettled) // the time-out came first
        co_return;
    m_streakSettled = true;
    if (!figures) {
        profileEditLog(QStringLiteral("学习统计数据加载失败"));
        setContinuousLearningDays(0);
        co_return;
    }
    setContinuousLearningDays(int(figures->continuousLearningDays));
    profileEditLog(u"学习统计数据加载完成: 连续学习"_qs + QString::number(figures->continuousLearningDays) + u"天"_qs);
}

// Avatar

std::optional<qint64> ProfileEditController::daysSinceAvatarChange() const
{
    const QString text = storedAvatarChangeTime.read(m_services.session.store(), m_services.session.userId());
    // No stored time, like an unreadable one below, gives nullopt, which changeAvatar takes as
    // leave to change the picture.
    if (text.isEmpty())
        return std::nullopt;
    const QDateTime last = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!last.isValid()) {
        profileEditLog(u"获取上次头像修改时间失败: 无法解析时间 "_qs + text);
        return std::nullopt;
    }
    // Truncated toward zero, so a time in the future gives negative days.
    return (Clock::current().nowMs() - last.toMSecsSinceEpoch()) / dayMs;
}

void ProfileEditController::changeAvatar()
{
    const std::optional<qint64> days = daysSinceAvatarChange();
    // Only whole days count: after 2 days and 23 hours the value is 2, and the wait shown is
    // avatarChangeDays minus 2.
    if (days && *days < avatarChangeDays) {
        ToastUtils::showWarning(u"每周只能修改一次头像，还需等待 "_qs + QString::number(avatarChangeDays - *days) + u" 天"_qs);
        return;
    }
    Q_EMIT avatarPickRequested();
}

void ProfileEditController::avatarPicked(const QUrl &file)
{
    // A picker may return a URL that is not a local file; its full text is then passed on as the
    // path. An empty URL ends here without a message.
    const QString path = file.isLocalFile() ? file.toLocalFile() : file.toString();
    if (path.isEmpty())
        return;
    const PickedFile picked = PickedFile::fromPath(path);
    uploadAvatar(picked.path, picked.name, picked.mimeType);
}

// The strings are taken by value because the coroutine still needs them after the caller's own
// have gone.
QCoro::Task<> ProfileEditController::uploadAvatar(QString path, QString pickedName, QString pickedMime)
{
    QPointer self = this;
    setIsUploadingAvatar(true);
    const double picked = megabytes(QFileInfo(path).size());
    const Result<QString> target = FileUtils::getCompressFilePath(path);
    bool compressed = false;
    if (target) {
        const QString source = path;
        const QString into = target.value();
        compressed = co_await m_services.compress(source, into);
        if (!self || gone())
            co_return;
    }
    // Stays empty when no file is small enough; the user has then been told why, and the upload
    // below is skipped.
    QString uploadPath;
    const QString limit = QString::number(pickedLimitMb, 'f', 1);
    const QString pickedText = QString::number(picked, 'f', 1);
    if (compressed) {
        const double copy = megabytes(QFileInfo(target.value()).size());
        // The copy must be under its own limit and also smaller than the original, as compressing
        // an already compact picture can make it grow. Otherwise the original is sent if it is
        // under pickedLimitMb.
        if (copy < compressedLimitMb && copy < picked) {
            uploadPath = target.value();
        } else if (picked < pickedLimitMb) {
            profileEditLog(u"压缩后图片仍较大("_qs + QString::number(copy, 'f', 2) + u" MB)，使用原图上传: "_qs
                + QString::number(picked, 'f', 2) + u" MB"_qs);
            uploadPath = path;
        } else {
            ToastUtils::showError(u"图片过大（"_qs + pickedText + u"MB），请选择小于 "_qs + limit + u"MB 的图片"_qs);
        }
    } else if (picked < pickedLimitMb) {
        profileEditLog(u"所有压缩方案都失败，原图大小: "_qs + QString::number(picked, 'f', 2) + u" MB（在允许范围内）"_qs);
        uploadPath = path;
    } else {
        ToastUtils::showError(u"图片过大（"_qs + pickedText + u"MB），压缩失败。请选择小于 "_qs + limit + u"MB 的图片"_qs);
    }
    if (!uploadPath.isEmpty()) {
        // The callback holds its own copy of the session rather than this, so it does not depend
        // on the controller's lifetime.
        const UploadContext context {m_api.http(), [session = m_services.session] { return session.userId(); }};
        const FileUploadUtils upload(context);
        const ImgUrlBean bean = co_await upload.uploadFile(uploadPath, pickedName, pickedMime);
        if (!self || gone())
            co_return;
        if (bean.storage && !bean.storage->backendStorageUrl.isEmpty()) {
            const QString url = bean.storage->backendStorageUrl;
            // Awaited before the uploading flag is cleared, so the page shows the upload as
            // running until the account update has ended, whether it succeeded or failed.
            co_await afterUpload(url);
            if (!self || gone())
                co_return;
        }
    }
    setIsUploadingAvatar(false);
}

QCoro::Task<> ProfileEditController::afterUpload(QString url)
{
    // The stored name and gender, not the form's: an avatar change saves no unsaved edit.
    const UserInfoBean stored = m_services.session.userInfo();
    UpdateUserInfoRequest request;
    request.avatar = url;
    // The name comes from the session record, else from the loaded profile, else it is empty. The
    // gender is set only when the record has one.
    request.nickname = stored.nickname.value_or(m_originalProfile ? m_originalProfile->username : QString());
    if (stored.gender)
        request.gender = UserGenders::code(UserGenders::fromCode(stored.gender));
    // The request is masked before it becomes text, so its raw form does not reach the log call.
    profileEditLog(u"头像更新参数: "_qs + jsonText(CredentialMask::masked(request.toJson(), CredentialMask::requestKeys())));
    QPointer self = this;
    const ApiResult<Ack> result = co_await m_api.updateUserInfo(request);
    if (!self || gone())
        co_return;
    profileEditLog(u"头像更新响应: statusCode="_qs + result.statusCodeText() + u", code="_qs + result.codeText());
    const ApiOutcome outcome = result.outcome();
    // The checks go from the transport to the answer's meaning: a failed HTTP call first, then an
    // ended session, then any other refusal, which shows the server's message. Each one returns,
    // so the records below change only after a success.
    if (!result.ok()) {
        profileEditLog(u"HTTP请求失败: statusCode="_qs + result.statusCodeText());
        ToastUtils::showError(QStringLiteral("网络请求失败"));
        co_return;
    }
    if (outcome == ApiOutcome::SessionEnded) {
        profileEditLog(u"用户未授权，可能需要重新登录: "_qs + result.message());
        ToastUtils::showError(QStringLiteral("用户未授权，请重新登录"));
        co_return;
    }
    if (outcome != ApiOutcome::Success) {
        profileEditLog(u"头像更新失败，业务状态码: "_qs + result.codeText() + u", 消息: "_qs + result.message());
        ToastUtils::showError(u"头像更新失败: "_qs + result.message());
        co_return;
    }
    profileEditLog(QStringLiteral("头像更新成功"));
    if (UserManager *users = m_services.session.users(); users && !users->userInfo().isEmpty()) {
        UserInfoBean changes;
        changes.avatar = url;
        const UserInfoBean record = users->userInfo().copyWith(changes);
        co_await users->saveLoginUserInfo(record);
        if (!self || gone())
            co_return;
        profileEditLog(u"已保存用户记录: "_qs + record.userId.value_or(QString()));
    }
    // Replaces only the picture in the loaded profile. The form fields are not filled again, so
    // unsaved edits survive an avatar change.
    if (m_originalProfile)
        setOriginalProfile(m_originalProfile->copyWith({.avatar = url}));
    if (SpService *store = m_services.session.store()) {
        const QString now = avatarChangeTimeText(Clock::current().now());
        // Written only after the server took the new picture, so a failed attempt does not start
        // the waiting period. The time is kept per user, so accounts sharing a device do not block
        // each other. A failed write is only logged.
        if (storedAvatarChangeTime.write(store, now, m_services.session.userId()))
            profileEditLog(u"已记录头像修改时间: "_qs + now);
        else
            profileEditLog(u"保存头像修改时间失败: "_qs + now);
    }
    ToastUtils::showSuccess(QStringLiteral("头像更新成功"));
}

// Save

QCoro::Task<> ProfileEditController::saveProfile()
{
    // A second save while one is running is dropped. The flag is raised only after the checks
    // below, so their early returns need not clear it.
    if (isSaving())
        co_return;
    if (!m_originalProfile) {
        ToastUtils::showError(QStringLiteral("用户资料不存在"));
        co_return;
    }
    const QString name = username().trimmed();
    if (name.isEmpty()) {
        ToastUtils::showWarning(QStringLiteral("用户名不能为空"));
        co_return;
    }
    setIsSaving(true);
    // An email or phone left blank is handed to copyWith as nullopt instead of an empty string;
    // other text is trimmed.
    const auto unlessEmpty = [](const QString &text) {
        const QString trimmed = text.trimmed();
        return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
    };
    const UserProfile profile
        = m_originalProfile->copyWith({.email = unlessEmpty(email()), .gender = m_selectedGender, .phone = unlessEmpty(phone()), .username = name});
    const UpdateUserInfoRequest request {profile.avatar, profile.username, profile.phone, UserGenders::code(profile.gender)};
    QPointer self = this;
    const ApiResult<Ack> result = co_await m_api.updateUserInfo(request);
    if (!self || gone())
        co_return;
    switch (result.outcome()) {
    case ApiOutcome::Network:
    case ApiOutcome::Timeout:
    case ApiOutcome::Server:
        profileEditLog(u"保存失败: statusCode="_qs + result.statusCodeText());
        ToastUtils::showError(profileSaveFailedText);
        break;
    case ApiOutcome::Success: {
        // The server accepts the profile first, then the session copy is written. The page closes
        // only if both worked; otherwise it stays open with the error and the form intact.
        const bool stored = co_await profiles().saveToSession(profile);
        if (!self || gone())
            co_return;
        if (stored) {
            ToastUtils::showSuccess(QStringLiteral("个人资料更新成功"));
            // This branch returns early and skips the reset at the end, so it clears the flag
            // itself. It does so before the signal and back(), which may close the editor; nothing
            // touches the controller after them.
            setIsSaving(false);
            Q_EMIT saved(profile);
            Navigation::instance().back(QVariant::fromValue(profile));
            co_return;
        }
        ToastUtils::showError(profileSaveFailedText);
        break;
    }
    case ApiOutcome::SessionEnded:
        profileEditLog(u"用户未授权(2004)，系统将自动退出登录: "_qs + result.message());
        ToastUtils::showError(QStringLiteral("用户登录过期，请重新登录"));
        break;
    case ApiOutcome::Refused:
        profileEditLog(u"保存失败: code="_qs + result.codeText() + u", message="_qs + result.message());
        // The server's own reason is shown when there is one, else the general text.
        ToastUtils::showError(result.message().isEmpty() ? profileSaveFailedText : result.message());
        break;
    }
    setIsSaving(false);
}

// Genders

QCoro::Task<> ProfileEditController::loadGenderOptions()
{
    setIsLoadingGenderOptions(true);
    QPointer self = this;
    const std::optional<QList<GenderOptionDto>> options = co_await genders().getAllGenderOptions();
    if (!self || gone()) {
        profileEditLog(QStringLiteral("控制器已销毁，跳过性别选项初始化"));
        co_return;
    }
    if (!options) {
        profileEditLog(QStringLiteral("性别选项加载失败"));
    } else {
        // Stored and announced before the second request, so the gender field can show its name
        // without waiting for the grouped list.
        m_genderOptions = *options;
        Q_EMIT genderFieldChanged();
        // Searches take tickets from the same counter. If the user starts one while this grouping
        // is on its way, the ticket is out of date and the full list does not replace the search's
        // result.
        const NewestWins::Ticket generation = m_groupingGeneration.next();
        const std::optional<QList<GenderCategory>> categories = co_await genders().getGenderOptionsByCategory();
        if (!self || gone()) {
            profileEditLog(QStringLiteral("控制器已销毁，跳过性别选项分类初始化"));
            co_return;
        }
        if (categories && m_groupingGeneration.isCurrent(generation))
            setGenderOptionsByCategory(*categories);
        profileEditLog(u"性别选项加载完成: "_qs + QString::number(m_genderOptions.size()) + u"个选项"_qs);
    }
    setIsLoadingGenderOptions(false);
}

QCoro::Task<> ProfileEditController::searchGenderOptions(QString query)
{
    const NewestWins::Ticket generation = m_groupingGeneration.next();
    QPointer self = this;
    // Stays unset when the service fails, and the list on show is then left alone. A search
    // without a match is different: it gives an empty list, which does replace the shown one.
    std::optional<QList<GenderCategory>> categories;
    // An empty query brings back the full grouping. The text is not trimmed, so a single space
    // counts as a search.
    if (query.isEmpty()) {
        categories = co_await genders().getGenderOptionsByCategory();
    } else {
        const std::optional<QList<GenderOptionDto>> found = co_await genders().searchGenderOptions(query);
        if (found)
            categories = GenderOptions::byCategory(*found);
    }
    // A newer search, or the editor closed, while this one was on its way: it shows nothing.
    if (!self || gone() || !m_groupingGeneration.isCurrent(generation) || !categories)
        co_return;
    setGenderOptionsByCategory(*categories);
}

void ProfileEditController::selectGenderByCode(int code)
{
    setSelectedGender(UserGenders::fromCode(code));
}

QString ProfileEditController::getGenderIcon(int code) const
{
    for (const GenderOptionDto &option : m_genderOptions)
        if (option.code == code)
            return option.icon;
    return QStringLiteral("person");
}

QString ProfileEditController::getGenderDisplayName(int code) const
{
    for (const GenderOptionDto &option : m_genderOptions)
        if (option.code == code)
            return option.name;
    // genderFieldIsFixed compares with this same text to learn that a code has no entry, so the
    // two must be changed together.
    return QStringLiteral("未知");
}

bool ProfileEditController::genderFieldIsFixed() const
{
    // Female, male and other read the same without a catalogue entry as on the profile card.
    const int code = selectedGenderCode();
    // True only for codes up to that of "other" that the catalogue does not name; the built-in
    // label and icon are then used. A higher code always goes through the catalogue, even when
    // that yields the fallback name.
    return code <= UserGenders::code(UserGender::other)
        && (m_genderOptions.isEmpty() || getGenderDisplayName(code) == u"未知");
}

QString ProfileEditController::genderFieldName() const
{
    return genderFieldIsFixed() ? UserGenders::label(m_selectedGender) : getGenderDisplayName(selectedGenderCode());
}

QString ProfileEditController::genderFieldIcon() const
{
    // Catalogue icon names need translating by materialIcon; the built-in ones are used as they
    // are.
    return genderFieldIsFixed() ? UserGenders::icon(m_selectedGender)
                                : GenderOptions::materialIcon(getGenderIcon(selectedGenderCode()));
}

void ProfileEditController::copyText(const QString &text)
{
    const Status copied = SharePlatform::copyText(text);
    if (copied)
        ToastUtils::showSuccess(QStringLiteral("复制成功"));
    else
        ToastUtils::showError(copied.error());
}

// Time zone

QString ProfileEditController::timezoneText(const QDateTime &local)
{
    const int offset = local.offsetFromUtc();
    const int hours = offset / 3600; // truncated toward zero
    // Taken from the absolute offset, so the minutes never carry a sign: -12600 seconds give hours
    // -3 and minutes 30, which reads "UTC-3:30".
    const int minutes = (std::abs(offset) / 60) % 60;
    // Only the plus is added by hand, since a negative number brings its own minus: 19800 seconds
    // become "UTC+5:30". For -1800 the hours are 0 and the sign would be lost, so the next step
    // writes "UTC-0" and the result is "UTC-0:30".
    QString text = u"UTC"_qs + (hours >= 0 ? u"+"_qs : QString()) + QString::number(hours);
    // West of UTC by less than an hour still reads with its minus sign.
    if (hours == 0 && offset < 0)
        text = u"UTC-0"_qs;
    if (minutes > 0)
        text += u':' + QStringLiteral("%1").arg(minutes, 2, 10, QLatin1Char('0'));
    const QTimeZone zone = local.timeZone();
    QString name = zone.displayName(local, QTimeZone::LongName, QLocale(QLocale::Chinese, QLocale::China));
    // Not every zone has a long name in Chinese; the zone's id then stands in the brackets.
    if (name.isEmpty())
        name = QString::fromUtf8(zone.id());
    return text + u" ("_qs + name + u')';
}

QString ProfileEditController::timezoneDisplayText()
{
    // Converted to the system zone first, because timezoneText takes both the offset and the name
    // from the time it is given.
    return timezoneText(Clock::current().now().toTimeZone(QTimeZone::systemTimeZone()));
}
