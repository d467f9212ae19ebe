/*
 * Tests registration and the password reset through their controllers, with the real pages open
 * and a fake server answering. In both classes init() builds a fixture, registers a controller and
 * opens the page, so a test only fills in values, triggers the action and waits for its flag,
 * toast or route. Request counts and recorded bodies then show what was really sent. Registration
 * ends signed in with "/home" alone, while the reset only closes its page and returns to "/login".
 * Tests that read a countdown run on a clock they can advance themselves.
 */
#include "accounts_fixture.h"
#include "modules/auth/forgot_password_controller.h"
#include "modules/auth/register_controller.h"

#include <QImage>
#include <QRandomGenerator>
#include <QTest>
#include <QUrl>

namespace {
// A picture that does not compress as PNG: about 2 MB of fixed noise.
QString noisyPicture(const QString &dir)
{
    // Random pixels give PNG nothing to compress: 1000 × 700 pixels at 3 bytes each stay at about
    // 2,100,000 bytes. avatar() checks that the file falls within its size limits.
    QImage image(1000, 700, QImage::Format_RGB32);
    // The fixed seed makes the same picture, and so the same file size, on every run.
    QRandomGenerator random(7);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        // Format_RGB32 expects the top byte of each pixel to be 0xFF, so the random bits there are
        // overwritten.
        for (int x = 0; x < image.width(); ++x)
            line[x] = random.generate() | 0xFF000000u;
    }
    const QString path = dir + u"/noise.png";
    // The format follows from the file's suffix. A failed save would show up in avatar(), where
    // the size is checked.
    image.save(path);
    return path;
}
} // namespace

// Registration: its checks, the code button's countdown, the request, the
// avatar on its way, landing on "/home" signed in.
class TestRegister : public QObject
{
    Q_OBJECT

    std::unique_ptr<AccountsFixture> m_fixture;
    // Does not own the controller, which is handed to the registry in init().
    QPointer<RegisterController> m_controller;

    void fill(const QString &nickname, const QString &email, const QString &password, const QString &confirm,
              const QString &code, bool agreed)
    {
        m_controller->setNickname(nickname);
        m_controller->setEmail(email);
        m_controller->setPassword(password);
        m_controller->setConfirmPassword(confirm);
        m_controller->setCode(code);
        // The agreement can only be toggled, so its present state is checked first; a second
        // fill() with the same value then leaves it alone.
        if (m_controller->isAgreed() != agreed)
            m_controller->toggleAgreement();
    }
    // The spaces around nickname, e-mail and code are deliberate: registerAndSignIn() expects them
    // gone from the request, and registerFailures() expects the nickname to keep them in the form.
    void fillValid() { fill(u" 小明 "_qs, u" a@b.cn "_qs, u"123456"_qs, u"123456"_qs, u" 012345 "_qs, true); }

private Q_SLOTS:
    void init()
    {
        // The countdown must not run down on its own in these.
        const QByteArray test = QTest::currentTestFunction();
        // Both tests compare exact countdown values; codeAnswers() would miss its 300 if a second
        // passed before the check.
        const bool countdown = test == "codeCountdown" || test == "codeAnswers";
        m_fixture = std::make_unique<AccountsFixture>(QString::fromLatin1(test), !countdown);
        // Registered before the page opens, so that the page and the test work on the same
        // controller.
        m_controller = Registry::instance().put<RegisterController>(
            new RegisterController(m_fixture->server.http.get(), m_fixture->session->users.get()));
        // A failure here makes Qt Test skip the test function, so none runs without its page.
        QVERIFY(m_fixture->navigation->startAt(QStringLiteral("/register")));
    }
    void cleanup() { m_fixture.reset(); }

    void validation_data()
    {
        QTest::addColumn<QStringList>("fields"); // nickname, e-mail, password, repeated, code
        QTest::addColumn<bool>("agreed");
        QTest::addColumn<QString>("toast");
        const QString p = QStringLiteral("123456");
        // Each row is valid up to one check and leaves the later fields empty or the agreement
        // off. The toast therefore also proves the order: the first failing check is the one
        // reported.
        QTest::addRow("no nickname") << QStringList{"  ", "", "", "", ""} << false << "请输入昵称";
        // Counted after trimming: " 明 " is three characters as typed but only one as a nickname.
        QTest::addRow("one-letter nickname") << QStringList{" 明 ", "", "", "", ""} << false << "昵称至少需要2个字符";
        QTest::addRow("no e-mail") << QStringList{"小明", "", "", "", ""} << false << "请输入邮箱地址";
        QTest::addRow("malformed e-mail") << QStringList{"小明", "a@b", "", "", ""} << false << "请输入有效的邮箱地址";
        QTest::addRow("no password") << QStringList{"小明", "a@b.cn", "", "", ""} << false << "请输入密码";
        QTest::addRow("short password") << QStringList{"小明", "a@b.cn", "12345", "", ""} << false
                                        << "密码至少需要6位字符";
        QTest::addRow("no repeat") << QStringList{"小明", "a@b.cn", p, "", ""} << false << "请确认密码";
        // Passwords are compared as typed, so "123456" and "123456 " differ.
        QTest::addRow("trailing space differs") << QStringList{"小明", "a@b.cn", p, p + u' ', ""} << false
                                                << "两次输入的密码不一致";
        QTest::addRow("no code") << QStringList{"小明", "a@b.cn", p, p, "  "} << false << "请输入验证码";
        // The code "1" gets past its own check, so only an empty code is refused before the
        // request.
        QTest::addRow("agreement missing") << QStringList{"小明", "a@b.cn", p, p, "1"} << false
                                           << "请先同意用户协议和隐私政策";
    }
    void validation()
    {
        QFETCH(QStringList, fields);
        QFETCH(bool, agreed);
        QFETCH(QString, toast);
        // Plain indexing, so every row must list all five fields, even the empty ones.
        fill(fields[0], fields[1], fields[2], fields[3], fields[4], agreed);
        m_controller->submit();
        QCOMPARE(m_fixture->lastToast(), toast);
        // Checked without waiting: a refused form must never enter the loading state.
        QVERIFY(!m_controller->isLoading());
        QCOMPARE(m_fixture->requestsTo(u"/api/auth/register"_qs), 0);
    }

    // 05:00 after a sent code, a second at a time on virtual time, on the button too.
    void codeCountdown()
    {
        m_controller->setEmail(u" a@b.cn "_qs);
        m_controller->sendCode();
        // The 300 seconds are the 05:00 on the button, and they start only once the server has
        // accepted the request.
        QTRY_COMPARE(m_controller->countdown(), 300);
        QCOMPARE(m_fixture->server.lastBody(u"/api/auth/sendCode"_qs).dump(), std::string(R"({"email":"a@b.cn"})"));
        QCOMPARE(m_fixture->lastToast(), u"验证码已发送，请检查邮箱"_qs);
        QQuickItem *button = m_fixture->navigation->item(QStringLiteral("registerSendCodeButton"));
        QCOMPARE(button->property("text").toString(), u"05:00"_qs);
        QVERIFY(!m_controller->canSendCode());
        m_fixture->clock->advance(1000);
        QCOMPARE(button->property("text").toString(), u"04:59"_qs);

        // The call is refused with a toast of its own, and the request count below stays at one.
        m_controller->sendCode(); // still counting down: nothing sent
        QCOMPARE(m_fixture->lastToast(), u"请等待倒计时结束后再发送验证码"_qs);
        QCOMPARE(m_fixture->requestsTo(u"/api/auth/sendCode"_qs), 1);

        // One second has already gone: 300 - 1 - 298 = 1, shown as 00:01.
        m_fixture->clock->advance(298'000);
        QCOMPARE(m_controller->countdownText(), u"00:01"_qs);
        m_fixture->clock->advance(1000);
        QCOMPARE(button->property("text").toString(), u"发送验证码"_qs);
        QVERIFY(m_controller->canSendCode());
    }

    void codeAnswers_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("cutOff");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<int>("countdown");
        // Code 2007 counts as sent although "success" is false: the countdown starts, and the
        // page's own text is shown instead of the server's 已发送.
        QTest::addRow("2007 like 2000") << QByteArray(R"({"success":false,"code":2007,"message":"已发送"})") << false
                                        << "验证码已发送，请检查邮箱" << 300;
        QTest::addRow("server's message") << QByteArray(R"({"success":false,"code":4002,"message":"发送太频繁"})")
                                          << false << "发送太频繁" << 0;
        QTest::addRow("no message") << QByteArray(R"({"success":false,"code":4002})") << false
                                    << "验证码发送失败，请稍后再试" << 0;
        // The code 2000 in a reply that breaks off must not start the countdown.
        QTest::addRow("cut connection") << QByteArray(R"({"code":2000})") << true << "验证码发送失败，请检查网络后重试"
                                        << 0;
    }
    void codeAnswers()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, cutOff);
        QFETCH(QString, toast);
        QFETCH(int, countdown);
        m_fixture->answer(QStringLiteral("/api/auth/sendCode"), body, cutOff);
        m_controller->setEmail(u"a@b.cn"_qs);
        m_controller->sendCode();
        // True as soon as sendCode() returns, before any answer can have been handled. While it is
        // set the button is blocked too, although the countdown is still 0.
        QVERIFY(m_controller->isSendingCode());
        QVERIFY(!m_controller->canSendCode());
        QTRY_VERIFY(!m_controller->isSendingCode());
        QCOMPARE(m_fixture->lastToast(), toast);
        // 300 after an accepted request and 0 after a failed one, so the user can try again at
        // once.
        QCOMPARE(m_controller->countdown(), countdown);
    }

    // Tapped twice: one request with the trimmed values, then "/home" alone, signed in.
    void registerAndSignIn()
    {
        fillValid();
        m_controller->setInviteCode(u" QY2024 "_qs);
        // Marks the place in the log from which mark.text() reads further down.
        const TestSupport::LogMark mark;
        m_controller->submit();
        // The second tap comes while the first request is still running and must be ignored, as
        // the count below shows.
        m_controller->submit();
        QTRY_VERIFY(m_fixture->onlyHome());
        QCOMPARE(m_fixture->requestsTo(u"/api/auth/register"_qs), 1);
        // The code stays text here, so its leading zero survives. Without a picture there is no
        // "avatar" key at all.
        QCOMPARE(m_fixture->server.lastBody(u"/api/auth/register"_qs).dump(),
                 std::string(R"({"nickname":"小明","email":"a@b.cn","password":"123456","registerType":"email",)"
                             R"("userIdentifier":null,"gender":0,"inviteCode":"QY2024","code":"012345"})"));
        QCOMPARE(m_fixture->lastToast(), u"欢迎加入雀言坊！"_qs);
        QVERIFY(m_fixture->auth->isLoggedIn());
        // The token is read by a coroutine, and waitFor() runs the event loop until it has
        // finished.
        QCOMPARE(QCoro::waitFor(m_fixture->session->users->getSessionToken()), u"token-1"_qs);
        // The password must not appear in the log. The code 012345 does not contain 123456, so it
        // cannot trigger this check.
        QVERIFY(!mark.text().contains(u"123456"));
        // No picture was picked, so nothing may be uploaded.
        QCOMPARE(m_fixture->requestsTo(u"/api/file/upload"_qs), 0);
    }

    void registerFailures_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("toast");
        QTest::addRow("server's message") << QByteArray(R"({"success":false,"code":4003,"message":"邮箱已注册"})")
                                          << "邮箱已注册";
        QTest::addRow("no message") << QByteArray(R"({"success":false,"code":4003})") << "注册失败，请重试";
    }
    void registerFailures()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, toast);
        m_fixture->server.server.setReply(QStringLiteral("/api/auth/register"), FakeHttpServer::Reply::json(body));
        fillValid();
        m_controller->submit();
        QTRY_VERIFY(!m_controller->isLoading());
        QCOMPARE(m_fixture->lastToast(), toast);
        QVERIFY(!m_fixture->auth->isLoggedIn());
        // Trimming applies only to what is sent; the form keeps the text as typed, spaces
        // included.
        QCOMPARE(m_controller->nickname(), u" 小明 "_qs); // the values stay
    }

    void avatar_data()
    {
        QTest::addColumn<QString>("kind"); // the picked file
        QTest::addColumn<bool>("uploaded");
        QTest::addRow("2 MB picture, compressed") << "noise" << true;
        QTest::addRow("2 MB that does not decode") << "broken" << false;
        QTest::addRow("picked, then cleared") << "cleared" << false;
    }
    // The picture goes compressed; one that cannot be made small enough
    // does not stop the registration.
    void avatar()
    {
        QFETCH(QString, kind);
        QFETCH(bool, uploaded);
        // Deletes the folder with its files when the test function ends, so it has to live until
        // the upload has been checked.
        QTemporaryDir dir;
        QString path = noisyPicture(dir.path());
        if (kind == u"broken") {
            const QString broken = dir.path() + u"/broken.jpg";
            QFile file(broken);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // 2,097,152 bytes that are no image despite the .jpg name. The QFile closes at the end
            // of this block, so the whole content is on disk before the size is read.
            file.write(QByteArray(2 * 1048576, 'x'));
            path = broken;
        }
        // Both files must lie between 1.5 and 3 times 1,048,576 bytes. If a changed picture fell
        // outside, the test would stop here instead of trying a different case.
        QVERIFY(QFileInfo(path).size() > 1572864);
        QVERIFY(QFileInfo(path).size() < 3 * 1048576);
        m_controller->avatarPicked(QUrl::fromLocalFile(path));
        // The picker delivers a file URL, while the controller keeps the plain local path.
        QCOMPARE(m_controller->avatarPath(), path);
        QVERIFY(m_fixture->navigation->item(QStringLiteral("registerClearAvatar"))->isVisible());
        if (kind == u"cleared")
            m_controller->clearAvatar();
        fillValid();
        m_controller->submit();
        // Expected in all three rows: an unusable or cleared picture must not keep the user from
        // registering.
        QTRY_VERIFY(m_fixture->onlyHome());
        const Json body = m_fixture->server.lastBody(u"/api/auth/register"_qs);
        QCOMPARE(m_fixture->requestsTo(u"/api/file/upload"_qs), uploaded ? 1 : 0);
        // Without an upload the key is missing altogether, not null as "userIdentifier" is.
        QCOMPARE(body.contains("avatar"), uploaded);
        if (uploaded) {
            QCOMPARE(body["avatar"].get<std::string>(), std::string("/static/avatar/u-1.jpg"));
            const QByteArray form = m_fixture->server.server.requestsTo(u"/api/file/upload"_qs).constFirst().body;
            // The form also contains the multipart headers and is still smaller than the original
            // file, so the picture must have shrunk.
            QVERIFY(form.size() < QFileInfo(path).size()); // the compressed copy
            // Sent before the account exists: under the device's id.
            const QString uploader = m_fixture->session->users->getUuid();
            QVERIFY(form.contains(QByteArray("filename=\"" + uploader.toUtf8() + "_avatar.png\"")));
        }
    }
};

// The password reset: its checks, the code and its countdown, the reset request.
class TestForgotPassword : public QObject
{
    Q_OBJECT

    std::unique_ptr<AccountsFixture> m_fixture;
    QPointer<ForgotPasswordController> m_controller;

    QQuickItem *item(const char *name) const { return m_fixture->navigation->item(QString::fromLatin1(name)); }
    // Brings the page to the state after an accepted code request, in which the code section is
    // visible. The reset tests start from there.
    void sendCode()
    {
        m_controller->setEmail(u" a@b.cn "_qs);
        m_controller->sendCode();
        QTRY_VERIFY(m_controller->isCodeSent());
    }

private Q_SLOTS:
    void init()
    {
        const bool countdown = qstrcmp(QTest::currentTestFunction(), "codeCountdown") == 0;
        m_fixture = std::make_unique<AccountsFixture>(QString::fromLatin1(QTest::currentTestFunction()), !countdown);
        // Gets no user manager, unlike the registration controller: a reset does not sign anyone
        // in.
        m_controller = Registry::instance().put<ForgotPasswordController>(
            new ForgotPasswordController(m_fixture->server.http.get()));
        // The page is opened on top of "/login", so closing it after a successful reset leads back
        // there.
        QVERIFY(m_fixture->navigation->startAt(QStringLiteral("/login")));
        m_fixture->navigation->open(QStringLiteral("/retrievePw"));
        QVERIFY(NavigationFixture::settle());
    }
    void cleanup() { m_fixture.reset(); }

    void validation_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("toast");
        QTest::addRow("no e-mail") << " " << "1" << "123456" << "请输入邮箱地址";
        QTest::addRow("malformed e-mail") << "a@b.toolong" << "1" << "123456" << "请输入有效的邮箱地址";
        QTest::addRow("no code") << "a@b.cn" << "  " << "123456" << "请输入邮箱验证码";
        // An empty password has no message of its own; it fails the same length check as the five
        // characters below.
        QTest::addRow("no password") << "a@b.cn" << "1" << "" << "新密码至少6位";
        QTest::addRow("5 characters") << "a@b.cn" << "1" << "12345" << "新密码至少6位";
    }
    void validation()
    {
        QFETCH(QString, email);
        QFETCH(QString, code);
        QFETCH(QString, password);
        QFETCH(QString, toast);
        m_controller->setEmail(email);
        m_controller->setCode(code);
        m_controller->setNewPassword(password);
        // No code was requested before this: the checks look only at the fields, not at whether a
        // code has been sent.
        m_controller->submitModifyPassword();
        QCOMPARE(m_fixture->lastToast(), toast);
        QCOMPARE(m_fixture->requestsTo(u"/api/auth/modifyPassword"_qs), 0);
    }

    // 02:00 down to 00:01 with the seconds under it, then the button's own text again.
    void codeCountdown()
    {
        QVERIFY(!item("forgotCodeSection")->isVisible());
        m_controller->setEmail(u"a@b.cn"_qs);
        m_controller->sendCode();
        QTRY_VERIFY(m_controller->isCodeSent());
        QCOMPARE(m_fixture->lastToast(), u"验证码已发送到您的邮箱，请查收"_qs);
        QVERIFY(item("forgotCodeSection")->isVisible());
        QCOMPARE(item("forgotSendCodeButton")->property("text").toString(), u"02:00"_qs);
        // The same 120 seconds appear twice, as minutes and seconds on the button and as plain
        // seconds in this line.
        QCOMPARE(item("forgotCountdownLine")->property("text").toString(), u"120秒后可重新发送"_qs);
        QVERIFY(!item("forgotSendCodeButton")->property("active").toBool());
        // 120 - 119 leaves 1 second, and both texts must show it.
        m_fixture->clock->advance(119'000);
        QCOMPARE(item("forgotSendCodeButton")->property("text").toString(), u"00:01"_qs);
        QCOMPARE(item("forgotCountdownLine")->property("text").toString(), u"1秒后可重新发送"_qs);
        m_fixture->clock->advance(1000);
        QCOMPARE(item("forgotSendCodeButton")->property("text").toString(), u"发送验证码"_qs);
        QVERIFY(!item("forgotCountdownLine")->isVisible());
        QVERIFY(item("forgotCodeSection")->isVisible()); // stays open
    }

    void codeFailures_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("cutOff");
        QTest::addColumn<QString>("toast");
        // For 400 and 500 the page uses fixed texts, so the server's "bad" is not shown. Other
        // codes show the server's message if there is one.
        QTest::addRow("400") << QByteArray(R"({"success":false,"code":400,"message":"bad"})") << false << "邮箱格式错误";
        QTest::addRow("500") << QByteArray(R"({"success":false,"code":500})") << false << "服务器内部错误";
        QTest::addRow("other") << QByteArray(R"({"success":false,"code":4004,"message":"用户不存在"})") << false
                               << "用户不存在";
        QTest::addRow("no message") << QByteArray(R"({"success":false,"code":4004})") << false << "发送失败，请稍后重试";
        // The expected text comes from the controller's own constant, so a new wording needs no
        // change here.
        QTest::addRow("cut connection") << QByteArray(R"({"code":2000})") << true
                                        << ForgotPasswordController::networkFailure;
    }
    void codeFailures()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, cutOff);
        QFETCH(QString, toast);
        m_fixture->answer(QStringLiteral("/api/auth/sendCode"), body, cutOff);
        m_controller->setEmail(u"a@b.cn"_qs);
        m_controller->sendCode();
        // Set before sendCode() returns, so the wait below cannot pass before the request has
        // begun.
        QVERIFY(m_controller->isLoading());
        QTRY_VERIFY(!m_controller->isLoading());
        QCOMPARE(m_fixture->lastToast(), toast);
        // After a failure the state must stay as if no code had been requested.
        QVERIFY(!m_controller->isCodeSent());
    }

    // The code goes as typed, leading zero included; success closes the page.
    void resetPassword()
    {
        sendCode();
        m_controller->setCode(u" 012345 "_qs);
        m_controller->setNewPassword(u"654321"_qs);
        m_controller->submitModifyPassword();
        // The repeated press during the running request must not send another one.
        m_controller->submitModifyPassword();
        QTRY_COMPARE(Navigation::instance().currentRoute(), u"/login"_qs);
        QCOMPARE(m_fixture->requestsTo(u"/api/auth/modifyPassword"_qs), 1);
        // The trimmed code is sent as text with its zero, where the e-mail change would send the
        // number 12345.
        QCOMPARE(m_fixture->server.lastBody(u"/api/auth/modifyPassword"_qs).dump(),
                 std::string(R"({"email":"a@b.cn","password":"654321","code":"012345"})"));
        QCOMPARE(m_fixture->lastToast(), u"验证码验证成功，密码已修改"_qs);
        QVERIFY(!m_fixture->auth->isLoggedIn());
    }

    void resetFailures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("toast");
        QTest::addRow("400") << 200 << QByteArray(R"({"success":false,"code":400})") << "验证码无效或已过期";
        QTest::addRow("500") << 200 << QByteArray(R"({"success":false,"code":500})") << "服务器内部错误";
        QTest::addRow("6004") << 200 << QByteArray(R"({"success":false,"code":6004})") << "验证码已过期，请重新获取";
        // Code 2000 alone is not enough: with "success" false the reset has failed, and the
        // server's message is shown.
        QTest::addRow("2000 without success") << 200 << QByteArray(R"({"success":false,"code":2000,"message":"未生效"})")
                                              << "未生效";
        // The fake server's reason phrase.
        QTest::addRow("no message") << 502 << QByteArray() << "Status";
    }
    void resetFailures()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, toast);
        sendCode();
        // Set for the reset path only, so the code request made by sendCode() keeps the fixture's
        // answer.
        m_fixture->server.server.setReply(QStringLiteral("/api/auth/modifyPassword"),
                                          FakeHttpServer::Reply::json(body, status));
        m_controller->setCode(u"1"_qs);
        m_controller->setNewPassword(u"654321"_qs);
        m_controller->submitModifyPassword();
        QTRY_VERIFY(!m_controller->isLoading());
        QCOMPARE(m_fixture->lastToast(), toast);
        // A failed reset keeps the page and its code section open, so the user can correct the
        // code and try again.
        QCOMPARE(Navigation::instance().currentRoute(), u"/retrievePw"_qs);
        QVERIFY(item("forgotCodeSection")->isVisible());
    }
};

// Both classes are registered from this file, and the one .moc include below covers their Q_OBJECT
// code.
QY_REGISTER_TEST(TestRegister);
QY_REGISTER_TEST(TestForgotPassword);
#include "tst_register.moc"
