/*
 * Follows one click from the terms page to a web page served by a local fake server, and looks at
 * the process's own memory map before and after to see when the web engine's library comes in. The
 * environment variable has to be set before the page is opened, as it leads the link to that
 * server.
 */
#include "design/font_size_service.h"
#include "design/theme_service.h"
#include "fake_http_server.h"
#include "framework/registry.h"
#include "navigation_fixture.h"
#include "test_support.h"
#include "webview/web_view_page_state.h"

#include <QFile>
#include <QTest>

namespace {
// On Linux this file lists what is mapped into the process, libraries with their paths. One that
// cannot be opened counts as not mapped.
bool webEngineMapped()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6WebEngine");
}
} // namespace

// The program's own path to the web engine: nothing of it in the process until
// the first web page opens, which loads it through its QML import.
class TestWebEngineOnDemand : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void loadsWithTheFirstWebPage()
    {
        FakeHttpServer server;
        QVERIFY(server.start());
        server.setReply(QStringLiteral("/xy/yhxy.html"),
                        {.body = "<html><head><title>协议</title></head><body>用户服务协议</body></html>",
                         .contentType = "text/html; charset=utf-8"});
        qputenv("QUEYAN_AGREEMENT_BASE_URL", server.baseUrl().toUtf8());
        // Light, without asking the desktop.
        Registry::instance().put<ThemeService>(new ThemeService(nullptr));
        Registry::instance().put<FontSizeService>(new FontSizeService);
        auto fixture = std::make_unique<NavigationFixture>();
        QVERIFY(fixture->startAt(QStringLiteral("/terms-agreement")));
        // The start page is already up here, so it must not pull the engine in. This holds only if
        // nothing earlier in the process loaded it.
        QVERIFY(!webEngineMapped());

        fixture->click(fixture->item(QStringLiteral("termsUserAgreementLink")));
        QTRY_VERIFY(fixture->item(QStringLiteral("webViewPage")));
        auto *state = fixture->item(QStringLiteral("webViewPage"))->findChild<WebViewPageState *>();
        QVERIFY(state);
        QTRY_VERIFY_WITH_TIMEOUT(!state->isLoading() && state->progress() == 100, TestSupport::patienceMs);
        QCOMPARE(server.requestsTo(QStringLiteral("/xy/yhxy.html")).size(), 1);
        QVERIFY(webEngineMapped());

        // The page goes first, while its server still stands and the variable is still set.
        fixture.reset();
        qunsetenv("QUEYAN_AGREEMENT_BASE_URL");
    }
};
QY_REGISTER_TEST(TestWebEngineOnDemand);

#include "tst_web_engine_on_demand.moc"
