/*
 * Keeps objects under string keys, each entry with the owners using it and a running number for
 * its age. Registering either adopts and starts an object at once or stores a factory that
 * lookup() runs on first need. The active owner is shared state that OwnerScope sets and puts
 * back, so registrations pick it up without being passed one. Removal detaches the object from its
 * entry first, then closes it and leaves its deletion to the event loop.
 */
#include "registry.h"

#include "framework/controller.h"

#include <QQmlEngine>

#include <algorithm>

namespace {
// 0 means no scope is active; newOwner() counts up before returning, so the first owner is 1.
quint64 currentOwner = 0;
quint64 lastOwner = 0;
} // namespace

Registry &Registry::instance()
{
    // Never deleted, so no destructor runs during static teardown; clear() is what empties it.
    static Registry *registry = new Registry;
    return *registry;
}

Registry *Registry::create(QQmlEngine *, QJSEngine *)
{
    Registry *registry = &instance();
    // Without this the QML engine would own the singleton and delete it along with itself.
    QQmlEngine::setObjectOwnership(registry, QQmlEngine::CppOwnership);
    return registry;
}

QString Registry::makeKey(const QString &typeName, const QString &tag)
{
    // "LoginController" with tag "a" gives "LoginController#a"; without a tag it stays
    // "LoginController".
    return tag.isEmpty() ? typeName : typeName + u'#' + tag;
}

quint64 Registry::newOwner()
{
    return ++lastOwner;
}

Registry::OwnerScope::OwnerScope(quint64 owner) : m_previous(currentOwner)
{
    currentOwner = owner;
}

Registry::OwnerScope::~OwnerScope()
{
    // Putting the previous owner back lets scopes nest.
    currentOwner = m_previous;
}

void Registry::adopt(QObject *object)
{
    // The registry owns what it holds; QML must never collect it.
    object->setParent(nullptr);
    QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
}

QObject *Registry::putObject(const QString &key, QObject *object, const Options &options)
{
    if (!object)
        return lookup(key);
    // lookup() runs a waiting factory, so a lazy registration wins over the new object too. The
    // loser is deleted here, so callers must go on with the returned pointer.
    if (QObject *existing = lookup(key)) {
        if (existing != object)
            delete object;
        shareWithCurrentOwner(key);
        return existing;
    }
    adopt(object);
    Entry &entry = m_entries[key];
    entry.object = object;
    entry.factory = nullptr;
    entry.owners = currentOwner ? QList<quint64>{currentOwner} : QList<quint64>{};
    entry.permanent = options.permanent;
    entry.recreatable = false;
    entry.order = ++m_order;
    // Started only once the entry is filled, so a lookup from start() finds it. `entry` must not
    // be used after this: registering more can rehash the table.
    if (auto *controller = qobject_cast<Controller *>(object))
        controller->start();
    Q_EMIT registrationsChanged();
    return object;
}

void Registry::lazyPutFactory(const QString &key, Factory factory, const Options &options)
{
    if (m_entries.contains(key)) {
        shareWithCurrentOwner(key);
        return;
    }
    Entry &entry = m_entries[key];
    entry.factory = std::move(factory);
    entry.owners = currentOwner ? QList<quint64>{currentOwner} : QList<quint64>{};
    entry.permanent = options.permanent;
    entry.recreatable = options.recreatable;
    entry.order = ++m_order;
    Q_EMIT registrationsChanged();
}

void Registry::shareWithCurrentOwner(const QString &key)
{
    auto it = m_entries.find(key);
    // An entry without owners is app-wide; adding one would make it go with that route.
    if (currentOwner == 0 || it == m_entries.end() || it->owners.isEmpty() || it->owners.contains(currentOwner))
        return;
    it->owners.append(currentOwner);
}

QObject *Registry::lookup(const QString &key)
{
    auto it = m_entries.find(key);
    if (it == m_entries.end())
        return nullptr;
    // The QPointer turns null when the object is deleted elsewhere, and a kept factory then runs
    // again.
    if (it->object)
        return it->object;
    if (!it->factory)
        return nullptr;
    QObject *object = it->factory();
    if (!object)
        return nullptr;
    adopt(object);
    // The factory may have registered things itself; look the entry up again.
    it = m_entries.find(key);
    if (it == m_entries.end()) {
        delete object;
        return nullptr;
    }
    // Stored before start(), or a lookup of the same key from there would run the factory again.
    it->object = object;
    if (auto *controller = qobject_cast<Controller *>(object))
        controller->start();
    return object;
}

bool Registry::contains(const QString &key) const
{
    auto it = m_entries.constFind(key);
    return it != m_entries.constEnd() && (it->object || it->factory);
}

QObject *Registry::find(const QString &typeName, const QString &tag)
{
    return lookup(makeKey(typeName, tag));
}

bool Registry::isRegistered(const QString &typeName, const QString &tag) const
{
    return contains(makeKey(typeName, tag));
}

void Registry::release(QObject *object)
{
    if (!object)
        return;
    if (auto *controller = qobject_cast<Controller *>(object))
        controller->close();
    // Pages may still hold the object for the rest of this turn of the loop.
    object->deleteLater();
}

bool Registry::removeKey(const QString &key, bool force)
{
    auto it = m_entries.find(key);
    if (it == m_entries.end())
        return false;
    if (it->permanent && !force)
        return false;
    QPointer<QObject> object = it->object;
    // The entry keeps its owners and order, so the next lookup builds a fresh object that still
    // goes with its route.
    if (it->recreatable && it->factory) {
        it->object = nullptr;
    } else {
        m_entries.erase(it);
    }
    release(object);
    Q_EMIT registrationsChanged();
    return true;
}

void Registry::removeOwnedBy(quint64 owner)
{
    if (owner == 0)
        return;
    QList<QPair<quint64, QString>> owned;
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        // removeOne() also does the removal: with owners {3, 5}, closing 3 leaves {5} and the
        // entry stays; closing 5 empties it. App-wide entries have nothing to remove and are
        // skipped.
        if (it->permanent || !it->owners.removeOne(owner))
            continue;
        // Another open route still uses it.
        if (it->owners.isEmpty())
            owned.append({it->order, it.key()});
    }
    // Newest first, so a controller closes before the services it was built over.
    std::sort(owned.begin(), owned.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    // Closing an object may change the table, so the keys were gathered first and each is looked
    // up afresh.
    for (const auto &[order, key] : owned) {
        auto it = m_entries.find(key);
        if (it == m_entries.end())
            continue;
        QPointer<QObject> object = it->object;
        m_entries.erase(it);
        release(object);
    }
    if (!owned.isEmpty())
        Q_EMIT registrationsChanged();
}

void Registry::clear()
{
    QList<QPair<quint64, QString>> all;
    for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it)
        all.append({it->order, it.key()});
    std::sort(all.begin(), all.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    // Neither the permanent flag nor the owners are checked here.
    for (const auto &[order, key] : all) {
        auto it = m_entries.find(key);
        if (it == m_entries.end())
            continue;
        QPointer<QObject> object = it->object;
        m_entries.erase(it);
        release(object);
    }
    Q_EMIT registrationsChanged();
}

QStringList Registry::madeKeys() const
{
    QStringList made;
    for (const QString &key : keys()) {
        // Reads the entry directly, because lookup() would create the instance it asks about.
        if (m_entries.value(key).object)
            made.append(key);
    }
    return made;
}

QStringList Registry::keys() const
{
    QList<QPair<quint64, QString>> all;
    for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it)
        all.append({it->order, it.key()});
    // The hash has no order of its own; sorting by the running number lists the oldest
    // registration first.
    std::sort(all.begin(), all.end());
    QStringList result;
    for (const auto &entry : all)
        result.append(entry.second);
    return result;
}
