/*
 * Drives the sign-in page and its controller against a scripted HTTP server, and checks what the
 * user sees (toast, route, focus) together with what the server received. init() builds a new
 * fixture, registers the WeChat service and the controller and opens the login route; cleanup()
 * takes this down again. A slot ending in _data supplies the rows for the slot of the same name.
 * Tests either fill the controller directly or go through the page's items by click and key.
 * Replies arrive through the event loop, so what follows a request is awaited with the QTRY_
 * macros, while plain checks demand a result at once.
 */
#include "accounts_fixture.h"
#include "modules/auth/login_controller.h"
#include "modules/auth/wechat_login_service.h"
#include "platform/apple_sign_in.h"
#include "test_paths.h"

#include <QTest>

namespace {
// An Apple authorisation that answers as scripted.
class ScriptedAppleSignIn : public AppleSignIn
{
public:
    // The defaults describe a device where Apple sign-in is available and yields an empty
    // credential. A test overwrites just what it needs, before it calls appleLogin().
    Result<bool> available = true;
    Result<AppleIdCredential> credential = AppleIdCredential{};
    // Counts credential requests alone; isAvailable() leaves it untouched. Zero therefore means
    // the controller stopped before asking Apple for a credential.
    int requests = 0;

    // Neither coroutine suspends, so the controller has its answer without a turn of the event
    // loop.
    QCoro::Task<Result<bool>> isAvailable() override { co_return available; }
    QCoro::Task<Result<AppleIdCredential>> requestCredential() override
    {
        ++requests;
        co_return credential;
    }
};

// A WeChat client that always counts as installed, so a "not installed" answer from the service
// can only come from a failed registration.
class CountingWeChatSdk : public WeChatSdk
{
public:
    QList<bool> registrations; // each registration's outcome, in turn; true when none is left
    // Also the index of the next outcome in registrations, which is why it grows after failures as
    // well as successes.
    int registered = 0;

    // The outcome is picked before the count goes up. With {false, true} the first call fails, the
    // second succeeds, and a third would succeed by default.
    QCoro::Task<Status> registerApp(QString, QString) override
    {
        const bool ok = registered < registrations.size() ? registrations.at(registered) : true;
        ++registered;
        co_return ok ? Status::success() : Status::failure(QStringLiteral("注册失败"));
    }
    QCoro::Task<Result<bool>> isWeChatInstalled() override { co_return true; }
};
} // namespace

// The sign-in page: its checks, the request, landing on "/home" signed in,
// the failures, Apple sign-in and the WeChat install check.
class TestSignIn : public QObject
{
    Q_OBJECT

    std::unique_ptr<AccountsFixture> m_fixture;
    // Observes the controller handed to the registry: a QPointer deletes nothing and turns null
    // once the object is gone.
    QPointer<LoginController> m_controller;
    // What setCurrent() returned when a test put in its own Apple implementation. It stays null in
    // tests that leave Apple alone, and cleanup() goes by that.
    std::shared_ptr<AppleSignIn> m_previousApple;

    // Writes straight to the controller, past the page's fields. The agreement can only be
    // toggled, so the current state is compared first; a blind toggle would tick the box for a row
    // that wants it unticked.
    void fill(const QString &email, const QString &password, bool agreed)
    {
        m_controller->setEmail(email);
        m_controller->setPassword(password);
        if (m_controller->isAgreed() != agreed)
            m_controller->toggleAgreement();
    }

private Q_SLOTS:
    // Qt Test calls this before every test function and, in data-driven ones, before every row, so
    // each row gets its own fixture and controller.
    void init()
    {
        // currentTestFunction() leaves out the row's tag, so all rows of one test pass the same
        // name here.
        m_fixture = std::make_unique<AccountsFixture>(QString::fromLatin1(QTest::currentTestFunction()));
        // As the route's binding does: the WeChat sign-in first.
        Registry::instance().put<WeChatLoginService>(new WeChatLoginService);
        // The controller borrows the HTTP client and the user store as raw pointers into the
        // fixture, so the fixture has to stay in place for as long as the controller is used.
        m_controller = Registry::instance().put<LoginController>(
            new LoginController(m_fixture->server.http.get(), m_fixture->session->users.get()));
        // The route carries an encoded target, "/vocabularyStore", in "then". The sign-in tests
        // still expect to end on onlyHome().
        QVERIFY(m_fixture->navigation->startAt(QStringLiteral("/login?then=%2FvocabularyStore")));
        QVERIFY(Navigation::instance().currentRoute().startsWith(u"/login"));
    }
    // Qt Test runs this after a failed check too, so a replaced Apple implementation does not leak
    // into the next test when one stops early.
    void cleanup()
    {
        // Without the null check, every test that never replaced Apple would install a null
        // implementation here.
        if (m_previousApple)
            AppleSignIn::setCurrent(std::move(m_previousApple));
        m_fixture.reset();
    }

    // Several rows break more than one rule, which fixes the order of the checks. "empty e-mail"
    // also lacks the password and the agreement, yet only the address is reported; "empty
    // password" lacks the agreement, yet the password comes first.
    void validation_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("agreed");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<QString>("kind");
        // Two spaces count as an empty address, not as a malformed one.
        QTest::addRow("empty e-mail") << "  " << "" << false << "请输入邮箱地址" << "warning";
        QTest::addRow("malformed e-mail") << "a@b.email" << "" << false << "请输入有效的邮箱地址" << "warning";
        QTest::addRow("non-ASCII e-mail") << "学@qq.com" << "123456" << true << "请输入有效的邮箱地址" << "warning";
        QTest::addRow("empty password") << "a@b.cn" << "" << false << "请输入密码" << "warning";
        // One character short of the minimum. The next row's "123456" has exactly six and gets
        // through to the agreement check, so the two rows pin the limit from both sides.
        QTest::addRow("5 characters") << "a@b.cn" << "12345" << true << "密码至少需要6位字符" << "warning";
        QTest::addRow("agreement missing") << "a@b.cn" << "123456" << false << "请先同意用户协议和隐私政策"
                                           << "info";
    }
    void validation()
    {
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(bool, agreed);
        QFETCH(QString, toast);
        QFETCH(QString, kind);
        fill(email, password, agreed);
        // No event loop turns between this call and the checks, so the toast has to be raised
        // inside login() itself.
        m_controller->login();
        QCOMPARE(m_fixture->lastToast(), toast);
        QCOMPARE(m_fixture->lastToastKind(), kind);
        QVERIFY(!m_controller->isLoading());
        QCOMPARE(m_fixture->requestsTo(u"/api/auth/login"_qs), 0);
    }

    // Typed on the page, tapped twice: one request, trimmed address, password
    // as typed and never in the log, then "/home" alone, signed in.
    void signInFromThePage()
    {
        // Taken before anything is typed, so the search for the password at the end covers the
        // typing as well as the request.
        const TestSupport::LogMark mark;
        NavigationFixture &nav = *m_fixture->navigation;
        // The field passes its text on to the controller with the spaces still in it; the trimming
        // shows only in the request body further down.
        nav.item(QStringLiteral("loginEmailField"))->setProperty("text", u"  learner@queyan.cn "_qs);
        QCOMPARE(m_controller->email(), u"  learner@queyan.cn "_qs);
        QQuickItem *password = nav.item(QStringLiteral("loginPasswordField"));
        // Key events go to the window, which hands them to the focused item; without this call the
        // password would end up elsewhere.
        password->forceActiveFocus();
        for (const char key : QByteArray(" pa55word"))
            QTest::keyClick(nav.window(), key);
        QCOMPARE(m_controller->password(), u" pa55word"_qs);
        nav.click(nav.item(QStringLiteral("accountAgreementBox")));
        QVERIFY(m_controller->isAgreed());

        // Pressed twice before the reply: one request. The second press goes to
        // the same point at once, as a hasty hand's does; waiting for the page
        // to settle first would let the reply send the page away.
        QQuickItem *button = nav.item(QStringLiteral("loginButton"));
        nav.click(button);
        nav.clickAt(button->mapToScene(QPointF(button->width() / 2, button->height() / 2)));
        QTRY_VERIFY(m_fixture->onlyHome());
        QCOMPARE(m_fixture->requestsTo(u"/api/auth/login"_qs), 1);
        // Compares serialised text, so the order of the keys counts as well as the values. The
        // address has lost its outer spaces while the password keeps its leading one.
        QCOMPARE(m_fixture->server.lastBody(u"/api/auth/login"_qs).dump(),
                 std::string(R"({"loginType":"email","email":"learner@queyan.cn","password":" pa55word"})"));
        QVERIFY(m_fixture->auth->isLoggedIn());
        // The token comes from a coroutine, and waitFor() turns the event loop until it has
        // finished; the user id can be read directly.
        QCOMPARE(QCoro::waitFor(m_fixture->session->users->getSessionToken()), u"token-1"_qs);
        QCOMPARE(m_fixture->session->users->getUserid(), u"u-1"_qs);
        QVERIFY(!mark.text().contains(u"pa55word"));
    }

    // Tab reaches every control of the page, each with its ring, in reading
    // order; Shift+Tab walks the same way back.
    void tabReachesEveryControl()
    {
        NavigationFixture &nav = *m_fixture->navigation;
        const QStringList order {u"accountBackButtonTap"_qs, u"loginRegisterLinkTap"_qs, u"loginEmailField"_qs,
            u"loginPasswordField"_qs, u"loginPasswordFieldEyeTap"_qs, u"loginForgotLinkTap"_qs,
            u"accountAgreementBoxTap"_qs, u"accountUserAgreementLinkTap"_qs, u"accountPrivacyPolicyLinkTap"_qs,
            u"loginButtonTap"_qs, u"loginAppleButtonTap"_qs};
        // Qt Quick tells keyboard focus from pointer focus by its reason, so the first control is
        // focused as if Tab had reached it.
        nav.item(order.first())->forceActiveFocus(Qt::TabFocusReason);
        // The starting control is not among the stops that follow it: for 11 names, 10 steps are
        // taken and the first name is put in front.
        QStringList forward = nav.tabStops(int(order.size()) - 1);
        forward.prepend(order.first());
        // Prints the whole path walked on a mismatch, which shows at once where a stop is missing
        // or out of place.
        QVERIFY2(forward == order, qPrintable(forward.join(u", ")));
        // Starts from the last control, where the walk forward ended, so the order of the two
        // walks matters. The 10 stops come nearest first; reversed, with the last control added,
        // they must read like the forward list.
        QStringList back = nav.tabStops(int(order.size()) - 1, true);
        std::reverse(back.begin(), back.end());
        back.append(order.last());
        QCOMPARE(back, order);
    }

    // What each key does on the control that has the focus.
    void keysAct_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("key");
        // One of three fixed words, "agreed", "revealed" or "signed in"; keysAct() takes any other
        // text as the beginning of the route to expect.
        QTest::addColumn<QString>("effect");
        QTest::addRow("Space ticks the box") << "accountAgreementBoxTap" << int(Qt::Key_Space) << "agreed";
        QTest::addRow("Enter ticks the box") << "accountAgreementBoxTap" << int(Qt::Key_Return) << "agreed";
        QTest::addRow("Space shows the password") << "loginPasswordFieldEyeTap" << int(Qt::Key_Space) << "revealed";
        QTest::addRow("Enter on the button signs in") << "loginButtonTap" << int(Qt::Key_Return) << "signed in";
        QTest::addRow("Enter in the password field signs in")
            << "loginPasswordField" << int(Qt::Key_Return) << "signed in";
        // Qt::Key_Enter is the keypad's key, while the other Enter rows send Qt::Key_Return, so
        // both key codes are covered.
        QTest::addRow("Enter in the address field signs in") << "loginEmailField" << int(Qt::Key_Enter) << "signed in";
        QTest::addRow("Enter on the link opens the reset")
            << "loginForgotLinkTap" << int(Qt::Key_Return) << "/retrievePw";
        QTest::addRow("Enter on the link opens registration")
            << "loginRegisterLinkTap" << int(Qt::Key_Return) << "/register";
    }
    void keysAct()
    {
        QFETCH(QString, control);
        QFETCH(int, key);
        QFETCH(QString, effect);
        NavigationFixture &nav = *m_fixture->navigation;
        const bool signIn = effect == u"signed in";
        // Only the sign-in rows get a complete form. In the others the agreement has to start
        // unticked, since the key toggles the box and would otherwise clear it.
        fill(signIn ? u"learner@queyan.cn"_qs : QString(), signIn ? u"pa55word"_qs : QString(), signIn);
        nav.item(control)->forceActiveFocus(Qt::TabFocusReason);
        // Makes sure the focus has landed first; otherwise a focus problem would look like a key
        // that does nothing.
        QCOMPARE(nav.focused(), control);
        nav.key(Qt::Key(key));
        // Ticking the box and showing the password must take effect at once. Signing in and
        // changing the route need turns of the event loop, so those branches wait.
        if (effect == u"agreed")
            QVERIFY(m_controller->isAgreed());
        else if (effect == u"revealed")
            QVERIFY(m_controller->isPasswordVisible());
        else if (signIn)
            QTRY_VERIFY(m_fixture->onlyHome());
        else
            QTRY_VERIFY(Navigation::instance().currentRoute().startsWith(effect));
    }

    // The address list: Down marks a row, Enter takes it and moves on to the
    // password; Esc closes the list and stays on the page.
    void addressListByKeys()
    {
        NavigationFixture &nav = *m_fixture->navigation;
        QQuickItem *field = nav.item(QStringLiteral("loginEmailField"));
        field->forceActiveFocus(Qt::TabFocusReason);
        for (const char key : QByteArray("abc"))
            QTest::keyClick(nav.window(), key);
        QTRY_VERIFY(field->property("listShown").toBool());
        nav.key(Qt::Key_Escape);
        QVERIFY(!field->property("listShown").toBool());
        QVERIFY(Navigation::instance().currentRoute().startsWith(u"/login"));
        QCOMPARE(nav.focused(), u"loginEmailField"_qs);

        // Typing on after Esc opens the list again and extends the same text to "abcd".
        QTest::keyClick(nav.window(), 'd');
        QTRY_VERIFY(field->property("listShown").toBool());
        nav.key(Qt::Key_Down);
        nav.key(Qt::Key_Down);
        nav.key(Qt::Key_Return);
        QCOMPARE(m_controller->email(), u"abcd@163.com"_qs);
        QVERIFY(!field->property("listShown").toBool());
        QCOMPARE(nav.focused(), u"loginPasswordField"_qs);
        // Enter in this field otherwise submits the form, as keysAct() shows; while the list is
        // open the key must go to the list alone.
        QCOMPARE(m_fixture->requestsTo(u"/api/auth/login"_qs), 0);
    }

    // Typing offers the first 8 addresses; a tap fills the field, closes the
    // list and takes the focus away.
    void emailSuggestionChosen()
    {
        NavigationFixture &nav = *m_fixture->navigation;
        QQuickItem *field = nav.item(QStringLiteral("loginEmailField"));
        field->forceActiveFocus();
        for (const char key : QByteArray("abc"))
            QTest::keyClick(nav.window(), key);
        QTRY_VERIFY(field->property("listShown").toBool());
        // The property holds all 31 candidates, but only rows 0 to 7 are created:
        // emailSuggestion_7 is the eighth and last, and emailSuggestion_8 must not exist.
        QCOMPARE(field->property("suggestions").toStringList().size(), 31);
        QTRY_VERIFY(nav.item(QStringLiteral("emailSuggestion_7")));
        QVERIFY(!nav.item(QStringLiteral("emailSuggestion_8")));

        nav.click(nav.item(QStringLiteral("emailSuggestion_1")));
        QCOMPARE(m_controller->email(), u"abc@163.com"_qs);
        QCOMPARE(field->property("cursorPosition").toInt(), 11);
        // Differs from choosing by keyboard, which moves the focus on to the password field.
        QVERIFY(!field->hasActiveFocus());
        QVERIFY(!field->property("listShown").toBool());
    }

    // The development server's answers sign a user in, too.
    void devServerSignIn()
    {
        // Has to come before login(), whose request would otherwise meet the fixture's usual
        // answer with "token-1".
        QVERIFY(m_fixture->server.server.loadFixtures(QStringLiteral(QUEYAN_DEV_FIXTURES)));
        fill(u"dev@queyan.cn"_qs, u"123456"_qs, true);
        m_controller->login();
        QTRY_VERIFY(m_fixture->onlyHome());
        QCOMPARE(QCoro::waitFor(m_fixture->session->users->getSessionToken()), u"dev-session-token"_qs);
        QCOMPARE(m_fixture->session->users->getNickname(), u"开发测试用户"_qs);
    }

    // The server's message is shown when there is one. The other rows share the general text,
    // whether the answer lacks a message, lacks the user, is empty or breaks off.
    void failures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("cutOff");
        QTest::addColumn<QString>("toast");
        QTest::addRow("server's message") << 200 << QByteArray(R"({"success":false,"code":4001,"message":"密码错误"})")
                                          << false << "密码错误";
        QTest::addRow("no message") << 200 << QByteArray(R"({"success":false,"code":4001})") << false
                                    << "邮箱或密码错误，请重试";
        // "success" with code 2000 is not enough: without the user's data the answer counts as a
        // failed sign-in.
        QTest::addRow("2000 without user") << 200 << QByteArray(R"({"success":true,"code":2000,"message":""})")
                                           << false << "邮箱或密码错误，请重试";
        QTest::addRow("no body") << 500 << QByteArray() << false << "邮箱或密码错误，请重试";
        QTest::addRow("cut connection") << 200 << QByteArray(R"({"success":true,"code":2000})") << true
                                        << "邮箱或密码错误，请重试";
    }
    void failures()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, cutOff);
        QFETCH(QString, toast);
        m_fixture->answer(QStringLiteral("/api/auth/login"), body, cutOff, status);
        fill(u"a@b.cn"_qs, u"123456"_qs, true);
        m_controller->login();
        // Waits for the reply only if login() has raised the loading flag by the time it returns;
        // a flag raised later would let this pass at once and the toast be checked too early.
        QTRY_VERIFY(!m_controller->isLoading());
        QCOMPARE(m_fixture->lastToast(), toast);
        QCOMPARE(m_fixture->lastToastKind(), u"error"_qs);
        QVERIFY(!m_fixture->auth->isLoggedIn());
        QVERIFY(Navigation::instance().currentRoute().startsWith(u"/login"));
        QCOMPARE(m_controller->email(), u"a@b.cn"_qs); // the values stay
    }

    void appleNeedsAgreement()
    {
        // Scripted to be available and to succeed, so zero requests can only mean that the
        // agreement is checked before Apple is asked.
        auto apple = std::make_shared<ScriptedAppleSignIn>();
        m_previousApple = AppleSignIn::setCurrent(apple);
        m_controller->appleLogin();
        QCOMPARE(m_fixture->lastToast(), u"请先同意用户协议和隐私政策"_qs);
        QCOMPARE(apple->requests, 0);
        QVERIFY(!m_controller->isLoading());
    }

    // This desktop has no Apple authorisation: the page says so and sends nothing.
    void appleUnavailableHere()
    {
        // Agreed first, since the request for agreement would otherwise hide the message under
        // test. No scripted Apple is installed here, so the platform's own answer counts.
        m_controller->toggleAgreement();
        m_fixture->navigation->click(m_fixture->navigation->item(QStringLiteral("loginAppleButton")));
        QTRY_VERIFY(!m_fixture->toasts->isEmpty());
        // Compares the text up to the start of the numbered hints, so their wording may change
        // without breaking the test.
        QVERIFY(m_fixture->lastToast().startsWith(u"当前设备不支持Apple登录。请确保：\n1. "));
        QCOMPARE(m_fixture->lastToastKind(), u"warning"_qs);
        QVERIFY(!m_controller->isLoading());
        QCOMPARE(m_fixture->requestsTo(u"/api/auth/login"_qs), 0);
    }

    // When Apple shares no address, one is built from the identifier up to its first dot:
    // "000123.abc.456" gives "apple_user_000123". "xyz" has no dot and is used whole, and a
    // missing identifier gives "unknown".
    void appleSignIn_data()
    {
        QTest::addColumn<QVariant>("userIdentifier");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("sentEmail");
        QTest::addRow("shared e-mail") << QVariant(u"000123.abc.456"_qs) << "me@icloud.com" << "me@icloud.com";
        QTest::addRow("no e-mail") << QVariant(u"000123.abc.456"_qs) << ""
                                   << "apple_user_000123@apple-signin.invalid";
        QTest::addRow("no e-mail, no dot") << QVariant(u"xyz"_qs) << "" << "apple_user_xyz@apple-signin.invalid";
        QTest::addRow("no e-mail, no identifier") << QVariant() << "" << "apple_user_unknown@apple-signin.invalid";
    }
    void appleSignIn()
    {
        QFETCH(QVariant, userIdentifier);
        QFETCH(QString, email);
        QFETCH(QString, sentEmail);
        auto apple = std::make_shared<ScriptedAppleSignIn>();
        // The two codes differ, so the expected body below would reveal them being swapped.
        AppleIdCredential credential{std::nullopt, std::nullopt, u"auth-code"_qs, u"id-token"_qs};
        // An invalid QVariant stands for "no identifier", which leaves the optional unset instead
        // of holding an empty string.
        if (userIdentifier.isValid())
            credential.userIdentifier = userIdentifier.toString();
        if (!email.isEmpty())
            credential.email = email;
        apple->credential = credential;
        m_previousApple = AppleSignIn::setCurrent(apple);
        const TestSupport::LogMark mark;

        m_controller->toggleAgreement();
        m_controller->appleLogin();
        QTRY_VERIFY(m_fixture->onlyHome());
        // An invalid QVariant converts to an empty string, so a missing identifier is expected as
        // "" in appleData, although the address built for it says "unknown".
        Json expected{{"loginType", "apple"},
                      {"email", sentEmail.toStdString()},
                      {"password", "oauth_signin_stub_value"},
                      {"appleData",
                       {{"userIdentifier", userIdentifier.toString().toStdString()},
                        {"identityToken", "id-token"},
                        {"authorizationCode", "auth-code"}}}};
        QCOMPARE(m_fixture->server.lastBody(u"/api/auth/login"_qs).dump(), expected.dump());
        QCOMPARE(m_fixture->lastToast(), u"欢迎回来！"_qs);
        QVERIFY(m_fixture->auth->isLoggedIn());
        // The identity token must stay out of the log, just as the typed password does in
        // signInFromThePage().
        QVERIFY(!mark.text().contains(u"id-token"));
    }

    // An empty credentialError means that Apple succeeds and the server refuses. A cancelled
    // request expects an empty toast: the user broke off and needs no error message.
    void appleFailures_data()
    {
        QTest::addColumn<QString>("credentialError");
        QTest::addColumn<QString>("toast");
        QTest::addRow("cancelled") << "The user canceled the authorization attempt" << "";
        QTest::addRow("other failure") << "AKAuthenticationError 1000" << "无法获取Apple登录凭证，请稍后重试";
        QTest::addRow("server refuses") << "" << "Apple登录失败，请重试";
    }
    void appleFailures()
    {
        QFETCH(QString, credentialError);
        QFETCH(QString, toast);
        auto apple = std::make_shared<ScriptedAppleSignIn>();
        if (!credentialError.isEmpty())
            apple->credential = Result<AppleIdCredential>::failure(credentialError);
        m_previousApple = AppleSignIn::setCurrent(apple);
        // Set for every row, but it decides only the last one, where the credential is obtained
        // and the request goes out.
        m_fixture->server.server.setReply(QStringLiteral("/api/auth/login"),
                                          FakeHttpServer::Reply::json(R"({"success":false,"code":4001})"));
        m_controller->toggleAgreement();
        m_controller->appleLogin();
        QTRY_VERIFY(!m_controller->isLoading());
        // A missing toast gives no signal to wait for, so the event loop gets 20 ms in which a
        // late toast or change of route would show up.
        QTest::qWait(20);
        QCOMPARE(m_fixture->lastToast(), toast);
        QVERIFY(Navigation::instance().currentRoute().startsWith(u"/login"));
    }

    // Registered once after a success; a failed registration is tried again
    // and reads as "not installed".
    void weChatRegistersOnce()
    {
        auto *sdk = new CountingWeChatSdk;
        // Three checks against two scripted outcomes: the first registration fails, the second
        // succeeds, and the third check must reuse that success, so the count ends at 2.
        sdk->registrations = {false, true};
        WeChatLoginService service(sdk);
        QVERIFY(!QCoro::waitFor(service.checkWeChatInstalled()));
        // The failure must leave the service uninitialised; otherwise the next check would not try
        // to register again.
        QVERIFY(!service.isSdkInitialized());
        QVERIFY(QCoro::waitFor(service.checkWeChatInstalled()));
        QVERIFY(QCoro::waitFor(service.checkWeChatInstalled()));
        QCOMPARE(sdk->registered, 2);

        // Only an authorisation response is kept. Both results are read right after the signal, so
        // the service has to handle it within the emit.
        Q_EMIT sdk->responseReceived({.isAuthorization = false});
        QVERIFY(!service.authResponse());
        Q_EMIT sdk->responseReceived({.isAuthorization = true, .errorCode = 0, .code = u"wx-code"_qs});
        QCOMPARE(service.authResponse()->code, u"wx-code"_qs);
    }

    // The sign-in page's start asks the platform's client, which is not installed here.
    void weChatNotInstalledHere()
    {
        QTRY_VERIFY(WeChatLoginService::to());
        // Registration did succeed here, so the unavailable WeChat below comes from the install
        // check, unlike the first check in weChatRegistersOnce().
        QVERIFY(WeChatLoginService::to()->isSdkInitialized());
        QVERIFY(!m_controller->isWeChatAvailable());
    }
};

QY_REGISTER_TEST(TestSignIn);
#include "tst_sign_in.moc"
