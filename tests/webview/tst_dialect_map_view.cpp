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
        for (QDeadlineTimer deadline(TestSupport::patienceMs); !deadline.hasExpired(); QTest::qWait(20)) {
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
        for (QDeadlineTimer deadline(TestSupport::patienceMs); !deadline.hasExpired() && !loaded(); QTest::qWait(50)) {
        }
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
        QTRY_VERIFY_WITH_TIMEOUT(evaluate(u"document.body && document.body.dataset.ready === 'true'"_qs) == u"true",
            TestSupport::patienceMs);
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

    // No two names on the globe cover each other or a dot, and each visible
    // dot keeps its name where there is room.
    void labelsStandApart_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("picked"); // empty: as the map opens
        QTest::addColumn<QString>("shown"); // how many names show, and the picked one's
        QTest::addRow("1280, as it opens") << 1280 << QString() << u"7"_qs;
        QTest::addRow("1280, Moscow picked") << 1280 << u"moscow"_qs << u"7 莫斯科"_qs;
        QTest::addRow("1280, the Urals picked") << 1280 << u"urals-siberia"_qs << u"7 乌拉尔与西伯利亚"_qs;
        QTest::addRow("700, as it opens") << 700 << QString() << u"7"_qs;
    }
    void labelsStandApart()
    {
        QFETCH(int, width);
        QFETCH(QString, picked);
        QFETCH(QString, shown);
        m_fixture->window()->resize(width, 800);
        QTRY_COMPARE_WITH_TIMEOUT(evaluate(u"window.innerWidth"_qs), QString::number(width), TestSupport::patienceMs);
        if (!picked.isEmpty())
            run(u"window.pickRegion('"_qs + picked + u"')"_qs);
        // The names' boxes and the dots' as the page draws them; the first clash, else how many names show.
        const QString clash = uR"((() => {
            const box = node => node.getBoundingClientRect();
            const names = [...document.querySelectorAll('#globe text')];
            const dots = [...document.querySelectorAll('#globe .marker circle.dot')];
            const meet = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
            for (let i = 0; i < names.length; ++i) {
                for (let j = i + 1; j < names.length; ++j)
                    if (meet(box(names[i]), box(names[j])))
                        return names[i].textContent + ' covers ' + names[j].textContent;
                for (const dot of dots)
                    if (meet(box(names[i]), box(dot)))
                        return names[i].textContent + ' covers a dot';
            }
            const selected = document.querySelector('#globe .selected text');
            return names.length + (selected ? ' ' + selected.textContent : '');
        })())"_qs;
        QCOMPARE(evaluate(clash).value_or(u"(no answer)"_qs), shown);
    }

    // By keyboard alone, as the page opens: Tab past the globe to the
    // regions' names, and Enter or Space picks one.
    void keyboardPicksARegion_data()
    {
        QTest::addColumn<int>("tabs");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("region");
        QTest::addRow("Tab Tab Enter") << 2 << int(Qt::Key_Return) << u"moscow"_qs;
        QTest::addRow("Tab Tab Tab Space") << 3 << int(Qt::Key_Space) << u"saint-petersburg"_qs;
    }
    void keyboardPicksARegion()
    {
        QFETCH(int, tabs);
        QFETCH(int, key);
        QFETCH(QString, region);
        for (int i = 0; i < tabs; ++i)
            m_fixture->key(Qt::Key_Tab);
        m_fixture->key(Qt::Key(key));
        QTRY_COMPARE(controller()->selectedRegion(), region);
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
            QTRY_VERIFY_WITH_TIMEOUT(mark.text().contains(u"拒绝加载: " + refused), TestSupport::patienceMs);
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
