/*
 * Keeps the current user's study settings as an int array in memory, with a static table mapping
 * each enum value to its entry in the store. Loading reads every entry for the current user id and
 * saving writes every entry back; a toggle changes the array first, applies its audio rule, saves,
 * then toasts. Sign-in and a change of user info reload the array, while signing out puts it back
 * to the defaults. The reminder, badge and cache methods hold no state here: they look up the
 * installed services on each call, wait for them and then toast.
 */
#include "study_settings_controller.h"

#include "base/session/auth_service.h"
#include "base/session/user_manager.h"
#include "base/sp_service.h"
#include "domain/settings/study_settings_services.h"
#include "logging/log_utils.h"
#include "speech/hybrid_tts_service.h"
#include "speech/tts_settings_manager.h"
#include "widgets/toast_utils.h"

namespace {
const QString studySettingsTag = QStringLiteral("StudySettingsController");

void studySettingsLog(const QString &message)
{
    LogUtils::printLog(studySettingsTag, message);
}

using Stored = StudySettingsController::Stored;

// Readers of other features take these straight from the store: keep the
// keys, the kinds and the defaults as they are.
// In the order of StudySettingsController::Setting.
const std::array<Stored, StudySettingsController::SettingCount> studySettingsTable = {{
    {&StudySettingsStore::cardTilt},
    {&StudySettingsStore::spellingStage},
    {&StudySettingsStore::traditionalMuteQuestionAutoplay},
    {&StudySettingsStore::flashcardFrontMuteAutoplay},
    {&StudySettingsStore::simultaneousAudio},
    {&StudySettingsStore::flashcardFrontShowChinese},
    {&StudySettingsStore::progressiveSpellingSkipped},
    {&StudySettingsStore::morphologyAnalysis},
    {&StudySettingsStore::pronunciationSharing},
    {&StudySettingsStore::caseRelation},
    {&StudySettingsStore::progressivePreviewTranslationHidden},
    {nullptr, &StudySettingsStore::progressiveWordsPerGroup},
    {&StudySettingsStore::progressiveSpellingKeyboard},
    {&StudySettingsStore::listeningSpellingModeMeaning},
    {&StudySettingsStore::rootAnalysis},
}};

// The success toast of a toggle: the label followed by the word for the new
// state, with nothing between them. Toggles not listed show none.
struct ToggleToast
{
    // A toast is matched by this value, not by its position, so these rows need no particular
    // order.
    StudySettingsController::Setting setting;
    const char16_t *label;
    const char16_t *on;
    const char16_t *off;
};
// An empty label means that the on and off texts are whole sentences. "On" describes the flag, not
// the feature: with the preview translation flag on, the toast is "渐进式学习预览阶段翻译已隐藏".
constexpr ToggleToast studySettingsToasts[] = {
    {StudySettingsController::RootAnalysis, u"词根分析显示", u"已开启", u"已关闭"},
    {StudySettingsController::PronunciationSharing, u"用户发音分享", u"已开启", u"已关闭"},
    {StudySettingsController::CaseRelation, u"接格关系显示", u"已开启", u"已关闭"},
    {StudySettingsController::MorphologyAnalysis, u"形态学分析显示", u"已开启", u"已关闭"},
    {StudySettingsController::ProgressiveSpellingSkipped, u"跳过渐进式学习拼写阶段", u"已开启", u"已关闭"},
    {StudySettingsController::ProgressivePreviewTranslationHidden, u"渐进式学习预览阶段翻译", u"已隐藏", u"已显示"},
    {StudySettingsController::ListeningSpellingModeMeaning, u"", u"已切换为看意思拼写模式", u"已切换为听力拼写模式"},
    {StudySettingsController::ProgressiveSpellingKeyboard, u"", u"已切换为键盘输入模式", u"已切换为字母选择模式"},
};

QString onOff(bool on)
{
    return on ? QStringLiteral("已开启") : QStringLiteral("已关闭");
}

// Pads with zeros to a width of two: 7 gives "07" and 30 stays "30".
QString twoDigits(int number)
{
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

// Falls back to a default Reminder both when no services are installed and when the installed ones
// have no reminder. The property getters come through here on every read, so nothing is cached and
// studyReminderChanged only has to prompt a new read.
StudySettingsServices::Reminder installedReminder()
{
    const std::shared_ptr<StudySettingsServices> services = StudySettingsServices::installed();
    const std::optional<StudySettingsServices::Reminder> reminder = services ? services->reminder() : std::nullopt;
    return reminder.value_or(StudySettingsServices::Reminder());
}

// The device-wide autoplay of the speech service, turned on when it is off.
void ensureSpeechAutoplay()
{
    HybridTtsService *tts = HybridTtsService::to();
    // Autoplay is only ever switched on here. Turning a study setting off again leaves it on.
    if (tts && !tts->autoPlay())
        tts->setAutoPlay(true);
}
} // namespace

const Stored &StudySettingsController::stored(Setting setting)
{
    // The enum value is the row index, so a new setting needs its row at the same place in the
    // table. A row left out at the end would have two null pointers, and Stored would then
    // dereference the null count.
    return studySettingsTable[setting];
}

StudySettingsController::StudySettingsController(QObject *parent) : StudySettingsController(nullptr, parent) {}

// Remembers whether a manager was passed in, because m_users alone cannot tell "none given" from
// "given and since destroyed".
StudySettingsController::StudySettingsController(UserManager *users, QObject *parent)
    : BaseController(parent), m_users(users), m_sharedUsers(users == nullptr)
{
    // The getters return the defaults until onInit loads the stored values, for example 5 words
    // per group. The first load therefore signals only if something stored differs from them.
    for (int setting = 0; setting < SettingCount; ++setting)
        m_values[setting] = studySettingsTable[setting].fallback();
    // The property is CONSTANT, so the list is filled once here and must not change later.
    // selectedCategoryIndex refers to these positions: 0, its initial value, is the learning goal
    // entry.
    m_categories = {
        {QStringLiteral("flag"), QStringLiteral("学习目标"), QStringLiteral("每日学习计划")},
        {QStringLiteral("record_voice_over"), QStringLiteral("TTS语音"), QStringLiteral("语音引擎与参数")},
        {QStringLiteral("play_circle_outline"), QStringLiteral("播放策略"), QStringLiteral("自动播放与模式")},
        {QStringLiteral("palette"), QStringLiteral("外观与显示"), QStringLiteral("主题、字体与界面")},
        {QStringLiteral("abc"), QStringLiteral("专项学习"), QStringLiteral("字母等专项内容")},
        {QStringLiteral("settings"), QStringLiteral("系统与账号"), QStringLiteral("账号与系统设置")},
    };
}

UserManager *StudySettingsController::users() const
{
    // The shared manager is looked up on each call. A manager that was passed in and has been
    // destroyed gives null here rather than silently switching to the shared one.
    return m_sharedUsers ? UserManager::instance() : m_users.data();
}

QString StudySettingsController::userId() const
{
    UserManager *manager = users();
    return manager ? manager->getUserid() : QString();
}

void StudySettingsController::onInit()
{
    BaseController::onInit();
    // Loads once up front, since the watches below report only later changes.
    loadStudySettings();
    // Both react at once, before the sign-in or sign-out goes on.
    if (const AuthService *auth = AuthService::to()) {
        watch(auth, &AuthService::isLoggedInChanged, [this, auth] {
            if (auth->isLoggedIn()) {
                studySettingsLog(QStringLiteral("用户登录，重新加载学习设置"));
                loadStudySettings();
            } else {
                studySettingsLog(QStringLiteral("用户退出登录，重置学习设置"));
                resetToDefaultSettings();
            }
        });
    }
    if (const UserManager *manager = users()) {
        // A sign-in may reach both this watch and the one above. The second load is harmless,
        // because it signals nothing when the values are the same.
        watch(manager, &UserManager::userInfoChanged, [this] {
            studySettingsLog(QStringLiteral("用户信息变化，重新加载学习设置"));
            loadStudySettings();
        });
    }
}

void StudySettingsController::loadStudySettings()
{
    const QString user = userId();
    const SpService *store = SpService::to();
    bool changed = false;
    // All values are replaced before the single signal goes out, so a slot never sees a mix of two
    // users' settings.
    for (int setting = 0; setting < SettingCount; ++setting) {
        // Not validated: a count stored from elsewhere shows as it is.
        const int value = studySettingsTable[setting].read(store, user);
        changed = changed || m_values[setting] != value;
        m_values[setting] = value;
    }
    if (changed)
        Q_EMIT settingsChanged();
}

void StudySettingsController::saveSettings() const
{
    // Without a store the change stays in memory only.
    SpService *store = SpService::to();
    if (!store)
        return;
    const QString user = userId();
    for (int setting = 0; setting < SettingCount; ++setting)
        studySettingsTable[setting].write(store, user, m_values[setting]);
}

// Changes memory and signals, but does not save. The caller saves once after its last change.
void StudySettingsController::set(Setting setting, int value)
{
    if (m_values[setting] == value)
        return;
    m_values[setting] = value;
    Q_EMIT settingsChanged();
}

void StudySettingsController::toggle(Setting setting)
{
    // Works on flags, whose values are 0 and 1. A count of 5 would become 0 here, which is why the
    // word count has its own setter.
    const bool on = !m_values[setting];
    set(setting, on);
    if (on) {
        // Simultaneous audio and the question mute exclude each other, so turning one on clears
        // the other. With the mute on, toggling simultaneous audio sets it to 1, sets the mute to
        // 0 and turns on speech autoplay. Turning either off leaves its counterpart alone.
        switch (setting) {
        case SimultaneousAudio:
            set(TraditionalQuestionAutoplayMuted, false);
            ensureSpeechAutoplay();
            break;
        case TraditionalQuestionAutoplayMuted:
            set(SimultaneousAudio, false);
            ensureSpeechAutoplay();
            break;
        case FlashcardFrontAutoplayMuted:
            ensureSpeechAutoplay();
            break;
        default:
            break;
        }
    }
    // Comes after the switch so that the counterpart cleared there is stored along with the
    // toggled setting.
    saveSettings();
    for (const ToggleToast &toast : studySettingsToasts) {
        if (toast.setting == setting)
            ToastUtils::showSuccess(QString::fromUtf16(toast.label) + QString::fromUtf16(on ? toast.on : toast.off));
    }
}

void StudySettingsController::setProgressiveWordsPerGroup(int count)
{
    // The three tests leave exactly 5, 10, 15 and 20: 0 fails the first, 25 the second and 12 the
    // third. A refused count changes and saves nothing.
    if (count < 5 || count > 20 || count % 5 != 0) {
        ToastUtils::showError(QStringLiteral("每组单词数量必须是 5、10、15 或 20"));
        return;
    }
    set(ProgressiveWordsPerGroup, count);
    // Saves and toasts even when the count was already set, as set() returns early without telling
    // the caller.
    saveSettings();
    ToastUtils::showSuccess(u"已设置为每组 " + QString::number(count) + u" 个单词");
}

void StudySettingsController::reloadSettingsForNewUser()
{
    studySettingsLog(QStringLiteral("用户切换，重新加载学习设置"));
    loadStudySettings();
    studySettingsLog(QStringLiteral("学习设置重新加载完成"));
}

void StudySettingsController::resetToDefaultSettings()
{
    // Not saved: the signed-out device loads its own right after.
    bool changed = false;
    for (int setting = 0; setting < SettingCount; ++setting) {
        const int fallback = studySettingsTable[setting].fallback();
        changed = changed || m_values[setting] != fallback;
        m_values[setting] = fallback;
    }
    if (changed)
        Q_EMIT settingsChanged();
    // The speech settings are reset too, even if no study setting differed from its default.
    if (TtsSettingsManager *speech = TtsSettingsManager::to())
        speech->resetToDefaultSettings();
    studySettingsLog(QStringLiteral("学习设置已重置为默认值"));
}

bool StudySettingsController::studyReminderEnabled() const
{
    return installedReminder().enabled;
}

int StudySettingsController::studyReminderHour() const
{
    return installedReminder().hour;
}

int StudySettingsController::studyReminderMinute() const
{
    return installedReminder().minute;
}

QCoro::Task<> StudySettingsController::switchStudyReminder()
{
    // The local shared_ptr keeps the services alive while the coroutine is suspended below.
    const std::shared_ptr<StudySettingsServices> services = StudySettingsServices::installed();
    const std::optional<StudySettingsServices::Reminder> reminder = services ? services->reminder() : std::nullopt;
    if (!reminder) {
        ToastUtils::showError(QStringLiteral("学习提醒服务未初始化"));
        co_return;
    }
    // The controller may be destroyed during the wait, so the signal is sent only if it still
    // exists. The toast uses no member and is shown either way.
    QPointer self = this;
    const bool enabled = !reminder->enabled;
    co_await services->setReminderEnabled(enabled);
    ToastUtils::showSuccess(u"学习提醒" + onOff(enabled));
    if (self)
        Q_EMIT studyReminderChanged();
}

QCoro::Task<> StudySettingsController::changeStudyReminderTime(int hour, int minute)
{
    const std::shared_ptr<StudySettingsServices> services = StudySettingsServices::installed();
    if (!services || !services->reminder()) {
        ToastUtils::showError(QStringLiteral("学习提醒服务未初始化"));
        co_return;
    }
    QPointer self = this;
    co_await services->setReminderTime(hour, minute);
    // Hour 8 and minute 5 read "08:05".
    ToastUtils::showSuccess(u"提醒时间已设置为 " + twoDigits(hour) + u':' + twoDigits(minute));
    if (self)
        Q_EMIT studyReminderChanged();
}

QCoro::Task<> StudySettingsController::sendReminderForTest()
{
    const std::shared_ptr<StudySettingsServices> services = StudySettingsServices::installed();
    if (!services || !services->reminder()) {
        ToastUtils::showError(QStringLiteral("学习提醒服务未初始化"));
        co_return;
    }
    // The service only logs when the notification could not be shown.
    co_await services->sendTestReminder();
    ToastUtils::showSuccess(QStringLiteral("测试提醒已发送，请查看通知栏"));
}

QCoro::Task<> StudySettingsController::switchBadgeNotification()
{
    const std::shared_ptr<StudySettingsServices> services = StudySettingsServices::installed();
    // An empty optional means there is no badge service, which differs from a badge that is
    // switched off. Only the latter can be flipped.
    const std::optional<bool> badge = services ? services->badgeEnabled() : std::nullopt;
    if (!badge) {
        ToastUtils::showError(QStringLiteral("角标服务未初始化"));
        co_return;
    }
    const bool enabled = !*badge;
    co_await services->setBadgeEnabled(enabled);
    ToastUtils::showSuccess(u"角标通知" + onOff(enabled));
}

QCoro::Task<StudySettingsController::CacheClearing> StudySettingsController::clearAppCache()
{
    CacheClearing run;
    studySettingsLog(QStringLiteral("开始清理应用缓存"));
    const std::shared_ptr<StudySettingsServices> services = StudySettingsServices::installed();
    // Without services the result has no successes and no lines; the failure goes to the toast and
    // the log only.
    if (!services) {
        const QString failure = QStringLiteral("缓存清理失败: 缓存清理服务未安装");
        ToastUtils::showError(failure);
        studySettingsLog(failure);
        co_return run;
    }
    // The list is held for the whole run, so the step being awaited stays valid while the
    // coroutine is suspended.
    const QList<AppCacheStep> steps = services->cacheSteps();
    for (const AppCacheStep &step : steps) {
        const std::optional<Status> outcome = co_await step.run();
        // A step with no outcome counts neither as success nor as failure and leaves no line.
        if (!outcome)
            continue;
        QString line = outcome->ok() ? step.successLine : step.failurePrefix + outcome->error();
        if (outcome->ok())
            ++run.succeeded;
        // A successful step may have an empty line: it is counted above but not logged.
        if (!line.isEmpty()) {
            studySettingsLog(line);
            run.lines.append(std::move(line));
        }
    }
    // The total is the constant 13, not the number of steps that reported. If one of 13 steps
    // fails and another has no outcome, this reads "11/13".
    const QString count = QString::number(run.succeeded) + u'/' + QString::number(cacheStepCount);
    ToastUtils::showSuccess(u"缓存清理完成 (" + count + u')');
    studySettingsLog(u"应用缓存清理完成: " + count);
    co_return run;
}
