#pragma once

#include "domain/favorites/favorite_category_response.h"
#include "framework/list_model.h"

#include <QObject>
#include <qcoroqmltask.h>
#include <qqmlintegration.h>

#include <QCoroTask>

#include <optional>

// Asks which favourite category a word goes into: a dialog over the given
// categories (the favourites service's list), the first one preselected.
// Yields the chosen category's id, or nothing when the user cancels, the list
// is empty (with an info toast) or another selector is already open (then
// nothing is shown). Reads and writes nothing on the server.
class FavoriteCategorySelector : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    static QCoro::Task<std::optional<qint64>> show(GadgetListModel<FavoriteCategoryResponse> *categories);
    static bool isOpen();

    // QML: FavoriteCategorySelector.show(service.favoriteCategories).then(id => …); id is undefined for none.
    Q_INVOKABLE QCoro::QmlTask show(QObject *categories);
};
