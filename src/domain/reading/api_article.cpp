/*
 * Decodes an article from the server's JSON and converts it to the program's own Article. fromJson
 * keeps paragraphs as raw text; toArticle has paragraphTranslations parse it and prefers the
 * translations found there to the article's single one.
 */
#include "api_article.h"

Result<ApiArticle> ApiArticle::fromJson(const Json &json)
{
    return decodeRecord<ApiArticle>([&] {
        // Thrown inside decodeRecord, so the caller gets a failed Result instead of an exception.
        if (!json.is_object())
            throw DecodeError(QStringLiteral("文章不是 JSON 对象"));
        const JsonReader r(json);
        ApiArticle article;
        article.articleId = r.textForm("articleId").value_or(QString());
        article.title = r.text("title").value_or(QString());
        article.titleTranslation = r.text("titleTranslation");
        article.content = r.text("content").value_or(QString());
        article.contentTranslation = r.text("contentTranslation");
        article.category = r.text("category").value_or(QString());
        article.level = r.text("level").value_or(QString());
        article.paragraphs = r.text("paragraphs");
        article.createdAt = r.text("createdAt").value_or(QString());
        // Read for their kind only: nothing uses them.
        r.text("status");
        r.text("author");
        r.text("updatedAt");
        return article;
    });
}

std::optional<QString> ApiArticle::paragraphTranslations(const QString &paragraphs)
{
    Json list = decodeJson(paragraphs, JsonBounds::noSizeBound).value;
    // The list may be encoded twice, as a JSON string whose text is itself an array, so a string
    // is decoded once more. Anything but an array after that gives none.
    if (list.is_string())
        list = decodeJson(list.get_ref<const std::string &>(), JsonBounds::noSizeBound).value;
    if (!list.is_array())
        return std::nullopt;
    QStringList translations;
    for (const Json &paragraph : list) {
        if (!paragraph.is_object())
            continue;
        // A paragraph with a missing or null translation is skipped, so three paragraphs may yield
        // two joined texts.
        const auto found = paragraph.find("translation");
        if (found != paragraph.end() && !found->is_null())
            translations.append(JsonReader::textFormOf(*found));
    }
    // None, rather than an empty text, lets toArticle fall back to contentTranslation.
    if (translations.isEmpty())
        return std::nullopt;
    return translations.join(u"\n\n");
}

Article ApiArticle::toArticle(const QDateTime &now) const
{
    Article article;
    article.id = articleId;
    article.title = title;
    article.content = content;
    article.excerpt = Article::excerptOf(content);
    article.wordCount = Article::wordCountOf(content);
    std::optional<QString> fromParagraphs;
    if (paragraphs && !paragraphs->isEmpty())
        fromParagraphs = paragraphTranslations(*paragraphs);
    article.translation = fromParagraphs ? fromParagraphs : contentTranslation;
    article.titleTranslation = titleTranslation;
    article.category = ArticleKinds::categoryOf(category);
    article.difficulty = ArticleKinds::difficultyOf(level);
    // now stands in when createdAt is missing or cannot be parsed.
    article.publishDate = JsonReader::parseDateTime(createdAt).value_or(now);
    return article;
}
