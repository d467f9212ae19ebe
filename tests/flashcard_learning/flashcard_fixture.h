/*
 * Runs a real flashcard session against a fake HTTP server, recording speech and virtual time. A
 * test usually calls openLoaded, which installs the words reply and then opens the controller; it
 * then moves through the deck with swipe and waits with runUntil. Confirmations and toasts collect
 * in the fixture, where a test can count them. The fixture holds one controller at a time and
 * closes it before the record sync service leaves the registry.
 */
#pragma once

#include "../speech_facade/fake_speech.h"
#include "../learning/learning_session_server.h"
#include "base/session/user_manager.h"
#include "domain/learning/learning_record_sync_service.h"
#include "speech/speech_port.h"
#include "domain/learning/vocabulary_api.h"
#include "framework/completion.h"
#include "modules/flashcard_learning/flashcard_audio_service.h"
#include "modules/flashcard_learning/flashcard_controller.h"
#include "modules/flashcard_learning/flashcard_learning_stats_service.h"
#include "modules/flashcard_learning/flashcard_session.h"
#include "toast_log.h"

#include <QCoroTask>

namespace Flashcards {
using LearningSessions::envelope;
using LearningSessions::recordsPath;
using LearningSessions::wordsPath;
inline const QString slashPath = QStringLiteral("/api/learning/slashWords");

using RecordingSpeech = ::FakeSpeech;

// An empty example or example translation leaves its key out of the JSON altogether, so a word can
// stand for a card that has no sentence.
inline Json word(const std::string &id, const std::string &text, const std::string &translation,
                 const std::string &example = {}, const std::string &exampleTranslation = {})
{
    Json w{{"wordId", id}, {"word", text}, {"translation", translation}, {"partOfSpeech", "名词"}};
    if (!example.empty())
        w["examples"] = example;
    if (!exampleTranslation.empty())
        w["exampleTranslation"] = exampleTranslation;
    return w;
}

inline Json threeWords()
{
    return Json::array({word("w1", "молоко", "牛奶", "Я пью молоко.", "我喝牛奶。"), word("w2", "хлеб", "面包"),
                        word("w3", "вода", "水")});
}

inline FakeHttpServer::Reply wordsReply(const Json &words = threeWords())
{
    return envelope(2000, Json{{"words", words}});
}

// The fake server, a store, the app-wide record services and a session
// controller with recording speech, on virtual time.
struct Fixture : LearningSessions::ServerFixture
{
    std::shared_ptr<RecordingSpeech> speech = std::make_shared<RecordingSpeech>();
    // Becomes null when the controller is deleted, so close() may run in a test and again in the
    // destructor.
    QPointer<FlashcardController> controller;
    TestSupport::ToastLog toasts;
    int confirmations = 0;

    Fixture()
    {
        Registry::instance().put<LearningRecordSyncService>(
            new LearningRecordSyncService(new VocabularyApi(fake.http.get())));
    }
    ~Fixture()
    {
        close();
        Registry::instance().remove<LearningRecordSyncService>({}, true);
    }

    static void setFrontMuted(bool muted)
    {
        // The key starts with the current user's id, so the setting belongs to whoever is signed
        // in at the time of the call.
        SpService::to()->setBool(UserManager::instance()->getUserid() + u"flashcardFrontMuteAutoplay"_qs, muted);
    }

    FlashcardController *open(bool review = false, bool sentence = false)
    {
        // Answers yes to every confirmation and counts it. The callback captures this fixture, so
        // the controller must not outlive it.
        FlashcardParts parts{fake.http.get(), speech, [this](QString) -> QCoro::Task<std::optional<bool>> {
                                 ++confirmations;
                                 co_return true;
                             }};
        controller = new FlashcardController(review, sentence, QStringLiteral("wb-1"), parts);
        controller->start();
        return controller;
    }
    // Opens a session of `words` and waits for its deck.
    FlashcardController *openLoaded(const Json &words = threeWords(), bool review = false, bool sentence = false)
    {
        // The reply has to be in place before open() starts the controller, or the load could meet
        // an earlier reply.
        fake.server.setReply(wordsPath, wordsReply(words));
        open(review, sentence);
        runUntil([&] { return !controller->isLoading(); });
        return controller;
    }
    void close()
    {
        if (!controller)
            return;
        controller->close();
        delete controller.data();
    }
    // Steps virtual time until `condition` holds (real time bounds the wait).
    template<typename Condition>
    bool runUntil(Condition condition)
    {
        // The condition is tested before the first step, so one that already holds costs no
        // virtual time. Each round adds 10 virtual ms and 1 real ms, which lets real events be
        // delivered.
        QElapsedTimer real;
        real.start();
        while (!condition()) {
            if (real.elapsed() > TestSupport::patienceMs)
                return false;
            step(10);
            QTest::qWait(1);
        }
        return true;
    }
    // Swipes and lets the move land (the 50 ms step of a move).
    void swipe(bool right)
    {
        right ? controller->handleSwipeRight() : controller->handleSwipeLeft();
        step(FlashcardSession::moveDelayMs + 10);
    }
    // "ids|flags" of a posted record.
    static QString describe(const Json &record)
    {
        // Word ids w1 and w2 with the flags true and false give "w1,w2|1,0".
        QStringList ids;
        for (const Json &id : record["wordIds"])
            ids.append(QString::fromStdString(id.get<std::string>()));
        QStringList flags;
        for (const Json &flag : record["correctList"])
            flags.append(flag.get<bool>() ? u"1"_qs : u"0"_qs);
        return ids.join(u',') + u'|' + flags.join(u',');
    }
};
} // namespace Flashcards
