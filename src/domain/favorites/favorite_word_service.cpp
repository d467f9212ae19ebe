/*
 * Checks, lists and changes favourites on the server and keeps a local picture in step. m_cache
 * maps a user and word to yes or no, m_known maps a favourite id to its word and category, and
 * m_categories is the list model given to callers. fetchPage fills m_known, from which
 * unfavoriteWord and deleteFavoriteCategory learn which cache entries to change. The service can
 * be destroyed while a request runs, so methods that use members after an await hold a QPointer
 * and test it first.
 */
#include "favorite_word_service.h"

#include "base/session/user_manager.h"
#include "logging/log_utils.h"

#include <QSet>

namespace {
const QString favoriteWordServiceTag = QStringLiteral("FavoriteWordService");

// No usable answer: an HTTP failure, or a body that was empty or null.
template<typename T>
bool unanswered(const ApiResult<T> &result)
{
    return !result.ok() || !result.body;
}

// The server's message as it came, "未知错误" without one.
template<typename T>
QString messageOf(const ApiResult<T> &result)
{
    return result.body && result.body->message ? *result.body->message : QStringLiteral("未知错误");
}

// Why a read answer brought no payload: the reader's own line, else the
// server's refusal after `refused`.
template<typename T>
QString failureOf(const ApiResult<T> &result, const QString &refused)
{
    return result.dataError().isEmpty() ? refused + messageOf(result) : result.dataError();
}

// Type "en" and id "42" give "en_42". Known::word holds this same form, so a cache key can be
// rebuilt from a remembered record.
QString wordOf(const QString &wordType, const QString &wordId)
{
    return wordType + u'_' + wordId;
}
} // namespace

FavoriteWordService::FavoriteWordService(QObject *parent) : Controller(parent)
{
}

FavoriteWordService::FavoriteWordService(HttpUtils *http, UserManager *users, QObject *parent)
    : Controller(parent), m_api(http), m_users(users)
{
}

FavoriteWordService::~FavoriteWordService() = default;

// Puts the user's id in front, as in "u1|en_42", so one user's answers are not served to another.
// The shared UserManager steps in when m_users is null.
QString FavoriteWordService::cacheKey(const QString &word)
{
    UserManager *users = m_users ? m_users.data() : UserManager::instance();
    return users->getUserid() + u'|' + word;
}

QCoro::Task<bool> FavoriteWordService::isWordFavorited(QString wordType, QString wordId)
{
    // The key of the user who asked, even if another signs in meanwhile.
    const QString key = cacheKey(wordOf(wordType, wordId));
    // A cached no is as good as a cached yes; only a missing key leads to a request.
    if (const auto cached = m_cache.constFind(key); cached != m_cache.constEnd())
        co_return *cached;
    QPointer self = this;
    const CheckWordFavoritedRequest request{wordType, wordId};
    const ApiResult<bool> result = co_await m_api.checkWordFavorited(request);
    if (!self)
        co_return false;
    // A failed check reads as "not a favourite" but is not cached, so the next call asks the
    // server again.
    if (!result.isSuccess()) {
        LogUtils::printLog(favoriteWordServiceTag, u"检查收藏状态失败: " + result.statusText);
        co_return false;
    }
    const bool favorited = *result.data();
    m_cache.insert(key, favorited);
    co_return favorited;
}

QCoro::Task<std::optional<QList<FavoriteWordResponse>>>
FavoriteWordService::fetchPage(int current, int size, qint64 categoryId, QString wordType, QString keyword)
{
    QPointer self = this;
    FavoriteWordPageRequest request;
    request.current = current;
    request.size = size;
    // A negative id means no category filter, which is why findRecord passes -1; 0 is sent as an
    // id.
    if (categoryId >= 0)
        request.categoryId = categoryId;
    if (!wordType.isEmpty())
        request.wordType = wordType;
    if (!keyword.isEmpty())
        request.keyword = keyword;
    const ApiResult<FavoriteAnswers::WordPage> result = co_await m_api.getFavoriteWords(request);
    if (!self)
        co_return std::nullopt;
    // nullopt means the page could not be read, an empty list that it was read and holds no words.
    // findRecord breaks off at the first, and getFavoriteWords turns it into an empty list.
    if (unanswered(result)) {
        LogUtils::printLog(favoriteWordServiceTag, u"获取收藏单词失败: " + result.statusText);
        co_return std::nullopt;
    }
    const FavoriteAnswers::WordPage *page = result.data();
    if (!page) {
        LogUtils::printLog(favoriteWordServiceTag, failureOf(result, QStringLiteral("API返回失败状态: ")));
        co_return std::nullopt;
    }
    const QString logLine = page->directList ? QStringLiteral("成功解析收藏单词(直接列表): ")
                                             : QStringLiteral("成功解析收藏单词: ");
    LogUtils::printLog(favoriteWordServiceTag, logLine + QString::number(page->words.size()) + u" 个");
    // Done for whichever caller asked, so listing, counting and searching alike let a later
    // unfavoriteWord find the word behind an id.
    remember(page->words);
    co_return page->words;
}

QCoro::Task<QList<FavoriteWordResponse>> FavoriteWordService::getFavoriteWords(int size, qint64 categoryId,
                                                                               QString wordType, QString keyword)
{
    // Only page 1 is requested, so size is also the limit asked for: with 20, a user with 35
    // favourites is not sent on to page 2.
    const int first = 1;
    const std::optional<QList<FavoriteWordResponse>> words =
        co_await fetchPage(first, size, categoryId, wordType, keyword);
    co_return words.value_or(QList<FavoriteWordResponse>());
}

QCoro::Task<FavoriteCategoryList *> FavoriteWordService::getFavoriteCategories()
{
    QPointer self = this;
    const ApiResult<FavoriteAnswers::Categories> result = co_await m_api.getFavoriteCategories();
    if (!self)
        co_return nullptr;
    if (unanswered(result)) {
        LogUtils::printLog(favoriteWordServiceTag, u"获取收藏分类失败: " + result.statusText);
        // Without an answer the list of the last load stays in place. The pointer leads to a
        // member of this service, so callers must not delete it or use it after the service is
        // gone.
        co_return &m_categories;
    }
    QList<FavoriteCategoryResponse> read;
    if (const FavoriteAnswers::Categories *categories = result.data()) {
        for (const QString &error : categories->itemErrors)
            LogUtils::printLog(favoriteWordServiceTag, u"解析收藏分类异常: " + error);
        read = categories->items;
    } else {
        // After a refusal read is still empty, so the list is emptied below, unlike the unanswered
        // case above.
        LogUtils::printLog(favoriteWordServiceTag, failureOf(result, QStringLiteral("获取分类列表失败: ")));
    }
    m_categories.setItems(read);
    // The items are already in the model while this runs, so a view can show them with the
    // server's figures until the counts arrive.
    co_await updateCategoryWordCounts();
    if (!self)
        co_return nullptr;
    LogUtils::printLog(favoriteWordServiceTag, u"成功加载收藏分类: " + QString::number(m_categories.count()) + u" 个");
    co_return &m_categories;
}

QCoro::Task<> FavoriteWordService::updateCategoryWordCounts()
{
    QPointer self = this;
    const int size = countPageSize;
    const QString none;
    // The count is read anew in each round, since another call can change the list during the
    // await; i is therefore in range when at(i) is called.
    for (int i = 0; i < m_categories.count(); ++i) {
        // Kept by value, so the count reaches the right category even if its position shifts
        // during the await.
        const qint64 id = m_categories.at(i).id;
        const int first = 1;
        const std::optional<QList<FavoriteWordResponse>> words = co_await fetchPage(first, size, id, none, none);
        if (!self)
            co_return;
        // The size of that one page is taken as the count, so countPageSize bounds what is asked
        // for; an unreadable page counts as 0.
        setCategoryCount(id, words ? words->size() : 0);
    }
    LogUtils::printLog(favoriteWordServiceTag, QStringLiteral("分类单词数量更新完成"));
}

void FavoriteWordService::setCategoryCount(qint64 categoryId, qint64 count)
{
    // Changes a copy and hands the whole list back through setItems, so that the change goes
    // through the model. An equal count returns early without touching the model, and an unknown
    // id changes nothing.
    QList<FavoriteCategoryResponse> items = m_categories.items();
    for (FavoriteCategoryResponse &category : items) {
        if (category.id == categoryId) {
            if (category.wordCount == count)
                return;
            category.wordCount = count;
            m_categories.setItems(items);
            return;
        }
    }
}

void FavoriteWordService::changeCategoryCount(qint64 categoryId, qint64 delta)
{
    // Leaves the loop right after the call, because setCategoryCount may replace the very list
    // being walked. A count of 5 with delta -1 becomes 4.
    for (const FavoriteCategoryResponse &category : m_categories.items())
        if (category.id == categoryId)
            return setCategoryCount(categoryId, category.wordCount + delta);
}

void FavoriteWordService::remember(const QList<FavoriteWordResponse> &records)
{
    // Inserting replaces an older entry of the same id, so a record that has moved to another
    // category is remembered under the new one.
    for (const FavoriteWordResponse &record : records)
        m_known.insert(record.id, Known{wordOf(record.wordType, record.wordId), record.categoryId});
}

QCoro::Task<bool> FavoriteWordService::favoriteWord(qint64 categoryId, QString wordType, QString wordId,
                                                    QString notes)
{
    QPointer self = this;
    // Built before the await, so the yes is stored for the user who sent the request.
    const QString key = cacheKey(wordOf(wordType, wordId));
    const FavoriteWordRequest request{categoryId, wordType, wordId, notes};
    const ApiResult<FavoriteAnswers::Change> result = co_await m_api.favoriteWord(request);
    if (!self)
        co_return false;
    if (unanswered(result)) {
        LogUtils::printLog(favoriteWordServiceTag, u"收藏单词失败: " + result.statusText);
        co_return false;
    }
    if (!result.isSuccess()) {
        LogUtils::printLog(favoriteWordServiceTag, QStringLiteral("收藏单词失败: 服务器返回失败状态"));
        co_return false;
    }
    // The answer carries no record id, so m_known gains nothing here; unfavoriteWord learns of
    // this favourite once fetchPage has read its record.
    m_cache.insert(key, true);
    changeCategoryCount(categoryId, 1);
    LogUtils::printLog(favoriteWordServiceTag, u"收藏单词成功: " + wordId);
    co_return true;
}

QCoro::Task<bool> FavoriteWordService::unfavoriteWord(qint64 favoriteId)
{
    QPointer self = this;
    // What the removal changes, as it stands before the answer.
    const std::optional<Known> known =
        m_known.contains(favoriteId) ? std::optional<Known>(m_known.value(favoriteId)) : std::nullopt;
    // For an id that no page has brought, the key stays empty and unused: the removal is still
    // sent, but cache and counts are left alone.
    const QString key = known ? cacheKey(known->word) : QString();
    const DeleteFavoriteWordRequest request{favoriteId};
    const ApiResult<FavoriteAnswers::Change> result = co_await m_api.unfavoriteWord(request);
    if (!self)
        co_return false;
    if (unanswered(result)) {
        LogUtils::printLog(favoriteWordServiceTag, u"取消收藏失败: " + result.statusText);
        co_return false;
    }
    if (!result.isSuccess()) {
        LogUtils::printLog(favoriteWordServiceTag, u"取消收藏失败: " + messageOf(result));
        co_return false;
    }
    LogUtils::printLog(favoriteWordServiceTag, u"取消收藏成功: " + QString::number(favoriteId));
    // remove reports whether the entry was still there. If two removals of id 7 overlap and both
    // succeed, only the first to finish finds it, so the count drops by one and not by two.
    if (known && m_known.remove(favoriteId)) {
        m_cache.insert(key, false);
        changeCategoryCount(known->categoryId, -1);
    }
    co_return true;
}

QCoro::Task<std::optional<FavoriteWordResponse>> FavoriteWordService::findRecord(QString wordType, QString wordId)
{
    QPointer self = this;
    const int size = pageSize;
    const qint64 anyCategory = -1;
    const QString noKeyword;
    // Ids met so far over all pages; they show whether a page brought anything new.
    QSet<qint64> seen;
    // Pages are asked for one by one until the word turns up. With a size of 100, 250 favourites
    // take at most three requests: 100, 100, then 50, which is short and ends the loop.
    for (int current = 1;; ++current) {
        const std::optional<QList<FavoriteWordResponse>> page =
            co_await fetchPage(current, size, anyCategory, wordType, noKeyword);
        // Ends without the "not found" line below, since an unreadable page has already been
        // logged by fetchPage and does not prove the word absent.
        if (!self || !page)
            co_return std::nullopt;
        bool fresh = false;
        for (const FavoriteWordResponse &record : *page) {
            // The type was given to the server as a filter, so only the word id is compared.
            if (record.wordId == wordId) {
                LogUtils::printLog(favoriteWordServiceTag, u"找到收藏记录: " + QString::number(record.id));
                co_return record;
            }
            if (!seen.contains(record.id)) {
                seen.insert(record.id);
                // Stays false when a full page repeats known ids; the loop would otherwise have no
                // end with a server that resends page 1.
                fresh = true;
            }
        }
        // A short page is the last; a server that ignores the page number
        // sends the same records again.
        if (page->size() < size || !fresh)
            break;
    }
    LogUtils::printLog(favoriteWordServiceTag, u"未找到收藏记录: " + wordType + u'/' + wordId);
    co_return std::nullopt;
}

QCoro::Task<bool> FavoriteWordService::unfavoriteWordByWordId(QString wordType, QString wordId)
{
    QPointer self = this;
    // The search also stores the record in m_known through fetchPage, and that is what lets
    // unfavoriteWord below correct the cache and the category's count.
    const std::optional<FavoriteWordResponse> record = co_await findRecord(wordType, wordId);
    if (!self)
        co_return false;
    if (!record) {
        LogUtils::printLog(favoriteWordServiceTag, u"未找到收藏记录，无法取消收藏: " + wordType + u'/' + wordId);
        co_return false;
    }
    const qint64 favoriteId = record->id;
    const bool removed = co_await unfavoriteWord(favoriteId);
    if (!self)
        co_return false;
    if (removed)
        LogUtils::printLog(favoriteWordServiceTag, u"取消收藏成功并更新缓存: " + wordType + u'/' + wordId);
    co_return removed;
}

QCoro::Task<std::optional<qint64>> FavoriteWordService::getFavoriteId(QString wordType, QString wordId)
{
    QPointer self = this;
    // Asked first because the cache may answer: a cached no saves the search through the pages. A
    // failed check also reads as no and ends here.
    const bool favorited = co_await isWordFavorited(wordType, wordId);
    if (!self)
        co_return std::nullopt;
    if (!favorited) {
        LogUtils::printLog(favoriteWordServiceTag, u"单词未收藏: " + wordType + u'/' + wordId);
        co_return std::nullopt;
    }
    const std::optional<FavoriteWordResponse> record = co_await findRecord(wordType, wordId);
    if (!self || !record)
        co_return std::nullopt;
    LogUtils::printLog(favoriteWordServiceTag, u"找到收藏记录ID: " + QString::number(record->id));
    co_return record->id;
}

QCoro::Task<std::optional<FavoriteCategoryResponse>> FavoriteWordService::createFavoriteCategory(QString categoryName,
                                                                                               QString description)
{
    QPointer self = this;
    CreateFavoriteCategoryRequest request;
    request.categoryName = categoryName;
    // An empty description is left out of the request instead of being sent as "".
    if (!description.isEmpty())
        request.description = description;
    const ApiResult<FavoriteCategoryResponse> result = co_await m_api.createFavoriteCategory(request);
    if (!self)
        co_return std::nullopt;
    if (unanswered(result)) {
        LogUtils::printLog(favoriteWordServiceTag, u"创建收藏分类失败: " + result.statusText);
        co_return std::nullopt;
    }
    const FavoriteCategoryResponse *category = result.data();
    if (!category) {
        // A body that was no object says only its kind.
        const QString why = result.dataError();
        // The cases are a bare body, where the reader's line stands alone; a reader's text, which
        // gets the prefix; and an empty text, where the server's message follows the prefix. An
        // object without "data" whose message is "exists" thus logs the prefix and "exists". The
        // body can be dereferenced because unanswered has ruled out an empty one.
        LogUtils::printLog(favoriteWordServiceTag, result.body->bareBody ? why
                                                      : u"创建收藏分类失败: " + (why.isEmpty() ? messageOf(result) : why));
        co_return std::nullopt;
    }
    // The server's record goes to the end of the model without a reload of the list.
    m_categories.append({*category});
    LogUtils::printLog(favoriteWordServiceTag, u"创建收藏分类成功: " + categoryName);
    co_return *category;
}

QCoro::Task<bool> FavoriteWordService::deleteFavoriteCategory(qint64 categoryId)
{
    QPointer self = this;
    const DeleteFavoriteCategoryRequest request{categoryId};
    const ApiResult<FavoriteAnswers::Change> result = co_await m_api.deleteFavoriteCategory(request);
    if (!self)
        co_return false;
    if (unanswered(result)) {
        LogUtils::printLog(favoriteWordServiceTag, u"删除收藏分类失败: " + result.statusText);
        co_return false;
    }
    if (!result.isSuccess()) {
        LogUtils::printLog(favoriteWordServiceTag, failureOf(result, QStringLiteral("删除收藏分类失败: ")));
        co_return false;
    }
    m_categories.setItems(FavoriteCategoryResponse::without(m_categories.items(), categoryId));
    // The server deleted the category's favourites: their words are asked again.
    for (auto it = m_known.begin(); it != m_known.end();) {
        if (it->categoryId == categoryId) {
            m_cache.remove(cacheKey(it->word));
            // erase returns the entry after the removed one, so the iterator is advanced only in
            // the other branch; doing both would skip an entry.
            it = m_known.erase(it);
        } else {
            ++it;
        }
    }
    LogUtils::printLog(favoriteWordServiceTag, u"删除收藏分类成功: " + QString::number(categoryId));
    co_return true;
}
