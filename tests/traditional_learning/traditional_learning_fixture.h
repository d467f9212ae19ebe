/*
 * Sets up a learning session against the fake server: word lists as JSON, and a fixture that opens
 * the controller, answers its questions and closes it. openLoaded() sets the word reply before
 * open() starts the controller, then waits until loading is over; answer() needs that state,
 * because it reads the session's current question. The speech object is shared with the
 * controller, so a test can steer it and inspect what it recorded.
 */
#pragma once

#include "../speech_facade/fake_speech.h"
#include "../learning/learning_session_server.h"
#include "base/session/user_manager.h"
#include "framework/notice_center.h"
#include "framework/registry.h"
#include "modules/traditional_learning/traditional_learning_answers.h"
#include "modules/traditional_learning/traditional_learning_audio_service.h"
#include "modules/traditional_learning/traditional_learning_controller.h"
#include "modules/traditional_learning/traditional_learning_data_service.h"
#include "modules/traditional_learning/traditional_learning_session.h"

#include <QCoroTask>
#include <QSignalSpy>

namespace TraditionalLearning {
using LearningSessions::envelope;
using LearningSessions::nextStart;
using LearningSessions::recordsPath;
using LearningSessions::wordsPath;

using ::FakeSpeech;

inline Json word(const std::string &id, const std::string &text, const std::string &translation,
                 const std::string &example = {})
{
    Json w{{"id", id}, {"word", text}, {"translation", translation}, {"partOfSpeech", "名词"}};
    if (!example.empty())
        w["examples"] = example;
    return w;
}

inline Json threeWords()
{
    return Json::array({word("w1", "молоко", "牛奶", "Я пью молоко утром"), word("w2", "хлеб", "面包"),
                        word("w3", "вода", "水")});
}

// "слово0" … with ids "w0" …, no examples.
inline Json numberedWords(int count)
{
    Json words = Json::array();
    for (int i = 0; i < count; ++i)
        words.push_back(word("w" + std::to_string(i), "слово" + std::to_string(i), "词" + std::to_string(i)));
    return words;
}

// The fake server, a store for the study settings, the save owner and a
// session controller with recording speech.
struct Fixture : LearningSessions::ServerFixture
{
    std::shared_ptr<FakeSpeech> speech = std::make_shared<FakeSpeech>();
    QPointer<TraditionalLearningController> controller;

    // Runs before the base class is destroyed, so the controller does not outlive the server and
    // HTTP client it was given.
    ~Fixture() { close(); }

    static void setSetting(const char *key, bool on)
    {
        // Settings are stored per user: the user id comes directly before the key.
        SpService::to()->setBool(UserManager::instance()->getUserid() + QLatin1String(key), on);
    }

    TraditionalLearningController *open(bool review = false, std::optional<QString> book = QStringLiteral("b1"))
    {
        // The fixture tracks one controller only; call close() before opening a second session.
        controller = new TraditionalLearningController(book, review, 20, fake.http.get(), speech);
        controller->start();
        return controller;
    }
    // Opens a session of `words` and waits for its questions.
    TraditionalLearningController *openLoaded(const Json &words = threeWords(), bool review = false)
    {
        fake.server.setReply(wordsPath, envelope(2000, Json{{"words", words}}));
        open(review);
        // On failure QTRY_VERIFY returns from the enclosing function without a value, so inside a
        // method that returns a pointer it needs a void lambda around it.
        [&] { QTRY_VERIFY(!controller->isLoading()); }();
        return controller;
    }
    void close()
    {
        if (!controller)
            return;
        controller->close();
        // Deleting clears the QPointer, which makes a second close() do nothing.
        delete controller.data();
    }
    // Answers the current question: the correct option, or another one.
    void answer(bool right)
    {
        const std::optional<LearningQuestion> q = controller->session().currentQuestion();
        QVERIFY(q);
        const int correct = q->correctIndex();
        // The wrong answer is the next option, wrapping round: with four options and the correct
        // one at 3, it is 0.
        controller->selectAnswer(right ? correct : (correct + 1) % int(q->options.size()));
        controller->checkAnswer();
    }
};

inline QStringList toastMessages(const QSignalSpy &spy)
{
    QStringList messages;
    for (const QList<QVariant> &args : spy)
        messages.append(args.at(0).toMap().value(QStringLiteral("message")).toString());
    return messages;
}
} // namespace TraditionalLearning
