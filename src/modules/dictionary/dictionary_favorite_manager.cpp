/*
 * Tracks whether the entry on screen is a favourite and adds or removes it on request. The
 * constructor fills m_backend with functions that forward to FavoriteWordService, and the other
 * methods reach the stored favourites through them, naming a word by wordType and generateWordId.
 * toggleFavorite picks the adding or removing coroutine from the current state. The state flags
 * change through assign, which signals listeners. Because the manager may be destroyed while a
 * coroutine waits, each one holds a QPointer to it and tests that before touching members again.
 */
#include "dictionary_favorite_manager.h"

#include "base/session/auth_service.h"
#include "domain/favorites/favorite_category_selector.h"
#include "domain/favorites/favorite_word_service.h"
#include "logging/log_utils.h"
#include "widgets/toast_utils.h"

#include <QPointer>

namespace {
const QString dictionaryFavoriteManagerTag = QStringLiteral("DictionaryFavoriteManager");

bool signedIn()
{
    // With no AuthService registered the user counts as signed out.
    const AuthService *auth = AuthService::to();
    return auth && auth->isLoggedIn();
}
} // namespace

// Checking, adding and removing must all use this same type, or a stored favourite would not be
// found again.
const QString DictionaryFavoriteManager::wordType = QStringLiteral("dictionary_cache");

DictionaryFavoriteManager::DictionaryFavoriteManager(QObject *parent) : QObject(parent)
{
    // The favourites service, looked up at each use (the route's binding registers it).
    m_backend.isWordFavorited = [](QString type, QString id) -> QCoro::Task<bool> {
        // These lambdas capture nothing; their parameters are taken by value and live in the
        // coroutine frame, so they stay valid across the wait.
        FavoriteWordService *service = FavoriteWordService::to();
        if (!service)
            co_return false;
        const bool favorited = co_await service->isWordFavorited(type, id);
        co_return favorited;
    };
    m_backend.favoriteWord = [](qint64 category, QString type, QString id, QString notes) -> QCoro::Task<bool> {
        FavoriteWordService *service = FavoriteWordService::to();
        if (!service)
            co_return false;
        const bool added = co_await service->favoriteWord(category, type, id, notes);
        co_return added;
    };
    m_backend.getFavoriteId = [](QString type, QString id) -> QCoro::Task<std::optional<QString>> {
        FavoriteWordService *service = FavoriteWordService::to();
        if (!service)
            co_return std::nullopt;
        const std::optional<qint64> favoriteId = co_await service->getFavoriteId(type, id);
        // The numeric id travels as text and is parsed back in unfavoriteWord below; nullopt means
        // no favourite was found.
        co_return favoriteId ? std::optional<QString>(QString::number(*favoriteId)) : std::nullopt;
    };
    m_backend.unfavoriteWord = [](QString favoriteId) -> QCoro::Task<bool> {
        FavoriteWordService *service = FavoriteWordService::to();
        bool valid = false;
        const qint64 id = favoriteId.toLongLong(&valid);
        // Text that is not a whole number ends here as a failure, without a request.
        if (!service || !valid)
            co_return false;
        const bool removed = co_await service->unfavoriteWord(id);
        co_return removed;
    };
}

// The id must come out the same for the same entry each time, since removal finds the favourite by
// it. An entry without its own id gets one from its query and translation, so a changed
// translation gives another id.
QString DictionaryFavoriteManager::generateWordId(const DictionaryData &entry)
{
    if (entry.id)
        return QString::number(*entry.id);
    // FNV-1a over the UTF-8 bytes: fixed, unlike qHash's per-process seed.
    quint32 hash = 2166136261u;
    for (const char byte : QString(entry.query + u'_' + entry.translation).toUtf8()) {
        // The cast matters where char is signed: the byte 0xD0 would otherwise widen to 0xFFFFFFD0
        // and alter the upper bits of the hash.
        hash ^= quint8(byte);
        hash *= 16777619u;
    }
    // Clears the top bit so that the id fits a signed 32-bit integer: 3000000000 becomes
    // 852516352.
    return QString::number(hash & 0x7fffffffu);
}

// Takes the entry by value, so the caller may replace its own while the answer is pending.
QCoro::Task<> DictionaryFavoriteManager::checkFavoriteStatus(std::optional<DictionaryData> entry)
{
    // Without an entry or a signed-in user the answer is "not a favourite", given without a
    // request.
    if (!entry || !signedIn()) {
        assign(m_favorited, false);
        co_return;
    }
    QPointer self = this;
    assign(m_checking, true);
    if (!FavoriteWordService::to()) {
        LogUtils::printLog(dictionaryFavoriteManagerTag, QStringLiteral("FavoriteWordService 未注册: 未找到服务"));
        assign(m_favorited, false);
    } else {
        const QString id = generateWordId(*entry);
        const bool favorited = co_await m_backend.isWordFavorited(wordType, id);
        if (!self)
            co_return;
        LogUtils::printLog(
            dictionaryFavoriteManagerTag, u"收藏状态: " + QString::fromLatin1(favorited ? "true" : "false"));
        assign(m_favorited, favorited);
    }
    assign(m_checking, false);
}

QCoro::Task<> DictionaryFavoriteManager::toggleFavorite(std::optional<DictionaryData> entry)
{
    if (!entry)
        co_return;
    // Stays set until the add or remove has ended, including the time the category picker is open,
    // so a second click cannot start another operation.
    if (m_toggling) {
        LogUtils::printLog(dictionaryFavoriteManagerTag, QStringLiteral("操作进行中，请勿重复点击"));
        co_return;
    }
    if (!signedIn()) {
        ToastUtils::showInfo(QStringLiteral("请先登录后再收藏单词"));
        co_return;
    }
    QPointer self = this;
    assign(m_toggling, true);
    if (m_favorited)
        co_await removeFromFavorite(*entry);
    else
        co_await addToFavorite(*entry);
    // Reset here and not in the two coroutines, so each of their early returns releases it as
    // well.
    if (self)
        assign(m_toggling, false);
}

QCoro::Task<> DictionaryFavoriteManager::addToFavorite(DictionaryData entry)
{
    QPointer self = this;
    FavoriteWordService *service = FavoriteWordService::to();
    if (!service) {
        ToastUtils::showError(QStringLiteral("收藏服务未初始化"));
        co_return;
    }
    FavoriteCategoryList *categories = co_await service->getFavoriteCategories();
    if (!self)
        co_return;
    if (!categories || categories->items().isEmpty()) {
        ToastUtils::showError(QStringLiteral("没有可用的收藏分类，请先创建分类"));
        co_return;
    }
    const std::optional<qint64> category = co_await FavoriteCategorySelector::show(categories);
    if (!self)
        co_return;
    // Closing the picker without a choice is no error, so it is logged but shows no message.
    if (!category) {
        LogUtils::printLog(dictionaryFavoriteManagerTag, QStringLiteral("用户取消了收藏操作"));
        co_return;
    }
    const QString id = generateWordId(entry);
    const QString notes = QStringLiteral("词典查询收藏");
    const bool added = co_await m_backend.favoriteWord(*category, wordType, id, notes);
    if (!self)
        co_return;
    if (!added) {
        ToastUtils::showError(QStringLiteral("收藏失败，请稍后重试"));
        co_return;
    }
    // The flag changes only once the service has confirmed, so a failure leaves the shown state as
    // it was.
    assign(m_favorited, true);
    ToastUtils::showSuccess(QStringLiteral("已添加到收藏"));
    LogUtils::printLog(dictionaryFavoriteManagerTag, u"收藏单词成功: " + entry.query);
}

// Works in two steps, because a favourite is deleted by its own record id, which first has to be
// looked up from the word's type and id.
QCoro::Task<> DictionaryFavoriteManager::removeFromFavorite(DictionaryData entry)
{
    QPointer self = this;
    if (!FavoriteWordService::to()) {
        ToastUtils::showError(QStringLiteral("收藏服务未初始化"));
        co_return;
    }
    const QString id = generateWordId(entry);
    const std::optional<QString> favoriteId = co_await m_backend.getFavoriteId(wordType, id);
    if (!self)
        co_return;
    if (!favoriteId) {
        ToastUtils::showError(QStringLiteral("未找到收藏记录"));
        LogUtils::printLog(dictionaryFavoriteManagerTag, u"未找到收藏记录: " + entry.query);
        co_return;
    }
    const bool removed = co_await m_backend.unfavoriteWord(*favoriteId);
    if (!self)
        co_return;
    if (!removed) {
        ToastUtils::showError(QStringLiteral("取消收藏失败，请稍后重试"));
        LogUtils::printLog(dictionaryFavoriteManagerTag, u"取消收藏失败: " + entry.query);
        co_return;
    }
    assign(m_favorited, false);
    ToastUtils::showSuccess(QStringLiteral("已取消收藏"));
    LogUtils::printLog(dictionaryFavoriteManagerTag, u"取消收藏成功: " + entry.query);
}

// Signals only on a real change, and after the flag is set, so listeners read the new value.
void DictionaryFavoriteManager::assign(bool &flag, bool value)
{
    if (flag != value) {
        flag = value;
        Q_EMIT stateChanged();
    }
}
