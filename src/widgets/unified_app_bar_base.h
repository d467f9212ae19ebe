#pragma once

#include <QQuickItem>
#include <qqmlintegration.h>

// The three styles of the standard app bar.
namespace AppBarStyle {
Q_NAMESPACE
QML_ELEMENT

enum Value {
    Home, // the floating card with logo, product name and avatar (feeds tab)
    Standard, // the floating card with a coloured back tile
    Simple, // a flat toolbar
};
Q_ENUM_NS(Value)
} // namespace AppBarStyle

// The behaviour behind UnifiedAppBar: the leading tile and the back arrow run
// the page's onLeadingPressed handler when it has one, and otherwise go back.
class UnifiedAppBarBase : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT

public:
    using QQuickItem::QQuickItem;

    // Standard style: the handler, else back one page.
    Q_INVOKABLE void activateLeading();
    // Simple style: the handler, else back one page, else "/home" as the only page.
    Q_INVOKABLE void activateSimpleBack();
    Q_INVOKABLE bool hasLeadingHandler() const;

Q_SIGNALS:
    void leadingPressed();
    void logoTap();
    void avatarTap();
};
