/*
 * Hands the poster service a web-link handler from a noncritical startup step; the handler drops
 * the page's task, and the route handler is left empty.
 */
#include "webview_floor.h"

#include "shell/marketing_poster_service.h"
#include "webview/web_view_pages.h"

Feature webviewFloor()
{
    Feature floor(QStringLiteral("Queyan.WebView"));
    floor.services = {AppService::call(StartupSlot::nonCritical(150), [] {
        MarketingPosterService::setLinks(
            {.openWebPage = [](const QString &address, const QString &title) { WebViewPages::open(address, title); },
             .openRoute = {}});
    })};
    return floor;
}
