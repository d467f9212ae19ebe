#include "favorite_word_service.h"

#include "base/session/user_manager.h"
#include "domain/favorites/favorite_word_api.h"
#include "logging/log_utils.h"

#include <QSet>

namespace {
const QString tag = QStringLiteral("FavoriteWordService");
using Answer = FavoriteWordApi::Answer;

// The answer as it arrived; nullptr when it was empty.
const Json *bodyOf(const Answer &answer)
{
    return answer.body && answer.body->data ? &*answer.body->data : nullptr;
}

// The server says yes: "success" true, or without "success" a "code" of 2000
// or 0. A page of text (a proxy's error page) says nothing.
bool positive(const Json &body)
{
    if (!body.is_object())
        return false;
    if (const auto success = body.find("success"); success != body.end())
        return success->is_boolean() && success->get<bool>();
    const auto code = body.find("code");
    return code != body.end() && code->is_number() && (code->get<double>() == 2000 || code->get<double>() == 0);
}

QString messageOf(const Json &body)
{
    if (body.is_object())
        if (const auto message = body.find("message"); message != body.end() && message->is_string())
            return toQString(message->get<std::string>());
    return QStringLiteral("未知错误");
}

QString typeOf(const Json &value)
{
    return QString::fromLatin1(value.type_name());
}

QString dump(const Json &value)
{
    return toQString(value.dump());
}

QString wordOf(const QString &wordType, const QString &wordId)
{
    return wordType + u'_' + wordId;
}
} // namespace

FavoriteWordService::FavoriteWordService(QObject *parent) : Controller(parent)
{
}

FavoriteWordService::FavoriteWordService(UserManager *users, QObject *parent) : Controller(parent), m_users(users)
{
}

FavoriteWordService::~FavoriteWordService() = default;

const FavoriteWordApi &FavoriteWordService::api()
{
    // The route's client when one is registered, else one over the shared client.
    if (FavoriteWordApi *registered = Registry::instance().find<FavoriteWordApi>())
        return *registered;
    if (!m_ownApi)
        m_ownApi = std::make_unique<FavoriteWordApi>();
    return *m_ownApi;
}

QString FavoriteWordService::cacheKey(const QString &word)
{
    UserManager *users = m_users ? m_users.data() : UserManager::instance();
    return users->getUserid() + u'|' + word;
}

QCoro::Task<bool> FavoriteWordService::isWordFavorited(QString wordType, QString wordId)
{
    // The key of the user who asked, even if another signs in meanwhile.
    const QString key = cacheKey(wordOf(wordType, wordId));
    if (const auto cached = m_cache.constFind(key); cached != m_cache.constEnd())
        co_return *cached;
    QPointer self = this;
    const CheckWordFavoritedRequest request{wordType, wordId};
    const Answer result = co_await api().checkWordFavorited(request);
    if (!self)
        co_return false;
    const Json *body = bodyOf(result);
    if (!result.ok() || !body) {
        LogUtils::printLog(tag, u"检查收藏状态失败: " + result.statusText);
        co_return false;
    }
    bool favorited = false;
    if (body->is_boolean()) {
        favorited = body->get<bool>();
    } else if (body->is_object()) {
        if (const auto data = body->find("data"); data != body->end()) {
            if (data->is_boolean()) {
                favorited = data->get<bool>();
            } else if (data->is_object()) {
                const auto flag = data->find("favorited");
                favorited = flag != data->end() && flag->is_boolean() && flag->get<bool>();
            }
        }
    } else if (body->is_string()) {
        favorited = toQString(body->get<std::string>()).compare(u"true", Qt::CaseInsensitive) == 0;
    }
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
    if (categoryId >= 0)
        request.categoryId = categoryId;
    if (!wordType.isEmpty())
        request.wordType = wordType;
    if (!keyword.isEmpty())
        request.keyword = keyword;
    const Answer result = co_await api().getFavoriteWords(request);
    if (!self)
        co_return std::nullopt;
    const Json *body = bodyOf(result);
    if (!result.ok() || !body) {
        LogUtils::printLog(tag, u"获取收藏单词失败: " + result.statusText);
        co_return std::nullopt;
    }
    if (!body->is_object()) {
        LogUtils::printLog(tag, u"未知的返回数据类型: " + typeOf(*body));
        co_return std::nullopt;
    }
    if (!positive(*body)) {
        LogUtils::printLog(tag, u"API返回失败状态: " + messageOf(*body));
        co_return std::nullopt;
    }
    const auto data = body->find("data");
    if (data == body->end()) {
        LogUtils::printLog(tag, u"响应中缺少 data 字段: " + dump(*body));
        co_return std::nullopt;
    }
    const Json *records = nullptr;
    QString logLine = QStringLiteral("成功解析收藏单词: ");
    if (data->is_object()) {
        const auto inner = data->find("records");
        if (inner == data->end() || !inner->is_array()) {
            LogUtils::printLog(tag, u"响应中缺少 records 字段或格式不正确: " + dump(*data));
            co_return std::nullopt;
        }
        records = &*inner;
    } else if (data->is_array()) {
        records = &*data;
        logLine = QStringLiteral("成功解析收藏单词(直接列表): ");
    } else {
        LogUtils::printLog(tag, u"data 字段格式不正确: " + typeOf(*data));
        co_return std::nullopt;
    }
    QList<FavoriteWordResponse> words;
    for (const Json &element : *records) {
        if (!element.is_object())
            continue;
        Result<FavoriteWordResponse> word = FavoriteWordResponse::fromJson(element);
        if (!word) {
            // One unreadable record fails the answer: a part of it would pass for all of it.
            LogUtils::printLog(tag, u"解析收藏单词数据异常: " + word.error());
            co_return std::nullopt;
        }
        words.append(std::move(word.value()));
    }
    LogUtils::printLog(tag, logLine + QString::number(words.size()) + u" 个");
    remember(words);
    co_return words;
}

QCoro::Task<QList<FavoriteWordResponse>> FavoriteWordService::getFavoriteWords(int size, qint64 categoryId,
                                                                               QString wordType, QString keyword)
{
    const int first = 1;
    const std::optional<QList<FavoriteWordResponse>> words =
        co_await fetchPage(first, size, categoryId, wordType, keyword);
    co_return words.value_or(QList<FavoriteWordResponse>());
}

QCoro::Task<FavoriteCategoryList *> FavoriteWordService::getFavoriteCategories()
{
    QPointer self = this;
    const Answer result = co_await api().getFavoriteCategories();
    if (!self)
        co_return nullptr;
    const Json *body = bodyOf(result);
    if (!result.ok() || !body) {
        LogUtils::printLog(tag, u"获取收藏分类失败: " + result.statusText);
        co_return &m_categories;
    }
    QList<FavoriteCategoryResponse> read;
    const auto readList = [&read](const Json &list) {
        for (const Json &element : list) {
            if (!element.is_object())
                continue;
            Result<FavoriteCategoryResponse> category = FavoriteCategoryResponse::fromJson(element);
            if (category)
                read.append(std::move(category.value()));
            else
                LogUtils::printLog(tag, u"解析收藏分类异常: " + category.error());
        }
    };
    if (body->is_array()) {
        readList(*body);
    } else if (body->is_object()) {
        const auto data = body->find("data");
        if (!positive(*body))
            LogUtils::printLog(tag, u"获取分类列表失败: " + messageOf(*body));
        else if (data == body->end() || !data->is_array())
            LogUtils::printLog(tag, u"返回数据格式不正确: " + dump(*body));
        else
            readList(*data);
    } else {
        LogUtils::printLog(tag, u"未知的返回数据类型: " + typeOf(*body));
    }
    m_categories.setItems(read);
    co_await updateCategoryWordCounts();
    if (!self)
        co_return nullptr;
    LogUtils::printLog(tag, u"成功加载收藏分类: " + QString::number(m_categories.count()) + u" 个");
    co_return &m_categories;
}

QCoro::Task<> FavoriteWordService::updateCategoryWordCounts()
{
    QPointer self = this;
    const int size = countPageSize;
    const QString none;
    for (int i = 0; i < m_categories.count(); ++i) {
        const qint64 id = m_categories.at(i).id;
        const int first = 1;
        const std::optional<QList<FavoriteWordResponse>> words = co_await fetchPage(first, size, id, none, none);
        if (!self)
            co_return;
        setCategoryCount(id, words ? words->size() : 0);
    }
    LogUtils::printLog(tag, QStringLiteral("分类单词数量更新完成"));
}

void FavoriteWordService::setCategoryCount(qint64 categoryId, qint64 count)
{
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
    for (const FavoriteCategoryResponse &category : m_categories.items())
        if (category.id == categoryId)
            return setCategoryCount(categoryId, category.wordCount + delta);
}

void FavoriteWordService::remember(const QList<FavoriteWordResponse> &records)
{
    for (const FavoriteWordResponse &record : records)
        m_known.insert(record.id, Known{wordOf(record.wordType, record.wordId), record.categoryId});
}

QCoro::Task<bool> FavoriteWordService::favoriteWord(qint64 categoryId, QString wordType, QString wordId,
                                                    QString notes)
{
    QPointer self = this;
    const QString key = cacheKey(wordOf(wordType, wordId));
    const FavoriteWordRequest request{categoryId, wordType, wordId, notes};
    const Answer result = co_await api().favoriteWord(request);
    if (!self)
        co_return false;
    const Json *body = bodyOf(result);
    if (!result.ok() || !body) {
        LogUtils::printLog(tag, u"收藏单词失败: " + result.statusText);
        co_return false;
    }
    if (!positive(*body)) {
        LogUtils::printLog(tag, QStringLiteral("收藏单词失败: 服务器返回失败状态"));
        co_return false;
    }
    m_cache.insert(key, true);
    changeCategoryCount(categoryId, 1);
    LogUtils::printLog(tag, u"收藏单词成功: " + wordId);
    co_return true;
}

QCoro::Task<bool> FavoriteWordService::unfavoriteWord(qint64 favoriteId)
{
    QPointer self = this;
    // What the removal changes, as it stands before the answer.
    const std::optional<Known> known =
        m_known.contains(favoriteId) ? std::optional<Known>(m_known.value(favoriteId)) : std::nullopt;
    const QString key = known ? cacheKey(known->word) : QString();
    const DeleteFavoriteWordRequest request{favoriteId};
    const Answer result = co_await api().unfavoriteWord(request);
    if (!self)
        co_return false;
    const Json *body = bodyOf(result);
    if (!result.ok() || !body) {
        LogUtils::printLog(tag, u"取消收藏失败: " + result.statusText);
        co_return false;
    }
    if (!positive(*body)) {
        LogUtils::printLog(tag, u"取消收藏失败: " + messageOf(*body));
        co_return false;
    }
    LogUtils::printLog(tag, u"取消收藏成功: " + QString::number(favoriteId));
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
    QSet<qint64> seen;
    for (int current = 1;; ++current) {
        const std::optional<QList<FavoriteWordResponse>> page =
            co_await fetchPage(current, size, anyCategory, wordType, noKeyword);
        if (!self || !page)
            co_return std::nullopt;
        bool fresh = false;
        for (const FavoriteWordResponse &record : *page) {
            if (record.wordId == wordId) {
                LogUtils::printLog(tag, u"找到收藏记录: " + QString::number(record.id));
                co_return record;
            }
            if (!seen.contains(record.id)) {
                seen.insert(record.id);
                fresh = true;
            }
        }
        // A short page is the last; a server that ignores the page number
        // sends the same records again.
        if (page->size() < size || !fresh)
            break;
    }
    LogUtils::printLog(tag, u"未找到收藏记录: " + wordType + u'/' + wordId);
    co_return std::nullopt;
}

QCoro::Task<bool> FavoriteWordService::unfavoriteWordByWordId(QString wordType, QString wordId)
{
    QPointer self = this;
    const std::optional<FavoriteWordResponse> record = co_await findRecord(wordType, wordId);
    if (!self)
        co_return false;
    if (!record) {
        LogUtils::printLog(tag, u"未找到收藏记录，无法取消收藏: " + wordType + u'/' + wordId);
        co_return false;
    }
    const qint64 favoriteId = record->id;
    const bool removed = co_await unfavoriteWord(favoriteId);
    if (!self)
        co_return false;
    if (removed)
        LogUtils::printLog(tag, u"取消收藏成功并更新缓存: " + wordType + u'/' + wordId);
    co_return removed;
}

QCoro::Task<std::optional<qint64>> FavoriteWordService::getFavoriteId(QString wordType, QString wordId)
{
    QPointer self = this;
    const bool favorited = co_await isWordFavorited(wordType, wordId);
    if (!self)
        co_return std::nullopt;
    if (!favorited) {
        LogUtils::printLog(tag, u"单词未收藏: " + wordType + u'/' + wordId);
        co_return std::nullopt;
    }
    const std::optional<FavoriteWordResponse> record = co_await findRecord(wordType, wordId);
    if (!self || !record)
        co_return std::nullopt;
    LogUtils::printLog(tag, u"找到收藏记录ID: " + QString::number(record->id));
    co_return record->id;
}

QCoro::Task<std::optional<FavoriteCategoryResponse>> FavoriteWordService::createFavoriteCategory(QString categoryName,
                                                                                               QString description)
{
    QPointer self = this;
    CreateFavoriteCategoryRequest request;
    request.categoryName = categoryName;
    if (!description.isEmpty())
        request.description = description;
    const Answer result = co_await api().createFavoriteCategory(request);
    if (!self)
        co_return std::nullopt;
    const Json *body = bodyOf(result);
    if (!result.ok() || !body) {
        LogUtils::printLog(tag, u"创建收藏分类失败: " + result.statusText);
        co_return std::nullopt;
    }
    if (!body->is_object()) {
        LogUtils::printLog(tag, u"未知的返回数据类型: " + typeOf(*body));
        co_return std::nullopt;
    }
    const auto data = body->find("data");
    if (!positive(*body) || data == body->end()) {
        LogUtils::printLog(tag, u"创建收藏分类失败: " + messageOf(*body));
        co_return std::nullopt;
    }
    Result<FavoriteCategoryResponse> category = data->is_object()
                                                    ? FavoriteCategoryResponse::fromJson(*data)
                                                    : Result<FavoriteCategoryResponse>::failure(QString());
    if (!category) {
        LogUtils::printLog(tag, QStringLiteral("创建收藏分类失败: 数据解析错误"));
        co_return std::nullopt;
    }
    m_categories.append({category.value()});
    LogUtils::printLog(tag, u"创建收藏分类成功: " + categoryName);
    co_return category.value();
}

QCoro::Task<bool> FavoriteWordService::deleteFavoriteCategory(qint64 categoryId)
{
    QPointer self = this;
    const DeleteFavoriteCategoryRequest request{categoryId};
    const Answer result = co_await api().deleteFavoriteCategory(request);
    if (!self)
        co_return false;
    const Json *body = bodyOf(result);
    if (!result.ok() || !body) {
        LogUtils::printLog(tag, u"删除收藏分类失败: " + result.statusText);
        co_return false;
    }
    if (!body->is_object()) {
        LogUtils::printLog(tag, u"未知的返回数据类型: " + typeOf(*body));
        co_return false;
    }
    if (!positive(*body)) {
        LogUtils::printLog(tag, u"删除收藏分类失败: " + messageOf(*body));
        co_return false;
    }
    m_categories.setItems(FavoriteCategoryResponse::without(m_categories.items(), categoryId));
    // The server deleted the category's favourites: their words are asked again.
    for (auto it = m_known.begin(); it != m_known.end();) {
        if (it->categoryId == categoryId) {
            m_cache.remove(cacheKey(it->word));
            it = m_known.erase(it);
        } else {
            ++it;
        }
    }
    LogUtils::printLog(tag, u"删除收藏分类成功: " + QString::number(categoryId));
    co_return true;
}
