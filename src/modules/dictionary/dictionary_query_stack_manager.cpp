/*
 * Moves an index over a list of looked-up entries, as a browser history does; adding puts the
 * index on the new last entry.
 */
#include "dictionary_query_stack_manager.h"

#include "logging/log_utils.h"

namespace {
const QString dictionaryQueryStackManagerTag = QStringLiteral("DictionaryQueryStackManager");
} // namespace

void DictionaryQueryStackManager::addToStack(const DictionaryData &entry)
{
    // With five entries and the index at 2, entries 3 and 4 go and the new one lands at 3. On an
    // empty stack both sides are -1, so nothing is cut.
    if (m_index < m_stack.size() - 1)
        m_stack.resize(m_index + 1);
    m_stack.append(entry);
    if (m_stack.size() > maxEntries)
        m_stack.removeFirst();
    m_index = int(m_stack.size()) - 1;
    LogUtils::printLog(
        dictionaryQueryStackManagerTag, u"添加到历史栈: " + entry.query + u", 当前索引: " + QString::number(m_index));
    Q_EMIT changed();
}

std::optional<DictionaryData> DictionaryQueryStackManager::goBack()
{
    if (!canGoBack())
        return std::nullopt;
    --m_index;
    LogUtils::printLog(dictionaryQueryStackManagerTag, u"返回到上一个查询: " + m_stack.at(m_index).query);
    Q_EMIT changed();
    return m_stack.at(m_index);
}

std::optional<DictionaryData> DictionaryQueryStackManager::goForward()
{
    if (!canGoForward())
        return std::nullopt;
    ++m_index;
    LogUtils::printLog(dictionaryQueryStackManagerTag, u"前进到下一个查询: " + m_stack.at(m_index).query);
    Q_EMIT changed();
    return m_stack.at(m_index);
}
