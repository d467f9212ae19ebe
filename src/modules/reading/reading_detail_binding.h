/*
 * Declares the article reader's controller as a lazy dependency of its route.
 */
#pragma once

#include "framework/binding.h"
#include "modules/reading/reading_detail_controller.h"

// "/reading/detail".
class ReadingDetailBinding : public Binding
{
public:
    void dependencies(const RouteInstance &) override { lazy<ReadingDetailController>(); }
};
