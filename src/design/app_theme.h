#pragma once

#include <QColor>
#include <QMap>
#include <QVariantMap>
#include <qqmlintegration.h>

// One text role of a theme: size in logical pixels before the text scale,
// weight on the 100..900 scale.
struct TextStyle
{
    Q_GADGET
    QML_VALUE_TYPE(textStyle)
    Q_PROPERTY(int pixelSize MEMBER pixelSize)
    Q_PROPERTY(int weight MEMBER weight)
    Q_PROPERTY(QColor color MEMBER color)

public:
    int pixelSize = 14;
    int weight = 400;
    QColor color;
    bool operator==(const TextStyle &) const = default;
};

// A theme description: what the root window and the standard controls take
// their colours, shapes and text roles from. Built for one brightness and
// one primary colour.
struct AppTheme
{
    Q_GADGET
    QML_VALUE_TYPE(appTheme)
    Q_PROPERTY(bool isDark MEMBER isDark)
    Q_PROPERTY(QColor primary MEMBER primary)
    // A map: the tints are looked up by their strength (swatch[500]).
    Q_PROPERTY(QVariantMap swatch READ swatchForQml)
    Q_PROPERTY(QColor scaffoldBackground MEMBER scaffoldBackground)
    Q_PROPERTY(QColor cardColor MEMBER cardColor)
    Q_PROPERTY(QColor dividerColor MEMBER dividerColor)
    Q_PROPERTY(QColor hintColor MEMBER hintColor)
    Q_PROPERTY(QColor disabledColor MEMBER disabledColor)
    Q_PROPERTY(QColor appBarBackground MEMBER appBarBackground)
    Q_PROPERTY(QColor appBarForeground MEMBER appBarForeground)
    Q_PROPERTY(TextStyle appBarTitle MEMBER appBarTitle)
    Q_PROPERTY(QColor buttonBackground MEMBER buttonBackground)
    Q_PROPERTY(QColor buttonForeground MEMBER buttonForeground)
    Q_PROPERTY(int buttonElevation MEMBER buttonElevation)
    Q_PROPERTY(int buttonRadius MEMBER buttonRadius)
    Q_PROPERTY(QColor fieldFill MEMBER fieldFill)
    Q_PROPERTY(QColor fieldBorder MEMBER fieldBorder)
    Q_PROPERTY(QColor fieldFocusedBorder MEMBER fieldFocusedBorder)
    Q_PROPERTY(int fieldRadius MEMBER fieldRadius)
    Q_PROPERTY(int cardElevation MEMBER cardElevation)
    Q_PROPERTY(int cardRadius MEMBER cardRadius)
    Q_PROPERTY(TextStyle displayLarge MEMBER displayLarge)
    Q_PROPERTY(TextStyle displayMedium MEMBER displayMedium)
    Q_PROPERTY(TextStyle displaySmall MEMBER displaySmall)
    Q_PROPERTY(TextStyle headlineLarge MEMBER headlineLarge)
    Q_PROPERTY(TextStyle headlineMedium MEMBER headlineMedium)
    Q_PROPERTY(TextStyle headlineSmall MEMBER headlineSmall)
    Q_PROPERTY(TextStyle titleLarge MEMBER titleLarge)
    Q_PROPERTY(TextStyle titleMedium MEMBER titleMedium)
    Q_PROPERTY(TextStyle titleSmall MEMBER titleSmall)
    Q_PROPERTY(TextStyle bodyLarge MEMBER bodyLarge)
    Q_PROPERTY(TextStyle bodyMedium MEMBER bodyMedium)
    Q_PROPERTY(TextStyle bodySmall MEMBER bodySmall)
    Q_PROPERTY(TextStyle labelLarge MEMBER labelLarge)
    Q_PROPERTY(TextStyle labelMedium MEMBER labelMedium)
    Q_PROPERTY(TextStyle labelSmall MEMBER labelSmall)

public:
    static AppTheme buildLight(const QColor &primary);
    static AppTheme buildDark(const QColor &primary);

    // The surface under text that is hardest to read on: the primary-tinted
    // chips of the light theme, those chips over the dark cards. A colour
    // readable there is readable on every page and card of the theme.
    static QColor hardestTextSurface(bool dark);

    // Ten tints and shades of `color`, keyed 50, 100, 200 … 900; 500 is
    // `color` itself (made opaque).
    static QMap<int, QColor> createMaterialColor(const QColor &color);

    QVariantMap swatchForQml() const;

    bool isDark = false;
    QColor primary;
    QMap<int, QColor> swatch;
    QColor scaffoldBackground;
    QColor cardColor;
    QColor dividerColor;
    QColor hintColor;
    QColor disabledColor;
    QColor appBarBackground;
    QColor appBarForeground;
    TextStyle appBarTitle;
    QColor buttonBackground;
    QColor buttonForeground;
    int buttonElevation = 2;
    int buttonRadius = 12;
    QColor fieldFill;
    QColor fieldBorder;
    QColor fieldFocusedBorder;
    int fieldRadius = 12;
    int cardElevation = 4;
    int cardRadius = 16;
    TextStyle displayLarge, displayMedium, displaySmall;
    TextStyle headlineLarge, headlineMedium, headlineSmall;
    TextStyle titleLarge, titleMedium, titleSmall;
    TextStyle bodyLarge, bodyMedium, bodySmall;
    TextStyle labelLarge, labelMedium, labelSmall;

    bool operator==(const AppTheme &) const = default;
};
