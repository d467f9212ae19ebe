#pragma once

#include "design/theme_tones.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <qqmlintegration.h>

class ThemeService;

// Follows whichever ThemeService is registered (there may be none yet, or a
// new one after a test reset) and tells about every change of the dark flag
// or the scheme. The QML singletons of the colour helpers build on it.
class ThemeFollower : public QObject
{
    Q_OBJECT

public:
    explicit ThemeFollower(QObject *parent = nullptr);

Q_SIGNALS:
    void themeChanged();

private:
    void attach();
    QPointer<ThemeService> m_service;
};

// The scheme colours with a safe fallback, and the dark/light variants of
// the theme, border and shadow colours. The static functions serve C++; the
// QML singleton `DesignTokens` has the same values as properties that follow
// the theme, plus the functions for an explicit dark flag.
class DesignTokens : public ThemeFollower
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor primary READ primary NOTIFY themeChanged)
    Q_PROPERTY(QColor secondary READ secondary NOTIFY themeChanged)
    Q_PROPERTY(QColor tertiary READ tertiary NOTIFY themeChanged)
    // For the dark flag of ThemeService now.
    Q_PROPERTY(QColor themeColor READ currentThemeColor NOTIFY themeChanged)
    Q_PROPERTY(QColor themeBorderColor READ currentThemeBorderColor NOTIFY themeChanged)
    Q_PROPERTY(QColor themeShadowColor READ currentThemeShadowColor NOTIFY themeChanged)
    // The primary colour as text and icons on the theme's pages and cards.
    Q_PROPERTY(QColor primaryText READ currentPrimaryText NOTIFY themeChanged)
    // The colours of the theme now that differ between light and dark.
    Q_PROPERTY(ThemeTones tones READ currentTones NOTIFY themeChanged)

public:
    using ThemeFollower::ThemeFollower;

    // The registered theme service's colours, or purple's when there is none.
    static QColor primary();
    static QColor secondary();
    static QColor tertiary();

    // White when dark, else primary. In a QML binding with a fixed flag, read
    // `primary` too so the binding follows scheme changes.
    Q_INVOKABLE static QColor getThemeColor(bool isDark);
    Q_INVOKABLE static QColor getThemeBorderColor(bool isDark);
    Q_INVOKABLE static QColor getThemeShadowColor(bool isDark);
    // For a view that keeps a dark flag of its own.
    Q_INVOKABLE static ThemeTones tonesFor(bool isDark) { return ThemeTones::of(isDark); }

    // Text-on-theme variants of a colour, its hue kept: unchanged where it
    // reads already, else darkened (light theme) or lightened (dark theme)
    // until it reaches 4.5:1 (text) or 3:1 (icons, large text) on every
    // surface of the theme. In a QML binding pass ThemeService.isDarkMode.
    Q_INVOKABLE static QColor textOn(const QColor &color, bool isDark);
    Q_INVOKABLE static QColor iconOn(const QColor &color, bool isDark);
    // `color` made to reach `minimum` on `background` (Contrast::readable).
    Q_INVOKABLE static QColor readable(const QColor &color, const QColor &background, double minimum);
    // 1 to 21 (Contrast::ratio).
    Q_INVOKABLE static double contrast(const QColor &foreground, const QColor &background);

    // `color` with its alpha replaced by `opacity` (0..1).
    Q_INVOKABLE static QColor withOpacity(const QColor &color, double opacity);

    static bool themeIsDark();
    static QColor currentThemeColor() { return getThemeColor(themeIsDark()); }
    static QColor currentThemeBorderColor() { return getThemeBorderColor(themeIsDark()); }
    static QColor currentThemeShadowColor() { return getThemeShadowColor(themeIsDark()); }
    static QColor currentPrimaryText() { return textOn(primary(), themeIsDark()); }
    static ThemeTones currentTones() { return ThemeTones::of(themeIsDark()); }
};

// The translucent tertiary colour of the background pattern.
class ModernThemeColors : public ThemeFollower
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor tertiary READ tertiary NOTIFY themeChanged)

public:
    using ThemeFollower::ThemeFollower;

    // DesignTokens.secondary at opacity 0.8.
    static QColor tertiary();
};

// A colour with its alpha replaced (not multiplied) by `opacity`.
QColor withOpacity(QColor color, double opacity);
