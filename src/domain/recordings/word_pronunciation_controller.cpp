/*
 * Keeps the recordings of the current word in two lists, everybody's and the signed-in user's, and
 * leads through recording, uploading, playing and deleting. initWordPronunciations has to set the
 * word before a list can load or a recording can be sent. A finished recording becomes m_pending
 * and goes through uploadPending to uploadAudioFile; its file stays until it is uploaded, given up
 * or replaced. The coroutines share this state, so those that use members after a wait first check
 * that the controller still exists, and the list loads also check that the word is the same.
 */
#include "word_pronunciation_controller.h"

#include "base/session/auth_service.h"
#include "base/session/user_manager.h"
#include "domain/recordings/recording_playback.h"
#include "framework/clock.h"
#include "framework/navigation.h"
#include "logging/log_utils.h"
#include "platform/audio_recorder.h"
#include "platform/microphone_permission.h"
#include "platform/paths.h"
#include "widgets/toast_utils.h"

#include <QFile>
#include <QRegularExpression>

namespace {
const QString wordPronunciationTag = QStringLiteral("WordPronunciationController");
const QString wordIdNote = QStringLiteral(" (确保这是单词ID，不是词书ID)");

QString section(const char *operation)
{
    return wordPronunciationTag + u'.' + QLatin1StringView(operation);
}

void logLine(const QString &message)
{
    LogUtils::printLog(wordPronunciationTag, message);
}

void logError(const QString &message, const char *operation)
{
    LogUtils::printErrorStack(message, LogUtils::currentStack(), section(operation));
}

// Without an AuthService the user counts as signed out.
bool signedIn()
{
    const AuthService *auth = AuthService::to();
    return auth && auth->isLoggedIn();
}

// The toast of a refused answer: the server's message, else the status text.
template<typename T>
QString refusalText(const ApiResult<T> &result)
{
    return result.message().isEmpty() ? result.statusText : result.message();
}

// An absent value is logged as the word null, which tells it from an empty text.
QString userText(const std::optional<QString> &text)
{
    return text.value_or(QStringLiteral("null"));
}

void logFirstRecord(const QList<WordPronunciationModel> &records)
{
    if (records.isEmpty())
        return;
    const WordPronunciationModel &first = records.constFirst();
    logLine(u"第一个发音的用户信息: userId=" + userText(first.userId) + u", username=" + userText(first.userName)
            + u", nickname=" + userText(first.userNickname) + u", avatar=" + userText(first.userAvatar)
            + u", displayName=" + first.displayName());
}

void logParsed(const WordPronunciationListResponse &data)
{
    logLine(QStringLiteral("API 返回数据: data=WordPronunciationListResponse, type=WordPronunciationListResponse"));
    logLine(u"解析后的数据: pronunciations数量=" + QString::number(data.pronunciations.size()) + u", totalCount="
            + QString::number(data.totalCount));
}
} // namespace

WordPronunciationController::WordPronunciationController(HttpUtils *http, AudioRecorder *recorder, QObject *parent)
    : BaseController(parent),
      m_api(http),
      m_recorder(recorder ? recorder : AudioRecorder::createDefault()),
      m_playback(new RecordingPlayback(wordPronunciationTag,
                                        {QStringLiteral("发音ID异常，暂无法播放"), QStringLiteral("发音音频地址缺失")}, this)),
      m_all(this),
      m_mine(this)
{
    // A recorder that was passed in is taken over like the default one: as its parent, the
    // controller deletes it.
    m_recorder->setParent(this);
    // The playing id is kept in m_playback, so its signal is passed on as the controller's own.
    connect(m_playback, &RecordingPlayback::playingChanged, this, &WordPronunciationController::currentPlayingIdChanged);
}

WordPronunciationController::~WordPronunciationController() = default;

void WordPronunciationController::onInit()
{
    BaseController::onInit();
    logLine(QStringLiteral("控制器初始化"));
    if (AuthService *auth = AuthService::to())
        watch(auth, &AuthService::isLoggedInChanged, [this] { onSignedInChanged(); });
}

void WordPronunciationController::onClose()
{
    // The timer goes first, so the duration does not count on while the recorder is disposed of.
    stopRecordingTimer();
    m_recorder->dispose();
    BaseController::onClose();
}

// The own list belongs to whoever is signed in.
void WordPronunciationController::onSignedInChanged()
{
    // Runs on signing in and out alike. The list is emptied at once, so the records of the
    // previous user do not stay while new ones load; without a current word nothing is loaded yet.
    m_hasLoadedMine = false;
    m_mine.setItems({});
    if (signedIn() && m_currentWordId)
        loadMyPronunciations();
}

QCoro::Task<> WordPronunciationController::initWordPronunciations(QString wordId)
{
    if (wordId.isEmpty()) {
        logLine(QStringLiteral("错误: wordId 为空，无法初始化"));
        co_return;
    }
    static const QRegularExpression serverId(QStringLiteral("^[0-9a-fA-F]{24}$"));
    // The form of the id decides about a warning in the log and nothing else: an id that is not 24
    // hexadecimal digits is loaded all the same.
    const bool wellFormed = serverId.match(wordId).hasMatch();
    if (!wellFormed)
        logLine(u"警告: wordId 格式可能不正确: " + wordId + u" (应该是 24 位十六进制字符串)");
    logLine(u"初始化单词发音数据，wordId: " + wordId + u", 类型: String, 格式验证: "
            + (wellFormed ? u"通过"_qs : u"失败"_qs));
    // Both lists must be loaded for the skip. For a signed-out user m_hasLoadedMine stays false,
    // so a repeated call loads again.
    if (wordId == m_currentWordId && m_hasLoadedAll && m_hasLoadedMine) {
        logLine(QStringLiteral("数据已加载，跳过重复加载"));
        co_return;
    }
    // What was loaded belongs to the word it was loaded for.
    if (wordId != m_currentWordId) {
        m_hasLoadedAll = false;
        m_hasLoadedMine = false;
    }
    m_currentWordId = wordId;
    // A QCoro task starts running when it is called. Both are started before the first is awaited,
    // so the two requests run side by side.
    QCoro::Task<> all = loadAllPronunciations();
    QCoro::Task<> mine = loadMyPronunciations();
    co_await all;
    co_await mine;
}

void WordPronunciationController::beginListLoad()
{
    // A count and not a flag, since both lists may load at once: the first answer takes it from 2
    // to 1 and the loading state stays on, the second takes it to 0 and ends it.
    ++m_listLoads;
    setIsLoadingLists(true);
}

void WordPronunciationController::endListLoad()
{
    // Held at 0 or above, so that a surplus call cannot make the next load count as none.
    m_listLoads = qMax(0, m_listLoads - 1);
    setIsLoadingLists(m_listLoads > 0);
}

WordPronunciationModel WordPronunciationController::withUserDetails(const WordPronunciationModel &record,
                                                                    std::optional<bool> isMine)
{
    // Fills a record from the signed-in user's local profile. The nickname also serves as the user
    // name, and the e-mail address takes that place when there is no nickname; without a
    // UserManager just isMine is handed on.
    const UserManager *users = UserManager::instance();
    if (!users)
        return record.copyWith(std::nullopt, std::nullopt, std::nullopt, isMine);
    const UserInfoBean &user = users->userInfo();
    return record.copyWith(user.nickname ? user.nickname : user.email, user.nickname, user.avatar, isMine);
}

QCoro::Task<> WordPronunciationController::loadAllPronunciations()
{
    if (!m_currentWordId) {
        logLine(QStringLiteral("错误: currentWordId 为 null，无法加载所有发音"));
        co_return;
    }
    QPointer self = this;
    // A copy, because m_currentWordId may change during the wait and is compared with it
    // afterwards.
    const QString wordId = *m_currentWordId;
    logLine(u"加载所有发音，wordId: " + wordId + wordIdNote);
    beginListLoad();
    const ApiResult<WordPronunciationListResponse> result = co_await m_api.getWordPronunciations(wordId);
    if (!self)
        co_return;
    // An answer for a word the tabs left is nobody's.
    if (m_currentWordId == wordId) {
        // A refused answer empties the list but does not set m_hasLoadedAll, so after a first load
        // that failed, switchTab(0) tries again.
        if (!result.isSuccess()) {
            m_all.setItems({});
            logLine(u"加载所有发音失败: " + refusalText(result));
        } else if (const WordPronunciationListResponse *data = result.data()) {
            logParsed(*data);
            const UserManager *users = UserManager::instance();
            const std::optional<QString> ownId = users ? users->userInfo().userId : std::nullopt;
            QList<WordPronunciationModel> records;
            records.reserve(data->pronunciations.size());
            for (const WordPronunciationModel &record : data->pronunciations) {
                // ownId is tested first: two absent optionals compare equal, so without the test a
                // record with no user id would pass as the user's own when no one is known. Own
                // records that lack a nickname or a user name are completed from the profile; the
                // others stay as sent.
                const bool ownWithoutNames = ownId && record.userId == ownId
                                             && (!record.userNickname || !record.userName);
                records.append(ownWithoutNames ? withUserDetails(record, std::nullopt) : record);
            }
            logFirstRecord(records);
            m_all.setItems(records);
            m_hasLoadedAll = true;
            logLine(u"加载所有发音成功，数量: " + QString::number(records.size()));
        } else {
            m_all.setItems({});
            logLine(QStringLiteral("数据为空或类型不匹配: data=null, type=Null"));
            logLine(QStringLiteral("加载所有发音完成（空数据），数量: 0"));
        }
    }
    // Reached for an answer to a former word too, as that load was counted by beginListLoad as
    // well.
    endListLoad();
}

QCoro::Task<> WordPronunciationController::loadMyPronunciations()
{
    if (!m_currentWordId) {
        logLine(QStringLiteral("错误: currentWordId 为 null，无法加载我的发音"));
        co_return;
    }
    // Signed out, there is no own list to ask for. It is emptied without a request and
    // m_hasLoadedMine is not set, so a later sign-in still loads it.
    if (!signedIn()) {
        m_mine.setItems({});
        co_return;
    }
    QPointer self = this;
    const QString wordId = *m_currentWordId;
    logLine(u"加载我的发音，wordId: " + wordId + wordIdNote);
    beginListLoad();
    const ApiResult<WordPronunciationListResponse> result = co_await m_api.getMyPronunciations(wordId);
    if (!self)
        co_return;
    // The sign-in is tested again because the user may have signed out during the request, and the
    // list must then stay empty.
    if (m_currentWordId == wordId && signedIn()) {
        if (!result.isSuccess()) {
            m_mine.setItems({});
            logLine(u"加载我的发音失败: " + refusalText(result));
        } else if (const WordPronunciationListResponse *data = result.data()) {
            logParsed(*data);
            QList<WordPronunciationModel> records;
            records.reserve(data->pronunciations.size());
            // Every record of this answer is the user's own, so each is marked as such and takes
            // the profile's details, not just those with missing names.
            for (const WordPronunciationModel &record : data->pronunciations)
                records.append(withUserDetails(record, true));
            logFirstRecord(records);
            m_mine.setItems(records);
            m_hasLoadedMine = true;
            logLine(u"加载我的发音成功，数量: " + QString::number(records.size()));
        } else {
            m_mine.setItems({});
            logLine(QStringLiteral("数据为空或类型不匹配: data=null, type=Null"));
            logLine(QStringLiteral("加载我的发音完成（空数据），数量: 0"));
        }
    }
    endListLoad();
}

QCoro::Task<> WordPronunciationController::refreshData()
{
    // The flags are dropped before the requests, so a list whose reload fails counts as not loaded
    // and is fetched again on the next switch to its tab.
    m_hasLoadedAll = false;
    m_hasLoadedMine = false;
    QCoro::Task<> all = loadAllPronunciations();
    QCoro::Task<> mine = loadMyPronunciations();
    co_await all;
    co_await mine;
}

void WordPronunciationController::switchTab(int index)
{
    setCurrentTab(index);
    // Index 0 is everybody's list and 1 the own one; a list that is already loaded is not fetched
    // again.
    if (index == 0 && !m_hasLoadedAll)
        loadAllPronunciations();
    else if (index == 1 && !m_hasLoadedMine)
        loadMyPronunciations();
}

QCoro::Task<bool> WordPronunciationController::uploadPronunciation()
{
    // Sends nothing itself: it checks sign-in, word and microphone before a recording, and its
    // result tells whether recording may begin.
    if (!signedIn()) {
        ToastUtils::showInfo(QStringLiteral("请先登录"));
        Navigation::instance().toNamed(QStringLiteral("/login"));
        co_return false;
    }
    if (!m_currentWordId) {
        ToastUtils::showError(QStringLiteral("单词ID不能为空"));
        co_return false;
    }
    const bool ready = co_await checkMicrophonePermission();
    co_return ready;
}

// True when the microphone is granted, at once or after asking. Each way to false shows its own
// toast, so callers need not add one. No member is used after the waits, which is why the check
// for a deleted controller is left to the callers.
QCoro::Task<bool> WordPronunciationController::checkMicrophonePermission()
{
    using State = MicrophonePermission::State;
    const auto toSettings = [] {
        ToastUtils::showError(QStringLiteral("请在设置中开启麦克风权限"));
        if (const Status opened = MicrophonePermission::openAppSettings(); !opened)
            logLine(u"打开设置失败: " + opened.error());
    };
    const Result<State> state = co_await MicrophonePermission::state();
    if (!state) {
        logError(u"权限插件未初始化: " + state.error(), "_checkMicrophonePermission");
        ToastUtils::showError(QStringLiteral("请重新构建应用以启用录音功能"));
        co_return false;
    }
    switch (state.value()) {
    case State::granted:
        co_return true;
    case State::permanentlyDenied:
        toSettings();
        co_return false;
    // The one state that goes on to ask the user; the others have returned by the end of the
    // switch.
    case State::denied:
        break;
    case State::other:
        ToastUtils::showError(QStringLiteral("需要麦克风权限才能录音"));
        co_return false;
    }
    const Result<State> answer = co_await MicrophonePermission::request();
    if (!answer) {
        logError(u"请求权限失败: " + answer.error(), "_checkMicrophonePermission");
        ToastUtils::showError(QStringLiteral("请求麦克风权限失败，请重试"));
        co_return false;
    }
    if (answer.value() == State::granted)
        co_return true;
    // The desktop denies the microphone only while no input device exists.
    if (answer.value() == State::permanentlyDenied)
        toSettings();
    else if (answer.value() == State::denied)
        ToastUtils::showError(QStringLiteral("未检测到麦克风，无法录音"));
    else
        ToastUtils::showError(QStringLiteral("需要麦克风权限才能录音"));
    co_return false;
}

QCoro::Task<bool> WordPronunciationController::startRecording()
{
    if (isRecording()) {
        ToastUtils::showWarning(QStringLiteral("正在录音中"));
        co_return false;
    }
    QPointer self = this;
    // The wait stands left of the self test on purpose: self must be read after the permission
    // dialog, during which the controller may be deleted.
    if (!co_await checkMicrophonePermission() || !self)
        co_return false;
    const QString folder = Paths::tempDirectory();
    // The time in milliseconds keeps the name apart from those of earlier recordings, whose files
    // may still wait for their upload.
    const QString path =
        folder + u"/pronunciation_" + QString::number(Clock::current().nowMs()) + u".m4a";
    // The recorder has its own view of the permission. When it says no although the check above
    // passed, the check runs once more and the recorder is asked again before giving up.
    if (!m_recorder->hasPermission()) {
        const bool granted = co_await checkMicrophonePermission();
        if (!self)
            co_return false;
        if (!granted || !m_recorder->hasPermission()) {
            ToastUtils::showError(QStringLiteral("没有录音权限，请授予麦克风权限"));
            co_return false;
        }
    }
    // A folder that cannot be made becomes a failed Status, so it takes the same error path as a
    // recorder that does not start.
    Status started = Paths::ensureDirectory(folder) ? Status::success()
                                                     : Status::failure(u"无法创建临时目录: " + folder);
    if (started)
        started = co_await m_recorder->start(path, AudioRecordingConfig{});
    if (!self)
        co_return false;
    if (!started) {
        logError(u"启动录音失败: " + started.error(), "startRecording");
        // The reason is known just as text, so a permission problem is recognised by English or
        // Chinese words in it; in lower case "Permission denied" matches as well.
        const QString lower = started.error().toLower();
        if (lower.contains(u"permission") || lower.contains(u"权限") || lower.contains(u"microphone")
            || lower.contains(u"麦克风")) {
            ToastUtils::showError(QStringLiteral("录音权限未授予，请授予麦克风权限"));
            // Started without waiting: its outcome does not change the false returned here.
            checkMicrophonePermission();
        } else {
            ToastUtils::showError(u"启动录音失败: " + started.error());
        }
        co_return false;
    }
    // Clears what abandonRecording may have set before; otherwise a failed upload of this new
    // recording would discard it instead of keeping it for another try.
    m_givenUp = false;
    setIsRecording(true);
    setRecordingPath(path);
    setRecordingDuration(0);
    // An old timer must go before the new one is made, or both would add to the duration each
    // second.
    stopRecordingTimer();
    m_recordingTimer = Timers::every(1000, this, [this] { setRecordingDuration(recordingDuration() + 1); });
    logLine(u"开始录音: " + path);
    co_return true;
}

void WordPronunciationController::stopRecordingTimer()
{
    // Deleting a null pointer does nothing, so this may be called when no timer runs.
    delete m_recordingTimer.data();
}

QCoro::Task<std::optional<QString>> WordPronunciationController::stopRecording()
{
    if (!isRecording())
        co_return std::nullopt;
    QPointer self = this;
    const Result<std::optional<QString>> stopped = co_await m_recorder->stop();
    if (!self)
        co_return std::nullopt;
    // The recording state ends even when the recorder reports a failure, so that the user can
    // start again.
    setIsRecording(false);
    stopRecordingTimer();
    if (!stopped) {
        logError(u"停止录音失败: " + stopped.error(), "stopRecording");
        ToastUtils::showError(u"停止录音失败: " + stopped.error());
        co_return std::nullopt;
    }
    const std::optional<QString> written = stopped.value();
    if (!written || written->isEmpty()) {
        ToastUtils::showError(QStringLiteral("录音失败，未生成文件"));
        co_return std::nullopt;
    }
    logLine(u"停止录音: " + *written + u", 时长: " + QString::number(recordingDuration()) + u"秒");
    // After the failures above, duration and path keep their old values until the next start sets
    // them anew.
    setRecordingDuration(0);
    setRecordingPath({});
    co_return written;
}

void WordPronunciationController::removeFile(const QString &path) const
{
    // A file that is already gone is no error, so the same path may be passed twice, as
    // cancelRecording does when the recorder returns the path it was given.
    if (path.isEmpty() || !QFile::exists(path))
        return;
    QFile file(path);
    if (!file.remove())
        logLine(u"删除临时文件失败: " + file.errorString());
}

QCoro::Task<> WordPronunciationController::cancelRecording()
{
    if (!isRecording())
        co_return;
    QPointer self = this;
    const Result<std::optional<QString>> stopped = co_await m_recorder->stop();
    if (!self)
        co_return;
    setIsRecording(false);
    stopRecordingTimer();
    if (!stopped)
        logError(u"取消录音失败: " + stopped.error(), "cancelRecording");
    else if (stopped.value())
        removeFile(*stopped.value());
    // Removes the requested path too, since the stop may have failed or returned no path, which
    // would leave the file behind.
    removeFile(recordingPath());
    setRecordingPath({});
    setRecordingDuration(0);
}

QCoro::Task<bool> WordPronunciationController::finishRecordingAndUpload()
{
    QPointer self = this;
    // Must be read before stopRecording, which sets the duration back to 0.
    const int seconds = recordingDuration();
    const std::optional<QString> path = co_await stopRecording();
    if (!self || !path || path->isEmpty())
        co_return false;
    if (!QFile::exists(*path)) {
        ToastUtils::showError(QStringLiteral("录音文件不存在"));
        co_return false;
    }
    // One recording can wait at a time. The file of an older one is removed as nothing would point
    // to it any more; if the path is the same, it is the new recording and must stay.
    if (m_pending && m_pending->path != *path)
        removeFile(m_pending->path);
    // Below one second the duration counts as unknown: 0 becomes nullopt, 1 is kept as 1.
    m_pending = PendingRecording{*path, seconds >= 1 ? std::optional<qint64>(seconds) : std::nullopt};
    setHasPendingUpload(true);
    const bool uploaded = co_await uploadPending();
    co_return uploaded;
}

QCoro::Task<bool> WordPronunciationController::retryUpload()
{
    // Refusing while an upload runs keeps the same recording from being sent twice.
    if (!m_pending || isUploading())
        co_return false;
    // The temporary file may have vanished between two tries. There is nothing left to send then,
    // so the entry is dropped as well.
    if (!QFile::exists(m_pending->path)) {
        ToastUtils::showError(QStringLiteral("录音文件不存在"));
        m_pending.reset();
        setHasPendingUpload(false);
        co_return false;
    }
    const bool uploaded = co_await uploadPending();
    co_return uploaded;
}

QCoro::Task<bool> WordPronunciationController::uploadPending()
{
    QPointer self = this;
    // m_pending must be set; both callers see to that. It is copied because it may be reset or
    // replaced during the upload.
    const PendingRecording pending = *m_pending;
    const bool uploaded = co_await uploadAudioFile(pending.path, pending.durationSeconds);
    if (!self)
        co_return false;
    if (!uploaded) {
        // Set by abandonRecording while the upload ran and the file was still needed; the removal
        // it put off is done here.
        if (m_givenUp)
            discardRecording();
        co_return false; // kept, to be sent again or given up
    }
    removeFile(pending.path);
    // Cleared just when it is still the recording that was sent, so a newer one that took its
    // place stays pending.
    if (m_pending && m_pending->path == pending.path) {
        m_pending.reset();
        setHasPendingUpload(false);
    }
    co_await refreshData();
    co_return true;
}

void WordPronunciationController::discardRecording()
{
    if (!m_pending)
        return;
    removeFile(m_pending->path);
    m_pending.reset();
    setHasPendingUpload(false);
}

void WordPronunciationController::abandonRecording()
{
    if (isRecording()) {
        cancelRecording();
        return;
    }
    // A file that is being uploaded is left alone: the flag makes uploadPending discard it if the
    // upload fails, and after a success it is removed anyway. With no upload running, the waiting
    // recording goes at once.
    m_givenUp = true;
    if (!isUploading())
        discardRecording();
}

QCoro::Task<bool> WordPronunciationController::uploadAudioFile(QString path, std::optional<qint64> durationSeconds)
{
    if (!m_currentWordId) {
        ToastUtils::showError(QStringLiteral("单词ID不能为空"));
        logLine(QStringLiteral("错误: currentWordId 为 null，无法上传音频"));
        co_return false;
    }
    QPointer self = this;
    const QString wordId = *m_currentWordId;
    logLine(u"准备上传音频，wordId: " + wordId + u", 类型: String" + wordIdNote);
    setIsUploading(true);
    setUploadProgress(0.0);
    // Holds a QPointer and not a bare this, as progress may still be reported after the controller
    // is gone. 45 percent becomes 0.45.
    const auto progress = [self](int percent) {
        if (self)
            self->setUploadProgress(percent / 100.0);
    };
    const ApiResult<QString> result = co_await m_api.uploadPronunciation(path, wordId, durationSeconds, progress);
    if (!self)
        co_return false;
    const bool uploaded = result.isSuccess();
    if (uploaded) {
        ToastUtils::showSuccess(QStringLiteral("上传成功，等待审核"));
        // The upload's answer is a text and not a record, so the own list is loaded again to get
        // one that can be played.
        co_await loadMyPronunciations();
        if (!self)
            co_return false;
        if (!m_mine.items().isEmpty()) {
            // The first record is taken as the newest, which relies on the order the server sends.
            // It is copied, since the list may be replaced before the timer fires.
            const WordPronunciationModel newest = m_mine.items().constFirst();
            Timers::after(playAfterUploadMs, this, [this, newest] { playPronunciation(newest); });
        }
    } else {
        ToastUtils::showError(refusalText(result));
    }
    // Uploading ends after the reload and not before, so retryUpload is refused until the own list
    // has been fetched.
    setIsUploading(false);
    setUploadProgress(0.0);
    co_return uploaded;
}

QCoro::Task<> WordPronunciationController::playPronunciation(WordPronunciationModel pronunciation)
{
    return m_playback->toggle(std::move(pronunciation));
}

void WordPronunciationController::stopPlaying()
{
    m_playback->stop();
}

QCoro::Task<> WordPronunciationController::deletePronunciation(WordPronunciationModel pronunciation)
{
    if (!pronunciation.id) {
        ToastUtils::showError(QStringLiteral("发音ID不能为空"));
        co_return;
    }
    QPointer self = this;
    const qint64 id = *pronunciation.id;
    showLoading(QStringLiteral("正在删除..."));
    const ApiResult<QString> result = co_await m_api.deletePronunciation(id);
    if (!self)
        co_return;
    if (result.isSuccess()) {
        ToastUtils::showSuccess(QStringLiteral("删除成功"));
        QList<WordPronunciationModel> kept;
        // The record is taken out of the own list locally, without another request; a refused
        // deletion leaves the list as it is.
        for (const WordPronunciationModel &record : m_mine.items()) {
            if (record.id != id)
                kept.append(record);
        }
        m_mine.setItems(kept);
        m_playback->forget(id);
    } else {
        ToastUtils::showError(refusalText(result));
    }
    hideLoading();
}

// Here and below, coroutines are wrapped as QCoro::QmlTask, the form in which QML can wait for
// their result. This one yields true when recording may begin.
QCoro::QmlTask WordPronunciationController::prepareRecording()
{
    return uploadPronunciation();
}

QCoro::QmlTask WordPronunciationController::cancel()
{
    return cancelRecording();
}

QCoro::QmlTask WordPronunciationController::finishAndUpload()
{
    return finishRecordingAndUpload();
}

QCoro::QmlTask WordPronunciationController::uploadAgain()
{
    return retryUpload();
}
