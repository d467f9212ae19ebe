#pragma once

#include "base/model/json_fields.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <optional>
#include <qqmlintegration.h>

// One sort column of a page; both keys are required.
struct BookResourceOrder
{
    QString column;
    bool asc = true;

    static Result<BookResourceOrder> fromJson(const Json &json);
    Json toJson() const;
    bool operator==(const BookResourceOrder &) const = default;
};

// One approved e-book resource. The required members must be texts: a
// missing one, or another kind, fails the record and with it the whole page.
// Immutable once read; the list, the detail page and the report share it.
struct BookResourceResponse
{
    Q_GADGET
    QML_VALUE_TYPE(bookResource)
    Q_PROPERTY(QString objectId MEMBER objectId)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString description MEMBER description)
    Q_PROPERTY(QString category MEMBER category)
    // Empty when there is none.
    Q_PROPERTY(QString coverUrl READ cover)
    Q_PROPERTY(QString fileUrl MEMBER fileUrl)
    Q_PROPERTY(QString fileType MEMBER fileType)
    Q_PROPERTY(QString uploaderName MEMBER uploaderName)
    Q_PROPERTY(QString createdAt MEMBER createdAt)

public:
    QString objectId;
    QString title;
    QString description;
    QString category; // the server's key ("grammar"), else a display name
    std::optional<QString> coverUrl;
    std::optional<QString> coverStyle;
    QString fileUrl;
    QString fileType;
    QString status;
    QString uploaderId;
    QString uploaderName;
    std::optional<QString> reviewerComment;
    QString createdAt; // kept as written
    QString updatedAt;

    QString cover() const { return coverUrl.value_or(QString()); }

    static Result<BookResourceResponse> fromJson(const Json &json);
    // The server's keys in its order; the optional ones only when set.
    Json toJson() const;
    bool operator==(const BookResourceResponse &) const = default;
};

// One page of the query's answer. Only "records" and "pages" are read by
// the library; the rest is carried so that the page writes back as it came.
struct PageBookResourceResponse
{
    QList<BookResourceResponse> records;
    qint64 total = 0;
    qint64 size = 0;
    qint64 current = 0;
    QList<BookResourceOrder> orders;
    bool optimizeCountSql = true;
    bool searchCount = true;
    bool optimizeJoinOfCountSql = true;
    std::optional<qint64> maxLimit;
    std::optional<QString> countId;
    qint64 pages = 0;

    // A page asks for 20; records past this many are the server's fault and
    // are dropped unread.
    static constexpr qsizetype maxRecords = 100;

    static Result<PageBookResourceResponse> fromJson(const Json &json);
    Json toJson() const;
};

// The query's body, built fresh for every query.
struct BookResourceQueryRequest
{
    static constexpr int pageSize = 20;

    std::optional<QString> category; // the server's key
    std::optional<QString> keyword;
    int pageNum = 1;

    // "category" (when set), "status": "approved", "keyword" (when set), "pageNum", "pageSize".
    Json toJson() const;
};

Q_DECLARE_METATYPE(BookResourceResponse)
