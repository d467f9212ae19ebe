/*
 * Fetches the learner's word books, builds questions from study-plan words, and judges answers. A
 * run starts with generateQuestionsFromLearningWords, whose list goes into createSession; each
 * reply then goes through recordAnswer, which calls checkAnswer, and its result into
 * updateSessionProgress. The service keeps no session: each step takes values and returns new
 * ones, and the caller must hold on to the latest. Its own state is the HTTP client and the random
 * source, which sets question order, template choice and the session id's suffix.
 */
#include "listening_training_service.h"

#include "base/model/content_reader.h"
#include "domain/learning/learning_goal_service.h"
#include "domain/learning/study_plan_api.h"
#include "domain/learning/vocabulary_api.h"
#include "framework/clock.h"
#include "logging/log_utils.h"

#include <QPointer>

namespace {
const QString listeningServiceTag = QStringLiteral("ListeningTrainingService");
const QString listeningMode = QStringLiteral("traditional");
const QString sentenceTemplatesFile = QStringLiteral("modules/listening_training/sentence_templates.json");

void listeningServiceLog(const QString &message)
{
    LogUtils::printLog(listeningServiceTag, message);
}

// The punctuation the judge ignores; apostrophes and typographic quotes stay.
bool isIgnoredMark(QChar c)
{
    // A mark is dropped without leaving a space, so "кто-то" is compared as "ктото".
    static const QString marks = QStringLiteral(".,!?;:\"()[]{}<>«»—–-");
    return marks.contains(c);
}
} // namespace

// The random source is not owned: one passed in must outlive the service. A seeded one makes the
// draws repeatable.
ListeningTrainingService::ListeningTrainingService(HttpUtils *http, QRandomGenerator *random, QObject *parent)
    : Controller(parent), m_http(http), m_random(random ? random : QRandomGenerator::global())
{
}

QCoro::Task<std::optional<QList<UserWordbook>>> ListeningTrainingService::getUserWordbooks() const
{
    // The client is read before the first suspension and no member is used after it, so this
    // coroutine needs no guard against the service being destroyed meanwhile.
    const VocabularyApi api(m_http);
    const ApiResult<QList<LearningRecordBean>> answer = co_await api.getLearningRecords(listeningMode);
    listeningServiceLog(u"获取学习记录: status=" + answer.statusCodeText()
                        + u", code=" + answer.codeText() + u", message=" + answer.message());
    if (!answer.isSuccess() || !answer.dataError().isEmpty()) {
        listeningServiceLog(u"获取词书失败: " + answer.failureText(answer.dataError()));
        co_return std::nullopt;
    }
    QList<UserWordbook> books;
    const QList<LearningRecordBean> records = answer.dataOr({});
    for (const LearningRecordBean &record : records) {
        // Records without a word book are skipped, and two records of the same book give two
        // entries.
        if (std::optional<UserWordbook> book = UserWordbook::fromLearningRecord(record))
            books.append(*book);
    }
    listeningServiceLog(u"学习记录 " + QString::number(records.size()) + u" 条, 词书 " + QString::number(books.size())
                        + u" 本");
    co_return books;
}

// The book id is taken by value because a coroutine keeps its own copy of such a parameter; a
// reference could dangle once the caller has gone on.
QCoro::Task<std::optional<QList<ListeningQuestion>>> ListeningTrainingService::generateQuestionsFromLearningWords(
    QString wordbookId, ListeningQuestionType type, bool isReview)
{
    listeningServiceLog(u"开始生成题目: wordbookId=" + wordbookId + u", type=" + Listening::text(type)
                        + u", isReview=" + QString::fromLatin1(isReview ? "true" : "false") + u", mode=" + listeningMode);
    const int goal = LearningGoalService::getDailyGoal();
    const int pageSize = goal < 1 ? fallbackPageSize : goal;
    // The service can be destroyed while the words are loading, and questionsOf needs its random
    // source. In that case the result is an empty list, which a caller cannot tell from a book
    // without words.
    QPointer self(this);
    // The request has no page: a server that repeats its batch ends the
    // loop, and a word id comes once.
    StudyPlan::AllWords words = co_await StudyPlan::allWords(StudyPlanApi(m_http), wordbookId, isReview,
                                                             listeningMode, pageSize);
    if (!self)
        co_return QList<ListeningQuestion>{};
    if (words.failed) {
        listeningServiceLog(QStringLiteral("获取学习单词失败"));
        co_return std::nullopt;
    }
    listeningServiceLog(u"收集单词 " + QString::number(words.words.size()) + u" 个");
    if (words.words.isEmpty()) {
        listeningServiceLog(QStringLiteral("没有可用的学习单词"));
        co_return QList<ListeningQuestion>{};
    }
    QList<ListeningQuestion> questions = questionsOf(std::move(words.words), wordbookId, type);
    listeningServiceLog(u"生成题目 " + QString::number(questions.size()) + u" 道");
    co_return questions;
}

QList<ListeningQuestion> ListeningTrainingService::questionsOf(QList<TodayWordDto> words, const QString &wordbookId,
                                                              ListeningQuestionType type)
{
    // A Fisher–Yates shuffle on the method's own copy. The bound is exclusive, so i + 1 lets a
    // word stay in place; with three words the draws are from 3 and then 2 places, which gives the
    // 6 possible orders.
    for (qsizetype i = words.size() - 1; i > 0; --i)
        words.swapItemsAt(i, qsizetype(m_random->bounded(quint64(i + 1))));
    QList<ListeningQuestion> questions;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const TodayWordDto &word = words.at(i);
        ListeningQuestion question;
        // The position keeps ids apart even when the whole list is built within one millisecond.
        // It counts skipped words too, so the numbers may have gaps.
        question.id = wordbookId + u'_' + word.id + u'_' + QString::number(Clock::current().nowMs()) + u'_'
            + QString::number(i);
        question.type = type;
        if (type == ListeningQuestionType::word) {
            question.text = word.word;
            question.translation = word.translation;
        } else {
            question.text = sentenceOf(word);
            // The record always carries an example translation, empty for a template.
            question.translation = word.exampleTranslation;
            // Reached when a word has neither an example nor a text of its own; such a question
            // would have nothing to speak or to judge.
            if (question.text.isEmpty())
                continue;
        }
        questions.append(question);
    }
    return questions;
}

QString ListeningTrainingService::sentenceOf(const TodayWordDto &word)
{
    if (!word.exampleSentence.isEmpty())
        return word.exampleSentence;
    // Stops before a template is put around nothing; questionsOf then drops the question.
    if (word.word.isEmpty())
        return {};
    return constructSimpleSentence(word.word, word.partOfSpeech);
}

Result<ListeningSentenceTemplate> ListeningSentenceTemplate::fromJson(const Json &object)
{
    return decodeRecord<ListeningSentenceTemplate>([&] {
        const JsonReader reader(object);
        const std::optional<QString> id = reader.text("id");
        const std::optional<QString> before = reader.text("before");
        const std::optional<QString> after = reader.text("after");
        const std::optional<QString> takes = reader.text("takes");
        if (!id || !before || !after || !takes)
            throw DecodeError(QStringLiteral("缺少 id、before、after 或 takes"));
        // A `takes` that names no known gap refuses the template, so the default gap never stands
        // in for a misspelt one.
        const std::optional<SentenceFrames::Gap> gap = SentenceFrames::gapNamed(*takes);
        if (!gap)
            throw DecodeError(u"未知的词形 \"" + *takes + u'"');
        return ListeningSentenceTemplate{*id, *before, *after, *gap};
    });
}

const QList<ListeningSentenceTemplate> &ListeningTrainingService::sentenceTemplates()
{
    // Loaded at the first call and kept until the program ends. A load that yielded nothing is
    // kept as well, so it is not tried again.
    static const QList<ListeningSentenceTemplate> stored = Content::load<ListeningSentenceTemplate>(sentenceTemplatesFile);
    return stored;
}

QStringList ListeningTrainingService::sentencesFor(const QString &word, const QString &partOfSpeech)
{
    QStringList sentences;
    for (const ListeningSentenceTemplate &frame : sentenceTemplates()) {
        if (SentenceFrames::fits(word, partOfSpeech, frame.gap))
            sentences.append(frame.around(word));
    }
    return sentences;
}

QString ListeningTrainingService::constructSimpleSentence(const QString &word, const QString &partOfSpeech)
{
    const QStringList sentences = sentencesFor(word, partOfSpeech);
    // A word no frame fits, or no frames at all (their file failed, logged
    // when read), is spoken alone rather than in a wrong sentence.
    if (sentences.isEmpty())
        return word;
    // The bound is exclusive, so each index is valid, provided the list is not empty, as checked
    // above.
    return sentences.at(qsizetype(m_random->bounded(quint32(sentences.size()))));
}

ListeningTrainingSession ListeningTrainingService::createSession(const QString &wordbookId,
                                                                 const QString &wordbookTitle,
                                                                 ListeningQuestionType type,
                                                                 const QList<ListeningQuestion> &questions)
{
    ListeningTrainingSession session;
    // One reading of the clock serves both the id and the start time. The random suffix, 0 to
    // 9999, makes a clash unlikely for sessions made in the same millisecond.
    const QDateTime now = Clock::current().now();
    session.sessionId =
        u"session_" + QString::number(now.toMSecsSinceEpoch()) + u'_' + QString::number(m_random->bounded(10000));
    session.wordbookId = wordbookId;
    session.wordbookTitle = wordbookTitle;
    session.questionType = type;
    session.questions = questions;
    session.startTime = now;
    return session;
}

ListeningAnswer ListeningTrainingService::recordAnswer(const QString &questionId, const QString &userAnswer,
                                                       const QString &correctAnswer, int answerTime,
                                                       int playCount) const
{
    ListeningAnswer answer;
    // The texts are stored as given, not normalised; ListeningAnswer::accuracy later compares
    // these raw forms.
    answer.questionId = questionId;
    answer.userAnswer = userAnswer;
    answer.correctAnswer = correctAnswer;
    answer.status = checkAnswer(userAnswer, correctAnswer);
    answer.answerTime = answerTime;
    answer.playCount = playCount;
    return answer;
}

ListeningAnswerStatus ListeningTrainingService::checkAnswer(const QString &userAnswer,
                                                            const QString &correctAnswer) const
{
    // A stress mark is no letter a learner types, and most writing leaves ё
    // out: the marks are folded, and the answer's ё takes a typed е.
    QString user = normalizeAnswer(userAnswer);
    QString correct = normalizeAnswer(correctAnswer);
    user.remove(QChar(0x0301));
    correct.remove(QChar(0x0301));
    // A typed "елка" matches "ёлка". A single ё anywhere in the typed text turns the folding off
    // for the whole answer, and the reverse is not folded: "ёлка" typed for "елка" counts as one
    // wrong letter.
    if (!user.contains(u'ё'))
        correct.replace(u'ё', u'е');
    listeningServiceLog(u"判题: 用户答案 \"" + userAnswer + u"\" → \"" + user + u"\", 正确答案 \"" + correctAnswer
                        + u"\" → \"" + correct + u'"');
    if (user == correct) {
        listeningServiceLog(QStringLiteral("结果: 正确（完全匹配）"));
        return ListeningAnswerStatus::correct;
    }
    const double similarity = calculateSimilarity(user, correct);
    listeningServiceLog(u"相似度: " + QString::number(similarity * 100, 'f', 1) + u'%');
    // One wrong letter passes from ten units on: 9 / 10 reaches 0.9, while 8 / 9 = 0.89 does not.
    // Shorter answers must therefore match exactly.
    if (similarity >= acceptedSimilarity) {
        listeningServiceLog(QStringLiteral("结果: 正确（相似度达标）"));
        return ListeningAnswerStatus::correct;
    }
    listeningServiceLog(QStringLiteral("结果: 错误（相似度不足）"));
    return ListeningAnswerStatus::incorrect;
}

ListeningTrainingSession ListeningTrainingService::updateSessionProgress(const ListeningTrainingSession &session,
                                                                         const ListeningAnswer &answer) const
{
    QList<ListeningAnswer> answers = session.answers;
    answers.append(answer);
    const int next = session.currentIndex + 1;
    std::optional<QDateTime> end;
    // The answer that brings the count up to the number of questions sets the end. With ten
    // questions that is the tenth; an eleventh, from a retry, keeps the time already set. Before
    // that `end` stays absent and copyWith leaves the session's end as it was.
    if (next >= session.questions.size())
        end = session.endTime ? *session.endTime : Clock::current().now();
    return session.copyWith(std::move(answers), next, end);
}

QString ListeningTrainingService::normalizeAnswer(const QString &text)
{
    QString out = text.toLower().trimmed();
    // Marks go before the spaces are collapsed, since removing one can leave two spaces side by
    // side: "да — нет" becomes "да нет".
    out.removeIf(isIgnoredMark);
    return out.simplified();
}

double ListeningTrainingService::calculateSimilarity(const QString &a, const QString &b)
{
    // Two empty texts count as equal, which also keeps the division below from being 0 / 0.
    if (a.isEmpty() && b.isEmpty())
        return 1;
    if (a.isEmpty() || b.isEmpty())
        return 0;
    const double longest = double(std::max(a.size(), b.size()));
    // The distance never exceeds the longer length, so the result stays between 0 and 1, unlike
    // ListeningAnswer::accuracy, which divides by the correct text's length.
    return (longest - Listening::levenshteinDistance(a, b)) / longest;
}
