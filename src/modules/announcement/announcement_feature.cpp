/*
 * Builds the feature object for the announcement pages: a detail route that carries the
 * announcement's id in its path and a plain list route, each with a binding that supplies its
 * controller.
 */
#include "announcement_feature.h"

#include "modules/announcement/announcement_controller.h"
#include "modules/announcement/announcement_detail_controller.h"

Feature announcementFeature()
{
    Feature feature(QStringLiteral("Queyan.Announcement"));
    feature.routes = {
        feature.route(QStringLiteral("/announcementDetail/:id"), QStringLiteral("公告详情"), QStringLiteral("AnnouncementDetailPage"),
            {makeBinding({bind::fresh<AnnouncementDetailController>([](const RouteInstance &route) {
                // The id is read here because the controller takes it only at construction.
                return new AnnouncementDetailController(AnnouncementDetailController::idOf(route));
            })})}),
        feature.route(QStringLiteral("/announcement"), QStringLiteral("公告"), QStringLiteral("AnnouncementPage"),
            {makeBinding({bind::lazy<AnnouncementController>()})}),
    };
    return feature;
}
