#pragma once

#include "../learning/learning_session_server.h"
#include "base/session/user_manager.h"
#include "domain/learning/learning_record_sync_service.h"
#include "domain/learning/learning_speech.h"
#include "domain/learning/vocabulary_api.h"
#include "framework/completion.h"
#include "modules/flashcard_learning/flashcard_audio_service.h"
#include "modules/flashcard_learning/flashcard_controller.h"
#include "modules/flashcard_learning/flashcard_learning_stats_service.h"
#include "toast_log.h"

#include <QCoroTask>

namespace Flashcards {
using LearningSessions::envelope;
using LearningSessions::recordsPath;
using LearningSessions::wordsPath;
inline const QString slashPath = QStringLiteral("/api/learning/slashWords");

// Speech that writes down each call with its time on the clock:
// "speak text", "preload text", "stop", "cancel", "batch n", "list n".
class RecordingSpeech : public LearningSpeech
{
public:
    QStringList calls;
    QList<qint64> times;
    bool autoPlayOn = true;
    bool playing = false;
    bool speakStarts = true;
    // A speech server that never answers: every preload waits until `release`.
    bool preloadsHang = false;
    Completion<bool> hung;

    ~RecordingSpeech() override { release(); }
    void release() { hung.resolve(false); }

    QCoro::Task<bool> speak(QString text, QString) override
    {
        note(u"speak " + text);
        co_return speakStarts;
    }
    QCoro::Task<bool> preloadAudio(QString text, QString) override
    {
        note(u"preload " + text);
        if (preloadsHang)
            co_return co_await Completion<bool>(hung);
        co_return true;
    }
    QCoro::Task<> stop() override
    {
        note(QStringLiteral("stop"));
        co_return;
    }
    bool autoPlay() const override { return autoPlayOn; }
    bool isPlaying() const override { return playing; }
    void preloadLearningWords(QList<QVariantMap> entries, int) override { note(u"batch " + QString::number(entries.size())); }
    void preloadTextList(QList<QVariantMap> entries) override { note(u"list " + QString::number(entries.size())); }
    void setMaxConcurrentPreloads(int) override { }
    void clearPreloads() override { note(QStringLiteral("clear")); }
    void cancelAllDownloads() override { note(QStringLiteral("cancel")); }

    void note(const QString &call)
    {
        calls.append(call);
        times.append(Clock::current().nowMs());
    }
    // The texts of one kind of call ("speak", "preload"), in order.
    QStringList of(const QString &kind) const
    {
        QStringList texts;
        for (const QString &call : calls) {
            if (call.startsWith(kind + u' '))
                texts.append(call.mid(kind.size() + 1));
        }
        return texts;
    }
};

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
        SpService::to()->setBool(UserManager::instance()->getUserid() + u"flashcardFrontMuteAutoplay"_qs, muted);
    }

    FlashcardController *open(bool review = false, bool sentence = false)
    {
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
        step(FlashcardController::moveDelayMs + 10);
    }
    // "ids|flags" of a posted record.
    static QString describe(const Json &record)
    {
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
