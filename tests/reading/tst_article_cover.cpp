/*
 * Checks the covers at two levels: the choice that ArticleCoverChoice::of derives from an id, and
 * the pixels ArticleCoverPainter makes of that choice. paintedCover joins the two by painting
 * off-screen into an image, so pictures can be compared whole or probed at single pixels.
 */
#include "modules/reading/article_cover.h"
#include "test_support.h"

#include <QImage>
#include <QPainter>
#include <QTest>

namespace ArticleCoverTest {

QImage paintedCover(const QString &id, QSize size = QSize(340, 180))
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels. Without the clearing, the comparisons and the
    // transparent corner would depend on leftover memory.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    ArticleCoverPainter::paint(&painter, QSizeF(size), ArticleCoverChoice::of(id));
    return image;
}

} // namespace ArticleCoverTest

using namespace ArticleCoverTest;

// The covers: chosen by the id's code-unit sum alone, drawn the same each
// time, every pattern painted.
class TestArticleCover : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test function and each data row, so a matching warning fails the row that
    // raised it.
    void init() { QTest::failOnWarning(TestSupport::anyOwnWarning()); }

    void equalSumsShareACover_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addRow("swapped") << u"ab12"_qs << u"21ba"_qs;
        // 97 + 99 and 98 + 98 are both 196, so ids with different letters share a seed too.
        QTest::addRow("other units, same sum") << u"ac"_qs << u"bb"_qs;
    }
    // Compares seed, choice and picture in turn, so the first failure tells at which stage the two
    // ids part.
    void equalSumsShareACover()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QCOMPARE(ArticleCoverChoice::seedOf(first), ArticleCoverChoice::seedOf(second));
        QVERIFY(ArticleCoverChoice::of(first).sameLook(ArticleCoverChoice::of(second)));
        QCOMPARE(paintedCover(first), paintedCover(second));
    }

    void seedAndDraws()
    {
        QCOMPARE(ArticleCoverChoice::seedOf(QString()), 0u);
        // The sum is 570. The u suffix makes it unsigned, like the 0u above.
        QCOMPARE(ArticleCoverChoice::seedOf(u"mock_1"_qs), 109u + 111 + 99 + 107 + 95 + 49);
        // The three draws in order, from the generator seeded with the sum.
        std::mt19937 generator(0);
        // Both bounds are inclusive: 24 schemes, 6 directions and 5 patterns. Each draw advances
        // the generator, so another order would give other values. The expected numbers are drawn
        // here because the standard leaves the distribution's algorithm to the library, so fixed
        // literals could differ between platforms.
        const int scheme = std::uniform_int_distribution<int>(0, 23)(generator);
        const int direction = std::uniform_int_distribution<int>(0, 5)(generator);
        const int pattern = std::uniform_int_distribution<int>(0, 4)(generator);
        const ArticleCoverChoice empty = ArticleCoverChoice::of(QString());
        QCOMPARE(empty.scheme, scheme);
        QCOMPARE(empty.direction, direction);
        QCOMPARE(int(empty.pattern), pattern);
    }

    void stableOverRuns()
    {
        const ArticleCoverChoice a = ArticleCoverChoice::of(u"mock_1"_qs);
        const ArticleCoverChoice b = ArticleCoverChoice::of(u"mock_1"_qs);
        QVERIFY(a.sameLook(b));
        const QImage first = paintedCover(u"mock_1"_qs);
        // Painted a second time from the id, so this compares two separate runs of the painter.
        QCOMPARE(paintedCover(u"mock_1"_qs), first);
        // Rounded corners: the corner pixel stays clear, the middle is filled.
        QCOMPARE(first.pixelColor(0, 0).alpha(), 0);
        QCOMPARE(first.pixelColor(170, 90).alpha(), 255);
    }

    void everyPatternPaints()
    {
        // Ids of each pattern, and their covers differ from one another.
        QHash<int, QString> idOfPattern;
        // An id's pattern follows from its seeded draw, so ids are tried until each pattern has
        // one. insert() replaces an earlier id of the same pattern. The limit of 1000 turns a
        // pattern that is not found into a failed count below instead of an endless loop.
        for (int i = 0; idOfPattern.size() < ArticleCoverTables::patternCount && i < 1000; ++i) {
            const QString id = u"article_"_qs + QString::number(i);
            idOfPattern.insert(int(ArticleCoverChoice::of(id).pattern), id);
        }
        QCOMPARE(idOfPattern.size(), ArticleCoverTables::patternCount);
        QSet<qint64> looks; // the pictures by their bytes
        for (const QString &id : std::as_const(idOfPattern)) {
            // Twice the usual width, to check that the middle is still filled when the cover is
            // stretched.
            const QImage wide = paintedCover(id, QSize(680, 180));
            QCOMPARE(wide.pixelColor(340, 90).alpha(), 255);
            const QImage cover = paintedCover(id);
            // At four bytes a pixel the rows have no padding, so the hash covers pixels alone. Two
            // patterns with the same picture would leave the set one short.
            looks.insert(qint64(qHash(QByteArrayView(cover.constBits(), cover.sizeInBytes()))));
        }
        QCOMPARE(looks.size(), ArticleCoverTables::patternCount);
    }
};

QY_REGISTER_TEST(TestArticleCover);
#include "tst_article_cover.moc"
