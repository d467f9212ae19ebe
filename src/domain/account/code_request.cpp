/*
 * Runs one code request at a time and reports its outcome as a toast and a bool. The flags
 * m_sending and m_closed guard the coroutine before and after its wait, and the countdown starts
 * only once a code counts as sent.
 */
#include "code_request.h"

#include "base/code_countdown.h"
#include "logging/log_utils.h"
#include "widgets/toast_utils.h"

#include <QPointer>

#include <algorithm>

CodeRequest::CodeRequest(LoginApi api, int seconds, QObject *parent)
    : QObject(parent), m_api(std::move(api)), m_waitSeconds(seconds), m_countdown(new CodeCountdown(this))
{
    connect(m_countdown, &CodeCountdown::changed, this, &CodeRequest::changed);
}

int CodeRequest::seconds() const
{
    return m_countdown->seconds();
}

void CodeRequest::close()
{
    m_closed = true;
    m_countdown->stop();
}

QCoro::Task<bool> CodeRequest::request(QString address, Texts texts)
{
    if (m_sending || m_closed)
        co_return false;
    m_sending = true;
    // The object may be deleted during the await, so this pointer is checked before any member is
    // touched again.
    QPointer self = this;
    const ApiResult<Ack> result = co_await m_api.sendCode(address);
    if (!self)
        co_return false;
    m_sending = false;
    if (m_closed)
        co_return false;
    if (!result.answered()) {
        LogUtils::printErrorStack(u"发送验证码失败: " + result.statusText, {}, QStringLiteral("CodeRequest"));
        ToastUtils::showError(texts.network);
        co_return false;
    }
    // A listed refusal code also counts as sent, so it starts the wait too.
    const bool sent = result.isSuccess()
        || std::any_of(texts.alsoSent.cbegin(), texts.alsoSent.cend(), [&](int code) { return result.hasCode(code); });
    if (!sent) {
        ToastUtils::showError(texts.refused(result));
        co_return false;
    }
    ToastUtils::showSuccess(texts.sent);
    m_countdown->start(m_waitSeconds);
    co_return true;
}
