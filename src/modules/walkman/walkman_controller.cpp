/*
 * Runs the walkman page: it holds the word list, the current index and the playback state, and
 * ties the config, loader, playback, sync and spelling helpers together through hooks and signals.
 * A start plays either through a media-session queue in the audio service or through a local loop
 * that speaks item by item; `m_inSession` records which, and pause, resume, stop and switching all
 * branch on it. In the session the sync manager reports the index back, while locally the end of a
 * word calls nextWord(), which stops and starts again after a short delay. Coroutines recheck the
 * controller after waiting, since the page may close meanwhile.
 */
#include "walkman_controller.h"

#include "domain/learning/study_plan_api.h"
#include "speech/speech_port.h"
#include "domain/learning/wordbook_selector.h"
#include "framework/clock.h"
#include "framework/navigation.h"
#include "logging/log_utils.h"
#include "modules/walkman/managers/walkman_config_manager.h"
#include "modules/walkman/managers/walkman_data_loader.h"
#include "modules/walkman/managers/walkman_index_sync.h"
#include "modules/walkman/managers/walkman_playback_manager.h"
#include "modules/walkman/managers/walkman_queue_builder.h"
#include "shell/app_lifecycle_service.h"
#include "speech/app_audio_service.h"
#include "widgets/toast_utils.h"

#include <cmath>

namespace {
const QString walkmanControllerTag = QStringLiteral("WalkmanController");
const QUrl walkmanReviewDialog(QStringLiteral("qrc:/qt/qml/Queyan/Widgets/ConfirmDialog.qml"));

void walkmanLog(const QString &message)
{
    LogUtils::printLog(walkmanControllerTag, message);
}

QCoro::Task<bool> walkmanReviewPrompt()
{
    Navigation &navigation = Navigation::instance();
    // Without a window there is nowhere to ask, which counts as declining the switch.
    if (!navigation.hasWindow())
        co_return false;
    const QVariantMap properties{
        {QStringLiteral("title"), QStringLiteral("今日新学任务已完成")},
        {QStringLiteral("content"), QStringLiteral("恭喜你完成了今天的新学任务！\n\n是否切换到复习模式，复习已学单词？")},
        {QStringLiteral("confirmLabel"), QStringLiteral("切换到复习模式")}};
    DialogOptions options;
    // A tap outside the dialog must not count as an answer.
    options.barrierDismissible = false;
    const QVariant answer = co_await navigation.showDialog(walkmanReviewDialog, properties, options);
    // A dialog closed without a result gives an invalid QVariant, which toBool() turns into false,
    // so the mode changes only on an explicit yes.
    co_return answer.toBool();
}
} // namespace

using Walkman::PlaybackState;

WalkmanController::WalkmanController(QObject *parent) : WalkmanController(WalkmanParts {}, parent) {}

WalkmanController::WalkmanController(WalkmanParts parts, QObject *parent)
    : BaseController(parent), m_words(this)
{
    build(std::move(parts));
}

WalkmanController::~WalkmanController() = default;

// Creation order matters: the speech is shared by the playback and spelling helpers, so it is set
// first. The loader comes last because its hooks reach mergeWords() and clearWords(), and clearing
// stops playback through the playback, sync and spelling objects, which must exist by then.
void WalkmanController::build(WalkmanParts parts)
{
    m_speech = parts.speech ? parts.speech : QueueSpeech::facade();
    m_offerReview = parts.offerReview ? std::move(parts.offerReview) : walkmanReviewPrompt;
    m_routeArguments = std::move(parts.routeArguments);
    m_configs = new WalkmanConfigManager(this);
    connect(m_configs, &WalkmanConfigManager::configChanged, this, &WalkmanController::configChanged);

    // The loop gets closures instead of values, so each call sees the settings, list and index of
    // that moment, not those at the time playback started.
    WalkmanPlaybackHooks playback;
    playback.config = [this] { return m_configs->config(); };
    playback.currentWord = [this] { return currentWord(); };
    playback.wordFinished = [this] { nextWord(); };
    playback.spellLetters = [this](QString word) { return handleLetterSpelling(std::move(word)); };
    playback.wordStarted = [this] { preloadNextWordAudio(); };
    m_playback = new WalkmanPlaybackManager(m_speech, std::move(playback), this);
    connect(m_playback, &WalkmanPlaybackManager::playbackStateChanged, this, &WalkmanController::onStateChanged);
    connect(m_playback, &WalkmanPlaybackManager::currentRepeatChanged, this,
            &WalkmanController::setCurrentRepeatValue);

    m_sync = new WalkmanIndexSyncManager([this] { return loadedWordCount(); }, this);
    // The index is only displayed here. Going through switchToWordIndex() would send the service a
    // jump in answer to its own progress. An index outside the loaded list is dropped, and an
    // unchanged one causes no update.
    connect(m_sync, &WalkmanIndexSyncManager::wordIndexChanged, this, [this](int index) {
        if (index >= 0 && index < loadedWordCount() && index != currentIndex()) {
            walkmanLog(u"📍 UI索引更新: " + QString::number(currentIndex()) + u" -> " + QString::number(index));
            setCurrentIndex(index);
        }
    });
    connect(m_sync, &WalkmanIndexSyncManager::servicePlayingChanged, this,
            &WalkmanController::onServicePlayingChanged);

    m_spelling = new WalkmanLetterSpellingService(m_speech, std::move(parts.letterPlayers), this);

    WalkmanLoaderHooks loading;
    HttpUtils *http = parts.http;
    // The fallback captures the `http` pointer by value, because `parts` is gone once build()
    // returns while the loader keeps this closure.
    loading.chooseBook = parts.chooseBook ? std::move(parts.chooseBook)
                                          : std::function([http] { return WordbookSelector::open(http); });
    loading.wordsReceived = [this](const QList<WalkmanWord> &batch) { return mergeWords(batch); };
    loading.sourceChanged = [this] { clearWords(); };
    loading.loadingChanged = [this](bool loading) { setIsLoadingWords(loading); };
    // The hook returns at once and the question runs detached, so the loader doesn't wait for the
    // user's answer.
    loading.noNewWordsDue = [this] { Walkman::runDetached(offerReviewMode(), this); };
    loading.firstBatchReady = [this] { m_loader->startAudioPreloading(words()); };
    m_loader = new WalkmanDataLoader(http, std::move(loading), std::move(parts.preload), this);
    connect(m_loader, &WalkmanDataLoader::pagingChanged, this, &WalkmanController::viewChanged);
}

void WalkmanController::onInit()
{
    BaseController::onInit();
    m_configs->loadConfig();
    walkmanLog(QStringLiteral(" 控制器初始化完成"));
}

void WalkmanController::onReady()
{
    BaseController::onReady();
    // The ready hook comes after the first frame: the sheet opens over the drawn page.
    Walkman::runDetached(runInitDataFlow(), this);
}

QCoro::Task<> WalkmanController::runInitDataFlow()
{
    QPointer<WalkmanDataLoader> loader = m_loader;
    // Named first: a temporary among a co_await's arguments may be destroyed twice.
    const QVariant arguments = m_routeArguments;
    co_await loader->initDataFlow(arguments);
}

const WalkmanConfig &WalkmanController::config() const
{
    return m_configs->config();
}

// Returns a copy, so a caller may keep it across a wait while the list grows or is cleared. An
// empty list is an ordinary case and gives nullopt silently; an index outside the list is logged
// as well.
std::optional<WalkmanWord> WalkmanController::currentWord() const
{
    if (words().isEmpty())
        return std::nullopt;
    if (currentIndex() < 0 || currentIndex() >= words().size()) {
        walkmanLog(u"currentWord 索引越界: " + QString::number(currentIndex()) + u'/'
                   + QString::number(words().size()));
        return std::nullopt;
    }
    return words().at(currentIndex());
}

// The position in play order, which differs from the list index because the queue starts at the
// word current at that time and wraps round. With five words started at index 2 the ids run 2, 3,
// 4, 0, 1, so list index 0 is position 3. A word loaded after the queue was built is not among the
// ids and falls back to its list index.
int WalkmanController::currentPlayOrderIndex() const
{
    const std::optional<WalkmanWord> word = currentWord();
    if (word && !m_activeWordIds.isEmpty()) {
        const qsizetype position = m_activeWordIds.indexOf(word->wordId);
        return position >= 0 ? int(position) : currentIndex();
    }
    return currentIndex();
}

// The loader's total wins when it is positive, since the list may be only partly loaded. Otherwise
// the number of ids in the last queue is used, or the loaded words when no queue was built.
int WalkmanController::currentPlayOrderTotal() const
{
    const int total = totalWordCount();
    if (!m_activeWordIds.isEmpty())
        return total >= 1 ? total : int(m_activeWordIds.size());
    return total > 0 ? total : loadedWordCount();
}

int WalkmanController::totalWordCount() const
{
    return int(m_loader->totalCount());
}

bool WalkmanController::hasMoreData() const
{
    return m_loader->hasMoreData();
}

bool WalkmanController::isLoadingNextPage() const
{
    return m_loader->isLoadingNextPage();
}

QString WalkmanController::dataSourceLabel() const
{
    return Walkman::sourceLabel(m_loader->dataSource());
}

QString WalkmanController::learningModeLabel() const
{
    return m_loader->learningMode() == LearningMode::traditional ? QStringLiteral("传统模式")
                                                                 : QStringLiteral("未知模式");
}

QString WalkmanController::bookName() const
{
    return m_loader->bookName();
}

bool WalkmanController::hasSelectedBook() const
{
    return !m_loader->bookId().isEmpty();
}

bool WalkmanController::bookHasNoWords() const
{
    return hasSelectedBook() && m_loader->returnedNoWords();
}

// Hands the loader the number of words that were really new. A batch holding only known ids adds 0
// and leaves the view alone.
int WalkmanController::mergeWords(const QList<WalkmanWord> &batch)
{
    const int added = m_words.merge(batch);
    if (added > 0)
        Q_EMIT viewChanged();
    return added;
}

// Playback stops before the list is emptied, so nothing goes on speaking words that are gone. The
// signal at the end is needed even though setCurrentIndex() emits one too: that call stays silent
// when the index was already 0.
void WalkmanController::clearWords()
{
    stopPlayback();
    m_words.clear();
    m_activeWordIds.clear();
    setCurrentIndex(0);
    Q_EMIT viewChanged();
}

void WalkmanController::setCurrentIndex(int index)
{
    if (index == currentIndex())
        return;
    setCurrentIndexValue(index);
    Q_EMIT viewChanged();
}

void WalkmanController::startPlayback()
{
    Walkman::runDetached(runStart(), this);
}

// Chooses the playback mode. Letter spelling goes to the local loop, which awaits each spelled
// word through its hook; otherwise the media session is tried, and the local loop takes over when
// the session can't be started. `m_starting` covers the waits, during which the state is not yet
// playing and isPlaying() alone would let a second start through.
QCoro::Task<> WalkmanController::runStart()
{
    if (words().isEmpty()) {
        ToastUtils::showWarning(QStringLiteral("暂无单词可播放"));
        walkmanLog(QStringLiteral(" 单词列表为空"));
        co_return;
    }
    if (isPlaying() || m_starting) {
        walkmanLog(QStringLiteral(" 已在播放状态，忽略重复请求"));
        co_return;
    }
    // A start by hand while a delayed one is pending replaces it, so the timer can't fire into the
    // playback begun here.
    cancelDelayedStart();
    // A second start while this one waits for the desktop is the same start.
    m_starting = true;
    // The controller can be destroyed, or closed but still alive, during any co_await. Hence the
    // order of the test after each wait: `self` first, because reading `m_closed` through a dead
    // object would be invalid.
    QPointer self = this;
    const bool awake = co_await m_playback->enableWakelock();
    if (!self || m_closed)
        co_return;
    // Failing to keep the screen awake is only logged, as speech doesn't depend on it.
    if (!awake)
        walkmanLog(QStringLiteral(" 息屏播放启用失败，继续播放"));
    if (config().spellLettersEnabled) {
        m_starting = false;
        startLocalLoop();
        walkmanLog(QStringLiteral(" 本地字母拼读模式已启动"));
        co_return;
    }
    const bool inSession = co_await startForegroundService();
    if (!self || m_closed)
        co_return;
    m_starting = false;
    if (!inSession) {
        walkmanLog(QStringLiteral(" 前台服务不可用，使用本地播放"));
        startLocalLoop();
        co_return;
    }
    AppAudioService *service = AppAudioService::to();
    if (!service) {
        startLocalLoop();
        co_return;
    }
    // Set before the queue is checked for being empty: stopPlayback() ends the foreground session
    // only when this flag is up, and the session has already been opened at this point.
    m_inSession = true;
    m_playback->updatePlaybackState(PlaybackState::playing);
    m_playback->resetPlaybackItem();
    const QueueBuildResult queue = WalkmanQueueBuilder::buildForegroundTtsQueue(config(), currentIndex(), words());
    if (queue.items.isEmpty()) {
        walkmanLog(QStringLiteral(" 播放队列为空"));
        stopPlayback();
        co_return;
    }
    m_activeWordIds = queue.activeWordIds;
    Q_EMIT viewChanged();
    // The sync manager must get the very items the service plays, since their order is what
    // relates a place in the queue to a word index.
    m_sync->subscribeToService(queue.items);
    // The task ends with the queue's loop: only its failure to start is awaited here.
    QCoro::connect(service->startTtsQueue(queue.items, config().playbackSpeed), this, [this](const Status &started) {
        if (started)
            return;
        walkmanLog(u"前台服务启动失败: " + started.error());
        m_playback->updatePlaybackState(PlaybackState::idle);
    });
    walkmanLog(QStringLiteral(" 前台服务播放已启动"));
}

// The flag goes down first, because pausing, switching and the service's playing reports all
// consult it; left up, they would address a session that isn't playing this list.
void WalkmanController::startLocalLoop()
{
    m_inSession = false;
    m_playback->updatePlaybackState(PlaybackState::playing);
    m_playback->resetPlaybackItem();
    m_playback->playCurrentItem();
}

// Opens the media session with the current word as subtitle, before any queue is handed over. A
// failure is logged and returned as false, which sends runStart() to the local loop.
QCoro::Task<bool> WalkmanController::startForegroundService()
{
    const std::optional<WalkmanWord> word = currentWord();
    QPointer<AppAudioService> service = AppAudioService::ensureRegistered();
    const QString subtitle = word ? word->word : QStringLiteral("随身听播放中");
    const Status started = co_await service->startForeground(sessionTitle, subtitle);
    if (!started) {
        walkmanLog(u"前台服务启动失败: " + started.error());
        co_return false;
    }
    co_return true;
}

void WalkmanController::pausePlayback()
{
    if (!isPlaying())
        return;
    if (AppAudioService *service = AppAudioService::to(); service && m_inSession)
        Walkman::runDetached(service->pauseQueue(), this);
    // The playback manager is paused in both modes: its state signal is what updates the page's
    // playback state and halts the rotation. The service call above only concerns the queue.
    if (m_playback->pausePlayback())
        walkmanLog(QStringLiteral(" 播放已暂停"));
}

void WalkmanController::resumePlayback()
{
    if (!isPaused())
        return;
    if (AppAudioService *service = AppAudioService::to(); service && m_inSession)
        Walkman::runDetached(service->resumeQueue(), this);
    if (m_playback->resumePlayback())
        walkmanLog(QStringLiteral(" 播放已继续"));
}

// Ends both modes and any pending delayed start, but leaves the current index and the play-order
// ids as they are. Callers that arm a new delayed start must do so after this call, or it would be
// cancelled at once.
void WalkmanController::stopPlayback()
{
    m_starting = false;
    cancelDelayedStart();
    m_playback->stopPlayback();
    m_spelling->stop();
    // The service itself is the context of the detached call, not the controller: onClose() also
    // comes through here, and the request has to outlive a controller that is about to go.
    if (AppAudioService *service = AppAudioService::to(); service && m_inSession)
        Walkman::runDetached(service->stopForeground(), service);
    m_sync->unsubscribe();
    walkmanLog(QStringLiteral(" 播放已停止"));
}

void WalkmanController::cancelDelayedStart()
{
    if (m_delayedStart) {
        m_delayedStart->stop();
        // Deletion is deferred because this can run inside the timer's own callback: the callback
        // calls startPlayback(), which cancels the delayed start. Deleting at once would destroy
        // the closure while it is still executing.
        m_delayedStart->deleteLater();
    }
    m_delayedStart.clear();
}

// Also the local loop's hook for a finished word. The index wraps round: with 10 words, 9 is
// followed by (9 + 1) % 10 = 0, so the list repeats from the start.
void WalkmanController::nextWord()
{
    if (words().isEmpty()) {
        walkmanLog(QStringLiteral(" 单词列表为空，无法切换"));
        return;
    }
    switchToWordIndex((currentIndex() + 1) % loadedWordCount(), true);
}

void WalkmanController::previousWord()
{
    if (words().isEmpty()) {
        walkmanLog(QStringLiteral(" 单词列表为空，无法切换"));
        return;
    }
    // The count is added before subtracting because % keeps a negative sign in C++: with 10 words,
    // index 0 gives (0 + 10 - 1) % 10 = 9, whereas (0 - 1) % 10 would be -1.
    switchToWordIndex((currentIndex() + loadedWordCount() - 1) % loadedWordCount(), false);
}

void WalkmanController::jumpToWord(int index)
{
    Walkman::runDetached(runJump(index), this);
}

// An index beyond the loaded words is not refused while more pages exist: all of them are loaded
// first and the index is tested again against the longer list. A negative index is refused
// outright.
QCoro::Task<> WalkmanController::runJump(int index)
{
    if (words().isEmpty()) {
        walkmanLog(QStringLiteral(" 单词列表为空，无法跳转"));
        co_return;
    }
    if (index < 0) {
        walkmanLog(u" 索引无效: " + QString::number(index));
        co_return;
    }
    if (index >= loadedWordCount() && hasMoreData()) {
        walkmanLog(QStringLiteral("索引超出范围，预加载全部单词"));
        QPointer self = this;
        co_await preloadAllWords();
        if (!self || m_closed)
            co_return;
    }
    if (index < loadedWordCount())
        switchToWordIndex(index, false);
    else
        walkmanLog(u" 索引超出总量: " + QString::number(index) + u'/' + QString::number(loadedWordCount()));
}

// Moves to a word in one of two ways. A playing session queue is told to jump and keeps going; in
// every other case, including a paused session, playback is stopped and begins anew after a delay
// if autoPlayNext is on. `checkPreload` is true only for a step forward, which may bring the end
// of the loaded words near.
void WalkmanController::switchToWordIndex(int index, bool checkPreload)
{
    if (index < 0 || index >= loadedWordCount()) {
        walkmanLog(u"索引越界: " + QString::number(index) + u'/' + QString::number(loadedWordCount()));
        return;
    }
    AppAudioService *service = AppAudioService::to();
    // Only a queue that this controller started in the session is moved there.
    if (service && m_inSession && isPlaying() && !config().spellLettersEnabled) {
        Walkman::runDetached(m_speech->stop(), this);
        // Marked before the index changes, so that a poll still seeing the old word can't pull the
        // page back while the service moves.
        m_sync->markManualSwitching();
        setCurrentIndex(index);
        m_playback->updateRepeatCount(0);
        Walkman::runDetached(service->playFromWordIndex(index), service);
        if (checkPreload)
            m_loader->checkPreload(currentIndex(), loadedWordCount());
        walkmanLog(u" 前台服务切换到索引: " + QString::number(index));
        return;
    }
    stopPlayback();
    setCurrentIndex(index);
    m_playback->resetPlaybackItem();
    if (checkPreload)
        m_loader->checkPreload(currentIndex(), loadedWordCount());
    // Armed after stopPlayback() above, which cancels any earlier timer; quick repeated switches
    // therefore lead to a single start, at the last word chosen. With autoPlayNext off the index
    // moves and playback stays stopped.
    if (config().autoPlayNext)
        m_delayedStart = Timers::after(localStartDelayMs, this, [this] { startPlayback(); });
    walkmanLog(u" 本地播放切换到索引: " + QString::number(index));
}

void WalkmanController::loadMoreWords()
{
    // The count is ignored because the words themselves arrive through the loader's wordsReceived
    // hook.
    QCoro::connect(m_loader->loadNextPage(), this, [](int) {});
}

void WalkmanController::pickerScrolled(const QString &query, double position, double extent)
{
    // While a query is entered, scrolling loads nothing; a query made only of spaces counts as
    // none.
    if (query.trimmed().isEmpty() && m_loader->wantsMore(position, extent))
        loadMoreWords();
}

void WalkmanController::preloadAllWordsInBackground()
{
    Walkman::runDetached(preloadAllWords(), this);
}

QCoro::Task<> WalkmanController::preloadAllWords()
{
    QPointer self = this;
    // The loader's bounds end it on a server whose total is never reached.
    while (self && !m_closed && m_loader->hasMoreData()) {
        // If a page is already being fetched, for instance by scrolling, this loop doesn't ask for
        // another but looks again after the pause. A fetch of its own that adds nothing ends the
        // loop, so repeated empty or duplicate pages can't keep it running.
        if (!m_loader->isLoadingNextPage()) {
            QPointer<WalkmanDataLoader> loader = m_loader;
            const int added = co_await loader->loadNextPage();
            if (!self || added == 0)
                co_return;
        }
        co_await Timers::sleep(batchGapMs);
    }
}

void WalkmanController::openWordbookSelector()
{
    QPointer<WalkmanDataLoader> loader = m_loader;
    Walkman::runDetached(loader->openWordbookSelector(), this);
}

void WalkmanController::updateConfig(const WalkmanConfig &next)
{
    // A copy, since config() returns a reference to the manager's record and the comparison below
    // needs the values from before the update.
    const WalkmanConfig before = config();
    m_configs->updateConfig(next);
    if (!isPlaying())
        return;
    // These settings decide which items the queue holds, so a change needs a new queue. The branch
    // returns before the speed check because the restart reads the new speed anyway.
    if (next.skipExamples != before.skipExamples || next.repeatCount != before.repeatCount
        || next.onlyPlayWord != before.onlyPlayWord) {
        walkmanLog(QStringLiteral("检测到队列配置变化，重新构建播放队列"));
        restartWithNewConfig();
        return;
    }
    if (next.playbackSpeed != before.playbackSpeed) {
        walkmanLog(u"检测到播放速度变化: " + QString::number(before.playbackSpeed) + u" -> "
                   + QString::number(next.playbackSpeed));
        // The local loop reads the speed at every item; the session's queue is told.
        if (AppAudioService *service = AppAudioService::to(); service && m_inSession) {
            service->setQueueSpeed(next.playbackSpeed);
            walkmanLog(u"✅ 播放速度已更新: " + QString::number(next.playbackSpeed));
        }
    }
}

void WalkmanController::restartWithNewConfig()
{
    if (words().isEmpty()) {
        walkmanLog(QStringLiteral(" 单词列表为空，无法重启播放"));
        return;
    }
    // std::clamp requires the upper bound not to be below the lower one; the check for an empty
    // list above guarantees that, as 0 words would give the range 0 to -1.
    const int index = std::clamp(currentIndex(), 0, loadedWordCount() - 1);
    stopPlayback();
    // Armed after stopPlayback(), which would otherwise cancel it. The current index is remembered
    // in the closure and set again when it fires, so playback resumes at the same word but from
    // its first item.
    m_delayedStart = Timers::after(restartDelayMs, this, [this, index] {
        if (words().isEmpty())
            return;
        setCurrentIndex(std::min(index, loadedWordCount() - 1));
        m_playback->resetPlaybackItem();
        startPlayback();
        walkmanLog(QStringLiteral(" 已使用新配置重新开始播放"));
    });
}

void WalkmanController::onStateChanged(PlaybackState state)
{
    setPlaybackStateValue(int(state));
    if (state == PlaybackState::playing)
        startRotation();
    else
        stopRotation();
}

// Reports count only while the session is the active mode, so a late one can't overwrite the state
// of the local loop.
void WalkmanController::onServicePlayingChanged(bool playing)
{
    if (!m_inSession)
        return;
    // The session's loop ends after a pause too: the pause stands until resumed.
    if (!playing && isPaused())
        return;
    m_playback->updatePlaybackState(playing ? PlaybackState::playing : PlaybackState::idle);
    // The queue played to its end: the screen may sleep again.
    if (!playing)
        m_playback->disableWakelock();
}

void WalkmanController::startRotation()
{
    // Stopping first keeps a single timer when the playing state is reported again; two would turn
    // the record at double speed.
    stopRotation();
    m_rotation = addTimer(rotationTickMs, false, [this] {
        // In the background the timer keeps ticking but the angle holds, so the record goes on
        // from where it was. The remainder keeps the angle below 360: 359 plus a step of 2 would
        // give 1.
        if (!shouldPauseAnimation())
            setRecordRotation(std::fmod(recordRotation() + rotationStep, 360.0));
    });
}

void WalkmanController::stopRotation()
{
    if (m_rotation)
        m_rotation->stop();
    m_rotation.clear();
}

bool WalkmanController::shouldPauseAnimation() const
{
    const AppLifecycleService *lifecycle = AppLifecycleService::to();
    // Without a lifecycle service the app counts as being in the foreground and the animation
    // runs.
    return lifecycle && lifecycle->isInBackground();
}

// The loop's spelling step: the letter recordings come first, and only when none was heard are the
// letters spoken as text, «Привет» as «П р и в е т». The loop waits for this to complete before it
// goes on to the meaning.
QCoro::Task<> WalkmanController::handleLetterSpelling(QString word)
{
    QPointer self = this;
    QPointer<WalkmanLetterSpellingService> spelling = m_spelling;
    const double rate = QueueSpeech::rateForSpeed(config().playbackSpeed);
    const bool played = co_await spelling->playLetterSpellingSequence(word, rate);
    if (!self || played)
        co_return;
    const QString spelled = WalkmanLetterSpellingService::buildRuzezonLetterSpelling(word);
    // «CD-ROM» has no letters to spell: nothing is said and the loop goes on.
    if (spelled.isEmpty() || !isPlaying())
        co_return;
    // The local shared pointer keeps the speech object alive through both waits, even if the
    // controller is destroyed in between.
    const std::shared_ptr<QueueSpeech> speech = m_speech;
    if (co_await speech->speak(spelled, QStringLiteral("ru"), rate))
        co_await speech->waitForCompletion(WalkmanLetterSpellingService::completionTimeoutMs);
}

QCoro::Task<> WalkmanController::offerReviewMode()
{
    QPointer self = this;
    // Copied into the coroutine, so the callable and what it captured stay valid while the dialog
    // is open, whatever becomes of the controller.
    const std::function<QCoro::Task<bool>()> offer = m_offerReview;
    const bool switchToReview = co_await offer();
    if (!self || m_closed || !switchToReview)
        co_return;
    QPointer<WalkmanDataLoader> loader = m_loader;
    co_await loader->switchToReviewMode();
}

void WalkmanController::preloadNextWordAudio()
{
    if (words().isEmpty())
        return;
    // With a single word (0 + 1) % 1 is 0, the current index itself, so there is no next word to
    // warm.
    const int next = (currentIndex() + 1) % loadedWordCount();
    if (next != currentIndex())
        m_loader->preloadNextWordAudio(words().at(next));
}

void WalkmanController::onClose()
{
    // Raised before anything is torn down, so a coroutine that wakes up later finds it and ends.
    // stopPlayback() must come before the dispose calls because it still works through the
    // playback, spelling and sync helpers.
    m_closed = true;
    stopPlayback();
    stopRotation();
    m_playback->dispose();
    m_sync->dispose();
    m_spelling->dispose();
    m_loader->dispose();
    walkmanLog(QStringLiteral(" 控制器已清理"));
    BaseController::onClose();
}
