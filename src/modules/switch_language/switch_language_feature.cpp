/*
 * Describes the language module as a Feature with a single route, whose binding builds the page's
 * controller lazily on demand.
 */
#include "switch_language_feature.h"

#include "modules/switch_language/language_controller.h"

Feature switchLanguageFeature()
{
    Feature feature(QStringLiteral("Queyan.SwitchLanguage"));
    feature.routes = {
        feature.route(QStringLiteral("/switchLanguage"), QStringLiteral("语言切换"), QStringLiteral("LanguagePage"),
            {makeBinding({bind::lazy<LanguageController>()})}),
    };
    return feature;
}
