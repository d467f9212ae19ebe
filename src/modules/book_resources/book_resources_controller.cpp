/*
 * Feeds a paged list of book resources and the category chips above it. Filters, searches and
 * refreshes first store their state, then reload the list model, which calls back into loadPage;
 * that reads category and keyword as it starts, so they must be set before the reload. An answer
 * may touch the loading flags only while its generation is still current. The chips are rebuilt
 * from the loaded rows whenever the row count changes.
 */
#include "book_resources_controller.h"

#include "framework/navigation.h"
#include "framework/page_transition.h"
#include "logging/log_utils.h"
#include "modules/book_resources/book_resource_views.h"
#include "widgets/toast_utils.h"

#include <QPointer>

#include <array>

namespace {
const QString bookLibraryTag = QStringLiteral("BookResourcesController");

// The chips that come first, in this order, when they were met.
const std::array<QStringView, 6> bookFixedChips{u"语法", u"词汇", u"文学", u"教材", u"练习", u"其它"};
} // namespace

BookResourcesController::BookResourcesController(BookResourcesApi api, QObject *parent)
    : BaseController(parent), m_api(std::move(api)), m_resources(this)
{
    m_resources.setLoader([this](int page) { return loadPage(page); });
    // The grid asks for the next page itself, 200 px before its end; the
    // view's own look-ahead would take page 2 as soon as page 1 shows.
    m_resources.setFetchOnScroll(false);
    connect(&m_resources, &ListModelBase::countChanged, this, &BookResourcesController::extractCategories);
}

void BookResourcesController::onInit()
{
    BaseController::onInit();
    loadResources(false);
}

QString BookResourcesController::displayName(const QString &category)
{
    return BookResourceLooks::categoryName(category);
}

QString BookResourcesController::toEnglish(const QString &name)
{
    return BookResourceLooks::categoryKey(name);
}

QCoro::Task<> BookResourcesController::loadResources(bool isRefresh)
{
    // A plain load gives way to a first page already on its way; a refresh goes ahead regardless
    // and starts over.
    if (m_resources.loading() && !isRefresh && m_resources.pagesTaken() == 0)
        co_return;
    // Must be set before reload(), since loadPage reads it to decide whether a failure shows a
    // toast.
    m_refreshing = isRefresh;
    setIsLoadingMore(false); // a next page on its way is dropped with the rows
    co_await m_resources.reload();
}

QCoro::Task<> BookResourcesController::loadMoreResources()
{
    // With no page taken yet there is nothing to continue from, so page 1 has to arrive first.
    if (!hasMore() || m_resources.loading() || m_resources.pagesTaken() == 0)
        co_return;
    co_await m_resources.loadNextPage();
}

QCoro::Task<Result<ListPage<BookResourceResponse>>> BookResourcesController::loadPage(int page)
{
    using Page = ListPage<BookResourceResponse>;
    const bool first = page == 1;
    // Copied before the request suspends, because another loadResources() may change m_refreshing
    // meanwhile.
    const bool refresh = first && m_refreshing;
    if (first)
        setIsLoading(true);
    else
        setIsLoadingMore(true);
    // An empty filter becomes nullopt, so it is left out of the query instead of being sent as an
    // empty text.
    const std::optional<QString> category
        = selectedCategory().isEmpty() ? std::nullopt : std::optional(toEnglish(selectedCategory()));
    const std::optional<QString> keyword = searchKeyword().isEmpty() ? std::nullopt : std::optional(searchKeyword());
    const quint64 generation = m_resources.currentGeneration();
    // The controller may be destroyed while the request runs, so no member is used after the await
    // until this is checked.
    QPointer self = this;
    const ApiResult<PageBookResourceResponse> answer = co_await m_api.queryBookResources(category, keyword, page);
    if (!self)
        co_return Result<Page>::failure(QString());
    // After a newer reload the flags belong to that load; an outdated answer clearing them would
    // hide that one is still running.
    if (m_resources.isCurrent(generation)) {
        if (first)
            setIsLoading(false);
        else
            setIsLoadingMore(false);
    }
    if (!answer.isSuccess()) {
        // An unreadable answer is logged for any page, a plain failure only for the first.
        if (!answer.dataError().isEmpty())
            LogUtils::printLog(bookLibraryTag, u"图书资源无法读取: " + answer.dataError(), {}, LogLevel::Warning, true);
        if (first) {
            LogUtils::printLog(bookLibraryTag, u"加载图书资源失败: " + answer.statusText);
            if (refresh && m_resources.isCurrent(generation))
                ToastUtils::showError(QStringLiteral("加载图书资源失败，请稍后重试"));
        }
        co_return Result<Page>::failure(QString());
    }
    const PageBookResourceResponse &taken = *answer.data();
    // An empty page ends the list whatever the server's page count says. With pages = 3, page 2
    // with records allows another load, page 3 does not, and neither does an empty page 2.
    co_return Page{taken.records, !taken.records.isEmpty() && page < taken.pages};
}

void BookResourcesController::filterByCategory(const QString &name)
{
    setSelectedCategory(name);
    refreshResources();
}

void BookResourcesController::searchResources(const QString &keyword)
{
    setSearchKeyword(keyword);
    refreshResources();
}

void BookResourcesController::searchFromField(const QString &text)
{
    // Empty text still goes through, so emptying the field drops the keyword and reloads.
    if (text.size() == 1)
        return;
    searchResources(text);
}

void BookResourcesController::clearFilter()
{
    setSelectedCategory(QString());
    setSearchKeyword(QString());
    // Only clearing forgets the chips; a category or search keeps them, or the narrowed rows would
    // leave few to choose from.
    m_seenCategories.clear();
    refreshResources();
}

void BookResourcesController::extractCategories()
{
    for (const BookResourceResponse &record : m_resources.items()) {
        if (record.category.isEmpty())
            continue;
        // Compared by display name, so a stored key and its own display name share one chip.
        const QString name = displayName(record.category);
        if (!m_seenCategories.contains(name))
            m_seenCategories.append(name);
    }
    QStringList chips;
    for (const QStringView fixed : bookFixedChips) {
        if (m_seenCategories.contains(fixed))
            chips.append(fixed.toString());
    }
    // Names outside the fixed list follow in the order they were met: 其它, 科普, 语法 become 语法, 其它,
    // 科普.
    for (const QString &name : std::as_const(m_seenCategories)) {
        if (!chips.contains(name))
            chips.append(name);
    }
    setCategories(chips);
}

void BookResourcesController::openResourceDetail(const BookResourceResponse &resource)
{
    Navigation::instance().push(QUrl(QStringLiteral("qrc:/qt/qml/Queyan/BookResources/BookResourceDetailPage.qml")),
                                {{QStringLiteral("resource"), QVariant::fromValue(resource)}},
                                PageTransition::SlideLeft);
}
