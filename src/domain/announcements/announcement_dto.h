#pragma once

#include "base/model/json_fields.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <qqmlintegration.h>

#include <optional>

// The body of a page request; every caller asks for "published".
struct AnnouncementPageRequest
{
    qint64 current = 1;
    qint64 size = 10;
    QString status = QStringLiteral("published");

    Json toJson() const;
};

// One announcement as the server sends it. Members of the wrong kind fail the
// record (and with it the whole answer); the id may be any JSON value and is
// kept as its text.
struct AnnouncementDto
{
    QString modelId;
    QString title;
    QString content; // Markdown or HTML
    QString contentType = QStringLiteral("markdown");
    QString status = QStringLiteral("published");
    qint64 priority = 0;
    qint64 viewCount = 0;
    // JSON objects, also when the server sends them as the text of one.
    std::optional<Json> images;
    std::optional<Json> links;
    std::optional<QString> createdBy;
    QString createdAt;
    QString updatedAt;

    static Result<AnnouncementDto> fromJson(const Json &json);
    // An object, or the non-blank text of one; anything else is none.
    static std::optional<Json> parseMapField(const Json *value);
    // `createdAt` as an instant (microseconds since the epoch); nullopt when unreadable.
    std::optional<qint64> createdMicros() const;
};

// One page, read from the top level of the answer (this endpoint has no envelope).
struct PageAnnouncementResponseDto
{
    QList<AnnouncementDto> records;
    qint64 total = 0;
    qint64 size = 0;
    qint64 current = 0;

    static Result<PageAnnouncementResponseDto> fromJson(const Json &json);
};

// What a card of the announcement list shows.
struct Announcement
{
    Q_GADGET
    QML_VALUE_TYPE(announcement)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString summary MEMBER summary CONSTANT)
    Q_PROPERTY(QString createdAt MEMBER createdAt CONSTANT)

public:
    QString id;
    QString title;
    QString summary; // the body, cut to 100 UTF-16 units and "..." when longer; markup kept
    QString createdAt;

    static constexpr qsizetype summaryUnits = 100;

    bool operator==(const Announcement &) const = default;
    static Announcement fromDto(const AnnouncementDto &dto);
};
