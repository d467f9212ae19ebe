#pragma once

#include "base/base_controller.h"
#include "domain/recordings/word_pronunciation_api.h"
#include "domain/recordings/word_pronunciation_model.h"
#include "framework/list_model.h"

#include <QPointer>
#include <QVariant>

#include <QCoroTask>

#include <optional>

class TtsAudioPlayer;

// The page of the user's own recordings: the list with the user's own name
// and picture on each, one recording playing at a time through the shared
// player, and deletion (the page asks first).
class MyAudioController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")
    Q_PROPERTY(ListModelBase *pronunciations READ model CONSTANT)
    // The id of the recording this page plays; null when none.
    QY_READONLY_PROPERTY(QVariant, currentPlayingId, setCurrentPlayingId, QVariant::fromValue(nullptr))

public:
    // `http`: the shared client when null; the player is the registered one.
    explicit MyAudioController(HttpUtils *http = nullptr, QObject *parent = nullptr);

    const QList<WordPronunciationModel> &pronunciationList() const { return m_list.items(); }
    std::optional<qint64> playingId() const;

    QCoro::Task<> loadPronunciations();
    QCoro::Task<> playPronunciation(WordPronunciationModel pronunciation);
    QCoro::Task<> deletePronunciation(WordPronunciationModel pronunciation);

    Q_INVOKABLE void refresh() { loadPronunciations(); }
    Q_INVOKABLE void play(const WordPronunciationModel &pronunciation) { playPronunciation(pronunciation); }
    Q_INVOKABLE void remove(const WordPronunciationModel &pronunciation) { deletePronunciation(pronunciation); }

protected:
    void onInit() override;

private:
    ListModelBase *model() { return &m_list; }
    void clearPlaying() { setCurrentPlayingId(QVariant::fromValue(nullptr)); }

    WordPronunciationApi m_api;
    QPointer<TtsAudioPlayer> m_player;
    GadgetListModel<WordPronunciationModel> m_list;
};
