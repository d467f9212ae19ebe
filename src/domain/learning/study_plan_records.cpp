/*
 * Turns learning words and learning records into the plain values of the study plan. Missing texts
 * become empty strings, but a book's category stays optional, so no category can be told from an
 * empty one.
 */
#include "study_plan_records.h"

#include "domain/learning/learning_record_bean.h"
#include "domain/learning/learning_words_response.h"

TodayWordDto TodayWordDto::fromLearningWord(const LearningWordData &word)
{
    return {
        .id = word.id,
        .word = word.word,
        .translation = word.translation,
        .pronunciation = word.pronunciation.value_or(QString()),
        .exampleSentence = word.exampleSentence.value_or(QString()),
        .exampleTranslation = word.exampleTranslation.value_or(QString()),
        .partOfSpeech = word.partOfSpeech.value_or(QString()),
    };
}

std::optional<WordbookBrief> WordbookBrief::fromLearningRecord(const LearningRecordBean &record)
{
    if (!record.wordbook)
        return std::nullopt;
    const Wordbook &book = *record.wordbook;
    WordbookBrief brief{
        .id = book.wordbookId.value_or(QString()),
        .title = book.title.value_or(QString()),
        .category = book.category,
    };
    // Tested after value_or, so a missing id and an empty one are dropped by the same check.
    if (brief.id.isEmpty())
        return std::nullopt;
    return brief;
}
