/*
 * Turns requests to open or close a route into pages on the attached view, and takes closed pages
 * down once the view is idle. An open passes through `perform`, which runs one job at a time, then
 * `build`, which runs the bindings and creates the page, then `show`, which changes `m_stack` and
 * calls the view. A closed route answers its opener in `leave` right away but stays in `m_closing`
 * until `flushClosed` deletes it after the transition. A view must be attached first; without one
 * an open resolves with an invalid value.
 */
#include "navigation.h"

#include "framework/clock.h"
#include "framework/memory_release.h"

#include "framework/registry.h"
#include "framework/route_page.h"

#include <QFile>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <exception>

Q_LOGGING_CATEGORY(lcNavigation, "queyan.Navigation")

namespace {
// An item that takes Esc itself (an overlay over the page, a field's open
// list) says so with a property `takesEscape`, true, on the focused item or
// an item around it.
bool focusTakesEscape(const QObject *watched)
{
    // Watching something other than a window gives null here, so the walk is skipped and the
    // answer is false.
    const auto *window = qobject_cast<const QQuickWindow *>(watched);
    for (const QQuickItem *item = window ? window->activeFocusItem() : nullptr; item; item = item->parentItem()) {
        if (item->property("takesEscape").toBool())
            return true;
    }
    return false;
}

// Esc and the mouse back button are the user's back request.
class BackRequestFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    // Installed on the window, so it sees a key or button before the items do. True swallows the
    // event, false lets it travel on to the focused item.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        Navigation &navigation = Navigation::instance();
        if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            // Plain Esc only: Shift+Esc, for one, goes on to the page.
            if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier)
                return false;
            // A menu or a list of a combo box closes on Esc by itself.
            if (navigation.hasForeignPopup() || focusTakesEscape(watched))
                return false;
            // Holding Esc must not empty the stack.
            if (!key->isAutoRepeat())
                navigation.requestBack();
            // Swallowed on auto-repeat too, so a held Esc does not reach the page as an ordinary
            // key.
            return true;
        }
        if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(event)->button() == Qt::BackButton) {
            navigation.requestBack();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

// The name `callView` looks up on the view at run time, so it must match a function there that
// takes the page and the transition. ReplaceAll leaves the switch for the last return, which gives
// every path a value.
const char *viewFunction(Navigation::Operation operation)
{
    switch (operation) {
    case Navigation::Operation::Push:
        return "pushPage";
    case Navigation::Operation::Replace:
        return "replaceTop";
    case Navigation::Operation::ReplaceAll:
        break;
    }
    return "replaceAll";
}
} // namespace

Navigation &Navigation::instance()
{
    // Created on first use and never deleted, so it is not torn down with the static objects when
    // the program ends.
    static Navigation *navigation = new Navigation;
    return *navigation;
}

Navigation::Navigation(QObject *parent) : QObject(parent)
{
    m_backFilter = new BackRequestFilter(this);
}

void Navigation::setRoutes(RouteTable table)
{
    m_table = std::move(table);
}

void Navigation::log(const QString &text, bool isError) const
{
    // A page that cannot be built is a fault worth seeing, whatever the writer does.
    if (isError)
        qCCritical(lcNavigation).noquote() << text;
    else if (m_log)
        m_log(text, false);
}

void Navigation::attach(QQuickItem *view)
{
    if (m_view == view)
        return;
    // The old view's signals are cut before its routes are closed, so nothing it emits while its
    // pages go comes back here. A view that was destroyed reads as null and skips this; its
    // `destroyed` signal has already run `reset`.
    if (m_view) {
        disconnect(m_view, nullptr, this, nullptr);
        reset();
    }
    m_view = view;
    if (!view) {
        watchWindow(nullptr);
        return;
    }
    // `busyChanged` belongs to the view's own type and not to QQuickItem, so it is connected by
    // name at run time.
    connect(view, SIGNAL(busyChanged()), this, SLOT(onViewBusyChanged()));
    connect(view, &QObject::destroyed, this, &Navigation::reset);
    connect(view, &QQuickItem::windowChanged, this, &Navigation::watchWindow);
    // The view may not be in a window yet; null is fine here, and `windowChanged` brings the
    // window later.
    watchWindow(view->window());
}

void Navigation::watchWindow(QQuickWindow *window)
{
    if (m_window == window)
        return;
    // One filter moves from window to window. A destroyed window reads as null, so there is
    // nothing to remove from it.
    if (m_window)
        m_window->removeEventFilter(m_backFilter);
    m_window = window;
    if (window)
        window->installEventFilter(m_backFilter);
}

bool Navigation::hasWindow() const
{
    return m_view && m_view->window();
}

QQuickWindow *Navigation::window() const
{
    return m_view ? m_view->window() : nullptr;
}

QCoro::Task<QVariant> Navigation::toNamed(const QString &name, const QVariant &arguments)
{
    // A QCoro task runs up to its first suspension when called, so the route is opened even if the
    // caller never awaits the result. The same goes for the three functions below.
    co_return co_await open(name, arguments, Operation::Push);
}

QCoro::Task<QVariant> Navigation::offNamed(const QString &name, const QVariant &arguments)
{
    co_return co_await open(name, arguments, Operation::Replace);
}

QCoro::Task<QVariant> Navigation::offAllNamed(const QString &name, const QVariant &arguments)
{
    co_return co_await open(name, arguments, Operation::ReplaceAll);
}

QCoro::Task<QVariant> Navigation::push(const QUrl &page, const QVariantMap &properties,
                                       PageTransition::Kind transition)
{
    co_return co_await openPage(page, properties, transition);
}

// Runs jobs one after another without nesting. If page A opens B while A is being built, B's job
// is queued, A is shown first, and B then goes on top of it. For B, `open` has by then returned a
// completion that is not resolved yet.
void Navigation::perform(std::function<void()> work)
{
    if (m_performing) {
        m_queue.append(std::move(work));
        return;
    }
    m_performing = true;
    work();
    // The flag stays set while the queue drains, so what a queued job asks for goes to the end and
    // requests keep their order.
    while (!m_queue.isEmpty())
        m_queue.takeFirst()();
    m_performing = false;
}

Completion<QVariant> Navigation::open(const QString &name, const QVariant &arguments, Operation operation)
{
    Completion<QVariant> done;
    if (!m_view) {
        log(u"导航尚未就绪，无法打开 " + name, true);
        done.resolve({});
        return done;
    }
    perform([this, name, arguments, operation, done] {
        // A prepared route was built with nobody awaiting it, so it gets its completion only now,
        // before `show` can put it on the stack.
        if (RouteInstance *ready = takePrepared(name, arguments)) {
            ready->setCompletion(done);
            show(ready, operation, PageTransition::Default);
            return;
        }
        // An unknown name still comes with an entry to show. The route keeps the name that was
        // asked for, while the page is the entry's.
        const RouteMatch match = m_table.match(name);
        if (match.unknown)
            log(u"未找到路由 " + name + u"，显示 " + match.entry->name);
        auto *route = new RouteInstance(name, match.entry->name, match.parameters, arguments, this);
        route->setCompletion(done);
        performOpen(route, match.entry, operation, PageTransition::Default, {});
    });
    return done;
}

void Navigation::prepare(const QString &name, const QVariant &arguments)
{
    if (!m_view)
        return;
    perform([this, name, arguments] {
        if (isPrepared(name, arguments))
            return;
        // At most one route is kept ready. The old one goes before the new name is matched, so
        // preparing an unknown name leaves none.
        dropPrepared();
        const RouteMatch match = m_table.match(name);
        if (match.unknown)
            return;
        auto *route = new RouteInstance(name, match.entry->name, match.parameters, arguments, this);
        // A failed build may already have registered things through its bindings; closing the
        // route removes them.
        if (!build(route, match.entry, {})) {
            closeRoute(route);
            return;
        }
        // Laid out at the size it will show at, so showing it lays out nothing.
        route->page()->setSize(m_view->size());
        m_prepared = route;
    });
}

RouteInstance *Navigation::takePrepared(const QString &name, const QVariant &arguments)
{
    // The exchange clears the member, so the route now belongs to the caller and a later
    // `dropPrepared` cannot delete it.
    if (isPrepared(name, arguments))
        return std::exchange(m_prepared, nullptr);
    // Another route goes first: what was built for later would be stale by then.
    dropPrepared();
    return nullptr;
}

bool Navigation::isPrepared(const QString &name, const QVariant &arguments) const
{
    return m_prepared && m_prepared->name() == name && m_prepared->arguments() == arguments;
}

void Navigation::dropPrepared()
{
    if (RouteInstance *route = std::exchange(m_prepared, nullptr))
        closeRoute(route);
}

// Opens a page outside the route table. Only named opens take or drop a prepared route, so one
// that is waiting survives this.
Completion<QVariant> Navigation::openPage(const QUrl &page, const QVariantMap &properties,
                                          PageTransition::Kind transition)
{
    Completion<QVariant> done;
    if (!m_view) {
        log(u"导航尚未就绪，无法打开 " + page.toString(), true);
        done.resolve({});
        return done;
    }
    perform([this, page, properties, transition, done] {
        auto *route = new RouteInstance(QString(), QString(), {}, {}, this);
        route->setCompletion(done);
        // A local entry is enough: `performOpen` uses it before it returns and `show` does not
        // keep it. It has no bindings and no property function, so `properties` reach the page.
        RouteEntry entry{.name = QString(), .page = page};
        performOpen(route, &entry, Operation::Push, transition, properties);
    });
    return done;
}

void Navigation::performOpen(RouteInstance *route, const RouteEntry *entry, Operation operation,
                             PageTransition::Kind transition, const QVariantMap &properties)
{
    // Built before the stack is touched, so a replacement that fails leaves the current page where
    // it was. The opener is answered before the route is deleted, as the completion is read from
    // it.
    if (!build(route, entry, properties)) {
        route->completion().resolve({});
        closeRoute(route);
        return;
    }
    show(route, operation, transition);
}

bool Navigation::build(RouteInstance *route, const RouteEntry *entry, const QVariantMap &properties)
{
    {
        // What the bindings register while this scope lives belongs to the route, and `closeRoute`
        // removes it by that owner. The block ends the scope before the page is created.
        Registry::OwnerScope scope(route->owner());
        for (const BindingPtr &binding : entry->bindings) {
            try {
                binding->dependencies(*route);
            } catch (const std::exception &e) {
                // One failing binding does not stop the others, and the page is still built
                // afterwards.
                log(u"路由 " + route->name() + u" 的绑定失败: " + QString::fromUtf8(e.what()), true);
            }
        }
    }
    // Asked after the bindings have run, so it can use what they registered. An entry with this
    // function ignores `properties`.
    const QVariantMap values = entry->pageProperties ? entry->pageProperties(*route) : properties;
    QQuickItem *page = createPage(entry->page, route, values);
    if (!page)
        return false;
    route->setPage(page);
    return true;
}

void Navigation::show(RouteInstance *route, Operation operation, PageTransition::Kind transition)
{
    QQuickItem *page = route->page();
    // Read before the stack changes; afterwards it would name the new route.
    const QString previous = currentRoute();
    QList<Entry> removed;
    if (operation == Operation::Replace && !m_stack.isEmpty())
        removed.append(m_stack.takeLast());
    else if (operation == Operation::ReplaceAll)
        removed = std::exchange(m_stack, {});
    // With nothing to replace, the view must push: `offNamed` on an empty stack calls `pushPage`,
    // not `replaceTop`.
    if (operation != Operation::Push && removed.isEmpty())
        operation = Operation::Push;
    m_stack.append({route, transition});
    callView(viewFunction(operation), page, transition);
    log((operation == Operation::Push ? u"打开路由 " : u"替换为路由 ") + route->name());
    // The new route is on the stack and in the view before the old openers are answered, so one
    // that resumes here finds the new route current. With three routes open, ReplaceAll leaves one
    // entry in `m_stack` and sends three through here.
    for (const Entry &gone : std::as_const(removed))
        leave(gone, {});
    setCurrentChanged(previous);
}

QQuickItem *Navigation::createPage(const QUrl &url, RouteInstance *route, const QVariantMap &properties)
{
    // The route is attached before the properties are set and creation completes, so the page's
    // bindings can already find it.
    QObject *object = createObject(url, [&](QQmlComponent *component, QObject *created) {
        if (RoutePageAttached *attached = RoutePage::of(created, true))
            attached->setRoute(route);
        setDeclaredProperties(component, created, properties);
    });
    auto *item = qobject_cast<QQuickItem *>(object);
    // The file loaded but its root is not a visual item. It is deleted here and the open fails as
    // if nothing had been created.
    if (object && !item) {
        log(url.toString() + u" 不是页面", true);
        delete object;
    }
    if (item) {
        m_pageUrls.insert(item, url);
        // Covers a page deleted by someone else. `closeRoute` takes the entry out beforehand, and
        // removing it twice does no harm. The captured pointer serves as a key and is not
        // followed.
        connect(item, &QObject::destroyed, this, [this, item] { m_pageUrls.remove(item); });
    }
    return item;
}

void Navigation::setDeclaredProperties(QQmlComponent *component, QObject *object, const QVariantMap &properties)
{
    // A page gets only the values it declares; others would be warnings.
    QVariantMap declared;
    for (auto it = properties.cbegin(); it != properties.cend(); ++it) {
        if (object->metaObject()->indexOfProperty(it.key().toUtf8().constData()) >= 0)
            declared.insert(it.key(), it.value());
    }
    component->setInitialProperties(object, declared);
}

void Navigation::precompile(const QString &name)
{
    QQmlEngine *engine = qmlEngine(m_view);
    const RouteMatch match = m_table.match(name);
    if (!engine || !match.entry || match.unknown)
        return;
    QList<QUrl> pages{match.entry->page};
    pages.append(match.entry->builtWith);
    // A resource is tested through its file path: `qrc:/a/B.qml` becomes `:/a/B.qml`. For other
    // schemes only the address itself is checked.
    for (const QUrl &url : std::as_const(pages)) {
        // A page not built yet is no error here; opening it says so.
        const bool exists = url.scheme() == u"qrc" ? QFile::exists(u':' + url.path()) : url.isValid();
        // An address that already has a living component is skipped; one whose component has been
        // deleted reads as null and may be compiled again.
        if (url.isEmpty() || !exists || m_components.value(url) || m_precompiled.value(url))
            continue;
        m_precompiled.insert(url, new QQmlComponent(engine, url, QQmlComponent::Asynchronous, m_view));
    }
}

QQmlComponent *Navigation::component(const QUrl &url)
{
    if (QQmlComponent *cached = m_components.value(url))
        return cached;
    QQmlEngine *engine = qmlEngine(m_view);
    if (!engine || url.isEmpty())
        return nullptr;
    // Used only once it has finished loading. If it is still compiling, a second component is made
    // below so the open need not wait for it; `releaseComponent` then keeps both.
    if (QQmlComponent *ahead = m_precompiled.value(url); ahead && ahead->isReady()) {
        m_components.insert(url, ahead);
        return ahead;
    }
    // Components die with the view, so none outlives its engine.
    auto *component = new QQmlComponent(engine, url, QQmlComponent::PreferSynchronous, m_view);
    // The synchronous mode is a preference, so a component may still be loading without an error.
    // That counts as a failure too, since the object is needed now.
    if (component->isError() || !component->isReady()) {
        log(u"无法加载 " + url.toString() + u": " + component->errorString(), true);
        delete component;
        return nullptr;
    }
    m_components.insert(url, component);
    return component;
}

// Creates in two steps so that `beforeComplete` can set properties while the object exists but its
// bindings and completion handlers have not run. Values set later would miss required properties
// and the first evaluation.
QObject *Navigation::createObject(const QUrl &url,
                                  const std::function<void(QQmlComponent *, QObject *)> &beforeComplete)
{
    QQmlComponent *component = this->component(url);
    if (!component)
        return nullptr;
    QObject *object = component->beginCreate(qmlContext(m_view));
    if (!object) {
        log(u"无法创建 " + url.toString() + u": " + component->errorString(), true);
        return nullptr;
    }
    // Keeps the QML garbage collector from deleting the object; whoever called this must delete it
    // or give it a parent.
    QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
    beforeComplete(component, object);
    component->completeCreate();
    return object;
}

bool Navigation::callView(const char *function, QQuickItem *item, PageTransition::Kind transition)
{
    if (!m_view)
        return false;
    // Functions written in QML take untyped arguments as QVariant, so both are wrapped, the
    // transition as an int.
    return QMetaObject::invokeMethod(m_view, function, Q_ARG(QVariant, QVariant::fromValue(item)),
                                     Q_ARG(QVariant, QVariant(int(transition))));
}

void Navigation::leave(const Entry &entry, const QVariant &result)
{
    if (!entry.route)
        return;
    log(u"关闭路由 " + entry.route->name());
    // The opener is answered now, while the page may still be moving out; the page and its
    // registrations go in a later flush.
    entry.route->completion().resolve(result);
    m_closing.append(entry.route);
    scheduleFlush();
}

bool Navigation::back(const QVariant &result)
{
    // While another request runs, this one waits its turn. True then says that it was taken, not
    // that something closed.
    if (m_performing) {
        perform([this, result] { back(result); });
        return true;
    }
    if (!m_popups.isEmpty()) {
        Popup &top = m_popups.last();
        // The result is only stored; `onPopupClosed` hands it over once the frame reports itself
        // closed. Until then the popup stays on top, so another `back` meets the same one and
        // overwrites its result.
        top.result = result;
        if (top.frame)
            QMetaObject::invokeMethod(top.frame, "close");
        return true;
    }
    // With two pages the upper one goes; with one left nothing happens and the answer is false.
    if (m_stack.size() < 2)
        return false;
    const QString previous = currentRoute();
    const Entry top = m_stack.takeLast();
    // Leaves with the transition it was opened with.
    callView("popTop", nullptr, top.transition);
    leave(top, result);
    setCurrentChanged(previous);
    return true;
}

void Navigation::requestBack()
{
    // A popup closes without asking the page beneath it. Only this function asks `canPop`: code
    // that calls `back` directly pops even a page that refuses.
    if (!m_popups.isEmpty() || m_stack.isEmpty()) {
        back();
        return;
    }
    RouteInstance *top = m_stack.last().route;
    RoutePageAttached *attached = top ? RoutePage::of(top->page(), false) : nullptr;
    if (attached && !attached->canPop()) {
        Q_EMIT attached->popRefused();
        return;
    }
    back();
}

bool Navigation::canPop() const
{
    return m_stack.size() > 1;
}

QString Navigation::currentRoute() const
{
    RouteInstance *top = current();
    return top ? top->name() : QString();
}

RouteInstance *Navigation::current() const
{
    return m_stack.isEmpty() ? nullptr : m_stack.last().route.data();
}

QList<RouteInstance *> Navigation::stack() const
{
    QList<RouteInstance *> routes;
    for (const Entry &entry : m_stack)
        routes.append(entry.route);
    return routes;
}

void Navigation::setCurrentChanged(const QString &previous)
{
    // Set before the signal, because both the current and the previous route are announced by it.
    m_previous = previous;
    Q_EMIT routeChanged();
}

bool Navigation::isSettled() const
{
    const bool busy = m_view && m_view->property("busy").toBool();
    return !busy && !m_flushQueued && m_closing.isEmpty();
}

void Navigation::onViewBusyChanged()
{
    scheduleFlush();
}

void Navigation::scheduleFlush()
{
    // Several closings share one flush: ReplaceAll over three routes calls this three times and
    // queues one turn.
    if (m_flushQueued)
        return;
    m_flushQueued = true;
    // Never inside the view's own signal or a page's handler.
    Timers::nextTurn(this, [this] {
        // Cleared first, so a closing during the flush can queue another and `isSettled` can
        // become true within it.
        m_flushQueued = false;
        flushClosed();
    });
}

void Navigation::flushClosed()
{
    if (m_view && m_view->property("busy").toBool())
        return; // busyChanged brings us back
    // Taken out as a whole, so a route that closes while these are deleted waits for the next
    // flush instead of changing the list being walked.
    const auto closing = std::exchange(m_closing, {});
    for (const QPointer<RouteInstance> &route : closing)
        closeRoute(route);
    if (isSettled())
        Q_EMIT settled();
}

void Navigation::closeRoute(RouteInstance *route)
{
    if (!route)
        return;
    // The page goes first, so no binding of it sees its controller vanish.
    const QUrl url = m_pageUrls.take(route->page());
    // The address was taken from the map first, so this page no longer counts as a user of its
    // component. The registrations go next, while the route can still name its owner, and the
    // component last, after the page built from it.
    delete route->page();
    Registry::instance().removeOwnedBy(route->owner());
    delete route;
    releaseComponent(url);
    scheduleMemoryRelease();
}

void Navigation::releaseComponent(const QUrl &url)
{
    // A page that another open route shows, or one compiled ahead with the
    // shell, keeps its component; any other is compiled again when next opened.
    if (url.isEmpty() || m_precompiled.value(url)
        || std::find(m_pageUrls.cbegin(), m_pageUrls.cend(), url) != m_pageUrls.cend())
        return;
    // With two open pages of one address, closing the first finds the other in `m_pageUrls` and
    // returns above; closing the second gets here.
    delete m_components.take(url).data();
}

// Each closing starts the wait anew. With pages closing at 0 and 300 ms, the release runs once, at
// 800 ms.
void Navigation::scheduleMemoryRelease()
{
    // Once the pages have stopped closing: the engine drops the compiled
    // types that no component holds any more, and the allocator hands its
    // free pages back to the system.
    delete m_memoryRelease.data();
    m_memoryRelease = Timers::after(MemoryRelease::afterClosingMs, this, [this] {
        if (QQmlEngine *engine = m_view ? qmlEngine(m_view) : nullptr) // the view may have gone with its window
            engine->trimComponentCache();
        MemoryRelease::returnFreeHeap();
    });
}

QObject *Navigation::rootScope()
{
    if (!m_rootScope)
        m_rootScope = new QObject(this);
    return m_rootScope;
}

void Navigation::reset()
{
    // First, so that no awaiting caller resumed below goes on with its work.
    delete m_rootScope.data();
    dropPrepared();
    // The list is emptied before any frame is deleted, so the `destroyed` signal finds no popup in
    // `onPopupClosed` and no completion is resolved twice.
    for (const Popup &popup : std::exchange(m_popups, {})) {
        popup.completion.resolve({});
        delete popup.frame.data();
    }
    QList<Entry> stack = std::exchange(m_stack, {});
    // From the top down, so a page goes before the one that opened it. Nothing waits for a
    // transition here.
    while (!stack.isEmpty()) {
        const Entry entry = stack.takeLast();
        if (entry.route) {
            entry.route->completion().resolve({});
            m_closing.append(entry.route);
        }
    }
    // Also holds routes closed earlier whose pages were still waiting for a flush.
    for (const QPointer<RouteInstance> &route : std::exchange(m_closing, {}))
        closeRoute(route);
    m_queue.clear();
    m_previous.clear();
    Q_EMIT routeChanged();
    Q_EMIT popupsChanged();
}

void Navigation::setAnimated(bool animated)
{
    if (m_animated == animated)
        return;
    m_animated = animated;
    Q_EMIT animatedChanged();
}
