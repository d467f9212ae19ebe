#include "text_check_feature.h"

#include "base/http_utils.h"
#include "modules/text_check/text_check_api_service.h"
#include "modules/text_check/text_check_controller.h"

Feature textCheckFeature()
{
    Feature feature(QStringLiteral("Queyan.TextCheck"));
    feature.routes = {
        feature.route(QStringLiteral("/text-check"), QStringLiteral("俄语文本检查"), QStringLiteral("TextCheckPage"),
            {makeBinding({
                bind::lazy<TextCheckApiService>(
                    [] { return new TextCheckApiService(HttpUtils::instance()); }, {.recreatable = true}),
                bind::lazy<TextCheckController>(),
            })}),
    };
    return feature;
}
