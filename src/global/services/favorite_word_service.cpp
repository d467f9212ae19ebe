/*
 * Fetches the favourite categories and keeps them in one list model that outlives each request.
 * getFavoriteCategories() picks an API object, awaits its reply and replaces the model's items
 * only when the reply is accepted. The word methods finish at once with false.
 */
#include "favorite_word_service.h"

#include "global/services/favorite_word_api.h"
#include "logging/log_utils.h"

#include <QPointer>

#include <memory>

namespace {
const QString tag = QStringLiteral("FavoriteWordService");
} // namespace

FavoriteWordService::FavoriteWordService(QObject *parent) : Controller(parent)
{
}

QCoro::Task<FavoriteCategoryList *> FavoriteWordService::getFavoriteCategories()
{
    QPointer<FavoriteWordService> self = this;
    // The route's own client when one is registered, else one over the shared client.
    FavoriteWordApi *registered = Registry::instance().find<FavoriteWordApi>();
    // Held in the coroutine frame, so the temporary client stays alive across the co_await below.
    std::unique_ptr<FavoriteWordApi> fallback;
    if (!registered)
        fallback = std::make_unique<FavoriteWordApi>();
    const FavoriteWordApi &api = registered ? *registered : *fallback;
    const ApiResult<QList<FavoriteCategoryResponse>> result = co_await api.getFavoriteCategories();
    // The model belongs to the service, so once that is gone there is no list to return.
    if (!self)
        co_return nullptr;
    const ApiResponse<QList<FavoriteCategoryResponse>> *envelope = result.body ? &*result.body : nullptr;
    // A good transport result is not enough: the envelope must also report success, by its flag or
    // by either of two codes.
    const bool accepted = result.ok() && envelope
                          && (envelope->success == true || envelope->hasCode(BaseModel::successCode)
                              || envelope->hasCode(0));
    if (!accepted) {
        LogUtils::printLog(tag, u"获取收藏分类失败: " + result.failureText(QStringLiteral("响应无效")));
        co_return &m_categories;
    }
    // An accepted reply without data empties the list.
    m_categories.setItems(envelope->data.value_or(QList<FavoriteCategoryResponse>()));
    co_return &m_categories;
}

QCoro::Task<bool> FavoriteWordService::isWordFavorited(QString, QString) { co_return false; }

QCoro::Task<bool> FavoriteWordService::favoriteWord(qint64, QString, QString, QString) { co_return false; }

QCoro::Task<bool> FavoriteWordService::unfavoriteWordByWordId(QString, QString) { co_return false; }
