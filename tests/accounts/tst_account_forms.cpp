/*
 * Checks the account forms without a window, in three ways. Static rules and texts are compared
 * with tables, which Qt Test takes from the _data slot before it runs the slot of the same name.
 * The e-mail field's list is followed through focus changes on a FakeClock stepped by the test.
 * Finally, LoginApi calls go to a FakeAppServer, and the body it recorded is compared byte for
 * byte with the expected JSON.
 */
#include "base/apis/login_api.h"
#include "fake_app_server.h"
#include "fake_clock.h"
#include "modules/auth/account_form.h"
#include "test_support.h"
#include "widgets/email_autocomplete.h"

#include <QSignalSpy>
#include <QTest>

#include <QCoroTask>

namespace {
// Keeps the order of the domains, so the expected lists check the order of the suggestions and not
// just their content.
QStringList withLocal(const QString &local, const QStringList &domains)
{
    QStringList out;
    for (const QString &domain : domains)
        out.append(local + u'@' + domain);
    return out;
}

// Takes the task as an rvalue and moves it on, so a call can be wrapped and its result read in one
// expression. waitFor() runs the event loop until the reply is in.
template<typename T>
T await(QCoro::Task<T> &&task)
{
    return QCoro::waitFor(std::move(task));
}
} // namespace

// The e-mail rule, the code button's text, the e-mail field's suggestions
// and the bodies of the account requests.
class TestAccountForms : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void emailRule_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("valid");
        QTest::addRow("plain") << "learner@queyan.cn" << true;
        // Together the rows fix the last label at 2 to 4 letters: cn, COM and info pass, while c,
        // email and example are refused.
        QTest::addRow("last label of 7") << "learner@queyan.example" << false;
        // Spaces and tabs around the address are ignored, but the row with a space inside is
        // refused. Dots, hyphens and underscores are fine before the at-sign.
        QTest::addRow("spaces around") << "  a.b-c_d@mail.qq.com \t" << true;
        QTest::addRow("last label of 4") << "a@b.info" << true;
        QTest::addRow("last label of 5") << "a@b.email" << false;
        QTest::addRow("last label of 1") << "a@b.c" << false;
        QTest::addRow("non-ASCII local part") << "学习@qq.com" << false;
        QTest::addRow("non-ASCII letter") << "é@qq.com" << false;
        QTest::addRow("no at-sign") << "learner.qq.com" << false;
        QTest::addRow("no label dot") << "a@com" << false;
        QTest::addRow("two at-signs") << "a@b@qq.com" << false;
        QTest::addRow("space inside") << "a b@qq.com" << false;
        QTest::addRow("upper case") << "A@QQ.COM" << true;
        QTest::addRow("empty") << "" << false;
    }
    void emailRule()
    {
        QFETCH(QString, address);
        QFETCH(bool, valid);
        QCOMPARE(AccountForm::isValidEmail(address), valid);
    }

    void countdownText_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        // At 0 the text is the button's label, not 00:00.
        QTest::addRow("0") << 0 << "发送验证码";
        QTest::addRow("300") << 300 << "05:00";
        // 299 seconds are 4 full minutes, 240 seconds, and 59 more; both parts are padded to two
        // digits.
        QTest::addRow("299") << 299 << "04:59";
        QTest::addRow("120") << 120 << "02:00";
        QTest::addRow("59") << 59 << "00:59";
        QTest::addRow("1") << 1 << "00:01";
    }
    void countdownText()
    {
        QFETCH(int, seconds);
        QFETCH(QString, text);
        QCOMPARE(AccountForm::countdownText(seconds), text);
    }

    void builtInDomains()
    {
        QStringList domains = EmailAutocomplete::builtInDomains();
        // listFollowsFocus() expects the same number, so a change to the list has to be made in
        // both places.
        QCOMPARE(domains.size(), 31);
        // removeDuplicates() returns how many entries it removed, so 0 means that each domain is
        // listed once.
        QCOMPARE(domains.removeDuplicates(), 0);
        for (const QString &domain : domains)
            QCOMPARE(domain, domain.toLower());
    }

    void suggestions_data()
    {
        const QStringList all = EmailAutocomplete::builtInDomains();
        QStringList provider;
        // The expected provider rows are picked from the built-in list itself, so they follow it
        // when a domain is added.
        for (const QString &domain : all) {
            if (domain.startsWith(u"mail."))
                provider.append(domain);
        }
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("expected");
        QTest::addRow("no at-sign") << "abc" << withLocal("abc", all);
        QTest::addRow("empty domain") << "abc@" << withLocal("abc", all);
        // An unknown domain brings back the full list, as if nothing followed the at-sign.
        QTest::addRow("no domain matches") << "abc@zzz" << withLocal("abc", all);
        QTest::addRow("one provider's domains") << "abc@mail." << withLocal("abc", provider);
        QTest::addRow("one match") << "abc@gm" << QStringList{"abc@gmail.com"};
        // The local part ends at the first at-sign and the domain starts after the last, so the x
        // between them is dropped.
        QTest::addRow("two at-signs") << "abc@x@gm" << QStringList{"abc@gmail.com"};
        // Case is ignored only when matching the domain: the local part stays ABC and the domain
        // appears as it is listed.
        QTest::addRow("upper case domain") << "ABC@GM" << QStringList{"ABC@gmail.com"};
        QTest::addRow("spaces around") << "  abc@gm " << QStringList{"abc@gmail.com"};
        QTest::addRow("empty") << "" << QStringList{};
        QTest::addRow("spaces only") << "   " << QStringList{};
    }
    void suggestions()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, expected);
        QCOMPARE(EmailAutocomplete::suggestionsFor(typed, EmailAutocomplete::builtInDomains()), expected);
    }

    // The list follows the text while focused and closes 200 ms after the field loses the focus.
    void listFollowsFocus()
    {
        FakeClock clock;
        EmailAutocomplete state;
        state.textChanged(QStringLiteral("abc"), false);
        QVERIFY(state.suggestions().isEmpty()); // a change without focus clears
        QVERIFY(!state.listShown());

        state.focusChanged(true);
        state.textChanged(QStringLiteral("abc"), true);
        // Without an at-sign each built-in domain is offered, hence the full count.
        QCOMPARE(state.suggestions().size(), 31);
        QVERIFY(state.listShown());

        state.focusChanged(false);
        // One millisecond short of the delay, the list must still be there.
        clock.advance(199);
        QVERIFY(state.listShown());
        state.focusChanged(true); // back within 200 ms: stays open
        // 500 ms is well past the moment the list would have closed, so the returning focus must
        // have called off the pending close.
        clock.advance(500);
        QVERIFY(state.listShown());

        state.focusChanged(false);
        clock.advance(200);
        QVERIFY(!state.listShown());
        state.focusChanged(true); // focus comes back: the last suggestions show again
        QVERIFY(state.listShown());

        state.textChanged(QString(), true); // emptied
        QVERIFY(state.suggestions().isEmpty());
        QVERIFY(!state.listShown());
    }

    void requestBodies_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addRow("e-mail sign-in")
            << "/api/auth/login"
            << QByteArray(R"({"loginType":"email","email":"a@b.cn","password":" secret "})");
        QTest::addRow("Apple sign-in")
            << "/api/auth/login"
            << QByteArray(R"({"loginType":"apple","email":"x@y.cn","password":"oauth_signin_stub_value",)"
                          R"("appleData":{"userIdentifier":"000123.abc","identityToken":"id-token",)"
                          R"("authorizationCode":"auth-code"}})");
        QTest::addRow("WeChat sign-in")
            << "/api/auth/login" << QByteArray(R"({"loginType":"wechat","weChatData":{"code":"wx","openId":""}})");
        QTest::addRow("register, all fields")
            << "/api/auth/register"
            << QByteArray(R"({"nickname":"小明","email":"a@b.cn","password":"123456","registerType":"email",)"
                          R"("userIdentifier":null,"gender":0,"inviteCode":"QY1","avatar":"/a.jpg","code":"012345"})");
        // An empty avatar, an empty code and a blank invite code are left out of the body
        // altogether, while userIdentifier is still sent as null.
        QTest::addRow("register, no extras")
            << "/api/auth/register"
            << QByteArray(R"({"nickname":"小明","email":"a@b.cn","password":"123456","registerType":"email",)"
                          R"("userIdentifier":null,"gender":0})");
        QTest::addRow("send code") << "/api/auth/sendCode" << QByteArray(R"({"email":"a@b.cn"})");
        QTest::addRow("reset keeps leading zeros")
            << "/api/auth/modifyPassword"
            << QByteArray(R"({"email":"a@b.cn","password":"654321","code":"012345"})");
    }
    void requestBodies()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        FakeAppServer fake;
        fake.serveAccounts();
        const LoginApi api(fake.http.get());
        // The row's name selects the call, so the names in requestBodies_data() and the strings
        // here must match. A name that fits no branch ends up at modifyPassword().
        const QString row = QString::fromUtf8(QTest::currentDataTag());
        if (row == u"e-mail sign-in") {
            QVERIFY(await(api.login(LoginType::email, u"a@b.cn"_qs, u" secret "_qs)).isSuccess());
        } else if (row == u"Apple sign-in") {
            // The address and password arguments stay empty: the e-mail comes from this map, and
            // uid, identity_token and code are sent as userIdentifier, identityToken and
            // authorizationCode.
            const QVariantMap data{{"uid", "000123.abc"}, {"identity_token", "id-token"}, {"code", "auth-code"},
                                   {"email", "x@y.cn"}};
            QVERIFY(await(api.login(LoginType::apple, {}, {}, data)).isSuccess());
        } else if (row == u"WeChat sign-in") {
            // The map has no openId, and the body carries it as an empty string instead of leaving
            // it out.
            QVERIFY(await(api.login(LoginType::wechat, {}, {}, QVariantMap{{"code", "wx"}})).isSuccess());
        } else if (row == u"register, all fields") {
            // The fields go by position: avatar, code, e-mail, invite code, nickname, password.
            // The spaces around the invite code are trimmed before sending.
            QVERIFY(await(api.registerUser({u"/a.jpg"_qs, u"012345"_qs, u"a@b.cn"_qs, u" QY1 "_qs, u"小明"_qs,
                                            u"123456"_qs}))
                        .isSuccess());
        } else if (row == u"register, no extras") {
            QVERIFY(await(api.registerUser({u""_qs, u""_qs, u"a@b.cn"_qs, u"   "_qs, u"小明"_qs, u"123456"_qs}))
                        .isSuccess());
        } else if (row == u"send code") {
            QVERIFY(await(api.sendCode(u"a@b.cn"_qs)).isSuccess());
        } else {
            // All three arguments are strings, so the compiler would accept them in a wrong order;
            // the comparison of the body catches that.
            QVERIFY(await(api.modifyPassword(u"012345"_qs, u"a@b.cn"_qs, u"654321"_qs)).isSuccess());
        }
        const QList<FakeHttpServer::Request> sent = fake.server.requestsTo(path);
        // Checked before constFirst(), which needs a list that is not empty. It also shows that
        // one call sends one request.
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.constFirst().method, u"POST"_qs);
        QCOMPARE(sent.constFirst().body, body);
    }
};

QY_REGISTER_TEST(TestAccountForms);
#include "tst_account_forms.moc"
