#pragma once

#include "base/stored_entry.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QStringList>
#include <qqmlintegration.h>

#include <optional>

// One row of the history page.
struct DictionaryHistoryRow
{
    Q_GADGET
    QML_VALUE_TYPE(dictionaryHistoryRow)
    Q_PROPERTY(QString word MEMBER word CONSTANT)
    Q_PROPERTY(int historyIndex MEMBER historyIndex CONSTANT)
    Q_PROPERTY(QString timeLabel MEMBER timeLabel CONSTANT)

public:
    QString word;
    int historyIndex = 0; // in the whole history
    QString timeLabel;
    bool operator==(const DictionaryHistoryRow &) const = default;
};

// The recent query words, newest first, at most ten and no repeats, kept
// device-wide in the store under "dictionary_search_history". The time of
// each look-up goes beside them under "dictionary_search_history_times"
// (milliseconds since the epoch, same order); a history written without
// times shows its entries five minutes apart from now.
class DictionaryHistoryManager : public QObject
{
    Q_OBJECT

public:
    static constexpr int maxEntries = 10;
    static constexpr qint64 assumedGapMs = 5 * 60'000;
    static inline const StoredValue<QStringList> storedWords{"dictionary_search_history"};
    // Milliseconds since the epoch as text, one per word; "" is none.
    static inline const StoredValue<QStringList> storedTimes{"dictionary_search_history_times"};

    using QObject::QObject;

    void initialize(const QStringList &popularQueries);
    void loadSearchHistory();
    // A word already kept keeps its place and time.
    void addToSearchHistory(const QString &text);
    void removeSearchHistoryAt(int index);
    void clearSearchHistory();

    QStringList history() const { return m_words; }
    QStringList popularQueries() const { return m_popular; }
    // When the entry at `index` was looked up.
    QDateTime lookedUpAt(int index, const QDateTime &now) const;
    // "刚刚", "N分钟前", "N小时前" or "N天前".
    static QString timeLabel(qint64 elapsedMs);
    // The entries whose word holds `filter` (case ignored), labelled as of `now`.
    QList<DictionaryHistoryRow> rows(const QString &filter, const QDateTime &now) const;

Q_SIGNALS:
    void historyChanged();

private:
    void save();

    QStringList m_words;
    QList<std::optional<qint64>> m_times; // beside m_words
    QStringList m_popular;
};
