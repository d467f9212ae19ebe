#include "reading_feature.h"

#include "modules/reading/reading_controller.h"
#include "modules/reading/reading_detail_controller.h"
#include "speech/app_audio_service.h"

namespace {
// Every reader has a controller of its own: a related article opens a second
// reader over the first, which keeps its article and its place.
QString readerTag(const RouteInstance &route)
{
    return u"reader-" + QString::number(route.owner());
}

Binding::Registration readerController()
{
    return [](const RouteInstance &route) {
        QPointer<const RouteInstance> opened = &route;
        Registry::instance().lazyPut<ReadingDetailController>(
            [opened]() -> ReadingDetailController * {
                return opened ? ReadingDetailController::fromRoute(*opened) : nullptr;
            },
            {.tag = readerTag(route)});
    };
}
} // namespace

Feature readingFeature()
{
    Feature feature(QStringLiteral("Queyan.Reading"));
    feature.routes = {
        feature.route(QStringLiteral("/reading/detail"), QStringLiteral("阅读详情"), QStringLiteral("ReadingDetailPage"),
            {makeBinding({readerController(),
                // The media session the read-aloud shows: the first reader makes it and it stays.
                bind::permanent<AppAudioService>()})},
            [](const RouteInstance &route) {
                return QVariantMap{{QStringLiteral("controllerTag"), readerTag(route)}};
            }),
    };
    feature.homeTab = HomeTab {
        1, feature.page(QStringLiteral("ReadingPage")), {makeBinding({bind::permanent<ReadingController>()})}};
    return feature;
}
