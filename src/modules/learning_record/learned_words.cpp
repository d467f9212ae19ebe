/*
 * Converts learned words, the query for them and the answer page between JSON and their structs.
 * The two fromJson functions read through a JsonReader inside decodeRecord, which returns a
 * Result, and the page decoder reads its list as LearnedWordDto records. Most missing fields get a
 * default or stay absent instead of failing. The toJson functions use the same keys as the
 * readers, so a key must be changed on both sides.
 */
#include "learned_words.h"

namespace {
// Text that is no date reads as none; a value of another kind still fails.
std::optional<QDateTime> lenientDate(const JsonReader &r, const char *key)
{
    // This read stands outside the try, so an error over a value of the wrong kind reaches the
    // caller, while the catch below covers only a text that is present but cannot be parsed, such
    // as "soon".
    if (!r.text(key))
        return std::nullopt;
    try {
        return r.dateTime(key);
    } catch (const DecodeError &) {
        return std::nullopt;
    }
}
} // namespace

Result<LearnedWordDto> LearnedWordDto::fromJson(const Json &json)
{
    return decodeRecord<LearnedWordDto>([&] {
        const JsonReader r(json);
        LearnedWordDto dto;
        // A missing text becomes an empty one here, so afterwards the two cannot be told apart;
        // the fields without value_or below keep the difference.
        dto.wordId = r.text("wordId").value_or(QString());
        dto.word = r.text("word").value_or(QString());
        dto.translation = r.text("translation").value_or(QString());
        dto.pronunciation = r.text("pronunciation");
        dto.partOfSpeech = r.text("partOfSpeech");
        dto.difficulty = r.text("difficulty");
        dto.examples = r.text("examples");
        dto.exampleTranslation = r.text("exampleTranslation");
        dto.tags = r.textList("tags");
        dto.imageUrl = r.text("imageUrl");
        dto.learningMode = r.text("learningMode").value_or(QString());
        dto.wordbookId = r.text("wordbookId").value_or(QString());
        dto.wordbookTitle = r.text("wordbookTitle").value_or(QString());
        dto.memoryStage = r.integer("memoryStage").value_or(0);
        // An unreadable date costs only its own field and the rest of the word is still decoded.
        dto.nextReviewDate = lenientDate(r, "nextReviewDate");
        dto.isMastered = r.boolean("isMastered").value_or(false);
        dto.firstLearnedAt = lenientDate(r, "firstLearnedAt");
        dto.lastLearnedAt = lenientDate(r, "lastLearnedAt");
        return dto;
    });
}

Json LearnedWordDto::toJson() const
{
    // Texts that were missing on reading are written as empty strings, since the struct no longer
    // knows they were absent.
    Json out = Json::object();
    out["wordId"] = toStdString(wordId);
    out["word"] = toStdString(word);
    out["translation"] = toStdString(translation);
    out["pronunciation"] = JsonWrite::value(pronunciation);
    out["partOfSpeech"] = JsonWrite::value(partOfSpeech);
    out["difficulty"] = JsonWrite::value(difficulty);
    out["examples"] = JsonWrite::value(examples);
    out["exampleTranslation"] = JsonWrite::value(exampleTranslation);
    out["tags"] = JsonWrite::value(tags);
    out["imageUrl"] = JsonWrite::value(imageUrl);
    out["learningMode"] = toStdString(learningMode);
    out["wordbookId"] = toStdString(wordbookId);
    out["wordbookTitle"] = toStdString(wordbookTitle);
    out["memoryStage"] = memoryStage;
    out["nextReviewDate"] = JsonWrite::value(nextReviewDate);
    out["isMastered"] = isMastered;
    out["firstLearnedAt"] = JsonWrite::value(firstLearnedAt);
    out["lastLearnedAt"] = JsonWrite::value(lastLearnedAt);
    return out;
}

Json LearnedWordsRequestDto::toJson() const
{
    Json out = Json::object();
    // Presence is tested first because an empty optional must not be dereferenced.
    if (learningMode && !learningMode->isEmpty())
        out["learningMode"] = toStdString(*learningMode);
    if (wordbookId && !wordbookId->isEmpty())
        out["wordbookId"] = toStdString(*wordbookId);
    // These fields are sent even at their defaults, so an untouched request asks for page 1 with
    // 20 words, sorted by lastLearnedAt in descending order, with both flags false.
    out["masteredOnly"] = masteredOnly;
    out["reviewOnly"] = reviewOnly;
    out["page"] = page;
    out["pageSize"] = pageSize;
    out["sortBy"] = toStdString(sortBy);
    out["sortOrder"] = toStdString(sortOrder);
    return out;
}

Result<LearnedWordsResponseDto> LearnedWordsResponseDto::fromJson(const Json &json)
{
    return decodeRecord<LearnedWordsResponseDto>([&] {
        const JsonReader r(json);
        LearnedWordsResponseDto dto;
        // An answer without the list counts as an empty page, not as an error.
        dto.learnedWords = r.records<LearnedWordDto>("learnedWords").value_or(QList<LearnedWordDto>());
        // The paging fields are read from the same object that holds the list, not from a nested
        // one.
        dto.readPaging(r);
        return dto;
    });
}

Json LearnedWordsResponseDto::toJson() const
{
    Json out{{"learnedWords", JsonWrite::records(learnedWords)}};
    // Adds the paging fields beside the list, at the level where fromJson looks for them.
    writePaging(out);
    return out;
}
