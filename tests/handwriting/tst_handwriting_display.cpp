/*
 * Loads a small QML window around SimpleHandwritingWidget and reads the result back through object
 * names. One test goes through a table of texts and checks visibility, height and label. The other
 * writes to the shared SpService store between and after two windows, so the order of its steps
 * decides which font is expected.
 */
#include "../widgets/widget_test.h"
#include "test_support.h"
#include "widgets/handwriting_font_choice.h"

#include <QTest>

// The handwriting display other pages embed: shown only for Cyrillic text,
// in the stored font read once per display.
class TestHandwritingDisplay : public WidgetTest
{
    Q_OBJECT

    static QByteArray display(const QString &text)
    {
        // The text is pasted unescaped into a QML string literal, so a row's text must hold no
        // quote, backslash or line break.
        return "Window { width: 300; height: 200\nSimpleHandwritingWidget { objectName: \"display\"; width: 280; text: \""
               + text.toUtf8() + "\" } }";
    }

private Q_SLOTS:
    void shownForCyrillicOnly_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("shown");
        QTest::addRow("Latin only") << u"privet"_qs << false;
        QTest::addRow("a Chinese meaning") << u"你好"_qs << false;
        QTest::addRow("empty") << QString() << false;
        // Ё and ё (U+0401, U+0451) lie outside the run А to я (U+0410 to U+044F), so a check of
        // that run alone would fail these two rows.
        QTest::addRow("Ё only") << u"Ё"_qs << true;
        QTest::addRow("ё among Latin") << u"xёx"_qs << true;
        QTest::addRow("Latin then Ruzezon") << u"hello мир"_qs << true;
    }
    void shownForCyrillicOnly()
    {
        QFETCH(QString, text);
        QFETCH(bool, shown);
        QmlWindow window(display(text));
        QVERIFY(window.ok());
        QQuickItem *item = window.find("display");
        QVERIFY(item);
        QCOMPARE(item->isVisible(), shown);
        // A hidden display must also claim no height.
        QCOMPARE(item->implicitHeight() > 0, shown);
        QQuickItem *label = window.find("simpleHandwritingText");
        QCOMPARE(label->property("text").toString(), text);
        QCOMPARE(label->property("color").value<QColor>(), QColor(0x2D, 0x34, 0x36));
    }

    void storedFontReadOnce()
    {
        SpService *store = SpService::to();
        QmlWindow first(display(u"Привет"_qs));
        QVERIFY(first.ok());
        QCOMPARE(first.find("display")->property("fontFamily").toString(), u"MarckScript"_qs);
        QVERIFY(store->setString(HandwritingFontChoice::storedFont.key(), u"GreatVibes"_qs));
        QmlWindow second(display(u"Привет"_qs));
        QVERIFY(second.ok());
        QCOMPARE(second.find("display")->property("fontFamily").toString(), u"GreatVibes"_qs);
        QCOMPARE(second.find("simpleHandwritingText")->property("font").value<QFont>().family(), u"GreatVibes"_qs);
        // Written while the second window is open: its display must stay on GreatVibes.
        QVERIFY(store->setString(HandwritingFontChoice::storedFont.key(), u"MarckScript"_qs));
        QCOMPARE(second.find("display")->property("fontFamily").toString(), u"GreatVibes"_qs);
        // An empty stored name counts as no choice, so a new reader gives MarckScript.
        QVERIFY(store->setString(HandwritingFontChoice::storedFont.key(), QString()));
        QCOMPARE(HandwritingFontChoice().fontFamily(), u"MarckScript"_qs);
    }
};

QY_REGISTER_TEST(TestHandwritingDisplay);
#include "tst_handwriting_display.moc"
