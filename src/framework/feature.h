#pragma once

#include "framework/binding.h"
#include "framework/registry.h"
#include "framework/result.h"
#include "framework/route_table.h"
#include "framework/startup_slot.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

// An app-wide service and its place in the start-up order. `start` registers
// it; only the awaited rows of the order (the store, the speech settings, the
// package information) need more than a registration, hence the task.
struct AppService
{
    StartupSlot slot;
    std::function<QCoro::Task<Status>()> start;

    // The usual kinds of registration, as one-liners.
    template<typename T>
    static AppService put(StartupSlot slot, std::function<T *()> factory = [] { return new T; })
    {
        return {slot, [factory]() -> QCoro::Task<Status> {
                    Registry::instance().put<T>(factory());
                    co_return Status::success();
                }};
    }
    template<typename T>
    static AppService putOrFind(StartupSlot slot, std::function<T *()> factory = [] { return new T; })
    {
        return {slot, [factory]() -> QCoro::Task<Status> {
                    Registry::instance().putOrFind<T>(factory);
                    co_return Status::success();
                }};
    }
    // Registered in its place of the order and made when first asked: a
    // service that does nothing by itself until someone needs it.
    template<typename T>
    static AppService onDemand(StartupSlot slot, std::function<T *()> factory = [] { return new T; })
    {
        return {slot, [factory]() -> QCoro::Task<Status> {
                    Registry::instance().lazyPut<T>(factory);
                    co_return Status::success();
                }};
    }
    // As onDemand, and made again by the next ask after a removal.
    template<typename T>
    static AppService lazy(StartupSlot slot, std::function<T *()> factory = [] { return new T; })
    {
        return {slot, [factory]() -> QCoro::Task<Status> {
                    Registry::instance().lazyPut<T>(factory, {.recreatable = true});
                    co_return Status::success();
                }};
    }
    static AppService call(StartupSlot slot, std::function<void()> step)
    {
        return {slot, [step]() -> QCoro::Task<Status> {
                    step();
                    co_return Status::success();
                }};
    }
};

// One tab of the home shell that a feature fills: its page and the bindings
// that "/home" runs for it.
struct HomeTab
{
    int index = 0;
    QUrl page{};
    QList<BindingPtr> bindings{};
    // Starts reloading the tab's data; nothing when its controller is not there.
    std::function<std::optional<QCoro::Task<>>()> refresh{};
    // The shell made this tab the current one (not run while it stays current).
    std::function<void()> selected{};

    // The tabs of the running program, in index order; the app sets them
    // when it builds the route table, the home shell reads them.
    static const QList<HomeTab> &all();
    static void setAll(QList<HomeTab> tabs);
    static const HomeTab *at(int index);
};

// A cache that a feature keeps and the program's cache clearing empties. The
// feature names its cache ("wordBooks"); the clearing names the cache, never
// the feature that keeps it, and the kit knows no names.
struct CacheHook
{
    QString cache;
    // Empties the cache; nothing when its holder is not there now (a page
    // controller that is not registered), so there was nothing to clear.
    std::function<std::optional<Status>()> clear;
};

// What a feature brings, said in one place: src/modules/<folder>/<folder>_feature.cpp
// returns it from <folder>Feature(), and src/app lists the features. The app
// builds the route table, the start-up registration, the home tabs, the
// session hooks and the cache hooks from these descriptors.
struct Feature
{
    using PageValues = std::function<QVariantMap(const RouteInstance &)>;

    // The QML module of the feature's pages, as in "Queyan.Feeds".
    QString module;
    QList<RouteEntry> routes;
    QList<AppService> services;
    std::optional<HomeTab> homeTab;
    // After a sign-in, awaited in feature order before the session logs that
    // the refresh is done; keep long work in the background.
    std::function<QCoro::Task<>()> onSignIn;
    // During sign-out, after the session itself is cleared.
    std::function<void()> onSignOut;
    // The caches it keeps (FeatureCaches runs them).
    QList<CacheHook> caches;

    explicit Feature(QString moduleUri) : module(std::move(moduleUri)) {}

    // The URL of one of the feature's pages, e.g. page("FeedsPage").
    QUrl page(const QString &name) const;
    // A row of the route table: its name, its Chinese title, its page. A page
    // file that does not exist yet shows the placeholder page, which names it.
    RouteEntry route(const QString &name, const QString &title, const QString &page,
                     QList<BindingPtr> bindings = {}, PageValues values = {}) const;
    // As route, for a page of the root navigator.
    RouteEntry rootRoute(const QString &name, const QString &title, const QString &page,
                         QList<BindingPtr> bindings = {}) const;
};
