#include "route_instance.h"

#include <QQuickItem>

#include "framework/registry.h"

#include <QJSValue>

RouteInstance::RouteInstance(QString name, QString pattern, QVariantMap parameters, QVariant arguments,
                             QObject *parent)
    : QObject(parent), m_name(std::move(name)), m_pattern(std::move(pattern)), m_parameters(std::move(parameters)),
      m_owner(Registry::newOwner())
{
    // Arguments from QML arrive as script values; keep plain maps and lists.
    if (arguments.metaType() == QMetaType::fromType<QJSValue>())
        arguments = arguments.value<QJSValue>().toVariant();
    m_arguments = std::move(arguments);
}

QString RouteInstance::parameter(const QString &key) const
{
    return m_parameters.value(key).toString();
}

QVariant RouteInstance::argument(const QString &key) const
{
    // Anything but a map (text, a list, nothing) holds no keys.
    return m_arguments.toMap().value(key);
}

QQuickItem *RouteInstance::page() const
{
    return static_cast<QQuickItem *>(m_page.data());
}

void RouteInstance::setPage(QQuickItem *page)
{
    m_page = page;
}
