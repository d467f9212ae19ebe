#pragma once

#include "base/base_controller.h"
#include "domain/wordbook/vocabulary_mapper_utils.h"
#include "domain/wordbook/wordbook.h"
#include "framework/list_model.h"
#include "framework/pager.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <qcoroqmltask.h>

#include <optional>

class HttpUtils;

// One card of the store.
struct StoreBookItem
{
    Q_GADGET
    QML_VALUE_TYPE(storeBookItem)
    Q_PROPERTY(QString wordbookId MEMBER wordbookId)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString description MEMBER description)
    Q_PROPERTY(QString category MEMBER category)
    Q_PROPERTY(QVariant wordCount MEMBER wordCount)
    Q_PROPERTY(QString authorName MEMBER authorName)
    Q_PROPERTY(bool isAdded MEMBER isAdded)

public:
    QString wordbookId;
    QString title;
    QString description;
    QString category;
    QVariant wordCount;
    QString authorName;
    bool isAdded = false;
};

// The word-book store: one request for the whole catalogue; the category
// filter, the search, the random order of "全部" and the pages of 20 are
// worked out from the catalogue in memory.
class VocabularyStoreController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")
    Q_PROPERTY(ListModelBase *books READ books CONSTANT)
    Q_PROPERTY(int selectedCategory READ selectedCategoryIndex NOTIFY selectedCategoryChanged)
    Q_PROPERTY(QString selectedLabel READ selectedLabel NOTIFY selectedCategoryChanged)
    Q_PROPERTY(int addedCount READ addedCount NOTIFY vocabularyBooksChanged)
    QY_READONLY_PROPERTY(QString, searchQuery, setSearchQuery)
    QY_READONLY_PROPERTY(QStringList, categoryNames, setCategoryNames)
    QY_READONLY_PROPERTY(QString, selectedCategoryName, setSelectedCategoryName)
    Q_PROPERTY(int currentPage READ currentPage NOTIFY pagingChanged)
    Q_PROPERTY(bool hasMoreData READ hasMoreData NOTIFY pagingChanged)
    Q_PROPERTY(bool isLoadingMore READ isLoadingMore NOTIFY pagingChanged)
    // The book being added, "" when none: its card shows the wait for the
    // whole request and its retries, while the list stays as it is.
    QY_READONLY_PROPERTY(QString, addingBookId, setAddingBookId)

public:
    static constexpr int pageSize = 20;

    // nullptr: the shared client.
    explicit VocabularyStoreController(HttpUtils *http = nullptr);

    VocabularyCategory selectedCategory() const { return m_selectedCategory; }
    int selectedCategoryIndex() const { return int(m_selectedCategory); }
    // "全部", the chosen chip's name, or the built-in category's name.
    QString selectedLabel() const;
    const QList<Wordbook> &vocabularyBooks() const { return m_vocabularyBooks; }
    const QList<WordbooksBean> &wordBookBeans() const { return m_wordBookBeans; }
    ListModelBase *books() { return &m_books; }
    // The last page shown (0 before the first).
    int currentPage() const { return m_pager.page(); }
    bool hasMoreData() const { return m_pager.hasMore(); }
    bool isLoadingMore() const { return m_pager.loading() && m_pager.page() > 0; }
    int addedCount() const;

    QCoro::Task<> refreshData();
    Q_INVOKABLE void updateSearchQuery(const QString &query);
    Q_INVOKABLE void selectCategory();
    Q_INVOKABLE void selectCategoryByName(const QString &name);
    QCoro::Task<> loadMoreVocabularyBooks();
    // One add at a time: another one while it runs answers false at once.
    QCoro::Task<bool> addVocabularyBook(QString wordbookId);
    // One page of the filtered catalogue; never fails.
    QList<Wordbook> getVocabularyBooks(VocabularyCategory category, const std::optional<QString> &categoryName,
                                       int page, int pageSize, const std::optional<QString> &searchQuery) const;
    static QStringList sortCategories(const QSet<QString> &names);

    // For the page.
    Q_INVOKABLE void refresh() { refreshData(); }
    Q_INVOKABLE QCoro::QmlTask addBook(const QString &wordbookId) { return addVocabularyBook(wordbookId); }
    // The list's scroll position: near the end, the next page loads.
    Q_INVOKABLE void onScrolled(double position, double maxExtent);

Q_SIGNALS:
    void selectedCategoryChanged();
    void vocabularyBooksChanged();
    void pagingChanged();

protected:
    void onInit() override;

private:
    QCoro::Task<> loadVocabularyBooks(bool loadMore = false);
    QCoro::Task<> loadInitialData();
    void clearStoreData();
    void setVocabularyBooks(QList<Wordbook> books);
    // A new random order for "全部": on a catalogue load and a change of the filter or the search.
    void reshuffle();

    QPointer<HttpUtils> m_http;
    VocabularyCategory m_selectedCategory = VocabularyCategory::all;
    QList<Wordbook> m_vocabularyBooks;
    QList<WordbooksBean> m_wordBookBeans;
    quint64 m_shuffleSeed = 0;
    GadgetListModel<StoreBookItem> m_books;
    Pager m_pager;
};
