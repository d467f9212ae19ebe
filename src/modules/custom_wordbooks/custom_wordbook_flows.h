#pragma once

#include "domain/wordbook/custom_wordbook_rows.h"
#include "framework/property.h"

#include <QCoroTask>
#include <QObject>
#include <QUrl>
#include <QVariant>
#include <qqmlintegration.h>

class CustomWordbookController;

// What the my-word-books page and the form page do beyond drawing, on the
// registered CustomWordbookController: the page's own loads, the card
// actions with their confirmations and refusals, and the form's public
// switch. Each page makes one; a step that ends after its page went does
// nothing more.
class CustomWordbookFlows : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // A load that this page started runs (the page's first load, a refresh).
    QY_READONLY_PROPERTY(bool, isLoading, setIsLoading, false)

public:
    explicit CustomWordbookFlows(QObject *parent = nullptr);

    static const QUrl formPage;

    Q_INVOKABLE void load();
    // The loading toast, then a load.
    Q_INVOKABLE void refresh();
    // "edit", "add_words", "manage", "add_to_learn" or "share"; any other key does nothing.
    Q_INVOKABLE void handleAction(const QString &key, const CustomWordbookRow &book);
    // The form's public switch. `book`: the book being edited, or nothing in
    // create mode. In edit mode a book under 30 words stays private.
    Q_INVOKABLE void switchFormPublic(bool on, const QVariant &book);

    Q_INVOKABLE static void openCreateForm();
    Q_INVOKABLE static void openEditForm(const CustomWordbookRow &book);
    Q_INVOKABLE static void openWordSearch(const CustomWordbookRow &book);
    Q_INVOKABLE static void openManageWords(const CustomWordbookRow &book);

    // Both end once the dialogs and the requests they lead to are over.
    QCoro::Task<> toggleVisibility(CustomWordbookRow book);
    QCoro::Task<> addToLearnPlan(CustomWordbookRow book);

private:
    QCoro::Task<> loadBooks();
    QCoro::Task<> updateVisibility(CustomWordbookRow book);
    static QCoro::Task<> refusePublishing(CustomWordbookRow book);
};
