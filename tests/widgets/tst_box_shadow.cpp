/*
 * Checks shadows pixel by pixel, first between two images and then between an image and a grabbed
 * window. Each test takes its rows from the slot of the same name ending in _data. The image test
 * needs no window; the other two load a small QML window, wait until it is exposed and read pixels
 * from grabs of it. The margin that render() reports ties the parts together: it is how far the
 * shadow's image reaches past the box on each side, so the full blur needs it as input and the
 * expected screen picture is placed by it.
 */
#include "widget_test.h"

#include "widgets/box_shadow.h"

#include <QPainter>
#include <QTest>

// The box shadow: its quick way for long sides draws what blurring the whole
// box draws, on screen too, and a shadow hidden or transparent at first still
// shows once it can be seen.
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
        // Edges at 300.5 and 120.25 fall between pixels, so both ways must also agree on the
        // partly covered last column and row.
        QTest::addRow("fractional size") << QSizeF(300.5, 120.25) << 12.5 << 6.0;
        QTest::addRow("square corners") << QSizeF(400, 90) << 0.0 << 4.0;
        QTest::addRow("no blur") << QSizeF(400, 90) << 10.0 << 0.0;
        QTest::addRow("small, drawn whole") << QSizeF(40, 40) << 10.0 << 5.0;
        // Long in height only, so each direction has to be judged separately.
        QTest::addRow("one long side") << QSizeF(40, 500) << 8.0 << 12.0;
    }
    void longSidesMatchTheWholeBlur()
    {
        QFETCH(QSizeF, size);
        QFETCH(qreal, radius);
        QFETCH(qreal, blur);
        const QColor color(40, 90, 200, 120);
        int margin = 0;
        // render() comes first because it fills in the margin that renderWhole() is then given.
        // With equal margins the two images line up pixel for pixel.
        const QImage quick = BoxShadow::render(size, radius, blur, color, &margin);
        const QImage whole = BoxShadow::renderWhole(size, radius, blur, color, margin);
        // Sizes are compared before the loop, as pixel() may only be asked for points inside the
        // image. The format needs its own check because pixel() gives the same kind of ARGB value
        // for different formats.
        QCOMPARE(quick.size(), whole.size());
        QCOMPARE(quick.format(), whole.format());
        for (int y = 0; y < whole.height(); ++y) {
            for (int x = 0; x < whole.width(); ++x) {
                // No tolerance here: one step of difference in any channel fails the row.
                if (quick.pixel(x, y) != whole.pixel(x, y))
                    QFAIL(qPrintable(u"pixel %1,%2 differs"_qs.arg(x).arg(y)));
            }
        }
        // The shadow is really there: opaque inside, fading out to the margin.
        QCOMPARE(qAlpha(quick.pixel(quick.width() / 2, quick.height() / 2)), color.alpha());
        // With square corners it is the margin that leaves this pixel empty; in the row without
        // blur it is the rounding of 10.
        QCOMPARE(qAlpha(quick.pixel(0, 0)), 0);
    }

    // A shadow that cannot be seen at first is painted once it can.
    void unseenShadowShowsWhenShown_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addRow("hidden") << "visible";
        QTest::addRow("transparent") << "opacity";
    }

    // Takes the shadow from unseen to seen in one of two ways and reads the same pixel before and
    // after. The scene starts with the holder hidden in both rows.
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
        // The opacity goes to 0 before the holder is shown. The other way round the shadow could
        // be painted once while visible, and the change from unseen to seen would not be tested.
        if (how == u"opacity"_qs) {
            shadow->setOpacity(0);
            holder->setVisible(true);
        }
        QVERIFY(QTest::qWaitForWindowExposed(w.window()));
        // The pixel is the middle of the shadow: 50 + 200 / 2 and 50 + 100 / 2. Grabbing here also
        // makes a frame go by with the shadow unseen, so the later black pixel must come from
        // painting it afterwards.
        QCOMPARE(w.window()->grabWindow().pixelColor(150, 100), QColor(Qt::white));
        if (how == u"opacity"_qs)
            shadow->setOpacity(1);
        else
            holder->setVisible(true);
        // Each retry grabs the window anew, so the shadow may take more than one frame to appear.
        QTRY_COMPARE(w.window()->grabWindow().pixelColor(150, 100), QColor(Qt::black));
    }

    // On screen the shadow is its piece's parts, stretched: it shows what
    // painting the whole shadow draws, at its offset, and the piece it holds
    // does not grow with the box.
    void screenShowsTheWholeShadowFromItsPiece_data()
    {
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<qreal>("radius");
        QTest::addColumn<qreal>("blur");
        QTest::addColumn<QPointF>("offset");
        QTest::addRow("wide card") << QSizeF(520, 180) << 24.0 << 20.0 << QPointF(0, 4);
        QTest::addRow("bar, offset both ways") << QSizeF(560, 48) << 12.0 << 8.0 << QPointF(-3, 6);
        QTest::addRow("small, one piece") << QSizeF(40, 40) << 10.0 << 5.0 << QPointF(0, 2);
        QTest::addRow("tall") << QSizeF(60, 300) << 8.0 << 12.0 << QPointF(2, 0);
    }
    // Builds the expected window by painting the shadow's image on white, then compares the whole
    // grabbed window with it, so shadow drawn outside its place fails as well.
    void screenShowsTheWholeShadowFromItsPiece()
    {
        QFETCH(QSizeF, size);
        QFETCH(qreal, radius);
        QFETCH(qreal, blur);
        QFETCH(QPointF, offset);
        // The item is larger than the box by the margin on each side and starts that much earlier,
        // which puts the box itself at 40,40 whatever the margin is. The arg() calls fill %1 to %6
        // in rising order, so their order must follow the numbers.
        QmlWindow w(u"Window { width: 640; height: 400; color: \"white\"\n"
                    "BoxShadow { id: s; objectName: \"shadow\"; x: 40 - margin; y: 40 - margin;"
                    "width: %1 + 2 * margin; height: %2 + 2 * margin; radius: %3; blurRadius: %4;"
                    "offsetX: %5; offsetY: %6; color: \"#802850c8\" } }"_qs
                        .arg(size.width()).arg(size.height()).arg(radius).arg(blur).arg(offset.x()).arg(offset.y())
                        .toUtf8());
        QVERIFY(w.ok());
        QVERIFY(QTest::qWaitForWindowExposed(w.window()));
        int margin = 0;
        // The same colour as in the QML text: there the alpha 80 stands first, here it is the last
        // argument.
        const QImage whole = BoxShadow::render(size, radius, blur, QColor(0x28, 0x50, 0xc8, 0x80), &margin);
        QImage expected(640, 400, QImage::Format_ARGB32_Premultiplied);
        expected.fill(Qt::white);
        {
            // The block ends the painter before the image is read.
            QPainter p(&expected);
            // For the bar, offset by -3 and 6, the image starts at 37 - margin, 46 - margin.
            p.drawImage(QPointF(40 + offset.x() - margin, 40 + offset.y() - margin), whole);
        }
        QImage shown;
        // The comma expression grabs anew at each retry and tests only the box's middle, 300,130
        // for the wide card. Once that is no longer white, `shown` holds the grab that passed, and
        // the loop below reads that one.
        QTRY_VERIFY((shown = w.window()->grabWindow().convertToFormat(QImage::Format_ARGB32_Premultiplied),
                     shown.pixelColor(40 + int(size.width()) / 2, 40 + int(size.height()) / 2) != QColor(Qt::white)));
        for (int y = 0; y < expected.height(); ++y) {
            for (int x = 0; x < expected.width(); ++x) {
                const QRgb a = shown.pixel(x, y), b = expected.pixel(x, y);
                // Blending rounds by a step at most.
                if (std::abs(qRed(a) - qRed(b)) > 1 || std::abs(qGreen(a) - qGreen(b)) > 1 || std::abs(qBlue(a) - qBlue(b)) > 1)
                    QFAIL(qPrintable(u"pixel %1,%2 differs"_qs.arg(x).arg(y)));
            }
        }
        // However long the sides, the piece is the corners' size.
        const BoxShadow::Piece huge = BoxShadow::renderPiece(QSizeF(4000, 3000), radius, blur, Qt::black);
        // Doubling both sides must leave the piece's size as it was; the next check bounds it too,
        // since a piece could be constant and still large.
        QCOMPARE(BoxShadow::renderPiece(QSizeF(8000, 6000), radius, blur, Qt::black).image.size(), huge.image.size());
        QVERIFY(huge.image.width() < 300 && huge.image.height() < 300);
    }
};

QY_REGISTER_TEST(TestBoxShadow);
#include "tst_box_shadow.moc"
