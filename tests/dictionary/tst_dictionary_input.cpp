/*
 * Checks which characters the dictionary search field keeps and where the cursor ends up once
 * others are dropped. filter() tests the plain text rule, edit() the same rule applied to a text
 * with cursor and composing state, and field() runs it on a real QML TextInput through apply().
 * Positions count UTF-16 units, so a character outside the basic plane moves the cursor by two.
 */
#include "modules/dictionary/dictionary_input_formatter.h"
#include "test_support.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>

#include <memory>

namespace {
const QString supplementary = u"\U00020000"_qs; // an Extension B ideograph: two UTF-16 units
// The accent is a combining character of its own: four UTF-16 units that show as three letters.
const QString stressed = u"до\u0301м"_qs;

using EditValue = DictionaryInputFormatter::EditValue;
} // namespace

// The search field's filter and where it leaves the cursor.
class TestDictionaryInputFormatter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Whichever of the two scripts, Chinese or Ruzezon, comes first shuts out the other for the
    // rest of the text. Latin letters, spaces and marks are judged separately and do not decide
    // the script.
    void filter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kept");
        QTest::addRow("Ruzezon word") << u"привет"_qs << u"привет"_qs;
        QTest::addRow("Chinese word") << u"你好"_qs << u"你好"_qs;
        QTest::addRow("Latin and Ruzezon") << u"hello мир"_qs << u"hello мир"_qs;
        QTest::addRow("Chinese after Ruzezon is dropped") << u"дом房子"_qs << u"дом"_qs;
        QTest::addRow("Ruzezon after Chinese is dropped") << u"房子дом"_qs << u"房子"_qs;
        QTest::addRow("Latin never blocks") << u"a房b дом"_qs << u"a房b "_qs;
        QTest::addRow("other Cyrillic does not block Chinese") << u"ї房"_qs << u"ї房"_qs;
        QTest::addRow("Extension A after Ruzezon") << u"я\u3400"_qs << u"я"_qs;
        // Not the mirror of the row above: an Extension A ideograph is dropped after Ruzezon, but
        // does not itself shut Ruzezon out.
        QTest::addRow("Ruzezon after Extension A") << u"\u3400я"_qs << u"\u3400я"_qs;
        // Of two spaces one stays. The tab is dropped without a space in its place, so the words
        // around it join up.
        QTest::addRow("two spaces, a tab") << u" да  нет\tвот"_qs << u" да нетвот"_qs;
        QTest::addRow("!! keeps one") << u"да!!"_qs << u"да!"_qs;
        // In a run of marks the first one stays, even if the marks differ.
        QTest::addRow("comma then full stop") << u"да,."_qs << u"да,"_qs;
        QTest::addRow("full-width marks") << u"好！？吗。"_qs << u"好！吗。"_qs;
        QTest::addRow("a letter ends the run of marks") << u"а!б!"_qs << u"а!б!"_qs;
        QTest::addRow("leading hyphen") << u"-то"_qs << u"то"_qs;
        QTest::addRow("hyphen after a mark") << u"да,-нет"_qs << u"да,нет"_qs;
        // A hyphen may follow a letter or a space, but not open the text or follow a mark. Once
        // kept it counts as a mark itself, so the full stop after it goes.
        QTest::addRow("hyphen after a space, then a mark") << u"кто -."_qs << u"кто -"_qs;
        QTest::addRow("word with a hyphen") << u"кто-то"_qs << u"кто-то"_qs;
        QTest::addRow("digits") << u"дом12"_qs << u"дом"_qs;
        QTest::addRow("stress accent") << stressed << u"дом"_qs;
        QTest::addRow("supplementary ideograph") << supplementary + u"字"_qs << supplementary + u"字"_qs;
        QTest::addRow("supplementary after Ruzezon") << u"я"_qs + supplementary << u"я"_qs;
        QTest::addRow("emoji and Greek") << u"a😀αb"_qs << u"ab"_qs;
    }
    void filter()
    {
        QFETCH(QString, text);
        QFETCH(QString, kept);
        QCOMPARE(DictionaryInputFormatter::filterText(text), kept);
    }

    // The cursor lands after what was kept before it, never inside a pair.
    void edit_data()
    {
        // The new cursor is the length of what is kept of the text before the old one. For "до!!м"
        // with the cursor at 4, "до!!" becomes "до!", so it lands at 3.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<bool>("composing");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("shownCursor");
        QTest::addColumn<bool>("stillComposing");
        QTest::addRow("clean text as it came") << u"дом"_qs << 1 << false << u"дом"_qs << 1 << false;
        QTest::addRow("empty text") << QString() << 0 << false << QString() << 0 << false;
        QTest::addRow("digit at the end") << u"дом1"_qs << 4 << false << u"дом"_qs << 3 << false;
        // A position beyond the text counts as its end: 9 acts like 4.
        QTest::addRow("cursor past the end") << u"дом1"_qs << 9 << false << u"дом"_qs << 3 << false;
        QTest::addRow("pasted letter, digit, letter") << u"a1b"_qs << 2 << false << u"ab"_qs << 1 << false;
        QTest::addRow("!! before the cursor") << u"до!!м"_qs << 4 << false << u"до!м"_qs << 3 << false;
        QTest::addRow("Chinese dropped before the cursor") << u"дом房子а"_qs << 5 << false << u"дома"_qs << 3 << false;
        QTest::addRow("leading hyphen") << u"-да"_qs << 1 << false << u"да"_qs << 0 << false;
        QTest::addRow("two spaces before the cursor") << u"a  b1c"_qs << 4 << false << u"a bc"_qs << 3 << false;
        // The three units before the cursor are д, о and the accent. The accent is dropped, which
        // leaves 2.
        QTest::addRow("stress accent before the cursor") << stressed + u"a"_qs << 3 << false << u"домa"_qs << 2 << false;
        QTest::addRow("supplementary counts two") << u"字"_qs + supplementary + u"1x"_qs << 4 << false
                                                  << u"字"_qs + supplementary + u"x"_qs << 3 << false;
        // The cursor stands after the first pair: 4 + 2 = 6. One mark is dropped, giving 5. A
        // cursor left at 6 would split the second pair, which now takes up units 5 and 6.
        QTest::addRow("never inside a pair") << u"ab!!"_qs + supplementary + supplementary << 6 << false
                                             << u"ab!"_qs + supplementary + supplementary << 5 << false;
        // Position 3 lies between the two halves of the pair, so the cursor moves to the front of
        // the pair: after "a", at 1.
        QTest::addRow("cursor inside a pair") << u"a1"_qs + supplementary + u"b"_qs << 3 << false
                                              << u"a"_qs + supplementary + u"b"_qs << 1 << false;
        QTest::addRow("no cursor") << u"1a"_qs << -1 << false << u"a"_qs << 0 << false;
        // 房 after Ruzezon would normally be dropped. Changing the text during composition would
        // disturb the input method, so text, cursor and flag come back as they were.
        QTest::addRow("composing is left alone") << u"дом房zi"_qs << 6 << true << u"дом房zi"_qs << 6 << true;
    }
    void edit()
    {
        QFETCH(QString, text);
        QFETCH(int, cursor);
        QFETCH(bool, composing);
        QFETCH(QString, shown);
        QFETCH(int, shownCursor);
        QFETCH(bool, stillComposing);
        // The previous value is empty in all rows; the expected results follow from the new value
        // alone.
        const EditValue result = DictionaryInputFormatter::formatEditUpdate({}, {text, cursor, composing});
        QCOMPARE(result.text, shown);
        QCOMPARE(result.cursor, shownCursor);
        QCOMPARE(result.composing, stillComposing);
    }

    // The QML field: filtered on an edit, left alone while an input method composes.
    void field()
    {
        // Engine, component and field are declared in this order so that they are destroyed in
        // reverse, the engine last.
        QQmlEngine engine;
        QQmlComponent component(&engine);
        // The alias makes the formatter inside the field reachable as a property from C++.
        component.setData(R"(
            import QtQuick
            import Queyan.Dictionary
            TextInput {
                property alias formatter: filter
                DictionaryInputFormatter { id: filter }
            })",
                          QUrl());
        std::unique_ptr<QObject> field(component.create());
        QVERIFY2(field, qPrintable(component.errorString()));
        auto *formatter = field->property("formatter").value<DictionaryInputFormatter *>();
        QVERIFY(formatter);
        // The text goes in first, since position 4 exists only once the text is there.
        field->setProperty("text", u"до!!м1"_qs);
        field->setProperty("cursorPosition", 4);
        formatter->apply(field.get());
        QCOMPARE(field->property("text").toString(), u"до!м"_qs);
        QCOMPARE(field->property("cursorPosition").toInt(), 3);
        // A null field must be accepted; the test passes if the call simply returns.
        formatter->apply(nullptr);
    }
};

QY_REGISTER_TEST(TestDictionaryInputFormatter);
#include "tst_dictionary_input.moc"
