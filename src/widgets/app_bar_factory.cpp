/*
 * Builds app bars from one QML component, loaded on first use and kept for later bars. The presets
 * collect initial properties and pass them through make, which gives the new bar its owner and
 * visual parent. Script callbacks are connected afterwards, so they can't hear a signal emitted
 * while the bar is being created.
 */
#include "app_bar_factory.h"

#include "logging/log_utils.h"
#include "unified_app_bar_base.h"

#include <QJSValue>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

namespace {
// Runs a JavaScript function given in the options when the bar's signal fires.
template<typename Signal>
void forward(UnifiedAppBarBase *bar, Signal signal, const QVariant &callback)
{
    // A missing option arrives as an invalid QVariant and converts to an undefined QJSValue, so
    // nothing is connected.
    QJSValue function = callback.value<QJSValue>();
    if (!function.isCallable())
        return;
    // With the bar as context, the connection ends with it. The signal's arguments aren't passed
    // on.
    QObject::connect(bar, signal, bar, [function]() mutable { function.call(); });
}
} // namespace

AppBarFactory::AppBarFactory(QQmlEngine *engine, QObject *parent) : QObject(parent), m_engine(engine) {}

AppBarFactory *AppBarFactory::create(QQmlEngine *engine, QJSEngine *)
{
    return new AppBarFactory(engine);
}

QQuickItem *AppBarFactory::make(QQuickItem *parent, const QVariantMap &properties)
{
    if (!m_engine)
        return nullptr;
    if (!m_component)
        m_component = new QQmlComponent(m_engine, QUrl(QStringLiteral("qrc:/qt/qml/Queyan/Widgets/UnifiedAppBar.qml")), this);
    QObject *made = m_component->createWithInitialProperties(properties, m_engine->rootContext());
    auto *bar = qobject_cast<QQuickItem *>(made);
    if (!bar) {
        LogUtils::printLog(QStringLiteral("AppBarFactory"), u"无法创建标题栏: " + m_component->errorString(), {},
                           LogLevel::Error);
        // Creation may have failed (null, harmless to delete) or produced an object that isn't an
        // item, which nobody else would free.
        delete made;
        return nullptr;
    }
    // The QObject parent deletes the bar; the parent item below puts it in the scene.
    bar->setParent(parent);
    bar->setParentItem(parent);
    return bar;
}

QQuickItem *AppBarFactory::simple(QQuickItem *parent, const QString &title)
{
    return make(parent, {{u"style"_qs, int(AppBarStyle::Simple)}, {u"title"_qs, title}, {u"hideBackButton"_qs, false}});
}

QQuickItem *AppBarFactory::standard(QQuickItem *parent, const QString &title, const QVariantMap &options)
{
    QVariantMap properties{{u"style"_qs, int(AppBarStyle::Standard)}, {u"title"_qs, title}, {u"hideBackButton"_qs, false}};
    // Just these two names are copied. An absent one is left out, so the bar keeps its own
    // default.
    for (const char *name : {"actions", "leading"}) {
        const QString key = QString::fromLatin1(name);
        if (options.contains(key))
            properties.insert(key, options.value(key));
    }
    QQuickItem *bar = make(parent, properties);
    // The cast also gives null when make failed, which skips the connection.
    if (auto *base = qobject_cast<UnifiedAppBarBase *>(bar))
        forward(base, &UnifiedAppBarBase::leadingPressed, options.value(u"onLeadingPressed"_qs));
    return bar;
}

QQuickItem *AppBarFactory::home(QQuickItem *parent, const QVariantMap &options)
{
    QQuickItem *bar = make(parent, {{u"style"_qs, int(AppBarStyle::Home)}, {u"title"_qs, u"雀言坊"_qs},
                                    {u"hideBackButton"_qs, true}});
    if (auto *base = qobject_cast<UnifiedAppBarBase *>(bar)) {
        forward(base, &UnifiedAppBarBase::logoTap, options.value(u"onLogoTap"_qs));
        forward(base, &UnifiedAppBarBase::avatarTap, options.value(u"onAvatarTap"_qs));
    }
    return bar;
}
