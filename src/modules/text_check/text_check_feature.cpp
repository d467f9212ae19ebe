/*
 * Describes the text check as a feature with one route, which ties path, title and page to a
 * lazily bound controller.
 */
#include "text_check_feature.h"

#include "modules/text_check/text_check_controller.h"

Feature textCheckFeature()
{
    Feature feature(QStringLiteral("Queyan.TextCheck"));
    feature.routes = {
        feature.route(QStringLiteral("/text-check"), QStringLiteral("俄语文本检查"), QStringLiteral("TextCheckPage"),
            {makeBinding({bind::lazy<TextCheckController>()})}),
    };
    return feature;
}
