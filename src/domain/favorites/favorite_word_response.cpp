/*
 * Translates favourites between JSON and Qt types. fromJson fills gaps in a record with empty
 * values and a missing time with the current one. The toJson methods build the request bodies and
 * leave an unset optional out altogether, so the server sees no such key.
 */
#include "favorite_word_response.h"

#include "framework/clock.h"

Result<FavoriteWordResponse> FavoriteWordResponse::fromJson(const Json &json)
{
    return decodeRecord<FavoriteWordResponse>([&] {
        const JsonReader r(json);
        FavoriteWordResponse word;
        word.id = r.integer("id").value_or(0);
        word.categoryId = r.integer("categoryId").value_or(0);
        word.categoryName = r.text("categoryName").value_or(QString());
        word.wordType = r.text("wordType").value_or(QString());
        word.wordId = r.text("wordId").value_or(QString());
        word.wordText = r.text("wordText").value_or(QString());
        word.translation = r.text("translation").value_or(QString());
        word.partOfSpeech = r.text("partOfSpeech").value_or(QString());
        word.pronunciation = r.text("pronunciation").value_or(QString());
        word.notes = r.text("notes");
        // The results of these two calls are not kept; they are made for the check of the kind, so
        // that a numeric "userId" fails the record like any other field.
        r.text("userId");
        r.text("updatedAt");
        const std::optional<QString> created = r.text("createdAt");
        QDateTime parsed;
        if (created) {
            // The text is tried as it came, and only then with each space turned into "T":
            // "2024-01-02 03:04:05" becomes "2024-01-02T03:04:05".
            parsed = QDateTime::fromString(*created, Qt::ISODateWithMs);
            if (!parsed.isValid()) // "2024-01-02 03:04:05" is ISO 8601 too
                parsed = QDateTime::fromString(QString(*created).replace(u' ', u'T'), Qt::ISODateWithMs);
        }
        // A time with an offset or "Z" is moved to local time, one without is read as local
        // already. The fallback keeps createdAt valid for an unreadable text.
        word.createdAt = parsed.isValid() ? parsed.toLocalTime() : Clock::current().now();
        return word;
    });
}

Json CheckWordFavoritedRequest::toJson() const
{
    return Json{{"wordType", toStdString(wordType)}, {"wordId", toStdString(wordId)}};
}

Json FavoriteWordPageRequest::toJson() const
{
    // These two are sent with every request; without filters the defaults give {"current": 1,
    // "size": 100}.
    Json out{{"current", current}, {"size", size}};
    if (categoryId)
        out["categoryId"] = *categoryId;
    if (wordType)
        out["wordType"] = toStdString(*wordType);
    // A keyword that is set but empty would be sent as ""; fetchPage leaves it unset in that case.
    if (keyword)
        out["keyword"] = toStdString(*keyword);
    return out;
}

Json FavoriteWordRequest::toJson() const
{
    return Json{{"categoryId", categoryId},
                {"wordType", toStdString(wordType)},
                {"wordId", toStdString(wordId)},
                {"notes", toStdString(notes)}};
}

Json DeleteFavoriteWordRequest::toJson() const
{
    // A braced list of pairs that each begin with a text becomes a JSON object, even with one
    // pair: {"favoriteId": 5}, not an array.
    return Json{{"favoriteId", favoriteId}};
}

Json CreateFavoriteCategoryRequest::toJson() const
{
    Json out{{"categoryName", toStdString(categoryName)}};
    if (description)
        out["description"] = toStdString(*description);
    return out;
}

Json DeleteFavoriteCategoryRequest::toJson() const
{
    return Json{{"categoryId", categoryId}};
}
