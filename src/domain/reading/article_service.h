#pragma once

#include "domain/reading/article.h"
#include "domain/reading/reading_api.h"
#include "platform/host_lookup.h"

#include <QList>

#include <QCoroTask>

#include <optional>

// The one source of articles for the splash and the reading views. It never
// fails towards its callers: offline, on an error answer or an answer that
// cannot be read it logs why and returns the built-in placeholder article
// (filtered like a server page) or, for the related list, built-in samples.
// It keeps no state between calls; every call copies what it needs before
// its first wait, so the service may go while one runs.
class ArticleService
{
public:
    static ArticleService &instance();

    // Tests give their own client and resolver.
    explicit ArticleService(ReadingApi api = ReadingApi(), HostLookup lookup = &HostLookups::system);

    static constexpr int pageSize = 30;
    // The longest the reachability check before a page request may take.
    static constexpr qint64 connectivityTimeoutMs = 3000;
    static constexpr int relatedCount = 3;
    static inline const QString placeholderId = QStringLiteral("mock_1");

    // One page (from 1) of the list; offline or on failure the filtered placeholder.
    QCoro::Task<QList<Article>> getArticlesPage(int page, ArticleCategory category = ArticleCategory::All,
        ArticleDifficulty difficulty = ArticleDifficulty::All, int size = pageSize) const;
    // No reachability check; on failure the placeholder filtered by the text too.
    QCoro::Task<QList<Article>> searchArticles(
        ArticleCategory category, int page, ArticleDifficulty difficulty, QString text) const;
    // None when the server says 404; on another failure the local lookup.
    QCoro::Task<std::optional<Article>> getArticleByIdAsync(QString id) const;
    // The placeholder for its id, else none.
    static std::optional<Article> getArticleById(const QString &id);
    // Up to three of the filter's first page other than `currentId`, filled up with samples.
    QCoro::Task<QList<Article>> getRelatedArticles(
        ArticleCategory category, QString currentId, ArticleDifficulty difficulty) const;
    // The placeholder list under the filters: the placeholder or nothing.
    static QList<Article> filterArticles(
        ArticleCategory category, ArticleDifficulty difficulty, const QString &searchQuery = {});

    // The one article that says the network or the server failed.
    static Article placeholderArticle();
    // `count` of the five built-in related articles, in a fresh random order.
    static QList<Article> relatedSamples(int count);

private:
    ReadingApi m_api;
    HostLookup m_lookup;
};
