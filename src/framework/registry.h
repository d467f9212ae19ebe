#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <qqmlintegration.h>

#include <functional>

class QQmlEngine;
class QJSEngine;

// The registry of instances: app-wide services and the controllers of open
// routes, keyed by class name and an optional tag.
//
// Kinds of registration:
//   put          register and start now; an existing registration wins and the
//                new instance is dropped
//   putOrFind    like put, but the factory runs only when nothing is registered
//   lazyPut      keep a factory; the first lookup creates and starts the
//                instance; with `recreatable` a lookup after removal creates a
//                fresh one
//   tag          any of the above under type + tag; lookups give the same tag
//   permanent    never removed by a route closing (only by a forced removal)
//
// Registrations made while an OwnerScope is active belong to that owner (a
// route) and go with it, unless permanent. A route that registers what another
// route already registered shares it: it goes when the last of them closes, so
// a page never loses the controller it is using because the route that first
// made it closed first. Registrations made outside any scope (app-wide ones)
// never go with a route. Lookups return nullptr for "missing"; callers cope.
class Registry : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    struct Options
    {
        QString tag{};
        bool permanent = false;
        bool recreatable = false;
    };
    using Factory = std::function<QObject *()>;

    static Registry &instance();
    static Registry *create(QQmlEngine *, QJSEngine *);

    template<typename T>
    T *put(T *object, const Options &options = {})
    {
        return static_cast<T *>(putObject(keyOf<T>(options.tag), object, options));
    }

    template<typename T, typename F>
    T *putOrFind(F factory, const Options &options = {})
    {
        const QString key = keyOf<T>(options.tag);
        if (QObject *found = lookup(key)) {
            shareWithCurrentOwner(key);
            return static_cast<T *>(found);
        }
        return static_cast<T *>(putObject(key, static_cast<T *>(factory()), options));
    }

    template<typename T, typename F>
    void lazyPut(F factory, const Options &options = {})
    {
        lazyPutFactory(keyOf<T>(options.tag), [factory]() -> QObject * { return static_cast<T *>(factory()); },
                       options);
    }

    // The instance, created first when only a factory is registered; nullptr when missing.
    template<typename T>
    T *find(const QString &tag = {})
    {
        return static_cast<T *>(lookup(keyOf<T>(tag)));
    }

    template<typename T>
    bool isRegistered(const QString &tag = {}) const
    {
        return contains(keyOf<T>(tag));
    }

    // Removes the registration and runs the close hook once. A permanent one
    // is removed only when forced. A recreatable factory stays registered.
    template<typename T>
    bool remove(const QString &tag = {}, bool force = false)
    {
        return removeKey(keyOf<T>(tag), force);
    }

    // For QML: `Registry.find("LoginController")`.
    Q_INVOKABLE QObject *find(const QString &typeName, const QString &tag = {});
    Q_INVOKABLE bool isRegistered(const QString &typeName, const QString &tag = {}) const;

    bool removeKey(const QString &key, bool force = false);
    // Removes every non-permanent registration that `owner` made.
    void removeOwnedBy(quint64 owner);
    // Forced removal of everything, newest first (end of a test, end of the process).
    void clear();

    // Every key registered now (also for the page benchmark).
    Q_INVOKABLE QStringList keys() const;
    // The keys whose instance stands now: a lazy registration that nobody
    // looked up yet is registered but not made.
    QStringList madeKeys() const;
    QObject *lookup(const QString &key);
    bool contains(const QString &key) const;

    static quint64 newOwner();

    // Registrations made while the scope lives belong to `owner`.
    class OwnerScope
    {
    public:
        explicit OwnerScope(quint64 owner);
        ~OwnerScope();
        OwnerScope(const OwnerScope &) = delete;
        OwnerScope &operator=(const OwnerScope &) = delete;

    private:
        quint64 m_previous;
    };

    template<typename T>
    static QString keyOf(const QString &tag = {})
    {
        return makeKey(QString::fromLatin1(T::staticMetaObject.className()), tag);
    }
    static QString makeKey(const QString &typeName, const QString &tag);

Q_SIGNALS:
    void registrationsChanged();

private:
    // Private, so QML builds its singleton through create() (Qt 6.4 prefers a
    // public default constructor and would make a second, empty registry).
    Registry() = default;

    struct Entry
    {
        QPointer<QObject> object;
        Factory factory;
        // Empty for app-wide registrations.
        QList<quint64> owners;
        bool permanent = false;
        bool recreatable = false;
        quint64 order = 0;
    };

    QObject *putObject(const QString &key, QObject *object, const Options &options);
    void lazyPutFactory(const QString &key, Factory factory, const Options &options);
    void adopt(QObject *object);
    void shareWithCurrentOwner(const QString &key);
    void release(QObject *object);

    QHash<QString, Entry> m_entries;
    quint64 m_order = 0;
};

// How each kind of object is reached, one way each:
//   app-wide services (registered at start-up)   T::to(), through this mixin
//   page controllers (registered by a route)     Registry::instance().find<T>() / Registry.find("T")
//   process singletons outside the registry      T::instance() (Registry, Navigation, HttpUtils, ...)
// `class DeepLinkService : public Controller, public AppWide<DeepLinkService>`;
// to() is nullptr while the service is not registered. Start-up registers
// app-wide services from the descriptors; ensure() is for the few whose first
// user may come without start-up or before their slot (a QML singleton of a
// bare engine, a step allowed to register its service itself): it returns
// the registered one, else registers one for good.
template<typename T>
struct AppWide
{
    static T *to() { return Registry::instance().find<T>(); }
    template<typename F>
    static T *ensure(F factory)
    {
        return Registry::instance().putOrFind<T>(factory, {.tag = {}, .permanent = true, .recreatable = false});
    }
    static T *ensure() { return ensure([] { return new T; }); }
};
