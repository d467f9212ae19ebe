#include "learning_completion.h"

#include "framework/observable.h"
#include "framework/registry.h"

#include <QPointer>

namespace {
struct Refresh
{
    QPointer<QObject> owner;
    LearningCompletion::BookRefresh refresh;
};
Refresh &current()
{
    static Refresh refresh;
    return refresh;
}
} // namespace

void LearningCompletion::markCompleted()
{
    if (auto *flag = Registry::instance().find<ObservableBool>(QLatin1String(flagTag)))
        flag->raise();
}

void LearningCompletion::setBookRefresh(QObject *owner, BookRefresh refresh)
{
    current() = {owner, std::move(refresh)};
}

bool LearningCompletion::hasBookRefresh()
{
    return current().owner && current().refresh;
}

void LearningCompletion::refreshBook(const QString &bookId)
{
    if (hasBookRefresh())
        current().refresh(bookId);
}
