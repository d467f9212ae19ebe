#pragma once

#include <QObject>
#include <QQuickItem>
#include <QUrl>
#include <QVariant>
#include <qcoroqmltask.h>
#include <qqmlintegration.h>

class QQmlEngine;
class QJSEngine;


// The navigation for pages:
//
//   Navigator.toNamed("/grammar")                        open a route
//   Navigator.toNamed("/x", {bookId: "1"}).then(r => …)  and await what it was closed with
//   Navigator.back(true)                                 close the top dialog, sheet or page
class NavigatorQml : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Navigator)
    QML_SINGLETON
    Q_PROPERTY(QString currentRoute READ currentRoute NOTIFY routeChanged)
    Q_PROPERTY(QString previousRoute READ previousRoute NOTIFY routeChanged)
    Q_PROPERTY(int depth READ depth NOTIFY routeChanged)
    Q_PROPERTY(bool animated READ animated NOTIFY animatedChanged)

public:
    static NavigatorQml *create(QQmlEngine *, QJSEngine *);

    QString currentRoute() const;
    QString previousRoute() const;
    int depth() const;
    bool animated() const;

    // The root's StackView hands itself over.
    Q_INVOKABLE void attach(QQuickItem *view);

    Q_INVOKABLE QCoro::QmlTask toNamed(const QString &name, const QVariant &arguments = {});
    Q_INVOKABLE QCoro::QmlTask offNamed(const QString &name, const QVariant &arguments = {});
    Q_INVOKABLE QCoro::QmlTask offAllNamed(const QString &name, const QVariant &arguments = {});
    // `transition` is a PageTransition value.
    Q_INVOKABLE QCoro::QmlTask push(const QUrl &page, const QVariantMap &properties = {}, int transition = 0);
    Q_INVOKABLE bool back(const QVariant &result = {});
    Q_INVOKABLE void requestBack();
    Q_INVOKABLE bool canPop() const;

    // options: {barrierDismissible, barrierColor, ownBackground}
    Q_INVOKABLE QCoro::QmlTask showDialog(const QUrl &content, const QVariantMap &properties = {},
                                          const QVariantMap &options = {});
    // options: {heightFraction, dismissible, enableDrag, fitContent, ownBackground}
    Q_INVOKABLE QCoro::QmlTask showBottomSheet(const QUrl &content, const QVariantMap &properties = {},
                                               const QVariantMap &options = {});

Q_SIGNALS:
    void animatedChanged();
    void routeChanged();

private:
    explicit NavigatorQml(QObject *parent);
};
