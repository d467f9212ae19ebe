/*
 * Builds a category record from JSON and filters category lists by id.
 */
#include "favorite_category_response.h"

Result<FavoriteCategoryResponse> FavoriteCategoryResponse::fromJson(const Json &json)
{
    return decodeRecord<FavoriteCategoryResponse>([&] {
        const JsonReader r(json);
        FavoriteCategoryResponse category;
        // Where the reader yields no value, the plain fields take a default (0, empty text,
        // false), while userId, createdAt and updatedAt stay unset, so a missing text differs from
        // an empty one.
        category.id = r.integer("id").value_or(0);
        category.categoryName = r.textForm("categoryName").value_or(QString());
        category.description = r.textForm("description").value_or(QString());
        category.isDefault = r.boolean("isDefault").value_or(false);
        category.wordCount = r.integer("wordCount").value_or(0);
        category.userId = r.textForm("userId");
        category.createdAt = r.textForm("createdAt");
        category.updatedAt = r.textForm("updatedAt");
        return category;
    });
}

QList<FavoriteCategoryResponse> FavoriteCategoryResponse::without(const QList<FavoriteCategoryResponse> &categories,
                                                                  qint64 id)
{
    // Keeps the order and drops every entry with that id, duplicates included; an id not in the
    // list gives an equal list.
    QList<FavoriteCategoryResponse> kept;
    for (const FavoriteCategoryResponse &category : categories)
        if (category.id != id)
            kept.append(category);
    return kept;
}
