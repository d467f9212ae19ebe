/*
 * Keeps the recent query words and their look-up times in two parallel lists, where one index
 * means the same entry in both. Loading fills the lists from the store; each later change edits
 * both, emits historyChanged and then writes both back. Rows for display are computed on demand
 * from the lists, a filter and the caller's current time.
 */
#include "dictionary_history_manager.h"

#include "base/sp_service.h"
#include "framework/clock.h"
#include "logging/log_utils.h"

namespace {
const QString dictionaryHistoryManagerTag = QStringLiteral("DictionaryHistoryManager");
} // namespace


void DictionaryHistoryManager::initialize(const QStringList &popularQueries)
{
    m_popular = popularQueries;
    loadSearchHistory();
}

void DictionaryHistoryManager::loadSearchHistory()
{
    // Without a store the lists stay as they were and no signal is sent.
    const SpService *store = SpService::to();
    if (!store) {
        LogUtils::printLog(dictionaryHistoryManagerTag, QStringLiteral("加载搜索历史失败: 存储未就绪"));
        return;
    }
    QStringList words = storedWords.read(store);
    const QStringList times = storedTimes.read(store);
    words = words.mid(0, maxEntries);
    m_times.clear();
    // Times pair with words only when both were written together.
    const bool paired = times.size() == words.size();
    for (qsizetype i = 0; i < words.size(); ++i) {
        bool ok = false;
        // An empty or non-numeric text leaves ok false, so that entry gets no time instead of the
        // epoch.
        const qint64 ms = paired ? times.at(i).toLongLong(&ok) : 0;
        m_times.append(ok ? std::optional<qint64>(ms) : std::nullopt);
    }
    m_words = words;
    LogUtils::printLog(dictionaryHistoryManagerTag, u"加载搜索历史: " + m_words.join(u", "));
    Q_EMIT historyChanged();
}

void DictionaryHistoryManager::addToSearchHistory(const QString &text)
{
    if (text.trimmed().isEmpty() || m_words.contains(text))
        return;
    m_words.prepend(text);
    m_times.prepend(Clock::current().nowMs());
    // Both lists drop their last entry together; otherwise times would shift against words.
    while (m_words.size() > maxEntries) {
        m_words.removeLast();
        m_times.removeLast();
    }
    Q_EMIT historyChanged();
    save();
}

void DictionaryHistoryManager::removeSearchHistoryAt(int index)
{
    if (index < 0 || index >= m_words.size())
        return;
    m_words.removeAt(index);
    m_times.removeAt(index);
    Q_EMIT historyChanged();
    save();
}

void DictionaryHistoryManager::clearSearchHistory()
{
    m_words.clear();
    m_times.clear();
    Q_EMIT historyChanged();
    save();
}

QDateTime DictionaryHistoryManager::lookedUpAt(int index, const QDateTime &now) const
{
    if (index >= 0 && index < m_times.size() && m_times.at(index))
        return QDateTime::fromMSecsSinceEpoch(*m_times.at(index));
    // Entries without a time are spaced by position: index 2 counts as ten minutes before now.
    return now.addMSecs(-qint64(index) * assumedGapMs);
}

QString DictionaryHistoryManager::timeLabel(qint64 elapsedMs)
{
    // Division rounds down: 59,999 ms gives 0 minutes, and a time ahead of now also falls in the
    // first case. 23 h 59 min is still shown in hours, 24 h as one day.
    const qint64 minutes = elapsedMs / 60'000;
    if (minutes < 1)
        return u"刚刚"_qs;
    if (minutes < 60)
        return QString::number(minutes) + u"分钟前";
    const qint64 hours = minutes / 60;
    if (hours > 23)
        return QString::number(hours / 24) + u"天前";
    return QString::number(hours) + u"小时前";
}

void DictionaryHistoryManager::save()
{
    SpService *store = SpService::to();
    QStringList times;
    // A missing time is written as an empty text, keeping the count equal to the words, which
    // loading requires to pair them.
    for (const std::optional<qint64> &time : m_times)
        times.append(time ? QString::number(*time) : QString());
    if (!storedWords.write(store, m_words) || !storedTimes.write(store, times)) {
        LogUtils::printLog(dictionaryHistoryManagerTag, u"保存搜索历史失败: " + m_words.join(u", "));
        return;
    }
    LogUtils::printLog(dictionaryHistoryManagerTag, u"保存搜索历史: " + m_words.join(u", "));
}

QList<DictionaryHistoryRow> DictionaryHistoryManager::rows(const QString &filter, const QDateTime &now) const
{
    const QString needle = filter.toLower();
    QList<DictionaryHistoryRow> rows;
    for (int i = 0; i < m_words.size(); ++i) {
        if (!needle.isEmpty() && !m_words.at(i).toLower().contains(needle))
            continue;
        // The index counts skipped entries too, so it remains valid for removeSearchHistoryAt
        // under a filter.
        rows.append({m_words.at(i), i, timeLabel(lookedUpAt(i, now).msecsTo(now))});
    }
    return rows;
}
