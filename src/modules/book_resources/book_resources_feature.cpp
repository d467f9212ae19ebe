/*
 * Describes the library as a feature: one route whose binding registers the page's controller, and
 * the download service, which is registered on the feature itself and not in that route's binding.
 */
#include "book_resources_feature.h"

#include "modules/book_resources/book_resource_downloads.h"
#include "modules/book_resources/book_resources_controller.h"

Feature bookResourcesFeature()
{
    Feature feature(QStringLiteral("Queyan.BookResources"));
    feature.routes = {
        feature.route(QStringLiteral("/book-resources"), QStringLiteral("图书资源"), QStringLiteral("BookResourcesPage"),
            {makeBinding({bind::lazy<BookResourcesController>()})}),
    };
    // Downloads outlive the pages that start them.
    feature.services = {AppService::lazy<BookResourceDownloads>(StartupSlot::nonCritical(115))};
    return feature;
}
