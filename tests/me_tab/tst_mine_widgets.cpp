/*
 * Checks the rules behind the Me tab and the QML items that draw them. The first class calls
 * static functions with tables of values and opens no window. The second builds a small window
 * from QML source for each case, then finds items by object name and compares their properties.
 * Small helpers make feature entries and turn rows back into ids, so a grid layout compares as
 * plain string lists.
 */
#include "../design/qml_window.h"
#include "modules/mine/mine_views.h"
#include "domain/account/user_profile.h"
#include "test_support.h"
#include "widgets/default_avatar.h"

#include <QTest>

namespace MineWidgetsTests {

// The id serves as the title too, so one short string is enough to tell entries apart in a failure
// message.
FeatureService entry(const QString &id, bool hidden = false)
{
    return FeatureService {.id = id, .title = id, .icon = QStringLiteral("star"), .color = QColor(0xFF2196F3),
        .isHidden = hidden};
}

// Ids are the positions as text, from "0" to count - 1. `hiddenAt` is such a position; the default
// -1 matches none, so nothing is hidden.
QList<FeatureService> entries(int count, int hiddenAt = -1)
{
    QList<FeatureService> list;
    for (int i = 0; i < count; ++i)
        list.append(entry(QString::number(i), i == hiddenAt));
    return list;
}

QStringList idsOf(const FeatureServiceRow &row)
{
    QStringList ids;
    for (const FeatureService &item : row.services)
        ids << item.id;
    return ids;
}

} // namespace MineWidgetsTests

using namespace MineWidgetsTests;

// The Me tab's rules and avatars, apart from the page.
class TestMineRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void maskedId_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("shown");
        // Ten characters are the longest id in the table shown whole. With eleven, the first four
        // and the last four stay and the middle becomes three asterisks: 12345678901 loses 567.
        QTest::addRow("10 whole") << u"1234567890"_qs << u"ID: 1234567890"_qs;
        QTest::addRow("11 masked") << u"12345678901"_qs << u"ID: 1234***8901"_qs;
        QTest::addRow("empty") << QString() << u"ID: "_qs;
        // Eleven characters but thirteen UTF-16 units, as each emoji takes two. Cutting by units
        // would keep one letter less beside each emoji.
        QTest::addRow("characters beyond the basic plane stay whole")
            << u"😀bcdefghij😀"_qs << u"ID: 😀bcd***hij😀"_qs;
    }
    void maskedId()
    {
        QFETCH(QString, id);
        QFETCH(QString, shown);
        QCOMPARE(MineRules::formatUserId(id), shown);
    }

    void bell_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<QString>("tooltip");
        QTest::addRow("0") << 0 << QString() << u"站内信"_qs;
        // A negative count reads like zero: no badge and the plain tooltip.
        QTest::addRow("-1") << -1 << QString() << u"站内信"_qs;
        QTest::addRow("3") << 3 << u"3"_qs << u"您有3条未读消息"_qs;
        QTest::addRow("7") << 7 << u"7"_qs << u"您有7条未读消息"_qs;
        QTest::addRow("99") << 99 << u"99"_qs << u"您有99条未读消息"_qs;
        // The badge stops at 99+, while the tooltip still gives the exact number.
        QTest::addRow("100") << 100 << u"99+"_qs << u"您有100条未读消息"_qs;
    }
    void bell()
    {
        QFETCH(int, count);
        QFETCH(QString, badge);
        QFETCH(QString, tooltip);
        QCOMPARE(MineRules::unreadBadge(count), badge);
        QCOMPARE(MineRules::unreadTooltip(count), tooltip);
    }

    void gridRows_data()
    {
        QTest::addColumn<QList<FeatureService>>("services");
        QTest::addColumn<QList<QStringList>>("rows");
        // The hidden entry goes before the rows are cut, so id 3 moves up into the third place and
        // the first row still has four.
        QTest::addRow("nine, one hidden: 4 + 4") << entries(9, 2)
            << QList<QStringList> {{"0", "1", "3", "4"}, {"5", "6", "7", "8"}};
        // Two rows of four are the limit: ids 8 and 9 are dropped and start no third row.
        QTest::addRow("ten: the first eight") << entries(10)
            << QList<QStringList> {{"0", "1", "2", "3"}, {"4", "5", "6", "7"}};
        QTest::addRow("three: one row") << entries(3) << QList<QStringList> {{"0", "1", "2"}};
        QTest::addRow("none") << QList<FeatureService>() << QList<QStringList> {};
        // With nothing visible there is no row at all, rather than one empty row.
        QTest::addRow("all hidden") << QList<FeatureService> {entry(u"a"_qs, true)} << QList<QStringList> {};
    }
    void gridRows()
    {
        QFETCH(QList<FeatureService>, services);
        QFETCH(QList<QStringList>, rows);
        QList<QStringList> shown;
        for (const FeatureServiceRow &row : MineRules::serviceRows(services))
            shown << idsOf(row);
        QCOMPARE(shown, rows);
    }

    void thresholds()
    {
        QCOMPARE(MineRules::gridMargin(false, 500), 25.0);
        // With the flag set, 600 and 1600 give the same margin, so it does not grow between them.
        QCOMPARE(MineRules::gridMargin(true, 600), 32.0);
        QCOMPARE(MineRules::gridMargin(true, 1600), 32.0);
        QVERIFY(MineRules::isLandscape(1000, 600));
        // Wider than tall is not enough by itself: 700 by 500 is still no landscape.
        QVERIFY(!MineRules::isLandscape(700, 500));
        QVERIFY(!MineRules::isLandscape(900, 1000));
        QVERIFY(!MineRules::isWideLoginCard(719));
        QVERIFY(MineRules::isWideLoginCard(720));
    }

    void avatarLetter_data()
    {
        QTest::addColumn<QString>("nickname");
        QTest::addColumn<QString>("signedIn");
        QTest::addColumn<QString>("letter");
        QTest::addRow("anna") << u"anna"_qs << QString() << u"A"_qs;
        QTest::addRow("王") << u"王小明"_qs << QString() << u"王"_qs;
        // Three emoji held together by zero-width joiners make one visible character of eight
        // UTF-16 units. Taking the first unit or code point would break it up.
        QTest::addRow("family emoji stays whole") << u"👨‍👩‍👧x"_qs << QString() << u"👨‍👩‍👧"_qs;
        // The accent is a code point of its own after the e. It has to stay with the letter, also
        // once that is made upper case.
        QTest::addRow("combining accent stays whole") << u"e\u0301cole"_qs << QString() << u"E\u0301"_qs;
        // An empty nickname falls back to the second argument, and with both empty the letter is
        // U.
        QTest::addRow("the signed-in user's") << QString() << u"bob"_qs << u"B"_qs;
        QTest::addRow("nobody") << QString() << QString() << u"U"_qs;
    }
    void avatarLetter()
    {
        QFETCH(QString, nickname);
        QFETCH(QString, signedIn);
        QFETCH(QString, letter);
        QCOMPARE(DefaultAvatar::initialOf(nickname, signedIn), letter);
    }

    // Fixed values: the index must not change between runs or builds.
    void avatarColour()
    {
        // An empty name has a colour too, so the avatar needs no special case for it.
        QCOMPARE(DefaultAvatar::colorIndexOf(QString()), 1);
        QCOMPARE(DefaultAvatar::colorIndexOf(u"anna"_qs), 9);
        QCOMPARE(DefaultAvatar::colorIndexOf(u"u-1"_qs), 6);
        // Index 9 is the one "anna" gets above; the gradient and the single colour are both looked
        // up by it.
        QCOMPARE(DefaultAvatar::gradient(9), std::pair(QColor(0xFFFA709A), QColor(0xFFFEE140)));
        QCOMPARE(DefaultAvatar::singleColor(9), QColor(0xFF9B59B6));
    }
};
QY_REGISTER_TEST(TestMineRules);

// The Me tab's widgets as QML draws them.
class TestMineWidgets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this before each test and each data row, so the setting covers each window
    // built below.
    void init() { failOnAnyWarning(); }

    // The card shows the profile's gender from the table; unknown is grey "未设置".
    void genderChip()
    {
        // The profile is a plain JavaScript object with the gender as a number. Its id has eleven
        // characters, so the card must show it masked.
        const QmlWindow w("import Queyan.Mine\n"
                          "Window { width: 420; height: 200\n"
                          "  UserProfileCard { width: 400; userProfile: ({ id: \"12345678901\", username: \"anna\","
                          " avatar: \"\", gender: 3 }) } }");
        // The lookups below use what they find without a check, so a window that did not load has
        // to end the test here.
        QVERIFY(w.ok());
        QCOMPARE(w.find("userProfileGenderLabel")->property("text").toString(), u"未设置"_qs);
        QCOMPARE(w.find("userProfileGenderChip")->property("icon").toString(), u"help_outline"_qs);
        QCOMPARE(w.find("userProfileCard")->property("genderColor").value<QColor>(), QColor(0xFF9E9E9E));
        QCOMPARE(w.find("userProfileId")->property("text").toString(), u"ID: 1234***8901"_qs);
        // An empty avatar address goes straight to the default picture, with no loading state left
        // showing.
        QVERIFY(w.find("userProfileDefaultAvatar")->isVisible());
        QVERIFY(!w.find("userProfileAvatarLoading")->isVisible());
    }

    void bellBadge_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("badge");
        QTest::addRow("0") << 0 << false;
        QTest::addRow("100") << 100 << true;
    }
    void bellBadge()
    {
        QFETCH(int, count);
        QFETCH(bool, badge);
        const QmlWindow w("import Queyan.Mine\nWindow { width: 100; height: 100\n"
                          "  MessageNotificationButton { x: 20; y: 20; count: "
            + QByteArray::number(count) + " } }");
        QVERIFY(w.ok());
        QCOMPARE(w.find("messageBadge")->isVisible(), badge);
    }

    void loginCard_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("wide");
        QTest::addRow("719: stacked") << 719 << false;
        QTest::addRow("720: beside") << 720 << true;
    }
    // Narrow, the buttons run the card's full inner width.
    void loginCard()
    {
        QFETCH(int, width);
        QFETCH(bool, wide);
        // The window stays 800 wide in both rows, so the card's own width decides the layout, not
        // the window's.
        const QmlWindow w("import Queyan.Mine\nWindow { width: 800; height: 300\n"
                          "  LoginCtaCard { width: "
            + QByteArray::number(width) + " } }");
        QVERIFY(w.ok());
        QQuickItem *side = w.find("loginCtaSideButtons");
        QQuickItem *stacked = w.find("loginCtaStackedButtons");
        QCOMPARE(side->isVisible(), wide);
        QCOMPARE(stacked->isVisible(), !wide);
        // Retried because a layout may give its items their final width only after the event loop
        // has run.
        if (!wide)
            QTRY_COMPARE(w.find("loginCtaStackedButtonsLogin")->width(), w.find("glassContent")->width());
    }

    // Three entries share the row in three wider cells; none leaves the header.
    void gridCells()
    {
        // Margin and padding are zero, so the cells share the full 500. Three of the four entries
        // are visible, which makes each cell 500 / 3 wide.
        const QmlWindow w("import Queyan.Mine\nWindow { width: 500; height: 400\n"
                          "  FeatureServicesGrid { objectName: \"grid\"; width: 500; horizontalMargin: 0; padding: 0\n"
                          "    services: [{ id: \"a\", title: \"甲\", icon: \"star\", color: \"#2196F3\", isHidden: false },\n"
                          "               { id: \"h\", title: \"隐\", icon: \"star\", color: \"#2196F3\", isHidden: true },\n"
                          "               { id: \"b\", title: \"乙\", icon: \"star\", color: \"#2196F3\", isHidden: false },\n"
                          "               { id: \"c\", title: \"丙\", icon: \"star\", color: \"#2196F3\", isHidden: false }] } }");
        QVERIFY(w.ok());
        QQuickItem *root = w.window()->contentItem();
        QVERIFY(QmlWindow::itemsNamed(root, u"featureServicesRow0"_qs).size() == 1);
        QVERIFY(QmlWindow::itemsNamed(root, u"featureServicesRow1"_qs).isEmpty());
        // No item is created for a hidden entry; an invisible one would still be found by name
        // here.
        QVERIFY(QmlWindow::itemsNamed(root, u"featureService-h"_qs).isEmpty());
        QCOMPARE(QmlWindow::itemsNamed(root, u"featureService-a"_qs).first()->width(), 500.0 / 3);
        // Emptying the list at run time must take the row away. Its items may go a little later,
        // hence the retry.
        w.find("grid")->setProperty("services", QVariant::fromValue(QList<FeatureService>()));
        QTRY_VERIFY(QmlWindow::itemsNamed(root, u"featureServicesRow0"_qs).isEmpty());
        QVERIFY(w.find("featureServicesTitle")->isVisible());
    }
};
QY_REGISTER_TEST(TestMineWidgets);

#include "tst_mine_widgets.moc"
