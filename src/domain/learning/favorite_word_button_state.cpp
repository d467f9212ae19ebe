/*
 * Keeps a favourite button in step with the word it shows and carries out its clicks. A word
 * change clears the mark and, after a pause, asks the backend for the new state; a click adds or
 * removes the word and changes the mark only on success. Work that waits copies the word id and
 * backend calls first, and afterwards checks that the object still exists and still shows that
 * word. The id being checked and the loading flag keep requests from doubling.
 */
#include "favorite_word_button_state.h"

#include "base/session/auth_service.h"
#include "domain/favorites/favorite_category_selector.h"
#include "domain/favorites/favorite_word_service.h"
#include "framework/clock.h"
#include "logging/log_utils.h"
#include "widgets/toast_utils.h"

namespace {
const QString favoriteWordButtonStateTag = QStringLiteral("FavoriteWordButton");
void log(const QString &message)
{
    LogUtils::printLog(favoriteWordButtonStateTag, message);
}
} // namespace

const QString FavoriteWordButtonState::wordType = QStringLiteral("russian_word");

FavoriteWordButtonState::FavoriteWordButtonState(QObject *parent)
    : FavoriteWordButtonState(serviceBackend(), parent)
{
    // A learning page opened before the home shell (a deep link) finds none.
    m_available = FavoriteWordService::to() != nullptr;
}

FavoriteWordButtonState::FavoriteWordButtonState(Backend backend, QObject *parent)
    : QObject(parent), m_backend(std::move(backend)), m_available(true)
{
}

FavoriteWordButtonState::Backend FavoriteWordButtonState::serviceBackend()
{
    // Each call finds the service again: it may go while an answer is on its way.
    return {
        .isWordFavorited = [](QString type, QString id) -> QCoro::Task<bool> {
            QPointer<FavoriteWordService> service = FavoriteWordService::to();
            if (!service)
                co_return false;
            co_return co_await service->isWordFavorited(type, id);
        },
        .getFavoriteCategories = []() -> QCoro::Task<Categories *> {
            QPointer<FavoriteWordService> service = FavoriteWordService::to();
            if (!service)
                co_return nullptr;
            // The list is a member of the service, so the receiver must not delete it.
            co_return co_await service->getFavoriteCategories();
        },
        .chooseCategory = [](Categories *categories) -> QCoro::Task<std::optional<qint64>> {
            co_return co_await FavoriteCategorySelector::show(categories);
        },
        .favoriteWord = [](qint64 category, QString type, QString id, QString notes) -> QCoro::Task<bool> {
            QPointer<FavoriteWordService> service = FavoriteWordService::to();
            if (!service)
                co_return false;
            co_return co_await service->favoriteWord(category, type, id, notes);
        },
        .unfavoriteWordByWordId = [](QString type, QString id) -> QCoro::Task<bool> {
            QPointer<FavoriteWordService> service = FavoriteWordService::to();
            if (!service)
                co_return false;
            co_return co_await service->unfavoriteWordByWordId(type, id);
        },
        .isLoggedIn = [] {
            AuthService *auth = AuthService::to();
            return auth && auth->isLoggedIn();
        },
    };
}

void FavoriteWordButtonState::start()
{
    if (m_started)
        return;
    // An id set before this point was only stored; its first check comes from here.
    m_started = true;
    if (m_available)
        checkFavoriteStatus();
}

void FavoriteWordButtonState::setWordId(const QString &id)
{
    if (id == m_wordId)
        return;
    const QString old = m_wordId;
    m_wordId = id;
    Q_EMIT wordIdChanged();
    if (!m_started || !m_available)
        return;
    log(QStringLiteral("单词ID已改变，重新检查收藏状态: ") + old + QStringLiteral(" -> ") + id);
    // Cleared at once, so the new word does not show the previous word's mark while its check is
    // pending.
    setIsFavorited(false);
    // Stopping comes before the return below. When the word goes from A to B and back to A while
    // A's answer is pending, B's timer must not fire, and A's answer is enough.
    if (m_debounce)
        m_debounce->stop();
    if (m_checkingId == id)
        return;
    // Rapid changes of the word cause one check, after the last one.
    m_debounce = Timers::after(debounceMs, this, [this] { checkFavoriteStatus(); });
}

QCoro::Task<> FavoriteWordButtonState::checkFavoriteStatus()
{
    const QString id = m_wordId;
    if (m_checkingId == id)
        co_return;
    // A newer word simply overwrites the marker of an older check.
    m_checkingId = id;
    QPointer self = this;
    // The call is copied because `m_backend` goes with the object, which may be destroyed during
    // the wait.
    const auto ask = m_backend.isWordFavorited;
    const QString type = wordType;
    const bool favorited = co_await ask(type, id);
    if (!self)
        co_return;
    // An answer for a word no longer shown is dropped.
    if (m_wordId == id)
        setIsFavorited(favorited);
    // Only the check that still owns the marker clears it; a late answer for an old word would
    // otherwise erase the newer check's marker and allow a second request.
    if (m_checkingId == id)
        m_checkingId.reset();
}

QCoro::Task<> FavoriteWordButtonState::toggleFavorite()
{
    if (!m_available)
        co_return;
    if (!m_backend.isLoggedIn()) {
        ToastUtils::showInfo(QStringLiteral("请先登录后再收藏单词"));
        co_return;
    }
    if (isLoading())
        co_return;
    // Set before the first wait, so a second click finds the button busy. Cancelling and failing
    // in the two calls below are plain returns, so they reach the reset too.
    setIsLoading(true);
    QPointer self = this;
    if (isFavorited())
        co_await unfavoriteWord();
    else
        co_await favoriteWord();
    if (self)
        setIsLoading(false);
}

QCoro::Task<> FavoriteWordButtonState::favoriteWord()
{
    QPointer self = this;
    const Backend backend = m_backend;
    // Id and notes are fixed at the click. If the word changes while the category is being chosen,
    // the clicked word is still the one added.
    const QString id = m_wordId;
    const QString notes = source() + QStringLiteral("收藏");
    Categories *categories = co_await backend.getFavoriteCategories();
    if (!self)
        co_return;
    // A missing service and an empty category list get the same message.
    if (!categories || categories->count() == 0) {
        ToastUtils::showError(QStringLiteral("没有可用的收藏分类，请先创建分类"));
        co_return;
    }
    const std::optional<qint64> category = co_await backend.chooseCategory(categories);
    if (!self)
        co_return;
    // Cancelling is not an error: it is logged, without a toast.
    if (!category) {
        log(QStringLiteral("用户取消了收藏操作"));
        co_return;
    }
    const QString type = wordType;
    const bool added = co_await backend.favoriteWord(*category, type, id, notes);
    if (!self)
        co_return;
    if (!added) {
        ToastUtils::showError(QStringLiteral("收藏失败，请稍后重试"));
        co_return;
    }
    // The success toast appears either way, but the mark belongs to the word now shown.
    if (m_wordId == id)
        setIsFavorited(true);
    ToastUtils::showSuccess(QStringLiteral("已添加到收藏"));
}

QCoro::Task<> FavoriteWordButtonState::unfavoriteWord()
{
    QPointer self = this;
    const auto remove = m_backend.unfavoriteWordByWordId;
    const QString id = m_wordId;
    const QString type = wordType;
    const bool removed = co_await remove(type, id);
    if (!self)
        co_return;
    // The mark was not touched before the answer, so a failure has nothing to undo.
    if (!removed) {
        ToastUtils::showError(QStringLiteral("取消收藏失败，请稍后重试"));
        co_return;
    }
    if (m_wordId == id)
        setIsFavorited(false);
    ToastUtils::showSuccess(QStringLiteral("已从收藏中移除"));
}
