/*
 * Tests the limits on decoding JSON text and on showing long text. Generated texts sit exactly at
 * a limit and one step past it, in nesting depth and in bytes, and each row names the single fault
 * it expects; the test then checks that all the result's accessors agree with that fault. The
 * limits are taken from the header's constants, so the rows follow when a limit changes.
 */
#include "base/model/json_fields.h"
#include "test_support.h"

#include <QTest>

#include <string>

namespace {
// Builds a text nested depth levels deep, for a depth of at least 1: nested(2) gives [[1]] and
// nested(2, '{') gives {"a":{"a":1}}. The inner text is used for lists only.
std::string nested(int depth, char open = '[', const std::string &inner = "1")
{
    const char close = open == '[' ? ']' : '}';
    const std::string head = open == '[' ? "[" : "{\"a\":";
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += head;
    // The innermost object brings its own closing brace along with its value, so the loop below
    // adds depth - 1 closings and only lists need one more after it.
    text += open == '[' ? inner : "1}";
    for (int i = 1; i < depth; ++i)
        text += close;
    if (open == '[')
        text += close;
    return text;
}
} // namespace

class TestBoundedJson : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decodesWithinTheBounds_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<qsizetype>("maxBytes");
        // Carried as an int, so the enum needs no metatype declaration to be a test column.
        QTest::addColumn<int>("fault");
        const int bound = JsonBounds::maxDepth;
        const auto row = [](const char *name, const std::string &text, int fault,
                            qsizetype maxBytes = JsonBounds::maxStoredBytes) {
            QTest::addRow("%s", name) << QByteArray::fromStdString(text) << maxBytes << fault;
        };
        row("lists at the bound", nested(bound), DecodedJson::None);
        row("lists one over", nested(bound + 1), DecodedJson::TooDeep);
        row("objects at the bound", nested(bound, '{'), DecodedJson::None);
        row("objects one over", nested(bound + 1, '{'), DecodedJson::TooDeep);
        row("a hundred thousand deep", nested(100000), DecodedJson::TooDeep);
        // Depth is reported ahead of the missing closings: the fault is TooDeep, not NotJson.
        row("deep but never closed", std::string(100000, '['), DecodedJson::TooDeep);
        // Brackets in a string are text, however many.
        row("brackets inside a string", "[\"" + std::string(1000, '[') + std::string(1000, '{') + "\"]",
            DecodedJson::None);
        // The text starts with ["\" and the escaped quote must not end the string, or the thousand
        // brackets after it would count as nesting.
        row("escaped quote keeps the string open", "[\"\\\"" + std::string(1000, '[') + "\"]", DecodedJson::None);
        // Here the two backslashes are one escaped backslash, so the next quote does end the
        // string. The outer list adds a level to nested(bound), which makes bound + 1; the next
        // row has one level less and fits.
        row("escaped backslash closes the string", "[\"\\\\\", " + nested(bound) + "]", DecodedJson::TooDeep);
        row("escaped backslash at the bound", "[\"\\\\\", " + nested(bound - 1) + "]", DecodedJson::None);
        row("key with brackets", "{\"[[[[{{{{\": " + nested(bound - 1) + "}", DecodedJson::None);
        // Depth is the deepest point, not a running total: each sibling reaches 1 + (bound - 1),
        // and the first one's closings must be taken off before the second begins.
        row("closings between siblings", "[" + nested(bound - 1) + "," + nested(bound - 1) + "]", DecodedJson::None);
        // This text is 5 bytes long and the one in the next row 6, against a limit of 5.
        row("size at the bound", "[1,2]", DecodedJson::None, 5);
        row("size one over", "[1,22]", DecodedJson::TooBig, 5);
        row("no size bound", std::string(1000, ' ') + "[]", DecodedJson::None, JsonBounds::noSizeBound);
        row("empty", "", DecodedJson::Empty);
        row("not JSON", "{\"level_1\": {", DecodedJson::NotJson);
        row("unclosed string", "[\"" + std::string(200, '['), DecodedJson::NotJson);
    }

    void decodesWithinTheBounds()
    {
        QFETCH(QByteArray, text);
        QFETCH(qsizetype, maxBytes);
        QFETCH(int, fault);
        const DecodedJson decoded = decodeJson(text, maxBytes);
        QCOMPARE(int(decoded.fault), fault);
        QCOMPARE(bool(decoded), fault == DecodedJson::None);
        QCOMPARE(decoded.value.is_discarded(), fault != DecodedJson::None);
        // Only the two limit faults count as over the bounds. Empty and malformed texts also carry
        // an error message, but answer no here.
        QCOMPARE(decoded.overBounds(), fault == DecodedJson::TooDeep || fault == DecodedJson::TooBig);
        QCOMPARE(decoded.error().isEmpty(), fault == DecodedJson::None);
        if (decoded) // a value built within the bound copies without trouble
            QVERIFY(Json(decoded.value) == decoded.value);
    }

    // A stored text is UTF-16: one over the bound in bytes is refused though
    // it has fewer characters.
    void storedTextCountsItsBytes()
    {
        // Fourteen characters: four of ASCII and ten that take three bytes each in UTF-8, so 34
        // bytes. A limit of 34 accepts the text and 33 refuses it.
        const QString text = u"[\""_qs + QString(10, u'雀') + u"\"]"_qs;
        QCOMPARE(decodeJson(text, text.toUtf8().size()).fault, DecodedJson::None);
        QCOMPARE(decodeJson(text, text.toUtf8().size() - 1).fault, DecodedJson::TooBig);
    }

    void shownTextIsCutToWhatAPageShows_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        const QString full(shownTextMax, u'я');
        QTest::addRow("short") << u"книга"_qs << u"книга"_qs;
        QTest::addRow("at the cap") << full << full;
        // The ellipsis comes on top of the cap, so a cut text is one character longer than
        // shownTextMax.
        QTest::addRow("one over") << full + u'я' << full + u'…';
        QTest::addRow("twenty thousand") << QString(20000, u'я') << full + u'…';
        // A pair across the cut is left out whole, never halved.
        const QString emoji = QString(shownTextMax - 1, u'a') + u"😀b"_qs;
        // The emoji takes two UTF-16 units and starts at the last place under the cap. A plain cut
        // would keep its first half, so the result has one letter less than the cap before the
        // ellipsis.
        QTest::addRow("pair across the cut") << emoji << QString(shownTextMax - 1, u'a') + u'…';
    }

    void shownTextIsCutToWhatAPageShows()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(shownText(text), shown);
    }
};

QY_REGISTER_TEST(TestBoundedJson);
#include "tst_bounded_json.moc"
