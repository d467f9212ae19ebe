#pragma once

#include "base/stored_entry.h"
#include "design/app_theme.h"
#include "design/color_schemes.h"
#include "framework/controller.h"
#include "framework/property.h"
#include "framework/registry.h"

#include <QColor>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqml.h>
#include <qqmlintegration.h>

class QQmlEngine;
class QJSEngine;
class SystemColorScheme;

// One built-in background image of the appearance settings.
struct BackgroundImageInfo
{
    Q_GADGET
    QML_VALUE_TYPE(backgroundImageInfo)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString assetPath MEMBER assetPath CONSTANT)

public:
    QString id;
    QString name;
    QString assetPath;
    bool operator==(const BackgroundImageInfo &) const = default;
};

// The look of the application: light or dark (by hand or following the
// desktop), the colour scheme (built-in or custom), the background image, and
// the two theme descriptions the root window shows. Every setting persists in
// SpService; writes are not awaited.
class ThemeService : public Controller, public AppWide<ThemeService>
{
    Q_OBJECT
    QY_READONLY_PROPERTY(bool, isDarkMode, setIsDarkMode, false)
    QY_READONLY_PROPERTY(bool, followSystem, setFollowSystemValue, true)
    QY_READONLY_PROPERTY(QString, themeColorScheme, setThemeColorSchemeValue, QStringLiteral("purple"))
    QY_READONLY_PROPERTY(QString, customBackgroundImagePath, setBackgroundPath)
    QY_READONLY_PROPERTY(bool, useCustomBackground, setUseCustomBackground, false)
    QY_READONLY_PROPERTY(QString, backgroundImageType, setBackgroundImageType, QStringLiteral("none"))
    Q_PROPERTY(QVariant customColorScheme READ customColorSchemeForQml NOTIFY colorsChanged)
    Q_PROPERTY(QColor primaryColor READ primaryColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor secondaryColor READ secondaryColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor tertiaryColor READ tertiaryColor NOTIFY colorsChanged)
    Q_PROPERTY(QStringList colorSchemeNames READ colorSchemeNames CONSTANT)
    Q_PROPERTY(QList<BackgroundImageInfo> availableBackgroundImages READ availableBackgroundImages CONSTANT)
    Q_PROPERTY(AppTheme lightTheme READ lightTheme NOTIFY themesChanged)
    Q_PROPERTY(AppTheme darkTheme READ darkTheme NOTIFY themesChanged)
    // The description shown now: the dark one in dark mode, else the light one.
    Q_PROPERTY(AppTheme theme READ theme NOTIFY themeChanged)

public:
    // Follows the desktop portal.
    ThemeService();
    // Follows `systemScheme`, which the service takes ownership of.
    explicit ThemeService(SystemColorScheme *systemScheme, QObject *parent = nullptr);

    QList<QColor> customColors() const { return m_customColors; }
    QVariant customColorSchemeForQml() const;

    QColor primaryColor() const;
    QColor secondaryColor() const;
    QColor tertiaryColor() const;

    static QStringList colorSchemeNames();
    // A scheme's primary colour: "custom" gives the registered service's
    // current primary; an unknown name gives purple's.
    Q_INVOKABLE static QColor getColorSchemePrimary(const QString &name);
    Q_INVOKABLE static QColor generateSecondaryColor(const QColor &primary);
    Q_INVOKABLE static QColor generateTertiaryColor(const QColor &primary);

    static QList<BackgroundImageInfo> availableBackgroundImages();

    AppTheme lightTheme() const { return m_lightTheme; }
    AppTheme darkTheme() const { return m_darkTheme; }
    AppTheme theme() const { return isDarkMode() ? m_darkTheme : m_lightTheme; }

    Q_INVOKABLE void toggleTheme();
    Q_INVOKABLE void setFollowSystem(bool follow);
    Q_INVOKABLE void setThemeColorScheme(const QString &name);
    // One to three colours (colour values or colour texts); with fewer than
    // three the other two are derived from the first.
    Q_INVOKABLE void setCustomColorScheme(const QVariantList &colors);
    void setCustomColors(QList<QColor> colors);

    Q_INVOKABLE void setAssetBackgroundImage(const QString &path);
    Q_INVOKABLE void setCustomBackgroundImage(const QString &path);
    Q_INVOKABLE void clearCustomBackgroundImage();

    // The desktop's light/dark setting changed.
    void didChangePlatformBrightness();

    static inline const StoredValue<bool> storedFollowSystem{"followSystemTheme", true};
    static inline const StoredValue<bool> storedIsDarkMode{"isDarkMode", false};
    static inline const StoredValue<QString> storedColorScheme{"themeColorScheme",
                                                               QString::fromLatin1(ColorSchemes::defaultName)};
    // ARGB as an integer; -1 is none.
    static inline const StoredValue<qint64> storedCustomPrimary{"customPrimaryColor", -1};
    static inline const StoredValue<qint64> storedCustomSecondary{"customSecondaryColor", -1};
    static inline const StoredValue<qint64> storedCustomTertiary{"customTertiaryColor", -1};
    static inline const StoredValue<QString> storedBackgroundType{"backgroundImageType", QStringLiteral("none")};
    static inline const StoredValue<bool> storedUseBackground{"useCustomBackground", false};
    static inline const StoredValue<QString> storedBackgroundPath{"customBackgroundImagePath"};

Q_SIGNALS:
    void colorsChanged();
    void themesChanged();
    void themeChanged();

protected:
    void onInit() override;

private:
    void loadThemeSettings();
    void loadCustomColorScheme();
    void loadCustomBackground();
    void saveCustomColorScheme();
    void saveCustomBackground();
    void setBackground(const QString &path, const QString &type);
    void selectScheme(const QString &name);
    void rebuildThemes();
    bool systemIsDark() const;

    SystemColorScheme *m_systemScheme = nullptr;
    QList<QColor> m_customColors;
    AppTheme m_lightTheme;
    AppTheme m_darkTheme;
};

// The QML singleton `ThemeService`: the registered instance. Qt 6.4 would build a
// fresh instance with the default constructor if the class itself were the
// singleton, so the factory sits on this wrapper.
struct ThemeServiceForeign
{
    Q_GADGET
    QML_FOREIGN(ThemeService)
    QML_NAMED_ELEMENT(ThemeService)
    QML_SINGLETON

public:
    static ThemeService *create(QQmlEngine *, QJSEngine *);
};
