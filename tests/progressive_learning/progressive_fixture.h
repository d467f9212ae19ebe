/*
 * Plays progressive learning sessions from a test: the word list is served by a fake server, a
 * real controller loads it, and helper actions answer each stage while step() moves virtual time
 * past the pauses. Session's constructor sets the replies and the completion flag, open() loads
 * the words, and then rate(), pick(), spell() and matchAll() each expect their own stage to be
 * current. playToEnd() chooses among them by stage until the session completes. The free functions
 * build words and groups directly, for tests that need no server.
 */
#pragma once

#include "../traditional_learning/traditional_learning_fixture.h"
#include "domain/learning/learning_completion.h"
#include "framework/completion.h"
#include "framework/observable.h"
#include "modules/progressive_learning/progressive_learning_controller.h"
#include "modules/progressive_learning/progressive_learning_data_service.h"
#include "modules/progressive_learning/progressive_learning_models.h"

namespace ProgressiveLearning {
using TraditionalLearning::envelope;
using TraditionalLearning::FakeSpeech;
using TraditionalLearning::Fixture;
inline const QString wordsPath = TraditionalLearning::wordsPath;
inline const QString recordsPath = TraditionalLearning::recordsPath;

// Part of speech and example stay nullopt when not given, which is distinct from an empty string;
// the translation defaults to an empty one.
inline LearningWordData wordData(const QString &id, const QString &word, const QString &translation = {},
    std::optional<QString> partOfSpeech = std::nullopt, std::optional<QString> example = std::nullopt)
{
    LearningWordData data;
    data.id = id;
    data.word = word;
    data.translation = translation;
    data.partOfSpeech = std::move(partOfSpeech);
    data.exampleSentence = std::move(example);
    return data;
}

// Each call makes a new object, so two entries built from the same data are still different words
// wherever pointers are compared.
inline ProgressiveWordPtr entry(const LearningWordData &data, std::optional<UserChoice> choice = std::nullopt)
{
    auto word = std::make_shared<ProgressiveLearningWord>();
    word->wordData = data;
    word->userChoice = choice;
    return word;
}

// "w0" … with words "слово0" … and meanings "词0" ….
inline QList<LearningWordData> numberedData(int count)
{
    QList<LearningWordData> words;
    for (int i = 0; i < count; ++i)
        words.append(
            wordData(QStringLiteral("w%1").arg(i), QStringLiteral("слово%1").arg(i), QStringLiteral("词%1").arg(i)));
    return words;
}

// Replaces `word` in its group with the change applied.
template<typename Change> void answer(ProgressiveLearningGroup &group, qsizetype at, Change change)
{
    // Held by value, because at() refers into the list that replaceWord() is about to change. The
    // index must be in range.
    const ProgressiveWordPtr old = group.words.at(at);
    group.replaceWord(old, old->copyWith(change));
}

inline const QString slashPath = QStringLiteral("/api/learning/slashWords");

// "w0" … "слово0" … "词0" …, each with an example sentence holding the word.
inline Json wordsWithExamples(int count)
{
    // Starting from an explicit array keeps a count of 0 as [] in the reply; a default Json would
    // be null.
    Json words = Json::array();
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        words.push_back(TraditionalLearning::word("w" + n, "слово" + n, "词" + n, "Это слово" + n + " в тексте."));
    }
    return words;
}

// A progressive session over the fake server, on virtual time, with
// recording speech, a seeded random source and a slash dialog the test
// answers (`slashAnswer`, or later through `pendingSlash` when `holdSlash`).
struct Session : Fixture
{
    // The fixed seed repeats the same random sequence in every run. The controller gets a pointer
    // to it, so it has to outlive the controller.
    QRandomGenerator random {42};
    ObservableBool *completed = nullptr;
    std::optional<bool> slashAnswer = true;
    bool holdSlash = false;
    // Awaited only when holdSlash is set, which lets a test act while the question is still open.
    Completion<std::optional<bool>> pendingSlash;
    QStringList slashAsked;
    // Turns null by itself when the controller is deleted, so closeSession() may be called by a
    // test and again by the destructor.
    QPointer<ProgressiveLearningController> session;

    Session()
    {
        fake.server.setReply(recordsPath, envelope(2000, true));
        fake.server.setReply(slashPath, envelope(2000, Json()));
        completed = Registry::instance().put<ObservableBool>(
            new ObservableBool(false), {.tag = QLatin1String(LearningCompletion::flagTag)});
    }
    ~Session()
    {
        // The controller has to go first, while the flag, the random source and the base fixture's
        // server and speech are all still there.
        closeSession();
        Registry::instance().remove<ObservableBool>(QLatin1String(LearningCompletion::flagTag), true);
    }

    void setWordsPerGroup(int size)
    {
        // The key starts with the user id, so the value belongs to whoever is logged in now. Set
        // it before open() so that the new session finds it.
        SpService::to()->setInt(
            UserManager::instance()->getUserid() + QStringLiteral("progressiveWordsPerGroup"), size);
    }

    // Builds the controller without starting it, leaving room for a test to prepare more. The
    // session pointer does not own its object, so close an earlier session before making another.
    ProgressiveLearningController *make(bool review = false, const QString &book = QStringLiteral("b1"))
    {
        ProgressiveLearningController::Parts parts;
        parts.http = fake.http.get();
        parts.speech = speech;
        parts.random = &random;
        parts.confirmSlash = [this](QString word) -> QCoro::Task<std::optional<bool>> {
            // Recorded before any answer is given, so a question that is still held already shows
            // up in the list.
            slashAsked.append(word);
            if (!holdSlash)
                co_return slashAnswer;
            // The copy lives in the coroutine frame across the wait, so giving pendingSlash a new
            // value for a later question does not disturb this one.
            const Completion<std::optional<bool>> answer = pendingSlash;
            co_return co_await answer;
        };
        session = new ProgressiveLearningController(review, book, std::move(parts));
        return session;
    }
    // A session of `words`, loaded, with the queued stage preparation done.
    ProgressiveLearningController *open(const Json &words, bool review = false)
    {
        fake.server.setReply(wordsPath, envelope(2000, Json {{"words", words}}));
        make(review)->start();
        // QTRY_VERIFY leaves the enclosing function with a plain return, which would not compile
        // in one that returns a pointer; the lambda gives it a void function. A timeout is
        // recorded as a failure, but open() still carries on.
        [&] { QTRY_VERIFY(!session->isLoading()); }();
        step(10);
        return session;
    }
    void closeSession()
    {
        if (!session)
            return;
        session->close();
        delete session.data();
    }

    ProgressiveGroupPtr group(int i) const { return session->session().groups().at(i); }
    QStringList ids(const ProgressiveWordList &words) const
    {
        QStringList out;
        for (const ProgressiveWordPtr &word : words)
            out.append(word->wordData.id);
        return out;
    }
    QStringList stageIds() const { return ids(session->session().currentGroup()->getWordsForCurrentStage()); }

    // Rates every word of the preview by `choices` ("k", "v", "u" per word, by position).
    void rate(const QString &choices)
    {
        for (QChar c : choices) {
            // Checked before each letter, so more letters than the preview has words fail here
            // once the stage has moved on. Letters other than "k" and "v" count as unknown.
            QCOMPARE(session->session().currentStage(), LearningStage::wordDetail);
            session->session().handleWordDetailChoice(c == u'k' ? UserChoice::know
                    : c == u'v'                                 ? UserChoice::vague
                                                                : UserChoice::unknown);
        }
        step(10);
    }
    // Answers the shown option question, then waits out the pause.
    void pick(bool right)
    {
        int correct = -1;
        int count = 0;
        switch (session->session().currentStage()) {
        case LearningStage::listening:
            correct = session->answers()->listeningQuestion()->correctIndex;
            count = int(session->answers()->listeningQuestion()->options.size());
            // A wrong answer is the option after the right one, wrapping round: with 4 options and
            // the right one at 3, (3 + 1) % 4 picks 0. There must be at least two options, or the
            // "wrong" pick would be the right one.
            session->answers()->handleListeningAnswer(right ? correct : (correct + 1) % count);
            break;
        case LearningStage::multipleChoice:
            correct = session->answers()->multipleChoiceQuestion()->correctIndex;
            count = int(session->answers()->multipleChoiceQuestion()->options.size());
            session->answers()->handleMultipleChoiceAnswer(right ? correct : (correct + 1) % count);
            break;
        case LearningStage::sentenceFill:
            correct = session->answers()->sentenceFillQuestion()->correctIndex;
            count = int(session->answers()->sentenceFillQuestion()->options.size());
            session->answers()->handleSentenceFillAnswer(right ? correct : (correct + 1) % count);
            break;
        default:
            QFAIL("no option question in this stage");
        }
        // The extra 10 ms carries virtual time past the pause, so the next question is in place
        // when this returns.
        step(ProgressiveLearningController::answerPauseMs + 10);
    }
    // Spells the current word; a wrong answer is skipped ("下一个").
    void spell(bool right)
    {
        QCOMPARE(session->session().currentStage(), LearningStage::spelling);
        session->answers()->spellingHelper()->setUserInput(
            right ? session->session().currentWord()->wordData.word : QStringLiteral("нет"));
        session->answers()->submitSpellingAnswer();
        // A right answer moves on by itself after the delay, while a wrong one stays until it is
        // skipped.
        if (right)
            step(ProgressiveSpellingHelper::nextWordDelayMs + 10);
        else
            session->answers()->skipSpellingWord();
        step(10);
    }
    // Pairs every card right; returns when the last pair is made.
    void matchAll()
    {
        QCOMPARE(session->session().currentStage(), LearningStage::matching);
        // A copy, since the selections below change the game while the loop still reads its pairs
        // and card orders.
        const MatchingGameData game = *session->answers()->matchingHelper()->gameData();
        for (int pair = 0; pair < game.pairs.size(); ++pair) {
            // The orders list pair numbers by card position, so indexOf() turns a pair into the
            // card to press: with a Russian order of 2, 0, 1, pair 0 is card 1. The flag is true
            // for the Russian side and false for the Chinese one.
            session->answers()->handleMatchingSelection(int(game.russianOrder.indexOf(pair)), true);
            session->answers()->handleMatchingSelection(int(game.chineseOrder.indexOf(pair)), false);
        }
    }
    // Plays whatever the current stage asks until the session ends (at most
    // `steps` actions): ratings by `choices` (cycled over a group's words),
    // answers right unless `wrong` holds the stage.
    void playToEnd(const QString &choices = {}, QList<LearningStage> wrong = {}, int steps = 500)
    {
        // The step limit stops a session that a wrong answer keeps in one stage; the check after
        // the loop then fails instead of the test hanging.
        for (int i = 0; i < steps && !session->view().isCompleted; ++i) {
            // Only the option and spelling stages use this; listing wordDetail or matching in
            // `wrong` changes nothing.
            const bool right = !wrong.contains(session->session().currentStage());
            switch (session->session().currentStage()) {
            case LearningStage::wordDetail:
                // Rates one word per turn, by its index: with "kv", words 0, 1 and 2 get k, v and
                // k. No choices means every word is known.
                rate(choices.isEmpty() ? QStringLiteral("k")
                                       : QString(choices.at(session->session().currentWordIndex() % choices.size())));
                break;
            case LearningStage::listening:
            case LearningStage::multipleChoice:
                pick(right);
                break;
            case LearningStage::sentenceFill:
                // A word without an example sentence has no question of its own.
                if (session->answers()->sentenceFillQuestion()
                    && session->answers()->sentenceFillQuestion()->word == session->session().currentWord()) {
                    pick(right);
                } else {
                    session->skipCurrentWord();
                    step(10);
                }
                break;
            case LearningStage::spelling:
                spell(right);
                break;
            case LearningStage::matching:
                matchAll();
                // One step covers both pauses, the one that shows the score and the one that ends
                // the group.
                step(ProgressiveLearningController::matchingScorePauseMs
                    + ProgressiveLearningController::groupEndPauseMs + 10);
                break;
            default:
                session->skipCurrentWord();
                step(10);
                break;
            }
        }
        QVERIFY(session->view().isCompleted);
    }
};
} // namespace ProgressiveLearning
