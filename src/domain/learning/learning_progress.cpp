/*
 * Works out a word book's progress from a server record in which many fields may be missing. The
 * helpers each go through a chain of fallbacks, and `fromRecord` puts their figures together. The
 * time is passed in and not read from the clock, so the same record and time give the same result.
 */
#include "learning_progress.h"

namespace {
// Missing, empty and unreadable texts all give none, which the callers take as "not due" or
// replace with `now`.
std::optional<QDateTime> parseDateTime(const std::optional<QString> &text)
{
    if (!text || text->isEmpty())
        return std::nullopt;
    QDateTime parsed = QDateTime::fromString(*text, Qt::ISODateWithMs);
    if (!parsed.isValid())
        parsed = QDateTime::fromString(*text, Qt::ISODate);
    return parsed.isValid() ? std::optional(parsed) : std::nullopt;
}

// The last learned index counts from zero, so index 4 means 5 words. A negative index falls
// through to the count text; an unreadable text gives 0 and does not fall through to the memory
// states.
int learnedWordsOf(const LearningRecordBean &record)
{
    if (record.lastLearnedIndex && *record.lastLearnedIndex >= 0)
        return int(*record.lastLearnedIndex + 1);
    if (record.learnedCount && !record.learnedCount->isEmpty()) {
        bool ok = false;
        const int count = record.learnedCount->trimmed().toInt(&ok);
        return ok ? count : 0;
    }
    return record.wordMemoryStates ? int(record.wordMemoryStates->size()) : 0;
}

// Review ids sent by the server outrank the dates. Otherwise a word is due when its date is at or
// before `now`; a word without a readable date is not counted.
int dueWordsOf(const LearningRecordBean &record, const QDateTime &now)
{
    if (!record.reviewWordIds.isEmpty())
        return int(record.reviewWordIds.size());
    if (!record.wordMemoryStates)
        return 0;
    const qint64 nowMs = now.toMSecsSinceEpoch();
    int due = 0;
    for (const WordMemoryStates &state : *record.wordMemoryStates) {
        const std::optional<QDateTime> next = parseDateTime(state.nextReviewDate);
        if (next && next->toMSecsSinceEpoch() <= nowMs)
            ++due;
    }
    return due;
}
} // namespace

std::optional<LearningProgress> LearningProgress::fromRecord(const LearningRecordBean &record, const QDateTime &now)
{
    if (!record.wordbook)
        return std::nullopt;
    LearningProgress progress;
    progress.vocabularyBookId = record.wordbook->wordbookId.value_or(QString());
    progress.learnedWords = learnedWordsOf(record);
    if (record.totalCount)
        progress.totalWords = int(*record.totalCount);
    else if (record.wordbook->wordCount)
        progress.totalWords = int(record.wordbook->wordCount->toDouble());
    progress.wordReviewCount = dueWordsOf(record, now);
    progress.lastStudyTime = parseDateTime(record.updatedAt).value_or(now);
    // Guards the division: without a known total the value stays 0. With 30 learned of 120 it is
    // 0.25, a fraction and not 25.
    if (progress.totalWords >= 1)
        progress.progressPercentage = double(progress.learnedWords) / progress.totalWords;
    return progress;
}

Json LearningProgress::toJson() const
{
    Json ids = Json::array();
    for (const QString &id : learnedWordIds)
        ids.push_back(toStdString(id));
    return Json{{"vocabularyBookId", toStdString(vocabularyBookId)},
                {"learnedWords", learnedWords},
                {"totalWords", totalWords},
                {"progressPercentage", progressPercentage},
                {"lastStudyTime", toStdString(lastStudyTime.toString(Qt::ISODateWithMs))},
                {"learnedWordIds", std::move(ids)},
                {"wordReviewCount", wordReviewCount}};
}
