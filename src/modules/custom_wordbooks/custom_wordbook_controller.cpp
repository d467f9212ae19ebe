/*
 * Runs the custom word-book pages: loading the user's books, saving the form, searching words
 * singly or in batches, and sending a selection to a book. Requests are coroutines that wait on
 * the service and then update the models and properties the pages bind to. Book loads, single
 * searches and batches each draw a ticket before waiting, and give up afterwards if a newer ticket
 * or a drop has overtaken them. Single and batch searches share the result list and the searching
 * flag, so starting a batch cancels any single search. Signing out drops the tickets before
 * emptying the data.
 */
#include "custom_wordbook_controller.h"

#include "domain/learning/learning_completion.h"
#include "domain/wordbook/custom_wordbook_changes.h"
#include "domain/wordbook/session_watch.h"
#include "framework/clock.h"
#include "framework/navigation.h"
#include "framework/registry.h"
#include "logging/log_utils.h"
#include "widgets/toast_utils.h"

#include <algorithm>

namespace {
const QString customWordbookControllerTag = QStringLiteral("CustomWordbookController");

void customWordbookControllerLog(const QString &message)
{
    LogUtils::printLog(customWordbookControllerTag, message);
}

// Blank text becomes no value: "  " gives nullopt and " Verbs " gives "Verbs". saveForm relies on
// this both to insist on a title and to leave an empty description unset.
std::optional<QString> trimmedOrNone(const QString &text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional(trimmed);
}

// A call that got no answer: logged, and told as an error naming the operation.
template<typename T>
void showUnanswered(const QString &operation, const ApiResult<T> &answer)
{
    const QString message = operation + answer.failureText(QString());
    customWordbookControllerLog(message);
    ToastUtils::showError(message);
}

QString messageOr(const QString &message, const QString &fallback)
{
    return message.isEmpty() ? fallback : message;
}
} // namespace

// Blank lines go, duplicates stay. For example " apple\n\n pear " is trimmed as a whole, split
// into "apple", "" and " pear", and returned as "apple" and " pear".
QStringList CustomWordbookController::batchLines(const QString &input)
{
    QStringList lines;
    const QStringList parts = input.trimmed().split(u'\n');
    for (const QString &part : parts) {
        if (!part.trimmed().isEmpty())
            lines.append(part);
    }
    return lines;
}

QString CustomWordbookController::batchLimitMessage(qsizetype total)
{
    return u"单次批量搜索最多支持 "_qs + QString::number(batchLimit) + u" 个单词\n已自动处理前 "_qs
           + QString::number(batchLimit) + u" 个单词，共 "_qs + QString::number(total) + u" 个"_qs;
}

CustomWordbookController::CustomWordbookController(HttpUtils *http)
    : m_service(http), m_books(this), m_results(this), m_selection(this)
{
}

void CustomWordbookController::onInit()
{
    BaseController::onInit();
    loadMyCustomWordbooks();
    // Sign-in and changed user details reload the books. Sign-out empties lists, searches and
    // form, so one account's data does not stay on screen for the next.
    watchSession(
        this,
        [this](bool signedIn) {
            if (signedIn) {
                customWordbookControllerLog(QStringLiteral("用户登录，加载自定义词书"));
                loadMyCustomWordbooks();
            } else {
                customWordbookControllerLog(QStringLiteral("用户退出登录，清理自定义词书数据"));
                clearCustomWordbookData();
            }
        },
        [this] {
            customWordbookControllerLog(QStringLiteral("用户信息变化，重新加载自定义词书"));
            loadMyCustomWordbooks();
        });
}

// Dropping the tickets makes coroutines still waiting on an answer return at their isCurrent check
// instead of writing into a closed controller.
void CustomWordbookController::onClose()
{
    cancelWaitingSearch();
    m_searches.drop();
    m_batches.drop();
    m_bookLoads.drop();
    BaseController::onClose();
}

QCoro::Task<> CustomWordbookController::loadMyCustomWordbooks()
{
    // Overlapping loads are possible (page, session change, save), so the ticket lets only the
    // newest one fill the list.
    const NewestWins::Ticket load = m_bookLoads.next();
    showLoading(QStringLiteral("加载词书中..."));
    QPointer self = this;
    const ApiResult<QList<CustomWordbook>> answer = co_await m_service.getMyCustomWordbooks();
    // The pointer is tested first because m_bookLoads is itself a member and is gone with the
    // controller. An overtaken load leaves the loading state to whichever call overtook it.
    if (!self || !m_bookLoads.isCurrent(load))
        co_return;
    if (answer.isSuccess()) {
        m_books.setItems(rowsOf(answer.dataOr({})));
    } else if (answer.refusedWithSuccessCode()) {
        // This kind of refusal empties the list, whereas a call without an answer, below, keeps
        // the books already shown.
        const QString message = messageOr(answer.message(), QStringLiteral("获取词书失败"));
        customWordbookControllerLog(message);
        ToastUtils::showError(message);
        m_books.setItems({});
    } else if (!answer.answered()) {
        showUnanswered(u"加载词书失败: "_qs, answer);
    }
    hideLoading();
}

// Storing the book's id is what lets updateWordbook pass its first check. A missing description
// shows as empty text, which saveForm turns back into no value.
void CustomWordbookController::fillEditForm(const CustomWordbook &book)
{
    setEditingWordbookId(book.id);
    setTitleText(book.title);
    setDescriptionText(book.description.value_or(QString()));
    setSelectedDifficulty(book.difficulty);
    setSelectedCategory(book.category);
    setIsPublic(book.isPublicBook());
}

void CustomWordbookController::fillEditForm(const CustomWordbookRow &book)
{
    // A row without a record leaves the form as it was.
    if (book.record)
        fillEditForm(*book.record);
}

void CustomWordbookController::startNewForm()
{
    clearForm();
}

// The difficulty, category and visibility set here repeat the initial values of the properties in
// the header; the two places have to agree for a first form and a cleared form to look alike.
void CustomWordbookController::clearForm()
{
    setEditingWordbookId(QString());
    setTitleText(QString());
    setDescriptionText(QString());
    setSelectedDifficulty(QStringLiteral("初级"));
    setSelectedCategory(QStringLiteral("用户分享"));
    setIsPublic(false);
}

QCoro::Task<> CustomWordbookController::createCustomWordbook()
{
    co_await saveForm(false);
}

QCoro::Task<> CustomWordbookController::updateWordbook()
{
    co_await saveForm(true);
}

// Validates, sends one request and, on success, clears the form, reloads the books, announces the
// change and leaves the page. On failure the fields are kept, so the user can try again.
QCoro::Task<> CustomWordbookController::saveForm(bool editing)
{
    if (editing && editingWordbookId().isEmpty()) {
        customWordbookControllerLog(QStringLiteral("更新词书失败: 词书ID为空"));
        ToastUtils::showError(QStringLiteral("词书ID不能为空"));
        co_return;
    }
    const std::optional<QString> title = trimmedOrNone(titleText());
    if (!title) {
        ToastUtils::showWarning(QStringLiteral("请输入词书标题"));
        co_return;
    }
    setIsCreating(true);
    // The page that asked: only it goes back, and only while it is still shown.
    const QPointer<RouteInstance> form = Navigation::instance().current();
    const std::optional<QString> description = trimmedOrNone(descriptionText());
    // The service takes visibility as a number: 1 is public, 0 is private.
    const qint64 visibility = isPublic() ? 1 : 0;
    QPointer self = this;
    ApiResult<Ack> answer;
    if (editing) {
        // The request copies the fields before the wait, so typing while it is under way does not
        // alter what is sent.
        const UpdateWordbookRequest request{editingWordbookId(), title, description, selectedDifficulty(),
                                            selectedCategory(), visibility};
        answer = co_await m_service.updateWordbook(request);
    } else {
        const CreateCustomWordbookRequest request{*title, description, selectedDifficulty(), selectedCategory(),
                                                  visibility};
        answer = co_await m_service.createCustomWordbook(request);
    }
    if (!self)
        co_return;
    if (answer.isSuccess()) {
        ToastUtils::showSuccess(editing ? QStringLiteral("词书更新成功！") : QStringLiteral("词书创建成功！"));
        clearForm();
        // The reload is awaited before the change is raised, so listeners find the new list.
        // isCreating stays true until then.
        co_await loadMyCustomWordbooks();
        if (!self)
            co_return;
        CustomWordbookChanges::raise();
        Navigation &navigation = Navigation::instance();
        // If the user has already left the form, or a popup lies over it, going back would close
        // the wrong thing.
        if (form && navigation.current() == form && navigation.popupCount() == 0)
            navigation.back();
    } else if (!answer.answered()) {
        showUnanswered(editing ? u"更新词书失败: "_qs : u"创建词书失败: "_qs, answer);
    } else {
        ToastUtils::showError(messageOr(answer.message(), editing ? QStringLiteral("更新失败") : QStringLiteral("创建失败")));
    }
    setIsCreating(false);
}

// The timer is deleted later by the event loop, so the pointer is cleared by hand; otherwise it
// would still refer to the stopped timer until then.
void CustomWordbookController::cancelWaitingSearch()
{
    if (m_searchTimer) {
        m_searchTimer->stop();
        m_searchTimer->deleteLater();
    }
    m_searchTimer.clear();
}

// Debounces typing: each call discards the waiting timer and starts a new one. With "ca" typed at
// 0 ms and "cat" at 400 ms, only "cat" is posted, at 1400 ms.
void CustomWordbookController::searchRuzezonWords(const QString &query)
{
    cancelWaitingSearch();
    // An older query's answer still on its way is not shown.
    m_searches.drop();
    if (query.trimmed().isEmpty()) {
        m_results.setItems({});
        setIsSearching(false);
        return;
    }
    // Searching counts from the first keystroke, so the flag is already true during the debounce
    // wait.
    setIsSearching(true);
    setSearchQuery(query);
    m_searchTimer = Timers::after(searchDebounceMs, this, [this, query] {
        // The timer has fired, so it is forgotten before the search starts and a later cancel has
        // nothing to stop.
        m_searchTimer.clear();
        performSearch(query);
    });
}

// The query is taken by value because the coroutine outlives the timer callback that passes it; a
// reference could dangle after the first wait.
QCoro::Task<> CustomWordbookController::performSearch(QString query)
{
    const NewestWins::Ticket search = m_searches.next();
    QPointer self = this;
    const RuzezonWordSearchRequest request{query.trimmed(), false};
    const ApiResult<QList<RuzezonWord>> answer = co_await m_service.searchRuzezonWords(request);
    // An overtaken search must not reset isSearching either, since the newer one may still be
    // running.
    if (!self || !m_searches.isCurrent(search))
        co_return;
    // The single search takes code 2000 with or without the success flag.
    if (answer.isSuccess() || answer.refusedWithSuccessCode()) {
        m_results.setItems(rowsOf(answer.dataOr({})));
    } else {
        const QString message = answer.answered() ? messageOr(answer.message(), QStringLiteral("搜索请求失败"))
                                                  : u"搜索单词失败: "_qs + answer.failureText(QString());
        customWordbookControllerLog(message);
        ToastUtils::showError(message);
        m_results.setItems({});
    }
    setIsSearching(false);
}

// Entering batch mode clears the single search with its results. Leaving it clears only the batch
// input, so batch results stay listed.
void CustomWordbookController::setBatchMode(bool on)
{
    setIsBatchMode(on);
    if (on) {
        setSearchText(QString());
        clearSearchResults();
    } else {
        setBatchInput(QString());
    }
}

void CustomWordbookController::clearSearchResults()
{
    // A search still waiting or on its way would fill the list again.
    cancelWaitingSearch();
    m_searches.drop();
    // A running batch owns the shared searching flag and lowers it when it ends, so clearing the
    // list must not do so early.
    if (!m_batchRunning)
        setIsSearching(false);
    m_results.setItems({});
    setSearchText(QString());
    setSearchQuery(QString());
}

// Searches the lines one after another, so results gather in line order and each answer appears as
// it comes in. Input problems are reported before anything already shown is touched.
QCoro::Task<> CustomWordbookController::performBatchSearch()
{
    const QString input = batchInput().trimmed();
    if (input.isEmpty()) {
        ToastUtils::showInfo(QStringLiteral("请输入要搜索的单词"));
        co_return;
    }
    QStringList lines = batchLines(input);
    if (lines.isEmpty()) {
        ToastUtils::showInfo(QStringLiteral("请输入有效的单词"));
        co_return;
    }
    if (lines.size() > batchLimit) {
        ToastUtils::showInfo(batchLimitMessage(lines.size()));
        lines = lines.first(batchLimit);
    }
    // Drawn only after the input checks, so a rejected start does not stop a batch already
    // running.
    const NewestWins::Ticket batch = m_batches.next();
    // A single search still waiting or under way would otherwise replace the batch's results.
    cancelWaitingSearch();
    m_searches.drop();
    showLoading(QStringLiteral("批量搜索中..."));
    m_batchRunning = true;
    setIsSearching(true);
    m_results.setItems({});
    m_selection.setItems({});
    setIsAllSelected(false);
    QPointer self = this;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i);
        co_await searchSingleWord(line, batch);
        // An overtaken batch stops before its next line. It leaves the flags alone, as a newer
        // batch has set them for itself and clearCustomWordbookData has reset them.
        if (!self || !m_batches.isCurrent(batch))
            co_return;
    }
    if (!m_results.items().isEmpty())
        ToastUtils::showSuccess(u"批量搜索完成，找到 "_qs + QString::number(m_results.count()) + u" 个单词"_qs);
    else
        ToastUtils::showInfo(QStringLiteral("未找到匹配的单词，请检查输入内容"));
    hideLoading();
    m_batchRunning = false;
    setIsSearching(false);
}

// Takes the batch's ticket instead of drawing its own, so all lines of a batch stand or fall
// together.
QCoro::Task<> CustomWordbookController::searchSingleWord(QString word, NewestWins::Ticket batch)
{
    QPointer self = this;
    const RuzezonWordSearchRequest request{word.trimmed(), false};
    const ApiResult<QList<RuzezonWord>> answer = co_await m_service.searchRuzezonWords(request);
    if (!self || !m_batches.isCurrent(batch))
        co_return;
    // A failed line shows no toast and does not end the batch; the loop goes on with the next
    // word. Only a call without an answer is logged.
    if (!answer.isSuccess()) {
        if (!answer.answered())
            customWordbookControllerLog(u"批量搜索单词失败: "_qs + word + u": "_qs + answer.failureText(QString()));
        co_return;
    }
    const QList<RuzezonWordRow> found = rowsOf(answer.dataOr({}));
    for (const RuzezonWordRow &row : found) {
        // Different lines can find the same word. If two answers both hold id 7, the first row
        // stays and the second is skipped; the list is read afresh for each row, so repeats within
        // one answer are caught too.
        const bool known = std::any_of(m_results.items().cbegin(), m_results.items().cend(),
                                       [&row](const RuzezonWordRow &held) { return held.id() == row.id(); });
        if (!known)
            m_results.append({row});
    }
}

// Compares the records, not the ids that the batch search uses to spot duplicates.
bool CustomWordbookController::isSelected(const RuzezonWordRow &word) const
{
    return std::any_of(m_selection.items().cbegin(), m_selection.items().cend(),
                       [&word](const RuzezonWordRow &held) { return held.record == word.record; });
}

void CustomWordbookController::addWordToSelection(const RuzezonWordRow &word)
{
    if (!word.record)
        return;
    if (isSelected(word)) {
        ToastUtils::showInfo(QStringLiteral("该单词已在选择列表中"));
        return;
    }
    m_selection.append({word});
    updateAllSelectedStatus();
    ToastUtils::showSuccess(word.word() + u" 已添加到选择列表"_qs);
}

void CustomWordbookController::removeWordFromSelection(const RuzezonWordRow &word)
{
    // Works on a copy and sets the model only when something was removed, so an unknown word does
    // not replace the list.
    QList<RuzezonWordRow> kept = m_selection.items();
    if (kept.removeIf([&word](const RuzezonWordRow &held) { return held.record == word.record; }) > 0)
        m_selection.setItems(std::move(kept));
    updateAllSelectedStatus();
}

void CustomWordbookController::updateAllSelectedStatus()
{
    // The counts only, as the page shows them.
    setIsAllSelected(!m_results.items().isEmpty() && m_results.count() == m_selection.count());
}

void CustomWordbookController::toggleSelectAll()
{
    if (isAllSelected()) {
        m_selection.setItems({});
        setIsAllSelected(false);
        ToastUtils::showInfo(QStringLiteral("已取消全选"));
        return;
    }
    // Replaces the selection instead of merging, so words picked from an earlier result list are
    // dropped.
    m_selection.setItems(m_results.items());
    setIsAllSelected(true);
    ToastUtils::showInfo(u"已全选 "_qs + QString::number(m_selection.count()) + u" 个单词"_qs);
}

void CustomWordbookController::clearSelectedWords()
{
    m_selection.setItems({});
    setIsAllSelected(false);
}

void CustomWordbookController::replaceSelection(QList<RuzezonWordRow> words)
{
    m_selection.setItems(std::move(words));
    updateAllSelectedStatus();
}

// Returns true once the service has accepted the words. The selection is cleared only then, so a
// failed attempt can be repeated without picking again.
QCoro::Task<bool> CustomWordbookController::addSelectedWordsToWordbook(QString wordbookId)
{
    if (m_selection.items().isEmpty()) {
        ToastUtils::showInfo(QStringLiteral("请先选择要添加的单词"));
        co_return false;
    }
    showLoading(QStringLiteral("添加单词中..."));
    // The ids are collected before the wait, so later changes to the selection do not affect this
    // request.
    QStringList ids;
    for (const RuzezonWordRow &word : m_selection.items())
        ids.append(word.id());
    QPointer self = this;
    const AddWordsToWordbookRequest request{wordbookId, ids};
    const ApiResult<Ack> answer = co_await m_service.addWordsToWordbook(request);
    if (!self)
        co_return false;
    bool added = false;
    if (answer.isSuccess()) {
        ToastUtils::showSuccess(QStringLiteral("单词添加成功！"));
        clearSelectedWords();
        co_await loadMyCustomWordbooks();
        // The words are already in the book at this point, so the result is true even though the
        // controller is gone.
        if (!self)
            co_return true;
        CustomWordbookChanges::raise();
        added = true;
    } else if (!answer.answered()) {
        showUnanswered(u"添加单词失败: "_qs, answer);
    } else {
        ToastUtils::showError(messageOr(answer.message(), QStringLiteral("添加失败")));
    }
    hideLoading();
    co_return added;
}

QCoro::Task<bool> CustomWordbookController::addCustomToLearn(QString wordbookId)
{
    // The book must be in the loaded list. The iterator is used only before the wait, because a
    // reload meanwhile may replace the items it points into.
    const auto book = std::find_if(m_books.items().cbegin(), m_books.items().cend(),
                                   [&wordbookId](const CustomWordbookRow &row) { return row.id() == wordbookId; });
    if (book == m_books.items().cend()) {
        ToastUtils::showError(QStringLiteral("词书不存在"));
        co_return false;
    }
    // A book of 19 words is refused here without a request; one of 20 goes through.
    if (book->wordCount() < planMinimumWords) {
        ToastUtils::showError(u"词书需要至少20个单词才能添加到学习计划\n当前词书只有"_qs
                              + QString::number(book->wordCount()) + u"个单词"_qs);
        co_return false;
    }
    showLoading(QStringLiteral("添加到学习计划中..."));
    QPointer self = this;
    const AddWordbookRequest request{wordbookId};
    const ApiResult<Ack> answer = co_await m_service.addCustomToLearn(request);
    if (!self)
        co_return false;
    bool added = false;
    if (answer.isSuccess()) {
        ToastUtils::showSuccess(QStringLiteral("词书已添加到学习计划"));
        refreshVocabularyData();
        // From here the branches run from most to least specific: a refusal with its own message,
        // an answer that gets a fixed text, and no answer at all.
        added = true;
    } else if (answer.ok()) {
        ToastUtils::showError(messageOr(answer.message(), QStringLiteral("添加失败")));
    } else if (answer.answered()) {
        ToastUtils::showError(QStringLiteral("添加失败，请稍后重试"));
    } else {
        showUnanswered(u"添加到学习计划失败: "_qs, answer);
    }
    hideLoading();
    co_return added;
}

void CustomWordbookController::refreshVocabularyData()
{
    LearningCompletion::refreshBooksOrMark();
}

// The tickets are dropped first so that no late answer refills the lists emptied below.
void CustomWordbookController::clearCustomWordbookData()
{
    cancelWaitingSearch();
    m_searches.drop();
    m_batches.drop();
    // A dropped batch returns before lowering this flag itself; left true, it would keep
    // clearSearchResults from ending later single searches.
    m_batchRunning = false;
    m_bookLoads.drop();
    m_books.setItems({});
    m_results.setItems({});
    m_selection.setItems({});
    setIsCreating(false);
    setIsSearching(false);
    setIsBatchMode(false);
    setIsAllSelected(false);
    setSearchQuery(QString());
    clearForm();
    setSearchText(QString());
    setBatchInput(QString());
    // Dropped loads and batches skip their own hideLoading, so it is done here.
    hideLoading();
    customWordbookControllerLog(QStringLiteral("自定义词书数据已清理"));
}
