#include "design/font_size_service.h"
#include "design/theme_service.h"
#include "fake_clock.h"
#include "fake_http_server.h"
#include "framework/navigation.h"
#include "framework/registry.h"
#include "logging/log_write_utils.h"
#include "modules/dialect_map/dialect_map_controller.h"
#include "navigation_fixture.h"
#include "platform/screen_utils.h"
#include "test_support.h"

#include <QTest>

// The dialect map with a real web view: the packaged map gets its regions
// over the channel and reports a pick, and it cannot leave for any other page.
class TestDialectMapView : public QObject
{
    Q_OBJECT

    std::unique_ptr<NavigationFixture> m_fixture;
    FakeClock m_clock;
    qreal m_widthBefore = 0;

    QObject *view() const { return m_fixture->item(QStringLiteral("dialectMapView")); }
    DialectMapController *controller() const { return Registry::instance().find<DialectMapController>(); }
    void run(const QString &script) const
    {
        QVERIFY(QMetaObject::invokeMethod(view(), "runJavaScript", Q_ARG(QString, script)));
    }
    // The page answers through its title, which the view reports.
    QString titleAfter(const QString &script) const
    {
        run(u"document.title = String(" + script + u")");
        QTest::qWait(0);
        return view()->property("title").toString();
    }
    void setWidth(qreal width)
    {
        m_clock.advance(ScreenUtils::minIntervalMs);
        ScreenUtils::instance()->didChangeMetrics(width);
    }
    bool mapReady() const
    {
        for (QDeadlineTimer deadline(15000); !deadline.hasExpired(); QTest::qWait(50)) {
            if (view() && !view()->property("loading").toBool())
                break;
        }
        return view() && view()->property("url").toUrl() == DialectMapController::assetUrl();
    }

private Q_SLOTS:
    void init()
    {
        m_clock.passEveryWait();
        m_widthBefore = ScreenUtils::instance()->width();
        Registry::instance().put<ThemeService>(new ThemeService(nullptr));
        Registry::instance().put<FontSizeService>(new FontSizeService);
        m_fixture = std::make_unique<NavigationFixture>();
        QVERIFY(m_fixture->startAt(QStringLiteral("/dialect-map")));
        setWidth(1000); // a large screen: picks count
        QVERIFY(mapReady());
        // The regions arrive over the channel after the load.
        QTRY_VERIFY_WITH_TIMEOUT(titleAfter(u"document.body.dataset.ready === 'true'"_qs) == u"true", 15000);
    }
    void cleanup()
    {
        m_fixture.reset();
        setWidth(m_widthBefore);
    }

    void pickReachesTheController()
    {
        QCOMPARE(titleAfter(u"document.querySelectorAll('#regionList button').length"_qs), u"7"_qs);
        run(u"document.getElementById('region-belarus').click()"_qs);
        QTRY_COMPARE(controller()->selectedRegion(), u"belarus"_qs);
        // The page shows the region itself.
        QTRY_COMPARE(titleAfter(u"document.querySelector('#details h2').textContent"_qs), u"白俄罗斯"_qs);
    }

    void otherPagesAreRefused_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("refused");
        QTest::addRow("an http page") << u"location.href = 'http://127.0.0.1:9/map.html'"_qs
                                      << u"http://127.0.0.1:9/map.html"_qs;
        QTest::addRow("a file") << u"location.href = 'file:///etc/hostname'"_qs << u"file:///etc/hostname"_qs;
        QTest::addRow("a frame") << u"document.body.appendChild(Object.assign(document.createElement('iframe'), "
                                    "{src: 'https://www.queyan.example/'}))"_qs
                                 << u"https://www.queyan.example/（子框架）"_qs;
    }
    void otherPagesAreRefused()
    {
        QFETCH(QString, script);
        QFETCH(QString, refused);
        const TestSupport::LogMark mark;
        run(script);
        QTRY_VERIFY_WITH_TIMEOUT(mark.text().contains(u"拒绝加载: " + refused), 10000);
        QTest::qWait(200);
        QCOMPARE(view()->property("url").toUrl(), DialectMapController::assetUrl());
        // The map is still there and still talks to the program.
        run(u"window.pickRegion('north')"_qs);
        QTRY_COMPARE(controller()->selectedRegion(), u"north"_qs);
    }
};

QY_REGISTER_TEST(TestDialectMapView);
#include "tst_dialect_map_view.moc"
