/*
 * Describes the Me tab as a Feature: its index, page and permanent controller binding, plus
 * callbacks for refresh and selection. Both look the controller up when called, so without one
 * they do nothing.
 */
#include "mine_feature.h"

#include "framework/registry.h"
#include "modules/mine/mine_controller.h"

Feature mineFeature()
{
    Feature feature(QStringLiteral("Queyan.Mine"));
    feature.homeTab = HomeTab {MineController::tabIndex, feature.page(QStringLiteral("MinePage")),
        {makeBinding({bind::permanent<MineController>()})},
        []() -> std::optional<QCoro::Task<>> {
            if (MineController *mine = Registry::instance().find<MineController>())
                return mine->refreshData();
            return std::nullopt;
        },
        [] {
            if (MineController *mine = Registry::instance().find<MineController>())
                mine->onTabSelected();
        }};
    return feature;
}
