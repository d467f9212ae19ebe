/*
 * Registers the terms page's controller lazily, ignoring the route instance it is given.
 */
#pragma once

#include "framework/binding.h"
#include "modules/terms/terms_agreement_controller.h"

// "/terms-agreement".
class TermsAgreementBinding : public Binding
{
public:
    void dependencies(const RouteInstance &) override { lazy<TermsAgreementController>(); }
};
