#pragma once

#include "modules/book_resources/book_resource_records.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <qqmlintegration.h>

// How a book resource is drawn: its category's name, icon and colour and its
// file type's icon, by the library card's table or the detail card's.
struct BookResourceLook
{
    Q_GADGET
    QML_VALUE_TYPE(bookResourceLook)
    Q_PROPERTY(QString categoryName MEMBER categoryName)
    Q_PROPERTY(QString categoryIcon MEMBER categoryIcon)
    Q_PROPERTY(QColor color MEMBER color)
    // The colour the cover's gradient runs to.
    Q_PROPERTY(QColor darkColor MEMBER darkColor)
    Q_PROPERTY(QString fileIcon MEMBER fileIcon)
    // The file type in upper case.
    Q_PROPERTY(QString fileBadge MEMBER fileBadge)

public:
    QString categoryName;
    QString categoryIcon; // a Material icon name
    QColor color;
    QColor darkColor;
    QString fileIcon;
    QString fileBadge;
};

namespace BookResourceLooks {

// The display name of a stored category by the library's table: a key
// (any case) gives its Chinese name, anything else stays as stored.
QString categoryName(const QString &category);
// The server key of a display name; a name not in the table stays as it is.
QString categoryKey(const QString &name);
BookResourceLook libraryCard(const BookResourceResponse &resource);
// `primary` is the theme's primary colour, which two rows use.
BookResourceLook detailCard(const BookResourceResponse &resource, const QColor &primary);
// The icon of a filter chip ("全部" or a display name).
QString chipIcon(const QString &name);
// The colour with its HSL lightness lowered by 0.15 (held to 0..1).
QColor darkened(const QColor &color);
// "2024-03-05" from an ISO date-time: its own date without a zone, the UTC
// date with one; a text that is no date stays as it is.
QString uploadDate(const QString &createdAt);

} // namespace BookResourceLooks

// The rules for QML.
class BookResourceViews : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static BookResourceLook libraryCard(const BookResourceResponse &resource)
    {
        return BookResourceLooks::libraryCard(resource);
    }
    Q_INVOKABLE static BookResourceLook detailCard(const BookResourceResponse &resource, const QColor &primary)
    {
        return BookResourceLooks::detailCard(resource, primary);
    }
    Q_INVOKABLE static QString chipIcon(const QString &name) { return BookResourceLooks::chipIcon(name); }
    Q_INVOKABLE static QString uploadDate(const QString &createdAt) { return BookResourceLooks::uploadDate(createdAt); }
};

Q_DECLARE_METATYPE(BookResourceLook)
