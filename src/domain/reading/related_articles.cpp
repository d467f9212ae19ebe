/*
 * Reads the built-in related articles from their content file and turns them into articles dated
 * relative to a given moment. Decoding is stricter than for server articles: a missing or empty
 * text fails the record.
 */
#include "related_articles.h"

#include "base/model/content_reader.h"

Result<RelatedArticleRecord> RelatedArticleRecord::fromJson(const Json &json)
{
    return decodeRecord<RelatedArticleRecord>([&] {
        const JsonReader r(json);
        // Throws instead of returning an error, so each field below stays one line; decodeRecord()
        // turns the exception into a failed result.
        const auto required = [&r](const char *key) {
            const std::optional<QString> text = r.text(key);
            if (!text || text->isEmpty())
                throw DecodeError(u"缺少 \"" + QString::fromLatin1(key) + u"\"");
            return *text;
        };
        RelatedArticleRecord record;
        record.id = required("id");
        record.title = required("title");
        record.excerpt = required("excerpt");
        record.content = required("content");
        // The text must be there, but an unknown one is accepted and becomes Culture; likewise an
        // unknown level becomes Beginner.
        record.category = ArticleKinds::categoryOf(required("category"));
        record.difficulty = ArticleKinds::difficultyOf(required("level"));
        record.wordCount = int(r.integer("wordCount").value_or(0));
        record.daysAgo = int(r.integer("daysAgo").value_or(0));
        return record;
    });
}

Article RelatedArticleRecord::toArticle(const QDateTime &now) const
{
    Article article;
    article.id = id;
    article.title = title;
    article.excerpt = excerpt;
    article.content = content;
    // The title and content serve as their own translations, so both count as present in the
    // reader.
    article.titleTranslation = title;
    article.translation = content;
    article.category = category;
    article.difficulty = difficulty;
    article.wordCount = wordCount;
    article.publishDate = now.addDays(-daysAgo);
    return article;
}

const QList<RelatedArticleRecord> &RelatedArticleRecord::all()
{
    // Loaded on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QList<RelatedArticleRecord> records = Content::load<RelatedArticleRecord>(contentName);
    return records;
}
