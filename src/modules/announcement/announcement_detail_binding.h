/*
 * Registers the detail page's controller lazily; the route instance passed in is not read here.
 */
#pragma once

#include "framework/binding.h"
#include "modules/announcement/announcement_detail_controller.h"

// "/announcementDetail/:id".
class AnnouncementDetailBinding : public Binding
{
public:
    void dependencies(const RouteInstance &) override { lazy<AnnouncementDetailController>(); }
};
