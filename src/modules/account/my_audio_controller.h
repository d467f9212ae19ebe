#pragma once

#include "base/base_controller.h"
#include "domain/recordings/recording_playback.h"
#include "domain/recordings/word_pronunciation_api.h"
#include "domain/recordings/word_pronunciation_model.h"
#include "framework/list_model.h"

#include <QPointer>
#include <QVariant>

#include <QCoroTask>

#include <optional>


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
    Q_PROPERTY(QVariant currentPlayingId READ currentPlayingId NOTIFY currentPlayingIdChanged)

public:
    // `http`: the shared client when null; the player is the registered one.
    explicit MyAudioController(HttpUtils *http = nullptr, QObject *parent = nullptr);

    const QList<WordPronunciationModel> &pronunciationList() const { return m_list.items(); }
    std::optional<qint64> playingId() const { return m_playback->playingId(); }
    QVariant currentPlayingId() const { return m_playback->playingValue(); }

    QCoro::Task<> loadPronunciations();
    QCoro::Task<> playPronunciation(WordPronunciationModel pronunciation);
    QCoro::Task<> deletePronunciation(WordPronunciationModel pronunciation);

    Q_INVOKABLE void refresh() { loadPronunciations(); }
    Q_INVOKABLE void play(const WordPronunciationModel &pronunciation) { playPronunciation(pronunciation); }
    Q_INVOKABLE void remove(const WordPronunciationModel &pronunciation) { deletePronunciation(pronunciation); }

Q_SIGNALS:
    void currentPlayingIdChanged();

protected:
    void onInit() override;
    void onClose() override;

private:
    ListModelBase *model() { return &m_list; }

    WordPronunciationApi m_api;
    RecordingPlayback *m_playback;
    GadgetListModel<WordPronunciationModel> m_list;
};
