#pragma once

#include "framework/newest_wins.h"
#include "framework/property.h"
#include "modules/flashcard_learning/flashcard_data.h"
#include "speech/background_audio_service.h"
#include "speech/queue_speech.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <qqmlintegration.h>

#include <memory>

class SpeechPort;

// The hands-free loop ("单词洗脑"): the app-wide playlist reads every usable
// card, its Ruzezon text and then its translation, `repeatCount` times in a
// row, at `playbackSpeed`; the playlist's reports become the word, the pass
// and the language being spoken. The speed goes with each call to the
// playlist, so the user's stored speech rate stays as it was. Its dialog
// binds to it as the controller's `loop`.
class FlashcardBrainwashService : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The loop comes with its flashcard session")
    QY_READONLY_PROPERTY(bool, isBrainwashMode, setIsBrainwashMode, false)
    QY_PROPERTY(int, repeatCount, setRepeatCount, 3)
    QY_READONLY_PROPERTY(int, currentRepeat, setCurrentRepeat, 0)
    QY_READONLY_PROPERTY(int, currentWordIndex, setCurrentWordIndex, 0)
    QY_READONLY_PROPERTY(QString, currentText, setCurrentText)
    QY_READONLY_PROPERTY(bool, isPlayingRuzezon, setIsPlayingRuzezon, true)
    Q_PROPERTY(double playbackSpeed READ playbackSpeed WRITE setPlaybackSpeed NOTIFY playbackSpeedChanged)

public:
    static constexpr int minRepeat = 1;
    static constexpr int maxRepeat = 10;

    explicit FlashcardBrainwashService(std::shared_ptr<SpeechPort> speech, QObject *parent = nullptr);

    double playbackSpeed() const { return m_playbackSpeed; }
    void setPlaybackSpeed(double speed);

    void startBrainwash(const QList<FlashcardData> &deck, bool sentenceDeck);
    Q_INVOKABLE void stopBrainwash();
    Q_INVOKABLE BackgroundPlaybackInfo getBackgroundPlaybackInfo() const;

    // The playlist's pairs: one per card with both a Ruzezon text and a translation.
    static QList<QueueItem> playlistItems(const QList<FlashcardData> &deck, bool sentenceDeck);
    // The first card whose text (its sentence, else its word) or translation is `text`; -1 for none.
    int findIndexByText(const QString &text) const;

Q_SIGNALS:
    void playbackSpeedChanged();
    // The playlist came to its end by itself.
    void ranOut();

private:
    QCoro::Task<> startBackgroundBrainwash(QList<QueueItem> items);
    void preloadBrainwashAudios(const QList<FlashcardData> &deck, bool sentenceDeck);
    void followPlaylist(BackgroundAudioService *playlist);
    void applyPosition(int position);
    void applyText(const QString &text);
    void playingChanged(bool playing);

    std::shared_ptr<SpeechPort> m_speech;
    double m_playbackSpeed = 1.0;
    QList<FlashcardData> m_brainwashWords;
    QPointer<BackgroundAudioService> m_followed;
    NewestWins m_start;
};
