#pragma once

#include <QObject>
#include <QString>

#include <functional>

// What follows a learning run. The word-book tab, while it stands, refreshes
// the one book a saved run changed; without it the app-wide flag
// "learning_completed" (an ObservableBool registered at start-up) tells
// whoever listens to reload.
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

} // namespace LearningCompletion
