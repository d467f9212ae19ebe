#include "announcement_feature.h"

#include "modules/announcement/announcement_controller.h"
#include "modules/announcement/announcement_detail_controller.h"

Feature announcementFeature()
{
    Feature feature(QStringLiteral("Queyan.Announcement"));
    feature.routes = {
        feature.route(QStringLiteral("/announcementDetail/:id"), QStringLiteral("AnnouncementDetailPage"),
            {makeBinding({bind::lazy<AnnouncementDetailController>()})}),
        feature.route(QStringLiteral("/announcement"), QStringLiteral("AnnouncementPage"),
            {makeBinding({bind::lazy<AnnouncementController>()})}),
    };
    return feature;
}
