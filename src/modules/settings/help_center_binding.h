/*
 * Registers lazy builders for the help page's controller and the feedback client; the client is
 * built over the shared HTTP instance.
 */
#pragma once

#include "framework/binding.h"
#include "modules/settings/help_center_controller.h"
#include "modules/settings/feedback_api_service.h"
#include "base/http_utils.h"

// "/help".
class HelpCenterBinding : public Binding
{
public:
    void dependencies(const RouteInstance &) override
    {
        lazy<HelpCenterController>();
        lazy<FeedbackApiService>([] { return new FeedbackApiService(HttpUtils::instance()); });
    }
};
