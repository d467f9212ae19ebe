/*
 * Loads small QML scenes around a settings card, a frosted-glass container and a wide button, then
 * checks taps, measurements and colour from outside. Each scene lives in a QmlWindow, whose ok()
 * is checked before items are looked up by objectName. The _data functions supply rows, and Qt
 * Test runs the function of the same name once per row.
 */
#include "widget_test.h"

#include <QTest>

// The settings card, the frosted-glass container and the wide button.
class TestGlassViews : public WidgetTest
{
    Q_OBJECT

private Q_SLOTS:

    // Only a tappable card takes taps; the controls on any card work.
    void cardTaps_data()
    {
        QTest::addColumn<bool>("tappable");
        QTest::addRow("with an action") << true;
        QTest::addRow("without") << false;
    }
    void cardTaps()
    {
        QFETCH(bool, tappable);
        QmlWindow w(R"(
Window {
    width: 400; height: 300
    property int cardTaps: 0
    property int buttonTaps: 0
    property alias tappable: card.tappable
    AppBackground { id: background; anchors.fill: parent }
    SettingsCardWidget {
        id: card
        width: 360; x: 20; y: 20
        backdrop: background
        onTapped: cardTaps++
        Item {
            width: parent.width; height: 60
            Label { objectName: "cardText"; text: "字体大小" }
            Button { objectName: "cardButton"; anchors.right: parent.right; text: "重置"; onClicked: buttonTaps++ }
        }
    }
}
)");
        QVERIFY(w.ok());
        w.window()->setProperty("tappable", tappable);
        w.click(w.find("cardText"));
        QTRY_COMPARE(w.property("cardTaps").toInt(), tappable ? 1 : 0);
        w.click(w.find("cardButton"));
        QTRY_COMPARE(w.property("buttonTaps").toInt(), 1);
        // Compared again after the button's click, because that tap must not reach the card as
        // well: the count stays at 1 with an action and at 0 without.
        QCOMPARE(w.property("cardTaps").toInt(), tappable ? 1 : 0);
    }

    void spacing_data()
    {
        // The view text opens a brace that spacing() closes, so a row may add properties but must
        // end inside the object.
        QTest::addColumn<QByteArray>("view");
        QTest::addColumn<qreal>("inset");  // where the content starts
        QTest::addColumn<qreal>("extra");  // the height beyond the content
        // With the 30-high inner rectangle the expected height is 16 + 30 + 16 + 12 = 74.
        QTest::addRow("card, default padding") << QByteArray("SettingsCardWidget {") << 16.0 << 2 * 16.0 + 12;
        QTest::addRow("card, padding 40") << QByteArray("SettingsCardWidget { padding: 40;") << 40.0 << 2 * 40.0 + 12;
        // Margin and padding add up on each side, 6 + 10 = 16, which makes the height 30 + 32 =
        // 62.
        QTest::addRow("glass, padding and margin")
            << QByteArray("OptimizedFrostedGlass { padding: 10; margin: 6; borderRadius: 16;") << 16.0 << 2 * 16.0;
    }
    void spacing()
    {
        QFETCH(QByteArray, view);
        QFETCH(qreal, inset);
        QFETCH(qreal, extra);
        QmlWindow w("Window { width: 400; height: 300; " + view
                    + " objectName: \"view\"; width: 300; Rectangle { objectName: \"inner\"; width: 50; height: 30 } } }");
        QVERIFY(w.ok());
        auto *inner = w.find("inner");
        const QPointF at = inner->mapToItem(w.find("view"), QPointF(0, 0));
        QCOMPARE(at, QPointF(inset, inset));
        QCOMPARE(w.find("view")->implicitHeight(), 30 + extra);
    }

    // The wide button keeps the brand purple whatever the colour scheme.
    void customButtonColour()
    {
        QmlWindow w(R"(Window { width: 400; height: 100; CustomBtnWidget { objectName: "wide"; text: "确定" } })");
        QVERIFY(w.ok());
        auto *face = w.find("customButtonFace");
        QCOMPARE(face->property("color").value<QColor>(), QColor(0x68, 0x49, 0xDD));
        // The colour is read on both sides of this switch, so a face that followed the theme would
        // fail the second comparison.
        m_fixture->theme()->setThemeColorScheme(u"emerald"_qs);
        QCOMPARE(face->property("color").value<QColor>(), QColor(0x68, 0x49, 0xDD));
        QCOMPARE(w.find("customButton")->width(), 343.0);
        QCOMPARE(w.find("customButton")->height(), 48.0);
    }
};
QY_REGISTER_TEST(TestGlassViews);

#include "tst_glass_views.moc"
