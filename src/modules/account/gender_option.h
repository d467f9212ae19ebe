#pragma once

#include "base/model/json_fields.h"

#include <QList>
#include <QObject>
#include <QString>
#include <qqmlintegration.h>

// One entry of the server's gender catalogue: the name a code is shown by,
// the text a search also looks in, its section and its icon name.
struct GenderOptionDto
{
    Q_GADGET
    QML_VALUE_TYPE(genderOption)
    Q_PROPERTY(int code MEMBER code)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString description MEMBER description)
    Q_PROPERTY(QString category MEMBER category)
    Q_PROPERTY(QString icon MEMBER icon)
    Q_PROPERTY(QString color MEMBER color)
    // The Material icon the tile draws for `icon`.
    Q_PROPERTY(QString materialIcon READ materialIcon)

public:
    int code = 0;
    QString name;
    QString description;
    QString category;
    QString icon;
    QString color = QStringLiteral("#000000"); // kept, never shown

    // Every key may be missing; a code that is no integer fails.
    static Result<GenderOptionDto> fromJson(const Json &json);
    Json toJson() const;
    QString materialIcon() const;

    bool operator==(const GenderOptionDto &) const = default;
};

// The options of one category, in catalogue order.
struct GenderCategory
{
    Q_GADGET
    QML_VALUE_TYPE(genderCategory)
    Q_PROPERTY(QString category MEMBER category)
    Q_PROPERTY(QList<GenderOptionDto> options MEMBER options)

public:
    QString category;
    QList<GenderOptionDto> options;

    bool operator==(const GenderCategory &) const = default;
};

namespace GenderOptions {
// The three lists of the catalogue's data, in this order, joined; a missing
// list is skipped.
Result<QList<GenderOptionDto>> catalogueFromJson(const Json &data);
// Categories in the order of their first option, each keeping the list's order.
QList<GenderCategory> byCategory(const QList<GenderOptionDto> &options);
// The options whose name, else description, holds `keyword` in any letter case.
QList<GenderOptionDto> matching(const QList<GenderOptionDto> &options, const QString &keyword);
// The Material icon for a catalogue icon name: any case, spaces around, a
// leading "mdi-" and dashes for underscores are all read; "person" for a
// name outside the table.
QString materialIcon(const QString &iconName);
} // namespace GenderOptions
