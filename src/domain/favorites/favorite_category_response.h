/*
 * Plain value record of a category, readable but not writable from QML.
 */
#pragma once

#include "base/model/json_fields.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <qqmlintegration.h>

// One favourite category of the signed-in user.
struct FavoriteCategoryResponse
{
    Q_GADGET
    QML_VALUE_TYPE(favoriteCategoryResponse)
    Q_PROPERTY(qint64 id MEMBER id CONSTANT)
    Q_PROPERTY(QString categoryName MEMBER categoryName CONSTANT)
    Q_PROPERTY(QString description MEMBER description CONSTANT)
    Q_PROPERTY(bool isDefault MEMBER isDefault CONSTANT)
    Q_PROPERTY(qint64 wordCount MEMBER wordCount CONSTANT)

public:
    // 0 is also what fromJson stores for a missing id.
    qint64 id = 0;
    QString categoryName;
    QString description;
    bool isDefault = false;
    // Starts as the server's figure; FavoriteWordService later overwrites it with its own count.
    qint64 wordCount = 0;
    // These three have no Q_PROPERTY, so QML does not see them.
    std::optional<QString> userId;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;

    static Result<FavoriteCategoryResponse> fromJson(const Json &json);
    // The list without the category of that id.
    static QList<FavoriteCategoryResponse> without(const QList<FavoriteCategoryResponse> &categories, qint64 id);
    // Compares the optional fields too, so two records that look alike in QML can still differ.
    bool operator==(const FavoriteCategoryResponse &) const = default;
};
