/*
 * Converts one learning day to and from JSON under the same four keys, with a field that has no
 * value read as empty text, 0 or false.
 */
#include "learning_day_record_dto.h"

Result<LearningDayRecordDto> LearningDayRecordDto::fromJson(const Json &json)
{
    return decodeRecord<LearningDayRecordDto>([&] {
        const JsonReader r(json);
        // The braces fill the members by position, so this order must follow the struct's
        // declaration.
        return LearningDayRecordDto {r.text("date").value_or(QString()), r.integer("wordCount").value_or(0),
            r.integer("durationMinutes").value_or(0), r.boolean("hasLearned").value_or(false)};
    });
}

Json LearningDayRecordDto::toJson() const
{
    return Json {{"date", toStdString(date)}, {"wordCount", wordCount}, {"durationMinutes", durationMinutes},
        {"hasLearned", hasLearned}};
}
