/*
 * Runs a batch word search through the registry's CustomWordbookController, keeps the found rows
 * with the user's selection, and adds the selected ones to a wordbook. Selection changes go
 * through setSelection, which keeps the all-selected flag in step. The page and the controller can
 * each disappear during an await, so both are held by QPointer and checked again before use.
 */
#include "batch_search_results.h"

#include "framework/navigation.h"
#include "framework/registry.h"
#include "logging/log_utils.h"
#include "modules/custom_wordbooks/custom_wordbook_controller.h"
#include "widgets/toast_utils.h"

#include <QPointer>

#include <algorithm>

namespace {
const QString batchSearchResultsTag = QStringLiteral("BatchSearchResultsPage");
} // namespace

BatchSearchResults::BatchSearchResults(QObject *parent) : QObject(parent), m_results(this), m_selection(this) {}

QCoro::Task<> BatchSearchResults::performBatchSearch()
{
    if (searchWords().isEmpty())
        co_return;
    QPointer<CustomWordbookController> books = Registry::instance().find<CustomWordbookController>();
    if (!books) {
        LogUtils::printLog(batchSearchResultsTag, QStringLiteral("批量搜索失败: 未找到词书控制器"));
        co_return;
    }
    setIsLoading(true);
    QPointer self = this;
    co_await books->performBatchSearch();
    if (!self)
        co_return;
    // If the controller went away during the search, the earlier rows stay and the loading flag is
    // still cleared below.
    if (books)
        m_results.setItems(books->searchResults());
    LogUtils::printLog(batchSearchResultsTag, u"批量搜索完成，找到 "_qs + QString::number(m_results.count()) + u" 个单词"_qs);
    setAllSelected(false);
    setIsLoading(false);
}

bool BatchSearchResults::isSelected(const RuzezonWordRow &word) const
{
    return m_selection.items().contains(word);
}

void BatchSearchResults::setSelection(QList<RuzezonWordRow> words)
{
    m_selection.setItems(std::move(words));
    // Compares counts, not rows; an empty result list never counts as all selected.
    setAllSelected(!m_results.items().isEmpty() && m_selection.count() == m_results.count());
}

void BatchSearchResults::toggleWordSelection(const RuzezonWordRow &word)
{
    QList<RuzezonWordRow> selected = m_selection.items();
    // removeOne() returns false when the word was not selected, and only then is it appended, so
    // one call switches either way.
    if (!selected.removeOne(word))
        selected.append(word);
    setSelection(std::move(selected));
}

void BatchSearchResults::toggleSelectAll()
{
    // With 2 of 5 selected this selects all 5; with 5 of 5 it clears the selection.
    setSelection(m_selection.count() == m_results.count() ? QList<RuzezonWordRow>() : m_results.items());
}

QCoro::Task<> BatchSearchResults::addSelectedWords()
{
    if (m_selection.items().isEmpty()) {
        ToastUtils::showInfo(QStringLiteral("请先选择要添加的单词"));
        co_return;
    }
    QPointer<CustomWordbookController> books = Registry::instance().find<CustomWordbookController>();
    if (!books) {
        LogUtils::printLog(batchSearchResultsTag, QStringLiteral("添加单词失败: 未找到词书控制器"));
        co_return;
    }
    setIsLoading(true);
    // Only this page goes back, and only while it is still on top.
    const QPointer<RouteInstance> page = Navigation::instance().current();
    // Taken before the await, so the toast reports the number handed over even if the selection
    // changes meanwhile.
    const qsizetype count = m_selection.count();
    // Must come before the add call, which is given only the wordbook's id and no words.
    books->replaceSelection(m_selection.items());
    QPointer self = this;
    const QString id = wordbookId();
    const bool added = co_await books->addSelectedWordsToWordbook(id);
    if (!self)
        co_return;
    setIsLoading(false);
    // On failure the page stays open with its selection, so the user can try again.
    if (!added)
        co_return;
    ToastUtils::showSuccess(u"已添加 "_qs + QString::number(count) + u" 个单词到词书"_qs);
    Navigation &navigation = Navigation::instance();
    if (page && navigation.current() == page && navigation.popupCount() == 0)
        navigation.back();
}
