/*
 * Registers the announcement list's controller lazily, without reading anything from the route
 * instance.
 */
#pragma once

#include "framework/binding.h"
#include "modules/announcement/announcement_controller.h"

// "/announcement".
class AnnouncementBinding : public Binding
{
public:
    void dependencies(const RouteInstance &) override { lazy<AnnouncementController>(); }
};
