/*
 * Converts a level's progress record to and from JSON, using the same seven keys both ways, so a
 * key renamed in one method must be renamed in the other.
 */
#include "modules/quest_learning/services/level_progress_data.h"

#include "modules/quest_learning/models/required_field.h"

Json LevelProgressData::toJson() const
{
    return Json{{"levelId", toStdString(levelId)},
                {"isCompleted", isCompleted},
                {"score", score},
                {"correctCount", correctCount},
                {"totalCount", totalCount},
                {"completedAt", JsonWrite::value(completedAt)},
                {"attempts", attempts}};
}

Result<LevelProgressData> LevelProgressData::fromJson(const Json &object)
{
    return decodeRecord<LevelProgressData>([&] {
        const JsonReader reader(object);
        LevelProgressData data;
        data.levelId = requiredField(reader.text("levelId"), "levelId");
        data.isCompleted = requiredField(reader.boolean("isCompleted"), "isCompleted");
        data.score = int(requiredField(reader.integer("score"), "score"));
        data.correctCount = int(requiredField(reader.integer("correctCount"), "correctCount"));
        data.totalCount = int(requiredField(reader.integer("totalCount"), "totalCount"));
        // Stays empty for a level that was visited but not passed.
        data.completedAt = reader.dateTime("completedAt");
        // A missing count reads as 1, unlike the field's default of 0, so the next pass of that
        // level is counted as attempt 2.
        data.attempts = int(reader.integer("attempts").value_or(1));
        return data;
    });
}
