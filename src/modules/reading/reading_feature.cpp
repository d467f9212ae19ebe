#include "reading_feature.h"

#include "modules/reading/reading_controller.h"
#include "modules/reading/reading_detail_controller.h"

Feature readingFeature()
{
    Feature feature(QStringLiteral("Queyan.Reading"));
    feature.routes = {
        feature.route(QStringLiteral("/reading/detail"), QStringLiteral("阅读详情"), QStringLiteral("ReadingDetailPage"),
            {makeBinding({bind::lazy<ReadingDetailController>()})}),
    };
    feature.homeTab = HomeTab {
        1, feature.page(QStringLiteral("ReadingPage")), {makeBinding({bind::permanent<ReadingController>()})}};
    return feature;
}
