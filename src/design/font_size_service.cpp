/*
 * Keeps the text scale as one of five steps, each with a factor and a label, and loads and saves
 * the factor through the store. Loading turns the stored factor into a step, while a user's choice
 * goes from step to factor. Both paths set the scale and the step together, so that the two stay
 * in agreement.
 */
#include "font_size_service.h"

#include "base/sp_service.h"
#include "framework/registry.h"
#include "logging/log_utils.h"

#include <QQmlEngine>

#include <array>
#include <cmath>

namespace {
const QString fontSizeServiceTag = QStringLiteral("FontSizeService");

struct Step
{
    FontSizeScale::Value value;
    double factor;
    const char16_t *label;
};

// Standard must stay third, because stepOf falls back to index 2.
constexpr std::array steps{
    Step{FontSizeScale::ExtraSmall, 0.85, u"极小"}, Step{FontSizeScale::Small, 0.95, u"小"},
    Step{FontSizeScale::Standard, 1.0, u"标准"},    Step{FontSizeScale::Large, 1.1, u"大"},
    Step{FontSizeScale::ExtraLarge, 1.25, u"超大"},
};

// An out-of-range value (from QML) counts as the standard step.
const Step &stepOf(FontSizeScale::Value value)
{
    for (const Step &step : steps) {
        if (step.value == value)
            return step;
    }
    return steps[2];
}
} // namespace

namespace FontSizeScale {

double factor(Value step)
{
    return stepOf(step).factor;
}

QString label(Value step)
{
    return QString::fromUtf16(stepOf(step).label);
}

Value fromScale(double scale)
{
    for (const Step &step : steps) {
        // The tolerance absorbs rounding in a stored factor: 0.953 is Small, while 1.05 matches no
        // step and becomes Standard.
        if (step.factor == scale || std::abs(step.factor - scale) < 0.01)
            return step.value;
    }
    return Standard;
}

} // namespace FontSizeScale


FontSizeService *FontSizeServiceForeign::create(QQmlEngine *, QJSEngine *)
{
    auto *service = FontSizeService::ensure();
    // The QML engine would otherwise own the singleton and delete it on shutdown, though C++ still
    // uses it.
    QQmlEngine::setObjectOwnership(service, QQmlEngine::CppOwnership);
    return service;
}

QString FontSizeService::formatFactor(double factor)
{
    // 'g' drops trailing zeros, so 1.0 prints as "1" and gets ".0" back; 1.25 is left as it is.
    QString text = QString::number(factor, 'g', 15);
    if (!text.contains(u'.') && !text.contains(u'e'))
        text += u".0";
    return text;
}

void FontSizeService::onInit()
{
    loadFontSizeSetting();
}

void FontSizeService::loadFontSizeSetting()
{
    SpService *sp = SpService::to();
    if (!sp || !sp->isOpen()) {
        LogUtils::printLog(fontSizeServiceTag, QStringLiteral("加载字体大小设置失败: 存储不可用"));
        setFontScale(1.0);
        setCurrentScale(FontSizeScale::Standard);
        return;
    }
    double scale = storedScale.read(sp);
    // A stored factor of nothing useful (NaN, zero, negative) would collapse
    // every page; read it as the standard step.
    if (!std::isfinite(scale) || scale <= 0)
        scale = 1.0;
    // The factor is applied as stored, even between steps: 1.05 scales the text by 1.05 but is
    // labelled as the standard step.
    setFontScale(scale);
    setCurrentScale(FontSizeScale::fromScale(scale));
    // Also overwrites a stored value that was just rejected.
    if (scale == 1.0)
        storedScale.write(sp, 1.0);
    LogUtils::printLog(fontSizeServiceTag,
        u"加载字体大小设置: " + FontSizeScale::label(currentScale()) + u" (" + formatFactor(scale) + u"x)");
}

bool FontSizeService::setFontSizeScale(FontSizeScale::Value requested)
{
    const FontSizeScale::Value step = stepOf(requested).value;
    // Applied before the write, so a failed save returns false but the new size stays in effect.
    setCurrentScale(step);
    setFontScale(FontSizeScale::factor(step));
    SpService *sp = SpService::to();
    if (!storedScale.write(sp, fontScale())) {
        LogUtils::printLog(fontSizeServiceTag, QStringLiteral("设置字体大小失败: 无法写入存储"), {}, LogLevel::Error);
        return false;
    }
    LogUtils::printLog(
        fontSizeServiceTag, u"设置字体大小: " + FontSizeScale::label(step) + u" (" + formatFactor(fontScale()) + u"x)");
    return true;
}
