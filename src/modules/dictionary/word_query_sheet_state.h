#pragma once

#include "framework/newest_wins.h"
#include "framework/property.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <qqmlintegration.h>

class DictionaryController;

// What the word-query sheet shows. It looks words up through the
// dictionary's one controller, so a word looked up here is the dictionary's
// entry, in its history and its back/forward stack. `view` is one of
//   "initializing"  the controller is not obtained yet;
//   "querying"      a look-up runs, or the sheet's word waits for its own;
//   "matches"       the controller shows the matches of a list search;
//   "result"        the controller's entry;
//   "failure"       the look-up of `shownWord` ended without an entry (`message`);
//   "invalid"       `shownWord` is neither only Ruzezon nor only Chinese (`message`);
//   "initial"       no word and no query;
//   "noResult"      no word of its own, and the controller's query found nothing.
class WordQuerySheetState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The word the sheet was opened with; it stays when a word inside the
    // entry is tapped.
    QY_PROPERTY(QString, word, setWord)
    QY_READONLY_PROPERTY(bool, isControllerReady, setIsControllerReady, false)
    QY_READONLY_PROPERTY(QString, view, setView, QStringLiteral("initializing"))
    QY_READONLY_PROPERTY(QString, shownWord, setShownWord)
    QY_READONLY_PROPERTY(QString, message, setMessage)
    Q_PROPERTY(DictionaryController *controller READ controller NOTIFY controllerChanged)

public:
    explicit WordQuerySheetState(QObject *parent = nullptr);

    DictionaryController *controller() const { return m_controller; }

    // Takes the registered controller (the sheet's bindings register one
    // when there is none), then looks `word` up after `startDelayMs` on the
    // clock; an empty word runs nothing.
    Q_INVOKABLE void start();
    // Looks `text` up at once; a word tapped inside the entry comes here.
    Q_INVOKABLE void queryWord(const QString &text);
    Q_INVOKABLE void onWordTap(const QString &text);

    static constexpr qint64 startDelayMs = 100;
    static constexpr qint64 firstDebugMs = 100;
    static constexpr qint64 secondDebugMs = 1000;
    static constexpr const char *notFoundMessage = "未找到该词的详细信息";

Q_SIGNALS:
    void controllerChanged();

private:
    void useController(DictionaryController *controller);
    QCoro::Task<> lookUp(QString text, NewestWins::Ticket generation);
    void updateView();
    void debugControllerState() const;

    QPointer<DictionaryController> m_controller;
    NewestWins m_generation;
    bool m_failed = false;
};
