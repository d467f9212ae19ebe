/*
 * Checks both halves of a session: a ProgressiveLearningGroup that selects the words of its
 * current stage and moves on, and a ProgressiveLearningDataService that loads a batch, cuts it
 * into groups, judges the answers and uploads the record. stateWord turns a short string into a
 * word with given results, so a data row can describe a whole group. A new Fixture for each row
 * supplies the fake server, its client and the save service that keeps unsent records. Answering a
 * word puts a new entry in the group's list, while lists taken earlier keep the old one.
 */
#include "progressive_fixture.h"
#include "test_support.h"

using namespace ProgressiveLearning;

namespace ProgressiveSessionTest {
using Choice = std::optional<UserChoice>;
using Flag = std::optional<bool>;

// Word state by letters: choice k/v/u/- and the four-choice and spelling results t/f/-.
std::shared_ptr<ProgressiveLearningWord> stateWord(int i, const QString &state)
{
    // Letters are read by position, so a state needs at least three; a fourth, used in the scoring
    // rows, is ignored here. A letter outside the listed ones leaves the optional empty, meaning
    // not answered. For example "v-f" gives vague, no four-choice result and a wrong spelling.
    auto word = std::make_shared<ProgressiveLearningWord>();
    word->wordData = wordData(QStringLiteral("w%1").arg(i), QStringLiteral("слово%1").arg(i));
    const QChar c = state.at(0);
    word->userChoice = c == u'k' ? Choice(UserChoice::know)
        : c == u'v'              ? Choice(UserChoice::vague)
        : c == u'u'              ? Choice(UserChoice::unknown)
                                 : Choice();
    const auto flag = [](QChar f) { return f == u't' ? Flag(true) : f == u'f' ? Flag(false) : Flag(); };
    word->multipleChoiceCorrect = flag(state.at(1));
    word->spellingCorrect = flag(state.at(2));
    return word;
}
} // namespace ProgressiveSessionTest

using namespace ProgressiveSessionTest;

// The session's groups: stage lists and transitions, the settings, and the
// data service's batch, groups, scoring and record upload.
class TestProgressiveSession : public QObject
{
    Q_OBJECT

    std::unique_ptr<Fixture> m_fx;

private Q_SLOTS:
    // Qt Test calls init before each data row and cleanup after it, so server replies and posted
    // records don't carry over. The reset in cleanup destroys the old fixture first; the
    // assignment in init alone would build the new one while the old still lived.
    void init() { m_fx = std::make_unique<Fixture>(); }
    void cleanup() { m_fx.reset(); }

    // Which words of "k--", "v--", "u--", "---" (and results) each stage takes, and where it goes next.
    void stageListsAndTransitions_data()
    {
        QTest::addColumn<QStringList>("states");
        QTest::addColumn<int>("stage");
        QTest::addColumn<QList<int>>("taken");
        QTest::addColumn<int>("next");
        // The positions in this list are the numbers in the taken column: 0 know, 1 vague, 2
        // unknown, 3 unrated.
        const QStringList ratings {
            QStringLiteral("k--"), QStringLiteral("v--"), QStringLiteral("u--"), QStringLiteral("---")};
        using S = LearningStage;
        QTest::addRow("preview takes all")
            << ratings << int(S::wordDetail) << QList<int> {0, 1, 2, 3} << int(S::listening);
        QTest::addRow("listening: not know")
            << ratings << int(S::listening) << QList<int> {1, 2, 3} << int(S::multipleChoice);
        // No word here has a wrong four-choice result, so the review is skipped and spelling comes
        // next.
        QTest::addRow("four-choice: unknown and none")
            << ratings << int(S::multipleChoice) << QList<int> {2, 3} << int(S::spelling);
        const QStringList answered {
            QStringLiteral("kf-"), QStringLiteral("vt-"), QStringLiteral("u--"), QStringLiteral("-t-")};
        // Word 0 is rated know and isn't asked in this stage, but its stored false still opens the
        // review. The move therefore looks at the results of the whole group, not just at the
        // words the stage takes.
        QTest::addRow("four-choice wrong goes to review")
            << answered << int(S::multipleChoice) << QList<int> {2, 3} << int(S::reviewWrong);
        // Only word 0 holds false. An empty result such as that of "u--" stays out, so a skipped
        // question isn't reviewed.
        QTest::addRow("review: false, not none")
            << answered << int(S::reviewWrong) << QList<int> {0} << int(S::spelling);
        // Their right four-choice answers don't spare words 1 and 3 the spelling. No spelling
        // result is false, so its review is skipped.
        QTest::addRow("spelling by rating alone")
            << answered << int(S::spelling) << QList<int> {1, 2, 3} << int(S::sentenceFill);
        const QStringList misspelled {
            QStringLiteral("k--"), QStringLiteral("v-f"), QStringLiteral("u-t"), QStringLiteral("---")};
        QTest::addRow("misspelled goes to review")
            << misspelled << int(S::spelling) << QList<int> {1, 2, 3} << int(S::reviewSpellingWrong);
        QTest::addRow("spelling review: false, not none")
            << misspelled << int(S::reviewSpellingWrong) << QList<int> {1} << int(S::sentenceFill);
        QTest::addRow("sentence fill takes all")
            << ratings << int(S::sentenceFill) << QList<int> {0, 1, 2, 3} << int(S::matching);
        QTest::addRow("matching takes all")
            << ratings << int(S::matching) << QList<int> {0, 1, 2, 3} << int(S::completed);
        // The end of the chain: moving on keeps the stage but still sets the index to 0.
        QTest::addRow("completed takes none and stays")
            << ratings << int(S::completed) << QList<int> {} << int(S::completed);
        const QStringList known {QStringLiteral("k--"), QStringLiteral("k--")};
        // With every word rated know the spelling stage would have no words, so this move and the
        // next one pass over it as well.
        QTest::addRow("all know: four-choice to sentence fill")
            << known << int(S::multipleChoice) << QList<int> {} << int(S::sentenceFill);
        QTest::addRow("all know: review to sentence fill")
            << known << int(S::reviewWrong) << QList<int> {} << int(S::sentenceFill);
    }
    void stageListsAndTransitions()
    {
        QFETCH(QStringList, states);
        QFETCH(int, stage);
        QFETCH(QList<int>, taken);
        QFETCH(int, next);
        ProgressiveWordList words;
        for (int i = 0; i < states.size(); ++i)
            words.append(stateWord(i, states.at(i)));
        ProgressiveLearningGroup group(words);
        group.currentStage = LearningStage(stage);
        // Positions in the batch are compared after sorting, because a stage may present its words
        // in another order.
        QList<int> got;
        for (const ProgressiveWordPtr &word : group.getWordsForCurrentStage())
            got.append(int(words.indexOf(word)));
        std::sort(got.begin(), got.end());
        QCOMPARE(got, taken);
        // Set to 1 so that the return to 0 can be seen. The list call above may have filled the
        // cache, and the last check makes sure the move leaves none behind for the next stage.
        group.currentStageIndex = 1;
        group.moveToNextStage();
        QCOMPARE(int(group.currentStage), next);
        QCOMPARE(group.currentStageIndex, 0);
        QVERIFY(!group.stageWordsCache);
    }

    // Every word rated know: the non-empty stages after the preview are 0 → 6.
    void allKnowGoesToSentenceFill()
    {
        ProgressiveLearningGroup group({stateWord(0, QStringLiteral("k--")), stateWord(1, QStringLiteral("k--"))});
        QList<int> visited {int(group.currentStage)};
        // Each stage is entered in turn, but only those with words are noted. 0 is wordDetail, 6
        // sentenceFill and 7 matching; completed has no words, so it ends the loop without being
        // noted.
        while (group.currentStage != LearningStage::completed) {
            group.moveToNextStage();
            if (!group.getWordsForCurrentStage().isEmpty())
                visited.append(int(group.currentStage));
        }
        QCOMPARE(visited, (QList<int> {0, 6, 7}));
    }

    // One order per stage; the preview keeps batch order and shows replacements.
    void stageOrderHoldsWithinStage()
    {
        // The fixed seed makes the order repeatable, and the generator is declared before the
        // group so that it outlives it.
        QRandomGenerator random(7);
        ProgressiveWordList words;
        for (int i = 0; i < 12; ++i)
            words.append(stateWord(i, QStringLiteral("u--")));
        ProgressiveLearningGroup group(words, &random);
        QCOMPARE(group.getWordsForCurrentStage(), words);
        // The preview must show the new entry at once. Rating word 3 as know also takes it out of
        // the listening stage, which leaves 12 − 1 = 11 words.
        answer(group, 3, [](ProgressiveLearningWord &w) { w.userChoice = UserChoice::know; });
        QCOMPARE(group.getWordsForCurrentStage().at(3)->userChoice, Choice(UserChoice::know));
        group.moveToNextStage();
        const ProgressiveWordList first = group.getWordsForCurrentStage();
        QCOMPARE(first.size(), 11);
        // An answer within a stage must not reorder its list, or currentStageIndex would suddenly
        // point at another word. Lists of shared pointers compare by address, so equality below
        // means the same entries in the same order.
        answer(group, 0, [](ProgressiveLearningWord &w) { w.listeningCorrect = true; });
        QCOMPARE(group.getWordsForCurrentStage(), first);
        // The cached list keeps the old entry; the group holds the new one.
        QVERIFY(first.contains(words.at(0)));
        QVERIFY(!group.words.contains(words.at(0)));
    }

    void movesWithinStage()
    {
        ProgressiveLearningGroup group({stateWord(0, QStringLiteral("u--")), stateWord(1, QStringLiteral("u--"))});
        // A step back from the first word has no effect, so the index can't become negative.
        group.moveToPreviousWord();
        QCOMPARE(group.currentStageIndex, 0);
        QCOMPARE(group.currentWord(), group.words.at(0));
        group.moveToNextWord();
        // This second step takes the index to 2, one past the last word. That is the finished
        // state: currentWord is null there, so a caller has to test it, and a step back returns to
        // the last word.
        group.moveToNextWord();
        QCOMPARE(group.currentStageIndex, 2);
        QVERIFY(group.isCurrentStageCompleted());
        QVERIFY(!group.currentWord());
        group.moveToPreviousWord();
        QCOMPARE(group.currentWord(), group.words.at(1));
    }

    void wordsPerGroupSetting_data()
    {
        QTest::addColumn<qint64>("stored");
        QTest::addColumn<int>("size");
        for (qint64 taken : {5, 10, 15, 20})
            QTest::addRow("%lld", taken) << taken << int(taken);
        // Other values are replaced, not rounded or clamped: 12 doesn't become 10, and 25 doesn't
        // become 20.
        for (qint64 refused : {0, 7, 12, 25, -5})
            QTest::addRow("%lld", refused) << refused << 5;
    }
    void wordsPerGroupSetting()
    {
        QFETCH(qint64, stored);
        QFETCH(int, size);
        // The conversion is checked by itself first, then through the store. The key begins with
        // the user id, so the value must be written under the current user to be found.
        QCOMPARE(ProgressiveSettings::wordsPerGroupFrom(stored), size);
        SpService::to()->setInt(
            UserManager::instance()->getUserid() + QStringLiteral("progressiveWordsPerGroup"), stored);
        QCOMPARE(ProgressiveSettings::wordsPerGroup(), size);
    }

    void createGroups_data()
    {
        QTest::addColumn<int>("words");
        QTest::addColumn<int>("perGroup");
        QTest::addColumn<QList<int>>("sizes");
        QTest::addRow("7 by 5") << 7 << 5 << QList<int> {5, 2};
        QTest::addRow("20 by 5") << 20 << 5 << QList<int> {5, 5, 5, 5};
        // The last group takes the remainder: 21 = 4 × 5 + 1 leaves a group of one.
        QTest::addRow("21 by 5") << 21 << 5 << QList<int> {5, 5, 5, 5, 1};
        // An empty batch gives no groups at all, not one empty group.
        QTest::addRow("none") << 0 << 5 << QList<int> {};
        // A size of 0 can't divide the batch; with 5 in its place, 6 words give 5 and 1.
        QTest::addRow("size 0 gives 5") << 6 << 0 << QList<int> {5, 1};
    }
    void createGroups()
    {
        QFETCH(int, words);
        QFETCH(int, perGroup);
        QFETCH(QList<int>, sizes);
        ProgressiveLearningDataService data(m_fx->fake.http.get());
        const QList<LearningWordData> batch = numberedData(words);
        const ProgressiveGroupList groups = data.createGroups(batch, perGroup);
        QList<int> got;
        // The index runs on across the groups, so together with the sizes it proves that batch
        // order is kept and that no word is lost or repeated.
        qsizetype next = 0;
        for (const ProgressiveGroupPtr &group : groups) {
            got.append(int(group->words.size()));
            QCOMPARE(group->currentStage, LearningStage::wordDetail);
            for (const ProgressiveWordPtr &word : group->words) {
                QCOMPARE(word->wordData, batch.at(next++));
                QVERIFY(!word->userChoice && !word->multipleChoiceCorrect && !word->matchingCorrect);
            }
        }
        QCOMPARE(got, sizes);
    }

    void loadLearningWords_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("words");
        QTest::addColumn<int>("reason"); // -1 for none
        // The body carries its own code, separate from the HTTP status; in this envelope only 2000
        // counts as success.
        const auto body = [](int code, const Json &data) {
            return QByteArray::fromStdString(
                Json {{"success", code == 2000}, {"code", code}, {"message", "m"}, {"data", data}}.dump());
        };
        const Json three {{"words",
            Json::array({{{"id", "a"}, {"word", "дом"}, {"translation", "房子"}},
                {{"id", "b"}, {"word", "кот"}, {"translation", "猫"}},
                {{"id", "c"}, {"word", "мир"}, {"translation", "世界"}}})}};
        QTest::addRow("2000 with words") << 200 << body(2000, three) << 3 << -1;
        QTest::addRow("2000 empty") << 200 << body(2000, Json {{"words", Json::array()}}) << 0
                                    << int(LearningEmptyReason::noLearningContent);
        QTest::addRow("2000 null data") << 200 << body(2000, Json()) << 0
                                        << int(LearningEmptyReason::noLearningContent);
        // With HTTP 200 the code in the body picks the reason. The row "500" below is such a code,
        // unlike "HTTP 500", though both end as unknown.
        QTest::addRow("400") << 200 << body(400, Json()) << 0 << int(LearningEmptyReason::dailyGoalCompleted);
        QTest::addRow("2302") << 200 << body(2302, Json()) << 0 << int(LearningEmptyReason::noReviewContent);
        QTest::addRow("500") << 200 << body(500, Json()) << 0 << int(LearningEmptyReason::unknown);
        QTest::addRow("HTTP 500") << 500 << QByteArray("busy") << 0 << int(LearningEmptyReason::unknown);
        QTest::addRow("no body") << 200 << QByteArray() << 0 << int(LearningEmptyReason::unknown);
    }
    void loadLearningWords()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, words);
        QFETCH(int, reason);
        m_fx->fake.server.setReply(wordsPath, {.status = status, .body = body});
        ProgressiveLearningDataService data(m_fx->fake.http.get());
        const std::optional<QList<LearningWordData>> loaded
            = QCoro::waitFor(data.loadLearningWords(12, true, QStringLiteral("b7")));
        // The body is compared as text, so the key order counts too. The arguments 12, true and b7
        // must come out as learningGoal, review and wordbookId.
        QCOMPARE(m_fx->fake.lastBody(wordsPath).dump(),
            std::string(R"({"wordbookId":"b7","learningMode":"progressive","learningGoal":12,"review":true})"));
        QCOMPARE(loaded ? int(loaded->size()) : 0, words);
        // An empty batch comes back as nullopt, not as an empty list. The cause is then found in
        // emptyReason, which stays unset after a load with words.
        QCOMPARE(loaded.has_value(), words > 0);
        QCOMPARE(data.emptyReason() ? int(*data.emptyReason()) : -1, reason);
        if (loaded)
            QCOMPARE(loaded->at(2).word, QStringLiteral("мир"));
    }

    // The verdict per word, the words sent, and their order.
    void scoring_data()
    {
        QTest::addColumn<QStringList>("states"); // choice, four-choice, spelling, matching
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QList<bool>>("verdicts");
        // A vague rating gives true despite the wrong four-choice answer, just as know does
        // despite the wrong match in "k--f".
        QTest::addRow("vague, wrong four-choice") << QStringList {"vf--"} << QStringList {"a"} << QList<bool> {true};
        QTest::addRow("unknown, right, misspelled, right match")
            << QStringList {"utft"} << QStringList {"a"} << QList<bool> {false};
        // Unknown with no answers at all gives true, while one wrong match in the next row turns
        // it to false.
        QTest::addRow("unknown, all skipped") << QStringList {"u---"} << QStringList {"a"} << QList<bool> {true};
        QTest::addRow("unknown, wrong match") << QStringList {"u--f"} << QStringList {"a"} << QList<bool> {false};
        // A result without a rating is enough for the word to be sent, but the right match doesn't
        // earn it a true verdict.
        QTest::addRow("skipped preview, answered match")
            << QStringList {"---t"} << QStringList {"a"} << QList<bool> {false};
        QTest::addRow("know, wrong match") << QStringList {"k--f"} << QStringList {"a"} << QList<bool> {true};
        // The middle word has neither rating nor result and is left out of both lists, which stay
        // parallel: verdict i belongs to id i.
        QTest::addRow("only ratings, untouched left out")
            << QStringList {"k---", "----", "u---"} << QStringList {"a", "c"} << QList<bool> {true, true};
        QTest::addRow("nothing touched") << QStringList {"----", "----"} << QStringList {} << QList<bool> {};
    }
    void scoring()
    {
        QFETCH(QStringList, states);
        QFETCH(QStringList, ids);
        QFETCH(QList<bool>, verdicts);
        ProgressiveWordList words;
        for (int i = 0; i < states.size(); ++i) {
            const std::shared_ptr<ProgressiveLearningWord> word = stateWord(i, states.at(i));
            // Replaces the id from stateWord, so the first word is a, the second b, as the rows
            // expect.
            word->wordData.id = QString(QChar(u'a' + i));
            // Matching is the fourth letter, which stateWord doesn't read, so the states of this
            // test need all four.
            const QChar m = states.at(i).at(3);
            word->matchingCorrect = m == u't' ? Flag(true) : m == u'f' ? Flag(false) : Flag();
            words.append(word);
        }
        const LearningRecordBatch batch = ProgressiveLearningDataService::learningRecord(
            {std::make_shared<ProgressiveLearningGroup>(words)}, false, "b1");
        QCOMPARE(batch.wordIds, ids);
        QCOMPARE(batch.correctList, verdicts);
    }

    // A duplicate id is sent once with its first verdict; empty ids never.
    void duplicateAndEmptyIds()
    {
        // кот is rated and would be sent but for its empty id.
        const auto first = std::make_shared<ProgressiveLearningGroup>(ProgressiveWordList {
            entry(wordData("d", "дом"), UserChoice::know), entry(wordData("", "кот"), UserChoice::know)});
        const auto second = std::make_shared<ProgressiveLearningGroup>(
            ProgressiveWordList {entry(wordData("d", "дом"), UserChoice::unknown)});
        // A different rating and a wrong answer set this entry of d apart from the first one,
        // whose verdict has to stand.
        answer(*second, 0, [](ProgressiveLearningWord &w) { w.multipleChoiceCorrect = false; });
        const LearningRecordBatch batch = ProgressiveLearningDataService::learningRecord({first, second}, true, "b1");
        QCOMPARE(batch.wordIds, QStringList {"d"});
        QCOMPARE(batch.correctList, QList<bool> {true});
        QVERIFY(batch.review);
    }

    void saveLearningRecord_data()
    {
        QTest::addColumn<bool>("touched");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<bool>("kept");
        QTest::addRow("stored") << true << 200 << true << true << "学习进度已保存" << false;
        // A reply that arrives with data false counts as failed for the user, but the record isn't
        // kept for another try; only the HTTP 500 row leaves one behind.
        QTest::addRow("data false") << true << 200 << false << false << "学习进度保存失败，但不影响学习" << false;
        QTest::addRow("HTTP 500") << true << 500 << false << false << "学习进度保存失败，但不影响学习" << true;
        // With no id to send there is no request, so the result is false without a toast.
        QTest::addRow("empty ids, nothing sent") << false << 200 << true << false << QString() << false;
    }
    void saveLearningRecord()
    {
        QFETCH(bool, touched);
        QFETCH(int, status);
        QFETCH(bool, stored);
        QFETCH(bool, saved);
        QFETCH(QString, toast);
        QFETCH(bool, kept);
        m_fx->fake.server.setReply(recordsPath, envelope(status == 200 ? 2000 : 5000, stored, "m", status));
        ProgressiveLearningDataService data(m_fx->fake.http.get());
        // Word b has neither rating nor result, so the posted record below names a alone, or
        // nothing is left to send when the first id is empty.
        ProgressiveLearningGroup group(
            {entry(wordData(touched ? "a" : "", "дом"), UserChoice::unknown), entry(wordData("b", "кот"))});
        answer(group, 0, [](ProgressiveLearningWord &w) { w.spellingCorrect = false; });
        // The spy records only signals emitted after it is connected, so it has to exist before
        // the save.
        QSignalSpy toasts(&NoticeCenter::instance(), &NoticeCenter::toastRequested);
        // The group is copied into the shared pointer here, after the answer, so the copy holds
        // the new entry with the wrong spelling.
        QCOMPARE(QCoro::waitFor(data.saveLearningRecord(
                     {std::make_shared<ProgressiveLearningGroup>(group)}, false, QStringLiteral("b1"))),
            saved);
        const QList<Json> posted = m_fx->postedRecords();
        QCOMPARE(posted.size(), touched ? 1 : 0);
        if (touched)
            QCOMPARE(posted.at(0).dump(),
                std::string(
                    R"({"wordbookId":"b1","learningMode":"progressive","wordIds":["a"],"correctList":[false],"review":false})"));
        QCOMPARE(TraditionalLearning::toastMessages(toasts), toast.isEmpty() ? QStringList() : QStringList {toast});
        QCOMPARE(m_fx->saves->unsentCount(), kept ? 1 : 0);
    }

    // A record the server failed to take is stored and arrives after a restart.
    void unsentRecordArrivesAfterRestart()
    {
        // The replies serve two uploads in order: the first fails with HTTP 503, the one after the
        // restart succeeds.
        m_fx->fake.server.setReplies(recordsPath, {envelope(5000, false, "忙", 503), envelope(2000, true)});
        {
            ProgressiveLearningDataService data(m_fx->fake.http.get());
            const auto group = std::make_shared<ProgressiveLearningGroup>(
                ProgressiveWordList {entry(wordData("a", "дом"), UserChoice::vague)});
            QVERIFY(!QCoro::waitFor(data.saveLearningRecord({group}, false, QStringLiteral("b1"))));
        }
        // The record must be in the settings store and not just in the service's memory, or it
        // would be lost with the service.
        QVERIFY(!SpService::to()->getString(LearningRecordSaveService::unsentKey()).isEmpty());
        // The program ends; the next start's service sends what the store holds.
        Registry::instance().remove<LearningRecordSaveService>({}, true);
        // Runs pending deferred deletions now, without waiting for the event loop, so that an old
        // service deleted that way is gone before the new one starts.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The fixture's pointer has to follow to the new service, since the unsent count below is
        // read through it.
        m_fx->saves
            = Registry::instance().put<LearningRecordSaveService>(new LearningRecordSaveService(m_fx->fake.http.get()));
        // The test makes no save call here: the new service sends by itself, so the check polls.
        // The count of 2 includes the failed first upload, and both bodies must be the same.
        QTRY_COMPARE(m_fx->postedRecords().size(), 2);
        QCOMPARE(m_fx->postedRecords().at(1).dump(), m_fx->postedRecords().at(0).dump());
        // The store is cleared once the upload has succeeded, which can be later than the
        // request's arrival, hence a second wait.
        QTRY_VERIFY(SpService::to()->getString(LearningRecordSaveService::unsentKey()).isEmpty());
        QCOMPARE(m_fx->saves->unsentCount(), 0);
    }

    // A stored value of another shape is dropped at start, never sent, never fatal.
    void brokenStoredRecordsAreDropped()
    {
        // The fixture's service goes first, so the value is written while none is running and the
        // next one finds it at its start.
        Registry::instance().remove<LearningRecordSaveService>({}, true);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Three kinds of damage: an object with a number as wordbookId and the other fields
        // absent, a plain string, and a complete record whose one word id has no matching verdict.
        SpService::to()->setString(LearningRecordSaveService::unsentKey(),
            QStringLiteral(
                R"([{"wordbookId":1},"x",{"wordbookId":"b","learningMode":"progressive","wordIds":["a"],"correctList":[],"review":false}])"));
        m_fx->saves
            = Registry::instance().put<LearningRecordSaveService>(new LearningRecordSaveService(m_fx->fake.http.get()));
        // The absence of a request can't be polled for, so the new service gets 50 ms in which an
        // unwanted upload would show.
        QTest::qWait(50);
        QCOMPARE(m_fx->postedRecords().size(), 0);
        QCOMPARE(m_fx->saves->unsentCount(), 0);
        // The stored value must go as well, or each later start would read it again.
        QVERIFY(SpService::to()->getString(LearningRecordSaveService::unsentKey()).isEmpty());
    }
};

QY_REGISTER_TEST(TestProgressiveSession);
#include "tst_progressive_session.moc"
