/*
 * Draws the statistics card alone in a small QML window and checks what a user would see and tap.
 * Each case splices QML expressions for the figures, the ranking and the rank change into the
 * window's source, then finds items by object name and reads their properties. No controller or
 * server takes part, so the expected colours, texts and visibility follow from the three inputs
 * alone. Taps come back through the window's `tapped` property.
 */
#include "../design/qml_window.h"
#include "design/design_tokens.h"
#include "test_support.h"

#include <QTest>

namespace MeStatisticsCardTests {

// One card of `statistics`, `ranking` and `rankChange` (QML expressions);
// each tap writes its name into the window's `tapped`.
QmlWindow cardWindow(const QByteArray &ranking, const QByteArray &rankChange = "null",
    const QByteArray &statistics = "({ wordsLearned: 486, wordsToReview: 42, consecutiveDays: 12 })")
{
    // The arguments are pasted in as bindings. An object has to come in parentheses, as in the
    // default statistics, because QML reads bare braces after a property as a block of code.
    return QmlWindow("import Queyan.Mine\n"
                     "Window {\n"
                     "    id: root\n"
                     "    width: 560; height: 240\n"
                     "    property string tapped\n"
                     "    LearningStatisticsCard {\n"
                     "        objectName: \"card\"\n"
                     "        width: 520\n"
                     "        statistics: "
        + statistics + "\n        ranking: " + ranking + "\n        rankChange: " + rankChange
        + "\n"
          "        onDetailsTapped: root.tapped = \"details\"\n"
          "        onLearnedWordsTapped: root.tapped = \"learned\"\n"
          "        onReviewTapped: root.tapped = \"review\"\n"
          "        onStreakTapped: root.tapped = \"streak\"\n"
          "        onRankingTapped: root.tapped = \"ranking\"\n"
          "    }\n"
          "}\n");
}

QByteArray rankOf(int rank)
{
    return "({ userid: \"u-1\", rank: " + QByteArray::number(rank) + ", isCurrentUser: true })";
}

// Collects the texts of the items named meFigureValue. The rank's figure has a name of its own,
// meRankValue, so it never appears in this list, with or without a ranking.
QStringList values(const QmlWindow &w)
{
    QStringList shown;
    for (QQuickItem *value : QmlWindow::itemsNamed(w.window()->contentItem(), u"meFigureValue"_qs))
        shown.append(value->property("text").toString());
    return shown;
}

} // namespace MeStatisticsCardTests

using namespace MeStatisticsCardTests;

// The Me tab's statistics card, drawn from what it is given.
class TestMeStatisticsCard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QTest runs init before each data row, so a QML warning, such as a broken binding, fails the
    // row in which it appears.
    void init() { failOnAnyWarning(); }

    // The rows sit on both sides of each band's edge: 1, 2 and 3 have their own colours, 4 to 10
    // take the theme's, 11 to 50 blue, and 51 starts the orange. Rank 0 must not fall into a medal
    // band.
    void rankColour_data()
    {
        QTest::addColumn<int>("rank");
        QTest::addColumn<QString>("colour"); // "primary": the theme's
        QTest::addRow("1") << 1 << u"#ffd700"_qs;
        QTest::addRow("2") << 2 << u"#c0c0c0"_qs;
        QTest::addRow("3") << 3 << u"#cd7f32"_qs;
        QTest::addRow("4") << 4 << u"primary"_qs;
        QTest::addRow("10") << 10 << u"primary"_qs;
        QTest::addRow("11") << 11 << u"#2196f3"_qs;
        QTest::addRow("50") << 50 << u"#2196f3"_qs;
        QTest::addRow("51") << 51 << u"#ff9800"_qs;
        QTest::addRow("0") << 0 << u"primary"_qs;
    }
    // The rank stands fourth, in its band's colour.
    void rankColour()
    {
        QFETCH(int, rank);
        QFETCH(QString, colour);
        const QmlWindow w = cardWindow(rankOf(rank));
        QVERIFY(w.ok());
        QQuickItem *card = w.find("card");
        // The theme's colour is looked up when the test runs, so a new primary colour doesn't need
        // new rows here.
        const QString expected = colour == u"primary" ? DesignTokens::primary().name() : colour;
        QCOMPARE(card->property("rankColor").value<QColor>().name(), expected);
        QVERIFY(w.find("meFigureRank")->isVisible());
        QCOMPARE(w.find("meRankValue")->property("text").toString(), QString::number(rank));
        QCOMPARE(values(w), (QStringList {u"486"_qs, u"42"_qs, u"12"_qs}));
    }

    void rankChange_data()
    {
        QTest::addColumn<QByteArray>("change");
        QTest::addColumn<QString>("arrow"); // empty: no pill
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("colour");
        QTest::addRow("up 3") << QByteArray("3") << u"arrow_upward"_qs << u"上升3名"_qs << u"#4caf50"_qs;
        // The sign goes into the arrow and the wording, and the text shows the bare amount: -2
        // reads "下降2名", without a minus.
        QTest::addRow("down 2") << QByteArray("-2") << u"arrow_downward"_qs << u"下降2名"_qs << u"#ff5252"_qs;
        QTest::addRow("0") << QByteArray("0") << u""_qs << u""_qs << u""_qs;
        QTest::addRow("none") << QByteArray("null") << u""_qs << u""_qs << u""_qs;
    }
    // A rise is a green pill with an upward arrow and "上升…名", a fall a red
    // one; no change, or a change of 0, shows neither.
    void rankChange()
    {
        QFETCH(QByteArray, change);
        QFETCH(QString, arrow);
        QFETCH(QString, text);
        QFETCH(QString, colour);
        const QmlWindow w = cardWindow(rankOf(8), change);
        QVERIFY(w.ok());
        QQuickItem *pill = w.find("meRankChangePill");
        QQuickItem *line = w.find("meRankChangeText");
        QCOMPARE(pill->isVisible(), !arrow.isEmpty());
        QCOMPARE(line->isVisible(), !text.isEmpty());
        // With the pill hidden, its arrow and colours say nothing about what the user sees, so the
        // rows for 0 and null end here.
        if (arrow.isEmpty())
            return;
        QCOMPARE(w.find("meRankChangeArrow")->property("name").toString(), arrow);
        QCOMPARE(line->property("text").toString(), text);
        QCOMPARE(w.find("card")->property("changeColor").value<QColor>().name(), colour);
        // rgb() leaves the alpha out, so a translucent pill still matches; only the hue is pinned.
        QCOMPARE(pill->property("color").value<QColor>().rgb(), QColor(colour).rgb());
    }

    // Without a ranking: three cells, no trophy and no change even when one is given.
    void noRanking()
    {
        // The change of 3 is given on purpose: alone it would show a pill, so the missing ranking
        // has to be what hides it.
        const QmlWindow w = cardWindow("null", "3");
        QVERIFY(w.ok());
        QVERIFY(!w.find("meFigureRank")->isVisible());
        QVERIFY(!w.find("meRankChangePill")->isVisible());
        QVERIFY(!w.find("meRankChangeText")->isVisible());
        QCOMPARE(values(w).size(), 3);
        // The three cells share the width.
        const qreal cell = w.find("meFigureLearned")->width();
        // Three cells share the card's 520 pixels at about 173 each, while four would get 130.
        // More than 150 therefore shows that the hidden rank cell gives up its room.
        QVERIFY(cell > 150);
    }

    // Signed out the Me tab gives zeros: three zero figures.
    void zeros()
    {
        // Zero is a value to draw, not a missing one: each figure must read "0" and not an empty
        // text.
        const QmlWindow w = cardWindow("null", "null", "({ wordsLearned: 0, wordsToReview: 0, consecutiveDays: 0 })");
        QVERIFY(w.ok());
        QCOMPARE(values(w), (QStringList {u"0"_qs, u"0"_qs, u"0"_qs}));
    }

    void taps_data()
    {
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<QString>("tapped");
        QTest::addRow("详情") << QByteArray("meStatisticsDetails") << u"details"_qs;
        QTest::addRow("words learned") << QByteArray("meFigureLearned") << u"learned"_qs;
        QTest::addRow("words to review") << QByteArray("meFigureReview") << u"review"_qs;
        QTest::addRow("streak") << QByteArray("meFigureStreak") << u"streak"_qs;
        QTest::addRow("rank") << QByteArray("meFigureRank") << u"ranking"_qs;
    }
    // Each figure and "详情" reports its own tap, for the Me tab to route.
    void taps()
    {
        QFETCH(QByteArray, target);
        QFETCH(QString, tapped);
        // A ranking is given so that the rank cell is visible and can take its click.
        const QmlWindow w = cardWindow(rankOf(12), "1");
        QVERIFY(w.ok());
        w.click(w.find(target.constData()));
        // `tapped` starts empty and is polled, since the click may be handled on a later turn of
        // the event loop.
        QTRY_COMPARE(w.property("tapped").toString(), tapped);
    }
};

QY_REGISTER_TEST(TestMeStatisticsCard);
#include "tst_me_statistics_card.moc"
