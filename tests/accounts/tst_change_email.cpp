/*
 * Runs the e-mail change page and its controller against a fake server, on a new fixture for each
 * test row. open() stores the user, registers the controller and starts the page. Tests then put
 * values into the controller or type into the window, and read back toasts, recorded request
 * bodies, the current route and the stored user. m_closed ties the parts together: it stays empty
 * while the page is open and receives the page's result when it closes. The fixture has to outlive
 * the controller, which works with the fixture's HTTP client and user manager.
 */
#include "accounts_fixture.h"
#include "base/session/user_manager.h"
#include "modules/account/change_email_controller.h"
#include "started_task.h"

#include <QTest>

// The e-mail change: the checks in their order, the code and its countdown,
// the request's body and the answers, over the real page.
class TestChangeEmail : public QObject
{
    Q_OBJECT

    std::unique_ptr<AccountsFixture> m_fixture;
    // Not an owner: open() hands the controller to the registry, and cleanup() takes it out again.
    // As a QPointer it turns null once the controller is destroyed.
    QPointer<ChangeEmailController> m_controller;
    // Two levels: the optional has no value until the page closes, and the QVariant inside is what
    // the page closed with. Hence `**m_closed` in answers().
    std::shared_ptr<std::optional<QVariant>> m_closed;

    // The user now signed in; `binding` "wx" or "apple" binds the account there.
    static UserInfoBean learner(const QString &binding = {})
    {
        UserInfoBean user;
        user.userId = QStringLiteral("u-1");
        // Other tests depend on this address: sendChecks() offers it in another letter case, and
        // answers() expects it unchanged after a failure.
        user.email = QStringLiteral("learner@queyan.example");
        user.nickname = QStringLiteral("学习者");
        // With the default empty binding neither comparison matches, which leaves an account that
        // must prove itself with its password.
        if (binding == u"wx")
            user.wxOpenid = QStringLiteral("wx-open-1");
        if (binding == u"apple")
            user.appleUid = QStringLiteral("apple-1");
        return user;
    }
    // The page over "/about", its controller made for the fixture's user.
    bool open(const QString &binding = {})
    {
        // The user and the controller are in place before the page is opened, so the page is built
        // for this account and the tests hold the controller through m_controller.
        m_fixture->session->users->updateLoginUserInfo(learner(binding));
        m_controller = Registry::instance().put<ChangeEmailController>(
            new ChangeEmailController(m_fixture->server.http.get(), m_fixture->session->users.get()));
        if (!m_fixture->navigation->startAt(QStringLiteral("/about")))
            return false;
        // Started but not awaited: the navigation finishes only when the page closes, so waiting
        // here would never get as far as the test's own steps.
        m_closed = TestSupport::started(Navigation::instance().toNamed(QStringLiteral("/change-email")));
        return NavigationFixture::settle() && Navigation::instance().currentRoute() == u"/change-email";
    }
    void fill(const QStringList &fields) // address, code, password, new password
    {
        // value() gives an empty string past the end of the list, so a row with three entries
        // simply has no new password.
        m_controller->setNewEmail(fields.value(0));
        m_controller->setCode(fields.value(1));
        m_controller->setPassword(fields.value(2));
        m_controller->setNewPassword(fields.value(3));
    }
    static QString path() { return QStringLiteral("/api/auth/changeEmail"); }

private Q_SLOTS:
    void init()
    {
        // The countdown must not run down on its own in these.
        const QByteArray test = QTest::currentTestFunction();
        // These two tests read exact countdown values, so they alone pass false to the fixture
        // below. countdown() then moves the time itself with clock->advance().
        const bool countdown = test == "countdown" || test == "keyboard";
        m_fixture = std::make_unique<AccountsFixture>(QString::fromLatin1(QTest::currentTestFunction()), !countdown);
        // The default answer is success, which the sent rows of submitChecks() and the keyboard
        // test rely on. answers() replaces it with its own.
        m_fixture->answer(path(), R"({"success":true,"message":"操作成功","code":2000,"data":null})");
    }
    void cleanup()
    {
        // Goes before the fixture, because the controller was built with raw pointers to the
        // fixture's HTTP client and user manager. After countdown() this runs with the controller
        // already removed.
        Registry::instance().remove<ChangeEmailController>({}, true);
        m_fixture.reset();
    }

    // The code request checks the address and refuses the current one in
    // any letter case; a good one goes trimmed, as typed.
    void sendChecks_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("toast");
        QTest::addRow("empty") << "   " << "请输入新邮箱地址";
        QTest::addRow("no dot") << "a@b" << "请输入有效的邮箱地址";
        QTest::addRow("one-letter end") << "a@b.c" << "请输入有效的邮箱地址";
        QTest::addRow("current, other case") << " Learner@QUEYAN.example " << "新邮箱不能与当前邮箱相同";
        QTest::addRow("plus and subdomain") << " User+x@mail.example.cn " << "验证码已发送到新邮箱";
    }
    void sendChecks()
    {
        QFETCH(QString, address);
        QFETCH(QString, toast);
        QVERIFY(open());
        m_controller->setNewEmail(address);
        m_controller->sendCode();
        // A refused address never starts sending, so this passes at once; for a good one it waits
        // for the answer.
        QTRY_VERIFY(!m_controller->isSending());
        QCOMPARE(m_fixture->lastToast(), toast);
        // The expected toast also tells whether a request is due: only the success text goes with
        // one, every other row with none.
        const bool sent = toast == u"验证码已发送到新邮箱";
        QCOMPARE(m_fixture->requestsTo(u"/api/auth/sendCode"_qs), sent ? 1 : 0);
        // The capital U must survive: case is ignored when comparing with the current address, but
        // the address itself is sent with only the outer spaces removed.
        if (sent)
            QCOMPARE(m_fixture->server.lastBody(u"/api/auth/sendCode"_qs).dump(),
                     std::string(R"({"email":"User+x@mail.example.cn"})"));
    }

    // The checks of the change in their order; what passes goes with the
    // code as a number and each password only when given, as typed.
    void submitChecks_data()
    {
        QTest::addColumn<QString>("binding");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("toast"); // empty: sent
        QTest::addColumn<QByteArray>("body");
        const QString a = QStringLiteral("new@queyan.example");
        // Each refused row has a single bad field and acceptable values in the others, so the
        // toast points to exactly one check.
        QTest::addRow("no address") << "" << QStringList{" ", "1", "pw"} << "请输入新邮箱地址" << QByteArray();
        QTest::addRow("malformed address") << "" << QStringList{"a@b.c", "1", "pw"} << "请输入有效的邮箱地址" << QByteArray();
        QTest::addRow("no code") << "" << QStringList{a, "  ", "pw"} << "请输入验证码" << QByteArray();
        QTest::addRow("code with a letter") << "" << QStringList{a, "12a", "pw"} << "验证码格式不正确" << QByteArray();
        QTest::addRow("no password") << "" << QStringList{a, "1", ""} << "请输入当前密码以验证身份" << QByteArray();
        // The limits are tested from both sides: 5 and 21 characters are refused, 6 and 20 further
        // down are sent.
        QTest::addRow("new password of 5") << "" << QStringList{a, "1", "pw", "12345"} << "新密码长度必须为6-20位"
                                           << QByteArray();
        QTest::addRow("new password of 21") << "" << QStringList{a, "1", "pw", QString(21, u'x')}
                                            << "新密码长度必须为6-20位" << QByteArray();
        // " 012345 " is trimmed and becomes the number 12345, so the leading zero is lost in this
        // request. Registration and the password reset send the code as text and keep it.
        QTest::addRow("new password of 6, code with a zero")
            << "" << QStringList{" " + a + " ", " 012345 ", "pw", "123456"} << ""
            << QByteArray(R"({"newEmail":"new@queyan.example","code":12345,"password":"pw","newPassword":"123456"})");
        QTest::addRow("new password of 20") << "" << QStringList{a, "7", "pw", QString(20, u'x')} << ""
            << QByteArray(R"({"newEmail":"new@queyan.example","code":7,"password":"pw","newPassword":"xxxxxxxxxxxxxxxxxxxx"})");
        // Passwords are not trimmed. The space in " 123456" counts as a character, making seven,
        // which is within 6 to 20.
        QTest::addRow("passwords with spaces, as typed") << "" << QStringList{a, "7", " pw ", " 123456"} << ""
            << QByteArray(R"({"newEmail":"new@queyan.example","code":7,"password":" pw ","newPassword":" 123456"})");
        // Unlike sendCode(), submit() does not compare with the current address, so this one goes
        // out, in the case it was typed.
        QTest::addRow("current address, other case") << "" << QStringList{"LEARNER@queyan.example", "7", "pw"} << ""
            << QByteArray(R"({"newEmail":"LEARNER@queyan.example","code":7,"password":"pw"})");
        // With a bound account the empty password is allowed, and its key is left out of the body
        // instead of being sent as an empty string.
        QTest::addRow("WeChat account, no password") << "wx" << QStringList{a, "7", ""} << ""
            << QByteArray(R"({"newEmail":"new@queyan.example","code":7})");
        // A new password may be set without the current one here; only the key that has a value is
        // added.
        QTest::addRow("Apple account, no password") << "apple" << QStringList{a, "7", "", "abcdef"} << ""
            << QByteArray(R"({"newEmail":"new@queyan.example","code":7,"newPassword":"abcdef"})");
    }
    void submitChecks()
    {
        QFETCH(QString, binding);
        QFETCH(QStringList, fields);
        QFETCH(QString, toast);
        QFETCH(QByteArray, body);
        QVERIFY(open(binding));
        // The page asks for the current password under the same condition as submit() does: only
        // when no WeChat or Apple account is bound.
        QCOMPARE(m_fixture->navigation->item(QStringLiteral("currentPasswordField"))->isVisible(), binding.isEmpty());
        fill(fields);
        m_controller->submit();
        if (toast.isEmpty()) {
            // The page closes only after the accepted answer, so by then the request body has been
            // recorded.
            QTRY_VERIFY(m_closed->has_value());
            // Compared as text, so the order of the keys counts, and so does the code being a bare
            // number without quotes.
            QCOMPARE(QByteArray::fromStdString(m_fixture->server.lastBody(path()).dump()), body);
        } else {
            // No waiting here: the checks run inside submit(), so the toast is already there when
            // it returns. Its kind is "warning", while a failed request in answers() gives
            // "error".
            QCOMPARE(m_fixture->lastToast(), toast);
            QCOMPARE(m_fixture->lastToastKind(), u"warning"_qs);
            QCOMPARE(m_fixture->requestsTo(path()), 0);
        }
    }

    // 2000 stores the new address and closes the page with true; any other
    // answer keeps the page, the form and the stored user.
    void answers_data()
    {
        QTest::addColumn<QByteArray>("body");
        // The HTTP status, separate from the "code" in the body: most failures here arrive as HTTP
        // 200 with a failing code inside.
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("cutOff");
        QTest::addColumn<QString>("toast");
        QTest::addRow("2000") << QByteArray(R"({"success":true,"message":"操作成功","code":2000,"data":null})") << 200
                              << false << "邮箱修改成功";
        QTest::addRow("400 with message") << QByteArray(R"({"success":false,"message":"验证码已过期","code":400})") << 200
                                          << false << "验证码已过期";
        // Without a message from the server, 400 and 401 each fall back to a text of their own,
        // and other codes to a general one.
        QTest::addRow("400") << QByteArray(R"({"success":false,"code":400})") << 200 << false << "参数验证失败或验证码错误";
        QTest::addRow("401 with message") << QByteArray(R"({"success":false,"message":"密码错误","code":401})") << 200
                                          << false << "密码错误";
        QTest::addRow("401") << QByteArray(R"({"success":false,"code":401})") << 200 << false << "未授权或密码错误";
        QTest::addRow("other code") << QByteArray(R"({"success":false,"code":4100})") << 200 << false << "修改失败，请稍后重试";
        // With a failing HTTP status the server's own message is not shown; the general text takes
        // its place.
        QTest::addRow("HTTP 500") << QByteArray(R"({"success":false,"message":"内部错误","code":500})") << 500 << false
                                  << "修改失败，请稍后重试";
        // The body claims 2000, but the connection breaks before it is complete, so it must count
        // as a network failure and not as success.
        QTest::addRow("cut connection") << QByteArray(R"({"code":2000})") << 200 << true << "修改失败，请检查网络后重试";
    }
    void answers()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(bool, cutOff);
        QFETCH(QString, toast);
        QVERIFY(open());
        m_fixture->answer(path(), body, cutOff, status);
        fill({u"new@queyan.example"_qs, u"123456"_qs, u"pw"_qs});
        m_controller->submit();
        m_controller->submit(); // a second press while the first runs sends nothing
        QTRY_COMPARE(m_fixture->lastToast(), toast);
        QCOMPARE(m_fixture->requestsTo(path()), 1);
        const bool done = toast == u"邮箱修改成功";
        QCOMPARE(m_fixture->lastToastKind(), done ? u"success"_qs : u"error"_qs);
        if (done) {
            QTRY_VERIFY(m_closed->has_value());
            QCOMPARE(**m_closed, QVariant(true));
            QCOMPARE(Navigation::instance().currentRoute(), u"/about"_qs);
            QCOMPARE(m_fixture->session->users->userInfo().email, std::optional<QString>(u"new@queyan.example"_qs));
            // The address has to reach the saved preferences too, not just the user in memory.
            QVERIFY(m_fixture->session->sp->getString(u"userInfo"_qs).contains(u"new@queyan.example"));
        } else {
            // The flag must drop after a failure, or the user could not press the button again
            // with the form kept below.
            QTRY_VERIFY(!m_controller->isSubmitting());
            QCOMPARE(Navigation::instance().currentRoute(), u"/change-email"_qs);
            QCOMPARE(m_controller->newEmail(), u"new@queyan.example"_qs);
            QCOMPARE(m_fixture->session->users->userInfo().email, std::optional<QString>(u"learner@queyan.example"_qs));
        }
    }

    // By keyboard alone: the address typed into the field that has the
    // keyboard on opening, the code asked for from its button, which then
    // counts down with the focus still on it, and Enter in the code's field
    // sends the change.
    void keyboard()
    {
        QVERIFY(open());
        NavigationFixture &root = *m_fixture->navigation;
        QTRY_COMPARE(root.focused(), u"newEmailField"_qs);
        // Keys go to the window, not to a field, so the text arrives only if the focus is right.
        // The check after the loop shows the field passing it on to the controller.
        for (const char c : std::string_view("new@queyan.example"))
            QTest::keyClick(root.window(), c);
        QCOMPARE(m_controller->newEmail(), u"new@queyan.example"_qs);
        QVERIFY(root.tabTo(QStringLiteral("emailSendCodeButtonTap")));
        root.key(Qt::Key_Return);
        QTRY_COMPARE(m_controller->countdown(), 60);
        // The focus is still on the button, which is now counting down, so this press must not
        // send a second request.
        root.key(Qt::Key_Return);
        QCOMPARE(m_fixture->requestsTo(u"/api/auth/sendCode"_qs), 1);

        // Set directly, since this test types only the address and the code; without a password
        // submit() would refuse this unbound account.
        m_controller->setPassword(u"secret1"_qs);
        QVERIFY(root.tabTo(QStringLiteral("emailCodeField"), 40));
        for (const char c : std::string_view("123456"))
            QTest::keyClick(root.window(), c);
        root.key(Qt::Key_Return);
        QTRY_COMPARE(m_fixture->requestsTo(path()), 1);
    }

    // After a sent code the button counts 60秒 down to 1秒 on the clock and
    // offers a new code again; closing the page ends the countdown.
    void countdown()
    {
        QVERIFY(open());
        QQuickItem *button = m_fixture->navigation->item(QStringLiteral("emailSendCodeButton"));
        QCOMPARE(button->property("text").toString(), u"获取验证码"_qs);
        m_controller->setNewEmail(u"new@queyan.example"_qs);
        m_controller->sendCode();
        QTRY_COMPARE(m_controller->countdown(), 60);
        QCOMPARE(button->property("text").toString(), u"60秒"_qs);
        QVERIFY(!button->property("active").toBool());
        // The waiting button still reads.
        const QStringList low = NavigationFixture::lowContrast(m_fixture->navigation->window()).filter(u"秒"_qs);
        // Only texts containing 秒 are looked at, so the contrast of other texts on the page cannot
        // fail this test.
        QVERIFY2(low.isEmpty(), qPrintable(low.join(u"; "_qs)));
        m_controller->sendCode(); // counting down: nothing sent
        m_fixture->clock->advance(1000);
        QCOMPARE(button->property("text").toString(), u"59秒"_qs);
        // 59 minus 58 seconds leaves 1, the last value shown before the button gets its own text
        // back.
        m_fixture->clock->advance(58'000);
        QCOMPARE(button->property("text").toString(), u"1秒"_qs);
        m_fixture->clock->advance(1000);
        QCOMPARE(button->property("text").toString(), u"获取验证码"_qs);
        QVERIFY(button->property("active").toBool());
        // Still one request, which covers the call made during the countdown as well.
        QCOMPARE(m_fixture->requestsTo(u"/api/auth/sendCode"_qs), 1);

        m_controller->sendCode();
        QTRY_COMPARE(m_controller->countdown(), 60);
        m_fixture->clock->advance(5000);
        // Created after the five seconds have passed, so those ticks are not in its count.
        QSignalSpy ticks(m_controller.data(), &ChangeEmailController::countdownChanged);
        Registry::instance().remove<ChangeEmailController>({}, true);
        // Removing the controller gives exactly one last change. The ten seconds that follow must
        // add none, which shows that no timer is left running.
        QCOMPARE(ticks.size(), 1);
        m_fixture->clock->advance(10'000);
        QCOMPARE(ticks.size(), 1);
    }
};

// The .moc include that follows is needed because the Q_OBJECT class is defined in this source
// file and not in a header.
QY_REGISTER_TEST(TestChangeEmail);
#include "tst_change_email.moc"
