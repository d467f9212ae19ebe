#include "app_color.h"

const AppColorPalette &AppColor::colors()
{
    static const AppColorPalette palette;
    return palette;
}

QColor AppColor::getThemeTextColor()
{
    return DesignTokens::themeIsDark() ? QColor(Qt::white) : QColor::fromRgba(0xFF2D3436);
}

QColor AppColor::getThemeSecondaryTextColor()
{
    return DesignTokens::themeIsDark() ? withOpacity(Qt::white, 0.7) : QColor::fromRgba(0xFF757575);
}

QColor AppColor::getThemeBorderColor()
{
    return DesignTokens::getThemeBorderColor(DesignTokens::themeIsDark());
}

QColor AppColor::getThemeCardColor()
{
    return DesignTokens::themeIsDark() ? QColor::fromRgba(0xFF3A3A4E) : QColor(Qt::white);
}
