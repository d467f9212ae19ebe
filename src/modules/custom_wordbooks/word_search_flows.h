#pragma once

#include "domain/wordbook/custom_wordbook_rows.h"

#include <QObject>
#include <QStringList>
#include <QUrl>
#include <qqmlintegration.h>

class CustomWordbookController;

// What the word search page and its batch input do beyond drawing, on the
// registered CustomWordbookController: which typed text is searched, what
// submitting says about text that cannot be, and which batch lines open the
// results page.
class WordSearchFlows : public QObject
{
    Q_OBJECT
    QML_ELEMENT

public:
    using QObject::QObject;

    static const QUrl searchPage;
    static const QUrl batchResultsPage;

    // "english" (the notice), "russian", "chinese" or nothing to show.
    Q_INVOKABLE static QString inputHint(const QString &text);
    // The bar's text: kept as the query; searched when it can be, otherwise
    // the results and a search still waiting go.
    Q_INVOKABLE void inputChanged(const QString &text);
    Q_INVOKABLE void submit();
    Q_INVOKABLE void clearInput();
    // Checks the batch input and opens the results page for `book`.
    Q_INVOKABLE void startBatchSearch(const CustomWordbookRow &book);

private:
    static CustomWordbookController *books();
};
