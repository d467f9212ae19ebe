#pragma once

#include "base/base_controller.h"
#include "framework/list_model.h"
#include "modules/book_resources/book_resources_api.h"

#include <QStringList>

// The e-book resource library: the approved resources 20 a page under the
// chosen category and keyword, and the category chips met so far. A refresh
// (a category, a search, clearing, the button) starts again at page 1 and
// drops every answer still on its way, so overlapping refreshes show only
// the newest; a failed refresh says so, a failed first or next page does not.
class BookResourcesController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")
    // The records loaded so far in the server's order; `canFetchMore` while another page can come.
    Q_PROPERTY(ListModelBase *resources READ resourceModel CONSTANT)
    QY_READONLY_PROPERTY(bool, isLoadingMore, setIsLoadingMore, false)
    QY_READONLY_PROPERTY(QString, searchKeyword, setSearchKeyword)
    // A display name; empty for all.
    QY_READONLY_PROPERTY(QString, selectedCategory, setSelectedCategory)
    QY_READONLY_PROPERTY(QStringList, categories, setCategories)

public:
    explicit BookResourcesController(BookResourcesApi api = BookResourcesApi(), QObject *parent = nullptr);

    ListModelBase *resourceModel() { return &m_resources; }
    const QList<BookResourceResponse> &resources() const { return m_resources.items(); }
    bool hasMore() const { return m_resources.hasMore(); }
    // The page a next load asks for.
    int currentPage() const { return m_resources.pagesTaken() + 1; }

    // Page 1; with `isRefresh` its failure shows a toast.
    QCoro::Task<> loadResources(bool isRefresh = false);
    QCoro::Task<> loadMoreResources();
    Q_INVOKABLE void refreshResources() { loadResources(true); }
    Q_INVOKABLE void requestMore() { loadMoreResources(); }
    Q_INVOKABLE void filterByCategory(const QString &name);
    Q_INVOKABLE void searchResources(const QString &keyword);
    // The search field's text: one character searches nothing.
    Q_INVOKABLE void searchFromField(const QString &text);
    Q_INVOKABLE void clearFilter();
    Q_INVOKABLE void openResourceDetail(const BookResourceResponse &resource);

    // The category table, both ways; a name or key not in it stays as it is.
    static QString displayName(const QString &category);
    static QString toEnglish(const QString &name);

protected:
    void onInit() override;

private:
    QCoro::Task<Result<ListPage<BookResourceResponse>>> loadPage(int page);
    void extractCategories();

    BookResourcesApi m_api;
    GadgetListModel<BookResourceResponse> m_resources;
    QStringList m_seenCategories;
    bool m_refreshing = false;
};
