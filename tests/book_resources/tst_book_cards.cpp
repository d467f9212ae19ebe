#include "../widgets/widget_test.h"
#include "fake_http_server.h"
#include "modules/book_resources/book_cover_painter.h"
#include "modules/book_resources/book_resource_records.h"
#include "widgets/network_image_cache.h"

#include <QBuffer>
#include <QImage>
#include <QTest>

namespace BookCardsTest {

// A cover 100 × 140 with opaque white lines, so the line work shows.
QImage cover(BookCoverPainter::Pattern pattern, const QColor &lines = Qt::white)
{
    BookCoverPainter painter;
    painter.setSize(QSizeF(100, 140));
    painter.setColor(QColor(0x10, 0xB9, 0x81));
    painter.setDarkColor(QColor(0x0A, 0x6E, 0x4D));
    painter.setLineColor(lines);
    painter.setPattern(pattern);
    painter.setRadius(10);
    return painter.picture(1.0);
}

bool near(const QColor &a, const QColor &b, int tolerance = 12)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
           && std::abs(a.blue() - b.blue()) <= tolerance;
}

QByteArray redPng()
{
    QImage image(40, 56, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace BookCardsTest

using namespace BookCardsTest;

// The drawn covers (their gradient and line work) and the detail card's
// cover picture in its rounded frame.
class TestBookCards : public WidgetTest
{
    Q_OBJECT

private Q_SLOTS:
    // Corner to corner: the category colour at the top left, the darkened one
    // at the bottom right, and the left edge darker downwards (a gradient
    // across would keep it even).
    void theGradientRunsCornerToCorner()
    {
        const QImage image = cover(BookCoverPainter::Stripes, Qt::transparent);
        QVERIFY(near(image.pixelColor(4, 4), QColor(0x10, 0xB9, 0x81)));
        QVERIFY(near(image.pixelColor(95, 135), QColor(0x0A, 0x6E, 0x4D)));
        QVERIFY(image.pixelColor(4, 4).green() - image.pixelColor(4, 135).green() > 20);
        QCOMPARE(image.pixelColor(0, 0).alpha(), 0); // the rounded corner
    }

    // Points on and off the line work, on a cover of 100 × 140.
    void theLineWorkIsWhereItBelongs_data()
    {
        QTest::addColumn<int>("pattern");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<bool>("line");
        const int rings = BookCoverPainter::Rings;
        const int stripes = BookCoverPainter::Stripes;
        // The circles round (50, 42): radii 20, 35 and 50.
        QTest::addRow("inner circle") << rings << QPoint(70, 42) << true;
        QTest::addRow("middle circle") << rings << QPoint(50, 77) << true;
        QTest::addRow("outer circle") << rings << QPoint(0, 42) << true;
        QTest::addRow("between circles") << rings << QPoint(78, 42) << false;
        QTest::addRow("the centre") << rings << QPoint(50, 42) << false;
        // The curve's middle: (50, 106.75).
        QTest::addRow("curve") << rings << QPoint(50, 106) << true;
        QTest::addRow("below the curve") << rings << QPoint(50, 111) << false;
        // Stripes 10 wide every 20, down to the left: x 0–10 at the top,
        // 10–20 seventy rows down.
        QTest::addRow("stripe at the top") << stripes << QPoint(5, 1) << true;
        QTest::addRow("gap at the top") << stripes << QPoint(15, 1) << false;
        QTest::addRow("stripe lower down") << stripes << QPoint(15, 70) << true;
        QTest::addRow("gap lower down") << stripes << QPoint(5, 70) << false;
    }
    void theLineWorkIsWhereItBelongs()
    {
        QFETCH(int, pattern);
        QFETCH(QPoint, at);
        QFETCH(bool, line);
        const auto kind = BookCoverPainter::Pattern(pattern);
        const QColor plain = cover(kind, Qt::transparent).pixelColor(at);
        const QColor drawn = cover(kind).pixelColor(at);
        QCOMPARE(drawn.red() - plain.red() > 60, line);
    }

    // The picture fills the cover inside its rounded corners once it is at
    // hand; a failed or missing one leaves the drawn cover, and a missing
    // one is never asked for.
    void theCoverPictureIsRoundedOrLeftOut_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("shown");
        QTest::addRow("a picture") << u"/covers/book.png"_qs << true;
        QTest::addRow("a failing address") << u"/covers/missing.png"_qs << false;
        QTest::addRow("no address") << QString() << false;
    }
    void theCoverPictureIsRoundedOrLeftOut()
    {
        QFETCH(QString, path);
        QFETCH(bool, shown);
        FakeHttpServer server;
        QVERIFY(server.start());
        NetworkImageCache::instance().clear();
        FakeHttpServer::Reply picture;
        picture.body = redPng();
        picture.contentType = "image/png";
        server.setReply(u"/covers/book.png"_qs, picture);
        server.setReply(u"/covers/missing.png"_qs, FakeHttpServer::Reply::json("{}", 404));

        QmlWindow window("import Queyan.BookResources\nWindow { id: w; width: 400; height: 220\n"
                         " property bookResource book\n"
                         " BookResourceInfoCard { width: parent.width; resource: w.book } }");
        QVERIFY(window.ok());
        BookResourceResponse book;
        book.objectId = u"b1"_qs;
        book.title = u"俄语语法"_qs;
        book.category = u"vocabulary"_qs;
        book.fileType = u"pdf"_qs;
        book.coverUrl = path.isEmpty() ? QString() : server.baseUrl() + path;
        window.window()->setProperty("book", QVariant::fromValue(book));
        auto *image = window.find<QQuickItem>("bookResourceCoverImage");
        QVERIFY(image);
        if (!path.isEmpty())
            QTRY_VERIFY(!server.requestsTo(path).isEmpty());
        if (shown) {
            QTRY_VERIFY(image->isVisible());
            QTRY_VERIFY(near(window.pixel(QPointF(70, 90)), Qt::red));
            // The cover's corner (it starts at 20, 20) shows the card.
            QVERIFY(!near(window.pixel(QPointF(21, 21)), Qt::red, 60));
        } else {
            QTest::qWait(200);
            QVERIFY(!image->isVisible());
            QVERIFY(window.find<QQuickItem>("bookResourceDefaultCover")->isVisible());
            QVERIFY(!near(window.pixel(QPointF(70, 90)), Qt::red, 60));
        }
        if (path.isEmpty())
            QCOMPARE(server.requests().size(), 0);
        NetworkImageCache::instance().clear();
    }
};

QY_REGISTER_TEST(TestBookCards);
#include "tst_book_cards.moc"
