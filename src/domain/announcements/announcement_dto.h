#pragma once

#include "base/model/json_fields.h"

#include <QList>
#include <QString>

// The body of a page request; every caller asks for "published".
struct AnnouncementPageRequest
{
    qint64 current = 1;
    qint64 size = 10;
    QString status = QStringLiteral("published");

    Json toJson() const;
};

// One announcement as the server sends it. Texts must be texts when
// present; the id may be any JSON value and is kept as its text.
struct AnnouncementDto
{
    QString modelId;
    QString title;
    QString content;
    QString contentType = QStringLiteral("markdown");
    QString createdAt;

    static Result<AnnouncementDto> fromJson(const Json &json);
    // `createdAt` read as ISO 8601 (a blank may stand for the "T"); nullopt when unreadable.
    std::optional<QDateTime> createdTime() const;
};

// One page, read from the top level of the answer (this endpoint has no envelope).
struct PageAnnouncementResponseDto
{
    QList<AnnouncementDto> records;
    qint64 total = 0;

    static Result<PageAnnouncementResponseDto> fromJson(const Json &json);
};
