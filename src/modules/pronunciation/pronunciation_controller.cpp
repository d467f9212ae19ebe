/*
 * Runs a pronunciation course: fills the models from the service, lays out the syllable table,
 * filters rules, plays sounds and drives a quiz. Sounds are coroutines that may be overtaken at
 * each `co_await`, so they hold a ticket and, once resumed, check that the controller exists and
 * the ticket is current before touching a value. `m_sounds` guards single sounds, `m_runs` the
 * play-all run and `m_answers` the delayed submission, while `m_run` keeps the quiz's place and
 * score. `silence()` is the common way to stop: it drops the tickets first and stops the player
 * last, because the player's end signal resumes a waiting run on the spot.
 */
#include "pronunciation_controller.h"

#include "domain/learning/option_order.h"
#include "framework/registry.h"
#include "logging/log_utils.h"
#include "modules/pronunciation/pronunciation_service.h"
#include "speech/speech_port.h"
#include "modules/pronunciation/pronunciation_syllables.h"
#include "speech/asset_player.h"
#include "widgets/toast_utils.h"

#include <QPointer>

namespace {
const QString pronunciationControllerTag = QStringLiteral("PronunciationController");

QString playingText(const QString &what)
{
    return u"正在播放: " + what;
}

void logStep(const char *operation, const QString &message)
{
    LogUtils::printLog(pronunciationControllerTag + u'.' + QLatin1String(operation), message);
}

// Resumed at once when the controller hears the clip's end: an awaited signal
// resumes on a later turn of the loop, once per emission, and a stop and a
// new start can report two ends before the loop turns.
struct ClipEnd
{
    // Points at the controller's `m_clipWaiter`. There is a single slot, so one coroutine at a
    // time can wait for a clip.
    std::coroutine_handle<> *waiter;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) const noexcept { *waiter = handle; }
    void await_resume() const noexcept {}
};

// Each question's options in a drawn order, lettered by where they stand.
QList<PronunciationQuestion> reordered(QList<PronunciationQuestion> questions, QRandomGenerator &random)
{
    QList<OptionOrder::Question> shapes;
    for (const PronunciationQuestion &question : std::as_const(questions)) {
        const auto right = std::find_if(question.options.cbegin(), question.options.cend(),
                                        [](const QuestionOption &o) { return o.isCorrect; });
        // A question with no option marked correct passes -1 as its right position.
        shapes.append({int(question.options.size()),
                       right == question.options.cend() ? -1 : int(right - question.options.cbegin()), {}});
    }
    const QList<QList<int>> orders = OptionOrder::shuffled(shapes, random);
    for (qsizetype q = 0; q < questions.size(); ++q) {
        // A copy, because the loop overwrites the same option list it reads from.
        const QList<QuestionOption> stored = questions.at(q).options;
        QList<QuestionOption> &shown = questions[q].options;
        for (qsizetype k = 0; k < stored.size(); ++k) {
            // `orders.at(q).at(k)` is the stored position shown at place k. With the order 2, 0,
            // 3, 1, the third stored option is shown first and becomes "A", and the first stored
            // option is shown second and becomes "B".
            shown[k] = stored.at(orders.at(q).at(k));
            // `submitAnswer` finds the chosen option by this id, so the letter has to follow the
            // place shown. `isCorrect` travels with the option and needs no change.
            shown[k].id = QString(QChar(u'A' + int(k)));
        }
    }
    return questions;
}

void logError(const char *operation, const QString &message)
{
    LogUtils::printErrorStack(message, {}, pronunciationControllerTag + u'.' + QLatin1String(operation));
}
} // namespace

PronunciationController::PronunciationController(QObject *parent)
    : PronunciationController(std::make_unique<MediaAssetPlayer>(), SpeechPort::app(), nullptr, parent)
{
}

// The models are parented to the controller. `m_random` is only borrowed, so a generator passed in
// must live as long as the controller does.
PronunciationController::PronunciationController(std::unique_ptr<AssetPlayer> player,
                                                 std::shared_ptr<SpeechPort> speech, QRandomGenerator *random,
                                                 QObject *parent)
    : BaseController(parent),
      m_combinations(new GadgetListModel<PronunciationCombination>(this)),
      m_rules(new GadgetListModel<PronunciationRule>(this)),
      m_filteredRules(new GadgetListModel<PronunciationRule>(this)),
      m_questions(new GadgetListModel<PronunciationQuestion>(this)),
      m_random(random ? random : QRandomGenerator::global()),
      m_player(std::move(player)),
      m_speech(std::move(speech))
{
}

PronunciationController::~PronunciationController()
{
    // A run waiting for its clip hears it end before the player goes, and
    // finds itself over.
    m_runs.drop();
    m_sounds.drop();
    if (m_player)
        m_player->stop();
}

void PronunciationController::onInit()
{
    BaseController::onInit();
    if (m_player) {
        connect(m_player.get(), &AssetPlayer::ended, this, [this] {
            // The slot is emptied before the resume, since the resumed run may go straight on to
            // its next clip and store a new handle there. Clearing it afterwards would lose that
            // handle and leave the run waiting.
            if (const std::coroutine_handle<> run = std::exchange(m_clipWaiter, {}))
                run.resume();
            // `m_clip` is set by `startClip` alone, so the clips of a play-all run stop here and
            // do not turn the controller idle between syllables.
            if (!m_clip || !m_sounds.isCurrent(*m_clip))
                return;
            m_clip.reset();
            logStep("playPronunciation", u"音频播放完成"_qs);
            setIdle();
        });
    }
    loadData();
}

void PronunciationController::onClose()
{
    // Tickets are dropped before the player goes, so a coroutine that wakes later sees it was
    // replaced and leaves the values alone.
    silence();
    if (const std::shared_ptr<SpeechPort> speech = m_speech)
        speech->stop();
    // From here on `m_player` is null, which is why the play paths test it again before each use.
    m_player.reset();
    BaseController::onClose();
}

void PronunciationController::loadData()
{
    const PronunciationService *service = Registry::instance().find<PronunciationService>();
    if (!service) {
        LogUtils::printLog(pronunciationControllerTag, u"PronunciationService未找到: 未注册"_qs, {}, LogLevel::Error);
        return;
    }
    const QList<PronunciationCombination> combinations = service->getPronunciationCombinations();
    m_combinations->setItems(combinations);
    // Counts by the same test `playAll` uses to pick its items, so `currentPlayingIndex` runs from
    // 1 up to this count.
    setPlayAllCount(int(std::count_if(combinations.cbegin(), combinations.cend(),
                                      [](const PronunciationCombination &c) { return !c.combination.isEmpty(); })));
    buildTable();
    m_rules->setItems(service->getPronunciationRules());
    m_storedQuestions = service->getPracticeQuestions();
    refilterRules();
    resetPractice();
}

// Rebuilds the grid from `m_combinations`, so that model must be filled first. An entry with an
// empty `combination` still adds its consonant and vowel to the headings, but its cell stays -1.
void PronunciationController::buildTable()
{
    const QList<PronunciationCombination> &items = m_combinations->items();
    QStringList rows;
    QStringList columns;
    for (const PronunciationCombination &item : items) {
        if (!rows.contains(item.consonant))
            rows.append(item.consonant);
        if (!columns.contains(item.vowel))
            columns.append(item.vowel);
    }
    m_cells = QList<int>(rows.size() * columns.size(), -1);
    // Walks backwards so that the earliest entry for a cell is written last and wins. If entries 4
    // and 9 share a consonant and a vowel, the cell ends up holding 4.
    for (qsizetype i = items.size() - 1; i >= 0; --i) {
        const PronunciationCombination &item = items.at(i);
        if (!item.combination.isEmpty())
            m_cells[rows.indexOf(item.consonant) * columns.size() + columns.indexOf(item.vowel)] = int(i);
    }
    // `cellAt` works out its offsets from the column count, so the cells and the columns must come
    // from the same build.
    setTableColumns(columns);
    setTableRows(rows);
}

PronunciationCombination PronunciationController::cellAt(int row, int column) const
{
    const qsizetype columns = tableColumns().size();
    // The column needs its own upper bound: with 5 columns, row 0 and column 5 would otherwise
    // read the first cell of row 1. The row is bounded through the offset, for instance row 1 and
    // column 2 give 7.
    if (row < 0 || column < 0 || column >= columns || row * columns + column >= m_cells.size())
        return {};
    const int at = m_cells.at(row * columns + column);
    return at < 0 ? PronunciationCombination{} : m_combinations->items().at(at);
}

void PronunciationController::refilterRules()
{
    QList<PronunciationRule> kept;
    for (const PronunciationRule &rule : m_rules->items()) {
        // The two filters combine: a rule has to pass both. A difficulty below 1 lets every level
        // through.
        if (selectedRuleCategory() != allCategories && int(rule.category) != selectedRuleCategory())
            continue;
        if (selectedDifficulty() >= 1 && rule.difficulty != selectedDifficulty())
            continue;
        kept.append(rule);
    }
    // An unchanged result leaves the model alone, so views on it see no needless reset.
    if (kept != m_filteredRules->items())
        m_filteredRules->setItems(kept);
}

void PronunciationController::switchRuleCategory(int category)
{
    setSelectedRuleCategory(category);
    refilterRules();
}

void PronunciationController::switchDifficulty(int level)
{
    setSelectedDifficulty(level);
    refilterRules();
}

PronunciationRule PronunciationController::ruleById(const QString &id) const
{
    for (const PronunciationRule &rule : m_rules->items()) {
        if (!id.isEmpty() && rule.id == id)
            return rule;
    }
    return {};
}

void PronunciationController::setPlaying(const QString &text)
{
    setIsPlayingAudio(true);
    setCurrentPlayingText(playingText(text));
}

void PronunciationController::setIdle()
{
    setIsPlayingAudio(false);
    setCurrentPlayingText({});
}

// Stops whatever plays and returns the values to idle without suspending. Speech is left to the
// callers, `stopSound` and `onClose`, which stop it afterwards.
void PronunciationController::silence()
{
    m_runs.drop();
    m_sounds.drop();
    m_clip.reset();
    setIsPlayingAll(false);
    setCurrentPlayingIndex(0);
    setIdle();
    // After the tickets went: the clip's end, heard at once, counts for nobody.
    if (m_player)
        m_player->stop();
}

QCoro::Task<> PronunciationController::stopSound()
{
    logStep("stopAudio", u"停止音频播放"_qs);
    silence();
    // A local copy keeps the speech object alive over the wait even if the controller is destroyed
    // meanwhile. Nothing after the `co_await` touches a member.
    const std::shared_ptr<SpeechPort> speech = m_speech;
    if (speech)
        co_await speech->stop();
}

QCoro::Task<> PronunciationController::stopAll()
{
    logStep("stopAllPlayback", u"停止所有播放"_qs);
    co_await stopSound();
}

// Tries the paths in order until one starts. An empty list falls through to `Failed`, which is how
// text without a recording reaches the caller's fallback. `Abandoned` means the caller must change
// nothing. The arguments are taken by value because the coroutine outlives the call that made it.
QCoro::Task<PronunciationController::ClipStart> PronunciationController::startClip(QStringList paths,
                                                                                  NewestWins::Ticket sound, QString kind)
{
    QPointer self = this;
    for (const QString &path : paths) {
        if (!m_player)
            co_return ClipStart::Abandoned;
        logStep("play", u"尝试播放" + kind + u"音频文件: " + path);
        const Status played = co_await m_player->play(path);
        // Stopped, replaced or closed meanwhile: the newer step owns the values.
        if (!self || !m_sounds.isCurrent(sound))
            co_return ClipStart::Abandoned;
        if (played) {
            // Arms the `ended` handler for this sound. It is set only after the ticket check, so a
            // replaced clip cannot claim the end of a newer one.
            m_clip = sound;
            logStep("play", kind + u"音频播放启动成功: " + path);
            co_return ClipStart::Started;
        }
        logError("play", u"音频文件不存在或播放失败: " + path + u", 错误: " + played.error());
    }
    co_return ClipStart::Failed;
}

QCoro::Task<std::optional<NewestWins::Ticket>> PronunciationController::makeWay(const char *operation, QString text)
{
    QPointer self = this;
    // Play-all is tested first because a run sets `isPlayingAudio` too. In the other order, a tap
    // during a run would only stop it, while here it stops the run and then plays the tapped
    // sound.
    if (isPlayingAll()) {
        logStep(operation, u"正在播放所有组合，停止播放所有组合"_qs);
        co_await stopAll();
        if (!self)
            co_return std::nullopt;
    } else if (isPlayingAudio()) {
        // A tap while something plays only stops it; the next tap plays.
        logStep(operation, u"正在播放中，停止当前播放"_qs);
        co_await stopSound();
        co_return std::nullopt;
    }
    if (!m_player)
        co_return std::nullopt;
    // Taking a new ticket makes the previous sound's ticket stale, so its pending steps end
    // without effect.
    const NewestWins::Ticket sound = m_sounds.next();
    setPlaying(text);
    co_return sound;
}

QCoro::Task<std::optional<NewestWins::Ticket>> PronunciationController::playFirstClip(const char *operation, QString text,
                                                                                     QStringList paths, QString kind)
{
    QPointer self = this;
    const std::optional<NewestWins::Ticket> made = co_await makeWay(operation, text);
    if (!self || !made)
        co_return std::nullopt;
    const ClipStart started = co_await startClip(paths, *made, kind);
    // Only `Failed` hands the ticket back. After `Started` the `ended` handler finishes the job,
    // and after `Abandoned` someone else owns the values.
    if (!self || started != ClipStart::Failed)
        co_return std::nullopt;
    co_return made;
}

QCoro::Task<> PronunciationController::playSyllable(QString text)
{
    logStep("playPronunciation", u"开始播放发音: " + text);
    QPointer self = this;
    const QStringList paths = PronunciationAudioMapper::getAudioPaths(text);
    const std::optional<NewestWins::Ticket> unplayed = co_await playFirstClip("playPronunciation", text, paths, u"本地"_qs);
    if (!self || !unplayed)
        co_return;
    logStep("playPronunciation", (paths.isEmpty() ? u"未找到本地音频文件，使用TTS作为备选: "_qs
                                                  : u"所有音频路径都播放失败，使用TTS作为备选: "_qs) + text);
    // Speech goes on under the same ticket as the failed clips, so a stop or a new tap in between
    // cancels it as well.
    co_await speakFallback(text, *unplayed);
}

QCoro::Task<> PronunciationController::speakFallback(QString text, NewestWins::Ticket sound)
{
    logStep("_playWithTts", u"使用TTS播放: " + text);
    const std::shared_ptr<SpeechPort> speech = m_speech;
    QPointer self = this;
    bool started = false;
    // Without a speech port `started` stays false, and the learner gets the same error as for
    // speech that failed to start.
    if (speech)
        started = co_await speech->speak(text, QStringLiteral("ru"));
    if (!self || !m_sounds.isCurrent(sound))
        co_return;
    if (!started) {
        logStep("_playWithTts", u"TTS播放失败: " + text);
        setIdle();
        ToastUtils::showError(u"TTS播放失败，请稍后重试"_qs);
        co_return;
    }
    logStep("_playWithTts", u"TTS播放启动成功: " + text);
    setPlaying(text);
    // Not awaited, so the caller completes once speech has started. The wait runs on by itself and
    // sets the idle state later.
    waitForSpeech(sound);
}

QCoro::Task<> PronunciationController::waitForSpeech(NewestWins::Ticket sound)
{
    const std::shared_ptr<SpeechPort> speech = m_speech;
    QPointer self = this;
    // Speech may report that it is playing only some time after it was started, so this polls up
    // to 20 times at 100 ms, about 2 s in all. `speech` is not null here, because `speakFallback`
    // arrives only after a successful `speak`.
    for (int poll = 0; poll < speechPolls && !speech->isPlaying(); ++poll) {
        co_await Timers::sleep(speechPollMs);
        if (!self || !m_sounds.isCurrent(sound))
            co_return;
    }
    // Speech that begins later than this is no longer shown as playing.
    if (speech->isPlaying()) {
        // Waits 30 s at most. Finished or timed out, the controller then goes idle, and only the
        // log tells the two apart.
        const bool ended = co_await speech->waitForCompletion(speechTimeoutMs);
        if (!self || !m_sounds.isCurrent(sound))
            co_return;
        logStep("_waitForTtsCompletion", ended ? u"TTS播放完成"_qs : u"等待TTS播放完成超时"_qs);
    }
    setIdle();
}

QCoro::Task<> PronunciationController::playLetter(QString letter)
{
    logStep("playLetterPronunciation", u"开始播放字母发音: " + letter);
    QPointer self = this;
    const std::optional<NewestWins::Ticket> unplayed = co_await playFirstClip(
        "playLetterPronunciation", letter, PronunciationAudioMapper::letterPaths(letter), u"字母"_qs);
    if (!self || !unplayed)
        co_return;
    // Letters have no spoken fallback.
    logError("playLetterPronunciation", u"所有字母音频路径都播放失败: " + letter);
    // The ticket came back unused, so no clip end will reset the playing state that `makeWay` set.
    setIdle();
    ToastUtils::showError(u"字母音频播放失败，请检查文件是否存在"_qs);
}

// Static and given the pointer, so that it can be called after a `co_await` when the controller
// may already be destroyed.
bool PronunciationController::goesOn(const QPointer<PronunciationController> &self, NewestWins::Ticket run)
{
    return self && self->m_runs.isCurrent(run);
}

QCoro::Task<> PronunciationController::clipEnd()
{
    co_await ClipEnd{&m_clipWaiter};
}

QCoro::Task<> PronunciationController::playAll()
{
    if (isPlayingAll()) {
        co_await stopAll();
        co_return;
    }
    // The run works on its own copy of the items, which holds still across the waits.
    QList<PronunciationCombination> items;
    for (const PronunciationCombination &item : m_combinations->items()) {
        if (!item.combination.isEmpty())
            items.append(item);
    }
    if (items.isEmpty()) {
        ToastUtils::showError(u"没有可播放的组合"_qs);
        co_return;
    }
    if (!m_player)
        co_return;
    const int count = int(items.size());
    const NewestWins::Ticket run = m_runs.next();
    // The run is the sound now: a single clip or speech before it ends unheard.
    m_sounds.next();
    m_clip.reset();
    if (const std::shared_ptr<SpeechPort> speech = m_speech)
        speech->stop();
    setIsPlayingAll(true);
    setIsPlayingAudio(true);
    setCurrentPlayingIndex(0);
    logStep("playAllCombinations", u"开始播放所有组合，共 " + QString::number(count) + u" 个");

    QPointer self = this;
    for (int i = 1; i <= count; ++i) {
        // A stopped run returns without resetting anything: `silence` has already done so, and a
        // newer sound may have set the values since.
        if (!goesOn(self, run)) {
            if (self)
                logStep("playAllCombinations", u"播放被停止"_qs);
            co_return;
        }
        const QString syllable = items.at(i - 1).combination;
        const QString position = QString::number(i) + u'/' + QString::number(count);
        setCurrentPlayingIndex(i);
        setCurrentPlayingText(playingText(syllable + u" (" + position + u')'));
        logStep("playAllCombinations", u"播放第 " + position + u" 个组合: " + syllable);
        const QStringList paths = PronunciationAudioMapper::getAudioPaths(syllable);
        if (paths.isEmpty()) {
            logStep("playAllCombinations", u"跳过无音频的组合: " + syllable);
            // Goes straight to the next syllable, without the pause at the end of the loop.
            continue;
        }
        bool played = false;
        for (const QString &path : paths) {
            if (!m_player)
                co_return;
            const Status started = co_await m_player->play(path);
            // Checked before the result is read, because a stop while the clip was starting ends
            // the run whether or not the clip started.
            if (!goesOn(self, run))
                co_return;
            if (!started) {
                logError("playAllCombinations", u"播放失败: " + path + u", 错误: " + started.error());
                continue;
            }
            // Finished or stopped: a stop has dropped the run, checked next.
            co_await clipEnd();
            if (!goesOn(self, run))
                co_return;
            logStep("playAllCombinations", u"组合播放完成: " + syllable);
            played = true;
            break;
        }
        if (!played)
            logStep("playAllCombinations", u"组合播放失败，跳过: " + syllable);
        // The pause separates syllables, so the last one has none. It also follows a syllable
        // whose paths all failed. A stop during the pause is noticed at the top of the loop, or
        // after it.
        if (i < count && goesOn(self, run))
            co_await Timers::sleep(playAllPauseMs);
    }
    if (!goesOn(self, run))
        co_return;
    logStep("playAllCombinations", u"所有组合播放完成"_qs);
    ToastUtils::showSuccess(u"所有组合播放完成"_qs);
    // Ends the ticket of the finished run before the values return to idle.
    m_runs.drop();
    setIsPlayingAll(false);
    setCurrentPlayingIndex(0);
    setIdle();
}

void PronunciationController::selectAnswer(const QString &optionId)
{
    if (!showResult())
        setSelectedAnswer(optionId);
}

void PronunciationController::answerQuestion(const QString &optionId)
{
    // `m_submitPending` covers the 200 ms between the tap and the verdict, and `showResult` the
    // time after it, so a double tap counts as one answer.
    if (showResult() || m_submitPending || !hasCurrentQuestion())
        return;
    selectAnswer(optionId);
    m_submitPending = true;
    const NewestWins::Ticket answer = m_answers.next();
    Timers::after(submitDelayMs, this, [this, answer] {
        // Fails when `submitAnswer` was called directly or the quiz was reset during the delay, so
        // the late timer neither submits twice nor answers the new quiz.
        if (!m_answers.isCurrent(answer))
            return;
        m_submitPending = false;
        submitAnswer();
    });
}

void PronunciationController::submitAnswer()
{
    if (selectedAnswer().isEmpty() || !hasCurrentQuestion() || showResult())
        return;
    m_submitPending = false;
    const PronunciationQuestion question = currentQuestion();
    QuestionOption chosen;
    QuestionOption correct;
    for (const QuestionOption &option : question.options) {
        // The empty id marks "not found yet", so the first matching option is kept. The same holds
        // for the correct option below.
        if (chosen.id.isEmpty() && option.id == selectedAnswer())
            chosen = option;
        if (correct.id.isEmpty() && option.isCorrect)
            correct = option;
    }
    // `m_run` has the last word on whether the answer counts. When it refuses, no result is shown
    // and no step is scheduled.
    if (!m_run.answer(chosen.isCorrect))
        return;
    setShowResult(true);
    if (chosen.isCorrect)
        ToastUtils::showSuccess(u"恭喜你答对了！"_qs);
    else
        ToastUtils::showError(u"正确答案是: " + correct.text);
    // Outdates a tap's pending submission if this call came before its timer.
    m_answers.next();
    const QuizRun::Ticket answer = m_run.ticket();
    // A reset before the step drops it: the old answer counts nowhere.
    Timers::after(resultStepMs, this, [this, answer] {
        if (!m_run.isCurrent(answer))
            return;
        // The run moves on first, because the progress and `nextQuestion` both read its new index.
        // After the first question the index is 1, so `currentNumber` becomes 2. The score shown
        // also changes only now, not together with the verdict.
        m_run.next();
        PracticeProgress progress = practiceProgress();
        progress.currentNumber = m_run.index() + 1;
        progress.correctCount = m_run.rightCount();
        progress.wrongCount = m_run.wrongCount();
        setPracticeProgress(progress);
        setShowResult(false);
        nextQuestion();
    });
}

// Shows the question `m_run` stands at and does not advance it, so the caller has to move the run
// first. Past the last question the index is not used: the current question becomes an empty one
// and `hasCurrentQuestion` turns false.
void PronunciationController::nextQuestion()
{
    const bool more = m_run.hasQuestion();
    setCurrentQuestion(more ? m_questions->items().at(m_run.index()) : PronunciationQuestion{});
    setHasCurrentQuestion(more);
    setSelectedAnswer({});
}

void PronunciationController::resetPractice()
{
    // Cancels a submission still waiting for its delay. The flag is cleared by hand because the
    // cancelled timer returns before clearing it, and further taps would stay blocked.
    m_answers.drop();
    m_submitPending = false;
    // Draws from the stored questions rather than the ones on show, so each reset starts from the
    // course's own order.
    m_questions->setItems(reordered(m_storedQuestions, *m_random));
    const QList<PronunciationQuestion> &questions = m_questions->items();
    m_run.restart(int(questions.size()));
    setPracticeProgress({1, int(questions.size()), 0, 0});
    // With no questions the quiz starts out in the same state as a finished one.
    setCurrentQuestion(questions.isEmpty() ? PronunciationQuestion{} : questions.first());
    setHasCurrentQuestion(!questions.isEmpty());
    setSelectedAnswer({});
    setShowResult(false);
}
