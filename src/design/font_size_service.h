#pragma once

#include "base/stored_entry.h"
#include "framework/controller.h"
#include "framework/property.h"
#include "framework/registry.h"

#include <QString>
#include <QtQml/qqml.h>
#include <qqmlintegration.h>

class QQmlEngine;
class QJSEngine;

// The five steps of the text scale the appearance settings offer.
namespace FontSizeScale {
Q_NAMESPACE
QML_ELEMENT

enum Value { ExtraSmall, Small, Standard, Large, ExtraLarge };
Q_ENUM_NS(Value)

double factor(Value step);
QString label(Value step);
// The first step within 0.01 of `scale`, else Standard.
Value fromScale(double scale);
} // namespace FontSizeScale

// The user's text scale for the whole application. QML text sizes go through
// Ui.sp(), which reads fontScale, so a change re-lays out every open page.
class FontSizeService : public Controller, public AppWide<FontSizeService>
{
    Q_OBJECT
    QY_READONLY_PROPERTY(double, fontScale, setFontScale, 1.0)
    QY_READONLY_PROPERTY(FontSizeScale::Value, currentScale, setCurrentScale, FontSizeScale::Standard)

public:
    using Controller::Controller;

    // Selects a step and stores its factor; false when the store refused it
    // (the step still holds until the process ends).
    Q_INVOKABLE bool setFontSizeScale(FontSizeScale::Value step);

    Q_INVOKABLE static double factorOf(FontSizeScale::Value step) { return FontSizeScale::factor(step); }
    Q_INVOKABLE static QString labelOf(FontSizeScale::Value step) { return FontSizeScale::label(step); }

    // "1.0", "1.25": the shortest form with at least one decimal digit.
    static QString formatFactor(double factor);

    static inline const StoredValue<double> storedScale{"app_font_size_scale", 1.0};

protected:
    void onInit() override;

private:
    void loadFontSizeSetting();
};

// The QML singleton `FontSizeService`: the registered instance. Qt 6.4 would build a
// fresh instance with the default constructor if the class itself were the
// singleton, so the factory sits on this wrapper.
struct FontSizeServiceForeign
{
    Q_GADGET
    QML_FOREIGN(FontSizeService)
    QML_NAMED_ELEMENT(FontSizeService)
    QML_SINGLETON

public:
    static FontSizeService *create(QQmlEngine *, QJSEngine *);
};
