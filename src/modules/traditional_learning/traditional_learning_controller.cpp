#include "traditional_learning_controller.h"

#include "domain/learning/learning_achievement.h"
#include "domain/learning/learning_goal_service.h"
#include "domain/learning/vocabulary_api.h"
#include "framework/navigation.h"
#include "logging/log_utils.h"
#include "modules/traditional_learning/traditional_learning_audio_scheduling.h"
#include "modules/traditional_learning/traditional_learning_audio_service.h"
#include "modules/traditional_learning/traditional_learning_data_service.h"
#include "modules/traditional_learning/traditional_learning_sentence_service.h"
#include "widgets/dialog_utils.h"
#include "widgets/toast_utils.h"

namespace {
const QString tag = QStringLiteral("TraditionalLearningController");
void log(const QString &message) { LogUtils::printLog(tag, message); }
} // namespace

TraditionalLearningController::TraditionalLearningController(std::optional<QString> bookId, bool isReviewMode,
                                                             int dailyGoal, HttpUtils *http,
                                                             std::shared_ptr<LearningSpeech> speech)
    : m_learningGoal(dailyGoal), m_bookId(std::move(bookId)), m_dailyGoal(dailyGoal),
      m_reviewFromRoute(isReviewMode)
{
    if (!speech)
        speech = std::make_shared<LearningSpeech>();
    m_audioService = new TraditionalLearningAudioService(speech, this);
    m_dataService = new TraditionalLearningDataService(http, this);
    m_sentenceService = new TraditionalLearningSentenceService(speech, this);
    m_fastSwitchManager = new TraditionalLearningFastSwitchManager(m_audioService, this);
    m_audioPreloader = new TraditionalLearningAudioPreloader(m_audioService, this);
    m_dataService->setIsReviewMode(isReviewMode);
    connect(m_sentenceService, &TraditionalLearningSentenceService::changed, this,
            &TraditionalLearningController::answerStateChanged);
    connect(this, &TraditionalLearningController::currentIndexChanged, this,
            &TraditionalLearningController::questionViewChanged);
    connect(this, &TraditionalLearningController::questionsChanged, this,
            &TraditionalLearningController::questionViewChanged);
    connect(m_dataService, &TraditionalLearningDataService::learningWordsChanged, this,
            &TraditionalLearningController::questionViewChanged);
    const auto viewFollows = [this](auto signal) {
        connect(this, signal, this, &TraditionalLearningController::viewChanged);
    };
    viewFollows(&BaseController::isLoadingChanged);
    viewFollows(&TraditionalLearningController::emptyReasonChanged);
    viewFollows(&TraditionalLearningController::showCompletionChanged);
    viewFollows(&TraditionalLearningController::questionViewChanged);
    viewFollows(&TraditionalLearningController::answerStateChanged);
    viewFollows(&TraditionalLearningController::isAnsweredChanged);
}

TraditionalLearningController::~TraditionalLearningController() = default;

bool TraditionalLearningController::isReviewMode() const { return m_dataService->isReviewMode(); }

const QList<LearningWordData> &TraditionalLearningController::learningWords() const
{
    return m_dataService->learningWords();
}

std::optional<LearningQuestion> TraditionalLearningController::currentQuestion() const
{
    if (currentIndex() < 0 || currentIndex() >= m_questions.size())
        return std::nullopt;
    return m_questions.at(currentIndex());
}

bool TraditionalLearningController::showSentenceReconstruction() const
{
    return m_sentenceService->showSentenceReconstruction();
}

std::optional<SentenceReconstructionData> TraditionalLearningController::currentSentenceData() const
{
    return m_sentenceService->currentSentenceData();
}

void TraditionalLearningController::setSelectedIndex(std::optional<int> index)
{
    if (m_selectedIndex == index)
        return;
    m_selectedIndex = index;
    Q_EMIT answerStateChanged();
}

void TraditionalLearningController::setCorrectIndex(std::optional<int> index)
{
    if (m_correctIndex == index)
        return;
    m_correctIndex = index;
    Q_EMIT answerStateChanged();
}

void TraditionalLearningController::setEmptyReason(std::optional<LearningEmptyReason> reason)
{
    if (m_emptyReason == reason)
        return;
    m_emptyReason = reason;
    Q_EMIT emptyReasonChanged();
}

void TraditionalLearningController::setQuestions(QList<LearningQuestion> questions)
{
    m_questions = std::move(questions);
    m_learningGoal = int(m_questions.size());
    Q_EMIT questionsChanged();
}

void TraditionalLearningController::onInit()
{
    BaseController::onInit();
    m_dataService->clearAllData();
    m_dataService->setIsPracticeReview(false);
    m_learningGoal = isReviewMode() ? reviewGoal : LearningGoalService::getDailyGoal();
    if (!m_bookId) {
        log(QStringLiteral("词书ID为空，无法加载学习内容"));
        return;
    }
    loadLearningWords();
}

void TraditionalLearningController::loadLearningWords()
{
    if (isLoading())
        return;
    setIsLoading(true);
    setEmptyReason(std::nullopt);
    const int generation = ++m_loadGeneration;
    // The time-out does not cancel the request; its late answer is dropped.
    m_loadTimeout = addTimer(loadTimeoutMs, true, [this, generation] { finishLoad(generation, false); });
    runLoad(this, m_dataService, m_bookId, m_learningGoal, generation);
}

QCoro::Task<> TraditionalLearningController::runLoad(QPointer<TraditionalLearningController> self,
                                                     QPointer<TraditionalLearningDataService> data,
                                                     std::optional<QString> bookId, int goal, int generation)
{
    const bool loaded = co_await data->loadLearningWords(bookId, goal);
    if (self)
        self->finishLoad(generation, loaded);
}

void TraditionalLearningController::finishLoad(int generation, bool loaded)
{
    if (generation != m_loadGeneration || !isLoading())
        return;
    if (m_loadTimeout)
        m_loadTimeout->stop();
    if (loaded) {
        setEmptyReason(std::nullopt);
        setQuestions(m_dataService->convertWordsToQuestions());
        preloadFirstFewWordsDuringLoading();
        autoPlayFirstQuestion();
    } else if (m_dataService->isDailyGoalCompleted()) {
        setEmptyReason(LearningEmptyReason::dailyGoalCompleted);
    } else if (m_dataService->hasNoReviewContent()) {
        setEmptyReason(LearningEmptyReason::noReviewContent);
    } else if (m_dataService->hasNoLearningContent()) {
        setEmptyReason(LearningEmptyReason::noLearningContent);
    } else {
        setEmptyReason(LearningEmptyReason::unknown);
    }
    setIsLoading(false);
}

void TraditionalLearningController::selectAnswer(int index)
{
    if (isAnswered())
        return;
    setSelectedIndex(index);
}

void TraditionalLearningController::checkAnswer()
{
    const std::optional<LearningQuestion> question = currentQuestion();
    if (isAnswered() || !m_selectedIndex || !question)
        return;
    const int correct = question->correctIndex();
    setCorrectIndex(correct);
    setIsAnswered(true);
    m_dataService->recordAnswerResult(question->wordId, *m_selectedIndex == correct);
    const std::optional<LearningWordData> word = m_dataService->getCurrentWordData(currentIndex());
    if (word && TraditionalLearningDataService::isSpellingStageEnabled()
        && m_sentenceService->startSentenceReconstruction(*word)) {
        log(QStringLiteral("开始句子重组练习"));
        return;
    }
    log(QStringLiteral("跳过句子重组，直接显示结果"));
}

void TraditionalLearningController::ensureAnswerState()
{
    if (!m_selectedIndex)
        setSelectedIndex(-1);
    if (!m_correctIndex) {
        const std::optional<LearningQuestion> question = currentQuestion();
        const int correct = question ? question->correctIndex() : -1;
        setCorrectIndex(correct < 0 ? 0 : correct);
    }
}

void TraditionalLearningController::onSentenceReconstructionCompleted(const SentenceReconstructionResult &result)
{
    const int generation = m_questionGeneration;
    m_sentenceService->onSentenceReconstructionCompleted(result, [this, generation] {
        if (generation == m_questionGeneration)
            ensureAnswerState();
    });
}

void TraditionalLearningController::skipSentenceReconstruction()
{
    m_sentenceService->skipSentenceReconstruction([this] { ensureAnswerState(); });
}

void TraditionalLearningController::playSentenceAudio() { m_sentenceService->playSentenceAudio(); }

void TraditionalLearningController::playAudio()
{
    if (const std::optional<LearningQuestion> question = currentQuestion())
        m_audioService->playWordAudio(question->word, question->language);
}

void TraditionalLearningController::playExampleAudio()
{
    const std::optional<LearningWordData> word = m_dataService->getCurrentWordData(currentIndex());
    if (word && word->exampleSentence && !word->exampleSentence->isEmpty())
        m_audioService->playExampleAudio(*word->exampleSentence);
}

void TraditionalLearningController::handleNextFromResult()
{
    if (isProcessingNext()) {
        log(QStringLiteral("结果页下一步：正在处理中，忽略重复点击"));
        return;
    }
    if (m_nextStepTimer)
        m_nextStepTimer->stop();
    m_nextStepTimer = Timers::after(nextStepMs, this, [this] { runNextStep(); });
}

void TraditionalLearningController::runNextStep()
{
    if (isProcessingNext())
        return;
    setIsProcessingNext(true);
    if (currentIndex() < m_questions.size() - 1)
        nextQuestion();
    else
        finishLastQuestion();
    Timers::after(nextStepMs, this, [this] { setIsProcessingNext(false); });
}

QCoro::Task<> TraditionalLearningController::finishLastQuestion()
{
    QPointer self = this;
    const int generation = m_questionGeneration;
    co_await saveLearningRecords();
    // The page closed, or the learner went back, while the answers were sent.
    if (self && generation == m_questionGeneration)
        displayCompletionPage();
}

void TraditionalLearningController::resetQuestionState()
{
    setSelectedIndex(std::nullopt);
    setCorrectIndex(std::nullopt);
    setIsAnswered(false);
    m_sentenceService->close();
}

void TraditionalLearningController::scheduleQuestionStateReset()
{
    const int generation = m_questionGeneration;
    Timers::after(stateResetMs, this, [this, generation] {
        if (generation == m_questionGeneration)
            resetQuestionState();
    });
}

QCoro::Task<> TraditionalLearningController::nextQuestion()
{
    if (m_fastSwitchManager->detectFastSwitch())
        m_fastSwitchManager->markFastSwitchingStart();
    if (m_fastSwitchManager->isProcessing()) {
        log(QStringLiteral("正在处理下一题，跳过重复操作"));
        co_return;
    }
    m_fastSwitchManager->markProcessingStart();
    QPointer self = this;
    TraditionalLearningAudioService *audio = m_audioService;
    co_await audio->stopAudio();
    co_await Timers::sleep(50);
    if (!self)
        co_return;
    ++m_questionGeneration;
    scheduleQuestionStateReset();
    if (currentIndex() < m_questions.size() - 1) {
        setCurrentIndex(currentIndex() + 1);
        if (m_fastSwitchManager->isFastSwitching()) {
            m_fastSwitchManager->setDebounceTimer([this] { return currentIndex(); },
                                                  [this] { handlePendingAudioRequests(); }, currentIndex());
        } else {
            handlePendingAudioRequests();
        }
    } else {
        completeLearning();
    }
    m_fastSwitchManager->markProcessingEnd();
}

QCoro::Task<> TraditionalLearningController::previousQuestion()
{
    if (currentIndex() < 1) {
        ToastUtils::showInfo(QStringLiteral("已经是第一题了"));
        co_return;
    }
    QPointer self = this;
    TraditionalLearningAudioService *audio = m_audioService;
    co_await audio->stopAudio();
    co_await Timers::sleep(50);
    if (!self || currentIndex() < 1)
        co_return;
    ++m_questionGeneration;
    resetQuestionState();
    setCurrentIndex(currentIndex() - 1);
    const int generation = m_questionGeneration;
    const std::optional<LearningWordData> word = m_dataService->getCurrentWordData(currentIndex());
    if (!word)
        co_return;
    co_await audio->preloadFirstWordImmediately(*word);
    if (!self || generation != m_questionGeneration)
        co_return;
    if (const std::optional<LearningQuestion> question = currentQuestion())
        m_audioService->autoPlayWord(question->word, question->language);
}

QCoro::Task<> TraditionalLearningController::slashCurrentWord()
{
    if (!m_bookId) {
        ToastUtils::showError(QStringLiteral("词书ID为空，无法斩词"));
        co_return;
    }
    const std::optional<LearningQuestion> question = currentQuestion();
    if (!question) {
        ToastUtils::showInfo(QStringLiteral("当前没有单词可斩"));
        co_return;
    }
    QPointer self = this;
    const QString content = QStringLiteral("确定要将\"") + question->word
        + QStringLiteral("\"标记为已掌握吗？\n斩词后该单词将不在在当前词书中出现");
    const QString confirmLabel = QStringLiteral("确认斩词");
    const std::optional<bool> confirmed = co_await DialogUtils::showConfirmDialog(confirmLabel, content, confirmLabel);
    if (!self || confirmed != true)
        co_return;
    const VocabularyApi api;
    const QString book = *m_bookId;
    const QString mode = QStringLiteral("traditional");
    const QStringList ids{question->wordId};
    const ApiResult<Json> result = co_await api.slashWords(book, mode, ids);
    if (!self)
        co_return;
    if (result.statusCode != 200) {
        ToastUtils::showError(QStringLiteral("网络请求失败，请检查网络连接"));
        co_return;
    }
    if (!result.isSuccess()) {
        ToastUtils::showError(result.failureText(QStringLiteral("斩词失败")));
        co_return;
    }
    ToastUtils::showSuccess(QStringLiteral("斩词成功"));
    const qsizetype at = m_questions.indexOf(*question, 0);
    if (at < 0)
        co_return;
    m_questions.removeAt(at);
    m_learningGoal = int(m_questions.size());
    m_dataService->removeWord(question->wordId);
    Q_EMIT questionsChanged();
    const int n = int(m_questions.size());
    if (n == 0) {
        completeLearning();
        co_return;
    }
    if (currentIndex() >= n) {
        setCurrentIndex(n - 1);
        co_return;
    }
    ++m_questionGeneration;
    const int generation = m_questionGeneration;
    scheduleQuestionStateReset();
    const std::optional<LearningWordData> word = m_dataService->getCurrentWordData(currentIndex());
    if (word) {
        TraditionalLearningAudioService *audio = m_audioService;
        co_await audio->preloadFirstWordImmediately(*word);
        if (!self || generation != m_questionGeneration)
            co_return;
    }
    if (const std::optional<LearningQuestion> next = currentQuestion())
        m_audioService->autoPlayWord(next->word, next->language);
}

void TraditionalLearningController::completeLearning()
{
    m_dataService->saveLearningRecords(m_bookId);
    displayCompletionPage();
}

void TraditionalLearningController::displayCompletionPage()
{
    setShowCompletion(true);
    const int generation = ++m_completionGeneration;
    Timers::after(milestoneCheckMs, this, [this, generation] {
        if (generation == m_completionGeneration && showCompletion())
            MilestoneChecker::checkAndShowMilestones();
    });
}

QCoro::Task<> TraditionalLearningController::saveLearningRecords()
{
    TraditionalLearningDataService *data = m_dataService;
    const std::optional<QString> book = m_bookId;
    co_await data->saveLearningRecords(book);
}

void TraditionalLearningController::backAndSaveRecords()
{
    m_dataService->saveLearningRecords(m_bookId);
    Navigation::instance().back();
}

QCoro::Task<> TraditionalLearningController::restartReview() { co_await restartPractice(); }

QCoro::Task<> TraditionalLearningController::restartPractice()
{
    m_dataService->resetForPracticeReview();
    ++m_questionGeneration;
    ++m_completionGeneration;
    setCurrentIndex(0);
    resetQuestionState();
    setShowCompletion(false);
    if (m_dataService->learningWords().isEmpty()) {
        loadLearningWords();
        co_return;
    }
    setQuestions(m_dataService->convertWordsToQuestions());
    m_audioService->startImmediatePreloading(m_dataService->learningWords());
    autoPlayFirstQuestion();
}

QVariantMap TraditionalLearningController::getLearningStatistics() const
{
    return m_dataService->getLearningStatistics(m_learningGoal);
}

QCoro::Task<> TraditionalLearningController::shareTraditionalLearningAchievement(int totalWords, int correctCount,
                                                                                 bool isReview, double accuracy)
{
    const QString title = QStringLiteral("俄语学习成就");
    const bool shared = co_await SharePosterService::shareLearningPoster(correctCount, isReview, title, totalWords,
                                                                         accuracy);
    if (!shared)
        ToastUtils::showError(QStringLiteral("分享失败，请稍后重试"));
}

QString TraditionalLearningController::getCurrentWordId() const
{
    return m_dataService->getCurrentWordId(currentIndex());
}

std::optional<QString> TraditionalLearningController::getPronunciationFromAPI(const QString &word) const
{
    return m_dataService->getPronunciationFromAPI(word);
}
std::optional<QString> TraditionalLearningController::getPartOfSpeechFromAPI(const QString &word) const
{
    return m_dataService->getPartOfSpeechFromAPI(word);
}
QString TraditionalLearningController::getExplanationFromAPI(const QString &word) const
{
    return m_dataService->getExplanationFromAPI(word);
}
std::optional<QString> TraditionalLearningController::getExampleSentenceFromAPI(const QString &word) const
{
    return m_dataService->getExampleSentenceFromAPI(word);
}
std::optional<QString> TraditionalLearningController::getExampleTranslationFromAPI(const QString &word) const
{
    return m_dataService->getExampleTranslationFromAPI(word);
}

void TraditionalLearningController::refreshCurrentWordId()
{
    const QString id = getCurrentWordId();
    const std::optional<QString> value = id.isEmpty() ? std::nullopt : std::optional(id);
    if (value != m_currentWordId) {
        m_currentWordId = value;
        Q_EMIT currentWordIdChanged();
    }
}

void TraditionalLearningController::startResultPageIndexListener()
{
    stopResultPageIndexListener();
    m_lastResultPageIndex = currentIndex();
    refreshCurrentWordId();
    m_resultPageIndexWorker = connect(this, &TraditionalLearningController::currentIndexChanged, this, [this] {
        if (currentIndex() == m_lastResultPageIndex)
            return;
        m_lastResultPageIndex = currentIndex();
        refreshCurrentWordId();
    });
}

void TraditionalLearningController::stopResultPageIndexListener()
{
    disconnect(m_resultPageIndexWorker);
    m_resultPageIndexWorker = {};
}

void TraditionalLearningController::autoPlayOnResultPageIfNeeded()
{
    const std::optional<LearningQuestion> question = currentQuestion();
    if (!question)
        return;
    if (TraditionalLearningDataService::isSimultaneousAudioEnabled()) {
        log(QStringLiteral("结果页自动播放：同时发音已开启，结果页自动发音"));
    } else if (TraditionalLearningDataService::isTraditionalQuestionAutoplayMuted()) {
        log(QStringLiteral("结果页自动播放：题目静音已开启，强制在结果页发音"));
    } else {
        log(QStringLiteral("结果页自动播放：题目静音未开启，结果页不自动发音"));
        return;
    }
    m_audioService->autoPlayWord(question->word, question->language, false);
}

QCoro::Task<> TraditionalLearningController::handlePendingAudioRequests()
{
    if (m_fastSwitchManager->isHandlingAudio()) {
        log(QStringLiteral("正在处理待处理音频请求，跳过重复调用"));
        co_return;
    }
    if (!currentQuestion())
        co_return;
    QPointer self = this;
    TraditionalLearningFastSwitchManager *manager = m_fastSwitchManager;
    TraditionalLearningAudioService *audio = m_audioService;
    manager->markHandlingAudioStart();
    if (!audio->speech().autoPlay()) {
        log(QStringLiteral("自动播放已禁用，跳过播放"));
        manager->markHandlingAudioEnd();
        co_return;
    }
    co_await audio->stopAudio();
    co_await Timers::sleep(100);
    if (!self)
        co_return;
    if (const std::optional<LearningQuestion> question = currentQuestion()) {
        const QString word = question->word;
        const QString language = question->language;
        co_await audio->autoPlayWord(word, language);
        if (!self)
            co_return;
        log(QStringLiteral("开始后台预加载接下来的2个单词"));
        preloadNextTwoWords();
    }
    manager->markHandlingAudioEnd();
}

QCoro::Task<> TraditionalLearningController::preloadNextTwoWords()
{
    QPointer<TraditionalLearningFastSwitchManager> manager = m_fastSwitchManager;
    QPointer<TraditionalLearningDataService> data = m_dataService;
    TraditionalLearningAudioPreloader *preloader = m_audioPreloader;
    const int generation = manager->incrementPreloadGeneration();
    std::function<QList<LearningWordData>()> words = [data] {
        return data ? data->learningWords() : QList<LearningWordData>();
    };
    std::function<bool()> fast = [manager] { return !manager || manager->isFastSwitching(); };
    TraditionalLearningAudioPreloader::GenerationTest valid = [manager](int g) {
        return manager && manager->isPreloadGenerationValid(g);
    };
    const int index = currentIndex();
    co_await preloader->dynamicPreloadWords(words, index, fast, generation, valid);
}

void TraditionalLearningController::preloadFirstFewWordsDuringLoading()
{
    const QList<LearningWordData> first = m_dataService->learningWords().mid(0, 2);
    if (first.isEmpty())
        return;
    log(QStringLiteral("后台预加载前 %1 个单词的音频（不阻塞加载）").arg(first.size()));
    LearningSpeech &speech = m_audioService->speech();
    for (const LearningWordData &word : first) {
        speech.preloadAudio(word.word, languageOf(word.word));
        if (word.exampleSentence && !word.exampleSentence->isEmpty())
            speech.preloadAudio(*word.exampleSentence, QStringLiteral("ru"));
    }
}

void TraditionalLearningController::autoPlayFirstQuestion()
{
    if (m_questions.isEmpty() || !m_dataService->getCurrentWordData(0))
        return;
    const LearningQuestion &first = m_questions.constFirst();
    m_audioService->autoPlayWord(first.word, first.language);
}

void TraditionalLearningController::onClose()
{
    m_fastSwitchManager->dispose();
    if (m_nextStepTimer)
        m_nextStepTimer->stop();
    stopResultPageIndexListener();
    ++m_loadGeneration;
    ++m_questionGeneration;
    ++m_completionGeneration;
    // The save goes to the app-wide owner and finishes without this page.
    if (!m_dataService->answeredWordIds().isEmpty() && !m_dataService->isPracticeReview()) {
        log(QStringLiteral("页面退出时保存学习记录"));
        m_dataService->saveLearningRecords(m_bookId);
    } else if (m_dataService->isPracticeReview()) {
        log(QStringLiteral("练习复习模式：跳过保存学习记录（页面退出）"));
    }
    m_audioService->stopAudio();
    m_audioService->dispose();
    m_sentenceService->dispose();
    m_dataService->clearAllData();
    BaseController::onClose();
}
