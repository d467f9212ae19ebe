/*
 * Drives CustomWordbookController through its public calls and judges it by what shows outside:
 * its rows and form fields, the toasts, the raised flags and the bodies the fake server recorded.
 * Most tests wait for the first list with openBooks(), then act and check. The search delay runs
 * on the fixture's virtual clock, so it passes only when a test advances it, while answers arrive
 * through the event loop and are awaited with QTRY or waitFor. Failures are staged by replacing
 * one endpoint's answer after the normal start.
 */
#include "custom_wordbooks_fixture.h"
#include "domain/learning/learning_completion.h"
#include "json_rows.h"
#include "navigation_fixture.h"
#include "modules/vocabulary/vocabulary_controller.h"
#include "started_task.h"
#include "test_paths.h"

#include <QSignalSpy>

using namespace CustomBooks;

namespace {
// Keywords in the order they were posted, repeats included. It expects a string "keyword" in each
// search body.
QStringList searchedKeywords(const Fixture &f)
{
    QStringList keywords;
    for (const Json &body : f.bodies(Server::searchPath))
        keywords << QString::fromStdString(body["keyword"].get<std::string>());
    return keywords;
}

// The first `count` dictionary words, one per line and with no newline at the end, so lines(50) is
// exactly 50 lines. The dictionary ends at 52.
QString lines(int count)
{
    QStringList words;
    for (int i = 1; i <= count; ++i)
        words << Server::wordText(i);
    return words.join(u'\n');
}

// Compares the whole keyword, so a reply staged for one line never answers another.
bool matchesKeyword(const FakeHttpServer::Request &request, const char *keyword)
{
    return Json::parse(request.body.toStdString(), nullptr, false).value("keyword", std::string()) == keyword;
}
} // namespace

// The custom word books' controller on the fake server: the list, the form,
// the searches and their selection, adding words and the learning plan.
class TestCustomWordbookController : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function and data row. A failed check returns early and
    // skips the remove calls at a test's end, so leftovers in the global Registry are cleared
    // here.
    void init() { TestSupport::resetRegistry(); }

    // What the list's answers leave of the books that were there, and what they say.
    void listAnswers_data()
    {
        // `books` is the number of books left after the reload, out of the 2 loaded first. `toast`
        // is the start of the expected message, empty for no toast.
        QTest::addColumn<FakeHttpServer::Reply>("reply");
        QTest::addColumn<int>("books");
        QTest::addColumn<QString>("toast");
        // An error code keeps the 2 books and says nothing, even though the answer carries a
        // message.
        QTest::addRow("code 4000") << envelope(Json::array(), 4000, "服务器忙") << 2 << QString();
        // Code 2000 with success false is treated differently: the list is emptied and the
        // server's message is shown.
        QTest::addRow("2000 without success") << envelope(nullptr, 2000, "列表暂不可用", false) << 0 << u"列表暂不可用"_qs;
        QTest::addRow("server error") << FakeHttpServer::Reply{.status = 500} << 2 << QString();
        // Only the prefix is given, since the toast goes on with the error's own text.
        QTest::addRow("cut off") << FakeHttpServer::Reply{.body = "{\"code\":2000,\"data\":[", .cutOff = true} << 2
                                 << u"加载词书失败: "_qs;
    }
    void listAnswers()
    {
        QFETCH(FakeHttpServer::Reply, reply);
        Fixture f;
        CustomWordbookController *books = f.openBooks();
        QVERIFY(books);
        QCOMPARE(books->myCustomWordbooks().size(), 2);
        QCOMPARE(books->myCustomWordbooks().at(0).wordCount(), qint64(45));
        // Replaced only now, so that the first load brought the two books whose fate is tested.
        f.books.replaceAnswer(Server::listPath, reply);
        QCoro::waitFor(books->loadMyCustomWordbooks());
        QTEST(int(books->myCustomWordbooks().size()), "books");
        QFETCH(QString, toast);
        const QStringList shown = f.toasts.messages();
        QCOMPARE(shown.size(), toast.isEmpty() ? 0 : 1);
        if (!toast.isEmpty())
            QVERIFY2(shown.constFirst().startsWith(toast), qPrintable(shown.constFirst()));
        QVERIFY(!books->isLoading());
    }

    void batchLines_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<int>("searched");
        QTest::addColumn<bool>("limitToast");
        // The empty line and the line of two spaces are skipped, so four lines make two searches.
        QTest::addRow("four lines, two words") << u"привет\n\n  \nспасибо"_qs << 2 << false;
        QTest::addRow("50 lines") << lines(50) << 50 << false;
        // One line over the limit: the first 50 are still searched, and the toast names the 51
        // that were entered.
        QTest::addRow("51 lines") << lines(50) + u"\nпривет"_qs << 50 << true;
    }
    void batchLines()
    {
        QFETCH(QString, input);
        QFETCH(int, searched);
        QFETCH(bool, limitToast);
        Fixture f;
        CustomWordbookController *books = f.openBooks();
        QVERIFY(books);
        books->setBatchInput(input);
        QCoro::waitFor(books->performBatchSearch());
        const QStringList keywords = searchedKeywords(f);
        QCOMPARE(keywords.size(), searched);
        if (searched == 2)
            QCOMPARE(keywords, (QStringList{u"привет"_qs, u"спасибо"_qs}));
        // The search starts with the first line, so a cut-off input loses its end and not its
        // beginning.
        QCOMPARE(keywords.constFirst(), input.split(u'\n').constFirst().trimmed());
        const QString limit = u"单次批量搜索最多支持 50 个单词\n已自动处理前 50 个单词，共 51 个"_qs;
        QCOMPARE(f.toasts.messages().contains(limit), limitToast);
        // The summary comes last, also after the limit toast. The number found differs by row, so
        // only the prefix is compared.
        QVERIFY(f.toasts.messages().constLast().startsWith(u"批量搜索完成，找到 "_qs));
        QVERIFY(!books->isSearching() && !books->isLoading());
    }

    // The union of the lines' answers, each id once where it first came; a
    // line that fails adds nothing and the batch goes on.
    void batchUnion()
    {
        Fixture f;
        CustomWordbookController *books = f.openBooks();
        QVERIFY(books);
        FakeHttpServer &server = f.fake.server;
        // The four lines in turn: "а" gives w1 and w2, "б" fails, "в" gives w3 and w1 again, "г"
        // is refused. The union is w1, w2, w3, with w1 staying at its first place.
        server.setMatchReply(Server::searchPath, [](const auto &r) { return matchesKeyword(r, "а"); },
                             envelope(Json::array({searchWord("w1", "дом"), searchWord("w2", "друг")})));
        server.setMatchReply(Server::searchPath, [](const auto &r) { return matchesKeyword(r, "б"); },
                             FakeHttpServer::Reply{.status = 500});
        server.setMatchReply(Server::searchPath, [](const auto &r) { return matchesKeyword(r, "в"); },
                             envelope(Json::array({searchWord("w3", "вода"), searchWord("w1", "дом")})));
        // Carries a word although success is false; w4 in the results would mean that the flag was
        // ignored.
        server.setMatchReply(Server::searchPath, [](const auto &r) { return matchesKeyword(r, "г"); },
                             envelope(Json::array({searchWord("w4", "гора")}), 2000, "操作成功", false));
        books->setBatchInput(u"а\nб\nв\nг"_qs);
        QCoro::waitFor(books->performBatchSearch());
        QCOMPARE(idsOf(books->searchResults()), (QStringList{u"w1"_qs, u"w2"_qs, u"w3"_qs}));
        QCOMPARE(f.toasts.messages().constLast(), u"批量搜索完成，找到 3 个单词"_qs);

        // With no usable answer at all, the three earlier results must go rather than stay on
        // show.
        books->setBatchInput(u"б\nг"_qs);
        QCoro::waitFor(books->performBatchSearch());
        QVERIFY(books->searchResults().isEmpty());
        QCOMPARE(f.toasts.messages().constLast(), u"未找到匹配的单词，请检查输入内容"_qs);
    }

    // Only a query left for a second is posted; clearing it while it waits
    // cancels it.
    void singleSearchWaits()
    {
        Fixture f;
        CustomWordbookController *books = f.openBooks();
        QVERIFY(books);
        books->searchRuzezonWords(u"при"_qs);
        f.clock.advance(500);
        // The second query restarts the wait. After 999 ms more, 1499 ms have passed since "при"
        // but only 999 since "прив", so nothing is posted; the next millisecond posts it.
        books->searchRuzezonWords(u"прив"_qs);
        // The search counts as running from the moment it waits, before any request exists.
        QVERIFY(books->isSearching());
        f.clock.advance(999);
        QCOMPARE(f.requests(Server::searchPath), 0);
        f.clock.advance(1);
        QTRY_VERIFY(!books->isSearching());
        // "при" was replaced while it waited and never reached the server.
        QCOMPARE(searchedKeywords(f), QStringList{u"прив"_qs});
        QCOMPARE(wordsOf(books->searchResults()), QStringList{u"привет"_qs});

        books->searchRuzezonWords(u"д"_qs);
        // A blank query drops the waiting "д" and also clears the results of the search before.
        books->searchRuzezonWords(u"  "_qs);
        QVERIFY(!books->isSearching());
        QVERIFY(books->searchResults().isEmpty());
        books->searchRuzezonWords(u"д"_qs);
        // Switching to batch mode cancels a waiting search too.
        books->setBatchMode(true);
        QVERIFY(!books->isSearching());
        f.clock.advance(2000);
        // Two more seconds bring no request: the one counted is still that for "прив".
        QCOMPARE(f.requests(Server::searchPath), 1);
    }

    // Of two searches the newer query's answer stays, also when the older one answers last.
    void olderAnswerIgnored()
    {
        Fixture f;
        CustomWordbookController *books = f.openBooks();
        QVERIFY(books);
        // Taken before the searches, so only their answers are counted below.
        const TestSupport::LogMark mark;
        f.books.delayKeyword(u"дом"_qs, 800);
        books->searchRuzezonWords(u"дом"_qs);
        f.clock.advance(1000);
        // The first request must be on its way before the next query. Otherwise "друг" would just
        // replace the waiting "дом" and there would be one request and no race.
        QTRY_COMPARE(f.requests(Server::searchPath), 1);
        books->searchRuzezonWords(u"друг"_qs);
        f.clock.advance(1000);
        // Both answers must have reached the client before the results are checked; with the older
        // one outstanding, the check would prove nothing.
        QTRY_COMPARE(answersLogged(mark, Server::searchPath), 2);
        QTRY_VERIFY(!books->isSearching());
        QCOMPARE(wordsOf(books->searchResults()), QStringList{u"друг"_qs});
    }

    // Selection is by record: the same word found again is another record.
    void selection()
    {
        Fixture f;
        CustomWordbookController *books = f.openBooks();
        QVERIFY(books);
        books->setBatchInput(u"дом\nдом\nдруг"_qs); // "дом" found twice: kept once
        QCoro::waitFor(books->performBatchSearch());
        QCOMPARE(wordsOf(books->searchResults()), (QStringList{u"дом"_qs, u"друг"_qs}));
        // Kept as a value, so the same record can still be compared after a later search replaces
        // the results.
        const RuzezonWordRow home = books->searchResults().at(0);
        books->addWordToSelection(home);
        QCOMPARE(f.toasts.messages().constLast(), u"дом 已添加到选择列表"_qs);
        books->addWordToSelection(home);
        QCOMPARE(f.toasts.messages().constLast(), u"该单词已在选择列表中"_qs);
        QCOMPARE(books->selectedWords().size(), 1);
        // With 1 of 2 selected, the toggle completes the selection; it clears only when all are
        // selected, as the second toggle below shows.
        books->toggleSelectAll();
        QVERIFY(books->isAllSelected());
        QCOMPARE(f.toasts.messages().constLast(), u"已全选 2 个单词"_qs);
        // The all-selected state follows single changes: it falls when one word leaves and returns
        // when that word is added back.
        books->removeWordFromSelection(home);
        QVERIFY(!books->isAllSelected());
        books->addWordToSelection(home);
        QVERIFY(books->isAllSelected());
        books->toggleSelectAll();
        QVERIFY(books->selectedWords().isEmpty());
        QCOMPARE(f.toasts.messages().constLast(), u"已取消全选"_qs);

        // The selection outlives a new search: "дом" comes back as a fresh, unselected row, while
        // the record chosen earlier stays selected.
        books->addWordToSelection(home);
        books->setBatchMode(false);
        books->searchRuzezonWords(u"дом"_qs);
        f.clock.advance(1000);
        QTRY_VERIFY(!books->isSearching());
        QCOMPARE(wordsOf(books->searchResults()), QStringList{u"дом"_qs});
        QVERIFY(!books->isSelected(books->searchResults().at(0))); // found again: another record
        QVERIFY(books->isSelected(home));
    }

    // Adding words posts the chosen ids in order, reloads the books and raises the flag.
    void addSelectedWords()
    {
        Fixture f;
        // Listens from before the first load, so the single raise expected at the end also shows
        // that loading the list raises nothing.
        QSignalSpy raised(f.changed, &ObservableBool::raised);
        CustomWordbookController *books = f.openBooks();
        QVERIFY(books);
        // An empty selection is refused with false and a toast.
        QVERIFY(!QCoro::waitFor(books->addSelectedWordsToWordbook(u"cb-19"_qs)));
        QCOMPARE(f.toasts.messages().constLast(), u"请先选择要添加的单词"_qs);
        // These are w52 and w51, outside the first 19 words that "cb-19" holds, so both count as
        // new: 19 + 2 = 21.
        books->setBatchInput(u"праздник\nночь"_qs);
        QCoro::waitFor(books->performBatchSearch());
        books->toggleSelectAll();
        // Counted just before the add, to show that it causes exactly one reload.
        const int lists = f.requests(Server::listPath);
        QVERIFY(QCoro::waitFor(books->addSelectedWordsToWordbook(u"cb-19"_qs)));
        // The ids go in the order of the results, w52 before w51, not sorted.
        QCOMPARE(f.bodies(Server::addWordsPath).constLast().dump(),
                 (Json{{"wordbookId", "cb-19"}, {"wordIds", {"w52", "w51"}}}).dump());
        QVERIFY(books->selectedWords().isEmpty() && !books->isAllSelected());
        QCOMPARE(f.requests(Server::listPath), lists + 1);
        QCOMPARE(books->myCustomWordbooks().at(1).wordCount(), qint64(21));
        QCOMPARE(raised.size(), 1);
        QVERIFY(!books->isLoading());
    }

    // The plan wants 20 words by the last list; the tab refreshes, or else
    // "learning_completed" is raised.
    void learningPlan()
    {
        Fixture f;
        // The fixture does not register this flag, so the test adds it and removes it at its end.
        auto *completed = Registry::instance().put<ObservableBool>(
            new ObservableBool(false), {.tag = QLatin1String(LearningCompletion::flagTag)});
        QSignalSpy marked(completed, &ObservableBool::raised);
        CustomWordbookController *books = f.openBooks();
        QVERIFY(books);
        QVERIFY(!QCoro::waitFor(books->addCustomToLearn(u"cb-19"_qs)));
        QCOMPARE(f.toasts.messages().constLast(), u"词书需要至少20个单词才能添加到学习计划\n当前词书只有19个单词"_qs);
        QVERIFY(!QCoro::waitFor(books->addCustomToLearn(u"nope"_qs)));
        QCOMPARE(f.toasts.messages().constLast(), u"词书不存在"_qs);
        // Both refusals, 19 words and an unknown id, are decided from the list already loaded:
        // nothing was posted.
        QCOMPARE(f.requests(Server::planPath), 0);

        // Cuts the server's book to the smallest size accepted. The controller goes by its last
        // list, so it must reload before it can know of the 20.
        f.books.keepFirstWords(u"cb-45"_qs, 20);
        QCoro::waitFor(books->loadMyCustomWordbooks());
        QVERIFY(QCoro::waitFor(books->addCustomToLearn(u"cb-45"_qs)));
        QCOMPARE(f.bodies(Server::planPath).constLast().dump(), (Json{{"wordbookId", "cb-45"}}).dump());
        QCOMPARE(f.toasts.messages().constLast(), u"词书已添加到学习计划"_qs);
        // No word-book tab is registered in this test, so the flag is raised in its place.
        QCOMPARE(marked.size(), 1);
        QVERIFY(!books->isLoading());

        // An HTTP failure gives the general message, while a refusal with a message, staged next,
        // shows the server's own words.
        f.books.replaceAnswer(Server::planPath, FakeHttpServer::Reply{.status = 503});
        QVERIFY(!QCoro::waitFor(books->addCustomToLearn(u"cb-45"_qs)));
        QCOMPARE(f.toasts.messages().constLast(), u"添加失败，请稍后重试"_qs);
        f.books.replaceAnswer(Server::planPath, envelope(nullptr, 4000, "已在学习计划中"));
        QVERIFY(!QCoro::waitFor(books->addCustomToLearn(u"cb-45"_qs)));
        QCOMPARE(f.toasts.messages().constLast(), u"已在学习计划中"_qs);
        Registry::instance().remove<ObservableBool>(QLatin1String(LearningCompletion::flagTag), true);
    }

    // With the word-book tab open, a book added to the plan reloads the tab's
    // books, and the flag stays down.
    void learningPlanRefreshesTheTab()
    {
        Fixture f;
        // The tab loads from routes the word-book fake does not serve, such as
        // /api/learning/records, so recorded answers are loaded for them.
        QVERIFY(f.fake.server.loadFixtures(QStringLiteral(QUEYAN_DEV_FIXTURES)));
        auto *completed = Registry::instance().put<ObservableBool>(
            new ObservableBool(false), {.tag = QLatin1String(LearningCompletion::flagTag)});
        QSignalSpy marked(completed, &ObservableBool::raised);
        auto *tab = Registry::instance().put<VocabularyController>(new VocabularyController(f.fake.http.get()),
                                                                   {.permanent = true});
        // First wait for the request, then for its end: isLoading() could be false before the tab
        // has begun.
        QTRY_VERIFY(tabLoads(f) >= 1);
        QTRY_VERIFY(!tab->isLoading());
        CustomWordbookController *books = f.openBooks();
        QVERIFY(books);
        f.books.keepFirstWords(u"cb-45"_qs, 20);
        QCoro::waitFor(books->loadMyCustomWordbooks());
        // The baseline comes after the tab has settled, so the one further load is due to the
        // plan.
        const int loads = tabLoads(f);
        QVERIFY(QCoro::waitFor(books->addCustomToLearn(u"cb-45"_qs)));
        QTRY_COMPARE(tabLoads(f), loads + 1);
        QTRY_VERIFY(!tab->isLoading());
        // The other half of learningPlan(): with the tab there to reload, raising the flag as well
        // would announce the change twice.
        QCOMPARE(marked.size(), 0);
        // The tab goes while the flag and the fixture's auth service are still registered.
        Registry::instance().remove<VocabularyController>({}, true);
        Registry::instance().remove<ObservableBool>(QLatin1String(LearningCompletion::flagTag), true);
    }

    // The form: the title is required, blanks are no description, the
    // switch is "isPublic" 1; a saved book reloads the list and raises the flag.
    void createAndEdit()
    {
        Fixture f;
        QSignalSpy raised(f.changed, &ObservableBool::raised);
        CustomWordbookController *books = f.openBooks();
        QVERIFY(books);
        // The title is trimmed before the check, so two spaces count as none: a warning and no
        // request.
        books->setTitleText(u"  "_qs);
        QCoro::waitFor(books->createCustomWordbook());
        QCOMPARE(f.toasts.byKind().constLast(), u"warning:请输入词书标题"_qs);
        QCOMPARE(f.requests(Server::createPath), 0);

        books->setTitleText(u" 我的词书 "_qs);
        books->setDescriptionText(u"  "_qs);
        books->setIsPublic(true);
        QCoro::waitFor(books->createCustomWordbook());
        // The title is posted without its outer spaces and the blank description has no key at
        // all. Difficulty and category are the form's defaults.
        QCOMPARE(f.bodies(Server::createPath).constLast().dump(),
                 (Json{{"title", "我的词书"}, {"difficulty", "初级"}, {"category", "用户分享"}, {"isPublic", 1}}).dump());
        QCOMPARE(f.toasts.messages().constLast(), u"词书创建成功！"_qs);
        QCOMPARE(books->myCustomWordbooks().size(), 3);
        QCOMPARE(raised.size(), 1);
        // A successful create empties the form for the next book.
        QVERIFY(books->titleText().isEmpty() && !books->isPublic() && !books->isCreating());

        // No book was put in the form, so there is no id to save to and the update is refused.
        QCoro::waitFor(books->updateWordbook());
        QCOMPARE(f.toasts.messages().constLast(), u"词书ID不能为空"_qs);
        CustomWordbook odd;
        odd.id = u"cb-45"_qs;
        odd.title = u"改名"_qs;
        // Only 1 means public. A 2 leaves the switch off and is therefore saved as 0.
        odd.isPublic = 2;
        books->fillEditForm(odd);
        QVERIFY(!books->isPublic());
        QCoro::waitFor(books->updateWordbook());
        // The difficulty and category were not set on `odd`; the form posts these values for them.
        QCOMPARE(f.bodies(Server::updatePath).constLast().dump(),
                 (Json{{"wordbookId", "cb-45"}, {"title", "改名"}, {"difficulty", "初级"}, {"category", "其它"},
                       {"isPublic", 0}})
                     .dump());
        QCOMPARE(books->myCustomWordbooks().at(0).title(), u"改名"_qs);
        QCOMPARE(raised.size(), 2); // while the flag is still true: heard again

        // A refusal with an empty message falls back to the general text. The typed title stays
        // for another try, and the flag is not raised, so the count remains 2.
        f.books.replaceAnswer(Server::createPath, envelope(nullptr, 4001, ""));
        books->setTitleText(u"又一本"_qs);
        QCoro::waitFor(books->createCustomWordbook());
        QCOMPARE(f.toasts.messages().constLast(), u"创建失败"_qs);
        QCOMPARE(books->titleText(), u"又一本"_qs);
        QCOMPARE(raised.size(), 2);
    }

    // A save that failed once the server may have it is not posted again (a
    // second book would be made); the form keeps what was typed and the
    // failure is said once.
    void aFailedSaveIsPostedOnce_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::addColumn<FakeHttpServer::Reply>("reply");
        // Two kinds of save times two kinds of failure make four rows.
        for (const bool editing : {false, true}) {
            const char *name = editing ? "edit" : "create";
            QTest::addRow("%s, 500", name) << editing << FakeHttpServer::Reply{.status = 500};
            QTest::addRow("%s, dropped", name) << editing << FakeHttpServer::Reply{.drop = true};
        }
    }
    void aFailedSaveIsPostedOnce()
    {
        QFETCH(bool, editing);
        QFETCH(FakeHttpServer::Reply, reply);
        Fixture f;
        // With a client that does not retry, a single request would prove nothing, so this test
        // makes the controller on a retrying one instead of calling openBooks().
        const std::unique_ptr<HttpUtils> retrying = f.fake.retryingClient();
        auto *books = Registry::instance().put<CustomWordbookController>(new CustomWordbookController(retrying.get()));
        QTRY_VERIFY(f.requests(Server::listPath) > 0 && !books->isLoading());
        const QString path = editing ? Server::updatePath : Server::createPath;
        f.books.replaceAnswer(path, reply);
        if (editing) {
            CustomWordbook book;
            book.id = u"cb-45"_qs;
            book.title = u"改名"_qs;
            books->fillEditForm(book);
        } else {
            books->setTitleText(u"改名"_qs);
        }
        books->setDescriptionText(u"我的说明"_qs);
        // Only toasts after this point count, which leaves out those from loading.
        const qsizetype toastsBefore = f.toasts.byKind().size();
        // Started without blocking: a retry wait would run on the virtual clock, which only the
        // loop below moves on.
        const std::shared_ptr<bool> done
            = TestSupport::started(editing ? books->updateWordbook() : books->createCustomWordbook());
        QVERIFY(QTest::qWaitFor([&] {
            f.clock.advance(1000); // past any retry wait
            return *done;
        }, TestSupport::patienceMs));
        // Checked after the save has ended and at least a second has been stepped through, so a
        // retry would show up as a second request.
        QCOMPARE(f.requests(path), 1);
        const QStringList toasts = f.toasts.byKind().mid(toastsBefore);
        QCOMPARE(toasts.size(), 1);
        QVERIFY2(toasts.constFirst().startsWith(u"error:"), qPrintable(toasts.constFirst()));
        QCOMPARE(books->titleText(), u"改名"_qs);
        QCOMPARE(books->descriptionText(), u"我的说明"_qs);
        // The id stays with an edit, so saving again still means that book; a create has none.
        QCOMPARE(books->editingWordbookId(), editing ? u"cb-45"_qs : QString());
        QVERIFY(!books->isCreating());
    }

    // Signing out empties the lists and the form.
    void signOutClears()
    {
        Fixture f;
        CustomWordbookController *books = f.openBooks();
        QVERIFY(books);
        // Fill results, selection, form and modes first, so that the checks after sign-out cannot
        // pass on values that were empty anyway.
        books->setBatchInput(u"дом"_qs);
        QCoro::waitFor(books->performBatchSearch());
        books->toggleSelectAll();
        books->setTitleText(u"标题"_qs);
        books->setDescriptionText(u"说明"_qs);
        books->setSelectedCategory(u"日常用语"_qs);
        books->setIsPublic(true);
        books->setBatchMode(true);
        f.auth->setIsLoggedIn(false);
        // Checked without waiting: the clearing happens within the sign-out call, leaving no
        // moment with the former user's data.
        QVERIFY(books->myCustomWordbooks().isEmpty() && books->searchResults().isEmpty()
                && books->selectedWords().isEmpty());
        QVERIFY(books->titleText().isEmpty() && books->descriptionText().isEmpty() && books->batchInput().isEmpty());
        // The choices go back to their defaults rather than to empty.
        QCOMPARE(books->selectedCategory(), u"用户分享"_qs);
        QCOMPARE(books->selectedDifficulty(), u"初级"_qs);
        QVERIFY(!books->isPublic() && !books->isBatchMode() && !books->isAllSelected());
        f.auth->setIsLoggedIn(true);
        // Signing in again loads the list without any call from the test. That goes over the
        // network, hence the wait.
        QTRY_COMPARE(books->myCustomWordbooks().size(), 2);
    }

    // The create's return goes back from the form only while the form is on top.
    void saveReturnsFromItsOwnPage()
    {
        Fixture f;
        NavigationFixture window;
        CustomWordbookController *books = f.openBooks();
        QVERIFY(books);
        QVERIFY(window.startAt(u"/customWordbookManageWords"_qs));
        window.open(u"/nowhere"_qs); // stands for the form
        QVERIFY(window.settle());
        books->setTitleText(u"留下"_qs);
        // A successful create leaves the page it was started from, here "/nowhere", and uncovers
        // the start page.
        QCoro::waitFor(books->createCustomWordbook());
        QVERIFY(window.settle());
        QCOMPARE(Navigation::instance().currentRoute(), u"/customWordbookManageWords"_qs);

        window.open(u"/nowhere"_qs);
        QVERIFY(window.settle());
        // The delay keeps the save in flight long enough for the user to leave the page first.
        f.books.replaceAnswer(Server::createPath, FakeHttpServer::Reply{.body = R"({"code":2000})", .delayMs = 300});
        books->setTitleText(u"离开"_qs);
        QCoro::Task<> saving = books->createCustomWordbook();
        // The first save above made one request, so 2 means this one has been sent.
        QTRY_COMPARE(f.requests(Server::createPath), 2);
        Navigation::instance().back(); // the user left the form
        QCoro::waitFor(std::move(saving));
        QVERIFY(window.settle());
        QCOMPARE(Navigation::instance().currentRoute(), u"/customWordbookManageWords"_qs);
        // The user's own step back already left just the start page, so the finished save must not
        // navigate again.
        QCOMPARE(Navigation::instance().stack().size(), 1);
    }
};

// The class has Q_OBJECT in a .cpp file, so its moc output has to be included at the end, after
// the class.
QY_REGISTER_TEST(TestCustomWordbookController);
#include "tst_custom_wordbook_controller.moc"
