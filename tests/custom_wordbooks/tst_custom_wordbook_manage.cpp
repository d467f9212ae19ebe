/*
 * Opens the word management controller for one book on a fake HTTP server and checks its list,
 * count and selection against the requests the server recorded and the toasts shown. A test builds
 * its own Fixture, swaps in special answers where it needs them, then calls the controller and
 * waits, either on the returned coroutine or with QTRY while events run. Controllers live in the
 * process-wide Registry, which is reset before each test. An answer meant for the first page has
 * to be in place before the controller is opened, because opening already loads that page. Two
 * longer tests put the vocabulary tab beside the controller and count how often both reload.
 */
#include "custom_wordbooks_fixture.h"
#include "json_rows.h"
#include "modules/vocabulary/vocabulary_controller.h"
#include "test_paths.h"

#include <QSignalSpy>

using namespace CustomBooks;

namespace {
// Compares the whole serialized body, so an update that carried a title or any other key would not
// be counted. The book id is fixed: for a test on another book the result is 0.
int updatesToPrivate(const Fixture &f)
{
    int count = 0;
    for (const Json &body : f.bodies(Server::updatePath))
        count += body.dump() == Json{{"wordbookId", "cb-45"}, {"isPublic", 0}}.dump() ? 1 : 0;
    return count;
}

QString keywordOf(const Json &body)
{
    // The marker stands for a body without a keyword key, which lets a test tell an omitted
    // keyword from an empty one.
    return QString::fromStdString(body.value("keyword", std::string("<none>")));
}
} // namespace

// Managing one book's words on the fake server: pages, search, selection,
// removal, the public minimum and the session.
class TestCustomWordbookManage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before every test function and every data row, so a controller registered
    // by one row does not serve the next.
    void init() { TestSupport::resetRegistry(); }

    // 45 words come in three pages; a next page appends only its own words.
    void pages()
    {
        Fixture f;
        // The controller is registered by hand instead of through openManage, so the test can look
        // at it before page 1 has arrived. The count is already 45 with no wait in between: it
        // comes from the book passed in, while the rows need the server's answer.
        auto *manage = Registry::instance().put<CustomWordbookManageWordsController>(
            new CustomWordbookManageWordsController(f.book(u"cb-45"_qs), f.fake.http.get()));
        QCOMPARE(manage->totalWordCount(), qint64(45));
        QTRY_COMPARE(manage->words()->count(), 20);
        QVERIFY(manage->hasMoreWords());
        // Pages hold 20 words: 20 + 20 + 5 makes 45, hence three pages.
        QCOMPARE(manage->totalPages(), 3);
        // Attached after page 1 is in, so the spy records later pages alone. Arguments 1 and 2 of
        // rowsInserted are the first and last new row: 20 and 39 mean an append, where a rebuilt
        // list would start at row 0.
        QSignalSpy inserted(manage->words(), &QAbstractItemModel::rowsInserted);
        QCoro::waitFor(manage->loadMoreWords());
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(inserted.at(0).at(1).toInt(), 20);
        QCOMPARE(inserted.at(0).at(2).toInt(), 39);
        QCoro::waitFor(manage->loadMoreWords());
        QCOMPARE(manage->words()->count(), 45);
        QVERIFY(!manage->hasMoreWords());
        QCOMPARE(manage->currentPage(), 3);
        // All pages are in, so this call must return without a request: one load on opening and
        // two further pages leave the server's total at 3.
        QCoro::waitFor(manage->loadMoreWords());
        QCOMPARE(f.requests(Server::wordsPath), 3);
        QCOMPARE(idsOf(manage->wordRows()).constLast(), u"w45"_qs);
        QVERIFY(!manage->isLoading() && !manage->isLoadingMore());
    }

    // A public book that falls under 30 words turns private once; a private book never.
    void publicMinimum_data()
    {
        // "words" is the size the book is cut to before it is opened, each entry of "removals" is
        // the number of words one step deletes, and "updates" is the number of visibility updates
        // expected after the last step.
        QTest::addColumn<QString>("book");
        QTest::addColumn<int>("words");
        QTest::addColumn<QList<int>>("removals");
        QTest::addColumn<int>("updates");
        // 30 - 1 = 29 crosses the minimum and sends one update; 29 - 1 = 28 must not send a
        // second. The next row goes from 31 to 29 in one step, without stopping at exactly 30.
        QTest::addRow("30 less one, then one more") << u"cb-45"_qs << 30 << QList<int>{1, 1} << 1;
        QTest::addRow("31 less two at once") << u"cb-45"_qs << 31 << QList<int>{2} << 1;
        // 31 - 1 = 30 still meets the minimum, so the limit is "fewer than 30", not "30 or fewer".
        QTest::addRow("30 stays public") << u"cb-45"_qs << 31 << QList<int>{1} << 0;
        QTest::addRow("private") << u"cb-19"_qs << 19 << QList<int>{1, 2} << 0;
    }
    void publicMinimum()
    {
        QFETCH(QString, book);
        QFETCH(int, words);
        QFETCH(QList<int>, removals);
        Fixture f;
        // The server's book is cut first, because the controller takes its count and its first
        // page when it opens.
        f.books.keepFirstWords(book, words);
        CustomWordbookManageWordsController *manage = f.openManage(book);
        QVERIFY(manage);
        QCOMPARE(manage->totalWordCount(), qint64(words));
        for (const int count : std::as_const(removals)) {
            // One word goes through the single removal, more than one through the selection, so
            // the rule on the minimum is checked on both paths.
            if (count == 1) {
                QVERIFY(QCoro::waitFor(manage->deleteSingleWord(manage->wordRows().constFirst())));
            } else {
                manage->enterSelectionMode();
                for (int i = 0; i < count; ++i)
                    manage->toggleWordSelection(manage->wordRows().at(i).id());
                QVERIFY(QCoro::waitFor(manage->deleteSelectedWords()));
                // A successful removal empties the selection but leaves selection mode on.
                QVERIFY(manage->isSelectionMode() && manage->selectedWordIds().isEmpty());
            }
            words -= count;
            QCOMPARE(manage->totalWordCount(), qint64(words));
        }
        QFETCH(int, updates);
        // The total and the exact matches must both equal the expected number; together they show
        // that no update with a different body was sent.
        QCOMPARE(f.requests(Server::updatePath), updates);
        QCOMPARE(updatesToPrivate(f), updates);
        QCOMPARE(f.toasts.messages().contains(u"词书单词数少于30个，已自动切换为私有"_qs), updates == 1);
        // Looks at the server's own words as well, so the count checked above is more than the
        // controller's arithmetic.
        QCOMPARE(f.books.wordIdsOf(book).size(), words);
    }

    // The count never goes under 0, even when the server's count was lower.
    void countFloorsAtZero()
    {
        Fixture f;
        // Three words are listed but totalCount says 1. Removing all three would give 1 - 3 = -2,
        // which has to end as 0.
        const Json page{{"words", {{{"wordId", "w1"}, {"word", "дом"}}, {{"wordId", "w2"}, {"word", "дорога"}},
                                   {{"wordId", "w3"}, {"word", "друг"}}}},
                        {"totalCount", 1}, {"currentPage", 1}, {"totalPages", 1}};
        f.books.replaceAnswer(Server::wordsPath, envelope(page));
        CustomWordbookManageWordsController *manage = f.openManage(u"cb-19"_qs);
        QVERIFY(manage);
        // The page's totalCount has replaced the count the book came with.
        QCOMPARE(manage->totalWordCount(), qint64(1));
        manage->selectAll();
        QCOMPARE(manage->selectedWordIds().size(), 3);
        QVERIFY(QCoro::waitFor(manage->deleteSelectedWords()));
        QCOMPARE(manage->totalWordCount(), qint64(0));
        // The toast tells how many words were removed, 3, and not by how much the count fell, 1.
        QCOMPARE(f.toasts.messages().constLast(), u"已删除 3 个单词"_qs);
        QCOMPARE(manage->words()->count(), 0);
    }

    // A search that leaves selected words unlisted takes them out of the
    // selection: the removal deletes only what the user can see.
    void prunedRemoval()
    {
        Fixture f;
        CustomWordbookManageWordsController *manage = f.openManage(u"cb-45"_qs);
        QVERIFY(manage);
        manage->enterSelectionMode();
        // Two of the words contain the search text "до" and the third, вода, does not, so the
        // search must drop exactly w13 from the selection.
        for (const char *id : {"w1", "w2", "w13"}) // дом, дорога, вода
            manage->toggleWordSelection(QString::fromLatin1(id));
        // The blanks around the text test the trimming: the request must carry "до" alone.
        manage->searchWords(u" до "_qs);
        // The selection is cut down when the new rows arrive, so it can be compared only after the
        // load has ended.
        QTRY_VERIFY(!manage->isLoading());
        QCOMPARE(keywordOf(f.bodies(Server::wordsPath).constLast()), u"до"_qs);
        QCOMPARE(manage->selectedWordIds(), (QStringList{u"w1"_qs, u"w2"_qs}));
        QVERIFY(QCoro::waitFor(manage->deleteSelectedWords()));
        QCOMPARE(f.bodies(Server::removeWordsPath).constLast().dump(),
                 (Json{{"wordbookId", "cb-45"}, {"wordIds", {"w1", "w2"}}}).dump());
        // 45 - 2 = 43: the count stays that of the whole book and does not shrink to the number of
        // search hits.
        QCOMPARE(manage->totalWordCount(), qint64(43));
        QCOMPARE(f.toasts.messages().constLast(), u"已删除 2 个单词"_qs);
        QVERIFY(f.books.wordIdsOf(u"cb-45"_qs).contains(u"w13"_qs));
    }

    // A search meeting a running load shows the newest text's words.
    void newestSearchWins()
    {
        Fixture f;
        CustomWordbookManageWordsController *manage = f.openManage(u"cb-45"_qs);
        QVERIFY(manage);
        // Taken after the book is open, so the answer for the first page is not among the two
        // awaited below.
        const TestSupport::LogMark mark;
        // The older search is answered late and is still open when the newer one is made. Both
        // answers must be logged before the list is judged; otherwise the late one could still
        // replace the right words after the check.
        f.books.delayKeyword(u"д"_qs, 800);
        manage->searchWords(u"д"_qs);
        manage->searchWords(u"дом"_qs);
        QTRY_COMPARE(answersLogged(mark, Server::wordsPath), 2);
        QTRY_VERIFY(!manage->isLoading());
        QCOMPARE(wordsOf(manage->wordRows()), QStringList{u"дом"_qs});
        // A text of blanks counts as no search and sends no keyword. It is the fourth request,
        // after the opening page and the two searches.
        manage->searchWords(u"   "_qs);
        QTRY_COMPARE(f.requests(Server::wordsPath), 4);
        QCOMPARE(keywordOf(f.bodies(Server::wordsPath).constLast()), u"<none>"_qs);
    }

    // Removals the server does not confirm change nothing.
    void refusedRemovals_data()
    {
        // "toast" is the start of the expected message, since the last row's message goes on with
        // an error text that is not fixed here.
        QTest::addColumn<FakeHttpServer::Reply>("reply");
        QTest::addColumn<QString>("toast");
        QTest::addRow("status 500") << FakeHttpServer::Reply{.status = 500} << u"删除失败，请稍后重试"_qs;
        // The code is the usual 2000 and only the last argument says no, so the flag alone must be
        // enough to refuse. The next row refuses by its code and has an empty message, which
        // brings up the general text.
        QTest::addRow("refused") << envelope(nullptr, 2000, "单词不在词书中", false) << u"单词不在词书中"_qs;
        QTest::addRow("refused without message") << envelope(nullptr, 4000, "") << u"删除失败"_qs;
        QTest::addRow("cut off") << FakeHttpServer::Reply{.body = "{\"code\":", .cutOff = true} << u"删除单词失败: "_qs;
    }
    void refusedRemovals()
    {
        QFETCH(FakeHttpServer::Reply, reply);
        Fixture f;
        CustomWordbookManageWordsController *manage = f.openManage(u"cb-45"_qs);
        QVERIFY(manage);
        // With nothing selected the removal stops before the network: a toast, a false result and
        // no request.
        QVERIFY(!QCoro::waitFor(manage->deleteSelectedWords()));
        QCOMPARE(f.toasts.messages().constLast(), u"请先选择要删除的单词"_qs);
        QCOMPARE(f.requests(Server::removeWordsPath), 0);
        f.books.replaceAnswer(Server::removeWordsPath, reply);
        // Selected beforehand so that the end of the test can show the selection surviving a
        // failed removal, along with the rows and the count.
        manage->toggleWordSelection(u"w1"_qs);
        QVERIFY(!QCoro::waitFor(manage->deleteSingleWord(manage->wordRows().constFirst())));
        QFETCH(QString, toast);
        QVERIFY2(f.toasts.messages().constLast().startsWith(toast), qPrintable(f.toasts.messages().constLast()));
        QCOMPARE(manage->words()->count(), 20);
        QCOMPARE(manage->totalWordCount(), qint64(45));
        QCOMPARE(manage->selectedWordIds(), QStringList{u"w1"_qs});
    }

    // A failed page keeps the list; an unreadable one says so.
    void failedPages()
    {
        Fixture f;
        CustomWordbookManageWordsController *manage = f.openManage(u"cb-45"_qs);
        QVERIFY(manage);
        // A well-formed refusal is silent: the old rows stay and no toast appears. The waits first
        // see the second request and then the end of the load, so the old rows are not mistaken
        // for the outcome.
        f.books.replaceAnswer(Server::wordsPath, envelope(nullptr, 4000, "稍后再试", false));
        manage->searchWords(u"дом"_qs);
        QTRY_COMPARE(f.requests(Server::wordsPath), 2);
        QTRY_VERIFY(!manage->isLoading());
        QCOMPARE(manage->words()->count(), 20);
        QVERIFY(f.toasts.messages().isEmpty());
        // An array where the page object belongs cannot be read as a page. This time the user is
        // told, and the loading flag must still come down.
        f.books.replaceAnswer(Server::wordsPath, envelope(Json::array({1})));
        QCoro::waitFor(manage->loadMoreWords());
        QCOMPARE(manage->words()->count(), 20);
        QVERIFY2(f.toasts.messages().constLast().startsWith(u"加载单词失败: "_qs), qPrintable(f.toasts.messages().constLast()));
        QVERIFY(!manage->isLoadingMore());
    }

    // Signing out empties the list and the count; signing in lists page 1
    // again and the count is the book's again.
    void logoutAndLogin()
    {
        Fixture f;
        CustomWordbookManageWordsController *manage = f.openManage(u"cb-45"_qs);
        QVERIFY(manage);
        // Mode, selection and search text are all set first, so that signing out has something to
        // clear. The checks after it do not wait: the clearing has to be done when setIsLoggedIn
        // returns.
        manage->enterSelectionMode();
        manage->toggleWordSelection(u"w2"_qs);
        manage->setSearchText(u"д"_qs);
        f.auth->setIsLoggedIn(false);
        QCOMPARE(manage->words()->count(), 0);
        QCOMPARE(manage->totalWordCount(), qint64(0));
        QVERIFY(manage->selectedWordIds().isEmpty() && !manage->isSelectionMode() && manage->searchText().isEmpty());
        f.auth->setIsLoggedIn(true);
        // The rows come from a new request and are waited for; it has no keyword, so the earlier
        // search text is not carried over.
        QTRY_COMPARE(manage->words()->count(), 20);
        QCOMPARE(manage->totalWordCount(), qint64(45));
        QCOMPARE(keywordOf(f.bodies(Server::wordsPath).constLast()), u"<none>"_qs);
    }

    // The word-book tab and the manage list both hear every raise, also one
    // while the flag is still true; a listener set up before the first raise hears it.
    void twoListenersSeeEachRaise()
    {
        Fixture f;
        QVERIFY(f.fake.server.loadFixtures(QStringLiteral(QUEYAN_DEV_FIXTURES)));
        // Built after the fixtures are loaded, because it starts loading by itself. It uses the
        // fixture's HTTP client and is registered as permanent, so the test removes it by hand
        // before the fixture goes.
        auto *tab = Registry::instance().put<VocabularyController>(new VocabularyController(f.fake.http.get()),
                                                                   {.permanent = true});
        QTRY_VERIFY(tabLoads(f) >= 1);
        QTRY_VERIFY(!tab->isLoading());
        CustomWordbookManageWordsController *manage = f.openManage(u"cb-45"_qs);
        QVERIFY(manage);
        // The clock moves before the starting numbers are read, so a load set off by it is already
        // part of them.
        f.clock.advance(CustomWordbookManageWordsController::changesWatchMs);
        const int loads = tabLoads(f);
        const int pageLoads = f.requests(Server::wordsPath);
        // A search is put in place first, so that the reloads after a raise have a keyword to
        // drop.
        manage->searchWords(u"дом"_qs);
        QTRY_COMPARE(f.requests(Server::wordsPath), pageLoads + 1);
        QTRY_VERIFY(!manage->isLoading());
        // Nothing lowers the flag between the rounds, so the second raise meets a value that is
        // already true. Each round waits until both loads are over, or two reloads could merge and
        // the counts would not add up: pages go to pageLoads + 2, then + 3.
        for (int raise = 1; raise <= 2; ++raise) {
            f.changed->raise();
            QTRY_COMPARE(tabLoads(f), loads + raise);
            QTRY_COMPARE(f.requests(Server::wordsPath), pageLoads + 1 + raise);
            QTRY_VERIFY(!tab->isLoading() && !manage->isLoading());
            QCOMPARE(keywordOf(f.bodies(Server::wordsPath).constLast()), u"<none>"_qs);
        }
        QCOMPARE(manage->words()->count(), 20);
        Registry::instance().remove<VocabularyController>({}, true);
    }

    // The development server's books: listed, created, searched, filled,
    // emptied and added to the plan; the word-book tab reloads on each raise.
    void developmentServerBooks()
    {
        Fixture f;
        QVERIFY(f.fake.server.loadFixtures(QStringLiteral(QUEYAN_DEV_FIXTURES)));
        auto *tab = Registry::instance().put<VocabularyController>(new VocabularyController(f.fake.http.get()),
                                                                   {.permanent = true});
        QTRY_VERIFY(!tab->isLoading() && tabLoads(f) >= 1);
        f.clock.advance(VocabularyController::customBooksWatchMs);
        // The expected number of tab loads from here on; it is stepped before each wait for a
        // reload.
        int loads = tabLoads(f);
        CustomWordbookController *books = f.openBooks();
        QVERIFY(books);
        QCOMPARE(books->myCustomWordbooks().size(), 2);

        books->setTitleText(u"新的词书"_qs);
        QCoro::waitFor(books->createCustomWordbook());
        QCOMPARE(books->myCustomWordbooks().size(), 3);
        // The new book is listed last, which is how its id is found.
        const QString created = books->myCustomWordbooks().constLast().id();
        ++loads;
        QTRY_COMPARE(tabLoads(f), loads);

        books->searchRuzezonWords(u"спасибо"_qs);
        // The search is held back by a delay on the fixture's clock, so time has to be moved on by
        // hand before a request goes out.
        f.clock.advance(CustomWordbookController::searchDebounceMs);
        QTRY_COMPARE(books->searchResults().size(), 1);
        books->addWordToSelection(books->searchResults().constFirst());
        QVERIFY(QCoro::waitFor(books->addSelectedWordsToWordbook(created)));
        QCOMPARE(books->myCustomWordbooks().constLast().wordCount(), qint64(1));
        ++loads;
        QTRY_COMPARE(tabLoads(f), loads);

        CustomWordbookManageWordsController *manage = f.openManage(u"cb-45"_qs);
        QVERIFY(manage);
        QVERIFY(QCoro::waitFor(manage->deleteSingleWord(manage->wordRows().constFirst())));
        QCOMPARE(f.toasts.messages().constLast(), u"已删除单词 \"дом\""_qs);
        // The list belongs to another controller than the one that removed the word, so its count,
        // 45 - 1 = 44, is waited for.
        QTRY_COMPARE(books->myCustomWordbooks().constFirst().wordCount(), qint64(44));

        QVERIFY(QCoro::waitFor(books->addCustomToLearn(u"cb-45"_qs)));
        ++loads; // the tab refreshes directly
        QTRY_COMPARE(tabLoads(f), loads);
        // The tab is removed only once it is idle, not in the middle of a load.
        QTRY_VERIFY(!tab->isLoading());
        Registry::instance().remove<VocabularyController>({}, true);
    }
};

QY_REGISTER_TEST(TestCustomWordbookManage);
#include "tst_custom_wordbook_manage.moc"
