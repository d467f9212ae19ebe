// Dialogs and bottom sheets of the navigation: popups above the pages whose
// result the opener awaits. `back` closes the top one with its result; a tap
// outside, a drag down or the user's back closes it without one.
#include "navigation.h"

#include "framework/registry.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>

namespace {
const QUrl dialogFrame(QStringLiteral("qrc:/qt/qml/Queyan/Framework/DialogFrame.qml"));
const QUrl sheetFrame(QStringLiteral("qrc:/qt/qml/Queyan/Framework/BottomSheetFrame.qml"));
} // namespace

QCoro::Task<QVariant> Navigation::showDialog(const QUrl &content, const QVariantMap &properties,
                                             const DialogOptions &options)
{
    // The options are read before the first suspension, while the caller's temporaries still live;
    // only the frame's own copy is used later.
    const QVariantMap frame{{QStringLiteral("dismissible"), options.barrierDismissible},
                            {QStringLiteral("barrierColor"), options.barrierColor},
                            {QStringLiteral("ownBackground"), options.ownBackground}};
    co_return co_await openPopup(dialogFrame, frame, content, properties, options.bindings);
}

QCoro::Task<QVariant> Navigation::showBottomSheet(const QUrl &content, const QVariantMap &properties,
                                                  const BottomSheetOptions &options)
{
    // Kept within the range the frame expects: 1.4 becomes 1.0, 0.8 stays, and 0 or a negative
    // share falls back to 0.5.
    const double fraction = options.heightFraction > 0 ? std::min(options.heightFraction, 1.0) : 0.5;
    const QVariantMap frame{{QStringLiteral("heightFraction"), fraction},
                            {QStringLiteral("dismissible"), options.dismissible},
                            {QStringLiteral("enableDrag"), options.enableDrag},
                            {QStringLiteral("fitContent"), options.fitContent},
                            {QStringLiteral("ownBackground"), options.ownBackground},
                            {QStringLiteral("barrierColor"), options.barrierColor}};
    co_return co_await openPopup(sheetFrame, frame, content, properties, options.bindings);
}

// Runs the bindings, builds the content, then builds the frame around it. A failure to create
// either one undoes what came before and resolves with an invalid value, so the caller is not left
// waiting.
Completion<QVariant> Navigation::openPopup(const QUrl &frameUrl, const QVariantMap &frameProperties,
                                           const QUrl &contentUrl, const QVariantMap &properties,
                                           const QList<BindingPtr> &bindings)
{
    Completion<QVariant> done;
    if (!hasWindow()) {
        log(u"没有窗口，无法显示 " + contentUrl.toString(), true);
        done.resolve({});
        return done;
    }
    std::shared_ptr<RouteInstance> scope;
    if (!bindings.isEmpty()) {
        // Lives as long as the popup's entry holds it. It is the owner by which the registrations
        // are found again when the popup closes.
        scope = std::make_shared<RouteInstance>(contentUrl.toString(), contentUrl.toString(), QVariantMap{}, properties);
        Registry::OwnerScope owned(scope->owner());
        for (const BindingPtr &binding : bindings)
            binding->dependencies(*scope);
    }
    const auto release = [scope] {
        if (scope)
            Registry::instance().removeOwnedBy(scope->owner());
    };
    QObject *content = createObject(contentUrl, [&](QQmlComponent *component, QObject *created) {
        setDeclaredProperties(component, created, properties);
    });
    auto *contentItem = qobject_cast<QQuickItem *>(content);
    // Null covers both content that could not be created and content that is not a visual item;
    // deleting null does nothing.
    if (!contentItem) {
        delete content;
        release();
        done.resolve({});
        return done;
    }
    QQuickItem *host = window()->contentItem();
    QVariantMap initial = frameProperties;
    initial.insert(QStringLiteral("content"), QVariant::fromValue(contentItem));
    QObject *frame = createObject(frameUrl, [&](QQmlComponent *component, QObject *created) {
        // The frame needs its parent item before creation completes, so that it opens in this
        // window.
        created->setProperty("parent", QVariant::fromValue(host));
        component->setInitialProperties(created, initial);
    });
    if (!frame) {
        // The content has no owner yet, so it must be deleted by hand; after the two lines below
        // it would go with the frame.
        delete contentItem;
        release();
        done.resolve({});
        return done;
    }
    contentItem->setParent(frame);
    frame->setParent(m_view);
    // Listed before the signals are connected and the frame opens, so a close reported during
    // `open` finds its entry.
    m_popups.append({frame, frame, done, {}, scope});
    connect(frame, SIGNAL(closed()), this, SLOT(onPopupFrameClosed()));
    // A frame destroyed without reporting `closed`, for instance along with the view, still
    // answers its opener.
    connect(frame, &QObject::destroyed, this, &Navigation::onPopupClosed);
    QMetaObject::invokeMethod(frame, "open");
    Q_EMIT popupsChanged();
    return done;
}

void Navigation::onPopupFrameClosed()
{
    onPopupClosed(sender());
}

void Navigation::onPopupClosed(QObject *frame)
{
    // Searched by the raw pointer, since `frame` already reads as null when `destroyed` is
    // emitted. A frame that reports both signals is found only the first time, so its completion
    // resolves once.
    const auto it = std::find_if(m_popups.begin(), m_popups.end(),
                                 [frame](const Popup &popup) { return popup.raw == frame; });
    if (it == m_popups.end())
        return;
    // Copied and erased before resolving: the resumed caller may open another popup, which changes
    // the list and would leave the iterator dangling.
    const Popup popup = *it;
    m_popups.erase(it);
    // The caller goes on without what the popup registered.
    if (popup.scope)
        Registry::instance().removeOwnedBy(popup.scope->owner());
    // Holds what `back` stored, or an invalid value when the popup closed by itself.
    popup.completion.resolve(popup.result);
    // Deferred, because this may run inside the frame's own `closed` signal.
    if (popup.frame)
        popup.frame->deleteLater();
    Q_EMIT popupsChanged();
}

QObject *Navigation::topPopup() const
{
    return m_popups.isEmpty() ? nullptr : m_popups.last().frame.data();
}

bool Navigation::hasForeignPopup() const
{
    QQuickWindow *window = this->window();
    if (!window)
        return false;
    QList<QQuickItem *> ours;
    for (const Popup &popup : m_popups) {
        // The parent of a popup's content item is the item that stands for the popup in the
        // overlay, which is what the loop below compares.
        if (auto *content = popup.frame ? popup.frame->property("contentItem").value<QQuickItem *>() : nullptr)
            ours.append(content->parentItem());
    }
    // These classes are private to Qt Quick, so they are recognised by name. With our dialog open
    // and a combo box list above it, the overlay holds two visible popup items; one is ours, the
    // other makes this true, and Esc is left to the list.
    for (QQuickItem *child : window->contentItem()->childItems()) {
        if (!child->inherits("QQuickOverlay"))
            continue;
        for (QQuickItem *popupItem : child->childItems()) {
            if (popupItem->isVisible() && popupItem->inherits("QQuickPopupItem") && !ours.contains(popupItem))
                return true;
        }
    }
    return false;
}
