/*
 * Filters a word list by a query found in the word or its translation. Lower-cased copies of both
 * texts are kept in step with the source list, so a new query only costs a refilter(). The rows
 * are indices into that list, in its order. When the source changes, the index has to be brought
 * up to date before refilter(), which walks the index and not the source.
 */
#include "walkman_word_filter.h"

WalkmanWordFilter::WalkmanWordFilter(QObject *parent) : QAbstractListModel(parent) {}

void WalkmanWordFilter::setSource(ListModelBase *source)
{
    if (source == m_source)
        return;
    // A source of another type casts to null and leaves the filter empty.
    setWords(dynamic_cast<GadgetListModel<WalkmanWord> *>(source));
    // setWords() has just stored the cast result; the source as given is put back, so that setting
    // it again is caught by the check above.
    m_source = source;
    Q_EMIT sourceChanged();
}

void WalkmanWordFilter::setWords(GadgetListModel<WalkmanWord> *words)
{
    // The lambdas below are connected with this object as their context, so this one call drops
    // them all.
    if (m_words)
        disconnect(m_words, nullptr, this, nullptr);
    m_words = words;
    m_source = words;
    if (words) {
        connect(words, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &, int first, int) {
            // The list only grows at its end: index the new words and filter again.
            indexFrom(first);
            refilter();
        });
        // A removal or an edit can change which entry is the first of its id, so the whole index
        // is rebuilt.
        const auto again = [this] {
            reindex();
            refilter();
        };
        connect(words, &QAbstractItemModel::modelReset, this, again);
        connect(words, &QAbstractItemModel::rowsRemoved, this, again);
        connect(words, &QAbstractItemModel::dataChanged, this, again);
    }
    reindex();
    refilter();
}

void WalkmanWordFilter::setQuery(const QString &query)
{
    const QString trimmed = query.trimmed();
    if (trimmed == m_query)
        return;
    m_query = trimmed;
    // The query keeps its case for readers, while the needle is lowered like the indexed texts,
    // which makes the match ignore case.
    m_needle = trimmed.toLower();
    refilter();
    Q_EMIT queryChanged();
}

void WalkmanWordFilter::reindex()
{
    m_lowerWords.clear();
    m_lowerTranslations.clear();
    m_firstOfId.clear();
    m_firstIndex.clear();
    indexFrom(0);
}

void WalkmanWordFilter::indexFrom(int first)
{
    if (!m_words)
        return;
    const QList<WalkmanWord> &items = m_words->items();
    // A gap means that earlier words were never indexed, so indexing starts over. That calls this
    // method again with 0, which cannot exceed the size, so it ends there.
    if (first > m_lowerWords.size()) {
        reindex();
        return;
    }
    m_lowerWords.resize(first);
    m_lowerTranslations.resize(first);
    m_firstOfId.resize(first);
    for (qsizetype i = first; i < items.size(); ++i) {
        const WalkmanWord &word = items.at(i);
        m_lowerWords.append(word.word.toLower());
        m_lowerTranslations.append(word.translation.toLower());
        auto held = m_firstIndex.constFind(word.wordId);
        // Only the first entry of an id is recorded: ids 7, 9, 7 give 0, 1, 0.
        if (held == m_firstIndex.constEnd())
            held = m_firstIndex.insert(word.wordId, int(i));
        m_firstOfId.append(held.value());
    }
}

// Takes an index into the source list, not a row of this model.
bool WalkmanWordFilter::matches(int listIndex) const
{
    return m_lowerWords.at(listIndex).contains(m_needle) || m_lowerTranslations.at(listIndex).contains(m_needle);
}

void WalkmanWordFilter::refilter()
{
    const int before = int(m_rows.size());
    beginResetModel();
    m_rows.clear();
    const int total = int(m_lowerWords.size());
    m_rows.reserve(m_needle.isEmpty() ? total : 0);
    for (int i = 0; i < total; ++i) {
        if (m_needle.isEmpty() || matches(i))
            m_rows.append(i);
    }
    endResetModel();
    // Rows can change while their number does not; the model reset reports that, and this signal
    // only a new count.
    if (m_rows.size() != before)
        Q_EMIT countChanged();
}

int WalkmanWordFilter::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int WalkmanWordFilter::listIndexAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row) : -1;
}

QVariant WalkmanWordFilter::data(const QModelIndex &index, int role) const
{
    if (!m_words || !index.isValid() || index.row() >= m_rows.size())
        return {};
    const int listIndex = m_rows.at(index.row());
    const QList<WalkmanWord> &items = m_words->items();
    // Rows may still name entries the source has already dropped, until refilter() has run.
    if (listIndex >= items.size())
        return {};
    const WalkmanWord &word = items.at(listIndex);
    switch (role) {
    case WordRole:
        return word.word;
    case TranslationRole:
        return word.translation;
    case WordIdRole:
        return word.wordId;
    case ListIndexRole:
        return listIndex;
    case FirstOfIdRole:
        // Falls back to the entry's own index when none is held for it.
        return m_firstOfId.value(listIndex, listIndex);
    default:
        return {};
    }
}

QHash<int, QByteArray> WalkmanWordFilter::roleNames() const
{
    return {{WordRole, "word"},
            {TranslationRole, "translation"},
            {WordIdRole, "wordId"},
            {ListIndexRole, "listIndex"},
            {FirstOfIdRole, "firstOfId"}};
}
