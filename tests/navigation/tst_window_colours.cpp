/*
 * Checks colours as they end up on screen, by planting small QML pieces in the app's running
 * window. One test reads a highlighted button's fill and label and then the painted pixel; the
 * others run the fixture's contrast check over texts that are known to read well or badly, on the
 * page, in a pressed button and in a bottom sheet. A test that depends on the theme sets it before
 * startAt(), and cleanup() puts back the light purple theme for the next one.
 */
#include "design/contrast.h"
#include "design/design_tokens.h"
#include "design/theme_service.h"
#include "navigation_fixture.h"
#include "test_support.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSGRendererInterface>
#include <QTest>

namespace {
// Compiled at run time inside the app's own engine, so the button is drawn by the same style as
// the app's controls.
const QByteArray windowColoursButton = R"(
import QtQuick
import QtQuick.Controls
Button { text: "开始"; highlighted: true }
)";

// Each text says whether the check should flag it.
const QByteArray plantedTexts = R"(
import QtQuick
import QtQuick.Controls
Item {
    width: 400; height: 400
    Rectangle {
        width: 400; height: 400; color: "#1c1b1f"
        Text { y: 0; text: "flag: purple on a dark card"; color: "#6750a4"; font.pixelSize: 14 }
        Text { y: 40; text: "keep: large at 3.4:1"; color: "#6f6f6f"; font.pixelSize: 26 }
        Text { y: 80; text: "flag: small at 3.4:1"; color: "#6f6f6f"; font.pixelSize: 14 }
        Text { y: 120; text: "flag: disabled, dark on dark"; enabled: false; color: "#303030" }
        AbstractButton {
            y: 280; width: 200; height: 30; enabled: false
            background: Rectangle { color: "#ffffff" }
            contentItem: Text { text: "flag: disabled button"; color: "#f5f5f5" }
        }
        Text {
            x: 200; y: 120; textFormat: Text.RichText; color: "#ffffff"; linkColor: "#0d04ff"
            text: "flag: link <a href=x>l</a>"
        }
        Text {
            x: 200; y: 160; textFormat: Text.StyledText; color: "#ffffff"
            text: "flag: markup <font color='#333333'>x</font>"
        }
        Text {
            x: 200; y: 40; textFormat: Text.RichText; color: "#ffffff"; linkColor: "#e0dcff"
            text: "keep: link <a href=x>l</a>"
        }
        AbstractButton {
            x: 200; y: 280; width: 200; height: 30
            background: Rectangle { color: parent.down ? "#ffffff" : "#1c1b1f" }
            contentItem: Text { text: "pressed: white on white"; color: "#ffffff" }
        }
        Text { y: 160; text: "flag: faded by its opacity"; color: "#ffffff"; opacity: 0.2 }
        Rectangle {
            y: 200; width: 400; height: 40; color: "#ccffffff"
            Text { text: "flag: white on a veil of white"; color: "#ffffff" }
            Text { x: 200; text: "keep: black on a veil of white"; color: "#000000" }
        }
        Rectangle {
            y: 320; width: 400; height: 40
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { color: "#4a32b0" }
                GradientStop { position: 1; color: "#e0dcff" }
            }
            Text { x: 10; text: "keep: white at the dark end"; color: "#ffffff" }
            Text { x: 250; text: "flag: white at the pale end"; color: "#ffffff" }
        }
        Text { y: 260; text: "keep: covered by a later card"; color: "#202020" }
        Rectangle { y: 255; width: 400; height: 30; color: "#ffffff" }
    }
}
)";
} // namespace

// What the root window hands every control: a highlighted button on a page
// is filled with the primary colour, with text that reads on it.
class TestWindowColours : public QObject
{
    Q_OBJECT

private:
    // Built anew for each test or data row. Items planted in its window are owned by the test
    // function, so they are gone before cleanup() destroys it.
    std::unique_ptr<NavigationFixture> m_fixture;

private Q_SLOTS:
    void init()
    {
        // Comes before the fixture is built, so that warnings raised while it starts count as
        // well.
        failOnAnyWarning();
        m_fixture = std::make_unique<NavigationFixture>();
    }
    void cleanup()
    {
        // The window goes first, so the theme changes below have no live page to repaint. The
        // service is looked up again and may be null by then.
        m_fixture.reset();
        if (ThemeService *theme = ThemeService::to()) {
            // The theme is only toggled here, not set, so the current mode has to be checked
            // first.
            if (theme->isDarkMode())
                theme->toggleTheme();
            theme->setThemeColorScheme(QStringLiteral("purple"));
        }
    }

    void highlightedButton_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("scheme");
        QTest::addRow("light") << false << "purple";
        QTest::addRow("dark") << true << "purple";
        // White does not read on these.
        QTest::addRow("light, pale primary") << false << "amber";
        QTest::addRow("dark, pale primary") << true << "green";
    }
    void highlightedButton()
    {
        QFETCH(bool, dark);
        QFETCH(QString, scheme);
        ThemeService *theme = ThemeService::to();
        QVERIFY(theme);
        // Scheme and mode are settled before the page exists, so it is created with the final
        // colours.
        theme->setThemeColorScheme(scheme);
        if (theme->isDarkMode() != dark)
            theme->toggleTheme();
        QVERIFY(m_fixture->startAt(QStringLiteral("/home")));

        QQuickWindow *window = m_fixture->window();
        QQmlComponent component(qmlEngine(window));
        // The component is compiled from the bytes given here; the URL only names them, in error
        // messages for example.
        component.setData(windowColoursButton, QUrl(QStringLiteral("qrc:/windowColoursButton.qml")));
        // Creation is split in two so that the button already has its place on the page when
        // completeCreate() finishes it, and whatever it inherits from its parents comes from
        // there.
        std::unique_ptr<QQuickItem> button(qobject_cast<QQuickItem *>(component.beginCreate(qmlContext(window))));
        QVERIFY2(button, qPrintable(component.errorString()));
        button->setParentItem(m_fixture->page());
        // Lifts the button above the page's own content, which could otherwise cover the pixel
        // sampled later.
        button->setZ(1000);
        component.completeCreate();

        const QColor primary = DesignTokens::primary();
        // Reads a part through the property system, since its C++ type belongs to the style. The
        // part must exist and have a color property.
        const auto colourOf = [&button](const char *part) {
            return button->property(part).value<QQuickItem *>()->property("color").value<QColor>();
        };
        QCOMPARE(colourOf("background"), primary);

        const QColor text = colourOf("contentItem");
        // The failure is expected only for a primary colour on which white falls below the limit.
        // It applies to the very next check, so nothing may come between them, and Continue lets
        // the pixel test still run.
        if (Contrast::ratio(Qt::white, primary) < Contrast::text)
            QEXPECT_FAIL("", "the style labels every highlighted button in white", Continue);
        QVERIFY2(Contrast::ratio(text, primary) >= Contrast::text,
            qPrintable(text.name(QColor::HexArgb) + u" on "_qs + primary.name()));

        // What shows: the style paints the fill through a shadow shader.
        const QImage shot = window->grabWindow();
        // A point 4 units in from the left edge, halfway down: inside the fill but clear of the
        // centred label. The grab is in device pixels, hence the scaling: at a ratio of 2, scene
        // point (104, 70) is read at (208, 140).
        const QPointF inside = button->mapToScene(QPointF(4, button->height() / 2));
        const QColor painted = shot.pixelColor((inside * shot.devicePixelRatio()).toPoint());
        if (window->rendererInterface()->graphicsApi() == QSGRendererInterface::Software)
            QEXPECT_FAIL("", "the software scene graph draws no shader effects", Continue);
        QVERIFY2(painted == primary, qPrintable(painted.name() + u" painted for "_qs + primary.name()));
    }

    // The check every route passes: what it flags and what it leaves.
    void lowContrastTexts()
    {
        QVERIFY(m_fixture->startAt(QStringLiteral("/home")));
        QQuickWindow *window = m_fixture->window();
        QQmlComponent component(qmlEngine(window));
        component.setData(plantedTexts, QUrl(QStringLiteral("qrc:/plantedTexts.qml")));
        std::unique_ptr<QQuickItem> planted(qobject_cast<QQuickItem *>(component.create(qmlContext(window))));
        QVERIFY2(planted, qPrintable(component.errorString()));
        planted->setParentItem(window->contentItem());
        // Puts the planted card over the page, so its texts are measured against their own
        // backgrounds.
        planted->setZ(1000);

        QStringList flagged;
        // Colours count as blended. White at opacity 0.2 over #1c1b1f comes out near #49494c, and
        // the #ccffffff veil over the same card near #d2d1d2, too pale for white text but fine for
        // black.
        for (const QString &found : NavigationFixture::lowContrast(window)) {
            const qsizetype quote = found.indexOf(u'"');
            // The app's own texts are left out of the result. The "keep: " ones stay in, so that a
            // text flagged by mistake breaks the comparison.
            if (found.mid(quote + 1).startsWith(u"flag: ") || found.mid(quote + 1).startsWith(u"keep: "))
                flagged.append(found.mid(quote + 1).section(u'"', 0, 0));
        }
        // Makes the result independent of the order in which items are visited; the expected list
        // must therefore be kept sorted too.
        flagged.sort();
        // The same #6f6f6f is flagged at 14 pixels and left alone at 26, as large text may have
        // less contrast. The markup entry ends early because a reported text is cut after 30
        // characters.
        QCOMPARE(flagged,
            QStringList({u"flag: disabled button"_qs, u"flag: disabled, dark on dark"_qs, u"flag: faded by its opacity"_qs,
                u"flag: link <a href=x>l</a>"_qs, u"flag: markup <font color='#333"_qs, u"flag: purple on a dark card"_qs,
                u"flag: small at 3.4:1"_qs, u"flag: white at the pale end"_qs, u"flag: white on a veil of white"_qs}));

        // Held down, the button's fill turns white under its white label.
        QStringList pressed;
        // At rest this button has a #1c1b1f fill and its label reads well, so only a check that
        // holds it down can find it.
        for (const QString &found : NavigationFixture::lowContrastPressed(window)) {
            if (found.contains(u"\"pressed: "))
                pressed.append(found.section(u'"', 1, 1));
        }
        QCOMPARE(pressed, QStringList {u"pressed: white on white"_qs});
    }

    // What a sheet shows is measured where it stands, above the page.
    void lowContrastInASheet_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addRow("light") << false;
        QTest::addRow("dark") << true;
    }
    void lowContrastInASheet()
    {
        QFETCH(bool, dark);
        ThemeService *theme = ThemeService::to();
        if (theme->isDarkMode() != dark)
            theme->toggleTheme();
        QVERIFY(m_fixture->startAt(QStringLiteral("/home")));
        // Has to live until the end of the test, as the sheet is loaded from a file in it and the
        // directory is deleted with this object.
        QTemporaryDir dir;
        QFile file(dir.filePath(u"PlantedSheet.qml"_qs));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The sheet's own surface colour, a shade off, as the report sheet's
        // disabled button was.
        file.write(R"(
import QtQuick
import QtQuick.Controls.Material
Item {
    implicitHeight: 120
    Text { objectName: "plantedSheetText"; text: "flag: sheet"; color: Qt.darker(Material.dialogColor, 1.1) }
    Text { y: 40; text: "keep: sheet"; color: Material.foreground }
}
)");
        // Flushes the text to disk before the engine opens the file by its URL.
        file.close();
        Navigation &nav = Navigation::instance();
        // The call does not wait for the sheet to close; closed gets its value only when that
        // happens, after back() below.
        const auto closed = resultOf(nav.showBottomSheet(QUrl::fromLocalFile(file.fileName())));
        QVERIFY(m_fixture->settle());
        // The sheet's content must be there before it is measured, or the check would find nothing
        // to flag.
        QTRY_VERIFY(m_fixture->item(u"plantedSheetText"_qs));
        QStringList flagged;
        for (const QString &found : NavigationFixture::lowContrast(m_fixture->window())) {
            if (found.contains(u"\"flag: ") || found.contains(u"\"keep: "))
                flagged.append(found.section(u'"', 1, 1));
        }
        QCOMPARE(flagged, QStringList {u"flag: sheet"_qs});
        QVERIFY(nav.back());
        QVERIFY(m_fixture->settle());
        // Waits for the sheet's result to arrive, so the call is not left pending when the fixture
        // is destroyed.
        QTRY_VERIFY(closed->has_value());
    }
};

QY_REGISTER_TEST(TestWindowColours);
#include "tst_window_colours.moc"
