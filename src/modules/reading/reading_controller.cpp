/*
 * Feeds the article list from the service page by page and answers a first page from memory while
 * it is fresh. A filter or search change stores its value first and then calls loadArticles, which
 * either restores a cached page or reloads the model; the model comes back through loadPage, which
 * asks the service and fills the cache. Scroll reports pass a distance check, a throttle and the
 * busy flags before they reach loadMoreArticles.
 */
#include "reading_controller.h"

#include "framework/navigation.h"
#include "logging/log_utils.h"

#include <QPointer>

namespace {
const QString readingControllerTag = QStringLiteral("ReadingController");
}

ReadingController::ReadingController(const ArticleService *service, QObject *parent)
    : BaseController(parent), m_service(service ? service : &ArticleService::instance()), m_articles(this)
{
    m_articles.setLoader([this](int page) { return loadPage(page); });
    m_articles.setFetchOnScroll(false); // the scroll rule below and the button ask for more
    // loading() and isLoadingMore() combine the loading flag with the pages taken, so a change in
    // either must announce both.
    connect(&m_articles, &ListModelBase::loadingChanged, this, &ReadingController::listStateChanged);
    connect(&m_articles, &ListModelBase::hasMoreChanged, this, &ReadingController::listStateChanged);
    connect(&m_articles, &ListModelBase::pageChanged, this, &ReadingController::listStateChanged);
}

void ReadingController::onInit()
{
    BaseController::onInit();
    loadArticles();
}

QString ReadingController::cacheKey(
    int page, ArticleCategory category, ArticleDifficulty difficulty, const QString &search)
{
    // The free text goes last, so a '|' typed in it cannot shift another field.
    return QString::number(page) + u'|' + ArticleKinds::valueName(category) + u'|'
        + ArticleKinds::valueName(difficulty) + u'|' + search;
}

QCoro::Task<> ReadingController::loadArticles(bool refresh)
{
    const QString key = cacheKey(1, m_category, m_difficulty, m_searchQuery);
    if (!refresh) {
        const auto cached = m_pageCache.constFind(key);
        // An entry stored at 1,000 ms serves until 300,999; a stale one stays until its key is
        // written again.
        if (cached != m_pageCache.cend() && Clock::current().nowMs() - cached->storedMs < cacheValidMs) {
            m_articles.restore(cached->articles, cached->hasMore);
            co_return;
        }
    }
    co_await m_articles.reload();
}

QCoro::Task<Result<ListPage<Article>>> ReadingController::loadPage(int page)
{
    using Page = ListPage<Article>;
    // Read before the wait: the filters may change while it runs.
    const quint64 generation = m_articles.currentGeneration();
    const ArticleCategory category = m_category;
    const ArticleDifficulty difficulty = m_difficulty;
    const QString search = m_searchQuery;
    // Turns null if the controller is destroyed during the request.
    QPointer self = this;
    QList<Article> articles;
    if (search.isEmpty())
        articles = co_await m_service->getArticlesPage(page, category, difficulty, ArticleService::pageSize);
    else
        articles = co_await m_service->searchArticles(category, page, difficulty, search);
    // A full page counts as "more follows": with 60 articles at 30 a page, page 3 is still
    // requested and comes back empty.
    const bool more = articles.size() >= ArticleService::pageSize;
    // An overtaken answer is not cached, and the key uses the copies, so a page is filed under the
    // filters it was fetched for.
    if (self && page == 1 && m_articles.isCurrent(generation))
        m_pageCache.insert(cacheKey(1, category, difficulty, search), {articles, more, Clock::current().nowMs()});
    co_return Page {std::move(articles), more};
}

QCoro::Task<> ReadingController::loadMoreArticles()
{
    if (isLoadingMore() || !hasMore())
        co_return;
    co_await m_articles.loadNextPage();
}

void ReadingController::searchArticles(const QString &text)
{
    setSearchQuery(text);
    loadArticles(true);
}

void ReadingController::clearSearch()
{
    setSearchQuery(QString());
    loadArticles();
}

void ReadingController::changeCategory(int category)
{
    const ArticleCategory chosen = ArticleKinds::categoryAt(category);
    // Only a real change is signalled, but the load below runs either way.
    if (chosen != m_category) {
        m_category = chosen;
        Q_EMIT selectedCategoryChanged();
    }
    loadArticles();
}

void ReadingController::changeDifficulty(int difficulty)
{
    const ArticleDifficulty chosen = ArticleKinds::difficultyAt(difficulty);
    if (chosen != m_difficulty) {
        m_difficulty = chosen;
        Q_EMIT selectedDifficultyChanged();
    }
    loadArticles();
}

void ReadingController::scrolled(qreal offset, qreal maxOffset)
{
    // With maxOffset 1,000 this holds from 800 on; a range under 200 px satisfies it at offset 0.
    if (offset >= maxOffset - preloadDistance)
        preloadMoreArticles();
}

QCoro::Task<> ReadingController::preloadMoreArticles()
{
    const qint64 now = Clock::current().nowMs();
    if (m_lastPreloadMs && now - *m_lastPreloadMs <= preloadThrottleMs)
        co_return;
    // Stamped before the busy checks, so a refused attempt also starts the 350 ms window.
    m_lastPreloadMs = now;
    if (m_isPreloading || !hasMore() || isLoadingMore() || loading())
        co_return;
    setIsPreloading(true);
    QPointer self = this;
    co_await loadMoreArticles();
    if (self)
        setIsPreloading(false);
}

void ReadingController::selectArticle(const Article &article)
{
    LogUtils::printLog(readingControllerTag, u"打开文章: " + article.id);
    Navigation::instance().toNamed(QStringLiteral("/reading/detail"), QVariant::fromValue(article));
}
