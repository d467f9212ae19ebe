#pragma once

#include "base/model/json_fields.h"
#include "domain/reading/article.h"

#include <optional>

// One article as the server sends it. Every key may be missing; a present
// value of the wrong kind fails the record (and so the page it came in).
struct ApiArticle
{
    QString articleId;
    QString title;
    std::optional<QString> titleTranslation;
    QString content;
    std::optional<QString> contentTranslation;
    QString category;
    QString level;
    // JSON text of the paragraph list, possibly encoded once more as a JSON string.
    std::optional<QString> paragraphs;
    QString createdAt;

    static Result<ApiArticle> fromJson(const Json &json);
    // `now` stands in for an unreadable "createdAt".
    Article toArticle(const QDateTime &now) const;
    // The paragraphs' translations joined by blank lines; none when they
    // hold none or cannot be read.
    static std::optional<QString> paragraphTranslations(const QString &paragraphs);
};
