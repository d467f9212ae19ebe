/*
 * Runs the web engine's setup step, then slides in a QML page from the resources with the address
 * and title as properties; the task yields the navigation's result.
 */
#include "web_view_pages.h"

#include "framework/page_animation_utils.h"
#include "webview/web_engine_setup.h"

QUrl WebViewPages::pageUrl()
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Queyan/WebView/WebViewPage.qml"));
}

QCoro::Task<QVariant> WebViewPages::open(QString address, QString title)
{
    WebEngineSetup::beforeFirstWebView();
    QVariantMap properties;
    properties.insert(QStringLiteral("address"), address);
    properties.insert(QStringLiteral("title"), title);
    co_return co_await PageAnimationUtils::navigateWithSlide(pageUrl(), properties);
}
