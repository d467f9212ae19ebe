#pragma once

#include "domain/learning/learning_models.h"
#include "domain/learning/vocabulary_api.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

// What a learning mode asks the server for: a batch of one book in one mode.
struct LearningBatchRequest
{
    QString bookId;
    QString mode; // the wire name, "traditional", "progressive", …
    int goal = 0;
    bool review = false;
};

// A mode's batch: the request, the failure ladder and the empty reasons.
// Every learning mode loads through it, so a code means the same in each:
// the words, or why there are none.
class LearningBatchLoader
{
public:
    // How the answer failed, for a mode that words its notice by it.
    enum class Failure {
        none,
        unreachable, // no HTTP 200
        unreadable,  // no envelope in the body
        empty,       // accepted, no words
        refused,     // a business code
    };

    // The two readings of the codes. The four-choice mode takes 400 as the
    // day's goal only for new words and 2302 as nothing due only in review,
    // and any other refusal as nothing to learn; the progressive mode takes
    // each code whatever the session, and another refusal as a failed load.
    struct Rules
    {
        bool codesBySession = false;
        LearningEmptyReason otherRefusal = LearningEmptyReason::unknown;

        static Rules fourChoice() { return {true, LearningEmptyReason::noLearningContent}; }
        static Rules progressive() { return {false, LearningEmptyReason::unknown}; }
    };

    struct Batch
    {
        QList<LearningWordData> words;
        // Set exactly when there are no words.
        std::optional<LearningEmptyReason> emptyReason;
        Failure failure = Failure::none;
        // The server's message of a refusal ("" when it gave none).
        QString message;
        bool hasWords() const { return !emptyReason; }
    };

    // `http` nullptr: the shared client.
    LearningBatchLoader(HttpUtils *http, Rules rules) : m_api(http), m_rules(rules) { }

    // Keeps its own copy of the client and the rules: the loader may go first.
    QCoro::Task<Batch> load(LearningBatchRequest request) const;

    // The ladder itself, for an answer to a request with `review`.
    static Batch read(const ApiResult<LearningWordsResponse> &result, bool review, Rules rules);

private:
    VocabularyApi m_api;
    Rules m_rules;
};
