/*
 * Answers colour lookups for C++ and QML: one shared fixed palette, plus four colours picked from
 * the current dark flag on each call.
 */
#include "app_color.h"

const AppColorPalette &AppColor::colors()
{
    static const AppColorPalette palette;
    return palette;
}

QColor AppColor::getThemeTextColor()
{
    return ThemeTones::of(DesignTokens::themeIsDark()).text;
}

QColor AppColor::getThemeSecondaryTextColor()
{
    // The light grey 0xFF757575, darkened to read on the tinted light surfaces.
    static const QColor light = DesignTokens::textOn(QColor::fromRgba(0xFF757575), false);
    // The light value depends on no theme state, so computing it once is enough.
    return DesignTokens::themeIsDark() ? withOpacity(Qt::white, 0.7) : light;
}

QColor AppColor::getThemeBorderColor()
{
    return DesignTokens::getThemeBorderColor(DesignTokens::themeIsDark());
}

QColor AppColor::getThemeCardColor()
{
    return DesignTokens::themeIsDark() ? QColor::fromRgba(0xFF3A3A4E) : QColor(Qt::white);
}
