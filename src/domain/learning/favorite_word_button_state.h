#pragma once

#include "domain/favorites/favorite_category_response.h"
#include "framework/list_model.h"
#include "framework/property.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <qqmlintegration.h>

#include <functional>
#include <optional>

class ClockTimer;

// The heart beside a learning word: whether the word is a favourite, and
// adding it (into a category the learner picks) or removing it. The
// favourites service is looked up when the button is made; without one the
// button stays disabled.
class FavoriteWordButtonState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString wordId READ wordId WRITE setWordId NOTIFY wordIdChanged)
    QY_PROPERTY(QString, source, setSource)
    QY_READONLY_PROPERTY(bool, isFavorited, setIsFavorited, false)
    QY_READONLY_PROPERTY(bool, isLoading, setIsLoading, false)
    Q_PROPERTY(bool available READ available CONSTANT)

public:
    using Categories = GadgetListModel<FavoriteCategoryResponse>;
    // The favourites service's calls; the default goes to the registered one.
    struct Backend
    {
        std::function<QCoro::Task<bool>(QString wordType, QString wordId)> isWordFavorited;
        std::function<QCoro::Task<Categories *>()> getFavoriteCategories;
        std::function<QCoro::Task<std::optional<qint64>>(Categories *)> chooseCategory;
        std::function<QCoro::Task<bool>(qint64 categoryId, QString wordType, QString wordId, QString notes)> favoriteWord;
        std::function<QCoro::Task<bool>(QString wordType, QString wordId)> unfavoriteWordByWordId;
        std::function<bool()> isLoggedIn;
    };

    static const QString wordType; // "russian_word"
    static constexpr qint64 debounceMs = 200;

    explicit FavoriteWordButtonState(QObject *parent = nullptr);
    // With `backend` in place of the registered service (tests).
    FavoriteWordButtonState(Backend backend, QObject *parent = nullptr);

    QString wordId() const { return m_wordId; }
    void setWordId(const QString &id);
    bool available() const { return m_available; }

    // The view is up: the first check runs at once.
    Q_INVOKABLE void start();
    Q_INVOKABLE void toggle() { toggleFavorite(); }

    QCoro::Task<> checkFavoriteStatus();
    QCoro::Task<> toggleFavorite();

Q_SIGNALS:
    void wordIdChanged();

private:
    static Backend serviceBackend();
    QCoro::Task<> favoriteWord();
    QCoro::Task<> unfavoriteWord();

    Backend m_backend;
    bool m_available = false;
    bool m_started = false;
    QString m_wordId;
    std::optional<QString> m_checkingId;
    QPointer<ClockTimer> m_debounce;
};
