#pragma once

#include "domain/alphabet/ruzezon_letter.h"
#include "framework/newest_wins.h"
#include "speech/queue_speech.h"

#include <QCoroTask>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

class AssetPlayer;

// Spells a Ruzezon word letter by letter with the alphabet's recordings,
// speaking a letter that has none. The letters and the recording kind come
// from the registered AlphabetController the first time they are needed
// (the walkman's route binds one lazily) and stay for the session.
class WalkmanLetterSpellingService : public QObject
{
    Q_OBJECT

public:
    using PlayerFactory = std::function<std::unique_ptr<AssetPlayer>()>;
    static constexpr qint64 completionTimeoutMs = 120'000;

    // `players` defaults to the Qt Multimedia player.
    WalkmanLetterSpellingService(std::shared_ptr<QueueSpeech> speech, PlayerFactory players = {},
                                 QObject *parent = nullptr);
    ~WalkmanLetterSpellingService() override;

    // Only а–я, А–Я, ё and Ё stay.
    static QString cyrillicLetters(const QString &word);
    // «Привет!» → «П р и в е т».
    static QString buildRuzezonLetterSpelling(const QString &word);

    bool ensureAlphabetResources();
    // The recording of the letter with this capital or small form, of the
    // chosen kind or else the other; empty when none.
    QString findLetterAudioAsset(const QString &letter) const;
    // True when at least one letter was heard. Ends early after stop().
    QCoro::Task<bool> playLetterSpellingSequence(QString word, double rate);
    // The letter playing ends and the sequence stops.
    void stop();
    void dispose();

private:
    std::shared_ptr<QueueSpeech> m_speech;
    PlayerFactory m_players;
    std::unique_ptr<AssetPlayer> m_player;
    QList<RuzezonLetter> m_letters;
    std::optional<QString> m_pronunciationType;
    NewestWins m_runs;
};
