/*
 * Drives the web page state without a view and checks where an address ends up: loaded inside,
 * handed to the desktop, kept as a deep link or refused with or without a toast. An opener that
 * only records stands in for the desktop, and signal spies collect the toasts. Hand-overs to the
 * desktop are queued, so the event loop has to run before the recorded addresses are read. A
 * second test class asks for the notification permission over the session bus while it takes and
 * gives up the notification service's name.
 */
#include "fake_clock.h"
#include "framework/notice_center.h"
#include "framework/registry.h"
#include "platform/notification_permission.h"
#include "shell/deep_link_service.h"
#include "test_support.h"
#include "webview/web_link_policy.h"
#include "webview/web_view_page_state.h"

#include <QCoroTask>
#include <QDBusConnection>
#include <QSignalSpy>
#include <QTest>

using Decision = WebLinkPolicy::Decision;
// A QTest data column needs its type known as a metatype. The macro belongs at global scope,
// before the first column of this type.
Q_DECLARE_METATYPE(WebLinkPolicy::Decision)

namespace {
// What the desktop was asked to open; it opens nothing.
struct RecordingOpener
{
    QList<QUrl> opened;
    // Read at the time of each call, so a test can change it after the opener has been installed.
    bool answer = true;
    WebViewPageState::Opener previous;

    RecordingOpener()
    {
        // The lambda holds this object's address, so the object must stay where it is while
        // installed. Setting an opener returns the one before, which the destructor puts back;
        // otherwise later tests would call into a dead object.
        previous = WebViewPageState::setExternalOpener([this](const QUrl &url) {
            opened.append(url);
            return answer;
        });
    }
    ~RecordingOpener() { WebViewPageState::setExternalOpener(previous); }
};

// Each recorded signal carries a map as its first argument; only its message is kept, in the order
// shown. No toasts give an empty list.
QStringList toastMessages(const QSignalSpy &spy)
{
    QStringList messages;
    for (const QList<QVariant> &call : spy)
        messages.append(call.constFirst().toMap().value(QStringLiteral("message")).toString());
    return messages;
}
} // namespace

// The scheme decisions, what each one does, and the load errors, without a view.
class TestWebLinkPolicy : public QObject
{
    Q_OBJECT

private:
    // Toasts repeat only after 5 s of this clock; each test starts later.
    FakeClock m_clock;

private Q_SLOTS:
    void init()
    {
        // QTest calls this before each data row as well, and the clock is kept between them. The
        // 60 s step is well past the 5 s in which a repeated toast is held back, so a row
        // expecting the same message as the last one still sees it.
        m_clock.advance(60'000);
        // A new service per row, dropped again in cleanup(), keeps a pending link from showing up
        // in the next row.
        Registry::instance().put<DeepLinkService>(new DeepLinkService);
    }
    void cleanup() { TestSupport::resetRegistry(); }

    void decide_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<Decision>("decision");
        QTest::addRow("http") << "http://www.queyan.example/a.html" << Decision::LoadInside;
        QTest::addRow("https") << "https://www.queyan.example/xy/ysxy.html" << Decision::LoadInside;
        // QUrl turns the scheme into lower case when it parses, so capitals do not change the
        // decision.
        QTest::addRow("HTTPS in capitals") << "HTTPS://WWW.QUEYAN.EXAMPLE/" << Decision::LoadInside;
        // The scheme alone is not enough: this parses as http with a path and no host.
        QTest::addRow("http without host") << "http:relative" << Decision::Refuse;
        QTest::addRow("mailto") << "mailto:help@queyan.example" << Decision::OpenOutside;
        QTest::addRow("tel") << "tel:+86-10-12345678" << Decision::OpenOutside;
        QTest::addRow("queyan") << "queyan://word/привет" << Decision::DeepLink;
        QTest::addRow("russian") << "RUSSIAN://grammar/7" << Decision::DeepLink;
        QTest::addRow("file") << "file:///etc/passwd" << Decision::Refuse;
        QTest::addRow("javascript") << "javascript:alert(document.cookie)" << Decision::Refuse;
        QTest::addRow("data") << "data:text/html,<script>alert(1)</script>" << Decision::Refuse;
        QTest::addRow("unknown handler") << "steam://run/1" << Decision::Refuse;
        QTest::addRow("empty") << "" << Decision::Refuse;
    }

    void decide()
    {
        QFETCH(QString, address);
        QFETCH(Decision, decision);
        QCOMPARE(WebLinkPolicy::decide(QUrl(address)), decision);
    }

    void linksGoWhereTheyMay_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("clicked");
        // "link" in the main frame, "frame" for a link in a child frame,
        // "redirect" for an address the main frame reached otherwise.
        QTest::addColumn<QString>("origin");
        // loadsInside is what followLink() returns; the next three columns are effects seen
        // afterwards. An address can be turned down with all of them empty, as the mailto rows
        // without a click show.
        QTest::addColumn<bool>("loadsInside");
        QTest::addColumn<bool>("openedOutside");
        QTest::addColumn<bool>("deepLinked");
        QTest::addColumn<QStringList>("toasts");
        const QStringList none;
        const QStringList refused{u"无法打开链接"_qs};
        QTest::addRow("https stays") << "https://www.queyan.example/" << false << "link" << true << false << false
                                     << none;
        QTest::addRow("https in a frame stays") << "https://www.queyan.example/" << false << "frame" << true << false
                                                << false << none;
        QTest::addRow("clicked mailto to the desktop") << "mailto:help@queyan.example" << true << "link" << false
                                                       << true << false << none;
        // The policy's decision for mailto is to open outside, yet without a user action nothing
        // leaves, and no toast is shown either.
        QTest::addRow("mailto without a click refused") << "mailto:help@queyan.example" << false << "link" << false
                                                        << false << false << none;
        // A noted click does not help here: leaving for the desktop also needs the main frame and
        // a real link, as this row and the next show.
        QTest::addRow("tel from a frame refused, click or not") << "tel:10086" << true << "frame" << false << false
                                                                << false << none;
        QTest::addRow("mailto by a redirect refused, click or not") << "mailto:help@queyan.example" << true
                                                                    << "redirect" << false << false << false << none;
        // Unlike mailto, a deep link needs no user action.
        QTest::addRow("queyan to deep links") << "queyan://home" << false << "link" << false << false << true << none;
        QTest::addRow("file refused") << "file:///etc/passwd" << true << "link" << false << false << false << refused;
        QTest::addRow("javascript refused") << "javascript:void(0)" << true << "link" << false << false << false
                                            << refused;
        QTest::addRow("data refused") << "data:text/html,<b>x</b>" << true << "link" << false << false << false
                                      << refused;
        QTest::addRow("unknown scheme refused") << "steam://run/1" << true << "link" << false << false << false
                                                << refused;
        // The same address in the main frame gives a toast; a child frame is refused without one.
        QTest::addRow("file in a frame refused quietly") << "file:///etc/passwd" << false << "frame" << false << false
                                                         << false << none;
    }

    void linksGoWhereTheyMay()
    {
        QFETCH(QString, address);
        QFETCH(bool, clicked);
        QFETCH(QString, origin);
        QFETCH(bool, loadsInside);
        QFETCH(bool, openedOutside);
        QFETCH(bool, deepLinked);
        QFETCH(QStringList, toasts);
        RecordingOpener opener;
        QSignalSpy shown(&NoticeCenter::instance(), &NoticeCenter::toastRequested);
        WebViewPageState state;
        // Has to come before followLink(), which looks for a recent user action when it decides.
        if (clicked)
            state.noteUserAction();
        // The two flags are "main frame" and "is a link": "link" gives true, true; "frame" gives
        // false, true; "redirect" gives true, false.
        QCOMPARE(state.followLink(QUrl(address), origin != u"frame", origin != u"redirect"), loadsInside);
        QCoreApplication::processEvents(); // the hand-over is queued
        // Comparing the whole list also catches an address handed over twice or altered on the
        // way.
        QCOMPARE(opener.opened, openedOutside ? QList<QUrl>{QUrl(address)} : QList<QUrl>{});
        const QString pending = Registry::instance().find<DeepLinkService>()->pendingLink();
        QCOMPARE(pending, deepLinked ? address : QString());
        // A refusal says why nothing happened.
        QCOMPARE(toastMessages(shown), toasts);
    }

    void oneUserActionLetsOneLinkLeave_data()
    {
        QTest::addColumn<qint64>("delayMs");
        QTest::addColumn<int>("opened");
        QTest::addRow("at once") << qint64(0) << 1;
        // The end of the window still counts: a delay of exactly userActionWindowMs lets the link
        // out, one millisecond more does not.
        QTest::addRow("at the end of the window") << WebViewPageState::userActionWindowMs << 1;
        QTest::addRow("after the window") << WebViewPageState::userActionWindowMs + 1 << 0;
    }

    void oneUserActionLetsOneLinkLeave()
    {
        QFETCH(qint64, delayMs);
        QFETCH(int, opened);
        RecordingOpener opener;
        WebViewPageState state;
        // Noted once for six links. The first link uses the action up, so the count is 1 and not
        // 6; after the window it is 0.
        state.noteUserAction();
        m_clock.advance(delayMs);
        // A page that answers one click with a burst of links gets one of them out.
        for (int i = 0; i < 6; ++i)
            state.followLink(QUrl(QStringLiteral("mailto:burst%1@queyan.example").arg(i)));
        QCoreApplication::processEvents();
        QCOMPARE(opener.opened.size(), opened);
    }

    void desktopThatCannotOpenSaysSo()
    {
        RecordingOpener opener;
        opener.answer = false;
        QSignalSpy toasts(&NoticeCenter::instance(), &NoticeCenter::toastRequested);
        WebViewPageState state;
        state.noteUserAction();
        // False means only that the page must not load the address itself. It says nothing of the
        // desktop's answer, which comes later from the queued hand-over, so the toast is waited
        // for.
        QVERIFY(!state.followLink(QUrl(QStringLiteral("tel:10086"))));
        QTRY_COMPARE(toastMessages(toasts), QStringList{u"无法打开链接"_qs});
    }

    void openInBrowserOnlyForWebPages_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("desktopAnswer");
        // Tells whether the desktop was asked, not whether it succeeded: in the row where it
        // refuses, the opener is still called once.
        QTest::addColumn<bool>("opened");
        QTest::addColumn<QString>("toast");
        QTest::addRow("https") << "https://www.queyan.example/xy/yhxy.html" << true << true << "已在浏览器中打开";
        QTest::addRow("desktop refuses") << "https://www.queyan.example/" << false << true
                                         << "无法打开链接，请使用外部浏览器打开";
        // A file never reaches the opener, though it would have answered true; the toast is the
        // same as for a desktop that refuses.
        QTest::addRow("file") << "file:///etc/passwd" << true << false << "无法打开链接，请使用外部浏览器打开";
        QTest::addRow("mailto") << "mailto:a@b.example" << true << false << "无法打开链接，请使用外部浏览器打开";
    }

    void openInBrowserOnlyForWebPages()
    {
        QFETCH(QString, address);
        QFETCH(bool, desktopAnswer);
        QFETCH(bool, opened);
        QFETCH(QString, toast);
        RecordingOpener opener;
        opener.answer = desktopAnswer;
        QSignalSpy toasts(&NoticeCenter::instance(), &NoticeCenter::toastRequested);
        WebViewPageState state;
        state.setAddress(address);
        // No user action is noted first: this call goes out without one, unlike a link followed in
        // the page.
        state.openInExternalBrowser();
        QCOMPARE(opener.opened.size() == 1, opened);
        QCOMPARE(toastMessages(toasts), QStringList{toast});
    }

    void resourceErrors_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QStringList>("toasts");
        QTest::addRow("-1 ignored") << -1 << QStringList{};
        QTest::addRow("0 ignored") << 0 << QStringList{};
        // Negative codes stay off the screen. The text passed is "Not Found" in every row, so the
        // code alone decides whether a toast appears.
        QTest::addRow("network error only logged") << -105 << QStringList{};
        QTest::addRow("HTTP status shown") << 404 << QStringList{u"加载失败: Not Found"_qs};
    }

    void resourceErrors()
    {
        QFETCH(int, code);
        QFETCH(QStringList, toasts);
        QSignalSpy spy(&NoticeCenter::instance(), &NoticeCenter::toastRequested);
        WebViewPageState::reportResourceError(code, QStringLiteral("Not Found"));
        QCOMPARE(toastMessages(spy), toasts);
    }

    void addressThatIsNoWebPageIsNeverLoaded_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("loads");
        QTest::addRow("https") << "https://www.queyan.example/xy/ysxy.html" << true;
        QTest::addRow("file") << "file:///etc/passwd" << false;
        QTest::addRow("not an address") << "http://[::1" << false;
    }

    void addressThatIsNoWebPageIsNeverLoaded()
    {
        QFETCH(QString, address);
        QFETCH(bool, loads);
        QSignalSpy toasts(&NoticeCenter::instance(), &NoticeCenter::toastRequested);
        WebViewPageState state;
        // Connected before the address is set, so that no request can slip by unseen.
        QSignalSpy requested(&state, &WebViewPageState::loadRequested);
        state.setAddress(address);
        state.loadAfterFirstFrame();
        // Waits for either outcome, because the answer need not come at once. The checks below
        // then tell which one it was, and that the other did not happen.
        QTRY_VERIFY(requested.size() == 1 || !toasts.isEmpty());
        QCOMPARE(requested.size(), loads ? 1 : 0);
        QCOMPARE(toastMessages(toasts), loads ? QStringList{} : QStringList{u"加载页面失败，请稍后重试"_qs});
        // No view is attached to report an end, so an accepted address is still loading here; a
        // refused one must not leave the state loading.
        QCOMPARE(state.isLoading(), loads);
    }
};
QY_REGISTER_TEST(TestWebLinkPolicy);

// The desktop's notification permission over the private session bus of this test.
class TestNotificationPermissionBus : public QObject
{
    Q_OBJECT

    static NotificationPermission::Status statusNow()
    {
        std::optional<Result<NotificationPermission::Status>> answer;
        QCoro::connect(NotificationPermission::fromSessionBus(), qApp, [&answer](auto result) { answer = result; });
        // No answer in time and a failed one both become restricted, which no check below expects,
        // so either fails the test instead of passing as denied.
        if (!QTest::qWaitFor([&answer] { return answer.has_value(); }, TestSupport::patienceMs) || !answer->ok())
            return NotificationPermission::Status::restricted;
        return answer->value();
    }

private Q_SLOTS:
    void grantedOnlyWhileAServiceIsThere()
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected())
            QSKIP("no session bus (run under dbus-run-session)");
        // Nobody owns the notification name yet, as the bus is private to this test; on a
        // desktop's own bus a running service would already give granted.
        QCOMPARE(statusNow(), NotificationPermission::Status::denied);
        // Owning the name is enough: the test registers no object behind it.
        QVERIFY(bus.registerService(QStringLiteral("org.freedesktop.Notifications")));
        QCOMPARE(statusNow(), NotificationPermission::Status::granted);
        QVERIFY(bus.unregisterService(QStringLiteral("org.freedesktop.Notifications")));
        // Asked anew after the name is released, so an earlier granted must not be remembered.
        QCOMPARE(statusNow(), NotificationPermission::Status::denied);
    }
};
QY_REGISTER_TEST(TestNotificationPermissionBus);

#include "tst_web_link_policy.moc"
