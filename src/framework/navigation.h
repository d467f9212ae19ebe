#pragma once

#include "framework/completion.h"
#include "framework/page_transition.h"
#include "framework/route_table.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QUrl>
#include <QVariant>

#include <functional>

class QQmlComponent;

struct DialogOptions
{
    // A tap on the barrier closes the dialog without a result.
    bool barrierDismissible = true;
    QString barrierColor = QStringLiteral("#8A000000");
    // The content draws the dialog's shape itself; the frame shows none.
    bool ownBackground = false;
    // What the content needs (its controller), as for a route: run before it
    // is built, with the popup's content address as the route's name and its
    // properties as the arguments; each registration is the popup's and goes
    // when it closes, unless permanent.
    QList<BindingPtr> bindings{};
};

struct BottomSheetOptions
{
    // Share of the window height, 0 < fraction <= 1.
    double heightFraction = 0.5;
    // A tap outside or a drag down closes the sheet without a result.
    bool dismissible = true;
    bool enableDrag = true;
    // As tall as the content asks, up to the share above.
    bool fitContent = false;
    // The content draws the sheet's shape and handle itself; the frame only
    // dims, places and drags it.
    bool ownBackground = false;
    // The veil over the page behind, as for a dialog.
    QString barrierColor = QStringLiteral("#8A000000");
    // As for a dialog: bindings whose registrations are the sheet's.
    QList<BindingPtr> bindings{};
};

// Named-route navigation over the one StackView of the application root, and
// the dialogs and bottom sheets above it.
//
// Opening a route matches its name, runs its bindings inside an owner scope of
// the route, builds the page and shows it. A route leaves the stack when it is
// popped or replaced; once its page is gone (after the transition) its
// registrations are removed. Every open returns what the route was closed
// with: the value given to `back`, or an invalid value.
//
// A request made while another one runs (a page that navigates while it is
// built) waits for that one to finish.
class Navigation : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString currentRoute READ currentRoute NOTIFY routeChanged)
    Q_PROPERTY(QString previousRoute READ previousRoute NOTIFY routeChanged)

public:
    enum class Operation { Push, Replace, ReplaceAll };

    static Navigation &instance();

    void setRoutes(RouteTable table);
    const RouteTable &routes() const { return m_table; }
    // Where the navigation's routine lines go (text, isError); failures always
    // reach the log as errors.
    void setLogWriter(std::function<void(const QString &, bool)> writer) { m_log = std::move(writer); }

    // The StackView that shows the pages; done by the navigator itself.
    void attach(QQuickItem *view);
    bool hasWindow() const;
    QQuickWindow *window() const;

    QCoro::Task<QVariant> toNamed(const QString &name, const QVariant &arguments = {});
    QCoro::Task<QVariant> offNamed(const QString &name, const QVariant &arguments = {});
    QCoro::Task<QVariant> offAllNamed(const QString &name, const QVariant &arguments = {});
    // A page without a route name; `properties` are set on it when it is built.
    QCoro::Task<QVariant> push(const QUrl &page, const QVariantMap &properties = {},
                               PageTransition::Kind transition = PageTransition::Default);

    Completion<QVariant> open(const QString &name, const QVariant &arguments, Operation operation);
    Completion<QVariant> openPage(const QUrl &page, const QVariantMap &properties, PageTransition::Kind transition);

    // Closes the top dialog or sheet with `result`, else pops the top page with
    // it. False when there was nothing to close (the only page stays).
    bool back(const QVariant &result = {});
    // The user's back (Esc, the mouse back button, a back arrow): closes the top
    // dialog or sheet, else pops the page unless the page refuses.
    void requestBack();
    bool canPop() const;

    // Page, dialog and sheet transitions; off under test, where every
    // transition then takes no time.
    bool isAnimated() const { return m_animated; }
    void setAnimated(bool animated);

    QString currentRoute() const;
    QString previousRoute() const { return m_previous; }
    RouteInstance *current() const;
    QList<RouteInstance *> stack() const;
    // Transitions run or closed routes wait for their pages to go.
    bool isSettled() const;

    QCoro::Task<QVariant> showDialog(const QUrl &content, const QVariantMap &properties = {},
                                     const DialogOptions &options = {});
    QCoro::Task<QVariant> showBottomSheet(const QUrl &content, const QVariantMap &properties = {},
                                          const BottomSheetOptions &options = {});
    // `bindings` run for the popup as for a route (see DialogOptions).
    Completion<QVariant> openPopup(const QUrl &frame, const QVariantMap &frameProperties, const QUrl &content,
                                   const QVariantMap &properties, const QList<BindingPtr> &bindings = {});
    int popupCount() const { return int(m_popups.size()); }
    QObject *topPopup() const;
    // Whether a popup that is not ours (a menu, a combo box list) is open.
    bool hasForeignPopup() const;

    // Closes every popup and route at once (the root is going away).
    void reset();
    // Lives until the next reset: work that goes on after an await (a poster
    // being drawn, a share awaiting its dialog) holds a QPointer to it and
    // stops once it is gone, so nothing of it runs while the program ends.
    QObject *rootScope();

    // Has the engine's loader thread compile the route's page and the pages it
    // builds with it, while the interface waits anyway; opening the route
    // later finds them compiled. Nothing is created.
    void precompile(const QString &name);
    // Builds the route's page, running its bindings, while the current page
    // still shows; the next open of that name with the same arguments shows
    // it at once. Another named open first, or a reset, drops it.
    void prepare(const QString &name, const QVariant &arguments = {});

Q_SIGNALS:
    void animatedChanged();
    void routeChanged();
    void popupsChanged();
    void settled();

private Q_SLOTS:
    void onViewBusyChanged();
    void onPopupFrameClosed();

private:
    struct Entry
    {
        QPointer<RouteInstance> route;
        PageTransition::Kind transition = PageTransition::Default;
    };
    struct Popup
    {
        QPointer<QObject> frame;
        QObject *raw = nullptr; // to find it again once it is gone
        Completion<QVariant> completion;
        QVariant result;
        // The route its bindings ran for, owner of their registrations; none without bindings.
        std::shared_ptr<RouteInstance> scope;
    };

    explicit Navigation(QObject *parent = nullptr);

    void perform(std::function<void()> work);
    void performOpen(RouteInstance *route, const RouteEntry *entry, Operation operation,
                     PageTransition::Kind transition, const QVariantMap &properties);
    // Runs the route's bindings and creates its page; false when no page came.
    bool build(RouteInstance *route, const RouteEntry *entry, const QVariantMap &properties);
    void show(RouteInstance *route, Operation operation, PageTransition::Kind transition);
    RouteInstance *takePrepared(const QString &name, const QVariant &arguments);
    bool isPrepared(const QString &name, const QVariant &arguments) const;
    void dropPrepared();
    QQuickItem *createPage(const QUrl &url, RouteInstance *route, const QVariantMap &properties);
    QObject *createObject(const QUrl &url, const std::function<void(QQmlComponent *, QObject *)> &beforeComplete);
    QQmlComponent *component(const QUrl &url);
    static void setDeclaredProperties(QQmlComponent *component, QObject *object, const QVariantMap &properties);
    bool callView(const char *function, QQuickItem *item, PageTransition::Kind transition);
    void leave(const Entry &entry, const QVariant &result);
    void scheduleFlush();
    void flushClosed();
    void closeRoute(RouteInstance *route);
    void releaseComponent(const QUrl &url);
    void scheduleMemoryRelease();
    void setCurrentChanged(const QString &previous);
    void onPopupClosed(QObject *frame);
    void log(const QString &text, bool isError = false) const;
    void watchWindow(QQuickWindow *window);

    RouteTable m_table;
    QPointer<QQuickItem> m_view;
    QPointer<QQuickWindow> m_window;
    QObject *m_backFilter = nullptr;
    QHash<QUrl, QPointer<QQmlComponent>> m_components;
    // The component each open route's page was built from.
    QHash<const QObject *, QUrl> m_pageUrls;
    QPointer<QObject> m_memoryRelease; // the pending release's timer
    // Compiled ahead: kept with the view, which holds what they compiled.
    QHash<QUrl, QPointer<QQmlComponent>> m_precompiled;
    QList<Entry> m_stack;
    QPointer<RouteInstance> m_prepared;
    QList<QPointer<RouteInstance>> m_closing;
    QList<Popup> m_popups;
    QPointer<QObject> m_rootScope;
    QList<std::function<void()>> m_queue;
    QString m_previous;
    bool m_performing = false;
    bool m_flushQueued = false;
    std::function<void(const QString &, bool)> m_log;
    bool m_animated = true;
};
