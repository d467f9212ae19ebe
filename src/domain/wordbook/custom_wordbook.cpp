/*
 * Converts a custom wordbook between JSON and its record, and derives its dates and category
 * colour. Dates are stored as text: `fromJson` checks them, `toJson` writes them back unchanged,
 * and the two time getters parse them on each call. Most absent fields take a default when read,
 * while a date that is present but malformed raises a `DecodeError`.
 */
#include "custom_wordbook.h"

#include "design/design_tokens.h"
#include "framework/clock.h"

namespace {
QString customWordbookDate(const JsonReader &r, const char *key, const QString &decodedAt)
{
    const std::optional<QString> text = r.text(key);
    if (!text)
        return decodedAt;
    // Parsed only as a check; the original text is returned, so its format and precision survive a
    // round trip.
    if (!JsonReader::parseDateTime(*text))
        throw DecodeError(u"字段 \"" + QString::fromLatin1(key) + u"\" 不是有效的日期时间: " + *text);
    return *text;
}
} // namespace

QDateTime CustomWordbook::createdAtTime() const
{
    // Text that doesn't parse, such as the empty date of a record not filled by `fromJson`, gives
    // an invalid QDateTime.
    return JsonReader::parseDateTime(createdAt).value_or(QDateTime());
}

QDateTime CustomWordbook::updatedAtTime() const
{
    return JsonReader::parseDateTime(updatedAt).value_or(QDateTime());
}

QColor CustomWordbook::categoryColor() const
{
    return categoryColor(category);
}

QColor CustomWordbook::categoryColor(const QString &category)
{
    // Kept out of the static table below, which is built once, so that the design colour is read
    // on each call.
    if (category == u"用户分享")
        return DesignTokens::primary();
    static const QList<std::pair<QString, QColor>> colours{
        {QStringLiteral("日常用语"), QColor(0x34, 0x98, 0xDB)},
        {QStringLiteral("商务用语"), QColor(0x9B, 0x59, 0xB6)},
        {QStringLiteral("学术用语"), QColor(0x34, 0x49, 0x5E)},
        {QStringLiteral("旅游用语"), QColor(0x16, 0xA0, 0x85)},
    };
    for (const auto &[name, colour] : colours) {
        if (name == category)
            return colour;
    }
    // Grey for a category outside the table; names must match exactly.
    return QColor(0x95, 0xA5, 0xA6);
}

Result<CustomWordbook> CustomWordbook::fromJson(const Json &json)
{
    return decodeRecord<CustomWordbook>([&] {
        const JsonReader r(json);
        // Taken once for both dates, so a record that lacks both gets the same creation and update
        // time.
        const QString decodedAt = Clock::current().now().toLocalTime().toString(Qt::ISODateWithMs);
        CustomWordbook book;
        book.id = RuzezonWord::idOf(r, "wordbookId");
        book.title = r.text("title").value_or(QString());
        book.description = r.text("description");
        // Falls back to the value a new record starts with, so that default is stated only in the
        // class.
        book.difficulty = r.text("difficulty").value_or(book.difficulty);
        book.category = r.text("category").value_or(book.category);
        book.isPublic = r.integer("isPublic").value_or(0);
        book.coverImageUrl = r.text("coverImageUrl");
        book.userId = r.text("userId").value_or(QString());
        book.createdAt = customWordbookDate(r, "createdAt", decodedAt);
        book.updatedAt = customWordbookDate(r, "updatedAt", decodedAt);
        book.wordCount = r.integer("wordCount").value_or(0);
        book.words = r.records<RuzezonWord>("words");
        return book;
    });
}

Json CustomWordbook::toJson() const
{
    Json out{{"id", toStdString(id)}, {"title", toStdString(title)}};
    // An absent optional leaves its key out instead of writing null or an empty string. The same
    // goes for `words`, where an empty list is still written and so stays distinct from no list.
    if (description)
        out["description"] = toStdString(*description);
    out["difficulty"] = toStdString(difficulty);
    out["category"] = toStdString(category);
    out["isPublic"] = isPublic;
    if (coverImageUrl)
        out["coverImageUrl"] = toStdString(*coverImageUrl);
    out["userId"] = toStdString(userId);
    out["createdAt"] = toStdString(createdAt);
    out["updatedAt"] = toStdString(updatedAt);
    out["wordCount"] = wordCount;
    if (words)
        out["words"] = JsonWrite::records(*words);
    return out;
}
