/*
 * Converts the server's learning record and its per-word review states between JSON and structs.
 * Reading goes field by field through a `JsonReader` inside `decodeRecord`, which yields the
 * `Result`. Writing uses the same keys, so a field added or renamed on one side needs the same
 * change on the other.
 */
#include "learning_record_bean.h"

Result<WordMemoryStates> WordMemoryStates::fromJson(const Json &json)
{
    return decodeRecord<WordMemoryStates>([&] {
        const JsonReader r(json);
        // The values are matched to the members by position, so their order here must follow the
        // declaration: wordId, stage, nextReviewDate.
        return WordMemoryStates{r.text("wordId"), r.number("stage"), r.text("nextReviewDate")};
    });
}

Json WordMemoryStates::toJson() const
{
    return Json{{"wordId", JsonWrite::value(wordId)},
                {"stage", JsonWrite::value(stage)},
                {"nextReviewDate", JsonWrite::value(nextReviewDate)}};
}

Result<LearningRecordBean> LearningRecordBean::fromJson(const Json &json)
{
    return decodeRecord<LearningRecordBean>([&] {
        const JsonReader r(json);
        LearningRecordBean record;
        record.learningId = r.integer("learningId");
        record.userid = r.textForm("userid");
        record.wordbookId = r.textForm("wordbookId");
        // Kept as text here; `LearningProgress::fromRecord` parses it when the last learned index
        // is missing or negative.
        record.learnedCount = r.textForm("learnedCount");
        record.masteredWordIds = r.textForm("masteredWordIds");
        record.lastLearnedIndex = r.integer("lastLearnedIndex");
        record.learningMode = r.textForm("learningMode");
        record.wordMemoryStates = r.records<WordMemoryStates>("wordMemoryStates");
        record.lastLearnedWordId = r.textForm("lastLearnedWordId");
        record.lastReviewedIndex = r.integer("lastReviewedIndex");
        // A plain list and not an optional one: when it is empty, the progress code counts due
        // words from the dates in `wordMemoryStates`.
        record.reviewWordIds = r.textList("reviewWordIds");
        record.totalCount = r.integer("totalCount");
        record.createdAt = r.textForm("createdAt");
        record.updatedAt = r.textForm("updatedAt");
        record.todayLearnedCount = r.integer("todayLearnedCount");
        // Without this nested record `LearningProgress::fromRecord` gives no progress at all,
        // whatever else is filled in.
        record.wordbook = r.record<Wordbook>("wordbook");
        return record;
    });
}

Json LearningRecordBean::toJson() const
{
    Json out = Json::object();
    out["learningId"] = JsonWrite::value(learningId);
    out["userid"] = JsonWrite::value(userid);
    out["wordbookId"] = JsonWrite::value(wordbookId);
    out["learnedCount"] = JsonWrite::value(learnedCount);
    out["masteredWordIds"] = JsonWrite::value(masteredWordIds);
    out["lastLearnedIndex"] = JsonWrite::value(lastLearnedIndex);
    out["learningMode"] = JsonWrite::value(learningMode);
    // A missing list is written as an explicit null, so the key is there either way.
    out["wordMemoryStates"] = wordMemoryStates ? JsonWrite::records(*wordMemoryStates) : Json();
    out["lastLearnedWordId"] = JsonWrite::value(lastLearnedWordId);
    out["lastReviewedIndex"] = JsonWrite::value(lastReviewedIndex);
    out["reviewWordIds"] = JsonWrite::value(reviewWordIds);
    out["totalCount"] = JsonWrite::value(totalCount);
    out["createdAt"] = JsonWrite::value(createdAt);
    out["updatedAt"] = JsonWrite::value(updatedAt);
    out["todayLearnedCount"] = JsonWrite::value(todayLearnedCount);
    // Unlike the memory states, a missing word book leaves its key out altogether.
    if (wordbook)
        out["wordbook"] = wordbook->toJson();
    return out;
}
