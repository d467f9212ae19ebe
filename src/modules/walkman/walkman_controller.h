#pragma once

#include "base/base_controller.h"
#include "framework/list_model.h"
#include "modules/walkman/managers/walkman_letter_spelling.h"
#include "modules/walkman/models/walkman_models.h"

#include <QCoroTask>
#include <QPointer>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

class ClockTimer;
class HttpUtils;
class SpeechPort;
class WalkmanConfigManager;
class WalkmanDataLoader;
class WalkmanIndexSyncManager;
class WalkmanPlaybackManager;

// What the controller is built over; each part left empty is the program's own.
struct WalkmanParts
{
    // Passed on as it is to the loader and the default book selector, and not owned here.
    HttpUtils *http = nullptr;
    // Shared with the playback manager and the spelling service, so a stop reaches whatever either
    // of them is saying. Left empty, it becomes QueueSpeech::facade().
    std::shared_ptr<QueueSpeech> speech;
    std::shared_ptr<SpeechPort> preload;
    WalkmanLetterSpellingService::PlayerFactory letterPlayers;
    // The word-book selector sheet.
    std::function<QCoro::Task<QVariant>()> chooseBook;
    // The switch-to-review dialog: true to switch.
    std::function<QCoro::Task<bool>()> offerReview;
    // The route's arguments ("bookId", "bookName").
    QVariant routeArguments;
};

// The hands-free player of "/walkman": its word list, settings and the
// choice at each start between the desktop's media session (a flat queue the
// session speaks) and the local loop (spelling, or no session bus).
class WalkmanController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")
    Q_PROPERTY(ListModelBase *words READ wordsModel CONSTANT)
    QY_READONLY_PROPERTY(int, currentIndex, setCurrentIndexValue, 0)
    // Walkman::PlaybackState
    QY_READONLY_PROPERTY(int, playbackState, setPlaybackStateValue, 0)
    QY_READONLY_PROPERTY(int, currentRepeat, setCurrentRepeatValue, 0)
    QY_READONLY_PROPERTY(bool, isLoadingWords, setIsLoadingWords, false)
    QY_READONLY_PROPERTY(double, recordRotation, setRecordRotation, 0.0)
    Q_PROPERTY(WalkmanConfig config READ config NOTIFY configChanged)
    Q_PROPERTY(bool isPlaying READ isPlaying NOTIFY playbackStateChanged)
    Q_PROPERTY(bool isPaused READ isPaused NOTIFY playbackStateChanged)
    Q_PROPERTY(bool hasCurrentWord READ hasCurrentWord NOTIFY viewChanged)
    Q_PROPERTY(WalkmanWord currentWord READ currentWordValue NOTIFY viewChanged)
    Q_PROPERTY(int currentPlayOrderIndex READ currentPlayOrderIndex NOTIFY viewChanged)
    Q_PROPERTY(int currentPlayOrderTotal READ currentPlayOrderTotal NOTIFY viewChanged)
    Q_PROPERTY(int totalWordCount READ totalWordCount NOTIFY viewChanged)
    Q_PROPERTY(int loadedWordCount READ loadedWordCount NOTIFY viewChanged)
    Q_PROPERTY(bool hasMoreData READ hasMoreData NOTIFY viewChanged)
    Q_PROPERTY(bool isLoadingNextPage READ isLoadingNextPage NOTIFY viewChanged)
    Q_PROPERTY(QString dataSourceLabel READ dataSourceLabel NOTIFY viewChanged)
    Q_PROPERTY(QString learningModeLabel READ learningModeLabel NOTIFY viewChanged)
    Q_PROPERTY(QString bookName READ bookName NOTIFY viewChanged)
    Q_PROPERTY(bool hasSelectedBook READ hasSelectedBook NOTIFY viewChanged)
    // The chosen book answered with no words; told when its loading ends.
    Q_PROPERTY(bool bookHasNoWords READ bookHasNoWords NOTIFY isLoadingWordsChanged)

public:
    static constexpr qint64 rotationTickMs = 33;
    // Degrees for each tick: a full turn takes 360 / 1.2 = 300 ticks, about 9.9 seconds at 33 ms.
    static constexpr double rotationStep = 1.2;
    // The gap after a word switch outside a playing session; skips within it replace one another,
    // so only the last word starts.
    static constexpr qint64 localStartDelayMs = 300;
    // The gap between stopping and starting again when changed settings need a new queue.
    static constexpr qint64 restartDelayMs = 200;
    static constexpr qint64 batchGapMs = 10;
    static inline const QString sessionTitle = QStringLiteral("雀言坊 · 随身听");

    explicit WalkmanController(QObject *parent = nullptr);
    explicit WalkmanController(WalkmanParts parts, QObject *parent = nullptr);
    ~WalkmanController() override;

    GadgetListModel<WalkmanWord> *wordsModel() const { return m_words.model(); }
    const QList<WalkmanWord> &words() const { return m_words.items(); }
    const WalkmanConfig &config() const;
    bool isPlaying() const { return state() == Walkman::PlaybackState::playing; }
    bool isPaused() const { return state() == Walkman::PlaybackState::paused; }
    // The property is an int for QML and is written from a PlaybackState in onStateChanged, so the
    // cast back gives a valid value.
    Walkman::PlaybackState state() const { return Walkman::PlaybackState(playbackState()); }
    std::optional<WalkmanWord> currentWord() const;
    bool hasCurrentWord() const { return currentWord().has_value(); }
    // QML cannot read an optional, so a missing word becomes an empty one; hasCurrentWord tells
    // the two apart.
    WalkmanWord currentWordValue() const { return currentWord().value_or(WalkmanWord()); }
    int currentPlayOrderIndex() const;
    int currentPlayOrderTotal() const;
    int totalWordCount() const;
    // Counts the rows held now, which can be fewer than totalWordCount while batches are still to
    // come.
    int loadedWordCount() const { return int(words().size()); }
    bool hasMoreData() const;
    bool isLoadingNextPage() const;
    QString dataSourceLabel() const;
    QString learningModeLabel() const;
    QString bookName() const;
    bool hasSelectedBook() const;
    bool bookHasNoWords() const;
    // Empty until a session queue has been built, and emptied again when the source changes.
    const QStringList &activeWordIds() const { return m_activeWordIds; }
    // Whether the last start went to the media session (else the local loop).
    bool playsInSession() const { return m_inSession; }
    WalkmanDataLoader *loader() const { return m_loader; }

    Q_INVOKABLE void startPlayback();
    Q_INVOKABLE void pausePlayback();
    Q_INVOKABLE void resumePlayback();
    Q_INVOKABLE void stopPlayback();
    Q_INVOKABLE void nextWord();
    Q_INVOKABLE void previousWord();
    Q_INVOKABLE void jumpToWord(int index);
    Q_INVOKABLE void loadMoreWords();
    // The picker's scroll over the full list (no `query`): near its end the next batch loads.
    Q_INVOKABLE void pickerScrolled(const QString &query, double position, double extent);
    // The picker's fetch of every remaining batch, which nobody awaits.
    Q_INVOKABLE void preloadAllWordsInBackground();
    Q_INVOKABLE void openWordbookSelector();
    Q_INVOKABLE void updateConfig(const WalkmanConfig &config);

    // Does nothing but warn on an empty list, and ignores a call while playing or while an earlier
    // start is still waiting.
    QCoro::Task<> runStart();
    QCoro::Task<> runJump(int index);
    // Batches 10 ms apart until none is expected, one brings nothing new or
    // the controller closes.
    QCoro::Task<> preloadAllWords();
    // Passes the route's arguments to the loader; onReady runs it unawaited.
    QCoro::Task<> runInitDataFlow();

Q_SIGNALS:
    void configChanged();
    void viewChanged();

protected:
    void onInit() override;
    void onReady() override;
    void onClose() override;

private:
    void build(WalkmanParts parts);
    int mergeWords(const QList<WalkmanWord> &batch);
    void clearWords();
    void startLocalLoop();
    QCoro::Task<bool> startForegroundService();
    // `checkPreload` is true for a step forward, where the end of the loaded words comes nearer,
    // and false for steps back and jumps.
    void switchToWordIndex(int index, bool checkPreload);
    // Sets the property and emits viewChanged, unlike setCurrentIndexValue, which leaves the
    // computed properties unannounced.
    void setCurrentIndex(int index);
    void onStateChanged(Walkman::PlaybackState state);
    void onServicePlayingChanged(bool playing);
    void restartWithNewConfig();
    void startRotation();
    void stopRotation();
    bool shouldPauseAnimation() const;
    void cancelDelayedStart();
    QCoro::Task<> handleLetterSpelling(QString word);
    QCoro::Task<> offerReviewMode();
    void preloadNextWordAudio();

    WalkmanWordList m_words;
    std::shared_ptr<QueueSpeech> m_speech;
    std::function<QCoro::Task<bool>()> m_offerReview;
    QVariant m_routeArguments;
    // The managers are children of the controller, made in build(), so these pointers are valid
    // from the end of construction.
    WalkmanConfigManager *m_configs = nullptr;
    WalkmanDataLoader *m_loader = nullptr;
    WalkmanPlaybackManager *m_playback = nullptr;
    WalkmanIndexSyncManager *m_sync = nullptr;
    WalkmanLetterSpellingService *m_spelling = nullptr;
    // Distinct word ids in the order of the last session queue, used to turn a list index into a
    // play position.
    QStringList m_activeWordIds;
    // Set once the session is open and cleared by startLocalLoop. stopPlayback leaves it alone, so
    // it must be read together with the playback state.
    bool m_inSession = false;
    // Covers the time between a start request and the playing state, when isPlaying() is still
    // false and a second request would otherwise get through.
    bool m_starting = false;
    // Goes true in onClose and is not reset; coroutines read it because the object can outlive its
    // closing.
    bool m_closed = false;
    QPointer<ClockTimer> m_rotation;
    // At most one start is pending: stopPlayback and runStart both cancel it, and a new one is set
    // after a stop.
    QPointer<ClockTimer> m_delayedStart;
};
