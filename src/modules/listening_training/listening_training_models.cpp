/*
 * Turns learning records into word books and derives the figures of a dictation run from its
 * answers. Nothing is cached: a session's correct count, accuracy, average time and play total are
 * worked out from its answer list at each call. A session moves on through copyWith, which leaves
 * the old value untouched. One answer's accuracy rests on the edit distance, a session's on the
 * judged statuses, so the two can disagree.
 */
#include "listening_training_models.h"

#include "domain/learning/learning_record_bean.h"
#include "logging/log_utils.h"

#include <QVector>

#include <algorithm>
#include <cmath>

namespace Listening {

void log(const QString &message)
{
    LogUtils::printLog(QStringLiteral("ListeningTrainingController"), message);
}

int levenshteinDistance(const QString &a, const QString &b)
{
    if (a.isEmpty())
        return int(b.size());
    if (b.isEmpty())
        return int(a.size());
    // One flat array holds the table: cell (i, j) is the distance between the first i units of `a`
    // and the first j of `b`. Row 0 and column 0 are the distances to an empty text, and the last
    // cell is the result: "дом" against "дым" gives 1.
    const qsizetype columns = b.size() + 1;
    QVector<int> table((a.size() + 1) * columns);
    for (qsizetype j = 0; j < columns; ++j)
        table[j] = int(j);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        table[i * columns] = int(i);
        for (qsizetype j = 1; j < columns; ++j) {
            const int substitution = table[(i - 1) * columns + j - 1] + (a.at(i - 1) == b.at(j - 1) ? 0 : 1);
            table[i * columns + j] =
                std::min({table[(i - 1) * columns + j] + 1, table[i * columns + j - 1] + 1, substitution});
        }
    }
    return table.constLast();
}

} // namespace Listening

std::optional<UserWordbook> UserWordbook::fromLearningRecord(const LearningRecordBean &record)
{
    if (!record.wordbook)
        return std::nullopt;
    const Wordbook &book = *record.wordbook;
    UserWordbook out;
    out.id = book.wordbookId.value_or(QString());
    // An absent title or category keeps the member's default text; one that is present but empty
    // replaces it.
    if (book.title)
        out.title = *book.title;
    out.description = book.description.value_or(QString());
    if (book.wordCount) {
        // A count past the integer range or not finite reads as none.
        const double count = book.wordCount->toDouble();
        // The range is tested before the cast, since converting a double that int cannot hold is
        // undefined. The fraction is cut off: 12.9 becomes 12.
        out.wordCount = std::isfinite(count) && std::abs(count) < 2e9 ? int(count) : 0;
    }
    if (book.category)
        out.category = *book.category;
    return out;
}

QString UserWordbook::toString() const
{
    return u"UserWordbook(id: " + id + u", title: " + title + u", wordCount: " + QString::number(wordCount) + u')';
}

QString ListeningQuestion::toString() const
{
    return u"ListeningQuestion(id: " + id + u", type: " + Listening::text(type) + u", text: " + text
        + u", translation: " + (translation ? *translation : QStringLiteral("null")) + u')';
}

double ListeningAnswer::accuracy() const
{
    if (correctAnswer.isEmpty())
        return 0;
    const QString a = correctAnswer.toLower().trimmed();
    const QString b = userAnswer.toLower().trimmed();
    if (a == b)
        return 1;
    // A correct text of spaces alone passes the first check and is empty only after trimming; the
    // division below would then be by zero.
    if (a.isEmpty())
        return 0;
    const double n = double(a.size());
    // One wrong letter in three gives (3 - 1) / 3 = 0.67. Five typed letters that share none with
    // a correct text of two give (2 - 5) / 2 = -1.5.
    return (n - Listening::levenshteinDistance(a, b)) / n;
}

QString ListeningAnswer::toString() const
{
    return u"ListeningAnswer(questionId: " + questionId + u", status: " + Listening::text(status) + u", accuracy: "
        + QString::number(accuracy(), 'f', 2) + u')';
}

double ListeningTrainingSession::progress() const
{
    return questions.isEmpty() ? 0 : double(currentIndex) / double(questions.size());
}

int ListeningTrainingSession::correctCount() const
{
    return int(std::count_if(answers.cbegin(), answers.cend(),
                             [](const ListeningAnswer &a) { return a.status == ListeningAnswerStatus::correct; }));
}

double ListeningTrainingSession::accuracy() const
{
    return answers.isEmpty() ? 0 : double(correctCount()) / double(answers.size());
}

double ListeningTrainingSession::averageAnswerTime() const
{
    if (answers.isEmpty())
        return 0;
    qint64 sum = 0;
    for (const ListeningAnswer &answer : answers)
        sum += answer.answerTime;
    return double(sum) / double(answers.size());
}

int ListeningTrainingSession::totalPlayCount() const
{
    int sum = 0;
    for (const ListeningAnswer &answer : answers)
        sum += answer.playCount;
    return sum;
}

ListeningTrainingSession ListeningTrainingSession::copyWith(QList<ListeningAnswer> newAnswers, int newIndex,
                                                            std::optional<QDateTime> newEnd) const
{
    ListeningTrainingSession next = *this;
    // Answers and index are taken as given, so the caller must keep them in step.
    next.answers = std::move(newAnswers);
    next.currentIndex = newIndex;
    if (newEnd)
        next.endTime = newEnd;
    return next;
}

QString ListeningTrainingSession::toString() const
{
    return u"ListeningTrainingSession(sessionId: " + sessionId + u", dictionary: " + wordbookTitle + u", progress: "
        + QString::number(progress() * 100, 'f', 1) + u"%)";
}
