#pragma once

#include "base/base_controller.h"
#include "domain/reading/article.h"
#include "domain/reading/article_service.h"
#include "framework/list_model.h"

#include <QHash>

#include <optional>

// The reading tab: the articles on show, thirty a page, under a category, a
// difficulty and a search text. Every first-page load (a filter, a search, a
// refresh) is a new generation of the list: the newest runs and only its
// answer lands, and a next page still on its way is dropped with it. First
// pages stay in memory for 300 s by filter and search text, so switching
// back and forth costs no request. The next page comes 200 px before the end
// of the scroll range, at most one attempt per 350 ms, one at a time.
class ReadingController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")
    Q_PROPERTY(ListModelBase *articles READ articleModel CONSTANT)
    // A first page is on its way (the page shows placeholders).
    Q_PROPERTY(bool loading READ loading NOTIFY listStateChanged)
    // A next page is on its way.
    Q_PROPERTY(bool isLoadingMore READ isLoadingMore NOTIFY listStateChanged)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY listStateChanged)
    Q_PROPERTY(int currentPage READ currentPage NOTIFY listStateChanged)
    Q_PROPERTY(int selectedCategory READ selectedCategoryIndex NOTIFY selectedCategoryChanged)
    Q_PROPERTY(int selectedDifficulty READ selectedDifficultyIndex NOTIFY selectedDifficultyChanged)
    QY_READONLY_PROPERTY(QString, searchQuery, setSearchQuery)
    QY_READONLY_PROPERTY(bool, isPreloading, setIsPreloading, false)

public:
    // nullptr: the process's article service.
    explicit ReadingController(const ArticleService *service = nullptr, QObject *parent = nullptr);

    static constexpr qint64 cacheValidMs = 300'000;
    static constexpr qreal preloadDistance = 200;
    static constexpr qint64 preloadThrottleMs = 350;

    const QList<Article> &articles() const { return m_articles.items(); }
    ListModelBase *articleModel() { return &m_articles; }
    bool loading() const { return m_articles.loading() && m_articles.pagesTaken() == 0; }
    bool isLoadingMore() const { return m_articles.loading() && m_articles.pagesTaken() > 0; }
    bool hasMore() const { return m_articles.hasMore(); }
    int currentPage() const { return std::max(1, m_articles.pagesTaken()); }
    ArticleCategory selectedCategory() const { return m_category; }
    ArticleDifficulty selectedDifficulty() const { return m_difficulty; }

    // Page 1 of the current filters: from the cache when it is fresh, unless refreshing.
    QCoro::Task<> loadArticles(bool refresh = false);
    // The page after the last one, appended; nothing while a page loads or when none follows.
    QCoro::Task<> loadMoreArticles();
    static QString cacheKey(int page, ArticleCategory category, ArticleDifficulty difficulty, const QString &search);

    Q_INVOKABLE void refreshArticles() { loadArticles(true); }
    Q_INVOKABLE void searchArticles(const QString &text);
    Q_INVOKABLE void clearSearch();
    Q_INVOKABLE void changeCategory(int category);
    Q_INVOKABLE void changeDifficulty(int difficulty);
    Q_INVOKABLE void requestMore() { loadMoreArticles(); }
    // The list scrolled to `offset` of `maxOffset`: near the end the next page comes.
    Q_INVOKABLE void scrolled(qreal offset, qreal maxOffset);
    // Opens the reader on it.
    Q_INVOKABLE void selectArticle(const Article &article);

Q_SIGNALS:
    void listStateChanged();
    void selectedCategoryChanged();
    void selectedDifficultyChanged();

protected:
    void onInit() override;

private:
    struct CachedArticles
    {
        QList<Article> articles;
        bool hasMore = false;
        qint64 storedMs = 0;
    };

    int selectedCategoryIndex() const { return int(m_category); }
    int selectedDifficultyIndex() const { return int(m_difficulty); }
    QCoro::Task<Result<ListPage<Article>>> loadPage(int page);
    QCoro::Task<> preloadMoreArticles();

    const ArticleService *m_service;
    GadgetListModel<Article> m_articles;
    ArticleCategory m_category = ArticleCategory::All;
    ArticleDifficulty m_difficulty = ArticleDifficulty::All;
    QHash<QString, CachedArticles> m_pageCache;
    std::optional<qint64> m_lastPreloadMs;
};
