#include "design/font_size_service.h"
#include "design/theme_service.h"
#include "fake_clock.h"
#include "framework/navigation.h"
#include "framework/registry.h"
#include "modules/dialect_map/dialect_map_controller.h"
#include "navigation_fixture.h"
#include "platform/screen_utils.h"
#include "test_support.h"

#include <QRegularExpression>
#include <QTest>

// The dialect map with a real web view, opened by its route: the packaged
// map gets its regions over the channel and reports a pick, and it cannot
// leave for any other page.
class TestDialectMapView : public QObject
{
    Q_OBJECT

    std::unique_ptr<NavigationFixture> m_fixture;
    FakeClock m_clock;
    qreal m_widthBefore = 0;
    int m_evaluations = 0;

    QObject *view() const { return m_fixture->item(QStringLiteral("dialectMapView")); }
    DialectMapController *controller() const { return Registry::instance().find<DialectMapController>(); }
    void run(const QString &script) const
    {
        QVERIFY(QMetaObject::invokeMethod(view(), "runJavaScript", Q_ARG(QString, script)));
    }
    // The value of a script's expression, as the page reports it through
    // its title; none when it does not come.
    std::optional<QString> evaluate(const QString &expression)
    {
        const QString mark = QString::number(++m_evaluations) + u'|';
        run(u"document.title = '" + mark + u"' + String(" + expression + u")");
        for (QDeadlineTimer deadline(10000); !deadline.hasExpired(); QTest::qWait(20)) {
            const QString title = view()->property("title").toString();
            if (title.startsWith(mark))
                return title.mid(mark.size());
        }
        return std::nullopt;
    }
    void setWidth(qreal width)
    {
        m_clock.advance(ScreenUtils::minIntervalMs);
        ScreenUtils::instance()->didChangeMetrics(width);
    }
    bool mapLoaded() const
    {
        const auto loaded = [this] {
            return view() && !view()->property("loading").toBool() && view()->property("loadProgress").toInt() == 100;
        };
        for (QDeadlineTimer deadline(15000); !deadline.hasExpired() && !loaded(); QTest::qWait(50)) { }
        return loaded() && view()->property("url").toUrl() == DialectMapController::assetUrl();
    }

private Q_SLOTS:
    void init()
    {
        // Our own pages say nothing; the engine's notes about its types are its own.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("qrc:/qt/qml/Queyan/")));
        m_clock.passEveryWait();
        m_widthBefore = ScreenUtils::instance()->width();
        Registry::instance().put<ThemeService>(new ThemeService(nullptr));
        Registry::instance().put<FontSizeService>(new FontSizeService);
        m_fixture = std::make_unique<NavigationFixture>();
        QVERIFY(m_fixture->startAt(QStringLiteral("/dialect-map")));
        setWidth(1000); // a large screen: picks count
        QVERIFY(mapLoaded());
        // The regions arrive over the channel once the map has loaded.
        QTRY_VERIFY_WITH_TIMEOUT(evaluate(u"document.body && document.body.dataset.ready === 'true'"_qs) == u"true", 15000);
    }
    void cleanup()
    {
        m_fixture.reset();
        setWidth(m_widthBefore);
    }

    void pickReachesTheController()
    {
        QCOMPARE(evaluate(u"document.querySelectorAll('#regionList button').length"_qs), u"7"_qs);
        run(u"document.getElementById('region-belarus').click()"_qs);
        QTRY_COMPARE(controller()->selectedRegion(), u"belarus"_qs);
        // The map shows the region itself.
        QCOMPARE(evaluate(u"document.querySelector('#details h2').textContent"_qs), u"白俄罗斯"_qs);
    }

    // A phone-width window keeps the map's picks to the map.
    void narrowWindowIgnoresPicks()
    {
        setWidth(599);
        run(u"window.pickRegion('south')"_qs);
        QCOMPARE(evaluate(u"document.querySelector('#details h2').textContent"_qs), u"俄罗斯南方"_qs);
        QTest::qWait(200);
        QCOMPARE(controller()->selectedRegion(), QString());
    }

    void otherPagesAreRefused_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("refused"); // the log line's address; empty: the engine itself stops it
        QTest::addRow("an http page") << u"location.href = 'http://127.0.0.1:9/map.html'"_qs
                                      << u"http://127.0.0.1:9/map.html"_qs;
        QTest::addRow("a web page in a frame")
            << u"document.body.appendChild(Object.assign(document.createElement('iframe'), "
               "{src: 'https://www.queyan.example/'}))"_qs
            << u"https://www.queyan.example/（子框架）"_qs;
        QTest::addRow("a data page") << u"location.href = 'data:text/html,<p>x</p>'"_qs << QString();
        QTest::addRow("a file") << u"location.href = 'file:///etc/hostname'"_qs << QString();
    }
    void otherPagesAreRefused()
    {
        QFETCH(QString, script);
        QFETCH(QString, refused);
        const TestSupport::LogMark mark;
        run(script);
        if (!refused.isEmpty())
            QTRY_VERIFY_WITH_TIMEOUT(mark.text().contains(u"拒绝加载: " + refused), 10000);
        QTest::qWait(300);
        QCOMPARE(view()->property("url").toUrl(), DialectMapController::assetUrl());
        // The map is still there and still talks to the program.
        QCOMPARE(evaluate(u"document.body.dataset.ready"_qs), u"true"_qs);
        run(u"window.pickRegion('north')"_qs);
        QTRY_COMPARE(controller()->selectedRegion(), u"north"_qs);
    }
};

QY_REGISTER_TEST(TestDialectMapView);
#include "tst_dialect_map_view.moc"
