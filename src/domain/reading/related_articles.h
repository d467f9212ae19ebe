/*
 * Describes a built-in article whose age is stored in days, not as a date.
 */
#pragma once

#include "base/model/json_fields.h"
#include "domain/reading/article.h"

#include <QList>

// One built-in related article (content/related_articles.json).
struct RelatedArticleRecord
{
    QString id;
    QString title;
    QString excerpt;
    QString content;
    ArticleCategory category = ArticleCategory::Culture;
    ArticleDifficulty difficulty = ArticleDifficulty::Beginner;
    int wordCount = 0;
    // Subtracted from `now` in toArticle(): 3 gives a date three days back, so the samples never
    // grow older between runs.
    int daysAgo = 0;

    static Result<RelatedArticleRecord> fromJson(const Json &json);
    Article toArticle(const QDateTime &now) const;

    // One shared list; callers that reorder must work on a copy.
    static const QList<RelatedArticleRecord> &all();
    static inline const QString contentName = QStringLiteral("domain/reading/related_articles.json");
};
