/*
 * Loads the user's recordings into a list model, plays one at a time and deletes them through the
 * API. currentPlayingId marks the playing item: playPronunciation sets it, and it is cleared on a
 * stop, a failure, a deletion or a player state other than playing. The coroutines check after
 * each await that the controller still exists and is not closed before they touch it.
 */
#include "my_audio_controller.h"

#include "base/app_utils.h"
#include "domain/recordings/word_pronunciation_controller.h"
#include "logging/log_utils.h"
#include "speech/tts_audio_player.h"
#include "widgets/toast_utils.h"

namespace {
const QString myAudioTag = QStringLiteral("MyAudioController");

void logLine(const QString &message)
{
    LogUtils::printLog(myAudioTag, message);
}

void logError(const QString &message, const char *operation)
{
    LogUtils::printErrorStack(message, LogUtils::currentStack(), myAudioTag + u'.' + QLatin1String(operation));
}
} // namespace

MyAudioController::MyAudioController(HttpUtils *http, QObject *parent)
    : BaseController(parent), m_api(http), m_player(TtsAudioPlayer::to())
{
}

std::optional<qint64> MyAudioController::playingId() const
{
    bool ok = false;
    const qint64 id = currentPlayingId().toLongLong(&ok);
    // The null mark is tested by itself, so "nothing playing" does not rest on how a null variant
    // converts to a number.
    return currentPlayingId().isNull() || !ok ? std::nullopt : std::optional<qint64>(id);
}

void MyAudioController::onInit()
{
    BaseController::onInit();
    loadPronunciations();
    // The recording ended or something else took the player: no item stays marked.
    if (m_player) {
        // The player is shared, so its state can change without this page's doing; the mark
        // follows the state rather than the page's own calls.
        watch(m_player.data(), &TtsAudioPlayer::stateChanged, [this] {
            if (m_player && m_player->state() != Tts::TtsState::playing)
                clearPlaying();
        });
    }
}

QCoro::Task<> MyAudioController::loadPronunciations()
{
    setIsLoading(true);
    QPointer self = this;
    const ApiResult<WordPronunciationListResponse> result = co_await m_api.getMyAllPronunciations();
    if (!self || isClosed())
        co_return;
    if (result.isSuccess() && result.data()) {
        QList<WordPronunciationModel> records;
        for (const WordPronunciationModel &record : result.data()->pronunciations)
            records.append(WordPronunciationController::withUserDetails(record, true));
        // The records are completed before they enter the model, so the list is replaced in one
        // step.
        m_list.setItems(records);
        logLine(u"加载我的音频成功，数量: " + QString::number(records.size()));
    } else {
        // A failed reload empties the list too; older records do not stay on show.
        m_list.setItems({});
        if (result.isSuccess())
            logLine(QStringLiteral("数据为空或类型不匹配"));
        else if (result.outcome() == ApiOutcome::SessionEnded)
            logLine(QStringLiteral("用户未登录"));
        else
            logLine(u"加载失败: " + (result.message().isEmpty() ? result.statusText : result.message()));
    }
    setIsLoading(false);
}

QCoro::Task<> MyAudioController::playPronunciation(WordPronunciationModel pronunciation)
{
    if (!pronunciation.id) {
        ToastUtils::showError(QStringLiteral("发音ID缺失，无法播放"));
        co_return;
    }
    if (pronunciation.audioUrl.isEmpty()) {
        ToastUtils::showError(QStringLiteral("音频地址缺失，无法播放"));
        co_return;
    }
    const qint64 id = *pronunciation.id;
    // A second tap on the recording that is playing stops it instead of starting it again.
    if (playingId() == id && m_player && m_player->isPlaying()) {
        m_player->stop();
        clearPlaying();
        co_return;
    }
    const WordPronunciationController::PlaybackTarget target = WordPronunciationController::playbackTarget(pronunciation.audioUrl, m_player);
    // These references point into target, which lives in the coroutine's frame and so stays valid
    // across the await below.
    const QString &fullUrl = target.fullUrl;
    const QUrl &address = target.address;
    const QString &error = target.error;
    if (!error.isEmpty()) {
        logError(error, "playPronunciation");
        clearPlaying();
        ToastUtils::showError(WordPronunciationController::playbackFailureText(error));
        co_return;
    }
    // Stop comes before the new mark: a state change raised by stopping clears the mark, and would
    // wipe the new id if it were set first.
    m_player->stop();
    setCurrentPlayingId(id);
    logLine(u"播放音频，原始URL: " + pronunciation.audioUrl + u", 完整URL: " + fullUrl);
    QPointer self = this;
    const bool started = co_await m_player->playUserAudioUrl(address);
    if (!self || isClosed())
        co_return;
    if (!started) {
        // A later tap may have taken the mark meanwhile.
        if (playingId() == id)
            clearPlaying();
        ToastUtils::showError(QStringLiteral("播放失败，请稍后重试"));
    }
}

QCoro::Task<> MyAudioController::deletePronunciation(WordPronunciationModel pronunciation)
{
    if (!pronunciation.id) {
        ToastUtils::showError(QStringLiteral("无法删除：发音ID为空"));
        co_return;
    }
    const qint64 id = *pronunciation.id;
    QPointer self = this;
    const ApiResult<QString> result = co_await m_api.deletePronunciation(id);
    if (!self || isClosed())
        co_return;
    if (!result.isSuccess()) {
        ToastUtils::showError(result.message().isEmpty() ? result.statusText : result.message());
        co_return;
    }
    ToastUtils::showSuccess(QStringLiteral("删除成功"));
    QList<WordPronunciationModel> kept;
    // The list is filtered as it stands after the reply, so a reload during the request is
    // respected. A record without an id differs from the deleted one and is kept.
    for (const WordPronunciationModel &record : m_list.items()) {
        if (record.id != id)
            kept.append(record);
    }
    m_list.setItems(kept);
    // Deleting the recording that is playing also ends its playback.
    if (playingId() == id) {
        if (m_player)
            m_player->stop();
        clearPlaying();
    }
}
