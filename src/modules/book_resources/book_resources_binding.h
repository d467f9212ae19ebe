/*
 * Registers BookResourcesController through lazy for its route, without using the RouteInstance it
 * is handed.
 */
#pragma once

#include "framework/binding.h"
#include "modules/book_resources/book_resources_controller.h"

// "/book-resources".
class BookResourcesBinding : public Binding
{
public:
    void dependencies(const RouteInstance &) override { lazy<BookResourcesController>(); }
};
