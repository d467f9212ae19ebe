/*
 * Describes the terms module as a Feature with one route, registered through rootRoute and bound
 * to a lazily built controller.
 */
#include "terms_feature.h"

#include "modules/terms/terms_agreement_controller.h"

Feature termsFeature()
{
    Feature feature(QStringLiteral("Queyan.Terms"));
    feature.routes = {
        feature.rootRoute(QStringLiteral("/terms-agreement"), QStringLiteral("欢迎使用雀言坊"), QStringLiteral("TermsAgreementPage"),
            {makeBinding({bind::lazy<TermsAgreementController>()})}),
    };
    return feature;
}
