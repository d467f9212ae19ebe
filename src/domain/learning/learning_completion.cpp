/*
 * Tells the word-book tab, or failing that an app-wide flag, that learning progress changed. Two
 * process-wide slots hold the tab's callbacks, one for a single book and one for all of them, each
 * paired with its owner. saveAndRefresh() saves a run and, once it is stored, goes through
 * refreshBookOrMark(), which picks between callback and flag.
 */
#include "learning_completion.h"

#include "domain/learning/learning_record_save_service.h"
#include "framework/observable.h"
#include "framework/registry.h"
#include "logging/log_utils.h"
#include "widgets/toast_utils.h"

namespace {
const QString learningCompletionTag = QStringLiteral("LearningCompletion");

struct Refresh
{
    // Becomes null when the owner is destroyed, which disables the callback without any
    // unregistering.
    QPointer<QObject> owner;
    LearningCompletion::BookRefresh refresh;
};
Refresh &current()
{
    // One slot for the whole process, so a later registration replaces the earlier one, whoever
    // owned it.
    static Refresh refresh;
    return refresh;
}
} // namespace

void LearningCompletion::markCompleted()
{
    if (auto *flag = Registry::instance().find<ObservableBool>(QLatin1String(flagTag)))
        flag->raise(true);
}

void LearningCompletion::setBookRefresh(QObject *owner, BookRefresh refresh)
{
    current() = {owner, std::move(refresh)};
}

bool LearningCompletion::hasBookRefresh()
{
    // Both halves matter: the owner may be gone, and calling an empty std::function throws.
    return current().owner && current().refresh;
}

void LearningCompletion::refreshBook(const QString &bookId)
{
    if (hasBookRefresh())
        current().refresh(bookId);
}

namespace {
struct BooksRefresh
{
    QPointer<QObject> owner;
    std::function<void()> refresh;
};
BooksRefresh &booksRefresh()
{
    static BooksRefresh refresh;
    return refresh;
}
} // namespace

void LearningCompletion::setBooksRefresh(QObject *owner, std::function<void()> refresh)
{
    booksRefresh() = {owner, std::move(refresh)};
}

void LearningCompletion::refreshBooksOrMark()
{
    const BooksRefresh &refresh = booksRefresh();
    if (refresh.owner && refresh.refresh)
        refresh.refresh();
    else
        markCompleted();
}

void LearningCompletion::refreshBookOrMark(const QString &bookId)
{
    // Tested before the book id, so a run without a book still raises the flag when no tab
    // listens, but refreshes nothing when one does.
    if (!hasBookRefresh()) {
        LogUtils::printLog(learningCompletionTag, QStringLiteral("VocabularyController 未注册，使用事件机制刷新"));
        markCompleted();
        return;
    }
    if (bookId.isEmpty()) {
        LogUtils::printLog(learningCompletionTag, QStringLiteral("无词书ID，跳过刷新（可能是空学习记录）"));
        return;
    }
    LogUtils::printLog(learningCompletionTag, QStringLiteral("轻量级刷新：只更新词书 ") + bookId + QStringLiteral(" 的进度"));
    refreshBook(bookId);
}

QCoro::Task<ApiResult<bool>> LearningCompletion::saveAndRefresh(
    QPointer<LearningRecordSaveService> saver, LearningRecordBatch batch)
{
    // The result carries only a status text here, and the learner sees no toast.
    if (!saver) {
        ApiResult<bool> none;
        none.statusText = QStringLiteral("保存服务不可用");
        co_return none;
    }
    // Copied out first because the batch is moved into the save call, and both values are needed
    // after it.
    const QString bookId = batch.wordbookId;
    const QString mode = batch.learningMode;
    ApiResult<bool> result = co_await saver->saveOrKeep(std::move(batch));
    // Only a stored result refreshes the book; otherwise the learner gets a warning and the caller
    // still receives the failed result.
    if (LearningRecordSaveService::stored(result)) {
        LogUtils::printLog(learningCompletionTag, QStringLiteral("学习记录保存成功: ") + mode);
        ToastUtils::showSuccess(QStringLiteral("学习进度已保存"));
        refreshBookOrMark(bookId);
        co_return result;
    }
    LogUtils::printLog(learningCompletionTag,
        QStringLiteral("学习记录保存失败: ") + result.failureText(QStringLiteral("未知错误")));
    ToastUtils::showWarning(QStringLiteral("学习进度保存失败，但不影响学习"));
    co_return result;
}
