/*
 * Pins the values that the scheme table, the colour derivation, the light and dark themes and the
 * learning cards give, mostly as exact ARGB numbers. Tests of the current theme start a
 * DesignFixture, choose a scheme through its ThemeService and read the outcome back through the
 * static DesignTokens and AppColor functions, which follow the registered service. The other tests
 * call static functions directly and need neither a store nor a service. The registry is shared by
 * the whole process, so it is reset after each test.
 */
#include "design/app_color.h"
#include "design/app_theme.h"
#include "design/color_schemes.h"
#include "design/contrast.h"
#include "design/design_tokens.h"
#include "design/learning_card_colors.h"
#include "design/theme_tones.h"
#include "design_fixture.h"

#include <QTest>

namespace {
QColor argb(QRgb value)
{
    // fromRgba() keeps the alpha byte, while the QColor(QRgb) constructor would ignore it and make
    // the colour opaque. Expected values such as 0x339E9E9E (alpha 0x33, about 0.2) depend on
    // this.
    return QColor::fromRgba(value);
}
} // namespace

class TestColorDerivation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QTest calls this after each data row, failed ones included, so no theme service is left over
    // for a test that expects none.
    void cleanup() { TestSupport::resetRegistry(); }

    void schemeColours_data()
    {
        // Column names and types must match the QFETCH calls below, as QTest checks them only at
        // run time. A plain string literal fits a QString column because QTest converts it.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRgb>("primary");
        QTest::addColumn<QRgb>("secondary");
        QTest::addColumn<QRgb>("tertiary");
        QTest::addRow("purple") << "purple" << 0xFF6849DDu << 0xFF8A74C4u << 0xFF7B68EEu;
        QTest::addRow("blue") << "blue" << 0xFF3262C7u << 0xFF3980B6u << 0xFF4A90E2u;
        QTest::addRow("green") << "green" << 0xFF9BE34Fu << 0xFF7CB342u << 0xFF66BB6Au;
        QTest::addRow("orange") << "orange" << 0xFFE79641u << 0xFFFF9800u << 0xFFFFB74Du;
        QTest::addRow("teal") << "teal" << 0xFF009688u << 0xFF4DB6ACu << 0xFF80CBC4u;
        QTest::addRow("pink") << "pink" << 0xFFA55C75u << 0xFFF06292u << 0xFFF48FB1u;
        QTest::addRow("indigo") << "indigo" << 0xFF3F51B5u << 0xFF5C6BC0u << 0xFF7986CBu;
        QTest::addRow("cyan") << "cyan" << 0xFF00BCD4u << 0xFF26C6DAu << 0xFF4DD0E1u;
        QTest::addRow("amber") << "amber" << 0xFFFFC107u << 0xFFFFD54Fu << 0xFFFFE082u;
        QTest::addRow("deepPurple") << "deepPurple" << 0xFF673AB7u << 0xFF7E57C2u << 0xFF9575CDu;
        QTest::addRow("lightBlue") << "lightBlue" << 0xFF03A9F4u << 0xFF29B6F6u << 0xFF4FC3F7u;
        QTest::addRow("lime") << "lime" << 0xFF565840u << 0xFFD4E157u << 0xFFDCE775u;
        QTest::addRow("brown") << "brown" << 0xFF795548u << 0xFF8D6E63u << 0xFFA1887Fu;
        QTest::addRow("rose") << "rose" << 0xFFE91E63u << 0xFFEC407Au << 0xFFF06292u;
        QTest::addRow("emerald") << "emerald" << 0xFF00A86Bu << 0xFF00C853u << 0xFF4CAF50u;
        QTest::addRow("navy") << "navy" << 0xFF1A237Eu << 0xFF283593u << 0xFF3949ABu;
        QTest::addRow("black") << "black" << 0xFF212121u << 0xFF424242u << 0xFF616161u;
    }

    // Through the service and the tokens, as pages see them.
    void schemeColours()
    {
        QFETCH(QString, name);
        QFETCH(QRgb, primary);
        QFETCH(QRgb, secondary);
        QFETCH(QRgb, tertiary);
        // The constructor deletes the old store file, so the scheme chosen in one row is not read
        // back in the next, though the rows share a file name.
        DesignFixture fixture(u"scheme"_qs);
        // When the store does not open, no services are registered. Stopping here keeps the next
        // line from using a null theme().
        QVERIFY(fixture.start());
        fixture.theme()->setThemeColorScheme(name);
        QCOMPARE(fixture.theme()->themeColorScheme(), name);
        // The tokens take no scheme argument: they must pick up the new choice at once, with no
        // restart or event loop in between.
        QCOMPARE(DesignTokens::primary(), argb(primary));
        QCOMPARE(DesignTokens::secondary(), argb(secondary));
        QCOMPARE(DesignTokens::tertiary(), argb(tertiary));
        QCOMPARE(ThemeService::getColorSchemePrimary(name), argb(primary));
        // Despite its name, this tertiary is the scheme's second colour at 0.8 opacity, not its
        // third. For purple that is 0xFF8A74C4 made translucent, where DesignTokens::tertiary()
        // gives 0xFF7B68EE.
        QCOMPARE(ModernThemeColors::tertiary(), DesignTokens::withOpacity(argb(secondary), 0.8));
        // The scheme's primary goes into both themes unchanged; adjusting it for contrast is left
        // to the text and icon tokens.
        QCOMPARE(fixture.theme()->lightTheme().primary, argb(primary));
        QCOMPARE(fixture.theme()->darkTheme().primary, argb(primary));
    }

    void schemeTableOrder()
    {
        const QStringList names = ThemeService::colorSchemeNames();
        // Equal to the number of rows in schemeColours_data(): a new scheme needs a row there and
        // a new count here.
        QCOMPARE(names.size(), 17);
        QCOMPARE(names.constFirst(), u"purple"_qs);
        QCOMPARE(names.constLast(), u"black"_qs);
        // "custom" is accepted as a scheme name, as the next test shows, but has no fixed colours
        // and so is not listed.
        QVERIFY(!names.contains(u"custom"_qs));
    }

    void unknownNamesFallBackToPurple()
    {
        // "gold" is in no row of the table, so the lookup falls back to the first scheme instead
        // of giving an invalid colour.
        QCOMPARE(ThemeService::getColorSchemePrimary(u"gold"_qs), argb(0xFF6849DD));
        // No theme service registered: the tokens and "custom" give purple.
        QCOMPARE(ThemeService::getColorSchemePrimary(u"custom"_qs), argb(0xFF6849DD));
        QCOMPARE(DesignTokens::primary(), argb(0xFF6849DD));
        // The fallback reads the purple row of the table. Deriving from purple's primary would
        // give 0xFF8875CE instead, as derivedColours_data() shows.
        QCOMPARE(DesignTokens::secondary(), argb(0xFF8A74C4));
        QCOMPARE(DesignTokens::tertiary(), argb(0xFF7B68EE));
    }

    void derivedColours_data()
    {
        // The expected values fit factors on HSL: saturation x 0.7 and lightness x 1.1 for the
        // secondary, x 0.5 and x 1.2 for the tertiary. Grey 128 becomes 140.8, rounded to 0x8D,
        // then 153.6, rounded to 0x9A. Pure red (saturation 1, lightness 0.5) becomes 0.7 and
        // 0.55, which is 0xDD3C3C.
        QTest::addColumn<QRgb>("primary");
        QTest::addColumn<QRgb>("secondary");
        QTest::addColumn<QRgb>("tertiary");
        QTest::addRow("purple") << 0xFF6849DDu << 0xFF8875CEu << 0xFFA195CBu;
        // Lightness at 1 stays at 1: white stays white.
        QTest::addRow("white") << 0xFFFFFFFFu << 0xFFFFFFFFu << 0xFFFFFFFFu;
        // Lightness is multiplied, not added to, so zero stays zero and black gets no lighter
        // companions.
        QTest::addRow("black") << 0xFF000000u << 0xFF000000u << 0xFF000000u;
        // Grey has no saturation to lower; only the lightness moves.
        QTest::addRow("grey") << 0xFF808080u << 0xFF8D8D8Du << 0xFF9A9A9Au;
        // Alpha is kept.
        QTest::addRow("translucent red") << 0x80FF0000u << 0x80DD3C3Cu << 0x80CC6666u;
        // A light colour clamps its lightness at 1.
        QTest::addRow("pale") << 0xFFF0F0FFu << 0xFFFFFFFFu << 0xFFFFFFFFu;
    }

    void derivedColours()
    {
        QFETCH(QRgb, primary);
        QFETCH(QRgb, secondary);
        QFETCH(QRgb, tertiary);
        // Compared as 8-bit ARGB: two QColors that look the same still differ under == when one is
        // held as HSL and the other as RGB.
        QCOMPARE(ColorSchemes::generateSecondaryColor(argb(primary)).rgba(), secondary);
        QCOMPARE(ColorSchemes::generateTertiaryColor(argb(primary)).rgba(), tertiary);
    }

    void swatch_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QRgb>("expected");
        // The shades fit a mix of (500 - key) / 1000 towards white below 500, and of (key - 500) /
        // 1000 towards black above it. Key 50 mixes 45% white: red 0x68 = 104 goes to 104 + 0.45 x
        // 151 = 172 = 0xAC. Key 900 mixes 40% black: 104 x 0.6 = 62 = 0x3E. Key 500 is the base
        // colour itself.
        QTest::addRow("50") << 50 << 0xFFAC9BECu;
        QTest::addRow("100") << 100 << 0xFFA492EBu;
        QTest::addRow("500") << 500 << 0xFF6849DDu;
        QTest::addRow("900") << 900 << 0xFF3E2C85u;
    }

    void swatch()
    {
        QFETCH(int, key);
        QFETCH(QRgb, expected);
        const QMap<int, QColor> swatch = AppTheme::createMaterialColor(argb(0xFF6849DD));
        // QMap keeps its keys sorted, so this checks the exact set whatever the order of
        // insertion. It also comes before value(), which would give an invalid colour for a
        // missing key.
        QCOMPARE(swatch.keys(), (QList<int>{50, 100, 200, 300, 400, 500, 600, 700, 800, 900}));
        QCOMPARE(swatch.value(key).rgba(), expected);
    }

    void themeDescriptions()
    {
        const QColor p = argb(0xFF3262C7);
        // Both builders need only the primary, so they are tested without a fixture.
        const AppTheme light = AppTheme::buildLight(p);
        QVERIFY(!light.isDark);
        QCOMPARE(light.scaffoldBackground, argb(0xFFF7F7F7));
        QCOMPARE(light.cardColor, QColor(Qt::white));
        QCOMPARE(light.hintColor, argb(0xFFCCCCDA));
        QCOMPARE(light.fieldBorder, argb(0xFFDBDCDD));
        QCOMPARE(light.fieldFocusedBorder, p);
        QCOMPARE(light.buttonBackground, p);
        QCOMPARE(light.titleMedium, (TextStyle{14, 500, argb(0xFF363636)}));
        QCOMPARE(light.bodySmall.color, argb(0xFF4C4C48));
        QCOMPARE(light.swatch.value(500), p);

        const AppTheme dark = AppTheme::buildDark(p);
        QVERIFY(dark.isDark);
        QCOMPARE(dark.scaffoldBackground, argb(0xFF1A1A2E));
        QCOMPARE(dark.cardColor, argb(0xFF2A2A3E));
        QCOMPARE(dark.dividerColor, argb(0xFF3A3A4E));
        QCOMPARE(dark.disabledColor, argb(0xFF5A5A6E));
        QCOMPARE(dark.fieldFill, argb(0xFF2A2A3E));
        QCOMPARE(dark.displayLarge, (TextStyle{32, 700, QColor(Qt::white)}));
        // The muted grey 0xFF8A8A9E, lightened (hue kept) to read on the dark cards.
        const QColor muted = Contrast::readable(argb(0xFF8A8A9E), AppTheme::hardestTextSurface(true), Contrast::text);
        QCOMPARE(dark.labelSmall, (TextStyle {10, 400, muted}));
        // The expected label colour comes from the same Contrast call as the theme's may, so the
        // comparison above would also pass if that call changed nothing. This proves that it did
        // lighten the grey.
        QVERIFY(muted.lightnessF() > argb(0xFF8A8A9E).lightnessF());
        QCOMPARE(dark.appBarTitle, (TextStyle{18, 600, QColor(Qt::white)}));
    }

    void themeVariants_data()
    {
        QTest::addColumn<bool>("dark");
        // The theme colour is the scheme's primary in the light theme but plain white in the dark
        // one, whatever the scheme.
        QTest::addColumn<QColor>("themeColor");
        QTest::addColumn<QColor>("border");
        QTest::addColumn<QColor>("shadow");
        QTest::addColumn<QColor>("text");
        QTest::addColumn<QColor>("secondaryText");
        QTest::addColumn<QColor>("card");
        // The light grey 0xFF757575, darkened to read on the tinted chips.
        QTest::addRow("light") << false << argb(0xFFFFC107) << argb(0xFFE0E0E0) << argb(0x339E9E9E) << argb(0xFF2D3436)
                               << argb(0xFF696969) << QColor(Qt::white);
        // The dark theme's border, shadow and secondary text are translucent: alpha 0x33, 0x4D and
        // 0xB3 are about 0.2, 0.3 and 0.7.
        QTest::addRow("dark") << true << QColor(Qt::white) << argb(0x33FFFFFF) << argb(0x4D000000) << QColor(Qt::white)
                              << argb(0xB3FFFFFF) << argb(0xFF3A3A4E);
    }

    void themeVariants()
    {
        QFETCH(bool, dark);
        QFETCH(QColor, themeColor);
        QFETCH(QColor, border);
        QFETCH(QColor, shadow);
        DesignFixture fixture(u"variants"_qs);
        // No mode is stored, so the theme is dark only because the faked desktop says so.
        QVERIFY(fixture.start(dark));
        fixture.theme()->setThemeColorScheme(u"amber"_qs);
        QCOMPARE(fixture.theme()->isDarkMode(), dark);
        QCOMPARE(DesignTokens::getThemeColor(dark), themeColor);
        QCOMPARE(DesignTokens::currentThemeColor(), themeColor);
        QCOMPARE(DesignTokens::getThemeBorderColor(dark), border);
        QCOMPARE(DesignTokens::getThemeShadowColor(dark), shadow);
        QCOMPARE(AppColor::getThemeBorderColor(), border);
        // QTEST compares with the named column of the current row, which therefore needs no
        // QFETCH.
        QTEST(AppColor::getThemeTextColor(), "text");
        QTEST(AppColor::getThemeSecondaryTextColor(), "secondaryText");
        QTEST(AppColor::getThemeCardColor(), "card");
        QCOMPARE(DesignTokens::tertiary(), argb(0xFFFFE082));
        // The tones follow the theme's flag; the theme's cards and pages are the same tones.
        QCOMPARE(DesignTokens::currentTones(), ThemeTones::of(dark));
        // Asking for the theme that is not current shows that tonesFor() obeys its argument and
        // not the service.
        QCOMPARE(DesignTokens::tonesFor(!dark), ThemeTones::of(!dark));
        const AppTheme theme = fixture.theme()->theme();
        QCOMPARE(theme.cardColor, ThemeTones::of(dark).card);
        QCOMPARE(theme.scaffoldBackground, ThemeTones::of(dark).scaffold);
        QTEST(ThemeTones::of(dark).text, "text");
    }

    // A tone without its row would show as an invalid colour on every page that reads it.
    void everyToneIsSetInBothThemes()
    {
        // Walking the gadget's meta-object covers a tone added later without a change here,
        // provided it is declared as a property.
        const QMetaObject &meta = ThemeTones::staticMetaObject;
        // Without one known property the loop below could run zero times and the test would pass
        // having checked nothing.
        QVERIFY(meta.indexOfProperty("card") >= 0);
        for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
            const QMetaProperty property = meta.property(i);
            const QColor dark = property.readOnGadget(&ThemeTones::of(true)).value<QColor>();
            const QColor light = property.readOnGadget(&ThemeTones::of(false)).value<QColor>();
            // The two themes must also differ, so a tone meant to be the same in both would fail
            // here. The property name tells which tone it was.
            QVERIFY2(dark.isValid() && light.isValid() && dark != light, property.name());
        }
        QCOMPARE(ThemeTones::of(true).card, argb(0xFF2A2A3E));
        QCOMPARE(ThemeTones::of(false).card, QColor(Qt::white));
        // The translucent tones are the white of the dark theme at the pages' opacity.
        QCOMPARE(ThemeTones::of(true).handle, withOpacity(Qt::white, 0.2));
    }

    void paletteValues()
    {
        const AppColorPalette &colors = AppColor::colors();
        // The palette is fixed: its primary is the default purple and is read here with no theme
        // service registered.
        QCOMPARE(colors.primaryColor, argb(0xFF6849DD));
        QCOMPARE(colors.maskColor, argb(0x90000000));
        QCOMPARE(colors.errorColor, argb(0xFFEF2F5A));
        QCOMPARE(colors.successColor, argb(0xFF9BE34F));
        QCOMPARE(colors.lightPurpleColor, argb(0xFFEEEDFB));
    }

    void cardColours_data()
    {
        // Cards are looked up by their displayed Chinese title, so changing a title in the table
        // breaks its row here. A title that is not found gets a blue that still depends on the
        // theme.
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QRgb>("expected");
        QTest::addRow("store dark") << "词书商店" << true << 0xFFFF8AB5u;
        QTest::addRow("quest light") << "俄语闯关" << false << 0xFFFF5252u;
        QTest::addRow("progressive dark") << "渐进式学习" << true << 0xFFFFC107u;
        QTest::addRow("unknown light") << "不存在的卡片" << false << 0xFF4F7CFFu;
        QTest::addRow("unknown dark") << "" << true << 0xFF5B8AFFu;
    }

    void cardColours()
    {
        QFETCH(QString, title);
        QFETCH(bool, dark);
        QFETCH(QRgb, expected);
        QCOMPARE(LearningCardColors::getColor(title, dark).rgba(), expected);
    }

    void storedColourValues_data()
    {
        // 64 bits are needed: as a signed 32-bit number opaque white, 0xFFFFFFFF, would be -1 and
        // could not be told from "not set".
        QTest::addColumn<qint64>("stored");
        QTest::addColumn<bool>("valid");
        QTest::addRow("not set") << qint64(-1) << false;
        QTest::addRow("negative") << qint64(-5) << false;
        QTest::addRow("over 32 bits") << qint64(0x1FFFFFFFFLL) << false;
        QTest::addRow("opaque purple") << qint64(0xFF6849DD) << true;
        // Zero is a real colour with alpha 0, so only negative values and those above 0xFFFFFFFF
        // are refused.
        QTest::addRow("transparent black") << qint64(0) << true;
    }

    void storedColourValues()
    {
        QFETCH(qint64, stored);
        QFETCH(bool, valid);
        const std::optional<QColor> color = ColorSchemes::fromStored(stored);
        // This check returns on a mismatch, so the optional is dereferenced below only when it
        // holds a colour. The round trip must give back the same number, alpha included.
        QCOMPARE(color.has_value(), valid);
        if (valid)
            QCOMPARE(ColorSchemes::toStored(*color), stored);
    }
};

// The class has Q_OBJECT inside a .cpp file, so moc's code is included after it; without that the
// meta-object would be undefined at link time.
QY_REGISTER_TEST(TestColorDerivation);
#include "tst_color_derivation.moc"
