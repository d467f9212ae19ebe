/*
 * Tests the dialect map in two halves. The first reads the region data the program ships, through
 * DialectMapChannel::regionsJson(), and holds each region and each of its features to rules of
 * language, position and stress marks. The second builds the controller at a given screen width,
 * feeds it messages through a real channel, and asks it which addresses the view may load. The
 * width lives in the ScreenUtils singleton, so it is saved before each controller test and put
 * back after it.
 */
#include "language_tools_fixture.h"
#include "modules/dialect_map/dialect_map_channel.h"
#include "modules/dialect_map/dialect_map_controller.h"
#include "platform/screen_utils.h"
#include "test_support.h"

#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <nlohmann/json.hpp>

namespace DialectMapTest {
using namespace LanguageToolsTest;
// One character from U+4E00 to U+9FFF is enough; Chinese punctuation such as 。 lies outside and
// does not count.
bool hasChinese(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'\u4E00' && c <= u'\u9FFF'; });
}
// The combining stress mark U+0301 is outside this range, so it takes a real letter to pass.
bool hasCyrillic(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'\u0400' && c <= u'\u04FF'; });
}
// A missing key and a value that is not text both give an empty string, which the callers' checks
// then reject, so such a gap in the data fails a check instead of throwing.
QString textOf(const nlohmann::ordered_json &object, const char *key)
{
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}
// The stress mark stands only right after a vowel.
bool stressMarksAfterVowels(const QString &text)
{
    static const QString vowels = QStringLiteral("аеёиоуыэюяАЕЁИОУЫЭЮЯ");
    for (qsizetype i = 0; i < text.size(); ++i) {
        // In до́ма the mark stands at index 2 and о at index 1, so it passes. A mark at index 0
        // fails, and i == 0 is tested first to keep at(i - 1) in range. Text without marks passes.
        if (text.at(i) == u'\u0301' && (i == 0 || !vowels.contains(text.at(i - 1))))
            return false;
    }
    return true;
}
} // namespace DialectMapTest

using namespace DialectMapTest;

// The map's regions as the program ships them: every region named and
// explained in Chinese with Ruzezon examples, at a place on the globe.
class TestDialectMapRegions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void regions()
    {
        const QString text = DialectMapChannel::regionsJson();
        QVERIFY(!text.isEmpty());
        // With exceptions turned off, broken JSON gives a discarded value, which is_object() below
        // turns down.
        const auto document = nlohmann::ordered_json::parse(text.toStdString(), nullptr, false);
        QVERIFY(document.is_object() && document.contains("regions") && document.at("regions").is_array());
        const auto &regions = document.at("regions");
        QVERIFY(regions.size() >= 5);
        QSet<QString> ids;
        for (const auto &region : regions) {
            const QString id = textOf(region, "id");
            QVERIFY2(!id.isEmpty() && !ids.contains(id), qPrintable(id));
            ids.insert(id);
            QVERIFY2(hasChinese(textOf(region, "name")), qPrintable(id));
            QVERIFY2(hasCyrillic(textOf(region, "nameRu")), qPrintable(id));
            QVERIFY2(hasChinese(textOf(region, "area")), qPrintable(id));
            QVERIFY2(textOf(region, "summary").size() >= 30 && hasChinese(textOf(region, "summary")), qPrintable(id));
            // Where the globe puts it: the Ruzezon-speaking lands.
            QVERIFY2(region.at("lat").is_number() && region.at("lon").is_number(), qPrintable(id));
            // Reached only for numbers, since a failed check above returns from the test; get()
            // would throw on text.
            const double lat = region.at("lat").get<double>();
            const double lon = region.at("lon").get<double>();
            QVERIFY2(lat > 40 && lat < 75 && lon > 20 && lon < 180, qPrintable(id));
            QVERIFY2(region.at("features").is_array() && region.at("features").size() >= 2, qPrintable(id));
            for (const auto &feature : region.at("features")) {
                const QString title = textOf(feature, "title");
                QVERIFY2(hasChinese(title), qPrintable(id + u": " + title));
                QVERIFY2(hasChinese(textOf(feature, "note")), qPrintable(id + u": " + title));
                const QString example = textOf(feature, "example");
                QVERIFY2(hasCyrillic(example) && !hasChinese(example), qPrintable(id + u": " + title));
                QVERIFY2(stressMarksAfterVowels(example), qPrintable(example));
                QVERIFY2(hasChinese(textOf(feature, "meaning")), qPrintable(id + u": " + title));
                // A reading is optional, but when present it stands in square brackets and follows
                // the stress rule too.
                if (feature.contains("reading")) {
                    const QString reading = textOf(feature, "reading");
                    QVERIFY2(reading.startsWith(u'[') && reading.endsWith(u']') && hasCyrillic(reading),
                        qPrintable(reading));
                    QVERIFY2(stressMarksAfterVowels(reading), qPrintable(reading));
                }
            }
        }
        for (const char *wanted : {"moscow", "saint-petersburg", "belarus", "north", "south"})
            QVERIFY2(ids.contains(QString::fromLatin1(wanted)), wanted);
    }
};

// The page's controller: a region message counts only on a large screen,
// and the view may load the packaged map alone.
class TestDialectMapController : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeClock> m_clock;
    qreal m_widthBefore = 0;

    // The fake clock steps on by minIntervalMs first, so that this interval has passed since the
    // last change of width.
    void setWidth(qreal width)
    {
        m_clock->advance(ScreenUtils::minIntervalMs);
        ScreenUtils::instance()->didChangeMetrics(width);
    }

private Q_SLOTS:
    void init()
    {
        m_clock = laterClock();
        m_widthBefore = ScreenUtils::instance()->width();
    }
    void cleanup()
    {
        // Has to come before the clock is reset, because setWidth() advances it.
        setWidth(m_widthBefore);
        m_clock.reset();
    }

    // The bound lies between 599 and 600: at 599 both messages are ignored, leaving no region and
    // no update.
    void messagesByWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("counts");
        QTest::addRow("599: a phone") << 599 << false;
        QTest::addRow("600: a tablet") << 600 << true;
        QTest::addRow("1280: a desktop") << 1280 << true;
    }
    void messagesByWidth()
    {
        QFETCH(int, width);
        QFETCH(bool, counts);
        setWidth(width);
        DialectMapController controller;
        DialectMapChannel channel;
        // Both objects live in this thread, so the slot runs as the signal is emitted and the
        // results can be read without waiting.
        connect(&channel, &DialectMapChannel::messageReceived, &controller, &DialectMapController::handleMapMessage);
        QSignalSpy updates(&controller, &Controller::updated);
        channel.postMessage(u"moscow"_qs);
        channel.postMessage(u"moscow"_qs);
        QCOMPARE(controller.selectedRegion(), counts ? u"moscow"_qs : QString());
        QCOMPARE(updates.size(), counts ? 2 : 0); // the same region reported twice, set twice
    }

    // The page is accepted with or without a fragment, which only moves within it; a query string
    // or a neighbour in the same folder is refused.
    void navigation_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("accepted");
        QTest::addRow("the map") << u"qrc:/assets/dialect_map/globe.html"_qs << true;
        QTest::addRow("an anchor of the map") << u"qrc:/assets/dialect_map/globe.html#moscow"_qs << true;
        QTest::addRow("the map with a query") << u"qrc:/assets/dialect_map/globe.html?x=1"_qs << false;
        QTest::addRow("another resource") << u"qrc:/assets/dialect_map/dialect_regions.json"_qs << false;
        QTest::addRow("a web page") << u"https://www.queyan.example/map.html"_qs << false;
        QTest::addRow("plain http") << u"http://127.0.0.1:8765/"_qs << false;
        QTest::addRow("a file") << u"file:///etc/passwd"_qs << false;
        QTest::addRow("a data page") << u"data:text/html,<script>alert(1)</script>"_qs << false;
        QTest::addRow("javascript") << u"javascript:alert(1)"_qs << false;
    }
    void navigation()
    {
        QFETCH(QString, url);
        QFETCH(bool, accepted);
        const DialectMapController controller;
        const TestSupport::LogMark mark;
        QCOMPARE(controller.acceptsNavigation(QUrl(url)), accepted);
        // A refusal must leave a log line, and an accepted address must not.
        QCOMPARE(mark.text().contains(u"拒绝加载: "), !accepted);
    }
};

QY_REGISTER_TEST(TestDialectMapRegions);
QY_REGISTER_TEST(TestDialectMapController);
#include "tst_dialect_map.moc"
