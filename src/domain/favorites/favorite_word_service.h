#pragma once

#include "domain/favorites/favorite_category_response.h"
#include "domain/favorites/favorite_word_api.h"
#include "domain/favorites/favorite_word_response.h"
#include "framework/controller.h"
#include "framework/list_model.h"
#include "framework/registry.h"

#include <QCoroTask>
#include <QHash>
#include <QPointer>

#include <optional>

class UserManager;

using FavoriteCategoryList = GadgetListModel<FavoriteCategoryResponse>;

// The one face of the user's favourite words and their categories. A word is
// addressed by (word type, word id) or by its favourite id. It keeps whether
// a word is a favourite, per user, so a word shown again costs no request,
// and the categories with their word counts, which every holder of the list
// sees change. Failures go to the log and give false, nothing or an empty
// list; the callers show the toasts.
class FavoriteWordService : public Controller, public AppWide<FavoriteWordService>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")
    Q_PROPERTY(ListModelBase *favoriteCategories READ favoriteCategoryModel CONSTANT)

public:
    // The page size of the record look-ups and of the favourites page; the
    // category counts ask for up to 1000.
    static constexpr int pageSize = 100;
    static constexpr int countPageSize = 1000;

    explicit FavoriteWordService(QObject *parent = nullptr);
    // `http`: the client (nullptr: the shared one); `users`: whose favourites
    // the cache holds (nullptr: the program's one).
    FavoriteWordService(HttpUtils *http, UserManager *users, QObject *parent = nullptr);
    ~FavoriteWordService() override;

    QCoro::Task<bool> isWordFavorited(QString wordType, QString wordId);
    // The first page of the favourites; a category id below 0 and empty
    // texts mean no filter.
    QCoro::Task<QList<FavoriteWordResponse>> getFavoriteWords(int size, qint64 categoryId, QString wordType,
                                                              QString keyword);
    // Refills the categories and recounts their words; yields the list.
    QCoro::Task<FavoriteCategoryList *> getFavoriteCategories();
    QCoro::Task<bool> favoriteWord(qint64 categoryId, QString wordType, QString wordId, QString notes);
    QCoro::Task<bool> unfavoriteWord(qint64 favoriteId);
    QCoro::Task<bool> unfavoriteWordByWordId(QString wordType, QString wordId);
    QCoro::Task<std::optional<qint64>> getFavoriteId(QString wordType, QString wordId);
    // An empty description is sent as none.
    QCoro::Task<std::optional<FavoriteCategoryResponse>> createFavoriteCategory(QString categoryName,
                                                                                QString description);
    QCoro::Task<bool> deleteFavoriteCategory(qint64 categoryId);
    void clearCache() { m_cache.clear(); }

    FavoriteCategoryList *favoriteCategories() { return &m_categories; }
    ListModelBase *favoriteCategoryModel() { return &m_categories; }

private:
    struct Known
    {
        QString word; // word type + "_" + word id
        qint64 categoryId = 0;
    };

    QString cacheKey(const QString &word);
    // One page of favourites; nothing when the answer could not be read.
    QCoro::Task<std::optional<QList<FavoriteWordResponse>>> fetchPage(int current, int size, qint64 categoryId,
                                                                      QString wordType, QString keyword);
    // Pages through the favourites of the word type until the word is found.
    QCoro::Task<std::optional<FavoriteWordResponse>> findRecord(QString wordType, QString wordId);
    QCoro::Task<> updateCategoryWordCounts();
    void changeCategoryCount(qint64 categoryId, qint64 delta);
    void setCategoryCount(qint64 categoryId, qint64 count);
    void remember(const QList<FavoriteWordResponse> &records);
    void forgetFavorite(qint64 favoriteId);

    FavoriteWordApi m_api;
    QPointer<UserManager> m_users;
    QHash<QString, bool> m_cache;
    // The favourites seen in answers, so a removal by favourite id knows its word.
    QHash<qint64, Known> m_known;
    FavoriteCategoryList m_categories;
};
