/*
 * Builds the start-up feature with two services: screen size set-up in core slot 130 and package
 * loading in slot 170.
 */
#include "platform_floor.h"

#include "platform/package_info.h"
#include "platform/screen_utils.h"

Feature platformFloor()
{
    Feature floor(QStringLiteral("Queyan.Platform"));
    floor.services = {
        AppService::call(StartupSlot::core(130), [] { ScreenUtils::instance()->initScreenSize(); }),
        AppService::call(StartupSlot::core(170), &PackageInfo::load),
    };
    return floor;
}
