/*
 * Opens the poster popup and keeps the shape and state of its image. showPosterDialog decides
 * whether the popup opens now, after a delay or not at all; showDialogInternal opens it, waits for
 * its result and passes a click on to MarketingPosterService. MarketingPosterPopupState works
 * apart from these two: the image callbacks set its ratio and flags, and its box is computed from
 * the window size and that ratio at each read.
 */
#include "marketing_poster_dialog_utils.h"

#include "framework/clock.h"
#include "framework/navigation.h"
#include "logging/log_utils.h"
#include "shell/marketing_poster_service.h"

namespace {
const QString marketingPosterDialogUtilsTag = QStringLiteral("MarketingPosterDialogUtils");
const QString popupTag = QStringLiteral("MarketingPosterDialog");
} // namespace

QCoro::Task<> MarketingPosterDialogUtils::showPosterDialog(MarketingPosterModel poster)
{
    LogUtils::printLog(marketingPosterDialogUtilsTag, u"显示营销海报弹窗: " + poster.title);
    Navigation &navigation = Navigation::instance();
    if (navigation.popupCount() > 0)
        co_return;
    if (navigation.hasWindow()) {
        co_await showDialogInternal(std::move(poster));
        co_return;
    }
    LogUtils::printLog(marketingPosterDialogUtilsTag, QStringLiteral("上下文未就绪，延迟显示营销海报"));
    MarketingPosterService *service = MarketingPosterService::to();
    if (!service)
        co_return;
    // The lambda holds its own copy of the poster, because this coroutine ends right after setting
    // the timer and its parameter goes with it.
    Timers::after(retryDelayMs, service, [poster] {
        if (Navigation::instance().hasWindow())
            showDialogInternal(poster);
    });
}

QCoro::Task<> MarketingPosterDialogUtils::showDialogInternal(MarketingPosterModel poster)
{
    DialogOptions options;
    options.barrierDismissible = true;
    options.barrierColor = QStringLiteral("#80000000"); // black at 50 %
    options.ownBackground = true;
    QVariantMap properties;
    // The popup gets a copy, which leaves the poster whole for the move into handlePosterClick
    // below.
    properties.insert(QStringLiteral("poster"), QVariant::fromValue(poster));
    const QVariant result = co_await Navigation::instance().showDialog(QUrl(dialogUrl), properties, options);
    if (result.toString() != clickResult)
        co_return;
    co_await Timers::sleep(clickDelayMs);
    if (MarketingPosterService *service = MarketingPosterService::to())
        co_await service->handlePosterClick(std::move(poster));
}

MarketingPosterPopupState::MarketingPosterPopupState(QObject *parent) : QObject(parent)
{
    // The box is computed and not stored, so a change of either input has to announce it; without
    // these two links a QML binding on it would keep the old size.
    connect(this, &MarketingPosterPopupState::windowSizeChanged, this, &MarketingPosterPopupState::boxChanged);
    connect(this, &MarketingPosterPopupState::ratioChanged, this, &MarketingPosterPopupState::boxChanged);
}

QSizeF MarketingPosterPopupState::boxFor(QSizeF window, std::optional<qreal> ratio)
{
    const bool tablet = window.width() >= 600 && window.width() < 1200;
    const QSizeF base = tablet ? QSizeF(400, 500) : QSizeF(window.width() * 0.9, window.height() * 0.6);
    if (!ratio || *ratio <= 0)
        return base;
    const qreal r = *ratio;
    // A wide image takes the full base width first. In a 1600 × 600 window the base is 1440 × 360;
    // ratio 2 would need 1440 × 720, so the height limits it and the box is 720 × 360.
    if (r > 1) {
        QSizeF box(base.width(), base.width() / r);
        return box.height() > base.height() ? QSizeF(base.height() * r, base.height()) : box;
    }
    QSizeF box(base.height() * r, base.height());
    return box.width() > base.width() ? QSizeF(base.width(), base.width() / r) : box;
}

void MarketingPosterPopupState::begin(const QString &imageUrl)
{
    if (imageUrl.isEmpty())
        LogUtils::printLog(popupTag, QStringLiteral("海报图片URL为空"));
}

void MarketingPosterPopupState::imageLoaded(qreal width, qreal height)
{
    if (m_imageReady || width <= 0 || height <= 0)
        return;
    // The ratio goes first, so that code reacting to imageReady already reads the final box.
    setRatio(width / height);
    setImageReady(true);
    LogUtils::printLog(popupTag, u"图片加载完成，比例: " + QString::number(m_ratio));
}

void MarketingPosterPopupState::imageFailedWith(const QString &error)
{
    // The first outcome stands: a failure reported after the image became ready changes neither
    // its ratio nor its flags.
    if (m_imageReady)
        return;
    LogUtils::printLog(popupTag, u"图片加载失败: " + error);
    setRatio(failedRatio);
    setImageFailed(true);
    setImageReady(true);
}

void MarketingPosterPopupState::imageShowFailed(const QString &error)
{
    LogUtils::printLog(popupTag, u"图片显示错误: " + error);
    setImageFailed(true);
}
