#pragma once

#include "base/base_controller.h"
#include "domain/favorites/favorite_category_response.h"
#include "domain/favorites/favorite_word_response.h"
#include "framework/list_model.h"
#include "framework/newest_wins.h"

#include <QDateTime>
#include <QVariant>
#include <qcoroqmltask.h>

#include <QCoroTask>

// The favourite words page: the words of the chosen category and keyword,
// the category chips above them, and on a wide window the word shown in the
// detail pane.
class FavoriteWordsController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")
    Q_PROPERTY(ListModelBase *favoriteWords READ favoriteWordModel CONSTANT)
    Q_PROPERTY(ListModelBase *categories READ categoryModel CONSTANT)
    // "全部" (id -1, the loaded words' count) and then the categories; empty
    // when there are no categories.
    Q_PROPERTY(ListModelBase *chips READ chipModel CONSTANT)
    // -1: every category.
    QY_READONLY_PROPERTY(qint64, selectedCategoryId, setSelectedCategoryId, -1)
    QY_READONLY_PROPERTY(QString, searchKeyword, setSearchKeyword)
    QY_READONLY_PROPERTY(int, currentWordIndex, setCurrentIndexValue, -1)
    Q_PROPERTY(QVariant currentWord READ currentWordValue NOTIFY currentWordChanged)

public:
    static constexpr qint64 allCategories = -1;
    static constexpr int pageSize = 100;

    explicit FavoriteWordsController(QObject *parent = nullptr);

    const QList<FavoriteWordResponse> &favoriteWords() const { return m_words.items(); }
    const QList<FavoriteCategoryResponse> &categories() const { return m_categories.items(); }
    const QList<FavoriteCategoryResponse> &chips() const { return m_chips.items(); }
    ListModelBase *favoriteWordModel() { return &m_words; }
    ListModelBase *categoryModel() { return &m_categories; }
    ListModelBase *chipModel() { return &m_chips; }

    QCoro::Task<> loadData();
    QCoro::Task<> loadFavoriteWords();
    QCoro::Task<> loadCategories();
    QCoro::Task<> refreshWords() { co_await loadFavoriteWords(); }
    QCoro::Task<bool> deleteFavoriteWord(qint64 favoriteId);

    Q_INVOKABLE void selectCategory(qint64 categoryId);
    // A tap on a chip: "全部" and the selected chip switch the filter off.
    Q_INVOKABLE void tapChip(qint64 chipId);
    Q_INVOKABLE bool isChipSelected(qint64 chipId) const;
    Q_INVOKABLE void searchWords(const QString &keyword);
    // The search dialog's "搜索": false (the dialog stays) for a blank text.
    Q_INVOKABLE bool submitSearch(const QString &text);
    Q_INVOKABLE void refresh() { refreshWords(); }
    // The delete dialog's "删除": removes, then says how it went.
    QCoro::Task<bool> deleteFromDialog(qint64 favoriteId);
    Q_INVOKABLE QCoro::QmlTask confirmDelete(qint64 favoriteId) { return deleteFromDialog(favoriteId); }
    Q_INVOKABLE void setCurrentWordIndex(int index);
    std::optional<FavoriteWordResponse> getCurrentWord() const;
    QVariant currentWordValue() const;
    Q_INVOKABLE void openCategoryManagement();
    Q_INVOKABLE void playPronunciation(const QString &word);
    Q_INVOKABLE void openWordQuery(const QString &word);

    Q_INVOKABLE QString formatDateTime(const QDateTime &createdAt) const;
    Q_INVOKABLE static QString sourceLabel(const QString &wordType);
    // "今天 09:05", "昨天", "3天前", else "2024-03-07".
    static QString dateLabel(const QDateTime &createdAt, const QDateTime &now);

Q_SIGNALS:
    void currentWordChanged();

protected:
    void onInit() override;

private:
    void rebuildChips();

    GadgetListModel<FavoriteWordResponse> m_words;
    GadgetListModel<FavoriteCategoryResponse> m_categories;
    GadgetListModel<FavoriteCategoryResponse> m_chips;
    NewestWins m_wordLoad;
};
