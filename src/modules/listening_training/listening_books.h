#pragma once

#include "domain/learning/learning_mode.h"
#include "framework/list_model.h"
#include "framework/newest_wins.h"
#include "modules/listening_training/listening_training_models.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

class BaseController;
class ListeningTrainingService;

// The start page's state: the learner's word books, the choices a session
// starts with (book, question type, source) and the load of the chosen
// book's questions; of each load the newest wins. A load that failed says
// so and keeps what was shown before; it never reads as a learner without
// books or a book without words.
class ListeningBooks : public QObject
{
    Q_OBJECT

public:
    ListeningBooks(QPointer<ListeningTrainingService> service, BaseController *host, QObject *parent = nullptr);

    GadgetListModel<UserWordbook> &model() { return m_books; }
    const QList<UserWordbook> &books() const { return m_books.items(); }
    const std::optional<UserWordbook> &selected() const { return m_selected; }
    ListeningQuestionType questionType() const { return m_questionType; }
    // A DataSourceType: 0 new words, 1 review.
    int dataSource() const { return int(m_dataSource); }
    // Why the last load of the books, or of a start's words, failed; empty
    // when it did not.
    const QString &failure() const { return m_failure; }
    const QString &startFailure() const { return m_startFailure; }
    bool canStart() const { return m_selected && !m_books.items().isEmpty(); }

    QCoro::Task<> load();
    // A session of the chosen book's words, handed to `begin` while the
    // loading still shows.
    QCoro::Task<> start(std::function<void(ListeningTrainingSession)> begin);
    void select(const UserWordbook &book);
    void setQuestionType(ListeningQuestionType type);
    void setDataSource(int source);
    // Signed out: no books, no choice of one.
    void clear();
    void close();

Q_SIGNALS:
    // The choices or the failure; the list tells its own changes.
    void changed();

private:
    void setSelected(std::optional<UserWordbook> book);
    // Says so in a toast and on the page, which offers the load again.
    void fail(QString &failure, const QString &text, bool hadService);
    void setFailure(QString &failure, const QString &text);

    QPointer<ListeningTrainingService> m_service;
    BaseController *m_host;
    GadgetListModel<UserWordbook> m_books;
    std::optional<UserWordbook> m_selected;
    ListeningQuestionType m_questionType = ListeningQuestionType::word;
    DataSourceType m_dataSource = DataSourceType::newWords;
    QString m_failure;
    QString m_startFailure;
    NewestWins m_loads;
    NewestWins m_starts;
    bool m_closed = false;
};
