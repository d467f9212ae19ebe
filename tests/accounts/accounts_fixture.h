#pragma once

#include "../network/network_fixture.h"
#include "base/session/auth_service.h"
#include "design/font_size_service.h"
#include "design/system_color_scheme.h"
#include "design/theme_service.h"
#include "fake_app_server.h"
#include "fake_clock.h"
#include "framework/navigation.h"
#include "framework/notice_center.h"
#include "framework/registry.h"
#include "modules/auth/forgot_password_controller.h"
#include "modules/auth/login_controller.h"
#include "modules/auth/register_controller.h"
#include "modules/auth/wechat_login_service.h"
#include "modules/feeds/feeds_controller.h"
#include "navigation_fixture.h"

#include <QSignalSpy>

#include <memory>

// The account pages in the real root over a fake application server: a
// user store of its own, AuthService over it, a clock of the test's and
// every toast recorded.
class AccountsFixture
{
public:
    // `passWaits`: every wait of the clock passes on the next turn; else the test steps time.
    explicit AccountsFixture(const QString &name, bool passWaits = true)
    {
        NetworkFixture::withoutSecretService();
        failOnAnyWarning();
        // Each test starts a minute after the last, so no toast counts as a repeat of one before it.
        static qint64 start = 1'700'000'000'000;
        start += 60'000;
        clock = std::make_unique<FakeClock>(start);
        if (passWaits)
            clock->passEveryWait();
        Registry::instance().put<ThemeService>(new ThemeService(new LightDesktop));
        Registry::instance().put<FontSizeService>(new FontSizeService);
        session = std::make_unique<NetworkFixture::Session>(name);
        auth = Registry::instance().put<AuthService>(new AuthService(session->users.get()));
        server.serveAccounts();
        // "/home" and its tabs ask the fake server, not the network: a signed-in
        // home would otherwise wait on a host that is not there.
        Registry::instance().put<FeedsController>(new FeedsController(server.http.get()), {.permanent = true});
        server.serveSharedClient();
        navigation = std::make_unique<NavigationFixture>();
        toasts = std::make_unique<QSignalSpy>(&NoticeCenter::instance(), &NoticeCenter::toastRequested);
    }
    ~AccountsFixture()
    {
        toasts.reset();
        navigation.reset();
        Registry &registry = Registry::instance();
        registry.remove<LoginController>({}, true);
        registry.remove<RegisterController>({}, true);
        registry.remove<ForgotPasswordController>({}, true);
        registry.remove<WeChatLoginService>({}, true);
        registry.remove<FeedsController>({}, true);
        registry.remove<AuthService>({}, true);
        TestSupport::flushDeferredDeletes();
        session.reset();
        clock.reset();
    }

    // `path` answers `body`, or drops the connection halfway with `cutOff`.
    void answer(const QString &path, const QByteArray &body, bool cutOff = false, int status = 200)
    {
        FakeHttpServer::Reply reply = FakeHttpServer::Reply::json(body, status);
        reply.cutOff = cutOff;
        server.server.setReply(path, reply);
    }

    // The last toast's message and kind ("" when none was shown).
    QString lastToast() const { return toastField("message"); }
    QString lastToastKind() const { return toastField("kind"); }
    int requestsTo(const QString &path) const { return int(server.server.requestsTo(path).size()); }
    bool onlyHome() const
    {
        return Navigation::instance().currentRoute() == u"/home" && Navigation::instance().stack().size() == 1;
    }

    std::unique_ptr<FakeClock> clock;
    std::unique_ptr<NetworkFixture::Session> session;
    QPointer<AuthService> auth;
    FakeAppServer server;
    std::unique_ptr<NavigationFixture> navigation;
    std::unique_ptr<QSignalSpy> toasts;

private:

    class LightDesktop : public SystemColorScheme
    {
    public:
        bool isDark() const override { return false; }
    };

    QString toastField(const char *key) const
    {
        return toasts->isEmpty() ? QString()
                                 : toasts->constLast().constFirst().toMap().value(QLatin1String(key)).toString();
    }
};
