#pragma once

#include "base/base_controller.h"
#include "domain/recordings/recording_playback.h"
#include "domain/recordings/word_pronunciation_api.h"
#include "domain/recordings/word_pronunciation_model.h"
#include "framework/list_model.h"
#include "framework/registry.h"

#include <QPointer>
#include <QUrl>
#include <QVariant>

#include <QCoroTask>
#include <qcoroqmltask.h>

#include <optional>

class AudioRecorder;
class ClockTimer;
class HttpUtils;

// The one controller behind every word pronunciation tab and the recording
// dialog: everybody's and the user's own recordings of the word it serves,
// recording from the microphone into a temporary file, uploading it with its
// length, playing recordings through the shared player and deleting the
// user's own. A finished recording stays until it is uploaded or the user
// gives it up, so a failed upload can be sent again.
class WordPronunciationController : public BaseController, public AppWide<WordPronunciationController>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")
    Q_PROPERTY(ListModelBase *allPronunciations READ allModel CONSTANT)
    Q_PROPERTY(ListModelBase *myPronunciations READ myModel CONSTANT)
    // 0: everybody's recordings, 1: the user's own.
    QY_READONLY_PROPERTY(int, currentTab, setCurrentTab, 0)
    // The id of the recording this controller plays; null when none.
    Q_PROPERTY(QVariant currentPlayingId READ currentPlayingId NOTIFY currentPlayingIdChanged)
    // 0 … 1 while an upload runs.
    QY_READONLY_PROPERTY(double, uploadProgress, setUploadProgress, 0.0)
    QY_READONLY_PROPERTY(bool, isUploading, setIsUploading, false)
    // A list load runs (either list).
    QY_READONLY_PROPERTY(bool, isLoadingLists, setIsLoadingLists, false)
    QY_READONLY_PROPERTY(bool, isRecording, setIsRecording, false)
    // Whole seconds of the running recording.
    QY_READONLY_PROPERTY(int, recordingDuration, setRecordingDuration, 0)
    QY_READONLY_PROPERTY(QString, recordingPath, setRecordingPath)
    // A finished recording whose upload failed waits to be sent again or given up.
    QY_READONLY_PROPERTY(bool, hasPendingUpload, setHasPendingUpload, false)

public:
    // `http`: the shared client when null; `recorder`: the desktop's when
    // null (owned); the player is the registered one.
    explicit WordPronunciationController(HttpUtils *http = nullptr, AudioRecorder *recorder = nullptr,
                                         QObject *parent = nullptr);
    ~WordPronunciationController() override;

    const QList<WordPronunciationModel> &allPronunciationList() const { return m_all.items(); }
    const QList<WordPronunciationModel> &myPronunciationList() const { return m_mine.items(); }
    std::optional<QString> currentWordId() const { return m_currentWordId; }
    std::optional<qint64> playingId() const { return m_playback->playingId(); }
    QVariant currentPlayingId() const { return m_playback->playingValue(); }
    QString pendingRecordingPath() const { return m_pending ? m_pending->path : QString(); }

    // Loads both lists of the word unless they are loaded already.
    QCoro::Task<> initWordPronunciations(QString wordId);
    QCoro::Task<> loadAllPronunciations();
    QCoro::Task<> loadMyPronunciations();
    QCoro::Task<> refreshData();
    // Whether recording may begin: signed in, a word, the microphone.
    QCoro::Task<bool> uploadPronunciation();
    QCoro::Task<bool> startRecording();
    QCoro::Task<std::optional<QString>> stopRecording();
    QCoro::Task<> cancelRecording();
    // Stops, then uploads the file with its length; true once it is uploaded.
    QCoro::Task<bool> finishRecordingAndUpload();
    // The finished recording that failed to upload, once more.
    QCoro::Task<bool> retryUpload();
    QCoro::Task<bool> uploadAudioFile(QString path, std::optional<qint64> durationSeconds);
    QCoro::Task<> playPronunciation(WordPronunciationModel pronunciation);
    QCoro::Task<> deletePronunciation(WordPronunciationModel pronunciation);

    Q_INVOKABLE void initWord(const QString &wordId) { initWordPronunciations(wordId); }
    Q_INVOKABLE void switchTab(int index);
    Q_INVOKABLE QCoro::QmlTask prepareRecording();
    Q_INVOKABLE void record() { startRecording(); }
    Q_INVOKABLE QCoro::QmlTask cancel();
    Q_INVOKABLE QCoro::QmlTask finishAndUpload();
    Q_INVOKABLE QCoro::QmlTask uploadAgain();
    // Deletes the recording that waits to be uploaded.
    Q_INVOKABLE void discardRecording();
    // The dialog went without its buttons (Esc): a running recording is
    // cancelled and one that waits is given up (one being sent, should that fail).
    Q_INVOKABLE void abandonRecording();
    Q_INVOKABLE void play(const WordPronunciationModel &pronunciation) { playPronunciation(pronunciation); }
    Q_INVOKABLE void remove(const WordPronunciationModel &pronunciation) { deletePronunciation(pronunciation); }
    Q_INVOKABLE void stopPlaying();

    // The signed-in user's names and picture on a record, where the user has
    // them: the nickname, else the e-mail, as the user name.
    static WordPronunciationModel withUserDetails(const WordPronunciationModel &record, std::optional<bool> isMine);

    static constexpr qint64 playAfterUploadMs = 500;

Q_SIGNALS:
    void currentPlayingIdChanged();

protected:
    void onInit() override;
    void onClose() override;

private:
    struct PendingRecording
    {
        QString path;
        std::optional<qint64> durationSeconds;
    };

    ListModelBase *allModel() { return &m_all; }
    ListModelBase *myModel() { return &m_mine; }
    QCoro::Task<bool> checkMicrophonePermission();
    QCoro::Task<bool> uploadPending();
    void beginListLoad();
    void endListLoad();
    void stopRecordingTimer();
    void removeFile(const QString &path) const;
    void onSignedInChanged();

    WordPronunciationApi m_api;
    AudioRecorder *m_recorder = nullptr;
    RecordingPlayback *m_playback;
    GadgetListModel<WordPronunciationModel> m_all;
    GadgetListModel<WordPronunciationModel> m_mine;
    std::optional<QString> m_currentWordId;
    bool m_hasLoadedAll = false;
    bool m_hasLoadedMine = false;
    int m_listLoads = 0;
    QPointer<ClockTimer> m_recordingTimer;
    std::optional<PendingRecording> m_pending;
    // The dialog went while the recording was being finished or sent: it is
    // not kept should that upload fail, since nothing offers it again.
    bool m_givenUp = false;
};
