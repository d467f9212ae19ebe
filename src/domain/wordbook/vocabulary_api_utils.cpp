/*
 * Sends one request to add a store word book and reports the outcome through callbacks, a toast
 * and the awaited result. The loading callback runs before the request. Afterwards one of three
 * endings follows: no readable answer, success, or a refusal by the server. Each hides the loading
 * state first, then runs the caller's result callback, then shows the toast.
 */
#include "vocabulary_api_utils.h"

#include "domain/wordbook/vocabulary_store_api.h"
#include "logging/log_utils.h"
#include "widgets/toast_utils.h"

namespace {
const QString vocabularyApiUtilsTag = QStringLiteral("VocabularyApiUtils");

template<typename F, typename... Args>
void call(const F &callback, Args &&...args)
{
    // A callback left unset is skipped; calling an empty std::function would throw
    // std::bad_function_call.
    if (callback)
        callback(std::forward<Args>(args)...);
}
} // namespace

// The id and the callbacks are taken by value because both are used after the co_await, when the
// caller's own may be gone.
QCoro::Task<bool> VocabularyApiUtils::addWordbook(QString wordbookId, Callbacks callbacks, HttpUtils *http)
{
    LogUtils::printLog(vocabularyApiUtilsTag, u"开始添加词书: " + wordbookId);
    call(callbacks.showLoading, QStringLiteral("添加中..."));
    const ApiResult<Ack> answer = co_await VocabularyStoreApi(http).addWordbook(wordbookId);

    // An answer with an unreadable body ends here too, so the code below deals only with a decoded
    // one.
    if (!answer.answered() || !answer.body) {
        // No answer, or none that could be read.
        const QString failure = answer.answered() ? answer.decodeError : answer.statusText;
        LogUtils::printErrorStack(u"添加词书异常: " + failure, LogUtils::currentStack(), vocabularyApiUtilsTag);
        call(callbacks.hideLoading);
        // The technical reason stays in the log; the caller and the toast get this fixed text.
        const QString message = QStringLiteral("添加词书失败，请稍后重试");
        call(callbacks.onError, message);
        ToastUtils::showError(message);
        co_return false;
    }
    if (answer.isSuccess()) {
        LogUtils::printLog(vocabularyApiUtilsTag, u"API添加成功: " + wordbookId);
        call(callbacks.hideLoading);
        call(callbacks.onSuccess);
        ToastUtils::showSuccess(QStringLiteral("词书已添加到我的词书"));
        co_return true;
    }
    const QString serverMessage = answer.message();
    LogUtils::printLog(vocabularyApiUtilsTag, u"API添加失败: " + serverMessage);
    call(callbacks.hideLoading);
    const QString message = serverMessage.isEmpty() ? QStringLiteral("添加词书失败") : serverMessage;
    call(callbacks.onError, message);
    ToastUtils::showError(message);
    co_return false;
}
