/*
 * Sends a text to the checking endpoint and turns the outcome into log lines, toasts and an
 * optional answer. checkText() makes the request; textCheckAnswer() takes its result and sorts it
 * into failed, empty, undecodable or decoded.
 */
#include "text_check_api_service.h"

#include "logging/log_utils.h"
#include "widgets/toast_utils.h"

namespace {
const QString textCheckApiTag = QStringLiteral("TextCheckApiService.checkText");

void textCheckApiLog(const QString &message)
{
    LogUtils::printLog(textCheckApiTag, message);
}

// Why the request failed, in the user's words.
QString textCheckFailureText(const ApiResult<TextCheckResponse> &result)
{
    // Without an answer there is no status code to show, so the text comes from the network error;
    // otherwise the HTTP status is named.
    if (!result.answered())
        return NetworkUtils::getNetworkErrorMessage(result.error);
    return u"服务器错误（HTTP " + result.statusCodeText() + u"）"_qs;
}
} // namespace

QCoro::Task<ApiResult<TextCheckResponse>> TextCheckApiService::checkText(TextCheckRequest request) const
{
    const Json body = request.toJson();
    textCheckApiLog(u"开始检查文本: " + jsonText(body));
    textCheckApiLog(u"请求体: " + jsonText(body));
    // The decoder gets the whole body, because success and message are read from the response
    // object itself.
    return post(QStringLiteral("/api/text-check/check"), body, Envelope::wholeBody(&TextCheckResponse::fromJson));
}

std::optional<TextCheckResponse> textCheckAnswer(const ApiResult<TextCheckResponse> &result)
{
    textCheckApiLog(u"响应状态码: " + result.statusCodeText());

    if (!result.ok()) {
        const QString text = textCheckFailureText(result);
        textCheckApiLog(u"API请求失败: " + text);
        // Nothing to say about the program's own cancel.
        if (!text.isEmpty())
            ToastUtils::showError(u"文本检查失败: " + text);
        return std::nullopt;
    }
    const TextCheckResponse *response = result.data();
    // This test comes before the decode error below, so a missing body is reported as empty and
    // not as unreadable.
    if (!response && (result.bodyBytes.isEmpty() || !result.decoderInput())) {
        textCheckApiLog(QStringLiteral("响应数据为空"));
        ToastUtils::showError(QStringLiteral("文本检查失败: 响应数据为空"));
        return std::nullopt;
    }
    textCheckApiLog(u"API响应: " + result.bodyText());
    if (!response) {
        const QString error = result.decodeError.isEmpty() ? QStringLiteral("响应无法解析") : result.decodeError;
        LogUtils::printErrorStack(u"检查文本异常: " + error, LogUtils::currentStack(), textCheckApiTag);
        ToastUtils::showError(u"文本检查异常: " + error);
        return std::nullopt;
    }
    if (response->success) {
        // A successful answer may carry no data and then counts 0; 2 grammar and 1 spelling errors
        // count 3.
        const qsizetype errors
            = response->data ? response->data->grammarErrors.size() + response->data->spellingErrors.size() : 0;
        textCheckApiLog(u"文本检查成功: " + QString::number(errors) + u" 个错误");
    } else {
        textCheckApiLog(u"文本检查失败: " + response->message);
        ToastUtils::showError(response->message);
    }
    // An answer with success false is returned too, after its toast, so a caller has to check
    // success and not just that a value is there.
    return *response;
}
