// The page's face of the four-choice session: values QML reads (absent ones
// as null) and the actions its views call.
#include "traditional_learning_controller.h"

#include "domain/learning/learning_completion.h"
#include "domain/learning/sentence_reconstruction_state.h"
#include "framework/navigation.h"
#include "framework/observable.h"
#include "framework/registry.h"
#include "logging/log_utils.h"
#include "modules/traditional_learning/traditional_learning_data_service.h"
#include "widgets/feedback/feedback_sheets.h"

namespace {
template<typename T>
QVariant valueOr(const std::optional<T> &value)
{
    return value ? QVariant::fromValue(*value) : QVariant::fromValue(nullptr);
}

QVariant text(const std::optional<QString> &value) { return valueOr(value); }

QString modeName(bool review) { return review ? QStringLiteral("复习模式") : QStringLiteral("新学模式"); }
} // namespace

QVariant TraditionalLearningController::selectedIndexValue() const { return valueOr(m_selectedIndex); }
QVariant TraditionalLearningController::correctIndexValue() const { return valueOr(m_correctIndex); }
QVariant TraditionalLearningController::currentWordIdValue() const { return text(m_currentWordId); }

QVariant TraditionalLearningController::emptyReasonValue() const
{
    if (!m_emptyReason)
        return QVariant::fromValue(nullptr);
    return learningEmptyReasonText(*m_emptyReason).section(u'.', 1);
}

QVariant TraditionalLearningController::questionValue() const
{
    const std::optional<LearningQuestion> question = currentQuestion();
    if (!question)
        return QVariant::fromValue(nullptr);
    QVariantList options;
    for (const LearningOption &option : question->options)
        options.append(QVariantMap{{QStringLiteral("text"), option.text}, {QStringLiteral("isCorrect"), option.isCorrect}});
    return QVariantMap{{QStringLiteral("prompt"), question->prompt},
                       {QStringLiteral("word"), question->word},
                       {QStringLiteral("language"), question->language},
                       {QStringLiteral("wordId"), question->wordId},
                       {QStringLiteral("options"), options}};
}

// The exercise in its serialised form, which the sentence view reads.
QVariant TraditionalLearningController::sentenceDataValue() const
{
    const std::optional<SentenceReconstructionData> data = currentSentenceData();
    if (!data)
        return QVariant::fromValue(nullptr);
    return SentenceExercise::toJson(*data);
}

QString TraditionalLearningController::view() const
{
    if (isLoading())
        return QStringLiteral("loading");
    if (m_emptyReason)
        return QStringLiteral("empty");
    if (showCompletion())
        return QStringLiteral("completion");
    if (learningWords().isEmpty() || m_questions.isEmpty())
        return QStringLiteral("preparing");
    if (showSentenceReconstruction() && currentSentenceData())
        return QStringLiteral("sentence");
    return isAnswered() ? QStringLiteral("result") : QStringLiteral("question");
}

QString TraditionalLearningController::progressText() const
{
    const int count = int(m_questions.size());
    const int total = count < m_learningGoal ? count : m_learningGoal;
    return QString::number(currentIndex() + 1) + u'/' + QString::number(total);
}

QVariantMap TraditionalLearningController::emptyState() const
{
    return m_emptyReason ? emptyStateOf(*m_emptyReason) : QVariantMap();
}

QVariantMap TraditionalLearningController::emptyStateOf(LearningEmptyReason reason)
{
    struct Row
    {
        const char16_t *type, *title, *subtitle, *icon;
    };
    static constexpr Row rows[] = {
        {u"completed", u"今日学习目标已完成",
         u"您已经完成今日的学习计划\n休息一下或先去复习巩固。🌸\n可前往学习设置调整每日学习目标💗", u"flag_circle"},
        {u"noReview", u"当前没有需要复习的单词", u"所有单词都还记得很牢固，等到复习时间再来看看吧～",
         u"calendar_today"},
        {u"noContent", u"暂无新的学习内容", u"该词书暂时没有可学习的单词，试试切换其他词书或稍后再来。",
         u"menu_book"},
        {u"noContent", u"学习内容加载失败", u"可能是网络波动导致，请稍后重试，或返回重新进入学习。", u"wifi_off"},
    };
    const Row &row = rows[int(reason)];
    const bool goalDone = reason == LearningEmptyReason::dailyGoalCompleted;
    QVariantMap state{{QStringLiteral("type"), QString::fromUtf16(row.type)},
                      {QStringLiteral("title"), QString::fromUtf16(row.title)},
                      {QStringLiteral("subtitle"), QString::fromUtf16(row.subtitle)},
                      {QStringLiteral("icon"), QString::fromUtf16(row.icon)},
                      {QStringLiteral("adjustTarget"), goalDone}};
    if (goalDone) {
        state.insert(QStringLiteral("primaryButtonText"), QStringLiteral("先去复习"));
        state.insert(QStringLiteral("primaryButtonIcon"), QStringLiteral("home"));
    }
    return state;
}

QVariantMap TraditionalLearningController::completionFigures(const QVariantMap &statistics, int questionCount)
{
    const int correct = statistics.value(QStringLiteral("correctCount")).toInt();
    const int answered = statistics.value(QStringLiteral("totalAnswered")).toInt();
    const bool any = answered >= 1;
    return {{QStringLiteral("correctCount"), correct},
            {QStringLiteral("totalAnswered"), answered},
            {QStringLiteral("wrongCount"), any ? answered - correct : 0},
            {QStringLiteral("accuracy"), any ? double(correct) / double(answered) * 100.0 : 0.0},
            {QStringLiteral("totalWords"), questionCount},
            {QStringLiteral("studyDurationMinutes"), questionCount * 2}};
}

QVariantMap TraditionalLearningController::completionFigures() const
{
    return completionFigures(getLearningStatistics(), questionCount());
}

QVariantMap TraditionalLearningController::wordDetails(const QString &word) const
{
    return {{QStringLiteral("pronunciation"), text(getPronunciationFromAPI(word))},
            {QStringLiteral("partOfSpeech"), text(getPartOfSpeechFromAPI(word))},
            {QStringLiteral("explanation"), getExplanationFromAPI(word)},
            {QStringLiteral("exampleSentence"), text(getExampleSentenceFromAPI(word))},
            {QStringLiteral("exampleTranslation"), text(getExampleTranslationFromAPI(word))}};
}

QVariant TraditionalLearningController::pronunciationOf(const QString &word) const
{
    return text(getPronunciationFromAPI(word));
}

void TraditionalLearningController::slash()
{
    // The button does nothing without questions or once the run is over.
    if (m_questions.isEmpty() || showCompletion())
        return;
    slashCurrentWord();
}

void TraditionalLearningController::sentenceCompleted(bool isCorrect, int timeSpentSeconds)
{
    onSentenceReconstructionCompleted({.isCorrect = isCorrect, .timeSpentSeconds = timeSpentSeconds});
}

void TraditionalLearningController::resultViewShown()
{
    autoPlayOnResultPageIfNeeded();
    startResultPageIndexListener();
    if (m_selectedIndex && m_correctIndex)
        return;
    const QString tag = QStringLiteral("ResultPage");
    const auto shown = [](const std::optional<int> &value) {
        return value ? QString::number(*value) : QStringLiteral("null");
    };
    LogUtils::printLog(tag, QStringLiteral("警告：检测到null值，这不应该发生"));
    LogUtils::printLog(tag, QStringLiteral("selectedIndex: ") + shown(m_selectedIndex) + QStringLiteral(", correctIndex: ")
                                + shown(m_correctIndex));
    ensureAnswerState();
}

void TraditionalLearningController::finishFromCompletion()
{
    saveLearningRecords();
    Navigation &navigation = Navigation::instance();
    if (isReviewMode()) {
        if (navigation.canPop())
            navigation.back();
        return;
    }
    LearningCompletion::markCompleted();
    navigation.back();
}

void TraditionalLearningController::shareFromCompletion()
{
    const QVariantMap figures = completionFigures();
    shareTraditionalLearningAchievement(questionCount(), figures.value(QStringLiteral("correctCount")).toInt(),
                                        isReviewMode(), figures.value(QStringLiteral("accuracy")).toDouble());
}

void TraditionalLearningController::reportQuestion() const
{
    const std::optional<LearningQuestion> question = currentQuestion();
    if (!question)
        return;
    const int correct = question->correctIndex();
    const QString meaning = correct >= 0 ? question->options.at(correct).text : QString();
    const FeedbackInfo extra{{QStringLiteral("学习模式"), modeName(isReviewMode())},
                             {QStringLiteral("问题"), question->prompt},
                             {QStringLiteral("单词语言"), question->language}};
    WordFeedbackUtils::showWordFeedbackDialog(extra, meaning, question->word);
}

void TraditionalLearningController::reportResult() const
{
    const std::optional<LearningQuestion> question = currentQuestion();
    if (!question)
        return;
    const int correct = m_correctIndex.value_or(0);
    const QString meaning
        = correct >= 0 && correct < question->options.size() ? question->options.at(correct).text : QString();
    const FeedbackInfo extra{
        {QStringLiteral("学习模式"), modeName(isReviewMode())},
        {QStringLiteral("词性"), getPartOfSpeechFromAPI(question->word).value_or(QString())},
        {QStringLiteral("当前进度"), progressText()},
        {QStringLiteral("例句"), getExampleSentenceFromAPI(question->word).value_or(QString())}};
    WordFeedbackUtils::showWordFeedbackDialog(extra, meaning, question->word,
                                              getPronunciationFromAPI(question->word).value_or(QString()));
}
