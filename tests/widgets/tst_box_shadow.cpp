/*
 * Compares two ways of drawing a box shadow pixel by pixel, then watches shadows in QML windows
 * through grabbed frames. The comparison calls the static renderers directly and needs no window.
 * The window tests change a property and grab again until the new look arrives, since a frame is
 * drawn some time after the change. The sharing test also reads a global count of pictures, so it
 * measures against the count at its start.
 */
#include "widget_test.h"

#include "widgets/box_shadow.h"

#include <QTest>

// The box shadow: its quick way for long sides draws what blurring the whole
// box draws, and a shadow hidden or transparent at first still shows once it
// can be seen.
class TestBoxShadow : public WidgetTest
{
    Q_OBJECT

private Q_SLOTS:
    void longSidesMatchTheWholeBlur_data()
    {
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<qreal>("radius");
        QTest::addColumn<qreal>("blur");
        QTest::addRow("wide card") << QSizeF(940, 273) << 24.0 << 20.0;
        QTest::addRow("bar") << QSizeF(956, 64) << 16.0 << 8.0;
        QTest::addRow("tall panel") << QSizeF(240, 736) << 32.0 << 10.0;
        QTest::addRow("fractional size") << QSizeF(300.5, 120.25) << 12.5 << 6.0;
        QTest::addRow("square corners") << QSizeF(400, 90) << 0.0 << 4.0;
        QTest::addRow("no blur") << QSizeF(400, 90) << 10.0 << 0.0;
        QTest::addRow("small, drawn whole") << QSizeF(40, 40) << 10.0 << 5.0;
        QTest::addRow("one long side") << QSizeF(40, 500) << 8.0 << 12.0;
    }
    void longSidesMatchTheWholeBlur()
    {
        QFETCH(QSizeF, size);
        QFETCH(qreal, radius);
        QFETCH(qreal, blur);
        const QColor color(40, 90, 200, 120);
        int margin = 0;
        // render() runs first because it fills in margin, which renderWhole() then takes as input;
        // both images thus leave the same room around the box.
        const QImage quick = BoxShadow::render(size, radius, blur, color, &margin);
        const QImage whole = BoxShadow::renderWhole(size, radius, blur, color, margin);
        // A mismatch here ends the test, so the loops below can use one image's bounds for both.
        QCOMPARE(quick.size(), whole.size());
        QCOMPARE(quick.format(), whole.format());
        for (int y = 0; y < whole.height(); ++y) {
            for (int x = 0; x < whole.width(); ++x) {
                if (quick.pixel(x, y) != whole.pixel(x, y))
                    QFAIL(qPrintable(u"pixel %1,%2 differs"_qs.arg(x).arg(y)));
            }
        }
        // The shadow is really there: opaque inside, fading out to the margin.
        QCOMPARE(qAlpha(quick.pixel(quick.width() / 2, quick.height() / 2)), color.alpha());
        // The row without blur passes as well, because its radius of 10 cuts the corner away.
        QCOMPARE(qAlpha(quick.pixel(0, 0)), 0);
    }

    // A shadow that cannot be seen at first is painted once it can.
    void unseenShadowShowsWhenShown_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addRow("hidden") << "visible";
        QTest::addRow("transparent") << "opacity";
    }

    void unseenShadowShowsWhenShown()
    {
        QFETCH(QString, how);
        QmlWindow w(R"(
Window {
    width: 300; height: 200
    color: "white"
    Item {
        objectName: "holder"
        anchors.fill: parent
        visible: false
        BoxShadow {
            objectName: "shadow"
            x: 50; y: 50; width: 200; height: 100
            radius: 0; blurRadius: 4; offsetY: 0
            color: "black"
        }
    }
}
)");
        QVERIFY(w.ok());
        auto *holder = w.find<QQuickItem>("holder");
        auto *shadow = w.find<QQuickItem>("shadow");
        // Opacity goes to 0 while the holder is still hidden, so the shadow is not seen before the
        // first grab. In the other row the holder itself stays hidden until then.
        if (how == u"opacity"_qs) {
            shadow->setOpacity(0);
            holder->setVisible(true);
        }
        QVERIFY(QTest::qWaitForWindowExposed(w.window()));
        // The shadow covers x 50 to 250 and y 50 to 150, so this is its centre, away from the
        // blurred edge. White proves that a frame was drawn without it before it is revealed.
        QCOMPARE(w.window()->grabWindow().pixelColor(150, 100), QColor(Qt::white));
        if (how == u"opacity"_qs)
            shadow->setOpacity(1);
        else
            holder->setVisible(true);
        QTRY_COMPARE(w.window()->grabWindow().pixelColor(150, 100), QColor(Qt::black));
    }

    // Equal shadows (a grid of cards) show one picture; one that changes
    // leaves it, and nothing is held once they are gone.
    void equalShadowsShareOnePicture()
    {
        // Pictures held from elsewhere may already be counted, so the checks below use the
        // difference.
        const int before = PaintedPicture::sharedPictureCount();
        {
            // The inner scope destroys the window, and the shadows with it, before the final
            // count.
            QmlWindow w(R"(
Window {
    width: 400; height: 200
    color: "white"
    component Card: BoxShadow {
        y: 50; width: 100; height: 100
        radius: 8; blurRadius: 4; offsetY: 0
        color: "black"
    }
    Card { x: 20 }
    Card { x: 140 }
    Card { objectName: "third"; x: 260 }
}
)");
            QVERIFY(w.ok());
            QVERIFY(QTest::qWaitForWindowExposed(w.window()));
            // Three cards alike in size, radius, blur and colour add one picture, not three.
            QTRY_COMPARE(PaintedPicture::sharedPictureCount(), before + 1);
            QCOMPARE(w.window()->grabWindow().pixelColor(310, 100), QColor(Qt::black));
            auto *third = w.find<QQuickItem>("third");
            QVERIFY(third);
            third->setProperty("color", QColor(Qt::red));
            // The two black cards still hold the first picture and the red one needs its own,
            // hence two.
            QTRY_COMPARE(PaintedPicture::sharedPictureCount(), before + 2);
            QTRY_COMPARE(w.window()->grabWindow().pixelColor(310, 100), QColor(Qt::red));
            // The centre of the first card, 20 + 50: the repaint must not have touched the picture
            // it shares.
            QCOMPARE(w.window()->grabWindow().pixelColor(70, 100), QColor(Qt::black));
        }
        // Compared without waiting, so the pictures must be released by the time the window is
        // destroyed.
        QCOMPARE(PaintedPicture::sharedPictureCount(), before);
    }
};

QY_REGISTER_TEST(TestBoxShadow);
#include "tst_box_shadow.moc"
