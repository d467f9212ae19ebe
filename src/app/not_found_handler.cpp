/*
 * Lets the not-found page pass a deep link on instead of treating it as a lost route. The page can
 * test the name with isDeepLink() and then call handOver(), which does not repeat the test.
 */
#include "not_found_handler.h"

#include "framework/registry.h"
#include "logging/log_utils.h"
#include "shell/deep_link_service.h"

#include <QQmlEngine>

#include <exception>

namespace {
const QString notFoundHandlerTag = QStringLiteral("NotFoundPage");
}

NotFoundHandler *NotFoundHandler::create(QQmlEngine *engine, QJSEngine *)
{
    return new NotFoundHandler(engine);
}

bool NotFoundHandler::isDeepLink(const QString &routeName)
{
    return routeName.startsWith(u"queyan://") || routeName.startsWith(u"russian://");
}

void NotFoundHandler::handOver(const QString &routeName)
{
    LogUtils::printLog(notFoundHandlerTag, u"检测到深度链接 URL，交由深度链接服务处理: " + routeName);
    DeepLinkService *service = DeepLinkService::to();
    if (!service) {
        LogUtils::printLog(notFoundHandlerTag, QStringLiteral("处理深度链接失败: 深度链接服务未注册"));
        return;
    }
    try {
        service->handleDeepLink(routeName);
        // Reached only when handleDeepLink() returned without throwing; after an exception the
        // pending link is left as it was.
        service->clearPendingLink();
    } catch (const std::exception &e) {
        LogUtils::printLog(notFoundHandlerTag, u"处理深度链接失败: " + QString::fromUtf8(e.what()));
    }
}
