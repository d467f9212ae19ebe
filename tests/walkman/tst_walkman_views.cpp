/*
 * Checks the walkman's drawing and list helpers through plain values: the pixels of the drawn
 * tonearm, the radii of the record's grooves, the rows a word filter lets through and the config
 * that one changed setting gives. The slots share no state, as each builds its own objects. Within
 * the filter slot the order matters, because later steps work on the list and query left by
 * earlier ones.
 */
#include "modules/walkman/widgets/record_player_painters.h"
#include "modules/walkman/widgets/walkman_views.h"
#include "modules/walkman/widgets/walkman_word_filter.h"
#include "test_support.h"

#include <QImage>
#include <QTest>

namespace {
WalkmanWord viewWord(const QString &id, const QString &text, const QString &translation)
{
    WalkmanWord word;
    word.wordId = id;
    word.word = text;
    word.translation = translation;
    return word;
}

// Reads the rows from top to bottom and gives the list index behind each, so one comparison checks
// both which words passed and their order.
QList<int> listIndices(const WalkmanWordFilter &filter)
{
    QList<int> out;
    for (int row = 0; row < filter.rowCount(); ++row)
        out.append(filter.data(filter.index(row), WalkmanWordFilter::ListIndexRole).toInt());
    return out;
}
} // namespace

// The record's measures and the picker's filter, without a window.
class TestWalkmanViews : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The pivot on the arm's box's top edge is painted whole: its top and
    // its sides, not only the half inside the box.
    void thePivotShowsWhole()
    {
        Tonearm arm;
        arm.setPrimary(QColor(0x6C, 0x5C, 0xE7));
        arm.setSize(QSizeF(100, 120 + arm.headroom()));
        const QImage picture = arm.picture(1.0);
        const int x = 80;
        // The box begins headroom() down the picture, so y - 7 lies above it, where drawing
        // confined to the box would leave alpha 0.
        const int y = int(arm.headroom());
        for (const QPoint &at : {QPoint(x, y - 7), QPoint(x - 7, y), QPoint(x + 7, y)})
            QVERIFY2(picture.pixelColor(at).alpha() > 0, qPrintable(QStringLiteral("%1,%2").arg(at.x()).arg(at.y())));
    }

    void grooves_data()
    {
        QTest::addColumn<bool>("large");
        QTest::addColumn<int>("count");
        QTest::addColumn<qreal>("last");
        // R = 0.45 S: 126 and 144.
        QTest::addRow("280: from 44.1 below 118.44") << false << 38 << 44.1 + 2 * 37;
        // Radii start at 0.35 R, grow by 2 and stay below 0.94 R. For R = 126 the last is 118.1,
        // as 120.1 would pass 118.44; for R = 144 it is 134.4, as 136.4 would pass 135.36.
        QTest::addRow("320: from 50.4 below 135.36") << true << 43 << 50.4 + 2 * 42;
    }
    void grooves()
    {
        QFETCH(bool, large);
        QFETCH(int, count);
        QFETCH(qreal, last);
        const qreal radius = 0.9 * RecordGeometry::recordSize(large) / 2;
        const QList<qreal> radii = RecordGeometry::grooveRadii(radius);
        QCOMPARE(radii.size(), count);
        QVERIFY(qFuzzyCompare(radii.first(), 0.35 * radius));
        QVERIFY(qFuzzyCompare(radii.last(), last));
        QCOMPARE(RecordGeometry::armAngle(true), 18.0);
        QCOMPARE(RecordGeometry::armAngle(false), 54.0);
        // A huge disc stops at 110 grooves.
        QCOMPARE(RecordGeometry::grooveRadii(10000).size(), 110);
    }

    // Lower case and trimmed, word or meaning, in list order with each row's
    // list index; words arriving later are searched too.
    void filter()
    {
        QObject owner;
        WalkmanWordList list(&owner);
        list.merge({viewWord(u"1"_qs, u"мама"_qs, u"妈妈"_qs), viewWord(u"2"_qs, u"Дом"_qs, u"房子"_qs),
                    viewWord(u"3"_qs, u"домик"_qs, u"小房子"_qs), viewWord(u"4"_qs, u"книга"_qs, u"书"_qs)});
        WalkmanWordFilter filter;
        filter.setWords(list.model());
        QCOMPARE(listIndices(filter), (QList<int> {0, 1, 2, 3}));

        // The stored query loses its spaces but keeps its capitals; only the matching ignores
        // case, so "ДОМ" finds both "Дом" and "домик".
        filter.setQuery(u"  ДОМ "_qs);
        QCOMPARE(filter.query(), u"ДОМ"_qs);
        QCOMPARE(listIndices(filter), (QList<int> {1, 2}));
        filter.setQuery(u"房子"_qs);
        QCOMPARE(listIndices(filter), (QList<int> {1, 2}));
        filter.setQuery(u"ё"_qs);
        QCOMPARE(filter.rowCount(), 0);

        // A batch arrives while the search stands.
        filter.setQuery(u"дом"_qs);
        list.merge({viewWord(u"5"_qs, u"ДОМА"_qs, u"在家"_qs), viewWord(u"6"_qs, u"ёж"_qs, u"刺猬"_qs)});
        QCOMPARE(listIndices(filter), (QList<int> {1, 2, 4}));
        QCOMPARE(filter.data(filter.index(2), WalkmanWordFilter::WordRole).toString(), u"ДОМА"_qs);
        // The answer counts in list indices, not filter rows: "ДОМА" is row 2 here but index 4 in
        // the list, and its id occurs once.
        QCOMPARE(filter.data(filter.index(2), WalkmanWordFilter::FirstOfIdRole).toInt(), 4);
        filter.setQuery({});
        QCOMPARE(filter.rowCount(), 6);
        list.clear();
        QCOMPARE(filter.rowCount(), 0);
    }

    // One setting changed, the counts cut to whole numbers.
    void configWith()
    {
        const WalkmanConfig base;
        // The fraction is dropped, not rounded: 3.9 gives 3, where rounding would give 4.
        QCOMPARE(WalkmanViews::configWith(base, u"repeatCount"_qs, 3.9).repeatCount, 3);
        QCOMPARE(WalkmanViews::configWith(base, u"wordInterval"_qs, 0.0).wordInterval, 0);
        QCOMPARE(WalkmanViews::configWith(base, u"playbackSpeed"_qs, 1.25).playbackSpeed, 1.25);
        // Comparing whole configs also shows that no other compared setting moved; an unknown key
        // gives back an equal config.
        WalkmanConfig expected = base;
        expected.skipExamples = true;
        QCOMPARE(WalkmanViews::configWith(base, u"skipExamples"_qs, true), expected);
        QCOMPARE(WalkmanViews::configWith(base, u"nothing"_qs, true), base);
    }
};

QY_REGISTER_TEST(TestWalkmanViews);
#include "tst_walkman_views.moc"
