#include "widget_test.h"

#include "widgets/rounded_image.h"

#include <QTest>

// A rounded picture from the resources is held at about the size it is
// shown: whatever sizes it went through, it paints what an image made at its
// last size paints, and it names its own size all along.
class TestRoundedImage : public WidgetTest
{
    Q_OBJECT

private Q_SLOTS:
    void paintsAsAFreshImageAfterResizing_data()
    {
        QTest::addColumn<QSizeF>("first");
        QTest::addColumn<QSizeF>("last");
        QTest::addRow("grown from small") << QSizeF(40, 40) << QSizeF(400, 400);
        QTest::addRow("shrunk from large") << QSizeF(400, 400) << QSizeF(40, 40);
        QTest::addRow("sized after its source") << QSizeF(0, 0) << QSizeF(56, 56);
        QTest::addRow("larger than the picture") << QSizeF(64, 64) << QSizeF(900, 700);
    }

    void paintsAsAFreshImageAfterResizing()
    {
        QFETCH(QSizeF, first);
        QFETCH(QSizeF, last);
        const QUrl logo(u"qrc:/lib/assets/images/app_logo_4x.jpg"_qs);
        const QSize own = QImage(u":/lib/assets/images/app_logo_4x.jpg"_qs).size();
        QVERIFY(!own.isEmpty());

        RoundedImage resized;
        resized.setSize(first);
        resized.setRadius(8);
        resized.setSource(logo);
        QVERIFY(resized.ready());
        QCOMPARE(resized.imageSize(), own);
        resized.setSize(last);
        QVERIFY(resized.ready());
        QCOMPARE(resized.imageSize(), own);

        RoundedImage fresh;
        fresh.setSize(last);
        fresh.setRadius(8);
        fresh.setSource(logo);
        const QImage expected = fresh.picture(1.0);
        const QImage painted = resized.picture(1.0);
        QCOMPARE(painted.size(), last.toSize());
        QVERIFY(painted == expected);
        // The logo is there, clipped at the corners.
        QCOMPARE(qAlpha(painted.pixel(painted.width() / 2, painted.height() / 2)), 255);
        QCOMPARE(qAlpha(painted.pixel(0, 0)), 0);
    }

    // A resource that cannot be read is not ready, sized or not.
    void unreadableResourceIsNotReady()
    {
        RoundedImage image;
        image.setSource(QUrl(u"qrc:/lib/assets/images/none.png"_qs));
        QVERIFY(!image.ready());
        image.setSize(QSizeF(40, 40));
        QVERIFY(!image.ready());
        QVERIFY(image.imageSize().isEmpty());
    }
};

QY_REGISTER_TEST(TestRoundedImage);
#include "tst_rounded_image.moc"
