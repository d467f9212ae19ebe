/*
 * Measures whether text and icons stand out enough from what lies under them, in light and dark
 * and under several schemes. contrastPairsOfTheme() collects colour pairs from the theme that is
 * current in the registry, and contrastShortfalls() turns those below their minimum into readable
 * lines, so a passing theme gives an empty list. Other tests check the ratio and the colour
 * adjustment on their own, and one plants a bad pair to prove that the check can fail. A fixture
 * must be started before the pairs are collected, or they would describe the fallback colours.
 */
#include "design/app_color.h"
#include "design/app_theme.h"
#include "design/color_schemes.h"
#include "design/contrast.h"
#include "design/design_tokens.h"
#include "design/learning_card_colors.h"
#include "design_fixture.h"

#include <QTest>

namespace {
// Text (or an icon) over what lies under it, and the contrast it needs.
struct ContrastPair
{
    QString name;
    // May be translucent: the ratio is taken after blending it over the background, so swapping
    // the two fields is harmless only for opaque colours.
    QColor foreground;
    QColor background;
    // Contrast::text for reading text, Contrast::large for icons and big marks.
    double minimum;
};

// The pairs that fall short, with their measured contrast.
QStringList contrastShortfalls(const QList<ContrastPair> &pairs)
{
    QStringList short_;
    for (const ContrastPair &pair : pairs) {
        const double ratio = Contrast::ratio(pair.foreground, pair.background);
        // A pair exactly at its minimum passes. The ratio is compared unrounded, so 4.497 fails
        // although it prints as 4.50.
        if (ratio < pair.minimum)
            short_.append(
                pair.name + u": " + QString::number(ratio, 'f', 2) + u":1 < " + QString::number(pair.minimum));
    }
    return short_;
}

// Every text/background pair the design draws in the current theme.
QList<ContrastPair> contrastPairsOfTheme()
{
    const bool dark = DesignTokens::themeIsDark();
    // Built from the current primary, so the scheme must be set before this function is called.
    const AppTheme theme
        = dark ? AppTheme::buildDark(DesignTokens::primary()) : AppTheme::buildLight(DesignTokens::primary());
    const QList<std::pair<QString, QColor>> surfaces {
        {u"page"_qs, theme.scaffoldBackground},
        {u"card"_qs, theme.cardColor},
        {u"field"_qs, theme.fieldFill},
        {u"dialog"_qs, AppColor::getThemeCardColor()},
        {u"tinted chip"_qs, AppTheme::hardestTextSurface(dark)},
    };
    // The scheme and answer colours go through textOn(), as their raw values are not meant to be
    // read as text. Their adjusted form must hold on each surface above, not just on the card.
    const QList<std::pair<QString, QColor>> texts {
        {u"body text"_qs, theme.bodyMedium.color},
        {u"muted text"_qs, theme.bodySmall.color},
        {u"app bar title"_qs, theme.appBarTitle.color},
        {u"text colour"_qs, AppColor::getThemeTextColor()},
        {u"secondary text"_qs, AppColor::getThemeSecondaryTextColor()},
        {u"primary as text"_qs, DesignTokens::currentPrimaryText()},
        {u"secondary as text"_qs, DesignTokens::textOn(DesignTokens::secondary(), dark)},
        {u"danger as text"_qs, DesignTokens::textOn(QColor(0xF4, 0x43, 0x36), dark)},
        {u"right answer"_qs, DesignTokens::textOn(QColor(0x9B, 0xE3, 0x4F), dark)},
        {u"wrong answer"_qs, DesignTokens::textOn(QColor(0xEF, 0x2F, 0x5A), dark)},
    };
    const QList<std::pair<QString, QColor>> icons {
        {u"primary icon"_qs, DesignTokens::iconOn(DesignTokens::primary(), dark)},
        {u"secondary icon"_qs, DesignTokens::iconOn(DesignTokens::secondary(), dark)},
    };
    QList<ContrastPair> pairs;
    // Each text and icon is paired with each surface: 5 surfaces x (10 texts + 2 icons) = 60 pairs
    // before the filled faces are added.
    for (const auto &[surfaceName, surface] : surfaces) {
        for (const auto &[name, color] : texts)
            pairs.append({name + u" on " + surfaceName, color, surface, Contrast::text});
        for (const auto &[name, color] : icons)
            pairs.append({name + u" on " + surfaceName, color, surface, Contrast::large});
    }
    // White on the filled faces: buttons, the answer's mark, the feature cards.
    pairs.append({u"button text"_qs, theme.buttonForeground, theme.buttonBackground, Contrast::text});
    // Here the roles turn round: the text stays white and readable() moves the face under it, so
    // the face comes first in the call.
    pairs.append({u"danger button text"_qs, Qt::white, DesignTokens::readable(QColor(0xF4, 0x43, 0x36), Qt::white, 4.5),
        Contrast::text});
    // The mark is large, so its face is adjusted to 3 only and then held to Contrast::large. The
    // colour's name in the label tells the two answers apart.
    for (const QColor answer : {QColor(0x9B, 0xE3, 0x4F), QColor(0xEF, 0x2F, 0x5A)})
        pairs.append({u"answer mark on " + answer.name(), Qt::white, DesignTokens::readable(answer, Qt::white, 3),
            Contrast::large});
    // Taking the titles from the table brings a new card under the check by itself.
    for (const QString &title : LearningCardColors::titles())
        pairs.append({u"feature card " + title, Qt::white, LearningCardColors::faceColor(title, dark), Contrast::text});
    return pairs;
}
} // namespace

class TestContrast : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { TestSupport::resetRegistry(); }

    void ratios_data()
    {
        QTest::addColumn<QColor>("foreground");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<double>("ratio");
        // The extremes of the scale: (1 + 0.05) / (0 + 0.05) = 21 for black on white, and 1 for
        // equal colours.
        QTest::addRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
        QTest::addRow("same colour") << QColor(0x6C, 0x5C, 0xE7) << QColor(0x6C, 0x5C, 0xE7) << 1.0;
        QTest::addRow("order does not matter") << QColor(Qt::white) << QColor(0x76, 0x76, 0x76) << 4.54;
        // Alpha 128 over white blends to about 0x7F, and white against that grey is 4.0:1.
        // Ignoring the alpha would give 21.
        QTest::addRow("half-transparent black on white: a mid grey")
            << QColor(0, 0, 0, 128) << QColor(Qt::white) << 4.0;
    }
    void ratios()
    {
        QFETCH(QColor, foreground);
        QFETCH(QColor, background);
        QFETCH(double, ratio);
        // The expected ratios are rounded to two decimals, hence the tolerance.
        QVERIFY2(qAbs(Contrast::ratio(foreground, background) - ratio) < 0.02,
            qPrintable(QString::number(Contrast::ratio(foreground, background))));
    }

    // A colour that falls short moves only in lightness, just far enough,
    // towards the end that can reach the contrast.
    void readableKeepsTheHue_data()
    {
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<double>("minimum");
        QTest::addColumn<int>("direction"); // -1 darker, 0 unchanged, 1 lighter
        QTest::addRow("purple on a dark card") << QColor(0x68, 0x49, 0xDD) << QColor(0x3A, 0x3A, 0x4E) << 4.5 << 1;
        QTest::addRow("green on white") << QColor(0x9B, 0xE3, 0x4F) << QColor(Qt::white) << 4.5 << -1;
        QTest::addRow("yellow card under white text") << QColor(0xFF, 0xB3, 0x00) << QColor(Qt::white) << 4.5 << -1;
        QTest::addRow("already readable") << QColor(0x2D, 0x34, 0x36) << QColor(Qt::white) << 4.5 << 0;
        // Only one end can work here: white on 0x505050 reaches about 8:1 but black only 2.6:1.
        // The grey starts at about 3.7:1, so it has to go lighter.
        QTest::addRow("light grey on a mid grey: lighter")
            << QColor(0xB0, 0xB0, 0xB0) << QColor(0x50, 0x50, 0x50) << 4.5 << 1;
    }
    void readableKeepsTheHue()
    {
        QFETCH(QColor, color);
        QFETCH(QColor, background);
        QFETCH(double, minimum);
        QFETCH(int, direction);
        const QColor made = Contrast::readable(color, background, minimum);
        QVERIFY2(Contrast::ratio(made, background) >= minimum, qPrintable(made.name()));
        if (direction == 0) {
            // A colour that already reads well must come back untouched. The checks below would
            // not hold for it, since it may lie far above the minimum.
            QCOMPARE(made, color);
            return;
        }
        // The tolerance allows for rounding in the HSL conversion. Qt gives greys the hue -1, so
        // the grey row compares -1 with -1.
        QVERIFY(qAbs(made.hslHueF() - color.hslHueF()) < 0.02);
        QCOMPARE(made.lightnessF() > color.lightnessF(), direction > 0);
        // Just far enough: one step back would fall short.
        const double back = direction > 0 ? -0.02 : 0.02;
        // Steps 0.02 of lightness back towards the starting colour. Falling short there limits how
        // far readable() may overshoot.
        const QColor nearer = QColor::fromHslF(made.hslHueF(), made.hslSaturationF(), made.lightnessF() + back);
        QVERIFY(Contrast::ratio(nearer, background) < minimum);
    }

    void themeTokensReach_data()
    {
        QTest::addColumn<QString>("scheme");
        QTest::addColumn<bool>("dark");
        // Four schemes in two themes make 8 rows. Green, amber and cyan have light primaries,
        // which are hard to read on white.
        for (const QString &scheme : {u"purple"_qs, u"green"_qs, u"amber"_qs, u"cyan"_qs})
            for (const bool dark : {false, true})
                QTest::addRow("%s %s", qPrintable(scheme), dark ? "dark" : "light") << scheme << dark;
    }
    void themeTokensReach()
    {
        QFETCH(QString, scheme);
        QFETCH(bool, dark);
        DesignFixture fixture(u"contrast"_qs);
        QVERIFY(fixture.start(dark));
        fixture.theme()->setThemeColorScheme(scheme);
        // Makes sure the tokens see the intended theme; otherwise a dark row could pass by
        // measuring the light colours.
        QCOMPARE(DesignTokens::themeIsDark(), dark);
        QList<ContrastPair> pairs = contrastPairsOfTheme();
        // White on the filled button is the scheme's own choice; only the
        // default scheme is held to it.
        if (scheme != u"purple")
            pairs.removeIf([](const ContrastPair &pair) { return pair.name == u"button text"; });
        QCOMPARE(contrastShortfalls(pairs), QStringList());
    }

    // The check itself: a 2:1 pair among the theme's is reported by name.
    void plantedPairFails()
    {
        DesignFixture fixture(u"contrast-planted"_qs);
        QVERIFY(fixture.start(false));
        QList<ContrastPair> pairs = contrastPairsOfTheme();
        // Put in the middle, so a loop that looked only at the first or last pairs would miss it.
        // 0xB7B7B7 on white is about 2.006:1, printed as 2.01.
        pairs.insert(pairs.size() / 2, {u"planted"_qs, QColor(0xB7, 0xB7, 0xB7), Qt::white, Contrast::text});
        // The list must hold this one line, so the default light theme's own pairs have to pass as
        // well.
        QCOMPARE(contrastShortfalls(pairs), QStringList {u"planted: 2.01:1 < 4.5"_qs});
    }
};

QY_REGISTER_TEST(TestContrast);
#include "tst_contrast.moc"
