/*
 * Wraps word and book records in shared, read-only instances and returns them as rows for QML.
 * Each call makes new instances, so rows built twice from the same words do not compare equal.
 */
#include "custom_wordbook_rows.h"

namespace {
template<typename Row, typename Record>
QList<Row> sharedRows(QList<Record> records)
{
    QList<Row> rows;
    rows.reserve(records.size());
    // The list is this function's own: if the caller still shares it, the non-const loop detaches
    // it first, and the caller's records are not emptied by the moves.
    for (Record &record : records)
        rows.append({std::make_shared<const Record>(std::move(record))});
    return rows;
}
} // namespace

QList<RuzezonWordRow> rowsOf(QList<RuzezonWord> words)
{
    return sharedRows<RuzezonWordRow>(std::move(words));
}

QList<CustomWordbookRow> rowsOf(QList<CustomWordbook> books)
{
    return sharedRows<CustomWordbookRow>(std::move(books));
}

QList<RuzezonWordRow> rowsOf(const QList<RuzezonWordDto> &words)
{
    QList<RuzezonWordRow> rows;
    rows.reserve(words.size());
    for (const RuzezonWordDto &word : words)
        rows.append({std::make_shared<const RuzezonWord>(word.toRuzezonWord())});
    return rows;
}
