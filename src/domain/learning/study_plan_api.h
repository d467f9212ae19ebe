#pragma once

#include "base/api_client.h"
#include "domain/learning/study_plan_records.h"
#include "framework/pager.h"

#include <QList>

// The study plan over the learning endpoints: the learner's word books and
// batches of words of one book in one mode, as plain records. Failures are
// logged; the records come whatever the envelope says (a refusal's words are
// used too).
class StudyPlanApi : public ApiClient
{
public:
    using ApiClient::ApiClient;

    // One batch. The request carries no page: `page` reaches the log only, so
    // the same book, mode, goal and flag always send the same body.
    QCoro::Task<ApiResult<TodayWordsPage>> getWords(QString bookId, bool review, QString mode, int page,
                                                    int goal) const;

    // The books of the mode "traditional", which stand for every mode; books
    // without an id are left out.
    QCoro::Task<ApiResult<QList<WordbookBrief>>> getUserWordbooks() const;
};

namespace StudyPlan {
// A server whose total is never reached is asked no more than this, and no
// session holds more words than a learner works through in one sitting.
inline constexpr int maxBatches = 50;
inline constexpr int maxWords = 1000;
inline constexpr Pager::Bounds bounds{maxBatches, maxWords};

struct AllWords
{
    QList<TodayWordDto> words;
    // The first batch got no readable answer (no connection, no answer in
    // time, an HTTP error, a body that could not be read): the book's words
    // are unknown, which is not the same as none. A refusal is the server's
    // word and is not a failure.
    bool failed = false;
};

// Batches from page 1 on, until one is empty, its `total` words are held, a
// batch brings no word not held yet (a server that repeats itself), or
// maxBatches were asked or maxWords are held (the words past it are dropped).
// A later batch that fails ends the loop with the words held. The loop keeps
// its own copy of `api`.
QCoro::Task<AllWords> allWords(StudyPlanApi api, QString bookId, bool review, QString mode, int goal);
} // namespace StudyPlan
