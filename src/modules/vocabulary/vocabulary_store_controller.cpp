/*
 * Keeps the whole catalogue in m_wordBookBeans and answers a change of category, search or page
 * from it, without asking the server again. Such a change runs loadVocabularyBooks, which takes a
 * page number from m_pager, has getVocabularyBooks cut that page out of the catalogue and gives it
 * to setVocabularyBooks, which keeps the book list and the cards of the view in step. The filter,
 * the search and the shuffle seed are shared state, so they must be set before the load that is to
 * use them. Signing in or a change of the user loads the catalogue anew, signing out empties it.
 * Adding a book does go to the server, and its success is then marked in the copies held here.
 */
#include "vocabulary_store_controller.h"

#include "domain/wordbook/session_watch.h"
#include "domain/wordbook/vocabulary_api_utils.h"
#include "domain/wordbook/vocabulary_store_api.h"
#include "framework/registry.h"
#include "logging/log_utils.h"
#include "modules/vocabulary/vocabulary_controller.h"
#include "widgets/toast_utils.h"

#include <QRandomGenerator>

#include <algorithm>
#include <random>

namespace {
const QString vocabularyStoreControllerTag = QStringLiteral("VocabularyStoreController");
// Stands in for the category of a book that has none when the books are filtered by name, so such
// books appear when this name is chosen.
const QString otherName = QStringLiteral("其它");

void vocabularyStoreControllerLog(const QString &message)
{
    LogUtils::printLog(vocabularyStoreControllerTag, message);
}

QString flag(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// A book counts as public only when the field is present and holds the whole number 1; a missing
// field hides the book from the store.
bool isPublic(const Wordbook &book)
{
    return book.isPublic && book.isPublic->isInteger() && book.isPublic->hasValue(1);
}

// Folds only the text, so the query must come in lower case already; getVocabularyBooks folds it
// once for the whole pass. A missing text matches nothing.
bool containsFolded(const std::optional<QString> &text, const QString &query)
{
    return text && text->toLower().contains(query);
}

// Flattens the optional fields for the view. A missing text becomes an empty string, which the
// card can't tell from a text that is really empty.
StoreBookItem itemOf(const Wordbook &book)
{
    StoreBookItem item;
    item.wordbookId = book.wordbookId.value_or(QString());
    item.title = book.title.value_or(QString());
    item.description = book.description.value_or(QString());
    item.category = VocabularyMapperUtils::safeToString(book.category);
    // A whole count goes out as an integer, any other as a double. Without a count the QVariant
    // stays invalid, so unknown can be told from 0.
    if (book.wordCount)
        item.wordCount = book.wordCount->isInteger() ? QVariant(qint64(book.wordCount->toDouble()))
                                                      : QVariant(book.wordCount->toDouble());
    item.authorName = book.authorName.value_or(QString());
    item.isAdded = book.isAdded;
    return item;
}
} // namespace

// The seed member starts at 0; drawing one here gives a random order even before a catalogue load
// has drawn its own.
VocabularyStoreController::VocabularyStoreController(HttpUtils *http) : m_http(http)
{
    reshuffle();
}

// The enum is asked first, then the name. A chosen chip sets the enum to other whatever its name
// is, so only selectedCategoryName can tell the chips apart.
QString VocabularyStoreController::selectedLabel() const
{
    if (m_selectedCategory == VocabularyCategory::all)
        return displayName(VocabularyCategory::all);
    return selectedCategoryName().isEmpty() ? displayName(m_selectedCategory) : selectedCategoryName();
}

// Counts among the pages shown so far, not in the whole catalogue, so the number can grow while
// the user scrolls.
int VocabularyStoreController::addedCount() const
{
    return int(std::count_if(m_vocabularyBooks.cbegin(), m_vocabularyBooks.cend(),
                             [](const Wordbook &book) { return book.isAdded; }));
}

void VocabularyStoreController::onInit()
{
    BaseController::onInit();
    // The task is dropped, not awaited: a QCoro coroutine starts at once and runs on without its
    // task object. That is why the coroutines here check a QPointer after they resume.
    loadInitialData();
    watchSession(
        this,
        [this](bool signedIn) {
            if (signedIn) {
                vocabularyStoreControllerLog(QStringLiteral("用户登录，重新加载词书商店数据"));
                loadInitialData();
            } else {
                vocabularyStoreControllerLog(QStringLiteral("用户退出登录，清理词书商店数据"));
                clearStoreData();
            }
        },
        [this] {
            vocabularyStoreControllerLog(QStringLiteral("用户信息变化，重新加载词书商店数据"));
            loadInitialData();
        });
}

// Only draws the seed; getVocabularyBooks makes the order from it. It has to run before page 1 is
// loaded and not between two pages of one view, or page 2 would be cut from another order and
// could repeat books of page 1.
void VocabularyStoreController::reshuffle()
{
    m_shuffleSeed = QRandomGenerator::global()->generate64();
}

// The books come by value, so a caller may pass m_vocabularyBooks itself: the copy exists before
// the member is overwritten. The cards are rebuilt in full on each call, also when a page was
// merely added, which keeps both lists equal in length and order.
void VocabularyStoreController::setVocabularyBooks(QList<Wordbook> books)
{
    m_vocabularyBooks = std::move(books);
    QList<StoreBookItem> items;
    items.reserve(m_vocabularyBooks.size());
    for (const Wordbook &book : std::as_const(m_vocabularyBooks))
        items.append(itemOf(book));
    m_books.setItems(std::move(items));
    Q_EMIT vocabularyBooksChanged();
}

// Fetches the catalogue again and goes back to page 1, with the chosen category and the search
// kept.
QCoro::Task<> VocabularyStoreController::refreshData()
{
    co_await loadInitialData();
}

// The query is stored first because loadVocabularyBooks reads it from the property. An empty query
// lifts the search.
void VocabularyStoreController::updateSearchQuery(const QString &query)
{
    setSearchQuery(query);
    reshuffle();
    loadVocabularyBooks();
}

// Both the enum and the name must be reset: getVocabularyBooks looks at the name first, so one
// left behind would go on filtering although all is chosen.
void VocabularyStoreController::selectCategory()
{
    m_selectedCategory = VocabularyCategory::all;
    setSelectedCategoryName(QString());
    Q_EMIT selectedCategoryChanged();
    reshuffle();
    loadVocabularyBooks();
}

// The name does the filtering. The enum is set to other to say that something narrower than all is
// chosen; it decides by itself only where no name is given.
void VocabularyStoreController::selectCategoryByName(const QString &name)
{
    setSelectedCategoryName(name);
    m_selectedCategory = VocabularyCategory::other;
    Q_EMIT selectedCategoryChanged();
    reshuffle();
    loadVocabularyBooks();
}

// Page 1 is loaded again after each outcome. Without an answer the chips are emptied and an error
// is shown; a successful answer with groups replaces the catalogue and the chips; a refusal or an
// empty list leaves both as they were.
QCoro::Task<> VocabularyStoreController::loadInitialData()
{
    // The controller can be destroyed while the request runs, so members may be touched after a
    // co_await only if this pointer still holds.
    QPointer self = this;
    showLoading(QStringLiteral("加载中..."));
    const VocabularyStoreApi api(m_http);
    const ApiResult<QList<WordbooksBean>> result = co_await api.allWordbooks();
    if (!self)
        co_return;
    if (!result.answered()) {
        // No answer: what the catalogue held stays.
        LogUtils::printErrorStack(u"加载初始数据失败: "_qs + result.failureText(QString()), LogUtils::currentStack(),
            vocabularyStoreControllerTag);
        setCategoryNames({});
        ToastUtils::showError(QStringLiteral("加载数据失败，请稍后重试"));
    } else if (result.isSuccess() && result.data() && !result.data()->isEmpty()) {
        m_wordBookBeans = *result.data();
        // A set, because several groups may carry the same name and should give one chip. A group
        // without a name gives no chip, but its books stay in the catalogue.
        QSet<QString> names;
        for (const WordbooksBean &group : std::as_const(m_wordBookBeans))
            if (group.category && !group.category->isEmpty())
                names.insert(*group.category);
        setCategoryNames(sortCategories(names));
        reshuffle();
    }
    co_await loadVocabularyBooks();
    if (self)
        hideLoading();
}

// A QSet has no fixed order, so the names are sorted to make the chips come out alike on each
// load. QString compares by character code, not by pronunciation.
QStringList VocabularyStoreController::sortCategories(const QSet<QString> &names)
{
    QStringList sorted(names.cbegin(), names.cend());
    std::sort(sorted.begin(), sorted.end());
    if (sorted.size() <= 1)
        return sorted;
    if (sorted.removeOne(otherName))
        sorted.insert(std::max<qsizetype>(0, sorted.size() - 1), otherName);
    return sorted;
}

// Works in a fixed order: flatten the groups, drop hidden books, filter by category or shuffle,
// search, cut out the page. All of it runs on copies and anew for each page, so the catalogue
// keeps its order and each call starts from the same sequence.
QList<Wordbook> VocabularyStoreController::getVocabularyBooks(VocabularyCategory category,
                                                              const std::optional<QString> &categoryName, int page,
                                                              int size, const std::optional<QString> &searchQuery) const
{
    if (m_wordBookBeans.isEmpty()) {
        vocabularyStoreControllerLog(QStringLiteral("wordBookBeans为空，返回空列表"));
        return {};
    }
    QList<Wordbook> books;
    for (const WordbooksBean &group : m_wordBookBeans) {
        if (!group.wordbooks)
            continue;
        for (Wordbook book : *group.wordbooks) {
            // The group's category overrides the book's own. The chips are made from the group
            // names, so a filter by chip finds the books of that group; in a group without a
            // category the book keeps its own.
            if (group.category)
                book.category = group.category;
            books.append(std::move(book));
        }
    }
    vocabularyStoreControllerLog(u"转换完成，总词书数量: "_qs + QString::number(books.size()));
    // Has to come before the paging, or hidden books would take up places and leave pages short.
    books.removeIf([](const Wordbook &book) { return !isPublic(book) || !VocabularyMapperUtils::isReviewed(book.reviewStatus); });
    vocabularyStoreControllerLog(u"过滤公开词书后: "_qs + QString::number(books.size()) + u" 本"_qs);

    const qsizetype before = books.size();
    // A name wins over the enum. An empty name, or the one displayed for all, falls through to the
    // enum branches. Books filtered by category keep the catalogue's order; only the view of all
    // is shuffled.
    if (categoryName && !categoryName->isEmpty() && *categoryName != displayName(VocabularyCategory::all)) {
        books.removeIf([&](const Wordbook &book) { return book.category.value_or(otherName) != *categoryName; });
        vocabularyStoreControllerLog(u"按真实分类过滤: "_qs + *categoryName + u", 过滤前: "_qs + QString::number(before)
            + u", 过滤后: "_qs + QString::number(books.size()));
    } else if (category == VocabularyCategory::all) {
        // One order per catalogue and filter, so the pages of one view never overlap.
        std::mt19937_64 random(m_shuffleSeed);
        // An engine made afresh from the stored seed repeats the same permutation in each call, as
        // long as the list before it is the same. The search comes later and only takes books out,
        // so the rest keep their relative order.
        std::shuffle(books.begin(), books.end(), random);
        vocabularyStoreControllerLog(
            u"全部分类：不进行分类过滤，显示所有词书: "_qs + QString::number(books.size()) + u" 本"_qs);
    } else {
        books.removeIf([&](const Wordbook &book) { return VocabularyMapperUtils::mapCategory(book.category) != category; });
        vocabularyStoreControllerLog(u"按枚举分类过滤: "_qs + displayName(category) + u", 过滤前: "_qs
            + QString::number(before) + u", 过滤后: "_qs + QString::number(books.size()));
    }

    if (searchQuery && !searchQuery->isEmpty()) {
        const QString query = searchQuery->toLower();
        const qsizetype unfiltered = books.size();
        // One hit in the title, the category or the description is enough to keep a book.
        books.removeIf([&](const Wordbook &book) {
            return !containsFolded(book.title, query)
                   && !VocabularyMapperUtils::safeToString(book.category).toLower().contains(query)
                   && !containsFolded(book.description, query);
        });
        vocabularyStoreControllerLog(u"按搜索过滤: "_qs + *searchQuery + u", 过滤前: "_qs + QString::number(unfiltered)
            + u", 过滤后: "_qs + QString::number(books.size()));
    }
    vocabularyStoreControllerLog(u"所有过滤完成，最终词书数量: "_qs + QString::number(books.size()));

    // Pages count from 1. With 45 books and a size of 20, page 3 starts at 40 and ends at min(45,
    // 60) = 45, which gives 5 books; page 4 would start at 60 and gives an empty list.
    const qsizetype start = qsizetype(size) * (page - 1);
    if (page < 1 || start >= books.size()) {
        vocabularyStoreControllerLog(u"分页索引超出范围: startIndex="_qs + QString::number(start) + u", total="_qs
            + QString::number(books.size()));
        return {};
    }
    const qsizetype end = std::min<qsizetype>(books.size(), qsizetype(page) * size);
    vocabularyStoreControllerLog(u"分页结果: page="_qs + QString::number(page) + u", pageSize="_qs
        + QString::number(size) + u", startIndex="_qs + QString::number(start) + u", endIndex="_qs
        + QString::number(end) + u", 返回数量: "_qs + QString::number(end - start) + u", 总数量: "_qs
        + QString::number(books.size()));
    return books.mid(start, end - start);
}

// There is no co_await inside, so the load runs from start to end within the call. A caller that
// drops the task still finds the new page in place on the next line.
QCoro::Task<> VocabularyStoreController::loadVocabularyBooks(bool loadMore)
{
    // A further page may be denied by the pager; then nothing is loaded and no signal goes out.
    // Page 1 is granted on each call.
    const std::optional<Pager::Request> request = loadMore ? m_pager.next() : m_pager.first();
    if (!request)
        co_return;
    if (!loadMore)
        setIsLoading(true);
    Q_EMIT pagingChanged();
    const int page = request->page;
    vocabularyStoreControllerLog(u"开始加载词书数据: category="_qs + displayName(m_selectedCategory)
        + u", categoryName="_qs + selectedCategoryName() + u", level=初级, page="_qs + QString::number(page)
        + u", loadMore="_qs + flag(loadMore));
    const std::optional<QString> name
        = selectedCategoryName().isEmpty() ? std::nullopt : std::optional(selectedCategoryName());
    const std::optional<QString> query = searchQuery().isEmpty() ? std::nullopt : std::optional(searchQuery());
    QList<Wordbook> books = getVocabularyBooks(m_selectedCategory, name, page, pageSize, query);
    vocabularyStoreControllerLog(
        u"获取到词书数据: "_qs + QString::number(books.size()) + u" 本 (page="_qs + QString::number(page) + u")"_qs);
    // A full page is taken as the sign that more may follow. With 40 books page 2 is full, so page
    // 3 is still asked for; it brings 0 books, and 0 >= 20 is false, which ends the paging.
    const bool full = books.size() >= pageSize;
    // Read here because books is moved from below.
    const qsizetype added = books.size();
    if (loadMore) {
        QList<Wordbook> all = m_vocabularyBooks;
        all.append(std::move(books));
        setVocabularyBooks(std::move(all));
    } else {
        setVocabularyBooks(std::move(books));
    }
    // Comes after the list was set, since the pager is told its new length.
    m_pager.taken(*request, added, m_vocabularyBooks.size(), full);
    Q_EMIT pagingChanged();
    vocabularyStoreControllerLog(u"词书数据加载完成: 当前总数="_qs + QString::number(m_vocabularyBooks.size())
        + u", hasMoreData="_qs + flag(hasMoreData()) + u", currentPage="_qs + QString::number(currentPage()));
    setIsLoading(false);
    co_return;
}

void VocabularyStoreController::onScrolled(double position, double maxExtent)
{
    if (m_pager.wantsMore(position, maxExtent))
        loadMoreVocabularyBooks();
}

QCoro::Task<> VocabularyStoreController::loadMoreVocabularyBooks()
{
    if (!m_pager.canLoadMore()) {
        vocabularyStoreControllerLog(
            u"跳过加载更多: hasMoreData="_qs + flag(hasMoreData()) + u", isLoadingMore="_qs + flag(isLoadingMore()));
        co_return;
    }
    vocabularyStoreControllerLog(u"开始加载更多: 当前页码="_qs + QString::number(currentPage()) + u", 当前词书数量="_qs
        + QString::number(m_vocabularyBooks.size()));
    QPointer self = this;
    co_await loadVocabularyBooks(true);
    if (self && !m_pager.loading())
        vocabularyStoreControllerLog(u"加载更多完成: 新页码="_qs + QString::number(currentPage()) + u", 总词书数量="_qs
            + QString::number(m_vocabularyBooks.size()) + u", hasMoreData="_qs + flag(hasMoreData()));
}

// Only one add runs at a time: addingBookId is the lock as well as the mark on the card, set and
// cleared by the two loading callbacks. The id is taken by value because it is used after the
// coroutine was suspended, when the caller's string may be gone.
QCoro::Task<bool> VocabularyStoreController::addVocabularyBook(QString wordbookId)
{
    if (!addingBookId().isEmpty())
        co_return false;
    QPointer self = this;
    // The callbacks hold the QPointer and not this, since they may run after the controller is
    // gone.
    VocabularyApiUtils::Callbacks callbacks;
    // The wait shows on the book's card: the page's loading flag would blank
    // the list to its placeholder for the seconds of the retries.
    callbacks.showLoading = [self, wordbookId](const QString &) {
        if (self)
            self->setAddingBookId(wordbookId);
    };
    callbacks.hideLoading = [self] {
        if (self)
            self->setAddingBookId(QString());
    };
    callbacks.onError = [](const QString &message) { vocabularyStoreControllerLog(u"添加词书失败: "_qs + message); };
    callbacks.onSuccess = [] {};
    HttpUtils *http = m_http;
    const bool added = co_await VocabularyApiUtils::addWordbook(wordbookId, std::move(callbacks), http);
    // The caller gets the server's outcome even if the controller is gone; the marking below needs
    // both the controller and a success.
    if (!self || !added)
        co_return added;
    // This controller may not be registered, and then there is nothing to refresh. The refresh
    // isn't awaited, so the answer to the card doesn't wait for it.
    if (VocabularyController *home = Registry::instance().find<VocabularyController>())
        home->refreshData();
    // The shown books are copies of the catalogue's: both are marked.
    for (WordbooksBean &group : m_wordBookBeans) {
        if (!group.wordbooks)
            continue;
        // The search goes on through the other groups after a hit, as a book can stand in more
        // than one. A copy left unmarked would show the book as not added after the next change of
        // filter.
        const auto it = std::find_if(group.wordbooks->begin(), group.wordbooks->end(),
                                     [&](const Wordbook &book) { return book.wordbookId == wordbookId; });
        if (it != group.wordbooks->end())
            it->setAdded();
    }
    const auto shown = std::find_if(m_vocabularyBooks.begin(), m_vocabularyBooks.end(),
                                    [&](const Wordbook &book) { return book.wordbookId == wordbookId; });
    if (shown != m_vocabularyBooks.end()) {
        shown->setAdded();
        // The cards are copies made by itemOf, so marking the Wordbook alone wouldn't reach the
        // view. This call rebuilds them and emits the signal on which addedCount is read again.
        setVocabularyBooks(m_vocabularyBooks);
    }
    co_return true;
}

void VocabularyStoreController::clearStoreData()
{
    setVocabularyBooks({});
    m_wordBookBeans.clear();
    setCategoryNames({});
    setSelectedCategoryName(QString());
    setSearchQuery(QString());
    // selectedLabel is worked out from the name too, but is announced only through this signal.
    Q_EMIT selectedCategoryChanged();
    vocabularyStoreControllerLog(QStringLiteral("词书商店数据已清理"));
}
