/*
 * Converts the learning statistics and their nested time slots and memory stages to and from JSON,
 * and maps icon names to glyph names. LearningStatisticsDto::fromJson reads the plain figures
 * itself and hands each list to the reader together with the record type and a limit; toJson
 * writes the same keys back. Fields without a value fall back to 0, empty text or an empty list,
 * so a partial answer still gives a usable record.
 */
#include "learning_statistics_dto.h"

#include <QStringList>

Result<LearningTimeSlotDto> LearningTimeSlotDto::fromJson(const Json &json)
{
    return decodeRecord<LearningTimeSlotDto>([&] {
        const JsonReader r(json);
        // Filled by position, so the order here must match the members of LearningTimeSlotDto.
        return LearningTimeSlotDto {r.text("timeSlot").value_or(QString()), r.integer("count").value_or(0),
            r.integer("wordCount").value_or(0), r.real("percentage").value_or(0)};
    });
}

Json LearningTimeSlotDto::toJson() const
{
    return Json {
        {"timeSlot", toStdString(timeSlot)}, {"count", count}, {"wordCount", wordCount}, {"percentage", percentage}};
}

Result<MemoryCurveDto> MemoryCurveDto::fromJson(const Json &json)
{
    return decodeRecord<MemoryCurveDto>([&] {
        const JsonReader r(json);
        // Also filled by position: the stage number comes before its name, unlike the text-first
        // order of the time slot above.
        return MemoryCurveDto {r.integer("stage").value_or(0), r.text("stageName").value_or(QString()),
            r.integer("wordCount").value_or(0), r.real("percentage").value_or(0)};
    });
}

Json MemoryCurveDto::toJson() const
{
    return Json {
        {"stage", stage}, {"stageName", toStdString(stageName)}, {"wordCount", wordCount}, {"percentage", percentage}};
}

Result<LearningStatisticsDto> LearningStatisticsDto::fromJson(const Json &json)
{
    return decodeRecord<LearningStatisticsDto>([&] {
        const JsonReader r(json);
        // Members are assigned by name here, so their declaration order does not matter. A new
        // figure needs a line both here and in toJson, or it is lost when the record is written
        // and read back.
        LearningStatisticsDto dto;
        dto.totalLearnedWords = r.integer("totalLearnedWords").value_or(0);
        dto.totalReviewWords = r.integer("totalReviewWords").value_or(0);
        dto.totalMasteredWords = r.integer("totalMasteredWords").value_or(0);
        dto.todayLearnedWords = r.integer("todayLearnedWords").value_or(0);
        dto.totalLearningMinutes = r.integer("totalLearningMinutes").value_or(0);
        dto.todayLearningMinutes = r.integer("todayLearningMinutes").value_or(0);
        // Each list has its own limit, and one that yields no value becomes empty, so callers need
        // no separate case for a missing list.
        dto.recentSevenDays
            = r.records<LearningDayRecordDto>("recentSevenDays", maxSevenDays).value_or(QList<LearningDayRecordDto>());
        dto.memoryCurve
            = r.records<MemoryCurveDto>("memoryCurve", maxMemoryStages).value_or(QList<MemoryCurveDto>());
        dto.timeSlotDistribution
            = r.records<LearningTimeSlotDto>("timeSlotDistribution", maxTimeSlots).value_or(QList<LearningTimeSlotDto>());
        // Uses the same day record as recentSevenDays but its own key and limit, so the two lists
        // are independent of each other.
        dto.learningCalendar
            = r.records<LearningDayRecordDto>("learningCalendar", maxCalendarDays).value_or(QList<LearningDayRecordDto>());
        dto.continuousLearningDays = r.integer("continuousLearningDays").value_or(0);
        return dto;
    });
}

Json LearningStatisticsDto::toJson() const
{
    // Every key is written, even for a figure of 0 or an empty list, so a reader finds the same
    // set of keys each time.
    Json out = Json::object();
    out["totalLearnedWords"] = totalLearnedWords;
    out["totalReviewWords"] = totalReviewWords;
    out["totalMasteredWords"] = totalMasteredWords;
    out["todayLearnedWords"] = todayLearnedWords;
    out["totalLearningMinutes"] = totalLearningMinutes;
    out["todayLearningMinutes"] = todayLearningMinutes;
    out["recentSevenDays"] = JsonWrite::records(recentSevenDays);
    out["memoryCurve"] = JsonWrite::records(memoryCurve);
    out["timeSlotDistribution"] = JsonWrite::records(timeSlotDistribution);
    out["learningCalendar"] = JsonWrite::records(learningCalendar);
    out["continuousLearningDays"] = continuousLearningDays;
    return out;
}

QString statisticsIconGlyph(const QString &iconName)
{
    // The list is built once and shared by later calls. Matching is exact and case-sensitive:
    // "star" comes back unchanged, while "Star" or an empty name gives "emoji_events". An icon
    // name newly used in the milestone table must be added here too, or it shows as the trophy.
    static const QStringList known {u"local_fire_department"_qs, u"library_books"_qs, u"star"_qs, u"track_changes"_qs,
        u"schedule"_qs, u"verified"_qs};
    return known.contains(iconName) ? iconName : QStringLiteral("emoji_events");
}
