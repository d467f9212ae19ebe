/*
 * Keeps the learner's books for the selected learning mode and turns the server's records into
 * cards for the page. A load stores the records and their time under the mode, merges their
 * progress into one map shared by the modes, and then rebuilds the cards from both. Sign-in, user
 * changes, a return to the window, custom book changes and finished learning runs trigger reloads.
 * The requests are coroutines, so the selected mode or the controller itself may be gone when an
 * answer arrives: the mode is copied before the wait, and a QPointer is tested before members are
 * used again.
 */
#include "vocabulary_controller.h"

#include "base/session/auth_service.h"
#include "base/session/user_manager.h"
#include "domain/learning/learning_completion.h"
#include "domain/learning/learning_launch.h"
#include "domain/learning/learning_mode_requests.h"
#include "domain/learning/vocabulary_api.h"
#include "domain/wordbook/custom_wordbook_changes.h"
#include "domain/wordbook/vocabulary_mapper_utils.h"
#include "framework/observable.h"
#include "framework/registry.h"
#include "logging/log_utils.h"
#include "shell/app_lifecycle_service.h"
#include "widgets/toast_utils.h"

#include <algorithm>

namespace {
const QString vocabularyControllerTag = QStringLiteral("VocabularyController");
const QString defaultNetworkError = QStringLiteral("网络或者服务器连接失败，请检查网络设置或稍后重试");

// Reads the id from the nested word book, not from the record's own wordbookId. A record without a
// book gives nullopt, which equals no id in the comparisons below.
std::optional<QString> bookIdOf(const LearningRecordBean &record)
{
    return record.wordbook ? record.wordbook->wordbookId : std::nullopt;
}

// An absent text becomes an invalid QVariant, so that it stays distinct from an empty one.
QVariant optionalText(const std::optional<QString> &text)
{
    return text ? QVariant(*text) : QVariant();
}

void vocabularyControllerLog(const QString &message)
{
    LogUtils::printLog(vocabularyControllerTag, message);
}
} // namespace

VocabularyController::VocabularyController(HttpUtils *http) : m_http(http)
{
    // A learning run that the server stored changes one book's progress.
    LearningCompletion::setBookRefresh(this, [this](const QString &bookId) {
        // A QCoro task starts at once and runs on after its Task object is destroyed, so dropping
        // the handle here does not cancel the refresh.
        const QCoro::Task<> refresh = updateSingleBookProgress(bookId);
        Q_UNUSED(refresh)
    });
    // A book joined the study plan (the custom word books add theirs).
    LearningCompletion::setBooksRefresh(this, [this] {
        const QCoro::Task<> refresh = refreshData();
        Q_UNUSED(refresh)
    });
}

std::optional<LearningProgress> VocabularyController::getBookProgress(const QString &wordbookId) const
{
    const auto it = m_bookProgress.constFind(wordbookId);
    return it == m_bookProgress.cend() ? std::nullopt : std::optional(*it);
}

bool VocabularyController::isCacheValid(LearningMode mode) const
{
    const auto it = m_cacheTimestamps.constFind(mode);
    // The limit itself is already stale: an entry is valid at an age of 1,799,999 ms but not at
    // 1,800,000 ms. A mode without a timestamp is invalid too.
    return it != m_cacheTimestamps.cend() && Clock::current().nowMs() - *it < cacheValidityMs;
}

bool VocabularyController::signedIn() const
{
    // Without an AuthService the user counts as signed out, which keeps the loads that ask here
    // from sending requests.
    const AuthService *auth = AuthService::to();
    return auth && auth->isLoggedInValue();
}

void VocabularyController::onInit()
{
    BaseController::onInit();
    watch(LearningModeRequests::instance(), &LearningModeRequests::requested, [this](LearningMode mode) {
        const QCoro::Task<> switching = switchLearningMode(mode);
        Q_UNUSED(switching)
    });
    if (AuthService *auth = AuthService::to()) {
        watch(auth, &AuthService::isLoggedInChanged, [this, auth] {
            if (auth->isLoggedInValue())
                loadInitialData();
            else
                resetForUserSwitch();
        });
    }
    if (UserManager *users = UserManager::instance())
        watch(users, &UserManager::userInfoChanged, [this] { loadInitialData(); });
}

void VocabularyController::onReady()
{
    BaseController::onReady();
    if (AppLifecycleService *lifecycle = AppLifecycleService::to())
        m_lifecycle = connect(lifecycle, &AppLifecycleService::lifecycleStateChanged, this,
                              &VocabularyController::onLifecycleState);
    // Records still within their validity are shown without a request. Otherwise the normal load
    // with its loading indicator runs.
    if (hasCache(m_currentMode) && isCacheValid(m_currentMode)) {
        vocabularyControllerLog(QStringLiteral("使用预加载数据，跳过重新加载"));
        showFromCache(m_currentMode);
    } else {
        loadInitialData();
    }
    addTimer(customBooksWatchMs, true, [this] { watchCustomWordbooks(); });
    addTimer(backgroundStartMs, true, [this] { preloadOtherModes(); });
}

void VocabularyController::onClose()
{
    // The connection would otherwise last as long as this object, and a resume after closing would
    // still start a refresh.
    disconnect(m_lifecycle);
    BaseController::onClose();
}

void VocabularyController::onLifecycleState(const QString &state)
{
    // The service reports changes only, and a window that merely lost the
    // focus stays "resumed": this follows a real return to the window.
    if (state == u"resumed") {
        vocabularyControllerLog(QStringLiteral("应用恢复，开始刷新数据"));
        refreshData();
    } else {
        vocabularyControllerLog(u"应用生命周期: "_qs + state);
    }
}

void VocabularyController::watchCustomWordbooks()
{
    ObservableBool *changed = CustomWordbookChanges::flag();
    if (!changed) {
        vocabularyControllerLog(QStringLiteral("custom_wordbook_changed 事件未注册，跳过监听"));
        return;
    }
    // Every raise, and no reset: another watcher hears it too.
    watch(changed, &ObservableBool::raised, [this](bool value) {
        if (value)
            refreshData();
    });
}

void VocabularyController::setNetworkError(const QString &message)
{
    // The text is set before the flag, so whoever reacts to the flag already finds the message.
    // Clearing goes the other way round and lowers the flag first.
    setNetworkErrorMessage(message.isEmpty() ? defaultNetworkError : message);
    setHasNetworkError(true);
}

void VocabularyController::clearNetworkError()
{
    if (!hasNetworkError())
        return;
    setHasNetworkError(false);
    setNetworkErrorMessage(QString());
}

// Merges into the map and does not clear it, so books missing from the records keep their earlier
// progress. One time is taken for the whole list, so all its records are measured against the same
// moment.
void VocabularyController::computeProgress(const QList<LearningRecordBean> &records)
{
    const QDateTime now = Clock::current().now();
    for (const LearningRecordBean &record : records) {
        const std::optional<LearningProgress> progress = LearningProgress::fromRecord(record, now);
        if (!progress) {
            vocabularyControllerLog(QStringLiteral("跳过没有词书的学习记录"));
            continue;
        }
        if (progress->vocabularyBookId.isEmpty()) {
            vocabularyControllerLog(QStringLiteral("警告: wordbookId 为空，无法更新进度映射"));
            continue;
        }
        m_bookProgress.insert(progress->vocabularyBookId, *progress);
    }
}

// Rebuilds the cards from the records. Progress is copied into each card, so computeProgress has
// to run first, and a later change to the map shows only after another call. A record without a
// word book stays in the stored list but gets no card.
void VocabularyController::setBooks(QList<LearningRecordBean> records)
{
    m_userVocabularyBooks = std::move(records);
    QList<VocabularyBookItem> items;
    for (const LearningRecordBean &record : std::as_const(m_userVocabularyBooks)) {
        if (!record.wordbook)
            continue;
        const Wordbook &book = *record.wordbook;
        VocabularyBookItem item;
        item.recordBookId = record.wordbookId.value_or(QString());
        item.wordbookId = book.wordbookId.value_or(QString());
        item.title = book.title.value_or(QString());
        item.category = optionalText(book.category);
        // Whole counts are handed on as integers, so 1200.0 becomes 1200, while a fractional count
        // stays a double. Without a count the QVariant stays invalid.
        if (book.wordCount)
            item.wordCount = book.wordCount->isInteger() ? QVariant(qint64(book.wordCount->toDouble()))
                                                          : QVariant(book.wordCount->toDouble());
        item.authorName = book.authorName.value_or(QString());
        item.reviewStatus = optionalText(book.reviewStatus);
        item.reviewed = VocabularyMapperUtils::isReviewed(book.reviewStatus);
        // Progress is looked up by the record's own book id, not by the id of the nested word
        // book.
        if (const std::optional<LearningProgress> progress = getBookProgress(item.recordBookId)) {
            item.hasProgress = true;
            item.progress = *progress;
        }
        items.append(item);
    }
    m_books.setItems(std::move(items));
    Q_EMIT userVocabularyBooksChanged();
    Q_EMIT bookProgressChanged();
}

void VocabularyController::showFromCache(LearningMode mode)
{
    const auto it = m_cachedRecords.constFind(mode);
    if (it == m_cachedRecords.cend()) {
        setBooks({});
        return;
    }
    // Preloading stores only the records, so their progress has to be worked out here before the
    // cards are built.
    computeProgress(*it);
    setBooks(*it);
}

QCoro::Task<> VocabularyController::loadSelectedMode(bool light)
{
    clearNetworkError();
    // A signed-out request would only meet the ended-session answer.
    if (!signedIn())
        co_return;
    // The user can switch modes during the request. The copy makes sure the answer is cached under
    // the mode it was asked for.
    const LearningMode mode = m_currentMode;
    QPointer self = this;
    const VocabularyApi api(m_http);
    const QString wire = LearningModes::wireName(mode);
    const ApiResult<QList<LearningRecordBean>> result = co_await api.getLearningRecords(wire);
    if (!self)
        co_return;
    // No answer, or an answer without a body, raises the network error. The second case passes an
    // empty text and so gets the default message. Only the light form falls back to the cache, and
    // only while the mode is still selected.
    if (!result.answered() || !result.body) {
        setNetworkError(result.answered() ? QString() : result.failureText(defaultNetworkError));
        if (light && mode == m_currentMode && hasCache(mode))
            showFromCache(mode);
        co_return;
    }
    // A refusal by the server is only logged: the cards and the cache stay as they were, and no
    // network error is raised.
    if (!result.isSuccess()) {
        const QString message = result.message();
        vocabularyControllerLog(u"业务错误: "_qs + (message.isEmpty() ? u"获取学习记录失败"_qs : message));
        co_return;
    }
    const QList<LearningRecordBean> records = result.data() ? *result.data() : QList<LearningRecordBean>();
    // An empty answer clears the cards but is not cached, so a mode without an entry is asked for
    // again at the next switch.
    if (records.isEmpty()) {
        vocabularyControllerLog(QStringLiteral("API返回数据为空"));
        if (mode == m_currentMode)
            setBooks({});
        clearNetworkError();
        co_return;
    }
    computeProgress(records);
    m_cachedRecords.insert(mode, records);
    m_cacheTimestamps.insert(mode, Clock::current().nowMs());
    // An answer for a mode the user has left since fills only its cache.
    if (mode == m_currentMode)
        setBooks(records);
    clearNetworkError();
    vocabularyControllerLog(
        u"已加载"_qs + LearningModes::displayName(mode) + u"词书: "_qs + QString::number(records.size()));
}

QCoro::Task<> VocabularyController::loadInitialData()
{
    QPointer self = this;
    showLoading(QStringLiteral("加载中..."));
    co_await loadSelectedMode(false);
    if (self)
        hideLoading();
}

// Drops the cached records of every mode but requests only the selected one; the others are
// fetched again when they are next opened. The present cards stay visible until the answer
// replaces them.
QCoro::Task<> VocabularyController::refreshData()
{
    QPointer self = this;
    showLoading(QStringLiteral("正在刷新数据..."));
    for (LearningMode mode : LearningModes::all()) {
        m_cachedRecords.remove(mode);
        m_cacheTimestamps.remove(mode);
    }
    co_await loadSelectedMode(false);
    if (self)
        hideLoading();
}

void VocabularyController::switchMode(int index)
{
    if (index < 0 || index >= LearningModes::all().size())
        return;
    switchLearningMode(LearningModes::all().at(index));
}

// Takes one of three paths. A fresh cache is shown and nothing is requested; a stale one, say 31
// minutes old, is shown at once and renewed after 100 ms; without a cache the list is emptied and
// loaded. Choosing the current mode again does nothing.
QCoro::Task<> VocabularyController::switchLearningMode(LearningMode mode)
{
    if (mode == m_currentMode)
        co_return;
    m_currentMode = mode;
    Q_EMIT currentModeChanged();
    vocabularyControllerLog(u"切换学习模式: "_qs + LearningModes::displayName(mode));
    if (hasCache(mode)) {
        showFromCache(mode);
        // The delayed load reads the selected mode when it runs, so after another quick switch it
        // loads the newer mode.
        if (!isCacheValid(mode))
            addTimer(staleRefreshMs, true, [this] { loadSelectedMode(true); });
        co_return;
    }
    QPointer self = this;
    setIsLoading(true);
    // Emptied before the wait, so the previous mode's books are not shown under the newly selected
    // one.
    setBooks({});
    co_await loadSelectedMode(true);
    if (self)
        setIsLoading(false);
}

// Fills the caches of the modes not selected, one request at a time with 500 ms between them.
// Failed or empty answers are skipped without an error, and such a mode is simply loaded when the
// user opens it.
QCoro::Task<> VocabularyController::preloadOtherModes()
{
    QPointer self = this;
    if (!signedIn())
        co_return;
    for (LearningMode mode : LearningModes::all()) {
        // Covers the sleep at the end of the previous round, during which the controller may have
        // been destroyed.
        if (!self)
            co_return;
        if (mode == m_currentMode || isCacheValid(mode))
            continue;
        const VocabularyApi api(m_http);
        const QString wire = LearningModes::wireName(mode);
        const ApiResult<QList<LearningRecordBean>> result = co_await api.getLearningRecords(wire);
        if (!self)
            co_return;
        if (result.isSuccess() && result.data() && !result.data()->isEmpty()) {
            m_cachedRecords.insert(mode, *result.data());
            m_cacheTimestamps.insert(mode, Clock::current().nowMs());
        }
        co_await Timers::sleep(backgroundGapMs);
    }
}

// Requests the whole record list of the selected mode and picks the one book out of it. The id is
// taken by value because the coroutine still needs it after the wait, when a caller's reference
// could be gone. Failures are only logged.
QCoro::Task<> VocabularyController::updateSingleBookProgress(QString wordbookId)
{
    QPointer self = this;
    const LearningMode mode = m_currentMode;
    const VocabularyApi api(m_http);
    const QString wire = LearningModes::wireName(mode);
    const ApiResult<QList<LearningRecordBean>> result = co_await api.getLearningRecords(wire);
    if (!self)
        co_return;
    if (!result.isSuccess()) {
        vocabularyControllerLog(u"获取学习记录失败: "_qs + (result.body ? result.message() : result.statusText));
        co_return;
    }
    if (!result.data() || result.data()->isEmpty()) {
        vocabularyControllerLog(QStringLiteral("API返回数据为空"));
        co_return;
    }
    const QList<LearningRecordBean> &records = *result.data();
    const auto match = std::find_if(records.cbegin(), records.cend(),
                                    [&](const LearningRecordBean &record) { return bookIdOf(record) == wordbookId; });
    // Without a match the first record is used, but its progress is stored under that record's own
    // id, not under the requested one.
    computeProgress({match != records.cend() ? *match : records.constFirst()});
    // Only the book's own record may take its place: the first record of the
    // answer may be another book.
    if (match != records.cend()) {
        const auto replaceIn = [&](QList<LearningRecordBean> &list) {
            for (LearningRecordBean &record : list) {
                if (bookIdOf(record) == wordbookId)
                    record = *match;
            }
        };
        if (mode == m_currentMode) {
            QList<LearningRecordBean> books = m_userVocabularyBooks;
            replaceIn(books);
            m_userVocabularyBooks = books;
        }
        // The cached copy is updated as well, or switching away and back would bring the old
        // progress back. Its timestamp is left alone, because the rest of the entry has not become
        // newer.
        if (const auto cached = m_cachedRecords.find(mode); cached != m_cachedRecords.end())
            replaceIn(*cached);
    }
    // Rebuilds the cards even when no record was replaced, since each card holds a copy of its
    // progress.
    setBooks(m_userVocabularyBooks);
}

QCoro::Task<bool> VocabularyController::removeVocabularyBook(QString wordbookId)
{
    // One removal runs at a time: a second call returns false at once and leaves the first one's
    // deletingBookId untouched.
    if (isDeleting())
        co_return false;
    QPointer self = this;
    setIsDeleting(true);
    setDeletingBookId(wordbookId);
    const VocabularyApi api(m_http);
    const ApiResult<Ack> result = co_await api.deleteWordbook(wordbookId);
    if (!self)
        co_return false;
    bool removed = false;
    // The card disappears before the reload starts. The caches of all modes are dropped because
    // another mode may list the same book, and a switch would show it again. The result tells of
    // the deletion alone, so a failed reload still returns true.
    if (result.isSuccess()) {
        QList<LearningRecordBean> books = m_userVocabularyBooks;
        books.removeIf([&](const LearningRecordBean &record) { return bookIdOf(record) == wordbookId; });
        setBooks(std::move(books));
        _clearAllCache();
        co_await loadSelectedMode(false);
        if (!self)
            co_return false;
        ToastUtils::showSuccess(QStringLiteral("词书删除成功"));
        removed = true;
    } else if (!result.answered()) {
        ToastUtils::showError(QStringLiteral("删除失败，请稍后重试"));
    } else {
        ToastUtils::showError(result.failureText(QStringLiteral("删除失败")));
    }
    // Reached after success and failure alike. Without it, isDeleting would stay set and block
    // later removals.
    setIsDeleting(false);
    setDeletingBookId(QString());
    co_return removed;
}

void VocabularyController::startLearning(const QString &bookId, bool isReviewMode)
{
    LearningLaunch{m_currentMode, bookId, isReviewMode, {}}.open();
}

// Forgets the previous user's caches, progress, cards and deletion state. The selected learning
// mode is kept.
void VocabularyController::resetForUserSwitch()
{
    _clearAllCache();
    m_bookProgress.clear();
    setBooks({});
    setIsDeleting(false);
    setDeletingBookId(QString());
}

// Both maps are cleared together: isCacheValid looks only at timestamps, so one left behind would
// make preloading skip a mode that has no records. The visible cards are not touched.
void VocabularyController::_clearAllCache()
{
    m_cachedRecords.clear();
    m_cacheTimestamps.clear();
}
