/*
 * Mirrors the stored poster choice for a switch. The service is looked up again at each write, and
 * the shown value follows only a successful one.
 */
#include "marketing_poster_toggle_state.h"

#include "logging/log_utils.h"
#include "shell/marketing_poster_service.h"
#include "widgets/toast_utils.h"

MarketingPosterToggleState::MarketingPosterToggleState(QObject *parent) : QObject(parent)
{
    // Without a service the optional stays empty, and shown() falls back to true.
    if (const MarketingPosterService *service = MarketingPosterService::to())
        m_posterEnabled = service->isPosterEnabled();
}

bool MarketingPosterToggleState::serviceAvailable() const
{
    return MarketingPosterService::to() != nullptr;
}

void MarketingPosterToggleState::setEnabled(bool enabled)
{
    MarketingPosterService *service = MarketingPosterService::to();
    if (!service)
        return;
    // A store that refused the write keeps the previous value and no toast.
    if (!service->setPosterEnabled(enabled)) {
        LogUtils::printLog(QStringLiteral("MarketingPosterToggle"), QStringLiteral("营销海报开关保存失败"));
        return;
    }
    // The value changes before the signal, so bindings that read shown() again get the new state.
    m_posterEnabled = enabled;
    Q_EMIT shownChanged();
    ToastUtils::showSuccess(enabled ? QStringLiteral("已开启营销海报显示") : QStringLiteral("已关闭营销海报显示"));
}
