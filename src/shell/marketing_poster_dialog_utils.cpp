#include "marketing_poster_dialog_utils.h"

#include "logging/log_utils.h"

QCoro::Task<> MarketingPosterDialogUtils::showPosterDialog(MarketingPoster poster)
{
    LogUtils::printLog(QStringLiteral("MarketingPosterDialogUtils"), u"营销海报弹窗暂不显示: " + poster.id);
    co_return;
}
