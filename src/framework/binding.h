#pragma once

#include "framework/registry.h"
#include "framework/route_instance.h"

#include <memory>

// What a route registers when it opens. The navigation runs `dependencies`
// inside an owner scope of the route, so everything registered here goes when
// the route leaves the stack, except permanent registrations. Several routes
// may share one binding; a registration that already exists is kept.
class Binding
{
public:
    virtual ~Binding() = default;
    virtual void dependencies(const RouteInstance &route) = 0;

protected:
    // Created and started at the first lookup.
    template<typename T, typename F>
    static void lazy(F factory, const Registry::Options &options = {})
    {
        Registry::instance().lazyPut<T>(std::move(factory), options);
    }
    template<typename T>
    static void lazy()
    {
        lazy<T>([] { return new T; });
    }
    // Created now; an instance already registered stays and the new one is dropped.
    template<typename T>
    static T *put(T *object)
    {
        return Registry::instance().put<T>(object);
    }
    // As put, and it survives every route change.
    template<typename T>
    static T *putPermanent(T *object)
    {
        return Registry::instance().put<T>(object, {.permanent = true});
    }
};

using BindingPtr = std::shared_ptr<Binding>;
