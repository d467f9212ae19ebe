#include "widget_test.h"

#include <QTest>

namespace {
// A switch row over a value that its action may flip or leave.
const char *switchRowScene = R"(
Window {
    width: 420; height: 200
    property bool value: false
    property bool flips: true
    property int calls: 0
    AppBackground { id: background; anchors.fill: parent }
    SettingsSwitchRow {
        objectName: "row"
        x: 20; y: 20; width: 380
        backdrop: background
        title: "词根分析显示"
        subtitle: "在词典中显示词根与体的分析"
        icon: "abc"
        checked: value
        onToggled: { calls++; if (flips) value = !value }
    }
}
)";
} // namespace

// The rows of the settings tiles: the switch shows the owner's value only.
class TestSettingsRows : public WidgetTest
{
    Q_OBJECT

private Q_SLOTS:
    // A click, Space or Enter only reports; what the switch shows afterwards
    // is the owner's value, also when the action left it as it was.
    void switchShowsTheOwnersValue_data()
    {
        QTest::addColumn<bool>("flips");
        QTest::addColumn<int>("key"); // 0: a click
        for (const auto &[name, key] : {std::pair{"click", 0}, std::pair{"space", int(Qt::Key_Space)},
                 std::pair{"enter", int(Qt::Key_Return)}}) {
            QTest::addRow("%s, the action flips", name) << true << key;
            QTest::addRow("%s, the action refuses", name) << false << key;
        }
    }
    void switchShowsTheOwnersValue()
    {
        QFETCH(bool, flips);
        QFETCH(int, key);
        QmlWindow w(switchRowScene);
        QVERIFY(w.ok());
        w.window()->setProperty("flips", flips);
        QQuickItem *toggle = w.find("settingsSwitch");
        for (int round = 1; round <= 2; ++round) {
            if (key == 0) {
                w.click(toggle);
            } else {
                toggle->forceActiveFocus();
                QTest::keyClick(w.window(), Qt::Key(key));
            }
            QTRY_COMPARE(w.property("calls").toInt(), round);
            const bool expected = flips && round == 1;
            QCOMPARE(w.property("value").toBool(), expected);
            QCOMPARE(toggle->property("checked").toBool(), expected);
        }
        // A change from elsewhere still shows.
        w.window()->setProperty("value", true);
        QVERIFY(toggle->property("checked").toBool());
    }

    // A theme change recolours the rows in place; the icon box follows the scheme.
    void followsTheTheme()
    {
        QmlWindow w = QmlWindow::scene("SceneSettingsRows");
        QVERIFY(w.ok());
        QQuickItem *title = w.find("settingsRowTitle");
        const QColor light = title->property("color").value<QColor>();
        m_fixture->theme()->toggleTheme();
        QCOMPARE(w.find("settingsRowTitle"), title);
        QVERIFY(title->property("color").value<QColor>() != light);
        m_fixture->theme()->setThemeColorScheme(u"emerald"_qs);
        QCOMPARE(w.find("settingsIconFill")->property("startColor").value<QColor>(),
            m_fixture->theme()->primaryColor());
    }
};
QY_REGISTER_TEST(TestSettingsRows);

#include "tst_settings_rows.moc"
