#pragma once

#include "domain/wordbook/custom_wordbook_rows.h"
#include "framework/list_model.h"
#include "framework/property.h"

#include <QCoroTask>
#include <QObject>
#include <QStringList>
#include <qqmlintegration.h>

// The batch results page's own state: a copy of what the batch search of the
// registered CustomWordbookController found and a selection of its own,
// handed to the controller only when the user adds it to the book.
class BatchSearchResults : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ListModelBase *results READ results CONSTANT)
    Q_PROPERTY(ListModelBase *selection READ selection CONSTANT)
    QY_PROPERTY(QString, wordbookId, setWordbookId)
    QY_PROPERTY(QStringList, searchWords, setSearchWords)
    // The search or the adding runs.
    QY_READONLY_PROPERTY(bool, isLoading, setIsLoading, false)
    // Whether there are results and every one is selected.
    QY_READONLY_PROPERTY(bool, allSelected, setAllSelected, false)

public:
    explicit BatchSearchResults(QObject *parent = nullptr);

    ListModelBase *results() { return &m_results; }
    ListModelBase *selection() { return &m_selection; }
    const QList<RuzezonWordRow> &resultRows() const { return m_results.items(); }
    const QList<RuzezonWordRow> &selectedRows() const { return m_selection.items(); }

    Q_INVOKABLE void start() { performBatchSearch(); }
    Q_INVOKABLE void toggleWordSelection(const RuzezonWordRow &word);
    Q_INVOKABLE bool isSelected(const RuzezonWordRow &word) const;
    Q_INVOKABLE void toggleSelectAll();
    Q_INVOKABLE void addSelected() { addSelectedWords(); }

    QCoro::Task<> performBatchSearch();
    QCoro::Task<> addSelectedWords();

private:
    void setSelection(QList<RuzezonWordRow> words);

    GadgetListModel<RuzezonWordRow> m_results;
    GadgetListModel<RuzezonWordRow> m_selection;
};
