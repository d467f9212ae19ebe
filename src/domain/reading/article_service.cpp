/*
 * Fetches article pages, search results, single articles and related articles, and replaces failed
 * answers with built-in content. A page request first races a host lookup against a timer, then
 * calls the API; search and detail call the API straight away. The related list is built on the
 * page request, so it inherits that check and its fallback. Answers fall into three cases: success
 * with data, success whose data could not be read, and failure; the last two are logged
 * differently.
 */
#include "article_service.h"

#include "base/api.h"
#include "base/network_utils.h"
#include "domain/reading/related_articles.h"
#include "framework/clock.h"
#include "framework/completion.h"
#include "logging/log_utils.h"

#include <QObject>
#include <QRandomGenerator>

#include <algorithm>
#include <memory>

namespace {
const QString articleServiceTag = QStringLiteral("ArticleService");

void logArticleService(const QString &message)
{
    LogUtils::printLog(articleServiceTag, message);
}

QDateTime articleServiceNow()
{
    return Clock::current().now();
}

// Whether the reachability host resolves, within the time-out on the clock.
QCoro::Task<bool> articleNetworkReachable(HostLookup lookup)
{
    // The timer and the lookup hold copies of one completion, and the wait below ends with
    // whichever resolves it first.
    const Completion<bool> done;
    const auto deadline = std::make_unique<QObject>();
    Timers::after(ArticleService::connectivityTimeoutMs, deadline.get(), [done] {
        logArticleService(QStringLiteral("网络连接检测失败: 超时"));
        done.resolve(false);
    });
    // Started without being awaited, so the time-out can win while the lookup is still running.
    // Lookup and completion are passed as parameters, not captured: a coroutine keeps its
    // parameters in its own frame, whereas captures would die with the temporary lambda.
    [](HostLookup lookup, Completion<bool> done) -> QCoro::Task<> {
        const Result<bool> available = co_await NetworkUtils::isNetworkAvailable(std::move(lookup), Api::reachabilityHost());
        if (!available)
            logArticleService(u"网络连接检测失败: " + available.error());
        // A failed lookup counts as unreachable; the value is read only when there is one.
        done.resolve(available && *available);
    }(std::move(lookup), done);
    const bool reachable = co_await done;
    co_return reachable;
}

} // namespace

ArticleService &ArticleService::instance()
{
    // Built on the first call with the default client and the system resolver.
    static ArticleService service;
    return service;
}

ArticleService::ArticleService(ReadingApi api, HostLookup lookup) : m_api(std::move(api)), m_lookup(std::move(lookup))
{
}

QCoro::Task<QList<Article>> ArticleService::getArticlesPage(
    int page, ArticleCategory category, ArticleDifficulty difficulty, int size) const
{
    // Copied before the first wait, because the service may be gone when the coroutine resumes;
    // after that no member is touched.
    const ReadingApi api = m_api;
    if (!co_await articleNetworkReachable(m_lookup)) {
        logArticleService(QStringLiteral(" 网络不可用，使用本地数据"));
        // No page request is sent in this case. The placeholder is Culture and Beginner, so a News
        // filter gives an empty list here.
        co_return filterArticles(category, difficulty);
    }
    logArticleService(u"发送文章列表请求: " + jsonText(ArticleRequests::pageBody(page, size, category, difficulty)));
    const ApiResult<ArticlePageResponse> answer = co_await api.getArticlesPage(page, size, category, difficulty);
    logArticleService(u"获取文章列表响应: statusCode=" + answer.statusCodeText() + u", success="
        + (answer.body && answer.body->success ? QString::fromLatin1(*answer.body->success ? "true" : "false")
                                               : QStringLiteral("null"))
        + u", code=" + answer.codeText() + u", message=" + (answer.body ? answer.message() : QStringLiteral("null")));
    // Only the head of the body, cut at 2000, goes to the log.
    if (!answer.body)
        logArticleService(u"响应体为null，原始响应: " + LogUtils::headOf(answer.bodyText(), 2000));
    // Success alone is not enough: an answer can carry the success code and still have no readable
    // data.
    if (answer.isSuccess() && answer.data()) {
        QList<Article> articles = answer.data()->toArticles(articleServiceNow());
        logArticleService(u"成功获取文章数量: " + QString::number(articles.size()));
        co_return articles;
    }
    if (answer.isSuccess()) { // the data could not be read
        LogUtils::printErrorStack(u"获取文章列表异常: " + answer.dataError() + u"，使用本地数据", QString(),
            QStringLiteral("ArticleService.getArticlesPage"));
    } else {
        // A time-out gets its own line in addition to the general failure line below.
        if (answer.outcome() == ApiOutcome::Timeout)
            logArticleService(QStringLiteral(" 网络超时，使用本地数据"));
        logArticleService(u" 获取文章列表失败: statusCode=" + answer.statusCodeText() + u", message="
            + answer.message() + u"，使用本地数据");
    }
    co_return filterArticles(category, difficulty);
}

QCoro::Task<QList<Article>> ArticleService::searchArticles(
    ArticleCategory category, int page, ArticleDifficulty difficulty, QString text) const
{
    // The text is a by-value parameter, so it is still there after the wait for the fallback
    // filter.
    const ApiResult<ArticlePageResponse> answer = co_await m_api.searchArticles(text, page, category, difficulty);
    if (answer.isSuccess() && answer.data())
        co_return answer.data()->toArticles(articleServiceNow());
    if (answer.isSuccess())
        logArticleService(u"搜索文章异常: " + answer.dataError());
    else
        logArticleService(u"搜索文章失败: " + answer.statusText);
    co_return filterArticles(category, difficulty, text);
}

QCoro::Task<std::optional<Article>> ArticleService::getArticleByIdAsync(QString id) const
{
    const ApiResult<ArticleDetailResponse> answer = co_await m_api.getArticleById(id);
    if (answer.isSuccess() && answer.data())
        co_return std::optional<Article>(answer.data()->article.toArticle(articleServiceNow()));
    // Tested before the local lookup so that an article the server reports as missing stays
    // missing. The 404 may come as the HTTP status or as the code in the envelope.
    if (answer.hasStatus(404) || answer.hasCode(404)) {
        logArticleService(u"文章不存在: " + id);
        co_return std::nullopt;
    }
    if (answer.isSuccess())
        logArticleService(u"获取文章详情异常: " + answer.dataError());
    else
        logArticleService(u"获取文章详情失败: " + answer.statusText);
    // The local lookup knows only the placeholder's id, so a failed request for any other id also
    // ends in none.
    co_return getArticleById(id);
}

std::optional<Article> ArticleService::getArticleById(const QString &id)
{
    if (id == placeholderId)
        return placeholderArticle();
    return std::nullopt;
}

QCoro::Task<QList<Article>> ArticleService::getRelatedArticles(
    ArticleCategory category, QString currentId, ArticleDifficulty difficulty) const
{
    logArticleService(u"获取相关文章推荐: " + currentId);
    // Asks for 8 although three are wanted, which leaves room for dropping the current article.
    const QList<Article> page = co_await getArticlesPage(1, category, difficulty, 8);
    QList<Article> related;
    for (const Article &article : page) {
        // Keeps the server's order and takes the first three that differ from the current article.
        if (article.id != currentId && related.size() < relatedCount)
            related.append(article);
    }
    logArticleService(u"获取到相关文章数量: " + QString::number(related.size()));
    // One match is filled up with two samples. Offline, a Culture and Beginner request yields the
    // placeholder plus two samples, a News request three samples.
    if (related.size() < relatedCount)
        related.append(relatedSamples(int(relatedCount - related.size())));
    co_return related;
}

QList<Article> ArticleService::filterArticles(
    ArticleCategory category, ArticleDifficulty difficulty, const QString &searchQuery)
{
    QList<Article> kept;
    // An empty search text switches the text test off; otherwise the title or the excerpt must
    // contain it, without regard to case.
    const QString needle = searchQuery.toLower();
    for (const Article &article : {placeholderArticle()}) {
        if (category != ArticleCategory::All && article.category != category)
            continue;
        if (difficulty != ArticleDifficulty::All && article.difficulty != difficulty)
            continue;
        if (!needle.isEmpty() && !article.title.toLower().contains(needle)
            && !article.excerpt.toLower().contains(needle))
            continue;
        kept.append(article);
    }
    return kept;
}

Article ArticleService::placeholderArticle()
{
    const QString text = QStringLiteral("网络环境差或者服务器连接失败，请检查网络设置或稍后重试，请检查网络连接或者刷新页面重试。");
    Article article;
    article.id = placeholderId;
    article.title = QStringLiteral("网络环境差或者服务器连接失败");
    article.excerpt = text;
    article.content = text;
    article.titleTranslation = text;
    article.translation = text;
    article.category = ArticleCategory::Culture;
    article.difficulty = ArticleDifficulty::Beginner;
    // Set by hand: wordCountOf() would give 1, as the text has no blanks.
    article.wordCount = 50;
    article.publishDate = articleServiceNow();
    return article;
}

QList<Article> ArticleService::relatedSamples(int count)
{
    const QDateTime now = articleServiceNow();
    QList<Article> samples;
    for (const RelatedArticleRecord &record : RelatedArticleRecord::all())
        samples.append(record.toArticle(now));
    // Shuffles the local list, so the shared records keep their order.
    std::shuffle(samples.begin(), samples.end(), *QRandomGenerator::global());
    // The clamp keeps first() within the list: -1 gives none, and a count above the number of
    // samples gives them all.
    return samples.first(std::clamp<qsizetype>(count, 0, samples.size()));
}
