#pragma once

#include "framework/registry.h"
#include "framework/route_instance.h"

#include <QList>

#include <functional>
#include <memory>
#include <type_traits>

// What a route registers when it opens. The navigation runs `dependencies`
// inside an owner scope of the route, so everything registered goes when the
// route leaves the stack, except permanent registrations. Several routes may
// share one binding; a registration that already exists is kept and shared.
//
// Bindings are built from registrations, not written as classes:
//
//   const BindingPtr authBinding = makeBinding({
//       bind::put<LoginController>(),
//       bind::lazy<LanguageController>([](const RouteInstance &route) { return new LanguageController(...); }),
//       bind::permanent<FeedsController>(),
//   });
class Binding
{
public:
    using Registration = std::function<void(const RouteInstance &)>;

    explicit Binding(QList<Registration> registrations = {}) : m_registrations(std::move(registrations)) {}
    virtual ~Binding() = default;

    virtual void dependencies(const RouteInstance &route)
    {
        for (const Registration &registration : m_registrations)
            registration(route);
    }

private:
    QList<Registration> m_registrations;
};

using BindingPtr = std::shared_ptr<Binding>;

inline BindingPtr makeBinding(QList<Binding::Registration> registrations)
{
    return std::make_shared<Binding>(std::move(registrations));
}

namespace bind {

namespace detail {
// A factory may take the opened route or nothing.
template<typename T, typename F>
T *create(const F &factory, const RouteInstance &route)
{
    if constexpr (std::is_invocable_v<const F &, const RouteInstance &>)
        return factory(route);
    else
        return factory();
}

template<typename T>
T *makeDefault()
{
    return new T;
}
} // namespace detail

// Created and started at its first lookup (normally when the page is built).
// A factory that takes the route sees the route that registered it.
template<typename T, typename F>
Binding::Registration lazy(F factory, Registry::Options options = {})
{
    return [factory, options](const RouteInstance &route) {
        if constexpr (std::is_invocable_v<F &, const RouteInstance &>) {
            QPointer<const RouteInstance> opened = &route;
            Registry::instance().lazyPut<T>(
                [factory, opened]() -> T * { return opened ? factory(*opened) : nullptr; }, options);
        } else {
            Registry::instance().lazyPut<T>(factory, options);
        }
    };
}
template<typename T>
Binding::Registration lazy(Registry::Options options = {})
{
    return lazy<T>(&detail::makeDefault<T>, options);
}

// As lazy, for a page that every opening builds anew: a registration of T
// that an earlier opening left (its route further down the stack) goes first.
template<typename T, typename F>
Binding::Registration fresh(F factory)
{
    return [factory](const RouteInstance &route) {
        Registry::instance().remove<T>({}, true);
        lazy<T>(factory)(route);
    };
}

// Created now, unless one is registered already: then the factory never runs
// and the registered instance is shared with this route.
template<typename T, typename F>
Binding::Registration put(F factory, Registry::Options options = {})
{
    return [factory, options](const RouteInstance &route) {
        Registry::instance().putOrFind<T>([&] { return detail::create<T>(factory, route); }, options);
    };
}
template<typename T>
Binding::Registration put(Registry::Options options = {})
{
    return put<T>(&detail::makeDefault<T>, options);
}

// As put, and it survives every route change.
template<typename T, typename F>
Binding::Registration permanent(F factory)
{
    return put<T>(std::move(factory), {.permanent = true});
}
template<typename T>
Binding::Registration permanent()
{
    return put<T>(Registry::Options{.tag = {}, .permanent = true, .recreatable = false});
}

} // namespace bind
