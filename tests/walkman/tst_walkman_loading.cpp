/*
 * Exercises the walkman's controller, batch loader, stored settings and queue builder without any
 * page. The loading tests script the fake server's replies for wordsPath, let the controller fetch
 * them, then compare its words, index and flags, the shown toasts and the last request body. A
 * reply has to be in place before the call that sends the request, and a stored setting before the
 * controller is made. The text-cutting and queue tests need neither server nor controller: they
 * call plain functions on values built in place. A test with a _data partner runs once per row,
 * each time with a fresh Fixture where it uses one.
 */
#include "walkman_fixture.h"

#include "domain/learning/learning_goal_service.h"
#include "domain/learning/study_plan_records.h"
#include "modules/walkman/managers/walkman_queue_builder.h"

using namespace WalkmanTesting;

// The walkman's settings, its batches from the study plan and its queue.
class TestWalkmanLoading : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void storedSettingsAreRead_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("repeatCount");
        QTest::addColumn<double>("playbackSpeed");
        QTest::addColumn<bool>("autoPlayNext");
        // An empty text means that the test writes no key at all, so this row reads whatever the
        // controller holds by default.
        QTest::addRow("no key") << QString() << 1 << 1.0 << true;
        QTest::addRow("repeat alone") << u"{\"repeatCount\": 3}"_qs << 3 << 1.0 << true;
        QTest::addRow("whole speed") << u"{\"playbackSpeed\": 2}"_qs << 1 << 2.0 << true;
        // A null counts as absent for its own key only: repeatCount 2 from the same object is
        // still taken.
        QTest::addRow("null keeps default") << u"{\"autoPlayNext\": null, \"repeatCount\": 2}"_qs << 2 << 1.0 << true;
        // One value of the wrong type discards the whole object. The valid autoPlayNext false
        // beside it is not taken either, so the row expects true.
        QTest::addRow("repeat as text") << u"{\"repeatCount\": \"3\", \"autoPlayNext\": false}"_qs << 1 << 1.0 << true;
        QTest::addRow("not JSON") << u"{repeatCount: 3"_qs << 1 << 1.0 << true;
        QTest::addRow("not an object") << u"[3]"_qs << 1 << 1.0 << true;
        // Numbers outside the range are pulled to its upper end rather than refused: 1000000000
        // becomes 10 and 9 becomes 2.0.
        QTest::addRow("past the range") << u"{\"repeatCount\": 1000000000, \"playbackSpeed\": 9}"_qs << 10 << 2.0
                                        << true;
        // Kept aside by the store rather than built: the defaults hold.
        QTest::addRow("nested too deep")
            << u"{\"repeatCount\": 3, \"x\": "_qs + QString(100000, u'[') + QString(100000, u']') + u'}' << 1 << 1.0
            << true;
    }
    void storedSettingsAreRead()
    {
        QFETCH(QString, stored);
        QFETCH(int, repeatCount);
        QFETCH(double, playbackSpeed);
        QFETCH(bool, autoPlayNext);
        Fixture f;
        if (!stored.isEmpty())
            f.store->setString(WalkmanConfigManager::stored.key(), stored);
        // The comparisons follow with no wait, so the settings must have been read by the time
        // make() returns. That is why the store is filled first.
        WalkmanController *controller = f.make();
        QCOMPARE(controller->config().repeatCount, repeatCount);
        QCOMPARE(controller->config().playbackSpeed, playbackSpeed);
        QCOMPARE(controller->config().autoPlayNext, autoPlayNext);
        // No row sets these two, so they must keep their defaults even when the stored object is
        // partial or rejected.
        QCOMPARE(controller->config().showWordInfo, true);
        QCOMPARE(controller->config().wordInterval, 1);
    }

    // The card lays the texts out whole and the engine reads them: a text
    // of any length from the server stays within what a page shows.
    void longTextsAreCutForTheCard()
    {
        TodayWordDto word;
        word.id = u"w1"_qs;
        word.word = u"книга"_qs;
        // The two long fields are filled with different letters, so a mix-up between translation
        // and example would show in the comparison.
        word.translation = QString(20000, u'书');
        word.exampleSentence = QString(20000, u'я');
        word.exampleTranslation = u"例句"_qs;
        const WalkmanWord entry = WalkmanWord::fromStudyPlan(word, DataSourceType::newWords, u"b"_qs, u"书"_qs);
        QCOMPARE(entry.word, u"книга"_qs);
        // The cut keeps the first shownTextMax characters and puts the ellipsis after them, so the
        // result is one character longer than the limit. The short fields come through unchanged.
        QCOMPARE(entry.translation, QString(shownTextMax, u'书') + u'…');
        QCOMPARE(entry.examples, QString(shownTextMax, u'я') + u'…');
        QCOMPARE(entry.exampleTranslation, u"例句"_qs);
    }

    void aChangeIsStoredAndConfirmed()
    {
        Fixture f;
        TestSupport::ToastLog toasts;
        WalkmanController *controller = f.make();
        // The change starts from a copy of the current settings, because updateConfig takes a
        // whole config: fields left alone here are stored again with the values they had.
        WalkmanConfig changed = controller->config();
        changed.repeatCount = 2;
        changed.playbackSpeed = 1.5;
        controller->updateConfig(changed);
        // The stored text is compared letter by letter and without waiting. Key order, number
        // format and all eight fields are therefore part of the expectation, and a field added to
        // the config has to be added here.
        QCOMPARE(f.store->getString(WalkmanConfigManager::stored.key()),
                 u"{\"repeatCount\":2,\"showWordInfo\":true,\"autoPlayNext\":true,\"playbackSpeed\":1.5,"
                 u"\"wordInterval\":1,\"spellLettersEnabled\":false,\"skipExamples\":false,\"onlyPlayWord\":false}"_qs);
        QCOMPARE(toasts.messages(), QStringList {u"设置已保存"_qs});
    }

    // The stored goal of 0 must not reach the server: the request carries 20 in its place.
    void aGoalBelowOneAsksForTwenty()
    {
        Fixture f;
        f.store->setInt(u"daily_learning_goal"_qs, 0);
        f.loaded(numberedWords(3));
        // The fallback given to value() differs from the expected value in each of these checks,
        // so a key missing from the body fails instead of passing by accident.
        QCOMPARE(f.fake.lastBody(wordsPath).value("learningGoal", -1), 20);
        QCOMPARE(f.fake.lastBody(wordsPath).value("wordbookId", std::string()), "b1");
        QCOMPARE(f.fake.lastBody(wordsPath).value("review", true), false);
        QCOMPARE(f.fake.lastBody(wordsPath).value("learningMode", std::string()), "traditional");
    }

    // No book is passed to make() and none is set as chosen, so the controller has to ask and gets
    // no answer.
    void aDismissedSelectorAsksNothing()
    {
        Fixture f;
        TestSupport::ToastLog toasts;
        f.make();
        // The waits for the chooser and for the toast come before the zero checks. Checked
        // straight after make(), zero requests would prove nothing, as the selector might not have
        // been answered yet.
        QTRY_COMPARE(f.chooserCalls, 1);
        QTRY_VERIFY(toasts.messages().contains(u"请先选择词书"_qs));
        QCOMPARE(f.requests(), 0);
        QCOMPARE(f.controller->loadedWordCount(), 0);
    }

    void aChosenBookLoadsAndTells()
    {
        Fixture f;
        TestSupport::ToastLog toasts;
        // The choice names no dataSource, and the load is then for new words, as the label and
        // learningMode below show. anotherBookStartsAfresh passes "review" to get the other kind.
        f.chosen = QVariantMap{{u"bookId"_qs, u"b7"_qs}, {u"bookName"_qs, u"旅行"_qs}};
        f.fake.server.setReply(wordsPath, batch(numberedWords(20), 100));
        f.make();
        QTRY_COMPARE(f.controller->loadedWordCount(), 20);
        QVERIFY(f.controller->hasMoreData());
        QCOMPARE(f.controller->bookName(), u"旅行"_qs);
        QCOMPARE(f.controller->dataSourceLabel(), u"新学词"_qs);
        QCOMPARE(f.controller->words().first().learningMode, u"new"_qs);
        QCOMPARE(f.controller->words().first().wordbookId, u"b7"_qs);
        QTRY_VERIFY(toasts.messages().contains(u"已加载 20 个传统模式新学词/共 100"_qs));
        // The first twelve words warm the speech: a word and its meaning each.
        QCOMPARE(f.preload->wordBatches.size(), 1);
        // All 20 loaded words would give 40 texts; 24 shows that warming stops after 12 words of
        // two texts each.
        QCOMPARE(f.preload->wordBatches.first().size(), 24);
    }

    // Paging ends with a batch that holds everything, an empty one, or one
    // with nothing new (a server that repeats itself).
    void pagingEnds_data()
    {
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("secondFrom"); // -1: an empty second batch
        QTest::addColumn<int>("requestsAfterAll");
        QTest::addColumn<int>("wordsAfterAll");
        // With 20 of 20 loaded nothing is left to ask for, so the count stays at one request.
        QTest::addRow("twenty of twenty") << 20 << 0 << 1 << 20;
        // A start of 0 sends w0 to w19 a second time. The total still promises 100, yet the load
        // must stop after this second request, since it brought no new word.
        QTest::addRow("server repeats its batch") << 100 << 0 << 2 << 20;
        QTest::addRow("empty batch") << 100 << -1 << 2 << 20;
    }
    void pagingEnds()
    {
        QFETCH(int, total);
        QFETCH(int, secondFrom);
        QFETCH(int, requestsAfterAll);
        QFETCH(int, wordsAfterAll);
        Fixture f;
        // The replies are handed out in order: the first batch for the initial load, the second
        // for the request that preloadAllWords makes, if it makes one.
        f.fake.server.setReplies(wordsPath, {batch(numberedWords(20), total),
                                             batch(secondFrom < 0 ? Json::array() : numberedWords(20, secondFrom), total)});
        f.loaded(numberedWords(20), total);
        QCOMPARE(f.controller->hasMoreData(), total > 20);
        // Waits for the coroutine to finish, so paging that never found its end would keep the
        // test here.
        QCoro::waitFor(f.controller->preloadAllWords());
        QCOMPARE(f.requests(), requestsAfterAll);
        QCOMPARE(f.controller->loadedWordCount(), wordsAfterAll);
        QVERIFY(!f.controller->hasMoreData());
    }

    // Words are matched by id. The second batch holds w10 to w29, of which w10 to w19 are already
    // loaded, so 10 are added and the list ends at 30 with w29 last.
    void aLaterBatchAddsOnlyNewWords()
    {
        Fixture f;
        f.fake.server.setReplies(wordsPath, {batch(numberedWords(20), 100), batch(numberedWords(20, 10), 100)});
        f.loaded(numberedWords(20), 100);
        // Moves off the first word, so that a load which reset the current index would be noticed.
        f.controller->jumpToWord(5);
        QCOMPARE(QCoro::waitFor(f.controller->loader()->loadNextPage()), 10);
        QCOMPARE(f.controller->loadedWordCount(), 30);
        QCOMPARE(f.controller->words().at(29).wordId, u"w29"_qs);
        QCOMPARE(f.controller->currentIndex(), 5);
        QVERIFY(f.controller->hasMoreData());
    }

    void theNextBatchIsDue_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("loaded");
        QTest::addColumn<bool>("due");
        // Indexes count from zero: 14 is the 15th word, 34 is 20 + 14 and 54 is 40 + 14.
        QTest::addRow("15th of the first batch") << 14 << 60 << true;
        QTest::addRow("15th of the second") << 34 << 60 << true;
        QTest::addRow("15th of the third") << 54 << 60 << true;
        // Index 35 is the 16th of its batch, so only the second rule applies here: 40 - 35 leaves
        // five.
        QTest::addRow("five left") << 35 << 40 << true;
        QTest::addRow("nothing due") << 20 << 40 << false;
        // One short of both rules: 39 - 33 leaves six, and 33 is the 14th word of its batch.
        QTest::addRow("six left, not 15th") << 33 << 39 << false;
    }
    void theNextBatchIsDue()
    {
        QFETCH(int, index);
        QFETCH(int, loaded);
        QFETCH(bool, due);
        Fixture f;
        // The second batch is held back by 60'000, so the request is still on its way while the
        // checks below run.
        f.fake.server.setReplies(wordsPath, {batch(numberedWords(20), 100), batch(numberedWords(20, 20), 100, 60'000)});
        f.loaded(numberedWords(20), 100);
        // The position and the count are passed in, so rows with 60 loaded words work although the
        // controller holds only 20.
        QCOMPARE(f.controller->loader()->checkPreload(index, loaded), due);
        if (!due)
            return;
        // One batch at a time.
        QTRY_COMPARE(f.requests(), 2);
        QVERIFY(f.controller->isLoadingNextPage());
        QVERIFY(!f.controller->loader()->checkPreload(index, loaded));
    }

    void anotherBookStartsAfresh()
    {
        Fixture f;
        f.loaded(numberedWords(20), 20);
        // The first book is left at word 7 and playing, so that the index and the play state both
        // have something to lose when the book changes.
        f.controller->jumpToWord(7);
        QCoro::waitFor(f.controller->runStart());
        QVERIFY(f.controller->isPlaying());
        f.chosen = QVariantMap{{u"bookId"_qs, u"b2"_qs}, {u"bookName"_qs, u"第二本"_qs}, {u"dataSource"_qs, u"review"_qs}};
        f.fake.server.setReply(wordsPath, batch(numberedWords(5, 100), 5));
        f.controller->openWordbookSelector();
        // Five and not 25: the new book's words replace the old ones instead of being appended.
        // Its ids start at w100, so none can be mistaken for a word of the first book.
        QTRY_COMPARE(f.controller->loadedWordCount(), 5);
        QCOMPARE(f.controller->words().first().wordId, u"w100"_qs);
        QCOMPARE(f.controller->words().first().learningMode, u"review"_qs);
        QCOMPARE(f.controller->currentIndex(), 0);
        QVERIFY(!f.controller->isPlaying());
        QCOMPARE(f.fake.lastBody(wordsPath).value("review", false), true);
    }

    // The same empty reply answers both requests. The first asks for new words and leads to the
    // offer, which is accepted; the second asks for review and ends in the toast, with no second
    // offer.
    void noNewWordsOffersReview()
    {
        Fixture f;
        TestSupport::ToastLog toasts;
        f.switchToReview = true;
        f.fake.server.setReply(wordsPath, batch(Json::array(), 0));
        f.make(QVariantMap{{u"bookId"_qs, u"b1"_qs}});
        QTRY_COMPARE(f.requests(), 2);
        QCOMPARE(f.reviewOffers, 1);
        QCOMPARE(f.fake.lastBody(wordsPath).value("review", false), true);
        QTRY_VERIFY(toasts.messages().contains(u"暂无可复习的单词"_qs));
    }

    void aFailedRequestIsNotAnEmptyDay()
    {
        Fixture f;
        TestSupport::ToastLog toasts;
        f.fake.server.setReply(wordsPath, FakeHttpServer::Reply::json("oops", 500));
        f.make(QVariantMap{{u"bookId"_qs, u"b1"_qs}});
        QTRY_VERIFY(toasts.messages().contains(u"加载失败，请重试"_qs));
        // Looked at only after the failure toast, when the reply has been handled. An empty batch
        // would have led to an offer of review instead.
        QCOMPARE(f.reviewOffers, 0);
        QVERIFY(!f.controller->isLoadingWords());
    }

    // The worked examples: three words with meaning and example.
    void theQueueCoversEveryWordOnce_data()
    {
        QTest::addColumn<int>("repeatCount");
        QTest::addColumn<bool>("skipExamples");
        QTest::addColumn<bool>("onlyPlayWord");
        QTest::addColumn<int>("start");
        // Each entry is one queue item written as text, language, word index and word id, joined
        // by spaces. Only the start of the queue is listed.
        QTest::addColumn<QStringList>("head");
        QTest::addColumn<int>("items");
        QTest::addColumn<QStringList>("ids");
        // Play starts at the given word and wraps round, so start 1 of three words gives b, c, a.
        // The defaults row has 3 words of 4 items, which makes 12.
        const QStringList bca {u"b"_qs, u"c"_qs, u"a"_qs};
        QTest::addRow("defaults from B") << 1 << false << false << 1
                                         << QStringList {u"Б ru 1 b"_qs, u"бэ zh 1 b"_qs, u"Б пример ru 1 b"_qs,
                                                         u"Б例句 zh 1 b"_qs, u"В ru 2 c"_qs}
                                         << 12 << bca;
        // The passes of one word follow each other before the next word begins. Without examples a
        // pass has two items, so 3 words x 2 passes x 2 items makes 12.
        QTest::addRow("two passes, no examples") << 2 << true << false << 1
                                                 << QStringList {u"Б ru 1 b"_qs, u"бэ zh 1 b"_qs, u"Б ru 1 b"_qs,
                                                                 u"бэ zh 1 b"_qs, u"В ru 2 c"_qs}
                                                 << 12 << bca;
        // Start 5 lies past the three words and falls back to the first one.
        QTest::addRow("start past the end") << 1 << true << false << 5
                                            << QStringList {u"А ru 0 a"_qs, u"а zh 0 a"_qs, u"Б ru 1 b"_qs} << 6
                                            << QStringList {u"a"_qs, u"b"_qs, u"c"_qs};
        // A repeat count of 0 is treated as 1: 3 words x 1 pass x 2 items makes 6 and not an empty
        // queue.
        QTest::addRow("no passes is one") << 0 << true << false << 0 << QStringList {u"А ru 0 a"_qs} << 6
                                          << QStringList {u"a"_qs, u"b"_qs, u"c"_qs};
        // Russian only: neither the meaning nor the example's translation.
        QTest::addRow("only Russian from B") << 1 << false << true << 1
                                             << QStringList {u"Б ru 1 b"_qs, u"Б пример ru 1 b"_qs, u"В ru 2 c"_qs}
                                             << 6 << bca;
    }
    void theQueueCoversEveryWordOnce()
    {
        QFETCH(int, repeatCount);
        QFETCH(bool, skipExamples);
        QFETCH(bool, onlyPlayWord);
        QFETCH(int, start);
        QFETCH(QStringList, head);
        QFETCH(int, items);
        QFETCH(QStringList, ids);
        const auto entry = [](const char *id, const char *text, const char *meaning) {
            WalkmanWord w;
            w.wordId = QString::fromUtf8(id);
            w.word = QString::fromUtf8(text);
            w.translation = QString::fromUtf8(meaning);
            // The example and its translation are built from the word itself, so an item's text
            // tells which word and which field it came from.
            w.examples = w.word + u" пример";
            w.exampleTranslation = w.word + u"例句";
            return w;
        };
        const QList<WalkmanWord> words {entry("a", "А", "а"), entry("b", "Б", "бэ"), entry("c", "В", "вэ")};
        WalkmanConfig config;
        config.repeatCount = repeatCount;
        config.skipExamples = skipExamples;
        config.onlyPlayWord = onlyPlayWord;
        const QueueBuildResult queue = WalkmanQueueBuilder::buildForegroundTtsQueue(config, start, words);
        QStringList shown;
        // first() needs at least as many items as the head lists. What comes after the head is
        // covered only by the item count and the ids.
        for (const QueueItem &item : queue.items.first(head.size()))
            shown.append(QStringList {item.value(u"text"_qs), item.value(u"language"_qs), item.value(u"wordIndex"_qs),
                                      item.value(u"wordId"_qs)}
                             .join(u' '));
        QCOMPARE(shown, head);
        QCOMPARE(queue.items.size(), items);
        // Each word is named once in play order, however many items or passes it has.
        QCOMPARE(queue.activeWordIds, ids);
    }
};

// The Q_OBJECT class is declared in this source file and not in a header, so its moc file has to
// be included after it.
QY_REGISTER_TEST(TestWalkmanLoading);
#include "tst_walkman_loading.moc"
