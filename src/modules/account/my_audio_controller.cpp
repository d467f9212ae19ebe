/*
 * Loads the user's recordings, shows them and deletes them, leaving the playing to
 * `RecordingPlayback`. `onInit` starts the first load, and a load or a successful deletion
 * replaces the list as a whole. The page may close during a request, so loading and deleting check
 * the pointer and `isClosed` after the wait, before using a member.
 */
#include "my_audio_controller.h"

#include "domain/recordings/recording_playback.h"
#include "domain/recordings/word_pronunciation_controller.h"
#include "logging/log_utils.h"
#include "widgets/toast_utils.h"

namespace {
const QString myAudioTag = QStringLiteral("MyAudioController");

void logLine(const QString &message)
{
    LogUtils::printLog(myAudioTag, message);
}
} // namespace

MyAudioController::MyAudioController(HttpUtils *http, QObject *parent)
    : BaseController(parent),
      m_api(http),
      m_playback(new RecordingPlayback(myAudioTag, {QStringLiteral("发音ID缺失，无法播放"), QStringLiteral("音频地址缺失，无法播放")}, this))
{
    // The playing id lives in the playback object; passing its signal on makes QML read
    // `currentPlayingId` again.
    connect(m_playback, &RecordingPlayback::playingChanged, this, &MyAudioController::currentPlayingIdChanged);
}

void MyAudioController::onClose()
{
    m_playback->close();
    BaseController::onClose();
}

void MyAudioController::onInit()
{
    BaseController::onInit();
    loadPronunciations();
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
        m_list.setItems(records);
        logLine(u"加载我的音频成功，数量: " + QString::number(records.size()));
    } else {
        // A failed refresh empties the list too, so nothing from an earlier load stays on view.
        // The reason goes to the log only.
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
    // Not a coroutine itself: it hands on the task of `toggle`.
    return m_playback->toggle(std::move(pronunciation));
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
    // The recording leaves the list only once the server has deleted it; a refusal changes nothing
    // on the page.
    if (!result.isSuccess()) {
        ToastUtils::showError(result.message().isEmpty() ? result.statusText : result.message());
        co_return;
    }
    ToastUtils::showSuccess(QStringLiteral("删除成功"));
    // Filters the list as it stands after the wait, so a refresh that finished meanwhile is not
    // undone.
    QList<WordPronunciationModel> kept;
    for (const WordPronunciationModel &record : m_list.items()) {
        // A record without an id differs from every number and is therefore kept.
        if (record.id != id)
            kept.append(record);
    }
    m_list.setItems(kept);
    m_playback->forget(id);
}
