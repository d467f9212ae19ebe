/*
 * Reads the book query's answer from JSON into records and writes records and the query's body
 * back. Each fromJson does its reading in a lambda given to decodeRecord, and the required-field
 * helpers throw DecodeError out of it. A book or a sort column is strict about its required keys,
 * while the page around them fills missing keys with defaults. The writers leave out optional
 * members that are unset.
 */
#include "book_resource_records.h"

namespace {
// Throws at the first missing key, so the order of the calls in fromJson decides which key the
// error names. Call it inside decodeRecord.
QString requiredBookText(const JsonReader &reader, const char *key)
{
    std::optional<QString> value = reader.text(key);
    if (!value)
        throw DecodeError(u"缺少字段 " + QString::fromLatin1(key));
    return *value;
}

bool requiredBookFlag(const JsonReader &reader, const char *key)
{
    std::optional<bool> value = reader.boolean(key);
    if (!value)
        throw DecodeError(u"缺少字段 " + QString::fromLatin1(key));
    return *value;
}

// Leaves the key out when there is no value, rather than writing null. A value that is set but
// empty is still written.
void putOptionalText(Json &out, const char *key, const std::optional<QString> &value)
{
    if (value)
        out[key] = value->toStdString();
}
} // namespace

Result<BookResourceOrder> BookResourceOrder::fromJson(const Json &json)
{
    return decodeRecord<BookResourceOrder>([&] {
        const JsonReader r(json);
        BookResourceOrder order;
        order.column = requiredBookText(r, "column");
        order.asc = requiredBookFlag(r, "asc");
        return order;
    });
}

Json BookResourceOrder::toJson() const
{
    Json out = Json::object();
    out["column"] = column.toStdString();
    out["asc"] = asc;
    return out;
}

Result<BookResourceResponse> BookResourceResponse::fromJson(const Json &json)
{
    return decodeRecord<BookResourceResponse>([&] {
        const JsonReader r(json);
        BookResourceResponse book;
        book.objectId = requiredBookText(r, "objectId");
        book.title = requiredBookText(r, "title");
        // The one text that goes through shownText before it is stored, so toJson writes that
        // result and not necessarily the text received.
        book.description = shownText(requiredBookText(r, "description"));
        book.category = requiredBookText(r, "category");
        // Read without a required helper: a book without a cover is still a valid record, and
        // cover() gives QML an empty text for it.
        book.coverUrl = r.text("coverUrl");
        book.coverStyle = r.text("coverStyle");
        book.fileUrl = requiredBookText(r, "fileUrl");
        book.fileType = requiredBookText(r, "fileType");
        book.status = requiredBookText(r, "status");
        book.uploaderId = requiredBookText(r, "uploaderId");
        book.uploaderName = requiredBookText(r, "uploaderName");
        book.reviewerComment = r.text("reviewerComment");
        book.createdAt = requiredBookText(r, "createdAt");
        book.updatedAt = requiredBookText(r, "updatedAt");
        return book;
    });
}

Json BookResourceResponse::toJson() const
{
    Json out = Json::object();
    out["objectId"] = objectId.toStdString();
    out["title"] = title.toStdString();
    out["description"] = description.toStdString();
    out["category"] = category.toStdString();
    putOptionalText(out, "coverUrl", coverUrl);
    putOptionalText(out, "coverStyle", coverStyle);
    out["fileUrl"] = fileUrl.toStdString();
    out["fileType"] = fileType.toStdString();
    out["status"] = status.toStdString();
    out["uploaderId"] = uploaderId.toStdString();
    out["uploaderName"] = uploaderName.toStdString();
    putOptionalText(out, "reviewerComment", reviewerComment);
    out["createdAt"] = createdAt.toStdString();
    out["updatedAt"] = updatedAt.toStdString();
    return out;
}

// Missing keys do not fail a page. Without "records" it has an empty list, and without "pages" it
// reports 0 pages.
Result<PageBookResourceResponse> PageBookResourceResponse::fromJson(const Json &json)
{
    return decodeRecord<PageBookResourceResponse>([&] {
        const JsonReader r(json);
        PageBookResourceResponse page;
        // The cap is handed to the reader, so it applies while the list is read; "orders" below is
        // read without one.
        page.records = r.records<BookResourceResponse>("records", maxRecords).value_or(QList<BookResourceResponse>());
        page.total = r.integer("total").value_or(0);
        page.size = r.integer("size").value_or(0);
        page.current = r.integer("current").value_or(0);
        page.orders = r.records<BookResourceOrder>("orders").value_or(QList<BookResourceOrder>());
        // The three switches fall back to true, the same value their members start with. Since
        // toJson writes them unconditionally, a page that came without them is written back with
        // them.
        page.optimizeCountSql = r.boolean("optimizeCountSql").value_or(true);
        page.searchCount = r.boolean("searchCount").value_or(true);
        page.optimizeJoinOfCountSql = r.boolean("optimizeJoinOfCountSql").value_or(true);
        // No fallback here: an absent limit stays unset, so that toJson can tell it from a limit
        // of 0 and omit the key.
        page.maxLimit = r.integer("maxLimit");
        page.countId = r.text("countId");
        page.pages = r.integer("pages").value_or(0);
        return page;
    });
}

Json PageBookResourceResponse::toJson() const
{
    Json out = Json::object();
    out["records"] = JsonWrite::records(records);
    out["total"] = total;
    out["size"] = size;
    out["current"] = current;
    out["orders"] = JsonWrite::records(orders);
    out["optimizeCountSql"] = optimizeCountSql;
    out["searchCount"] = searchCount;
    out["optimizeJoinOfCountSql"] = optimizeJoinOfCountSql;
    // Written out by hand because putOptionalText takes texts and this is a number.
    if (maxLimit)
        out["maxLimit"] = *maxLimit;
    putOptionalText(out, "countId", countId);
    out["pages"] = pages;
    return out;
}

Json BookResourceQueryRequest::toJson() const
{
    Json out = Json::object();
    putOptionalText(out, "category", category);
    // Fixed, with no member behind it: a caller cannot ask for books in another state.
    out["status"] = "approved";
    putOptionalText(out, "keyword", keyword);
    out["pageNum"] = pageNum;
    // A class constant, so it is the same in each query; pageNum alone moves through the result,
    // starting at 1.
    out["pageSize"] = pageSize;
    return out;
}
