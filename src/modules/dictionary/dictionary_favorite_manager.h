#pragma once

#include "domain/dictionary/dictionary_data.h"

#include <QObject>
#include <QCoroTask>

#include <functional>
#include <optional>

// Whether the entry on screen is a favourite word, and adding or removing it
// with a category chosen by the user. The word calls go to the favourites
// service unless the controller is given another backend.
class DictionaryFavoriteManager : public QObject
{
    Q_OBJECT

public:
    struct Backend
    {
        std::function<QCoro::Task<bool>(QString wordType, QString wordId)> isWordFavorited;
        std::function<QCoro::Task<bool>(qint64 categoryId, QString wordType, QString wordId, QString notes)> favoriteWord;
        std::function<QCoro::Task<std::optional<QString>>(QString wordType, QString wordId)> getFavoriteId;
        std::function<QCoro::Task<bool>(QString favoriteId)> unfavoriteWord;
    };

    static const QString wordType; // "dictionary_cache"

    explicit DictionaryFavoriteManager(QObject *parent = nullptr);

    void setBackend(Backend backend) { m_backend = std::move(backend); }

    QCoro::Task<> checkFavoriteStatus(std::optional<DictionaryData> entry);
    QCoro::Task<> toggleFavorite(std::optional<DictionaryData> entry);

    bool isFavorited() const { return m_favorited; }
    bool isCheckingFavorite() const { return m_checking; }
    bool isTogglingFavorite() const { return m_toggling; }

    // The entry's id in decimal, else a hash of query + "_" + translation that
    // is the same on every run and machine.
    static QString generateWordId(const DictionaryData &entry);

Q_SIGNALS:
    void stateChanged();

private:
    QCoro::Task<> addToFavorite(DictionaryData entry);
    QCoro::Task<> removeFromFavorite(DictionaryData entry);
    void assign(bool &flag, bool value);

    Backend m_backend;
    bool m_favorited = false;
    bool m_checking = false;
    bool m_toggling = false;
};
