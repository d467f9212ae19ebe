/*
 * Holds the state behind two colour dialogs: one colour edited by hue, saturation and lightness,
 * and a draft of three scheme colours. The picker stores just the colour and derives the three
 * components from it, so every change passes through setSelectedColor. The draft starts from the
 * theme's colours and leaves the theme untouched until apply().
 */
#include "color_picker_state.h"

#include "design/color_schemes.h"
#include "design/theme_service.h"
#include "widgets/toast_utils.h"

#include <algorithm>
#include <cmath>

void SimpleColorPickerState::setSelectedColor(const QColor &color)
{
    // Equality is judged on the 8-bit channels, alpha included. Returning without a signal keeps a
    // slider bound both ways from setting off another round.
    if (!color.isValid() || color.rgba() == m_color.rgba())
        return;
    m_color = color;
    Q_EMIT selectedColorChanged();
}

double SimpleColorPickerState::hue() const
{
    return ColorSchemes::toHsl(m_color).hue;
}

double SimpleColorPickerState::saturation() const
{
    return ColorSchemes::toHsl(m_color).saturation;
}

double SimpleColorPickerState::lightness() const
{
    return ColorSchemes::toHsl(m_color).lightness;
}

QList<QColor> SimpleColorPickerState::presets()
{
    // Built once by the lambda; later calls share the same list.
    static const QList<QColor> colors = [] {
        // The 500 shades of the common palette, then the program's own five.
        const QRgb values[] = {0xFFF44336, 0xFFE91E63, 0xFF9C27B0, 0xFF673AB7, 0xFF3F51B5, 0xFF2196F3,
                               0xFF03A9F4, 0xFF00BCD4, 0xFF009688, 0xFF4CAF50, 0xFF8BC34A, 0xFFCDDC39,
                               0xFFFFC107, 0xFFFF9800, 0xFFFF5722, 0xFF795548, 0xFF9E9E9E, 0xFF607D8B,
                               0xFF6849DD, 0xFF3262C7, 0xFF9BE34F, 0xFFEF2F5A, 0xFFE79641};
        QList<QColor> list;
        for (const QRgb value : values)
            list.append(QColor::fromRgba(value));
        return list;
    }();
    return colors;
}

// An invalid colour matches nothing, not even another invalid one, so no preset is marked for it.
bool SimpleColorPickerState::sameColor(const QColor &a, const QColor &b)
{
    return a.isValid() && b.isValid() && a.rgba() == b.rgba();
}

void SimpleColorPickerState::setHue(double degrees)
{
    replace(Component::Hue, degrees);
}

void SimpleColorPickerState::setSaturation(double value)
{
    replace(Component::Saturation, value);
}

void SimpleColorPickerState::setLightness(double value)
{
    replace(Component::Lightness, value);
}

// Swaps one component and keeps the other two as read from the current colour. Values out of range
// go to the nearest end: a hue of 400 becomes 360, a saturation of -0.2 becomes 0.
void SimpleColorPickerState::replace(Component component, double value)
{
    // A slider never reports NaN, but a script may.
    if (!std::isfinite(value))
        return;
    ColorSchemes::Hsl hsl = ColorSchemes::toHsl(m_color);
    switch (component) {
    case Component::Hue:
        hsl.hue = std::clamp(value, 0.0, 360.0);
        break;
    case Component::Saturation:
        hsl.saturation = std::clamp(value, 0.0, 1.0);
        break;
    case Component::Lightness:
        hsl.lightness = std::clamp(value, 0.0, 1.0);
        break;
    }
    // The alpha is passed along from the old colour, so moving a slider does not alter the
    // opacity.
    setSelectedColor(ColorSchemes::fromHsl(hsl, m_color.alpha()));
}

QString SimpleColorPickerState::hexTextOf(const QColor &color)
{
    // The mask drops the alpha and the padding keeps six digits: 0xFF03A9F4 gives "#03A9F4", where
    // the leading zero would otherwise be lost.
    return u'#' + QStringLiteral("%1").arg(color.rgba() & 0xFFFFFFu, 6, 16, QLatin1Char('0')).toUpper();
}

CustomSchemeDraft::CustomSchemeDraft(QObject *parent) : QObject(parent)
{
    ThemeService *theme = ThemeService::to();
    const QList<QColor> stored = theme ? theme->customColors() : QList<QColor>{};
    // The stored colours count only as a full set; with fewer than three, all three come from the
    // theme in use, or from the fallback scheme when there is no service.
    if (stored.size() >= 3) {
        m_primary = stored[0];
        m_secondary = stored[1];
        m_tertiary = stored[2];
    } else if (theme) {
        m_primary = theme->primaryColor();
        m_secondary = theme->secondaryColor();
        m_tertiary = theme->tertiaryColor();
    } else {
        const ColorScheme fallback = ColorSchemes::fallback();
        m_primary = fallback.primary;
        m_secondary = fallback.secondary;
        m_tertiary = fallback.tertiary;
    }
}

// Replaces the other two colours with ones generated from this one, so a secondary or tertiary
// chosen by hand before is lost. The signal waits until all three are set, so listeners do not see
// a mixed set.
void CustomSchemeDraft::choosePrimary(const QColor &color)
{
    if (!color.isValid())
        return;
    m_primary = color;
    m_secondary = ColorSchemes::generateSecondaryColor(color);
    m_tertiary = ColorSchemes::generateTertiaryColor(color);
    Q_EMIT colorsChanged();
}

void CustomSchemeDraft::chooseSecondary(const QColor &color)
{
    if (!color.isValid())
        return;
    m_secondary = color;
    Q_EMIT colorsChanged();
}

void CustomSchemeDraft::chooseTertiary(const QColor &color)
{
    if (!color.isValid())
        return;
    m_tertiary = color;
    Q_EMIT colorsChanged();
}

// Row 0 also regenerates the other two colours, rows 1 and 2 change just their own, and other
// numbers do nothing.
void CustomSchemeDraft::choose(int row, const QColor &color)
{
    switch (row) {
    case 0:
        choosePrimary(color);
        break;
    case 1:
        chooseSecondary(color);
        break;
    case 2:
        chooseTertiary(color);
        break;
    default:
        break;
    }
}

void CustomSchemeDraft::apply()
{
    ThemeService *theme = ThemeService::to();
    if (!theme)
        return;
    // The order must stay primary, secondary, tertiary, as the constructor reads the stored
    // colours back by position.
    theme->setCustomColors({m_primary, m_secondary, m_tertiary});
    ToastUtils::showSuccess(QStringLiteral("已应用自定义配色"));
}
