#pragma once

#include "domain/wordbook/custom_wordbook_rows.h"

#include <QCoroTask>
#include <QObject>
#include <qqmlintegration.h>

class CustomWordbookManageWordsController;

// What the manage-words page does beyond drawing, on the registered
// CustomWordbookManageWordsController: the confirmations before a removal,
// and leaving for the word search of the same book.
class ManageWordsFlows : public QObject
{
    Q_OBJECT
    QML_ELEMENT

public:
    using QObject::QObject;

    // A word card's menu: "delete" removes the word once confirmed; any other value does nothing.
    Q_INVOKABLE void handleMenuAction(const QString &value, const RuzezonWordRow &word);
    Q_INVOKABLE void handleSingleDelete(const RuzezonWordRow &word) { confirmSingleDelete(word); }
    Q_INVOKABLE void handleBatchDelete() { confirmBatchDelete(); }
    // Closes the page, then opens the word search for its book over the page below.
    Q_INVOKABLE static void openWordSearch();

    // Both end once the dialog and the removal it leads to are over.
    QCoro::Task<> confirmSingleDelete(RuzezonWordRow word);
    QCoro::Task<> confirmBatchDelete();

private:
    static CustomWordbookManageWordsController *words();
};
