/*
 * Keeps the light/dark mode, the colour scheme and the background image, and builds both theme
 * descriptions from the scheme's primary colour. Setters change the in-memory state first and
 * write to the store when there is one, while onInit runs the other way, filling the state from
 * the store before it starts to follow the desktop. The scheme name and m_customColors together
 * decide the three colours, which are resolved anew on each read. A change of the primary colour
 * reaches the descriptions only through rebuildThemes, so code that alters the name or the custom
 * colours has to call it afterwards.
 */
#include "theme_service.h"

#include "base/sp_service.h"
#include "design/color_schemes.h"
#include "design/system_color_scheme.h"
#include "framework/registry.h"

#include <QQmlEngine>

namespace {
QString key(const char *name)
{
    return QString::fromLatin1(name);
}

// Where this is null, the setters below still change the running state and only skip the write.
SpService *store()
{
    return SpService::to();
}

// The scheme a name stands for, with the custom colours where they apply;
// purple for anything unknown.
ColorScheme resolveScheme(const QString &name, const QList<QColor> &custom)
{
    const ColorScheme table = ColorSchemes::find(name).value_or(ColorSchemes::fallback());
    if (name != QLatin1String(ColorSchemes::customName))
        return table;
    // Each slot falls back by itself, so "custom" chosen with no custom colours loaded still gives
    // a complete scheme.
    return ColorScheme{custom.size() > 0 ? custom[0] : table.primary, custom.size() > 1 ? custom[1] : table.secondary,
                       custom.size() > 2 ? custom[2] : table.tertiary};
}
} // namespace

ThemeService::ThemeService() : ThemeService(new PortalColorScheme) {}

ThemeService::ThemeService(SystemColorScheme *systemScheme, QObject *parent)
    : Controller(parent), m_systemScheme(systemScheme)
{
    // Parenting hands over ownership: the scheme object is destroyed together with the service.
    if (m_systemScheme)
        m_systemScheme->setParent(this);
    // theme() depends on both the mode and the two descriptions, so a change of either has to
    // announce it.
    connect(this, &ThemeService::isDarkModeChanged, this, &ThemeService::themeChanged);
    connect(this, &ThemeService::themesChanged, this, &ThemeService::themeChanged);
    connect(this, &ThemeService::themeColorSchemeChanged, this, &ThemeService::colorsChanged);
    // Gives theme() a built description even before onInit has read the settings.
    rebuildThemes();
}


ThemeService *ThemeServiceForeign::create(QQmlEngine *, QJSEngine *)
{
    // Start-up registers it before any page exists; a bare engine (a tool,
    // a test) gets one registered here.
    auto *service = ThemeService::ensure();
    // The registry's instance is shared with C++ code, so the QML engine must not delete it.
    QQmlEngine::setObjectOwnership(service, QQmlEngine::CppOwnership);
    return service;
}

void ThemeService::onInit()
{
    // Loading sets the scheme and custom colours without building anything; the rebuild has to
    // follow it.
    loadThemeSettings();
    rebuildThemes();
    if (m_systemScheme) {
        // Connected before start(), so an answer that arrives during the call is not lost.
        connect(m_systemScheme, &SystemColorScheme::changed, this, &ThemeService::didChangePlatformBrightness);
        m_systemScheme->start();
    }
}

bool ThemeService::systemIsDark() const
{
    // Without a scheme object the system counts as light.
    return m_systemScheme && m_systemScheme->isDark();
}

void ThemeService::loadThemeSettings()
{
    SpService *sp = store();
    setFollowSystemValue(storedFollowSystem.read(sp));
    // The desktop may not have answered yet at this point; didChangePlatformBrightness corrects
    // the mode later.
    if (followSystem())
        setIsDarkMode(systemIsDark());
    else
        setIsDarkMode(storedIsDarkMode.read(sp));
    setThemeColorSchemeValue(storedColorScheme.read(sp));
    loadCustomColorScheme();
    loadCustomBackground();
}

// All three colours or none: a single missing one returns early and leaves m_customColors
// untouched. Together with setCustomColors this keeps the list either empty or exactly three long,
// in the order primary, secondary, tertiary.
void ThemeService::loadCustomColorScheme()
{
    SpService *sp = store();
    if (!sp)
        return;
    QList<QColor> colors;
    for (const StoredValue<qint64> *stored : {&storedCustomPrimary, &storedCustomSecondary, &storedCustomTertiary}) {
        const std::optional<QColor> color = ColorSchemes::fromStored(stored->read(sp));
        if (!color)
            return;
        colors.append(*color);
    }
    m_customColors = colors;
    Q_EMIT colorsChanged();
}

void ThemeService::loadCustomBackground()
{
    SpService *sp = store();
    if (!sp)
        return;
    setBackgroundImageType(storedBackgroundType.read(sp));
    setUseCustomBackground(storedUseBackground.read(sp));
    setBackgroundPath(storedBackgroundPath.read(sp));
}

QVariant ThemeService::customColorSchemeForQml() const
{
    // No custom colours reach QML as undefined, not as an empty list.
    if (m_customColors.isEmpty())
        return {};
    QVariantList list;
    for (const QColor &color : m_customColors)
        list.append(color);
    return list;
}

QColor ThemeService::primaryColor() const
{
    return resolveScheme(themeColorScheme(), m_customColors).primary;
}

QColor ThemeService::secondaryColor() const
{
    return resolveScheme(themeColorScheme(), m_customColors).secondary;
}

QColor ThemeService::tertiaryColor() const
{
    return resolveScheme(themeColorScheme(), m_customColors).tertiary;
}

QStringList ThemeService::colorSchemeNames()
{
    return ColorSchemes::names();
}

QColor ThemeService::getColorSchemePrimary(const QString &name)
{
    if (name == QLatin1String(ColorSchemes::customName)) {
        if (ThemeService *service = to())
            return service->primaryColor();
        return ColorSchemes::fallback().primary;
    }
    return ColorSchemes::find(name).value_or(ColorSchemes::fallback()).primary;
}

QColor ThemeService::generateSecondaryColor(const QColor &primary)
{
    return ColorSchemes::generateSecondaryColor(primary);
}

QColor ThemeService::generateTertiaryColor(const QColor &primary)
{
    return ColorSchemes::generateTertiaryColor(primary);
}

QList<BackgroundImageInfo> ThemeService::availableBackgroundImages()
{
    static const QList<BackgroundImageInfo> images{
        {QStringLiteral("pexels-pixabay-358457"), QStringLiteral("自然风景"),
         QStringLiteral("lib/assets/beijing/pexels-pixabay-358457_compressed.jpg")},
        {QStringLiteral("pexels-85580496-8919995"), QStringLiteral("城市风光"),
         QStringLiteral("lib/assets/beijing/pexels-85580496-8919995_compressed.jpg")},
        {QStringLiteral("pexels-architecture-33892368"), QStringLiteral("建筑景观"),
         QStringLiteral("lib/assets/beijing/pexels-architecture-33892368_compressed.jpg")},
        {QStringLiteral("pexels-art-34636065"), QStringLiteral("艺术风格"),
         QStringLiteral("lib/assets/beijing/pexels-art-34636065_compressed.jpg")},
    };
    return images;
}

void ThemeService::toggleTheme()
{
    // Following ends first; otherwise the next desktop change would override the choice made by
    // hand.
    setFollowSystemValue(false);
    setIsDarkMode(!isDarkMode());
    if (SpService *sp = store()) {
        storedFollowSystem.write(sp, false);
        storedIsDarkMode.write(sp, isDarkMode());
    }
}

void ThemeService::setFollowSystem(bool follow)
{
    setFollowSystemValue(follow);
    if (SpService *sp = store())
        storedFollowSystem.write(sp, follow);
    if (follow)
        setIsDarkMode(systemIsDark());
}

void ThemeService::didChangePlatformBrightness()
{
    // A mode chosen by hand is left alone when the desktop changes.
    if (followSystem())
        setIsDarkMode(systemIsDark());
}

void ThemeService::setThemeColorScheme(const QString &name)
{
    // An unknown name is ignored and never stored. "custom" is let through separately from the
    // table lookup.
    if (name != QLatin1String(ColorSchemes::customName) && !ColorSchemes::find(name))
        return;
    selectScheme(name);
}

void ThemeService::selectScheme(const QString &name)
{
    // The name must be set before rebuildThemes, which resolves the primary colour from it.
    setThemeColorSchemeValue(name);
    if (SpService *sp = store())
        storedColorScheme.write(sp, name);
    // Both descriptions, so a later switch of the mode never shows the old scheme.
    rebuildThemes();
}

void ThemeService::setCustomColorScheme(const QVariantList &colors)
{
    QList<QColor> list;
    for (const QVariant &value : colors) {
        const QColor color = value.value<QColor>();
        // Invalid entries are dropped and the rest move up: an unreadable text followed by red
        // makes red the primary.
        if (color.isValid())
            list.append(color);
    }
    setCustomColors(std::move(list));
}

void ThemeService::setCustomColors(QList<QColor> colors)
{
    if (colors.isEmpty())
        return;
    if (colors.size() < 3) {
        // A copy, because the list it comes from is replaced on the next line. Given red and blue,
        // blue is discarded and both other colours are derived from red.
        const QColor primary = colors.constFirst();
        colors = {primary, ColorSchemes::generateSecondaryColor(primary), ColorSchemes::generateTertiaryColor(primary)};
    }
    // Colours past the third are ignored.
    m_customColors = colors.mid(0, 3);
    saveCustomColorScheme();
    // The colours can change while the scheme name stays "custom", so they are announced here and
    // not left to the name's signal.
    Q_EMIT colorsChanged();
    selectScheme(key(ColorSchemes::customName));
}

void ThemeService::saveCustomColorScheme()
{
    SpService *sp = store();
    if (!sp || m_customColors.isEmpty())
        return;
    // The order must match m_customColors and the order in which loadCustomColorScheme reads.
    const StoredValue<qint64> *stored[] = {&storedCustomPrimary, &storedCustomSecondary, &storedCustomTertiary};
    for (int i = 0; i < m_customColors.size() && i < 3; ++i)
        stored[i]->write(sp, ColorSchemes::toStored(m_customColors[i]));
}

void ThemeService::setAssetBackgroundImage(const QString &path)
{
    setBackground(path, QStringLiteral("asset"));
}

void ThemeService::setCustomBackgroundImage(const QString &path)
{
    setBackground(path, QStringLiteral("file"));
}

void ThemeService::clearCustomBackgroundImage()
{
    setBackground({}, {});
}

// An empty path means no background whatever the type: path "" with "asset" gives an empty path,
// use false and type "none". The three properties are set together here so they agree before being
// saved.
void ThemeService::setBackground(const QString &path, const QString &type)
{
    const bool use = !path.isEmpty();
    setBackgroundPath(use ? path : QString());
    setUseCustomBackground(use);
    setBackgroundImageType(use ? type : QStringLiteral("none"));
    saveCustomBackground();
}

void ThemeService::saveCustomBackground()
{
    SpService *sp = store();
    if (!sp)
        return;
    storedBackgroundType.write(sp, backgroundImageType());
    storedUseBackground.write(sp, useCustomBackground());
    storedBackgroundPath.write(sp, customBackgroundImagePath());
}

void ThemeService::rebuildThemes()
{
    const QColor primary = primaryColor();
    AppTheme light = AppTheme::buildLight(primary);
    AppTheme dark = AppTheme::buildDark(primary);
    // Equal descriptions raise no signal, so choosing the current scheme again does not make the
    // pages re-read their theme.
    if (light == m_lightTheme && dark == m_darkTheme)
        return;
    m_lightTheme = std::move(light);
    m_darkTheme = std::move(dark);
    Q_EMIT themesChanged();
}
