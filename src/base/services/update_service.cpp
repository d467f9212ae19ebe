/*
 * Fetches the published update configuration, decodes it and logs what it says, without prompting.
 * checkAndHandleUpdate and silentCheckUpdate both go through fetchUpdateConfig, which turns each
 * failure it detects into a log line and an empty optional. The callers therefore test just for
 * presence and, after the wait, for whether the service still exists.
 */
#include "update_service.h"

#include "base/api.h"
#include "base/plain_http.h"
#include "framework/registry.h"
#include "logging/log_utils.h"
#include "platform/package_info.h"

#include <QPointer>

namespace {
const QString updateServiceTag = QStringLiteral("UpdateService");

// Fetching, decoding and logging is all the check does here: its lines go
// to the log file.
void updateServiceLog(const QString &message)
{
    LogUtils::printLog(updateServiceTag, message, {}, LogLevel::Debug, true);
}
} // namespace

// The empty address makes configAddress() derive the real one when a fetch starts.
UpdateService::UpdateService(QObject *parent) : UpdateService(QString(), defaultTimeout, parent) {}

UpdateService::UpdateService(QString configAddress, std::chrono::milliseconds timeout, QObject *parent)
    : Controller(parent), m_configAddress(std::move(configAddress)), m_timeout(timeout)
{
}


QString UpdateService::getCurrentVersion() const
{
    return PackageInfo::app().version;
}

QString UpdateService::configAddress() const
{
    // Worked out per call rather than stored, so a changed web site setting applies from the next
    // fetch.
    return m_configAddress.isEmpty() ? Api::updateBaseUrl() + QStringLiteral("/gx.json") : m_configAddress;
}

QCoro::Task<std::optional<UpdateConfigModel>> UpdateService::fetchUpdateConfig()
{
    const QString address = configAddress();
    updateServiceLog(u"从远程获取更新配置: " + address);
    // Bounded as a whole on real time, as the application server's requests are.
    const QUrl url(address);
    // Members are read before this wait and just locals after it, so the fetch can finish even if
    // the service is deleted meanwhile.
    const HttpAnswer answer = co_await PlainHttp::get(url, m_timeout.count(), PlainHttp::TimeLimit::Exchange);

    // No status code means that no HTTP answer arrived; a timeout gets its own text, other errors
    // keep the one from the answer.
    if (!answer.statusCode) {
        const QString error = answer.error == NetworkErrorKind::Timeout ? u"请求超时"_qs : answer.statusText;
        updateServiceLog(u"获取更新配置异常: " + error);
        co_return std::nullopt;
    }
    // Exactly 200 is accepted, so other success codes such as 204 count as failures too.
    if (*answer.statusCode != 200) {
        updateServiceLog(u"获取更新配置失败: HTTP " + QString::number(*answer.statusCode));
        co_return std::nullopt;
    }
    if (answer.bodyBytes.isEmpty()) {
        updateServiceLog(QStringLiteral("响应数据为空"));
        co_return std::nullopt;
    }
    updateServiceLog(QStringLiteral("配置获取成功"));
    const Json json = decodeJson(answer.bodyBytes, JsonBounds::noSizeBound).value;
    // A body that is valid JSON but not an object, such as an array, fails here with its own
    // message before any field is read.
    Result<UpdateConfigModel> model = json.is_object()
                                          ? UpdateConfigModel::fromJson(json)
                                          : Result<UpdateConfigModel>::failure(QStringLiteral("配置不是 JSON 对象"));
    if (!model) {
        updateServiceLog(u"获取更新配置异常: " + model.error());
        co_return std::nullopt;
    }
    co_return model.value();
}

QCoro::Task<> UpdateService::checkAndHandleUpdate()
{
    updateServiceLog(QStringLiteral("开始检查应用更新"));
    QPointer self = this;
    const std::optional<UpdateConfigModel> config = co_await fetchUpdateConfig();
    // getCurrentVersion() below is a member call, so a service deleted during the wait must stop
    // here.
    if (!self)
        co_return;
    if (!config) {
        updateServiceLog(QStringLiteral("无法获取更新配置"));
        co_return;
    }
    updateServiceLog(u"服务器版本: " + config->version);
    updateServiceLog(u"当前版本: " + getCurrentVersion());
    updateServiceLog(u"是否强制更新: " + (config->isForceUpdate ? u"true"_qs : u"false"_qs));
    // Fixed text: the prompt flags and the version in the configuration do not influence it, not
    // even when isForceUpdate is true.
    updateServiceLog(QStringLiteral("当前平台需要更新: false"));
    updateServiceLog(QStringLiteral("当前平台无需更新提示"));
}

QCoro::Task<bool> UpdateService::silentCheckUpdate()
{
    updateServiceLog(QStringLiteral("静默检查更新"));
    QPointer self = this;
    const std::optional<UpdateConfigModel> config = co_await fetchUpdateConfig();
    if (!self)
        co_return false;
    updateServiceLog(config ? u"当前平台无需更新提示"_qs : u"无法获取更新配置"_qs);
    // The configuration affects the log line alone; the result is false on both paths.
    co_return false;
}
