#pragma once

#include "domain/learning/study_plan_records.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>

class HttpUtils;

// The study plan over the learning endpoints: the learner's word books and
// batches of words of one book in one mode. Nothing here fails towards the
// caller: a failure is logged and gives an empty result.
class StudyPlanApi
{
public:
    // nullptr: the shared client.
    explicit StudyPlanApi(HttpUtils *http = nullptr);

    // One batch. The request carries no page: `page` reaches the log only, so
    // the same book, mode, goal and flag always send the same body.
    QCoro::Task<TodayWordsPage> getWords(QString bookId, bool review, QString mode, int page, int goal) const;

    // Batches from page 1 on, until one is empty, `total` words are held, or
    // a batch brings no word not held yet (a server that repeats itself).
    QCoro::Task<QList<TodayWordDto>> getAllWords(QString bookId, bool review, QString mode, int goal) const;

    // The books of the mode "traditional", which stand for every mode; books
    // without an id are left out.
    QCoro::Task<QList<WordbookBrief>> getUserWordbooks() const;

private:
    QPointer<HttpUtils> m_http;
};
