/*
 * Runs a deck as a hands-free loop by giving BackgroundAudioService a queue of text pairs and
 * mirroring its position, text, language and playing state into this object's properties.
 * `startBrainwash` keeps the deck, turns the mode on, starts the preloading and builds the queue;
 * `startBackgroundBrainwash` connects to the playlist before starting it. The mode flag gates the
 * mirroring, so signals from the shared playlist are ignored while the loop is off.
 * `stopBrainwash` resets everything, both on request and when the playlist ends by itself.
 */
#include "flashcard_brainwash_service.h"

#include "speech/speech_port.h"
#include "logging/log_utils.h"
#include "speech/background_audio_service.h"
#include "widgets/toast_utils.h"

#include <QVariantMap>

namespace {
const QString flashcardBrainwashTag = QStringLiteral("FlashcardBrainwashService");
void flashcardBrainwashLog(const QString &message)
{
    LogUtils::printLog(flashcardBrainwashTag, message);
}

QString ruzezonTextOf(const FlashcardData &card, bool sentenceDeck)
{
    // A card without a sentence gives an empty text in a sentence deck, which the callers skip.
    return sentenceDeck ? card.sentence.value_or(QString()) : card.word;
}
} // namespace

FlashcardBrainwashService::FlashcardBrainwashService(std::shared_ptr<SpeechPort> speech, QObject *parent)
    : QObject(parent), m_speech(speech ? std::move(speech) : SpeechPort::app())
{
    // Written through the property only by the settings dialog, which keeps it in range.
    connect(this, &FlashcardBrainwashService::repeatCountChanged, this, [this] {
        // Setting the clamped value runs this handler once more; the value is then in range, so it
        // stops there.
        if (repeatCount() < minRepeat || repeatCount() > maxRepeat)
            setRepeatCount(std::clamp(repeatCount(), minRepeat, maxRepeat));
    });
}

void FlashcardBrainwashService::setPlaybackSpeed(double speed)
{
    if (qFuzzyCompare(speed, m_playbackSpeed))
        return;
    m_playbackSpeed = speed;
    Q_EMIT playbackSpeedChanged();
    // From the next clip on.
    if (isBrainwashMode() && m_followed)
        m_followed->updatePlaybackSpeed(speed);
}

QList<QueueItem> FlashcardBrainwashService::playlistItems(const QList<FlashcardData> &deck, bool sentenceDeck)
{
    QList<QueueItem> items;
    for (const FlashcardData &card : deck) {
        const QString text = ruzezonTextOf(card, sentenceDeck);
        // A queue entry needs both sides, so incomplete cards are left out. Queue positions then
        // no longer match deck indexes, which `applyText` makes up for.
        if (text.isEmpty() || card.translation.isEmpty())
            continue;
        items.append({{QStringLiteral("russian"), text}, {QStringLiteral("chinese"), card.translation},
                      {QStringLiteral("id"), card.id}});
    }
    return items;
}

void FlashcardBrainwashService::startBrainwash(const QList<FlashcardData> &deck, bool sentenceDeck)
{
    if (deck.isEmpty()) {
        ToastUtils::showInfo(QStringLiteral("没有可用的单词"));
        return;
    }
    // The whole deck is kept, including cards the queue skips, because `currentWordIndex` counts
    // in the deck.
    m_brainwashWords = deck;
    setCurrentWordIndex(0);
    setCurrentRepeat(0);
    // The mode must be on before the playlist starts, as the signal handlers and the check after
    // the start do nothing without it.
    setIsBrainwashMode(true);
    preloadBrainwashAudios(deck, sentenceDeck);
    QList<QueueItem> items = playlistItems(deck, sentenceDeck);
    if (items.isEmpty()) {
        // Marked active with nothing playing until it is stopped.
        ToastUtils::showInfo(QStringLiteral("没有可用的单词进行洗脑训练"));
        return;
    }
    startBackgroundBrainwash(std::move(items));
}

QCoro::Task<> FlashcardBrainwashService::startBackgroundBrainwash(QList<QueueItem> items)
{
    BackgroundAudioService *playlist = BackgroundAudioService::to();
    if (!playlist) {
        flashcardBrainwashLog(QStringLiteral("后台播放服务不可用"));
        co_return;
    }
    followPlaylist(playlist);
    // The ticket ties the rest of this coroutine to this start. A later start or `stopBrainwash`
    // outdates it, so a slow start cannot overwrite newer state.
    const NewestWins::Ticket start = m_start.next();
    QPointer self = this;
    QPointer<BackgroundAudioService> player = playlist;
    co_await playlist->startBackgroundPlayback(repeatCount(), std::move(items), m_playbackSpeed);
    if (!self || !player || !m_start.isCurrent(start) || !isBrainwashMode())
        co_return;
    // Reads the playlist's state directly once it has started, so the properties do not depend on
    // a change signal having arrived.
    const BackgroundPlaybackInfo info = player->getCurrentPlaybackInfo();
    applyPosition(info.currentIndex);
    applyText(info.currentText);
    // An empty language counts as `ru`, the same value that `stopBrainwash` resets to.
    setIsPlayingRuzezon(info.currentLanguage.isEmpty() || info.currentLanguage == u"ru");
}

void FlashcardBrainwashService::followPlaylist(BackgroundAudioService *playlist)
{
    // Connecting to the same playlist again would run each handler twice per signal.
    if (m_followed == playlist)
        return;
    if (m_followed)
        m_followed->disconnect(this);
    m_followed = playlist;
    // Made once, with the loop as context: they go with the loop.
    connect(playlist, &BackgroundAudioService::currentIndexChanged, this, [this] {
        if (isBrainwashMode())
            applyPosition(m_followed->currentIndex());
    });
    connect(playlist, &BackgroundAudioService::isPlayingChanged, this,
        [this] { playingChanged(m_followed->isPlaying()); });
    connect(playlist, &BackgroundAudioService::currentTextChanged, this, [this] {
        if (isBrainwashMode())
            applyText(m_followed->currentText());
    });
    connect(playlist, &BackgroundAudioService::currentLanguageChanged, this, [this] {
        if (isBrainwashMode())
            setIsPlayingRuzezon(m_followed->currentLanguage() == u"ru");
    });
}

// Turns a clip position into a word and a repeat, counting two clips per repeat. With 3 repeats a
// word takes 6 clips, so position 8 is word 8 / 6 = 1 and repeat (8 % 6) / 2 = 1, both counted
// from 0. A negative position counts as 0, and the lower bound on the repeat count prevents a
// division by zero.
void FlashcardBrainwashService::applyPosition(int position)
{
    const int clipsPerWord = 2 * std::max(1, repeatCount());
    setCurrentWordIndex(std::max(0, position) / clipsPerWord);
    setCurrentRepeat((std::max(0, position) % clipsPerWord) / 2);
}

void FlashcardBrainwashService::applyText(const QString &text)
{
    setCurrentText(text);
    if (text.isEmpty() || m_brainwashWords.isEmpty())
        return;
    // Skipped cards make the position's word index wrong; the text puts it right.
    const int index = findIndexByText(text);
    // A text that no card matches gives -1 and leaves the index from the position in place.
    if (index >= 0 && index < m_brainwashWords.size())
        setCurrentWordIndex(index);
}

void FlashcardBrainwashService::playingChanged(bool playing)
{
    // The playlist stops by itself at its end (or when another run takes it over).
    if (playing || !isBrainwashMode())
        return;
    // The loop is reset before `ranOut` is sent, so its listeners find the mode already off.
    stopBrainwash();
    Q_EMIT ranOut();
    ToastUtils::showSuccess(QStringLiteral("已完成所有单词的洗脑训练"));
}

int FlashcardBrainwashService::findIndexByText(const QString &text) const
{
    const QString wanted = text.trimmed();
    for (qsizetype i = 0; i < m_brainwashWords.size(); ++i) {
        const FlashcardData &card = m_brainwashWords.at(i);
        const QString own = card.sentence && !card.sentence->isEmpty() ? *card.sentence : card.word;
        // Either side may match, because the playlist's current text can be the card's own text or
        // its translation. The first match in deck order is returned.
        if (own == wanted || card.translation == wanted)
            return int(i);
    }
    return -1;
}

void FlashcardBrainwashService::preloadBrainwashAudios(const QList<FlashcardData> &deck, bool sentenceDeck)
{
    QList<QVariantMap> entries;
    for (const FlashcardData &card : deck) {
        const QString text = ruzezonTextOf(card, sentenceDeck);
        // The two sides are checked separately, so a card with just one side still has that side
        // preloaded although the queue leaves it out.
        if (!text.isEmpty())
            entries.append({{QStringLiteral("text"), text}, {QStringLiteral("language"), QStringLiteral("ru")}});
        if (!card.translation.isEmpty())
            entries.append(
                {{QStringLiteral("text"), card.translation}, {QStringLiteral("language"), QStringLiteral("zh")}});
    }
    if (!entries.isEmpty())
        m_speech->preloadTextList(std::move(entries));
}

void FlashcardBrainwashService::stopBrainwash()
{
    // Outdates a start that is still suspended; it would otherwise write position and text over
    // the reset below.
    m_start.drop();
    // Must come before the playlist is stopped: the stop can report `isPlaying` false, and
    // `playingChanged` would take that for a finished run and announce success.
    setIsBrainwashMode(false);
    setCurrentWordIndex(0);
    setCurrentRepeat(0);
    setCurrentText({});
    setIsPlayingRuzezon(true);
    if (m_followed)
        m_followed->stopBackgroundPlayback();
    m_speech->stop();
    flashcardBrainwashLog(QStringLiteral("停止洗脑模式"));
}

BackgroundPlaybackInfo FlashcardBrainwashService::getBackgroundPlaybackInfo() const
{
    // Without a playlist service the caller gets a default-constructed info.
    if (BackgroundAudioService *playlist = BackgroundAudioService::to())
        return playlist->getCurrentPlaybackInfo();
    return {};
}
