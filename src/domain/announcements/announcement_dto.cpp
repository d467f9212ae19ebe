#include "announcement_dto.h"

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
        dto.contentType = r.text("contentType").value_or(dto.contentType);
        dto.createdAt = r.text("createdAt").value_or(QString());
        return dto;
    });
}

std::optional<QDateTime> AnnouncementDto::createdTime() const
{
    QDateTime parsed = QDateTime::fromString(createdAt, Qt::ISODateWithMs);
    if (!parsed.isValid())
        parsed = QDateTime::fromString(QString(createdAt).replace(u' ', u'T'), Qt::ISODateWithMs);
    return parsed.isValid() ? std::optional<QDateTime>(parsed) : std::nullopt;
}

Result<PageAnnouncementResponseDto> PageAnnouncementResponseDto::fromJson(const Json &json)
{
    if (!json.is_object())
        return Result<PageAnnouncementResponseDto>::failure(QStringLiteral("数据不是 JSON 对象"));
    return decodeRecord<PageAnnouncementResponseDto>([&] {
        const JsonReader r(json);
        PageAnnouncementResponseDto page;
        page.records = r.records<AnnouncementDto>("records").value_or(QList<AnnouncementDto>());
        page.total = r.integer("total").value_or(0);
        return page;
    });
}
