/*
 * Decodes and encodes the store's word books and the category groups that hold them. Reading
 * accepts several forms for some fields: word ids may come as a list or as a text, and the added
 * mark as a boolean or a number. A book writes its full set of keys, while a group without a book
 * list leaves that key out.
 */
#include "wordbook.h"

namespace {
// A list, or a text holding a JSON list: the text form of each element.
std::optional<QStringList> readWordIds(const JsonReader &r)
{
    // No value gives std::nullopt, which stays distinct from a list that is there but empty.
    const Json *value = r.value("wordIds");
    if (!value)
        return std::nullopt;
    Json list;
    if (value->is_array()) {
        list = *value;
    } else if (value->is_string() && !value->get<std::string>().empty()) {
        // A text such as "[1, 2]" is parsed and then treated like a real array. Text that yields
        // no array gives an empty list.
        list = decodeJson(value->get_ref<const std::string &>(), JsonBounds::noSizeBound).value;
        if (!list.is_array())
            return QStringList();
    } else {
        // An empty text, or a value of another kind such as a number, reads as absent and not as
        // an empty list.
        return std::nullopt;
    }
    QStringList ids;
    for (const Json &element : list)
        ids.append(JsonReader::textFormOf(element));
    return ids;
}
} // namespace

Result<Wordbook> Wordbook::fromJson(const Json &json)
{
    return decodeRecord<Wordbook>([&] {
        const JsonReader r(json);
        Wordbook book;
        book.title = r.textForm("title");
        book.isPublic = r.number("isPublic");
        book.createdAt = r.textForm("createdAt");
        book.updatedAt = r.textForm("updatedAt");
        book.wordCount = r.number("wordCount");
        book.authorName = r.text("authorName");
        book.difficulty = r.textForm("difficulty");
        book.wordbookId = r.textForm("wordbookId");
        book.description = r.textForm("description");
        // Kept as the JSON value that came, whatever its kind, so toJson can write the same value
        // back.
        if (const Json *cover = r.value("coverImageUrl"))
            book.coverImageUrl = *cover;
        book.category = r.textForm("category");
        book.reviewStatus = r.textForm("reviewStatus");
        book.wordIds = readWordIds(r);
        book.userId = r.textForm("userId");
        // true and the number 1 mean added; 2, the text "1" and an absent value do not. The kind
        // is tested before each get, which would throw on a value of another kind.
        const Json *added = r.value("isAdded");
        book.isAdded = added && ((added->is_boolean() && added->get<bool>())
                                 || (added->is_number() && added->get<double>() == 1.0));
        return book;
    });
}

Json Wordbook::toJson() const
{
    Json out = Json::object();
    out["title"] = JsonWrite::value(title);
    out["isPublic"] = JsonWrite::value(isPublic);
    out["createdAt"] = JsonWrite::value(createdAt);
    out["updatedAt"] = JsonWrite::value(updatedAt);
    out["wordCount"] = JsonWrite::value(wordCount);
    out["authorName"] = JsonWrite::value(authorName);
    out["difficulty"] = JsonWrite::value(difficulty);
    out["wordbookId"] = JsonWrite::value(wordbookId);
    out["description"] = JsonWrite::value(description);
    // A default Json is null, so the key is written even when the book has no cover.
    out["coverImageUrl"] = coverImageUrl ? *coverImageUrl : Json();
    out["category"] = JsonWrite::value(category);
    out["reviewStatus"] = JsonWrite::value(reviewStatus);
    out["wordIds"] = JsonWrite::value(wordIds);
    out["userId"] = JsonWrite::value(userId);
    // Written as a boolean even when it was read as the number 1; fromJson accepts both.
    out["isAdded"] = isAdded;
    return out;
}

Result<WordbooksBean> WordbooksBean::fromJson(const Json &json)
{
    return decodeRecord<WordbooksBean>([&] {
        const JsonReader r(json);
        // The braces fill the members by position, the books first and then the category, so this
        // order must follow the declaration.
        return WordbooksBean{r.records<Wordbook>("wordbooks"), r.text("category")};
    });
}

Json WordbooksBean::toJson() const
{
    Json out = Json::object();
    // An absent list is left out, but an empty one is still written, so the two stay distinct in
    // the output.
    if (wordbooks)
        out["wordbooks"] = JsonWrite::records(*wordbooks);
    out["category"] = JsonWrite::value(category);
    return out;
}
