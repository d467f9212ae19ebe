#pragma once

#include "domain/dictionary/dictionary_data.h"
#include "framework/property.h"

#include <QCoroTask>
#include <QObject>
#include <QVariant>
#include <qqmlintegration.h>

class DictionaryService;

// What the word-query sheet shows. `view` is one of
//   "initial"   no word yet;
//   "querying"  a look-up of `shownWord` runs;
//   "result"    `entry` is the entry of `shownWord`;
//   "failure"   the look-up of `shownWord` gave nothing (`message` says so);
//   "invalid"   `shownWord` is neither only Ruzezon nor only Chinese (`message`).
// Only the answer for the word now shown is taken: a look-up started later
// wins over one started earlier, whichever answers first.
class WordQuerySheetState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The word the sheet was opened with; it stays when a word inside the
    // entry is tapped.
    QY_PROPERTY(QString, word, setWord)
    QY_READONLY_PROPERTY(QString, view, setView, QStringLiteral("initial"))
    QY_READONLY_PROPERTY(QString, shownWord, setShownWord)
    QY_READONLY_PROPERTY(QString, message, setMessage)
    // A DictionaryData in "result", else invalid.
    QY_READONLY_PROPERTY(QVariant, entry, setEntry)

public:
    // `service` defaults to the process-wide dictionary service.
    explicit WordQuerySheetState(QObject *parent = nullptr, DictionaryService *service = nullptr);

    // Looks `word` up after `startDelayMs` on the clock; an empty word runs nothing.
    Q_INVOKABLE void start();
    // Looks `text` up at once; a word tapped inside the entry comes here.
    Q_INVOKABLE void queryWord(const QString &text);
    Q_INVOKABLE void onWordTap(const QString &text);

    static constexpr qint64 startDelayMs = 100;
    static constexpr const char *notFoundMessage = "未找到该词的详细信息";

private:
    QCoro::Task<> lookUp(QString text, quint64 generation);

    DictionaryService *m_service;
    quint64 m_generation = 0;
};
