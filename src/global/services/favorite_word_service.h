#pragma once

#include "base/bean/favorite_category_response.h"
#include "framework/controller.h"
#include "framework/list_model.h"
#include "framework/registry.h"

#include <QCoroTask>

using FavoriteCategoryList = GadgetListModel<FavoriteCategoryResponse>;

// Favourite words and their categories. So far only the categories, which the
// category selector shows.
class FavoriteWordService : public Controller, public AppWide<FavoriteWordService>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")
    Q_PROPERTY(ListModelBase *favoriteCategories READ favoriteCategoryModel CONSTANT)

public:
    explicit FavoriteWordService(QObject *parent = nullptr);

    // Refills the categories from the server and yields them; on any failure
    // the list stays as it was and the failure goes to the log.
    QCoro::Task<FavoriteCategoryList *> getFavoriteCategories();
    // Learning words: no word endpoints yet, so none is a favourite and none is added.
    QCoro::Task<bool> isWordFavorited(QString wordType, QString wordId);
    QCoro::Task<bool> favoriteWord(qint64 categoryId, QString wordType, QString wordId, QString notes);
    QCoro::Task<bool> unfavoriteWordByWordId(QString wordType, QString wordId);

    FavoriteCategoryList *favoriteCategories() { return &m_categories; }
    ListModelBase *favoriteCategoryModel() { return &m_categories; }

private:
    FavoriteCategoryList m_categories;
};
