/*
 * Drives a progressive learning session through the Session fixture and checks where word moves,
 * slashes, speech and closing leave it. A test opens a word list, rates the preview to reach a
 * stage, acts on the controller, then moves time on with step() before reading the state. A fresh
 * fixture per data row holds the fake server, the recorded speech calls and the scripted slash
 * dialog. Replies, dialog answers and speech settings therefore have to be set before the action
 * that uses them. Server traffic is awaited with QTRY or QCoro::waitFor where stepping alone is
 * not enough.
 */
#include "json_rows.h"
#include "modules/progressive_learning/progressive_learning_audio_service.h"
#include "progressive_fixture.h"
#include "test_support.h"

using namespace ProgressiveLearning;

namespace ProgressiveMovesTest {
using Stage = LearningStage;

// One word move: forward or back, after waiting `afterMs` since the last one.
struct Move
{
    bool forward = true;
    qint64 afterMs = 0;
};
} // namespace ProgressiveMovesTest

using namespace ProgressiveMovesTest;
// QTest columns carry their values as meta-types, so the list type is declared for them. The macro
// has to stand outside any namespace, which is why it follows the using directive that makes Move
// visible.
Q_DECLARE_METATYPE(QList<Move>)

// Word moves, the slash, the speech the session makes by itself, and the
// steps still waiting when the page closes.
class TestProgressiveMoves : public QObject
{
    Q_OBJECT

    std::unique_ptr<Session> m_fx;

    // A listening stage of three words.
    ProgressiveLearningController *openListening()
    {
        // The fixture returns the controller but stays its access point for time, ratings and
        // picks, so tests go on using both side by side.
        ProgressiveLearningController *session = m_fx->open(wordsWithExamples(3));
        // One letter rates one word, in preview order. Three words need three letters, and the
        // last rating is what ends the preview and starts listening.
        m_fx->rate(QStringLiteral("uuu"));
        return session;
    }

private Q_SLOTS:
    // QtTest calls init and cleanup around each data row, so no clock position, speech log or
    // server request carries over from one row to the next.
    void init() { m_fx = std::make_unique<Session>(); }
    void cleanup() { m_fx.reset(); }

    void moves_data()
    {
        QTest::addColumn<QList<Move>>("moves");
        QTest::addColumn<int>("index");
        QTest::addColumn<Stage>("stage");
        QTest::addRow("next") << QList<Move> {{true, 0}} << 1 << Stage::listening;
        // The second move comes 200 ms after the first, while that one still lasts, and is dropped
        // rather than queued: the index ends at 1, not 2.
        QTest::addRow("two within 300 ms are one") << QList<Move> {{true, 0}, {true, 200}} << 1 << Stage::listening;
        // A move lasts while the word's audio is made ready (two clips and pauses), then 300 ms.
        QTest::addRow("two apart are two") << QList<Move> {{true, 0}, {true, 1000}} << 2 << Stage::listening;
        // There is nothing before index 0, so the move back is ignored. It neither wraps round to
        // the last word nor returns to the preview.
        QTest::addRow("back on the first word") << QList<Move> {{false, 0}} << 0 << Stage::listening;
        QTest::addRow("next and back") << QList<Move> {{true, 0}, {false, 1000}} << 0 << Stage::listening;
        // The indexes run 0, 1, 2, and the third move has no word left in listening. The session
        // enters four-choice, where counting starts again at 0.
        QTest::addRow("forward on the last word: next stage")
            << QList<Move> {{true, 0}, {true, 1000}, {true, 1000}} << 0 << Stage::multipleChoice;
    }
    void moves()
    {
        QFETCH(QList<Move>, moves);
        QFETCH(int, index);
        QFETCH(Stage, stage);
        ProgressiveLearningController *session = openListening();
        for (const Move &move : moves) {
            // The wait comes before the move, so a row's afterMs is the gap since the previous
            // move, and the first move of a row uses 0.
            m_fx->step(move.afterMs);
            move.forward ? session->session().goToNextWord() : session->session().goToPreviousWord();
        }
        // Lets the last move finish, so the stage, index and question are read at rest and not
        // halfway through a change.
        m_fx->step(1000);
        QCOMPARE(session->session().currentStage(), stage);
        QCOMPARE(session->session().currentWordIndex(), index);
        // The group keeps its own position within the stage, and it has to agree with the index
        // the session reports.
        QCOMPARE(session->session().currentGroup()->currentStageIndex, index);
        // The word moved to is the one asked.
        if (stage == Stage::listening)
            QCOMPARE(session->answers()->listeningQuestion()->word, session->session().currentWord());
        else
            QCOMPARE(session->answers()->multipleChoiceQuestion()->word, session->session().currentWord());
    }

    // An answer's advance waits for the learner who has moved on meanwhile.
    void answerAdvanceStaysWithItsWord()
    {
        ProgressiveLearningController *session = openListening();
        // Answering correctly starts the pause after which the session would advance by itself.
        // The learner's own move 100 ms later falls inside that pause.
        session->answers()->handleListeningAnswer(session->answers()->listeningQuestion()->correctIndex);
        m_fx->step(100);
        session->session().goToNextWord();
        // Long enough for a leftover advance to show. If it still counted on top of the learner's
        // move, the index would be 2 instead of 1.
        m_fx->step(2000);
        QCOMPARE(session->session().currentWordIndex(), 1);
        QCOMPARE(session->session().currentStage(), Stage::listening);
    }

    // Slashing the only word of a stage, a group's last word and the
    // session's last; the slashed id leaves the group however often it is there.
    void slash_data()
    {
        QTest::addColumn<Json>("words");
        QTest::addColumn<QString>("before"); // the preview's ratings, or "p": the first group played through
        QTest::addColumn<int>("slashes");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QStringList>("groupWords");
        QTest::addColumn<int>("groupIndex");
        QTest::addColumn<Stage>("stage");
        QTest::addColumn<bool>("completed");
        // The list becomes w0, w1, w0, so one id stands twice in a group. A single slash of w0
        // must take out both entries and leave w1.
        Json twice = wordsWithExamples(2);
        twice.push_back(twice[0]);
        // With "ku" only the second word goes through listening, so слово1 is the word asked. Once
        // it is gone the stage is empty, and the session goes on to sentence fill with w0, the
        // word still in the group.
        QTest::addRow("the stage's only word")
            << wordsWithExamples(2) << "ku" << 1 << "слово1" << QStringList {"w0"} << 0 << Stage::sentenceFill << false;
        // Six words make groups of five and one. Five slashes empty group 0 during its preview,
        // and the session moves to the preview of group 1.
        QTest::addRow("a group's last word")
            << wordsWithExamples(6) << "" << 5 << "слово0" << QStringList {} << 1 << Stage::wordDetail << false;
        // Group 0 is played through first, so the slash hits слово5, alone in group 1. The group
        // index then becomes 2, one past the last group, and the session counts as completed.
        QTest::addRow("the session's last word")
            << wordsWithExamples(6) << "p" << 1 << "слово5" << QStringList {} << 2 << Stage::wordDetail << true;
        QTest::addRow("an id twice") << twice << "" << 1 << "слово0" << QStringList {"w1"} << 0 << Stage::wordDetail
                                     << false;
    }
    void slash()
    {
        QFETCH(Json, words);
        QFETCH(QString, before);
        QFETCH(int, slashes);
        QFETCH(QString, asked);
        QFETCH(QStringList, groupWords);
        QFETCH(int, groupIndex);
        QFETCH(Stage, stage);
        QFETCH(bool, completed);
        ProgressiveLearningController *session = m_fx->open(words);
        if (before == u"p") {
            // Five words rated this way need one sentence-fill pick each, hence five picks, and
            // then the matching game. The 3600 ms step after it covers the pauses at the end of
            // the group.
            m_fx->rate(QStringLiteral("kkkkk"));
            for (int i = 0; i < 5; ++i)
                m_fx->pick(true);
            m_fx->matchAll();
            m_fx->step(3600);
        } else if (!before.isEmpty()) {
            m_fx->rate(before);
        }
        // The spy starts only after the session has been opened and played forward, so toasts from
        // that preparation are not counted as the slash's.
        QSignalSpy toasts(&NoticeCenter::instance(), &NoticeCenter::toastRequested);
        // Taken before slashing, because emptying the group moves the session on, and the words
        // checked below are those of the group that was slashed.
        const int slashedGroup = session->session().currentGroupIndex();
        for (int i = 0; i < slashes; ++i) {
            // The id is copied before the call, since a successful slash puts another word, or
            // none, in its place.
            const QString id = session->session().currentWord()->wordData.id;
            QCoro::waitFor(session->session().slashCurrentWord());
            // The body is compared as text, so the order of the keys counts too. Each request
            // carries just the one id slashed in this round.
            QCOMPARE(m_fx->fake.lastBody(slashPath).dump(),
                R"({"wordbookId":"b1","learningMode":"progressive","wordIds":[")" + id.toStdString() + R"("]})");
        }
        m_fx->step(10);
        // One request per slash: the duplicate id, although it removes two entries, is still sent
        // once.
        QCOMPARE(m_fx->fake.server.requestsTo(slashPath).size(), slashes);
        QCOMPARE(m_fx->ids(m_fx->group(slashedGroup)->words), groupWords);
        // An emptied group stays.
        QCOMPARE(session->session().groups().size(), words.size() > 5 ? 2 : 1);
        QCOMPARE(session->session().currentGroupIndex(), groupIndex);
        QCOMPARE(session->session().currentStage(), stage);
        QCOMPARE(session->view().isCompleted, completed);
        QCOMPARE(TraditionalLearning::toastMessages(toasts).first(), QStringLiteral("斩词成功"));
        // Only the first question is compared. The row with five slashes asks five times, and its
        // later words follow from the group emptying in order.
        QCOMPARE(m_fx->slashAsked.first(), asked);
        if (completed) {
            // Slashing the last word has to finish the session like a normal ending: the shared
            // completed flag is set and one record is sent. That record holds the five words of
            // group 0 and not the slashed sixth.
            QVERIFY(m_fx->completed->value());
            QTRY_COMPARE(m_fx->fake.server.requestsTo(recordsPath).size(), 1);
            QCOMPARE(m_fx->fake.lastBody(recordsPath)["wordIds"].size(), std::size_t(5));
        }
    }

    // A slash in a question stage puts up the question of the word now shown.
    void slashInAQuestionStage()
    {
        ProgressiveLearningController *session = openListening();
        const QString slashed = session->session().currentWord()->wordData.id;
        QCoro::waitFor(session->session().slashCurrentWord());
        m_fx->step(10);
        QCOMPARE(session->session().currentGroup()->words.size(), 2);
        QVERIFY(session->session().currentWord()->wordData.id != slashed);
        QCOMPARE(session->answers()->listeningQuestion()->word, session->session().currentWord());
        // -1 means that no option is chosen. The new question must not inherit a selection from
        // the word that was removed.
        QCOMPARE(session->answers()->selectedListeningIndex(), -1);
    }

    // Nothing is sent, nothing changes, unless the learner confirms and the server takes it.
    void slashRefused_data()
    {
        // The optional has three states: true confirms, false cancels, and an empty value is a
        // dialog closed without an answer. The last two must behave alike.
        QTest::addColumn<std::optional<bool>>("answer");
        QTest::addColumn<FakeHttpServer::Reply>("reply");
        QTest::addColumn<int>("sent");
        QTest::addColumn<QString>("toast");
        const FakeHttpServer::Reply ok = envelope(2000, Json());
        QTest::addRow("cancelled") << std::optional<bool>(false) << ok << 0 << QString();
        QTest::addRow("dismissed") << std::optional<bool>() << ok << 0 << QString();
        // On an HTTP failure the general network message is shown and the server's own text is
        // not. With HTTP 200 and a refusing code the server's message is shown, or a default one
        // when that message is empty.
        QTest::addRow("HTTP 500") << std::optional<bool>(true) << envelope(5000, Json(), "忙", 500) << 1
                                  << "网络请求失败，请检查网络连接";
        QTest::addRow("refused with a message")
            << std::optional<bool>(true) << envelope(4001, Json(), "单词不存在") << 1 << "单词不存在";
        QTest::addRow("refused without one")
            << std::optional<bool>(true) << envelope(4001, Json(), "") << 1 << "斩词失败";
    }
    void slashRefused()
    {
        QFETCH(std::optional<bool>, answer);
        QFETCH(FakeHttpServer::Reply, reply);
        QFETCH(int, sent);
        QFETCH(QString, toast);
        m_fx->slashAnswer = answer;
        m_fx->fake.server.setReply(slashPath, reply);
        ProgressiveLearningController *session = openListening();
        // The order of the stage is saved before the slash, so the later comparison catches a
        // reshuffle as well as a lost word.
        const QStringList stage = m_fx->stageIds();
        QSignalSpy toasts(&NoticeCenter::instance(), &NoticeCenter::toastRequested);
        QCoro::waitFor(session->session().slashCurrentWord());
        // The dialog names the word it asks about. Comparing with the current word after the call
        // works because a refused slash leaves that word current.
        QCOMPARE(m_fx->slashAsked, QStringList {session->session().currentWord()->wordData.word});
        QCOMPARE(m_fx->fake.server.requestsTo(slashPath).size(), sent);
        QCOMPARE(TraditionalLearning::toastMessages(toasts), toast.isEmpty() ? QStringList() : QStringList {toast});
        QCOMPARE(m_fx->stageIds(), stage);
        QCOMPARE(session->session().currentGroup()->words.size(), 3);
        QCOMPARE(session->session().currentWordIndex(), 0);
    }

    void slashWithoutAWord()
    {
        ProgressiveLearningController *session = m_fx->open(wordsWithExamples(1));
        // A finished session has no current word. The slash must stop before the dialog opens and
        // explain itself with a toast only.
        m_fx->playToEnd();
        QSignalSpy toasts(&NoticeCenter::instance(), &NoticeCenter::toastRequested);
        QCoro::waitFor(session->session().slashCurrentWord());
        QVERIFY(m_fx->slashAsked.isEmpty());
        QCOMPARE(TraditionalLearning::toastMessages(toasts), QStringList {"当前没有单词可斩"});
    }

    // Confirmed after the session went on to the next group: the word leaves
    // the group it was asked in, and the current group stays as it was.
    void slashConfirmedAfterTheSessionMovedOn()
    {
        // Seven words make groups of five and two, so there is a second group to move on to while
        // the dialog of the first is still open.
        ProgressiveLearningController *session = m_fx->open(wordsWithExamples(7));
        m_fx->rate(QStringLiteral("kkkkk"));
        for (int i = 0; i < 5; ++i)
            m_fx->pick(true);
        // Keeps the dialog's answer pending until pendingSlash is resolved below. It has to be set
        // before the slash asks.
        m_fx->holdSlash = true;
        const QString asked = session->session().currentWord()->wordData.id;
        // Not awaited on purpose: the coroutine is suspended on the held dialog, and waiting here
        // would block the steps that lead to the next group.
        session->session().slashCurrentWord();
        m_fx->matchAll();
        m_fx->step(3600);
        m_fx->rate(QStringLiteral("uu"));
        QCOMPARE(session->session().currentGroupIndex(), 1);
        QCOMPARE(session->session().currentStage(), Stage::listening);
        session->session().goToNextWord();
        // Passes the 300 ms a move lasts, so the stage order, words and index 1 are settled before
        // they are saved for comparison.
        m_fx->step(400);
        const QStringList stage = m_fx->stageIds();
        const ProgressiveWordList words = session->session().currentGroup()->words;
        // Only now is the answer given. The slash must use the word and group it was asked for,
        // not whatever is current at this point.
        m_fx->pendingSlash.resolve(true);
        QTRY_COMPARE(m_fx->fake.server.requestsTo(slashPath).size(), 1);
        m_fx->step(50);
        QVERIFY(!m_fx->group(0)->findById(asked));
        // Five words less the slashed one. Group 1 keeps both of its words, its order and its
        // position.
        QCOMPARE(m_fx->group(0)->words.size(), 4);
        QCOMPARE(session->session().currentGroup()->words, words);
        QCOMPARE(m_fx->stageIds(), stage);
        QCOMPARE(session->session().currentWordIndex(), 1);
        QCOMPARE(session->session().currentStage(), Stage::listening);
    }

    // With autoplay off only the listening words and the repeat of a
    // misspelled word are heard, the listening word in its own language.
    void speechWithAutoplayOff_data()
    {
        QTest::addColumn<Json>("words");
        QTest::addRow("Ruzezon words") << wordsWithExamples(2);
        QTest::addRow("a Chinese word") << Json::array(
            {TraditionalLearning::word("c", "你好", "问候", "Привет, 你好, друг.")});
    }
    void speechWithAutoplayOff()
    {
        QFETCH(Json, words);
        // Switched off before the session opens, so that the preview is already silent.
        m_fx->speech->autoPlayOn = false;
        ProgressiveLearningController *session = m_fx->open(words);
        QStringList expected;
        // Each word is expected once, from listening, written as the speech log has it after
        // "speak ": the text, a space and the language code.
        for (const ProgressiveWordPtr &word : session->session().currentGroup()->words)
            expected.append(word->wordData.word + u' ' + languageOf(word->wordData.word));
        // The preview, listening, four-choice, spelling with one misspelling,
        // its review, then sentence fill.
        m_fx->rate(QString(session->session().currentGroup()->words.size(), u'u'));
        m_fx->step(1000);
        while (session->session().currentStage() == Stage::listening
            || session->session().currentStage() == Stage::multipleChoice)
            m_fx->pick(true);
        // Read before the misspelling, which moves the session on. The repeat is spoken as "ru"
        // whatever the word: the Chinese row expects "你好 zh" from listening and "你好 ru" from the
        // repeat.
        const QString misspelled = session->session().currentWord()->wordData.word;
        expected.append(misspelled + QStringLiteral(" ru"));
        m_fx->spell(false);
        m_fx->step(1000);
        // Spells the remaining words correctly, so exactly one word goes to review. In the
        // one-word row the stage is already over and the loop does not run.
        while (session->session().currentStage() == Stage::spelling)
            m_fx->spell(true);
        QCOMPARE(session->session().currentStage(), Stage::reviewSpellingWrong);
        m_fx->step(1000);
        session->skipCurrentWord();
        QCOMPARE(session->session().currentStage(), Stage::sentenceFill);
        m_fx->step(1000);
        QStringList heard;
        // The log also holds other calls, such as "preload ...". Only those starting with "speak "
        // count as heard, and mid(6) cuts off that prefix.
        for (const QString &call : std::as_const(m_fx->speech->calls)) {
            if (call.startsWith(u"speak "))
                heard.append(call.mid(6));
        }
        // Sorting takes the order of words within a stage out of the comparison but keeps
        // duplicates, so a word spoken once too often still fails.
        std::sort(heard.begin(), heard.end());
        std::sort(expected.begin(), expected.end());
        QCOMPARE(heard, expected);
    }

    // Stage entry speaks the first word 100 + 200 ms later, with its clip prepared first.
    void stageEntrySpeaksAfterItsDelay()
    {
        m_fx->fake.server.setReply(wordsPath, envelope(2000, Json {{"words", wordsWithExamples(2)}}));
        // Built and started by hand so that the test can stop at the moment the batch has arrived,
        // before any of the autoplay delay has been stepped through.
        ProgressiveLearningController *session = m_fx->make();
        session->start();
        QTRY_VERIFY(!session->isLoading());
        m_fx->speech->clear();
        // The speech is due at 100 + 200 = 300 ms. This stops at 280 ms, where nothing may be
        // heard yet, and the next step of 40 reaches 320 ms, where it must have been.
        m_fx->step(ProgressiveLearningController::stageEntryAutoPlayMs + ProgressiveLearningAudioService::pauseMs - 20);
        QVERIFY(m_fx->speech->spoken().isEmpty());
        m_fx->step(40);
        QCOMPARE(m_fx->speech->spoken(), QStringList {"слово0"});
        QVERIFY(m_fx->speech->calls.indexOf(QStringLiteral("preload слово0 ru"))
            < m_fx->speech->calls.indexOf(QStringLiteral("speak слово0 ru")));
    }

    // Two callers for one word share one load; a word without example is
    // ready after its clip and one pause; a cancelled load answers false.
    void audioReady_data()
    {
        QTest::addColumn<bool>("example");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<qint64>("readyAtMs");
        QTest::addColumn<bool>("ready");
        // Word clip 100, pause 200, example clip 100, pause 200: ready at 600 ms. Without an
        // example the first two make 300 ms. A cancelled load answers as soon as its first clip is
        // done, at 100 ms, with no pause.
        QTest::addRow("with example") << true << false << qint64(100 + 200 + 100 + 200) << true;
        QTest::addRow("without example") << false << false << qint64(100 + 200) << true;
        QTest::addRow("cancelled") << true << true << qint64(100) << false;
    }
    void audioReady()
    {
        QFETCH(bool, example);
        QFETCH(bool, cancel);
        QFETCH(qint64, readyAtMs);
        QFETCH(bool, ready);
        m_fx->speech->preloadMs = 100;
        ProgressiveLearningAudioService audio(m_fx->speech);
        const ProgressiveWordPtr word = entry(wordData(
            "a", "дом", "房子", std::nullopt, example ? std::optional(QStringLiteral("Мой дом.")) : std::nullopt));
        std::optional<bool> first;
        std::optional<bool> second;
        // Starts a load without blocking and stores its answer when it comes. The lambda captures
        // nothing and takes the task by value, so the coroutine owns what it awaits; the optional
        // it writes to must outlive it.
        const auto keep
            = [](QCoro::Task<bool> task, std::optional<bool> &into) -> QCoro::Task<> { into = co_await task; };
        keep(audio.ensureWordAudioReady(word), first);
        keep(audio.ensureWordAudioReady(word), second);
        // Cancelled after both callers have joined, so the one cancellation has to reach both of
        // them.
        if (cancel)
            audio.cancelAudioRequest(word);
        // Checks both sides of the due time: for 600 ms, no answer at 580 and both at 620. An
        // empty optional means not answered yet, which keeps that apart from an answer of false.
        m_fx->step(readyAtMs - 20);
        QVERIFY(!first && !second);
        m_fx->step(40);
        QCOMPARE(first, std::optional(ready));
        QCOMPARE(second, std::optional(ready));
        QCOMPARE(m_fx->speech->preloaded().count(QStringLiteral("дом")), 1);
        // Two clips when there is an example, one without. A cancelled load also stops at one,
        // because it never goes on to the example.
        QCOMPARE(m_fx->speech->preloaded().size(), example && !cancel ? 2 : 1);
        // The marks go with the load: the word can be made ready again.
        std::optional<bool> again;
        keep(audio.ensureWordAudioReady(word), again);
        m_fx->step(1000);
        QCOMPARE(again, std::optional(true));
    }

    // A word without a Cyrillic letter is prepared and spoken as "zh"; examples are "ru".
    void wordLanguage()
    {
        // A cache key is the text, an underscore and the language code, so the same text in two
        // languages would have two entries.
        const LearningWordData ruzezon = wordData("a", "дом", {}, {}, QStringLiteral("Мой дом."));
        QCOMPARE(ProgressiveLearningAudioService::wordKey(ruzezon), QStringLiteral("дом_ru"));
        QCOMPARE(ProgressiveLearningAudioService::exampleKey(ruzezon), QStringLiteral("Мой дом._ru"));
        const LearningWordData chinese = wordData("b", "你好", {}, {}, QStringLiteral("你好，朋友。"));
        QCOMPARE(ProgressiveLearningAudioService::wordKey(chinese), QStringLiteral("你好_zh"));
        ProgressiveLearningAudioService audio(m_fx->speech);
        audio.autoPlayCurrentWord(entry(chinese));
        audio.preloadNextWordAudio(entry(chinese));
        // Longer than the 200 ms pause, so the speech is in the log as well. The expected list
        // also shows the Chinese example prepared as "ru" while its word uses "zh".
        m_fx->step(300);
        QCOMPARE(m_fx->speech->calls,
            (QStringList {"preload 你好 zh", "preload 你好，朋友。 ru", "preload 你好 zh", "speak 你好 zh"}));
    }

    // Whatever waits when the page closes does nothing afterwards: no
    // speech, no move, no second record, nothing touched after the delete.
    void closingWhileStepsWait_data()
    {
        QTest::addColumn<QString>("moment");
        for (const char *moment : {"stage entry autoplay", "answer pause", "word move", "audio load", "spelling pause",
                 "matching pauses", "slash dialog", "batch on its way"})
            QTest::addRow("%s", moment) << QString::fromLatin1(moment);
    }
    void closingWhileStepsWait()
    {
        QFETCH(QString, moment);
        ProgressiveLearningController *session = nullptr;
        if (moment == u"batch on its way") {
            m_fx->fake.server.setReply(
                wordsPath, envelope(2000, Json {{"words", wordsWithExamples(2)}}, "操作成功", 200, 100));
            session = m_fx->make();
            session->start();
        } else if (moment == u"stage entry autoplay") {
            // The batch is awaited but no time is stepped, so the session is closed with its first
            // autoplay still due.
            m_fx->fake.server.setReply(wordsPath, envelope(2000, Json {{"words", wordsWithExamples(2)}}));
            session = m_fx->make();
            session->start();
            QTRY_VERIFY(!session->isLoading());
        } else {
            session = m_fx->open(wordsWithExamples(2));
            m_fx->rate(QStringLiteral("uu"));
        }
        if (moment == u"answer pause") {
            // Whether option 0 is right does not matter here: either answer leaves the pause after
            // it waiting.
            session->answers()->handleListeningAnswer(0);
        } else if (moment == u"word move" || moment == u"audio load") {
            // For "audio load" the clip takes 500 ms and the page closes after 100, in the middle
            // of loading. For "word move" the clip is immediate and the close comes at 20 ms,
            // inside the time the move lasts.
            m_fx->speech->preloadMs = moment == u"audio load" ? 500 : 0;
            session->session().goToNextWord();
            m_fx->step(moment == u"audio load" ? 100 : 20);
        } else if (moment == u"spelling pause" || moment == u"matching pauses") {
            while (session->session().currentStage() == Stage::listening
                || session->session().currentStage() == Stage::multipleChoice)
                m_fx->pick(true);
            if (moment == u"spelling pause") {
                // The right word is submitted directly, without the fixture's spell(), so that the
                // delay before the next word is still running at the close.
                session->answers()->spellingHelper()->setUserInput(session->session().currentWord()->wordData.word);
                session->answers()->submitSpellingAnswer();
            } else {
                while (session->session().currentStage() == Stage::spelling)
                    m_fx->spell(true);
                while (session->session().currentStage() == Stage::sentenceFill)
                    m_fx->pick(true);
                m_fx->matchAll();
            }
        } else if (moment == u"slash dialog") {
            m_fx->holdSlash = true;
            session->session().slashCurrentWord();
        }
        // Counted before closing, because close() may itself send a record. At most one more is
        // accepted at the end.
        const int records = int(m_fx->fake.server.requestsTo(recordsPath).size());
        session->close();
        // Empties the log after close(), so whatever is found in it later was spoken by a step
        // that survived the closing.
        m_fx->speech->clear();
        // Closed but not yet deleted, as the registry leaves it until the next turn.
        m_fx->pendingSlash.resolve(true);
        // Runs the clock past the pending pauses while the object still exists. A step that was
        // not dropped would show here as speech, a changed group index or groups coming back.
        m_fx->step(5000);
        QVERIFY2(m_fx->speech->spoken().isEmpty(), qPrintable(m_fx->speech->calls.join(u", ")));
        QCOMPARE(session->session().currentGroupIndex(), 0);
        QVERIFY(session->session().groups().isEmpty());
        delete session;
        // The same wait after the delete catches callbacks that still point at the controller, and
        // the real 100 ms after it gives pending network events a chance to arrive.
        m_fx->step(5000);
        QTest::qWait(100);
        // The dialog was confirmed after the close, and even so no slash may reach the server.
        QCOMPARE(m_fx->fake.server.requestsTo(slashPath).size(), 0);
        QVERIFY(m_fx->fake.server.requestsTo(recordsPath).size() <= records + 1);
        QVERIFY(m_fx->speech->spoken().isEmpty());
    }
};

QY_REGISTER_TEST(TestProgressiveMoves);
#include "tst_progressive_moves.moc"
