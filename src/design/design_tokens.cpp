/*
 * Resolves the design colours from the registered theme service, with the purple scheme and light
 * mode when there is none. The getters look the service up at each call and keep no colour.
 * ThemeFollower supplies the other half: it moves its connections to whichever service is
 * registered and emits themeChanged, so that QML reads the getters again. Contrast adjustments are
 * handed to the Contrast functions.
 */
#include "design_tokens.h"

#include "design/app_theme.h"
#include "design/color_schemes.h"
#include "design/contrast.h"
#include "design/theme_service.h"
#include "framework/registry.h"

#include <cmath>

QColor withOpacity(QColor color, double opacity)
{
    // An opacity outside 0 to 1 is clamped first; 0.2 becomes alpha 51.
    color.setAlpha(int(std::lround(std::clamp(opacity, 0.0, 1.0) * 255)));
    return color;
}

ThemeFollower::ThemeFollower(QObject *parent) : QObject(parent)
{
    connect(&Registry::instance(), &Registry::registrationsChanged, this, &ThemeFollower::attach);
    // Picks up a service registered before this object existed; later ones arrive through the
    // signal.
    attach();
}

void ThemeFollower::attach()
{
    ThemeService *service = ThemeService::to();
    // Runs on every registration change, so an unchanged service must stop here, or its signals
    // would be connected twice.
    if (service == m_service)
        return;
    if (m_service)
        disconnect(m_service, nullptr, this, nullptr);
    m_service = service;
    if (service) {
        connect(service, &ThemeService::isDarkModeChanged, this, &ThemeFollower::themeChanged);
        connect(service, &ThemeService::colorsChanged, this, &ThemeFollower::themeChanged);
    }
    // Also sent when the service has gone, so bindings fall back to the default colours.
    Q_EMIT themeChanged();
}

QColor DesignTokens::primary()
{
    const ThemeService *service = ThemeService::to();
    return service ? service->primaryColor() : ColorSchemes::fallback().primary;
}

QColor DesignTokens::secondary()
{
    const ThemeService *service = ThemeService::to();
    return service ? service->secondaryColor() : ColorSchemes::fallback().secondary;
}

QColor DesignTokens::tertiary()
{
    const ThemeService *service = ThemeService::to();
    return service ? service->tertiaryColor() : ColorSchemes::fallback().tertiary;
}

QColor DesignTokens::withOpacity(const QColor &color, double opacity)
{
    // The :: is needed: unqualified, the name would find this member and recurse without end.
    return ::withOpacity(color, opacity);
}

bool DesignTokens::themeIsDark()
{
    const ThemeService *service = ThemeService::to();
    return service && service->isDarkMode();
}

QColor DesignTokens::getThemeColor(bool isDark)
{
    return isDark ? QColor(Qt::white) : primary();
}

QColor DesignTokens::textOn(const QColor &color, bool isDark)
{
    // Measured against the theme's hardest surface, so one result serves its other surfaces too.
    return Contrast::readable(color, AppTheme::hardestTextSurface(isDark), Contrast::text);
}

QColor DesignTokens::iconOn(const QColor &color, bool isDark)
{
    return Contrast::readable(color, AppTheme::hardestTextSurface(isDark), Contrast::large);
}

double DesignTokens::contrast(const QColor &foreground, const QColor &background)
{
    return Contrast::ratio(foreground, background);
}

QColor DesignTokens::readable(const QColor &color, const QColor &background, double minimum)
{
    return Contrast::readable(color, background, minimum);
}

QColor DesignTokens::getThemeBorderColor(bool isDark)
{
    return isDark ? withOpacity(Qt::white, 0.2) : QColor::fromRgba(0xFFE0E0E0);
}

QColor DesignTokens::getThemeShadowColor(bool isDark)
{
    return isDark ? withOpacity(Qt::black, 0.3) : withOpacity(QColor::fromRgba(0xFF9E9E9E), 0.2);
}

QColor ModernThemeColors::tertiary()
{
    // Built from the secondary colour at alpha 204, unlike DesignTokens::tertiary().
    return withOpacity(DesignTokens::secondary(), 0.8);
}
