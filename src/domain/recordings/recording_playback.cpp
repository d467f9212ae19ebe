/*
 * Turns a tap on a recording into playback through one shared player and keeps the id of the
 * recording that plays. A tap goes through toggle, which checks the record, resolves its address
 * with target and hands that address to the player. The id is set before the wait for the player
 * and taken back when the start fails. Changes of the id go through mark, so the signal follows
 * real changes alone.
 */
#include "recording_playback.h"

#include "base/app_utils.h"
#include "logging/log_utils.h"
#include "speech/tts_audio_player.h"
#include "widgets/toast_utils.h"

RecordingPlayback::RecordingPlayback(QString logTag, Texts texts, QObject *parent)
    : QObject(parent), m_logTag(std::move(logTag)), m_texts(std::move(texts)), m_player(TtsAudioPlayer::to())
{
    if (m_player) {
        // This object is the connection's context, so the connection ends with it even if the
        // player lives longer.
        connect(m_player.data(), &TtsAudioPlayer::stateChanged, this, [this] {
            if (m_player && m_player->state() != Tts::TtsState::playing)
                mark(std::nullopt);
        });
    }
}

QString RecordingPlayback::failureText(const QString &error)
{
    // A text of 50 characters stays whole; one of 51 becomes its first 50 and three dots.
    const QString shown = error.size() > maxErrorLength ? error.left(maxErrorLength) + u"..." : error;
    return u"播放失败: " + shown;
}

RecordingPlayback::Target RecordingPlayback::target(const QString &audioUrl, bool havePlayer)
{
    Target target;
    target.fullUrl = AppUtils::appendHost(audioUrl);
    target.address = QUrl(target.fullUrl, QUrl::StrictMode);
    // A missing player is reported before a bad address; an empty error means the recording can be
    // played.
    target.error = !havePlayer ? QStringLiteral("音频播放器不可用")
                               : !target.address.isValid() ? target.address.errorString() : QString();
    return target;
}

QCoro::Task<> RecordingPlayback::toggle(WordPronunciationModel recording)
{
    if (!recording.id) {
        ToastUtils::showError(m_texts.noId);
        co_return;
    }
    if (recording.audioUrl.isEmpty()) {
        ToastUtils::showError(m_texts.noAddress);
        co_return;
    }
    const qint64 id = *recording.id;
    if (m_playing == id && m_player && m_player->isPlaying()) {
        stop();
        co_return;
    }
    const Target where = target(recording.audioUrl, m_player);
    if (!where.error.isEmpty()) {
        LogUtils::printErrorStack(where.error, LogUtils::currentStack(), m_logTag + u".playPronunciation");
        mark(std::nullopt);
        ToastUtils::showError(failureText(where.error));
        co_return;
    }
    // The stop comes before the mark: a change of state during it would clear the mark, which must
    // not hit the new id.
    m_player->stop();
    mark(id);
    LogUtils::printLog(m_logTag, u"播放音频，原始URL: " + recording.audioUrl + u", 完整URL: " + where.fullUrl);
    QPointer self = this;
    const QUrl address = where.address;
    const bool started = co_await m_player->playUserAudioUrl(address);
    // The object may be gone after the wait, so self is tested before any member is read.
    if (!self || m_closed || started)
        co_return;
    // A later tap may have taken the mark meanwhile.
    if (m_playing == id)
        mark(std::nullopt);
    ToastUtils::showError(QStringLiteral("播放失败，请稍后重试"));
}

void RecordingPlayback::stop()
{
    if (m_player)
        m_player->stop();
    mark(std::nullopt);
}

void RecordingPlayback::forget(qint64 id)
{
    if (m_playing == id)
        stop();
}

void RecordingPlayback::mark(std::optional<qint64> id)
{
    if (m_playing == id)
        return;
    m_playing = id;
    Q_EMIT playingChanged();
}
