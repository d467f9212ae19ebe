/*
 * Bundles the theme and font size services into one feature, each with its own startup slot.
 */
#include "design_floor.h"

#include "design/font_size_service.h"
#include "design/theme_service.h"

Feature designFloor()
{
    Feature floor(QStringLiteral("Queyan.Design"));
    floor.services = {
        AppService::putOrFind<ThemeService>(StartupSlot::core(30)),
        AppService::putOrFind<FontSizeService>(StartupSlot::core(40)),
    };
    return floor;
}
