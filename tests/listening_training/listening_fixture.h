/*
 * Gives the listening training tests a closed world: JSON replies for a fake HTTP server, virtual
 * time, a seeded random source, recording speech and a summary callback answered from fields the
 * test sets. The fixture's calls build on one another: started() installs the words and calls
 * ready(), which calls make(), waits for the books and picks the first. A test that needs another
 * server reply sets it before the call that triggers the request. The destructor unwinds the
 * controller, the service and the registry entries in that order.
 */
#pragma once

#include "../speech_facade/fake_speech.h"
#include "base/model/json_fields.h"
#include "base/sp_service.h"
#include "speech/speech_port.h"
#include "domain/settings/study_settings_controller.h"
#include "fake_app_server.h"
#include "fake_clock.h"
#include "framework/completion.h"
#include "framework/registry.h"
#include "modules/listening_training/listening_audio.h"
#include "modules/listening_training/listening_books.h"
#include "modules/listening_training/listening_training_controller.h"
#include "modules/listening_training/listening_training_service.h"
#include "toast_log.h"

#include <QCoroTask>
#include <QPointer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace Listening::Testing {
inline const QString recordsPath = QStringLiteral("/api/learning/records");
inline const QString wordsPath = QStringLiteral("/api/learning/words");

using ::FakeSpeech;

inline Json word(const std::string &id, const std::string &text, const std::string &translation,
                 const std::string &example = {}, const std::string &exampleTranslation = {})
{
    Json w{{"id", id}, {"word", text}, {"translation", translation}};
    // An empty example leaves the key out altogether, so the reply describes a word that has none,
    // not one with an empty string.
    if (!example.empty())
        w["examples"] = example;
    if (!exampleTranslation.empty())
        w["exampleTranslation"] = exampleTranslation;
    return w;
}

// "слово0" … with ids "w0" …, no examples.
inline Json numberedWords(int count, int from = 0)
{
    Json words = Json::array();
    for (int i = from; i < from + count; ++i)
        words.push_back(word("w" + std::to_string(i), "слово" + std::to_string(i), "词" + std::to_string(i)));
    return words;
}

inline FakeHttpServer::Reply batch(const Json &words, std::optional<int> total = std::nullopt)
{
    Json data{{"words", words}};
    if (total)
        data["totalCount"] = *total;
    const Json body{{"success", true}, {"code", 2000}, {"message", "操作成功"}, {"data", data}};
    return FakeHttpServer::Reply::json(QByteArray::fromStdString(body.dump()));
}

inline FakeHttpServer::Reply records(const Json &list, int code = 2000)
{
    // Any code but 2000 turns `success` false, while the message text stays the same.
    const Json body{{"success", code == 2000}, {"code", code}, {"message", "操作成功"}, {"data", list}};
    return FakeHttpServer::Reply::json(QByteArray::fromStdString(body.dump()));
}

inline Json bookRecord(const std::string &id, const std::string &title)
{
    return Json{{"wordbookId", id},
                {"learningMode", "traditional"},
                {"wordbook", {{"wordbookId", id}, {"title", title}, {"category", "基础俄语"}, {"wordCount", 12}}}};
}

// Fresh virtual time per fixture, so the toast repeat rule of one test
// never hides another's toast.
inline qint64 nextStart()
{
    static qint64 start = 1'750'000'000'000;
    // A local static of an inline function is one object across all files of a program, so their
    // fixtures share the count. The first one starts at 1'750'003'600'000, the next 3'600'000
    // later.
    start += 3'600'000;
    return start;
}

// The fake server, a store, virtual time, a seeded random source, recording
// speech and a summary the test answers.
struct Fixture
{
    // Declared first, so virtual time exists before the other members are built and is destroyed
    // after them.
    FakeClock clock{nextStart()};
    FakeAppServer fake;
    QTemporaryDir dir;
    SpService *store = nullptr;
    QRandomGenerator random{7};
    std::shared_ptr<FakeSpeech> speech = std::make_shared<FakeSpeech>();
    // These QPointers turn null when their object is deleted, which is what close() relies on and
    // what lets a test check that the controller is gone.
    QPointer<ListeningTrainingService> service;
    QPointer<ListeningTrainingController> controller;
    QList<ListeningSummary> summaries;
    ListeningSummaryChoice summaryChoice = ListeningSummaryChoice::done;
    // When set, the summary stays open until the test resolves it.
    std::optional<Completion<ListeningSummaryChoice>> heldSummary;
    int leftTraining = 0;

    Fixture()
    {
        store = new SpService(dir.filePath(QStringLiteral("store.sqlite")));
        QVERIFY(store->init());
        // A store already there (a view test's) stays.
        store = Registry::instance().put<SpService>(store);
        // Receives raw pointers to things this fixture owns, so the destructor deletes the service
        // before those members go away.
        service = new ListeningTrainingService(fake.http.get(), &random);
        fake.server.setReply(recordsPath, records(Json::array({bookRecord("b1", "基础词汇")})));
    }
    ~Fixture()
    {
        // The controller was given the service, so it goes first. After a test has closed it
        // already, this call does nothing.
        close();
        delete service.data();
        Registry::instance().remove<StudySettingsController>({}, true);
        Registry::instance().remove<SpService>({}, true);
        // Runs deletions queued with deleteLater() at once, so such objects do not live on into
        // the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    ListeningTrainingController *make()
    {
        ListeningTrainingParts parts;
        parts.service = service;
        parts.speech = speech;
        parts.showSummary = [this](ListeningSummary summary) -> QCoro::Task<ListeningSummaryChoice> {
            // Recorded before any wait, so a test can see that the summary opened while its answer
            // is still held back.
            summaries.append(summary);
            if (!heldSummary)
                co_return summaryChoice;
            // The copy lives in the coroutine frame during the wait, so the awaited object does
            // not depend on the optional staying set.
            const Completion<ListeningSummaryChoice> answer = *heldSummary;
            co_return co_await answer;
        };
        parts.leaveTraining = [this] { ++leftTraining; };
        controller = new ListeningTrainingController(std::move(parts));
        controller->start();
        return controller;
    }
    // A controller with its books loaded and the first chosen.
    ListeningTrainingController *ready()
    {
        make();
        // The ready hook loads them.
        [&] {
            // On failure the QTRY macros return without a value, which a function returning a
            // pointer does not allow; hence the lambda around them.
            QTRY_VERIFY(controller->isReady());
            QTRY_VERIFY(!controller->isLoading());
        }();
        // With an empty book list nothing is selected and the controller is returned as it is.
        if (!controller->books().books().isEmpty())
            controller->selectWordbook(controller->books().books().first());
        return controller;
    }
    // A session of `words` started, its first question on screen.
    ListeningTrainingController *started(const Json &words)
    {
        fake.server.setReply(wordsPath, batch(words));
        ready();
        QCoro::waitFor(controller->runStart());
        return controller;
    }
    void close()
    {
        if (!controller)
            return;
        controller->close();
        delete controller.data();
    }
    void setSpellFromMeaning(bool on)
    {
        auto *settings = Registry::instance().put<StudySettingsController>(new StudySettingsController);
        if (settings->isListeningSpellingModeMeaning() != on)
            settings->toggleListeningSpellingMode();
    }
    // Moves virtual time in small steps, letting queued work run between them.
    void step(qint64 ms, qint64 slice = 10)
    {
        // For example, step(25) advances by 10, 10 and 5 and processes events after each, so a
        // timer started by queued work can still come due within the same call.
        for (qint64 done = 0; done < ms; done += slice) {
            clock.advance(std::min(slice, ms - done));
            QCoreApplication::processEvents();
        }
    }
    // The questions the service makes of the words the server answers; a
    // failed load fails the test.
    QList<ListeningQuestion> questions(ListeningQuestionType type, bool review = false)
    {
        const std::optional<QList<ListeningQuestion>> made =
            QCoro::waitFor(service->generateQuestionsFromLearningWords(u"b1"_qs, type, review));
        [&] { QVERIFY2(made.has_value(), "the words did not load"); }();
        return made.value_or(QList<ListeningQuestion>{});
    }
    // Types `text` and submits it.
    void answer(const QString &text)
    {
        controller->setCurrentAnswer(text);
        controller->submitAnswer();
    }
};

} // namespace Listening::Testing
