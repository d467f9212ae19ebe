#include "design/font_size_service.h"
#include "design/system_color_scheme.h"
#include "design/theme_service.h"
#include "fake_clock.h"
#include "fake_http_server.h"
#include "framework/navigation.h"
#include "framework/notice_center.h"
#include "framework/registry.h"
#include "logging/log_write_utils.h"
#include "navigation_fixture.h"
#include "test_paths.h"
#include "test_support.h"
#include "webview/web_view_page_state.h"
#include "webview/web_view_pages.h"

#include <QFile>
#include <QPointer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTcpServer>
#include <QRegularExpression>
#include <QTest>

namespace {
// A desktop that prefers light, without asking the portal.
class LightDesktop : public SystemColorScheme
{
public:
    bool isDark() const override { return false; }
};

// Three links as bands 100 px high, so a test clicks them where they are.
const QByteArray linkPage = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>测试</title>"
                            "<style>body{margin:0} a{display:block;height:100px}</style></head><body>"
                            "<a id=\"mail\" href=\"mailto:help@queyan.example\">邮件</a>"
                            "<a id=\"file\" href=\"file:///etc/passwd\">文件</a>"
                            "<a id=\"next\" href=\"/next.html\">下一页</a>"
                            "</body></html>";
enum class Link { Mail, File, Next };

// A page that tries to leave by itself: an iframe, then the page's own
// script, send the location to the desktop's handlers over and over, without
// any click. The page then moves on to a page with a link of its own: the
// engine hands the frame's tries to the program in order but can be late
// with them on a busy machine, so only that move says they are all done.
const QByteArray pushyPage =
    "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>"
    "<iframe srcdoc=\"<script>let n=0; const t=setInterval(()=>{location='tel:1000'+n;"
    " if(++n==6) {clearInterval(t); parent.postMessage('framed','*')}},50)</script>\"></iframe>"
    "<script>addEventListener('message',()=>{let n=0; const t=setInterval(()=>{"
    "location='mailto:script'+n+'@queyan.example';"
    " if(++n==6) {clearInterval(t); setTimeout(()=>{location='/clicked.html'},100)}},50)})</script></body></html>";
const QByteArray clickedPage = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><style>body{margin:0}"
                               " a{display:block;height:100px}</style></head><body>"
                               "<a id=\"mail\" href=\"mailto:clicked@queyan.example\">邮件</a></body></html>";

// Two thousand console lines, each trying to pass for records of the program's own.
const QByteArray floodPage = "<!DOCTYPE html><html><body><script>"
                             "for (let i = 0; i < 2000; ++i) console.warn('flood ' + i + '\\n\\n23:59:59 tag: - "
                             "ErrorStack\\n forged');"
                             "</script></body></html>";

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
    // Polled in short waits: one long wait for events can stay busy past
    // its deadline while a page floods the view with messages.
    bool loaded() const
    {
        const auto done = [this] { return state() && !state()->isLoading() && state()->progress() == 100; };
        for (QDeadlineTimer deadline(TestSupport::patienceMs); !deadline.hasExpired(); QTest::qWait(50)) {
            if (done())
                return true;
        }
        return done();
    }
    // A real click of the mouse, as the user makes it.
    void clickLink(Link link) const
    {
        auto *item = qobject_cast<QQuickItem *>(view());
        m_fixture->clickAt(item->mapToScene(QPointF(40, 50 + 100 * int(link))));
    }
    QString logText() const { return TestSupport::readFile(LogWriteUtils::getIns().logFilePath()); }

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

        clickLink(Link::Mail);
        QTRY_COMPARE(m_opened, QList<QUrl>{QUrl(QStringLiteral("mailto:help@queyan.example"))});
        clickLink(Link::File);
        QTest::qWait(300); // give a wrongly followed link the time to land
        QCOMPARE(m_opened.size(), 1);
        QCOMPARE(view()->property("url").toUrl(), start);
        QVERIFY(!state()->loadFailed()); // a refused link is no failed page

        // A web link stays inside.
        clickLink(Link::Next);
        QTRY_COMPARE(view()->property("url").toUrl(), QUrl(address(u"/next.html"_qs)));
        QCOMPARE(m_opened.size(), 1);
        QVERIFY(m_fixture->item(QStringLiteral("webViewPage")));
    }

    void onlyTheUsersClickLeavesForTheDesktop()
    {
        m_server->setReply(QStringLiteral("/pushy.html"), html(pushyPage));
        m_server->setReply(QStringLiteral("/clicked.html"), html(clickedPage));
        WebViewPages::open(address(u"/pushy.html"_qs), QStringLiteral("测试页面"));
        // The page's own tries are over once it has moved on (the frame's die with it).
        QTRY_COMPARE(view()->property("url").toUrl(), QUrl(address(u"/clicked.html"_qs)));
        QVERIFY(loaded());
        QTest::qWait(200);
        QCOMPARE(m_opened, QList<QUrl>{});
        QVERIFY(!state()->loadFailed());

        clickLink(Link::Mail);
        QTRY_COMPARE(m_opened, QList<QUrl>{QUrl(QStringLiteral("mailto:clicked@queyan.example"))});
        QTest::qWait(200);
        QCOMPARE(m_opened.size(), 1);
        // Each kind of refusal is logged once, not once per try.
        const QString log = logText();
        QCOMPARE(log.count(u"拒绝未经用户点击的外部链接"_qs), 1);
        QCOMPARE(log.count(u"拒绝子框架打开外部链接"_qs), 1);
    }

    void consoleFloodIsThrottledAndCannotForgeRecords()
    {
        m_server->setReply(QStringLiteral("/flood.html"), html(floodPage));
        // The page's console must not reach Qt's own messages (the program's errors).
        static QStringList qtMessages;
        qtMessages.clear();
        const QtMessageHandler previous =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &message) {
                if (message.contains(u"flood"))
                    qtMessages.append(message);
            });
        const auto restore = qScopeGuard([previous] { qInstallMessageHandler(previous); });
        WebViewPages::open(address(u"/flood.html"_qs), QStringLiteral("测试页面"));
        QVERIFY(loaded());
        QTest::qWait(500);
        QCOMPARE(qtMessages, QStringList{});

        const QString log = logText();
        // Time stands still here, so the throttle lets exactly one through.
        QCOMPARE(log.count(u"页面控制台[警告] flood"_qs), 1);
        QVERIFY(log.contains(u"flood 0\\n\\n23:59:59 tag: - ErrorStack\\n forged"_qs));
        QVERIFY(!log.contains(u"\n23:59:59 tag:"_qs));
    }

    void failedLoadShowsItsOwnView_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("toasts");
        QTest::addRow("refused") << "" << "无法连接到服务器，请检查网络" << QStringList{};
        QTest::addRow("404") << "/missing.html" << "服务器返回错误 404" << QStringList{u"加载失败: 服务器返回错误 404"_qs};
    }

    void failedLoadShowsItsOwnView()
    {
        QFETCH(QString, path);
        QFETCH(QString, text);
        QFETCH(QStringList, toasts);
        m_server->setReply(QStringLiteral("/missing.html"), {.status = 404, .contentType = "text/html"});
        QString target = address(path);
        if (path.isEmpty()) {
            // A port nobody listens on: the connection is refused.
            QTcpServer closed;
            QVERIFY(closed.listen(QHostAddress::LocalHost));
            target = u"http://127.0.0.1:" + QString::number(closed.serverPort()) + u"/page.html";
        }
        QSignalSpy shown(&NoticeCenter::instance(), &NoticeCenter::toastRequested);
        WebViewPages::open(target, QStringLiteral("测试页面"));
        QTRY_VERIFY_WITH_TIMEOUT(state() && state()->loadFailed(), TestSupport::patienceMs);
        QVERIFY(m_fixture->item(QStringLiteral("webViewFailureView"))->isVisible());
        QCOMPARE(m_fixture->item(QStringLiteral("webViewFailureText"))->property("text").toString(), text);
        QStringList messages;
        for (const QList<QVariant> &call : shown)
            messages.append(call.constFirst().toMap().value(QStringLiteral("message")).toString());
        QCOMPARE(messages, toasts);

        // A page that loads puts the view away.
        view()->setProperty("url", QUrl(address(u"/next.html"_qs)));
        QTRY_VERIFY_WITH_TIMEOUT(
            !m_fixture->item(QStringLiteral("webViewFailureView"))->isVisible(), TestSupport::patienceMs);
        QVERIFY(loaded());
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

    // The engine's storage and network context for a page go with it, not
    // with the process.
    void closedPageLetsGoOfItsBrowserSide()
    {
        WebViewPages::open(address(u"/page.html"_qs), QStringLiteral("测试页面"));
        QVERIFY(loaded());
        const QPointer<QObject> profile = view()->property("profile").value<QObject *>();
        QVERIFY(profile);
        QVERIFY(profile->property("offTheRecord").toBool());
        QVERIFY(Navigation::instance().back());
        QVERIFY(NavigationFixture::settle());
        QTRY_VERIFY_WITH_TIMEOUT(!profile, TestSupport::patienceMs);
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
