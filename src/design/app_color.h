/*
 * Offers the design's colours to C++ and QML in two kinds. The fixed palette is a value type with
 * constant properties, so it needs no change signal. The theme colours are computed by static
 * getters at each read, and the inherited themeChanged signal makes QML bindings read them again.
 * C++ callers get plain values and must ask again after a theme change.
 */
#pragma once

#include "design/design_tokens.h"

#include <QColor>
#include <qqmlintegration.h>

// The fixed palette.
struct AppColorPalette
{
    Q_GADGET
    QML_VALUE_TYPE(appColorPalette)
    Q_PROPERTY(QColor primaryColor MEMBER primaryColor CONSTANT)
    Q_PROPERTY(QColor themeColor MEMBER themeColor CONSTANT)
    Q_PROPERTY(QColor backgroundColor MEMBER backgroundColor CONSTANT)
    Q_PROPERTY(QColor lightPurpleColor MEMBER lightPurpleColor CONSTANT)
    Q_PROPERTY(QColor dividerColor MEMBER dividerColor CONSTANT)
    Q_PROPERTY(QColor hintColor MEMBER hintColor CONSTANT)
    Q_PROPERTY(QColor secondaryTextColor MEMBER secondaryTextColor CONSTANT)
    Q_PROPERTY(QColor greyBackgroundColor MEMBER greyBackgroundColor CONSTANT)
    Q_PROPERTY(QColor maskColor MEMBER maskColor CONSTANT)
    Q_PROPERTY(QColor textColor MEMBER textColor CONSTANT)
    Q_PROPERTY(QColor errorColor MEMBER errorColor CONSTANT)
    Q_PROPERTY(QColor successColor MEMBER successColor CONSTANT)
    Q_PROPERTY(QColor whiteColor MEMBER whiteColor CONSTANT)

public:
    // Stays purple whichever scheme is chosen; DesignTokens::primary() gives the scheme's own
    // colour.
    QColor primaryColor = QColor::fromRgba(0xFF6849DD);
    QColor themeColor = QColor::fromRgba(0xFF6849DD);
    QColor backgroundColor = QColor::fromRgba(0xFFF7F7F7);
    QColor lightPurpleColor = QColor::fromRgba(0xFFEEEDFB);
    QColor dividerColor = QColor::fromRgba(0xFFDBDCDD);
    QColor hintColor = QColor::fromRgba(0xFFCCCCDA);
    QColor secondaryTextColor = QColor::fromRgba(0xFF4C4C48);
    QColor greyBackgroundColor = QColor::fromRgba(0xFFF5F5F5);
    // Black with alpha 0x90, 144 of 255 or about 56 % opaque. fromRgba keeps that alpha, which the
    // QColor constructor taking a QRgb would drop.
    QColor maskColor = QColor::fromRgba(0x90000000);
    QColor textColor = QColor::fromRgba(0xFF363636);
    QColor errorColor = QColor::fromRgba(0xFFEF2F5A);
    QColor successColor = QColor::fromRgba(0xFF9BE34F);
    QColor whiteColor = QColor::fromRgba(0xFFFFFFFF);
};

// The palette and four colours that follow the dark flag of ThemeService
// (light when no theme service is registered).
class AppColor : public ThemeFollower
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(AppColorPalette colors READ colors CONSTANT)
    Q_PROPERTY(QColor themeTextColor READ getThemeTextColor NOTIFY themeChanged)
    Q_PROPERTY(QColor themeSecondaryTextColor READ getThemeSecondaryTextColor NOTIFY themeChanged)
    Q_PROPERTY(QColor themeBorderColor READ getThemeBorderColor NOTIFY themeChanged)
    Q_PROPERTY(QColor themeCardColor READ getThemeCardColor NOTIFY themeChanged)

public:
    using ThemeFollower::ThemeFollower;

    // Refers to one static object that lives until the program ends, so the reference may be kept.
    static const AppColorPalette &colors();
    static QColor getThemeTextColor();
    static QColor getThemeSecondaryTextColor();
    static QColor getThemeBorderColor();
    static QColor getThemeCardColor();
};
