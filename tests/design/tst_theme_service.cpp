/*
 * Drives ThemeService through a DesignFixture, which gives it a settings store, a desktop whose
 * dark mode the test sets by hand, and a restart that reads the stored settings again. The service
 * is judged by what its getters return, by the signals it sends and by the values it leaves in the
 * store. Some tests write the store first and start the service afterwards, to see how it reads
 * values it would not have written itself. The background picture and portal reply tests call
 * static helpers directly and need no fixture.
 */
#include "design/design_tokens.h"
#include "design_fixture.h"
#include "widgets/asset_urls.h"

#include <QDBusVariant>
#include <QSignalSpy>
#include <QTemporaryFile>
#include <QTest>

class TestThemeService : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this after each test function and after each row of a table, so services
    // registered by one run are gone before the next.
    void cleanup() { TestSupport::resetRegistry(); }

    void firstStartDefaults_data()
    {
        QTest::addColumn<bool>("systemDark");
        QTest::addRow("light desktop") << false;
        QTest::addRow("dark desktop") << true;
    }

    // Nothing is stored yet, so following the desktop is on by default, and the mode has to match
    // the desktop in both rows.
    void firstStartDefaults()
    {
        QFETCH(bool, systemDark);
        DesignFixture fixture(u"first"_qs);
        QVERIFY(fixture.start(systemDark));
        ThemeService *theme = fixture.theme();
        QVERIFY(theme->followSystem());
        QCOMPARE(theme->isDarkMode(), systemDark);
        QCOMPARE(theme->themeColorScheme(), u"purple"_qs);
        QVERIFY(theme->customColors().isEmpty());
        // Without custom colours QML gets a null value, not an empty list; once they are set it
        // gets a list of three.
        QVERIFY(theme->customColorSchemeForQml().isNull());
        QVERIFY(!theme->useCustomBackground());
        QCOMPARE(theme->backgroundImageType(), u"none"_qs);
        QCOMPARE(theme->customBackgroundImagePath(), QString());
        QCOMPARE(theme->theme().isDark, systemDark);
    }

    void settingsSurviveRestart()
    {
        DesignFixture fixture(u"restart"_qs);
        QVERIFY(fixture.start(false));
        fixture.theme()->toggleTheme();
        fixture.theme()->setThemeColorScheme(u"teal"_qs);
        // The third built-in picture; its path is spelled out after the restart, so reordering the
        // list breaks this test.
        fixture.theme()->setAssetBackgroundImage(ThemeService::availableBackgroundImages().at(2).assetPath);

        QVERIFY(fixture.restart(false));
        ThemeService *theme = fixture.theme();
        // The toggle before the restart switched following off, and that is stored too. This is
        // why a light desktop does not override the dark mode here.
        QVERIFY(!theme->followSystem());
        QVERIFY(theme->isDarkMode());
        QCOMPARE(theme->themeColorScheme(), u"teal"_qs);
        QCOMPARE(theme->primaryColor(), QColor::fromRgba(0xFF009688));
        // The dark description carries the same primary colour as the service itself; the scheme
        // does not give dark mode another shade.
        QCOMPARE(theme->darkTheme().primary, QColor::fromRgba(0xFF009688));
        QVERIFY(theme->useCustomBackground());
        QCOMPARE(theme->backgroundImageType(), u"asset"_qs);
        QCOMPARE(theme->customBackgroundImagePath(),
                 u"lib/assets/beijing/pexels-architecture-33892368_compressed.jpg"_qs);
    }

    void changesApplyAtOnce()
    {
        DesignFixture fixture(u"apply"_qs);
        QVERIFY(fixture.start(false));
        ThemeService *theme = fixture.theme();
        // The spies are attached after the start, so signals sent while the service loads its
        // settings are not counted.
        QSignalSpy dark(theme, &ThemeService::isDarkModeChanged);
        QSignalSpy colors(theme, &ThemeService::colorsChanged);
        QSignalSpy shown(theme, &ThemeService::themeChanged);
        theme->toggleTheme();
        QCOMPARE(dark.size(), 1);
        QVERIFY(theme->theme().isDark);
        theme->setThemeColorScheme(u"navy"_qs);
        QCOMPARE(colors.size(), 1);
        // Both the toggle and the new scheme announce a new description. Only a lower bound is
        // checked, so a change may announce it more than once.
        QVERIFY(shown.size() >= 2);
        // The description not shown now was rebuilt too: switching back never shows the old scheme.
        QCOMPARE(theme->lightTheme().primary, QColor::fromRgba(0xFF1A237E));
        theme->toggleTheme();
        QCOMPARE(theme->theme().primary, QColor::fromRgba(0xFF1A237E));
    }

    void followsDesktopOnlyWhenFollowing()
    {
        DesignFixture fixture(u"follow"_qs);
        QVERIFY(fixture.start(false));
        ThemeService *theme = fixture.theme();
        // Following is on because the store is empty, so a change of the desktop reaches the theme
        // with no call on the service.
        fixture.system()->setDark(true);
        QVERIFY(theme->isDarkMode());
        fixture.system()->setDark(false);
        QVERIFY(!theme->isDarkMode());

        // By hand: follow-system goes off, even though it was on.
        theme->toggleTheme();
        QVERIFY(!theme->followSystem());
        QVERIFY(theme->isDarkMode());
        fixture.system()->setDark(false);
        QVERIFY(theme->isDarkMode());

        // Following again takes the desktop's mode at once.
        fixture.system()->setDark(true);
        // Following is already off from the toggle, and the desktop turns light while nobody
        // follows it. The shown mode is still dark at that point, so light can only come from the
        // service reading the desktop when following is switched on.
        theme->setFollowSystem(false);
        fixture.system()->setDark(false);
        theme->setFollowSystem(true);
        QVERIFY(!theme->isDarkMode());
        // The fallback is false, so this passes only if the key was really written as true.
        QVERIFY(fixture.store()->getBool(u"followSystemTheme"_qs, false));
    }

    // While following, the desktop wins over the stored mode: the store says light, the desktop is
    // dark, and the service starts dark.
    void followSettingIsReadAtStart()
    {
        DesignFixture fixture(u"followstart"_qs);
        QVERIFY(fixture.openStore());
        fixture.store()->setBool(u"followSystemTheme"_qs, true);
        fixture.store()->setBool(u"isDarkMode"_qs, false);
        // The store opened for preparing the values is dropped here, and start() then brings up
        // the service on what was written.
        TestSupport::resetRegistry();
        QVERIFY(fixture.start(true));
        QVERIFY(fixture.theme()->isDarkMode());
        fixture.system()->setDark(false);
        QVERIFY(!fixture.theme()->isDarkMode());
    }

    // The stored mode and the shown mode can differ. The toggle stores dark, following then shows
    // light without storing it, and switching following off leaves light on the screen.
    void stopFollowingKeepsShownModeUnstored()
    {
        DesignFixture fixture(u"unfollow"_qs);
        QVERIFY(fixture.start(false));
        fixture.theme()->toggleTheme(); // stores dark
        fixture.theme()->setFollowSystem(true);
        fixture.system()->setDark(false);
        QVERIFY(!fixture.theme()->isDarkMode());
        // Unlike a toggle, this neither changes the shown mode nor writes it to the store.
        fixture.theme()->setFollowSystem(false);
        QVERIFY(!fixture.theme()->isDarkMode());
        // The next start shows the mode stored by the last toggle.
        QVERIFY(fixture.restart(false));
        QVERIFY(fixture.theme()->isDarkMode());
    }

    void customSchemeFromOneColour()
    {
        DesignFixture fixture(u"custom"_qs);
        QVERIFY(fixture.start());
        fixture.theme()->setCustomColors({QColor::fromRgba(0xFF6849DD)});
        SpService *sp = fixture.store();
        // Colours are stored as positive 64-bit ARGB numbers: 0xFF6849DD is 4285024733, which
        // would turn negative in a signed 32-bit integer. The fallback of -1 therefore can't be
        // mistaken for a stored colour.
        QCOMPARE(sp->getInt(u"customPrimaryColor"_qs, -1), 0xFF6849DDLL);
        QCOMPARE(sp->getInt(u"customSecondaryColor"_qs, -1), 0xFF8875CELL);
        QCOMPARE(sp->getInt(u"customTertiaryColor"_qs, -1), 0xFFA195CBLL);
        QCOMPARE(sp->getString(u"themeColorScheme"_qs), u"custom"_qs);
        QCOMPARE(DesignTokens::tertiary(), QColor::fromRgba(0xFFA195CB));

        // Two colours: the second is dropped and both others derived; colour texts work from QML.
        fixture.theme()->setCustomColorScheme({u"#3262C7"_qs, u"#FF0000"_qs});
        // The expected value is derived from the blue, so the red given as second colour would
        // fail here if it were used.
        QCOMPARE(fixture.theme()->secondaryColor(), ThemeService::generateSecondaryColor(QColor(0x3262C7)));
        // The static lookup knows the current custom primary as well. A QColor built from a plain
        // RGB number is opaque, so it equals the one parsed from the text.
        QCOMPARE(ThemeService::getColorSchemePrimary(u"custom"_qs), QColor(0x3262C7));

        QVERIFY(fixture.restart());
        QCOMPARE(fixture.theme()->themeColorScheme(), u"custom"_qs);
        QCOMPARE(fixture.theme()->primaryColor(), QColor(0x3262C7));
        // Three entries, although two colours were passed in: primary, secondary and tertiary are
        // kept together.
        QCOMPARE(fixture.theme()->customColorSchemeForQml().toList().size(), 3);
    }

    void badSchemeInputChangesNothing()
    {
        DesignFixture fixture(u"bad"_qs);
        QVERIFY(fixture.start());
        // A valid scheme other than the default purple is set before the spy is attached. The
        // final checks can then tell "left alone" from "reset to the default", and this change is
        // not counted.
        fixture.theme()->setThemeColorScheme(u"rose"_qs);
        QSignalSpy colors(fixture.theme(), &ThemeService::colorsChanged);
        fixture.theme()->setThemeColorScheme(u"gold"_qs);
        fixture.theme()->setCustomColorScheme({});
        // A text that does not parse as a colour is refused as a whole, just like an empty list:
        // no signal, and the stored name stays.
        fixture.theme()->setCustomColorScheme({u"not a colour"_qs});
        QCOMPARE(colors.size(), 0);
        QCOMPARE(fixture.theme()->themeColorScheme(), u"rose"_qs);
        QCOMPARE(fixture.store()->getString(u"themeColorScheme"_qs), u"rose"_qs);
    }

    void storedValuesOutsideTheTables_data()
    {
        QTest::addColumn<QString>("scheme");
        QTest::addColumn<qint64>("tertiary");
        QTest::addColumn<QRgb>("primary");
        // An unknown name falls back to the primary 0xFF6849DD, even though three complete custom
        // colours are stored beside it.
        QTest::addRow("unknown scheme") << "gold" << qint64(0xFF00FF00) << 0xFF6849DDu;
        // Here -1 is a marker for the test, which then leaves the key out. In the next row -7 is
        // really stored, and has the same effect as a missing colour.
        QTest::addRow("custom, one colour missing") << "custom" << qint64(-1) << 0xFF6849DDu;
        QTest::addRow("custom, negative colour") << "custom" << qint64(-7) << 0xFF6849DDu;
        // Only with the name "custom" and three usable colours does the stored primary 0xFF112233
        // come through.
        QTest::addRow("custom, complete") << "custom" << qint64(0xFF00FF00) << 0xFF112233u;
    }

    void storedValuesOutsideTheTables()
    {
        QFETCH(QString, scheme);
        QFETCH(qint64, tertiary);
        QFETCH(QRgb, primary);
        DesignFixture fixture(u"stored"_qs);
        SpService *sp = fixture.openStore();
        sp->setString(u"themeColorScheme"_qs, scheme);
        sp->setInt(u"customPrimaryColor"_qs, 0xFF112233);
        sp->setInt(u"customSecondaryColor"_qs, 0xFF445566);
        if (tertiary != -1)
            sp->setInt(u"customTertiaryColor"_qs, tertiary);
        TestSupport::resetRegistry();
        QVERIFY(fixture.start());
        // The name is reported as stored even when the colours fall back, so name and colours can
        // disagree after such a start.
        QCOMPARE(fixture.theme()->themeColorScheme(), scheme);
        QCOMPARE(fixture.theme()->primaryColor().rgba(), primary);
    }

    void backgroundSetters_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("use");
        QTest::addColumn<QString>("type");
        QTest::addRow("asset") << "asset" << "lib/assets/beijing/pexels-art-34636065_compressed.jpg" << true << "asset";
        QTest::addRow("file") << "file" << "/tmp/mine.png" << true << "file";
        // An empty path given to either setter acts like the clear call: the type goes back to
        // "none" and the background is out of use.
        QTest::addRow("empty asset clears") << "asset" << "" << false << "none";
        QTest::addRow("empty file clears") << "file" << "" << false << "none";
        QTest::addRow("clear") << "clear" << "" << false << "none";
    }

    void backgroundSetters()
    {
        QFETCH(QString, call);
        QFETCH(QString, path);
        QFETCH(bool, use);
        QFETCH(QString, type);
        DesignFixture fixture(u"background"_qs);
        QVERIFY(fixture.start());
        ThemeService *theme = fixture.theme();
        // A background is already set before the call under test, so the clearing rows have
        // something to remove and the others something to replace.
        theme->setCustomBackgroundImage(u"/tmp/earlier.png"_qs);
        if (call == u"asset")
            theme->setAssetBackgroundImage(path);
        else if (call == u"file")
            theme->setCustomBackgroundImage(path);
        else
            theme->clearCustomBackgroundImage();
        QCOMPARE(theme->useCustomBackground(), use);
        QCOMPARE(theme->backgroundImageType(), type);
        QCOMPARE(theme->customBackgroundImagePath(), path);
        QCOMPARE(fixture.store()->getString(u"backgroundImageType"_qs), type);
        // The fallback is the opposite of the expected value, so a key that was never written
        // fails the check.
        QCOMPARE(fixture.store()->getBool(u"useCustomBackground"_qs, !use), use);
        QCOMPARE(fixture.store()->getString(u"customBackgroundImagePath"_qs), path);
    }

    void backgroundPicture_data()
    {
        QTest::addColumn<bool>("use");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        const QString asset = u"lib/assets/beijing/pexels-pixabay-358457_compressed.jpg"_qs;
        QTest::addRow("asset") << true << "asset" << asset << u"qrc:/"_qs + asset;
        // Asset paths become qrc addresses without looking whether the resource exists; only the
        // file type is checked against the disk.
        QTest::addRow("asset without a check") << true << "asset" << "lib/none.jpg" << "qrc:/lib/none.jpg";
        QTest::addRow("in use, empty path") << true << "asset" << "" << "";
        QTest::addRow("not in use") << false << "asset" << asset << "";
        QTest::addRow("missing file") << true << "file" << "/nonexistent/x.png" << "";
        // A type other than "asset" or "file" gives an empty address, even when the path names a
        // bundled picture.
        QTest::addRow("other type") << true << "web" << asset << "";
    }

    void backgroundPicture()
    {
        QFETCH(bool, use);
        QFETCH(QString, type);
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QCOMPARE(AssetUrls::backgroundImage(use, type, path).toString(), expected);
    }

    void backgroundFileWhileItExists()
    {
        // QTemporaryFile replaces the X's with a unique part and creates the file in open(), so
        // the name is read only after that.
        QTemporaryFile file(TestSupport::sandboxRoot() + u"/picked-XXXXXX.png"_qs);
        QVERIFY(file.open());
        const QString path = file.fileName();
        QCOMPARE(AssetUrls::backgroundImage(true, u"file"_qs, path), QUrl::fromLocalFile(path));
        file.remove();
        // The same path now gives an empty address: existence is looked up on each call, and the
        // earlier answer is not remembered.
        QVERIFY(AssetUrls::backgroundImage(true, u"file"_qs, path).isEmpty());
    }

    void builtInPicturesAreBundled()
    {
        const QList<BackgroundImageInfo> images = ThemeService::availableBackgroundImages();
        QCOMPARE(images.size(), 4);
        QCOMPARE(images.at(0).name, u"自然风景"_qs);
        QCOMPARE(images.at(3).id, u"pexels-art-34636065"_qs);
        for (const BackgroundImageInfo &info : images) {
            // The path is printed on failure, since otherwise the loop would not tell which
            // picture is missing.
            QVERIFY2(AssetUrls::exists(info.assetPath), qPrintable(info.assetPath));
            // QImage wants the ":/" form of a resource path, where QML addresses use "qrc:/".
            // Loading it proves that the data decodes and not only that the name exists.
            const QImage image(u":/"_qs + info.assetPath);
            QVERIFY2(!image.isNull() && image.width() >= 1000, qPrintable(info.assetPath));
        }
    }

    void portalReplies_data()
    {
        QTest::addColumn<QVariant>("reply");
        QTest::addColumn<int>("scheme");
        // Adds one D-Bus variant layer. The answer to a read carries two and the change signal
        // one, so the parser has to unwrap both depths.
        const auto wrap = [](const QVariant &value) { return QVariant::fromValue(QDBusVariant(value)); };
        QTest::addRow("read: dark") << wrap(wrap(uint(1))) << 1;
        QTest::addRow("read: light") << wrap(wrap(uint(2))) << 2;
        QTest::addRow("read: no preference") << wrap(wrap(uint(0))) << 0;
        QTest::addRow("change: dark") << wrap(uint(1)) << 1;
        // Whatever is not a usable number counts as "no preference": 7 is out of range, the text
        // "1" is not converted, and an invalid QVariant gives 0 too.
        QTest::addRow("out of range") << wrap(uint(7)) << 0;
        QTest::addRow("text") << wrap(u"1"_qs) << 0;
        QTest::addRow("empty") << QVariant() << 0;
    }

    void portalReplies()
    {
        QFETCH(QVariant, reply);
        // QTEST compares the result with the column "scheme" of the current row, so that column
        // needs no QFETCH.
        QTEST(PortalColorScheme::schemeFromReply(reply), "scheme");
    }
};

QY_REGISTER_TEST(TestThemeService);
#include "tst_theme_service.moc"
