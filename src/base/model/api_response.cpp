/*
 * Logs the failures of the envelope decoders and renders answers as text, with the values of the
 * response keys masked while the answer is still JSON.
 */
#include "api_response.h"

#include "base/credential_mask.h"
#include "logging/log_utils.h"

namespace ApiResponseLog {

void conversionFailed(const QString &error, const Json &json)
{
    LogUtils::printErrorStack(u"ApiResponse.fromJson 解析失败: " + error, LogUtils::currentStack(),
                              QStringLiteral("ApiResponse"));
    LogUtils::printLog(QStringLiteral("ApiResponse"),
                       u"原始数据: " + jsonText(CredentialMask::masked(json, CredentialMask::responseKeys())));
}

void listItemFailed(const QString &error, const Json &item)
{
    LogUtils::printLog(QStringLiteral("ApiResponse.list"),
                       u"解析列表项失败: " + error + u", item: "
                           + jsonText(CredentialMask::masked(item, CredentialMask::responseKeys())));
}

QString maskedExcerpt(const Json &value)
{
    // Masked first and cut to 200 characters second, so a credential that the cut would split is
    // already replaced.
    return jsonText(CredentialMask::masked(value, CredentialMask::responseKeys())).left(200);
}

QString maskedText(const std::optional<Json> &json)
{
    return json ? jsonText(CredentialMask::masked(*json, CredentialMask::responseKeys())) : QStringLiteral("null");
}

} // namespace ApiResponseLog
