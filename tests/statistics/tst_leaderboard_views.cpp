/*
 * Checks the rules that arrange a leaderboard, without drawing one: who stands on the podium,
 * which rows form the list, which row is the user's own, and how addresses, colours and texts come
 * out. Small helpers build rows from bare ranks or ids, LeaderboardRules works on them, and
 * arrangements are reduced to user ids that compare as strings. Most checks are table-driven: Qt
 * Test runs the method once for each row its _data partner adds.
 */
#include "domain/statistics/leaderboard_views.h"
#include "test_support.h"

#include <QTest>

namespace LeaderboardViewsTests {

using Row = LeaderboardUserDto;

// A row of `id` at `rank`; `current` marks it as the asking user's.
Row rowOf(const QString &id, qint64 rank, bool current = false)
{
    Row row;
    row.userid = id;
    row.nickname = id;
    row.rank = rank;
    row.isCurrentUser = current;
    return row;
}

// Rows "r<rank>" of the given ranks, in that order.
QList<Row> rowsOfRanks(const QList<int> &ranks)
{
    QList<Row> rows;
    for (int rank : ranks)
        rows.append(rowOf(u"r"_qs + QString::number(rank), rank));
    return rows;
}

// Reduces a row to its id, with "-" for no row, so that filled and empty places fit in one string
// column.
QString idOf(const std::optional<Row> &row)
{
    return row ? row->userid : u"-"_qs;
}

} // namespace LeaderboardViewsTests

using namespace LeaderboardViewsTests;

// QTest::addColumn and QFETCH carry values through Qt's meta-type system, which has to know the
// optional type. The macro specialises a template of the global namespace, so it stands outside
// LeaderboardViewsTests.
Q_DECLARE_METATYPE(std::optional<LeaderboardUserDto>)

// The leaderboard's rules apart from its drawing.
class TestLeaderboardRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void podiumPlaces_data()
    {
        QTest::addColumn<QList<int>>("ranks");
        QTest::addColumn<QStringList>("places");
        QTest::addRow("1, 2, 3") << QList<int> {1, 2, 3} << QStringList {u"r1"_qs, u"r2"_qs, u"r3"_qs};
        QTest::addRow("out of order") << QList<int> {3, 1, 2} << QStringList {u"r1"_qs, u"r2"_qs, u"r3"_qs};
        QTest::addRow("1, 2: place 3 empty") << QList<int> {1, 2} << QStringList {u"r1"_qs, u"r2"_qs, u"-"_qs};
        // No row has rank 1, so place 1 takes the first row, r2. Place 2 finds its rank-2 row used
        // and takes the next one left, r3; nothing remains for place 3, although a rank-3 row was
        // received.
        QTest::addRow("2, 3: each row once") << QList<int> {2, 3} << QStringList {u"r2"_qs, u"r3"_qs, u"-"_qs};
        QTest::addRow("1, 3") << QList<int> {1, 3} << QStringList {u"r1"_qs, u"r3"_qs, u"-"_qs};
        // Place 1 prefers the exact rank to the position, so r1 wins although r0 comes first; r0
        // then fills place 2 as the next row left.
        QTest::addRow("rank 0 after 1") << QList<int> {0, 1} << QStringList {u"r1"_qs, u"r0"_qs, u"-"_qs};
        QTest::addRow("one row") << QList<int> {2} << QStringList {u"r2"_qs, u"-"_qs, u"-"_qs};
        QTest::addRow("none") << QList<int> {} << QStringList {u"-"_qs, u"-"_qs, u"-"_qs};
    }
    // Place 1 takes the rank-1 row, else the first; places 2 and 3 the row of
    // their rank not placed yet, else the next one left; no row stands twice.
    void podiumPlaces()
    {
        QFETCH(QList<int>, ranks);
        QFETCH(QStringList, places);
        const auto chosen = LeaderboardRules::podiumPlaces(rowsOfRanks(ranks));
        QCOMPARE((QStringList {idOf(chosen[0]), idOf(chosen[1]), idOf(chosen[2])}), places);
    }

    // Ranks below 4, 0 and negative ones too, form the podium group; the
    // rest are list rows, both in the order received.
    void podiumAndListRows()
    {
        // Sorting would show in either group: the podium would come out as -1, 0, 1, 3 and the
        // list as 4, 5.
        const QList<Row> rows = rowsOfRanks({5, 1, 0, 4, -1, 3});
        QStringList podium, list;
        for (const Row &row : LeaderboardRules::podiumRows(rows))
            podium.append(row.userid);
        for (const Row &row : LeaderboardRules::listRows(rows))
            list.append(row.userid);
        QCOMPARE(podium, (QStringList {u"r1"_qs, u"r0"_qs, u"r-1"_qs, u"r3"_qs}));
        QCOMPARE(list, (QStringList {u"r5"_qs, u"r4"_qs}));
    }

    void ownAndPinnedRow_data()
    {
        QTest::addColumn<QList<Row>>("rows");
        QTest::addColumn<bool>("inTopHundred");
        QTest::addColumn<std::optional<Row>>("currentUser");
        QTest::addColumn<QString>("own");
        QTest::addColumn<QString>("pinned");
        // Ids r1 to r40, none of them marked: a board that counts the user among the first hundred
        // while the rows received so far stop at rank 40.
        const QList<Row> forty = rowsOfRanks({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
            22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40});
        const Row me57 = rowOf(u"u-1"_qs, 57, true);
        QTest::addRow("on the podium: no pin")
            << QList<Row> {rowOf(u"r1"_qs, 1), rowOf(u"u-1"_qs, 2, true), rowOf(u"r4"_qs, 4)} << true
            << std::optional<Row>(rowOf(u"u-1"_qs, 2, true)) << u"u-1"_qs << u"-"_qs;
        QTest::addRow("in the list: pinned") << QList<Row> {rowOf(u"r1"_qs, 1), rowOf(u"u-1"_qs, 9, true)} << true
                                             << std::optional<Row>() << u"u-1"_qs << u"u-1"_qs;
        QTest::addRow("the id alone finds the row") << QList<Row> {rowOf(u"r1"_qs, 1), rowOf(u"u-1"_qs, 9)} << true
                                                    << std::optional<Row>() << u"u-1"_qs << u"u-1"_qs;
        // With isInTopHundred false the rows are not searched, so the marked u-1 at rank 8 loses
        // to currentUser. That one is taken as it is, although its id differs from the signed-in
        // u-1.
        QTest::addRow("not among the first hundred: currentUser")
            << QList<Row> {rowOf(u"u-1"_qs, 8, true)} << false << std::optional<Row>(rowOf(u"me"_qs, 150, true))
            << u"me"_qs << u"me"_qs;
        QTest::addRow("not among the first hundred, no currentUser")
            << QList<Row> {rowOf(u"u-1"_qs, 8, true)} << false << std::optional<Row>() << u"-"_qs << u"-"_qs;
        QTest::addRow("rank 57 not held yet: currentUser")
            << forty << true << std::optional<Row>(me57) << u"u-1"_qs << u"u-1"_qs;
        QTest::addRow("rank 57 not held yet, no currentUser")
            << forty << true << std::optional<Row>() << u"-"_qs << u"-"_qs;
        // No row has the signed-in id, so the mark alone picks the row; isSignedInUsersRow() is
        // stricter and refuses such a row.
        QTest::addRow("marked current with another id") << QList<Row> {rowOf(u"r1"_qs, 1), rowOf(u"other"_qs, 12, true)}
                                                        << true << std::optional<Row>() << u"other"_qs << u"other"_qs;
        // Rank 0 counts as a podium rank in podiumRows(), yet the row is pinned: what matters is
        // whether the user's row is among those on the podium, and here r1 stands there alone.
        QTest::addRow("rank 0 beside a podium row of someone else")
            << QList<Row> {rowOf(u"r1"_qs, 1)} << false << std::optional<Row>(rowOf(u"u-1"_qs, 0, true)) << u"u-1"_qs
            << u"u-1"_qs;
    }
    // The own row is found by the signed-in id or the server's mark, else it
    // is currentUser; it is pinned unless it stands on the podium.
    void ownAndPinnedRow()
    {
        QFETCH(QList<Row>, rows);
        QFETCH(bool, inTopHundred);
        QFETCH(std::optional<Row>, currentUser);
        QFETCH(QString, own);
        QFETCH(QString, pinned);
        LeaderboardResponseDto board;
        board.topUsers = rows;
        board.isInTopHundred = inTopHundred;
        board.currentUser = currentUser;
        QCOMPARE(idOf(LeaderboardRules::ownRow(board, u"u-1"_qs)), own);
        QCOMPARE(idOf(LeaderboardRules::pinnedRow(board, u"u-1"_qs)), pinned);
    }

    void signedInUsersRow_data()
    {
        QTest::addColumn<Row>("row");
        QTest::addColumn<QString>("userId");
        QTest::addColumn<bool>("own");
        QTest::addRow("id and mark") << rowOf(u"u-1"_qs, 9, true) << u"u-1"_qs << true;
        QTest::addRow("marked, another id") << rowOf(u"other"_qs, 9, true) << u"u-1"_qs << false;
        QTest::addRow("the id, not marked") << rowOf(u"u-1"_qs, 9) << u"u-1"_qs << false;
        QTest::addRow("no signed-in id") << rowOf(u""_qs, 9, true) << u""_qs << false;
    }
    // Accent, outline and "我" need the id, the row's id and the mark, all three.
    void signedInUsersRow()
    {
        QFETCH(Row, row);
        QFETCH(QString, userId);
        QFETCH(bool, own);
        QCOMPARE(LeaderboardRules::isSignedInUsersRow(row, userId), own);
    }

    void avatarAddress_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("address");
        QTest::addRow("a relative path") << u"upload/a.png"_qs << u"https://api.test/upload/a.png"_qs;
        QTest::addRow("a server path") << u"/x.png"_qs << u"https://api.test/x.png"_qs;
        QTest::addRow("file://") << u"file:///avatars/7.png"_qs << u"https://api.test/avatars/7.png"_qs;
        QTest::addRow("https") << u"https://h/a.png"_qs << u"https://h/a.png"_qs;
        QTest::addRow("http") << u"http://h/a.png"_qs << u"http://h/a.png"_qs;
        QTest::addRow("empty: no request") << u""_qs << u""_qs;
    }
    void avatarAddress()
    {
        QFETCH(QString, path);
        QFETCH(QString, address);
        QCOMPARE(LeaderboardRules::avatarAddress(path, u"https://api.test"_qs), address);
    }

    // The ranks sit on both sides of the bands' edges: 10 still has the primary colour, 11 and 50
    // share the next one and 51 has another. Ranks 0 and -2 count as primary, not as places.
    void rankColours_data()
    {
        QTest::addColumn<int>("rank");
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("band");
        const QString primary = u"#123456"_qs;
        QTest::addRow("1") << 1 << u"#ffd700"_qs << u"#ffd700"_qs;
        QTest::addRow("2") << 2 << u"#c0c0c0"_qs << u"#c0c0c0"_qs;
        QTest::addRow("3") << 3 << u"#cd7f32"_qs << u"#cd7f32"_qs;
        QTest::addRow("4") << 4 << u""_qs << primary;
        QTest::addRow("10") << 10 << u""_qs << primary;
        QTest::addRow("11") << 11 << u""_qs << u"#2196f3"_qs;
        QTest::addRow("50") << 50 << u""_qs << u"#2196f3"_qs;
        QTest::addRow("51") << 51 << u""_qs << u"#ff9800"_qs;
        QTest::addRow("0") << 0 << u""_qs << primary;
        QTest::addRow("-2") << -2 << u""_qs << primary;
    }
    // One table: the places' colours for the rows, and the Me card's bands.
    void rankColours()
    {
        QFETCH(int, rank);
        QFETCH(QString, place);
        QFETCH(QString, band);
        const std::optional<QColor> placeColour = LeaderboardRules::placeColor(rank);
        // A rank without a place colour gives a null QString, which compares equal to an empty
        // one. QColor::name() writes lower-case #rrggbb, so the expected values must do the same.
        QCOMPARE(placeColour ? placeColour->name() : QString(), place);
        // The colour passed in must equal primary in the data method, since ranks 4, 10, 0 and -2
        // get it back.
        QCOMPARE(LeaderboardRules::rankBandColor(rank, QColor(u"#123456"_qs)).name(), band);
    }

    // The functions run while the table is built, which leaves texts() a plain comparison. The
    // sign of a rank change picks the word and is dropped from the number: -2 gives 下降2名.
    void texts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::addRow("up 3") << LeaderboardRules::rankChangeText(3) << u"上升3名"_qs;
        QTest::addRow("down 2") << LeaderboardRules::rankChangeText(-2) << u"下降2名"_qs;
        QTest::addRow("unchanged") << LeaderboardRules::rankChangeText(0) << u""_qs;
        QTest::addRow("end card, no rows") << LeaderboardRules::endCardText(0) << u"排行榜仅显示前 0 名"_qs;
        QTest::addRow("end card, 40 rows") << LeaderboardRules::endCardText(40) << u"排行榜仅显示前 40 名"_qs;
    }
    void texts()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(text, expected);
    }
};

QY_REGISTER_TEST(TestLeaderboardRules);
#include "tst_leaderboard_views.moc"
