#pragma once

#include "framework/completion.h"

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <qqmlintegration.h>

class QQuickItem;


// One opened route: the name it was opened with, the table entry it matched,
// its parameters (":param" segments and the query part) and its arguments.
// Its registrations belong to `owner()` and go when the route leaves the stack.
class RouteInstance : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Routes come from the navigation")
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString pattern READ pattern CONSTANT)
    // A map: the names are the route's own (":id", "?q=").
    Q_PROPERTY(QVariantMap parameters READ parameters CONSTANT)
    Q_PROPERTY(QVariant arguments READ arguments CONSTANT)

public:
    RouteInstance(QString name, QString pattern, QVariantMap parameters, QVariant arguments, QObject *parent = nullptr);

    QString name() const { return m_name; }
    QString pattern() const { return m_pattern; }
    QVariantMap parameters() const { return m_parameters; }
    QVariant arguments() const { return m_arguments; }
    quint64 owner() const { return m_owner; }

    // A parameter as text, "" when absent.
    Q_INVOKABLE QString parameter(const QString &key) const;
    // A key of the arguments map; invalid when the arguments are no map or lack it.
    Q_INVOKABLE QVariant argument(const QString &key) const;
    QString argumentText(const QString &key) const { return argument(key).toString(); }
    bool argumentFlag(const QString &key) const { return argument(key).toBool(); }

    QQuickItem *page() const;
    void setPage(QQuickItem *page);

    // What the caller that opened the route awaits: the value `back` passed,
    // or an invalid value when the route went without one.
    const Completion<QVariant> &completion() const { return m_completion; }
    void setCompletion(Completion<QVariant> completion) { m_completion = std::move(completion); }

private:
    QString m_name;
    QString m_pattern;
    QVariantMap m_parameters;
    QVariant m_arguments;
    quint64 m_owner;
    QPointer<QObject> m_page; // a QQuickItem
    Completion<QVariant> m_completion;
};
