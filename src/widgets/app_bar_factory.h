#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariantMap>
#include <qqmlintegration.h>

class QQmlComponent;
class QQmlEngine;
class QJSEngine;
class QQuickItem;

// The three preset app bars, for pages that build their bar in code:
//   AppBarFactory.standard(page, "标题", { actions: [...], leading: item, onLeadingPressed: () => ... })
//   AppBarFactory.home(page, { onLogoTap: ..., onAvatarTap: ... })
//   AppBarFactory.simple(page, "语言")
// Each returns a UnifiedAppBar that `parent` owns and shows.
class AppBarFactory : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit AppBarFactory(QQmlEngine *engine, QObject *parent = nullptr);
    static AppBarFactory *create(QQmlEngine *engine, QJSEngine *);

    Q_INVOKABLE QQuickItem *simple(QQuickItem *parent, const QString &title);
    // `options`: the bar's own properties by name, as a map.
    Q_INVOKABLE QQuickItem *standard(QQuickItem *parent, const QString &title, const QVariantMap &options = {});
    Q_INVOKABLE QQuickItem *home(QQuickItem *parent, const QVariantMap &options = {});

private:
    QQuickItem *make(QQuickItem *parent, const QVariantMap &properties);

    QPointer<QQmlEngine> m_engine;
    QQmlComponent *m_component = nullptr;
};
