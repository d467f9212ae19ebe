#pragma once

#include "base/api.h"
#include "base/http_utils.h"
#include "fake_clock.h"
#include "fake_http_server.h"
#include "framework/navigation.h"
#include "framework/notice_center.h"
#include "navigation_fixture.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

// The real root window on a page, a fake application server behind the
// shared client's stand-in, and the toasts shown. Each fixture runs on a
// clock an hour after the last one's, so a toast is never taken for a repeat
// of the previous test's.
struct RootFixture
{
    RootFixture() : clock(nextStart()), previousBase(Api::baseUrl)
    {
        clock.passEveryWait();
        failOnAnyWarning();
        QVERIFY(server.start());
        HttpUtils::Options options;
        options.applicationServer = server.baseUrl();
        options.networkCheck = []() -> QCoro::Task<bool> { co_return false; };
        http = std::make_unique<HttpUtils>(std::move(options));
        root = std::make_unique<NavigationFixture>();
        QVERIFY(root->startAt(QStringLiteral("/about")));
        toasts = std::make_unique<QSignalSpy>(&NoticeCenter::instance(), &NoticeCenter::toastRequested);
    }
    ~RootFixture()
    {
        root.reset();
        http.reset();
        Api::baseUrl = previousBase;
    }

    // Waits until the top dialog or sheet is up.
    static bool popupOpen()
    {
        QObject *popup = Navigation::instance().topPopup();
        return popup
            && QTest::qWaitFor([popup] { return popup->property("opened").toBool(); }, TestSupport::patienceMs);
    }
    QQuickItem *item(const char *name) const { return root->item(QString::fromLatin1(name)); }
    void click(const char *name) const { root->click(item(name)); }
    // Each toast as "kind:message".
    QStringList shownToasts() const
    {
        QStringList shown;
        for (const QList<QVariant> &signal : *toasts) {
            const QVariantMap toast = signal.at(0).toMap();
            shown.append(toast.value(u"kind"_qs).toString() + u':' + toast.value(u"message"_qs).toString());
        }
        return shown;
    }

    static qint64 nextStart()
    {
        static qint64 start = QDateTime::currentMSecsSinceEpoch();
        start += 3600 * 1000;
        return start;
    }

    FakeClock clock;
    QString previousBase;
    FakeHttpServer server;
    std::unique_ptr<HttpUtils> http;
    std::unique_ptr<NavigationFixture> root;
    std::unique_ptr<QSignalSpy> toasts;
};
