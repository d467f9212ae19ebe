#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <qqmlintegration.h>

struct AnnouncementDto;

// One announcement as the feeds tab shows it.
struct AnnouncementData
{
    Q_GADGET
    QML_VALUE_TYPE(announcementData)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString summary MEMBER summary CONSTANT)
    Q_PROPERTY(QString timeAgo MEMBER timeAgo CONSTANT)

public:
    QString id;
    QString title;
    QString summary;
    QString timeAgo;

    bool operator==(const AnnouncementData &) const = default;

    // `now` is the moment the age is measured against.
    static AnnouncementData fromDto(const AnnouncementDto &dto, const QDateTime &now);
    // A markdown body shrinks to its first line without "#"; other bodies stay whole.
    static QString summaryOf(const QString &content, const QString &contentType);
    // "3天前", "5小时前", "0分钟前"; an unreadable or future time counts as now.
    static QString timeAgoOf(const AnnouncementDto &dto, const QDateTime &now);
};
