#pragma once

#include "base/api_client.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class LearningRecordSaveService;
struct LearningRecordBatch;

// What follows a learning run. The word-book tab, while it stands, refreshes
// the one book a saved run changed; without it the app-wide flag
// "learning_completed" (an ObservableBool registered at start-up) tells
// whoever listens to reload. A mode makes one call when it saves (also when
// the learner leaves halfway), and marks the run completed when it ends.
namespace LearningCompletion {

inline constexpr const char *flagTag = "learning_completed";

// Raises the flag (its watchers hear every raise, see ObservableBool::raised);
// nothing when it is not registered.
void markCompleted();

using BookRefresh = std::function<void(const QString &bookId)>;
// The word-book tab's refresh, kept while `owner` lives.
void setBookRefresh(QObject *owner, BookRefresh refresh);
bool hasBookRefresh();
void refreshBook(const QString &bookId);
// The book's refresh when the word-book tab listens (nothing for a run
// without a book), else the flag.
void refreshBookOrMark(const QString &bookId);

// The word-book tab's refresh of every book (a book joined the study plan),
// kept while `owner` lives.
void setBooksRefresh(QObject *owner, std::function<void()> refresh);
// That refresh when the tab listens, else the flag.
void refreshBooksOrMark();

// Sends the run's answers through `saver` (which keeps what the server left
// unanswered, see saveOrKeep), tells the learner how it went, and refreshes
// the batch's book once the server stored it. Needs nothing of the session,
// so it runs on when the page has gone. The answer is the caller's for what
// only its mode does next.
QCoro::Task<ApiResult<bool>> saveAndRefresh(QPointer<LearningRecordSaveService> saver, LearningRecordBatch batch);

} // namespace LearningCompletion
