/*
 * Builds complete light and dark theme descriptions from one primary colour. Each builder starts
 * from the shared base, adds the surface, line and field colours of its brightness, then fills the
 * fifteen text roles from a main and a muted colour. The results are plain values that read no
 * service, so a new primary colour or brightness means building a new theme.
 */
#include "app_theme.h"

#include "design/contrast.h"
#include "design/theme_tones.h"

#include <array>
#include <cmath>

namespace {
TextStyle style(int size, int weight, QColor color)
{
    return TextStyle{size, weight, color};
}

// The roles both themes share; only the two colours differ.
void setTextRoles(AppTheme &theme, QColor text, QColor muted)
{
    theme.displayLarge = style(32, 700, text);
    theme.displayMedium = style(28, 700, text);
    theme.displaySmall = style(24, 700, text);
    theme.headlineLarge = style(22, 600, text);
    theme.headlineMedium = style(20, 600, text);
    theme.headlineSmall = style(18, 600, text);
    theme.titleLarge = style(16, 600, text);
    theme.titleMedium = style(14, 500, text);
    theme.titleSmall = style(12, 500, text);
    theme.bodyLarge = style(16, 400, text);
    theme.bodyMedium = style(14, 400, text);
    // bodySmall and labelSmall are the two roles that take the muted colour.
    theme.bodySmall = style(12, 400, muted);
    theme.labelLarge = style(14, 500, text);
    theme.labelMedium = style(12, 500, text);
    theme.labelSmall = style(10, 400, muted);
}

// Fills what depends on the primary colour or is the same in both themes. Radii and elevations
// keep their member defaults; the caller must still set the surfaces, field colours and text
// roles, which are invalid colours or default styles until then.
AppTheme base(bool dark, const QColor &primary)
{
    AppTheme theme;
    theme.isDark = dark;
    theme.primary = primary;
    theme.swatch = AppTheme::createMaterialColor(primary);
    theme.appBarBackground = Qt::transparent;
    theme.buttonBackground = primary;
    theme.buttonForeground = Qt::white;
    theme.fieldFocusedBorder = primary;
    return theme;
}
} // namespace

AppTheme AppTheme::buildLight(const QColor &primary)
{
    AppTheme theme = base(false, primary);
    const QColor text = QColor::fromRgba(0xFF363636);
    theme.scaffoldBackground = ThemeTones::of(false).scaffold;
    theme.cardColor = ThemeTones::of(false).card;
    theme.dividerColor = QColor::fromRgba(0xFFDBDCDD);
    theme.hintColor = QColor::fromRgba(0xFFCCCCDA);
    theme.disabledColor = QColor::fromRgba(0xFFDBDCDD);
    theme.appBarForeground = text;
    theme.appBarTitle = style(18, 600, text);
    theme.fieldFill = Qt::white;
    theme.fieldBorder = QColor::fromRgba(0xFFDBDCDD);
    setTextRoles(theme, text, QColor::fromRgba(0xFF4C4C48));
    return theme;
}

QColor AppTheme::hardestTextSurface(bool dark)
{
    return QColor::fromRgba(dark ? 0xFF46425F : 0xFFE9E8F4);
}

AppTheme AppTheme::buildDark(const QColor &primary)
{
    // The muted grey starts at about 2.8:1 on the hardest dark surface, short of the 4.5 asked
    // for, so the small text roles get a lighter grey than hintColor, which keeps the raw value.
    AppTheme theme = base(true, primary);
    const QColor text = Qt::white;
    // The muted grey 0xFF8A8A9E, lightened to read on the dark cards.
    const QColor muted = Contrast::readable(QColor::fromRgba(0xFF8A8A9E), hardestTextSurface(true), Contrast::text);
    theme.scaffoldBackground = ThemeTones::of(true).scaffold;
    theme.cardColor = ThemeTones::of(true).card;
    theme.dividerColor = QColor::fromRgba(0xFF3A3A4E);
    theme.hintColor = QColor::fromRgba(0xFF8A8A9E);
    theme.disabledColor = QColor::fromRgba(0xFF5A5A6E);
    theme.appBarForeground = text;
    theme.appBarTitle = style(18, 600, text);
    theme.fieldFill = QColor::fromRgba(0xFF2A2A3E);
    theme.fieldBorder = QColor::fromRgba(0xFF3A3A4E);
    setTextRoles(theme, text, muted);
    return theme;
}

QMap<int, QColor> AppTheme::createMaterialColor(const QColor &color)
{
    static constexpr std::array strengths{0.05, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9};
    QMap<int, QColor> swatch;
    for (const double strength : strengths) {
        // Runs from 0.45 down to -0.4: positive moves a channel towards 255, negative towards 0,
        // and zero leaves it alone. For channel 104, strength 0.05 gives 104 + 151 × 0.45, rounded
        // to 172, and strength 0.9 gives 104 - 42 = 62.
        const double ds = 0.5 - strength;
        const auto shade = [ds](int c) {
            // round() halves away from zero; the low eight bits are kept.
            return int(c + std::lround((ds < 0 ? c : 255 - c) * ds)) & 0xFF;
        };
        // Rounding the key keeps a product that falls just under a whole number from being cut to
        // the wrong key.
        swatch.insert(int(std::lround(strength * 1000)),
                      QColor(shade(color.red()), shade(color.green()), shade(color.blue())));
    }
    return swatch;
}

QVariantMap AppTheme::swatchForQml() const
{
    QVariantMap map;
    // QVariantMap needs string keys, so the order becomes textual: "50" sits between "400" and
    // "500". Look tints up by key, not by position.
    for (auto it = swatch.cbegin(); it != swatch.cend(); ++it)
        map.insert(QString::number(it.key()), it.value());
    return map;
}
