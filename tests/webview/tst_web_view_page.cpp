#include "design/font_size_service.h"
#include "design/system_color_scheme.h"
#include "design/theme_service.h"
#include "fake_clock.h"
#include "fake_http_server.h"
#include "framework/navigation.h"
#include "framework/registry.h"
#include "navigation_fixture.h"
#include "test_support.h"
#include "webview/web_view_page_state.h"
#include "webview/web_view_pages.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {
// A desktop that prefers light, without asking the portal.
class LightDesktop : public SystemColorScheme
{
public:
    bool isDark() const override { return false; }
};

const QByteArray linkPage = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>测试</title></head><body>"
                            "<a id=\"mail\" href=\"mailto:help@queyan.example\">邮件</a>"
                            "<a id=\"file\" href=\"file:///etc/passwd\">文件</a>"
                            "<a id=\"next\" href=\"/next.html\">下一页</a>"
                            "</body></html>";

FakeHttpServer::Reply html(const QByteArray &body)
{
    return {.body = body, .contentType = "text/html; charset=utf-8"};
}

QByteArray agreementFile(const QString &name)
{
    QFile file(QStringLiteral(QUEYAN_HTML_DIR "/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

// The web view page in the real root with a real web view, against a local server.
class TestWebViewPage : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<NavigationFixture> m_fixture;
    std::unique_ptr<FakeHttpServer> m_server;
    FakeClock m_clock;
    QList<QUrl> m_opened;
    WebViewPageState::Opener m_previousOpener;

    QString address(const QString &path) const { return m_server->baseUrl() + path; }
    QObject *view() const { return m_fixture->item(QStringLiteral("webView")); }
    WebViewPageState *state() const
    {
        QQuickItem *page = m_fixture->item(QStringLiteral("webViewPage"));
        return page ? page->findChild<WebViewPageState *>() : nullptr;
    }
    bool loaded() const
    {
        return QTest::qWaitFor([this] { return state() && !state()->isLoading() && state()->progress() == 100; }, 15000);
    }
    void clickLink(const QString &id) const
    {
        QMetaObject::invokeMethod(view(), "runJavaScript",
                                  Q_ARG(QString, u"document.getElementById('" + id + u"').click()"));
    }

private Q_SLOTS:
    void init()
    {
        m_clock.advance(60'000);
        m_server = std::make_unique<FakeHttpServer>();
        QVERIFY(m_server->start());
        m_server->setReply(QStringLiteral("/page.html"), html(linkPage));
        m_server->setReply(QStringLiteral("/next.html"), html("<html><body>下一页</body></html>"));
        qputenv("QUEYAN_AGREEMENT_BASE_URL", m_server->baseUrl().toUtf8());
        m_opened.clear();
        m_previousOpener = WebViewPageState::setExternalOpener([this](const QUrl &url) {
            m_opened.append(url);
            return true;
        });
        // The pages draw with the design services, as start-up registers them.
        Registry::instance().put<ThemeService>(new ThemeService(new LightDesktop));
        Registry::instance().put<FontSizeService>(new FontSizeService);
        m_fixture = std::make_unique<NavigationFixture>();
        QVERIFY(m_fixture->startAt(QStringLiteral("/terms-agreement")));
    }
    void cleanup()
    {
        m_fixture.reset();
        m_server.reset();
        qunsetenv("QUEYAN_AGREEMENT_BASE_URL");
        WebViewPageState::setExternalOpener(m_previousOpener);
    }

    void linksThatAreNoWebPagesNeverLeaveThePage()
    {
        WebViewPages::open(address(u"/page.html"_qs), QStringLiteral("测试页面"));
        QVERIFY(loaded());
        QCOMPARE(m_fixture->item(QStringLiteral("appBarTitle"))->property("text").toString(), u"测试页面"_qs);
        const QUrl start = view()->property("url").toUrl();

        clickLink(QStringLiteral("mail"));
        QTRY_COMPARE(m_opened, QList<QUrl>{QUrl(QStringLiteral("mailto:help@queyan.example"))});
        clickLink(QStringLiteral("file"));
        QTest::qWait(300); // give a wrongly followed link the time to land
        QCOMPARE(m_opened.size(), 1);
        QCOMPARE(view()->property("url").toUrl(), start);

        // A web link stays inside.
        clickLink(QStringLiteral("next"));
        QTRY_COMPARE(view()->property("url").toUrl(), QUrl(address(u"/next.html"_qs)));
        QCOMPARE(m_opened.size(), 1);
        QVERIFY(m_fixture->item(QStringLiteral("webViewPage")));
    }

    void openInBrowserButton()
    {
        WebViewPages::open(address(u"/page.html"_qs), QStringLiteral("测试页面"));
        QVERIFY(loaded());
        m_fixture->click(m_fixture->item(QStringLiteral("openInBrowserButton")));
        QTRY_COMPARE(m_opened, QList<QUrl>{QUrl(address(u"/page.html"_qs))});
    }

    void closedBeforeItsFirstFrameNeverLoads()
    {
        WebViewPages::open(address(u"/page.html"_qs), QStringLiteral("测试页面"));
        QVERIFY(Navigation::instance().back());
        QVERIFY(NavigationFixture::settle());
        QTest::qWait(300);
        QVERIFY(m_server->requestsTo(u"/page.html"_qs).isEmpty());
    }

    void termsPagesOpenTheAgreements_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::addRow("user agreement") << "termsUserAgreementLink" << "/xy/yhxy.html" << "用户服务协议";
        QTest::addRow("privacy policy") << "termsPrivacyPolicyLink" << "/xy/ysxy.html" << "隐私保护政策";
    }

    void termsPagesOpenTheAgreements()
    {
        QFETCH(QString, link);
        QFETCH(QString, path);
        QFETCH(QString, title);
        const QByteArray body = agreementFile(path.section(u'/', -1));
        QVERIFY(body.contains("<title>"));
        m_server->setReply(path, html(body));

        m_fixture->click(m_fixture->item(link));
        QTRY_VERIFY(m_fixture->item(QStringLiteral("webViewPage")));
        QVERIFY(loaded());
        QCOMPARE(state()->address(), address(path));
        QCOMPARE(m_fixture->item(QStringLiteral("appBarTitle"))->property("text").toString(), title);
        QCOMPARE(m_server->requestsTo(path).size(), 1);

        // Back on the terms page, its box untouched by the tap on the link.
        QVERIFY(Navigation::instance().back());
        QVERIFY(NavigationFixture::settle());
        QCOMPARE(Navigation::instance().currentRoute(), u"/terms-agreement"_qs);
        QCOMPARE(m_fixture->page()->property("controller").value<QObject *>()->property("isAgreed").toBool(), false);
    }

    // The bundled agreements draw their text in the theme's colours: light
    // text on the dark page, dark text on the light one.
    void agreementsFollowTheTheme_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("dark");
        for (const char *file : {"yhxy.html", "ysxy.html"}) {
            QTest::addRow("%s light", file) << QString::fromLatin1(file) << false;
            QTest::addRow("%s dark", file) << QString::fromLatin1(file) << true;
        }
    }

    void agreementsFollowTheTheme()
    {
        QFETCH(QString, file);
        QFETCH(bool, dark);
        ThemeService *theme = Registry::instance().find<ThemeService>();
        if (theme->isDarkMode() != dark)
            theme->toggleTheme();
        QCOMPARE(theme->isDarkMode(), dark);
        const QString path = u"/xy/"_qs + file;
        m_server->setReply(path, html(agreementFile(file)));
        WebViewPages::open(address(path), QStringLiteral("协议"));
        QVERIFY(loaded());

        // The page reports the colour it draws its text and headings with.
        QMetaObject::invokeMethod(view(), "runJavaScript",
                                  Q_ARG(QString, u"document.title = 'colours ' + getComputedStyle(document.body).color"
                                                 u" + ';' + getComputedStyle(document.querySelector('h2')).color"_qs));
        QTRY_VERIFY(view()->property("title").toString().startsWith(u"colours "));
        const QStringList colours = view()->property("title").toString().mid(8).split(u';');
        QCOMPARE(colours.size(), 2);
        static const QRegularExpression rgb(QStringLiteral("^rgb\\((\\d+), (\\d+), (\\d+)\\)$"));
        for (const QString &colour : colours) {
            const QRegularExpressionMatch match = rgb.match(colour);
            QVERIFY2(match.hasMatch(), qPrintable(colour));
            const QColor drawn(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
            if (dark)
                QVERIFY2(drawn.lightnessF() > 0.75, qPrintable(colour));
            else
                QVERIFY2(drawn.lightnessF() < 0.35, qPrintable(colour));
        }
    }
};
QY_REGISTER_TEST(TestWebViewPage);

#include "tst_web_view_page.moc"
