/*
 * Reads the announcement answers into records, writes the page request, and shortens a record for
 * a list card. Missing fields fall back to defaults, so a sparse record still reads. The creation
 * time stays text until `createdMicros` is asked, so a bad time does not fail the record.
 */
#include "announcement_dto.h"

#include "base/model/iso_date_time.h"

Json AnnouncementPageRequest::toJson() const
{
    return Json{{"current", current}, {"size", size}, {"status", toStdString(status)}};
}

Result<AnnouncementDto> AnnouncementDto::fromJson(const Json &json)
{
    return decodeRecord<AnnouncementDto>([&] {
        const JsonReader r(json);
        AnnouncementDto dto;
        dto.modelId = r.textForm("modelId").value_or(QString());
        dto.title = r.text("title").value_or(QString());
        dto.content = r.text("content").value_or(QString());
        // The fallback is the member's own initial value: a record without a content type counts
        // as "markdown", which also decides how its summary is cut.
        dto.contentType = r.text("contentType").value_or(dto.contentType);
        dto.status = r.text("status").value_or(dto.status);
        dto.priority = r.integer("priority").value_or(0);
        dto.viewCount = r.integer("viewCount").value_or(0);
        dto.images = parseMapField(r.value("images"));
        dto.links = parseMapField(r.value("links"));
        dto.createdBy = r.text("createdBy");
        dto.createdAt = r.text("createdAt").value_or(QString());
        dto.updatedAt = r.text("updatedAt").value_or(QString());
        return dto;
    });
}

std::optional<Json> AnnouncementDto::parseMapField(const Json *value)
{
    if (!value)
        return std::nullopt;
    if (value->is_object())
        return *value;
    if (!value->is_string())
        return std::nullopt;
    const QString text = toQString(value->get<std::string>()).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    // The text may hold JSON of another kind: "[1]" parses but is no object, so it gives none.
    Json parsed = decodeJson(text, JsonBounds::noSizeBound).value;
    return parsed.is_object() ? std::optional<Json>(std::move(parsed)) : std::nullopt;
}

std::optional<qint64> AnnouncementDto::createdMicros() const
{
    return IsoDateTime::toEpochMicros(createdAt, IsoDateTime::Form::Lenient);
}

Result<PageAnnouncementResponseDto> PageAnnouncementResponseDto::fromJson(const Json &json)
{
    // A list or a bare value at the top is refused before any field is read. An object without
    // "records" still passes, as an empty page.
    if (!json.is_object())
        return Result<PageAnnouncementResponseDto>::failure(QStringLiteral("数据不是 JSON 对象"));
    return decodeRecord<PageAnnouncementResponseDto>([&] {
        const JsonReader r(json);
        PageAnnouncementResponseDto page;
        page.records = r.records<AnnouncementDto>("records").value_or(QList<AnnouncementDto>());
        page.total = r.integer("total").value_or(0);
        page.size = r.integer("size").value_or(0);
        page.current = r.integer("current").value_or(0);
        return page;
    });
}

Announcement Announcement::fromDto(const AnnouncementDto &dto)
{
    // A body of exactly 100 units stays whole; one of 101 becomes 100 units plus "...", 103 in
    // all.
    const QString summary =
        dto.content.size() > summaryUnits ? dto.content.left(summaryUnits) + QStringLiteral("...") : dto.content;
    return {dto.modelId, dto.title, summary, dto.createdAt};
}
