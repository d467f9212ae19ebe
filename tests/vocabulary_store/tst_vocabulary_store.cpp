/*
 * Tests the store controller without any window, against a fake server. open() scripts the
 * catalogue, registers a controller and waits for its first load; the tests then call it directly
 * and compare its lists. Pages are cut from a random order, so results are compared by count, by
 * sorted ids or by looking up an id, not by position. The registry holds the controller between
 * open() and cleanup(), which removes it before the HTTP clients and the session it works on.
 */
#include "framework/notice_center.h"
#include "json_rows.h"
#include "modules/vocabulary/vocabulary_store_controller.h"
#include "started_task.h"
#include "test_support.h"
#include "vocabulary_store_fixture.h"

#include <QCoroTask>
#include <QTest>

using namespace VocabularyStore;

namespace {
const QString catalogPath = QStringLiteral("/api/wordbooks/allWordbooks");
const QString addPath = QStringLiteral("/api/wordbooks/add");

// Without extra fields the book is one the store shows. An extra field replaces the default of the
// same name, so {"isPublic", 0} hides it; a null value is sent as JSON null, the field is not left
// out.
Json book(const std::string &id, const std::string &title, Json extra = Json::object())
{
    Json b{{"wordbookId", id}, {"title", title}, {"isPublic", 1}, {"reviewStatus", "approved"}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        b[it.key()] = it.value();
    return b;
}

// The category is a Json and not a string, so that a test can also pass null.
Json group(const Json &category, Json books)
{
    return Json{{"category", category}, {"wordbooks", std::move(books)}};
}

// `count` visible books in one group, ids "b0"…
Json numbered(int count)
{
    Json books = Json::array();
    for (int i = 0; i < count; ++i)
        books.push_back(book("b" + std::to_string(i), "词书" + std::to_string(i)));
    return Json::array({group("基础俄语", books)});
}

// A book without an id adds an empty string, so the list keeps one entry per book and a missing id
// shows up in the comparison.
QStringList idsOf(const QList<Wordbook> &books)
{
    QStringList ids;
    for (const Wordbook &b : books)
        ids << b.wordbookId.value_or(QString());
    return ids;
}

// For comparing a page with a fixed list although the store shuffles its books.
QStringList sortedIds(const QList<Wordbook> &books)
{
    QStringList ids = idsOf(books);
    ids.sort();
    return ids;
}
} // namespace

// The store: what it shows of the catalogue, its filters, pages, adding and sign-out.
class TestVocabularyStore : public QObject
{
    Q_OBJECT

    std::unique_ptr<Session> m_session;
    // A plain pointer to the registered controller, valid from open() until cleanup() removes it.
    VocabularyStoreController *m_store = nullptr;
    // Only set by the test that needs retries. It must outlive the controller that sends through
    // it.
    std::unique_ptr<HttpUtils> m_retrying;

    // Registered as the route does, so its watchers run; the catalogue loads on init.
    void open(const Json &catalogue, HttpUtils *http = nullptr)
    {
        // Scripted before the registration below, because that is what starts the load.
        m_session->fake.server.setReply(catalogPath, envelope(catalogue));
        m_store = Registry::instance().put<VocabularyStoreController>(
            new VocabularyStoreController(http ? http : m_session->fake.http.get()));
        QTRY_VERIFY(!m_store->isLoading());
    }

private Q_SLOTS:
    void init() { m_session = std::make_unique<Session>(); }
    void cleanup()
    {
        // The controller goes first: it still refers to the session's client, or to m_retrying,
        // and watches the login state.
        Registry::instance().remove<VocabularyStoreController>({}, true);
        m_store = nullptr;
        m_retrying.reset();
        m_session.reset();
    }

    void visibility_data()
    {
        // Each row changes one field of a book that would be shown. Both conditions must hold:
        // isPublic has to be the integer 1, and the review status has to be "approved", whatever
        // its case and outer spaces, or "通过".
        QTest::addColumn<Json>("fields");
        QTest::addColumn<bool>("shown");
        QTest::addRow("public, approved") << Json::object() << true;
        // The JSON library writes this as 1.0, so it arrives as a floating-point number and not as
        // the integer 1, though the two are equal in value.
        QTest::addRow("isPublic 1.0") << Json{{"isPublic", 1.0}} << false;
        QTest::addRow("isPublic text") << Json{{"isPublic", "1"}} << false;
        QTest::addRow("isPublic 0") << Json{{"isPublic", 0}} << false;
        QTest::addRow("isPublic missing") << Json{{"isPublic", nullptr}} << false;
        QTest::addRow("review padded Approved") << Json{{"reviewStatus", " Approved "}} << true;
        QTest::addRow("review 通过") << Json{{"reviewStatus", "通过"}} << true;
        QTest::addRow("review pending") << Json{{"reviewStatus", "pending"}} << false;
        QTest::addRow("review missing") << Json{{"reviewStatus", nullptr}} << false;
    }
    void visibility()
    {
        QFETCH(Json, fields);
        QFETCH(bool, shown);
        open(Json::array({group("基础俄语", Json::array({book("x", "书", fields)}))}));
        // A hidden book is dropped from the list; its group does not keep a place for it.
        QCOMPARE(m_store->vocabularyBooks().size(), shown ? 1 : 0);
    }

    void categoryOrder_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("order");
        // The names are sorted and "其它" is then put in front of the last one: A, B, C has it at
        // index 2. With a single other name that place is index 0, so it comes first.
        QTest::addRow("其它 second to last") << QStringList{"B", "A", "其它", "C"} << QStringList{"A", "B", "其它", "C"};
        QTest::addRow("其它 of two comes first") << QStringList{"其它", "A"} << QStringList{"其它", "A"};
        QTest::addRow("其它 alone") << QStringList{"其它"} << QStringList{"其它"};
        QTest::addRow("Latin before Chinese") << QStringList{"商业", "Zed", "基础"} << QStringList{"Zed", "商业", "基础"};
        QTest::addRow("none") << QStringList{} << QStringList{};
    }
    void categoryOrder()
    {
        QFETCH(QStringList, names);
        QFETCH(QStringList, order);
        // The names go in as a set, which has no order, so the result can come only from the
        // sorting.
        QCOMPARE(VocabularyStoreController::sortCategories(QSet<QString>(names.cbegin(), names.cend())), order);
    }

    // Chips come from the groups' non-empty names; a chip's name, the built-in
    // category and the search cut the catalogue.
    void filter_data()
    {
        // An empty name or query in a row stands for "not given" and is passed as nullopt. The
        // built-in category then decides, as in the rows for business and for the empty group
        // name.
        QTest::addColumn<int>("category");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("ids");
        const int other = int(VocabularyCategory::other);
        const int all = int(VocabularyCategory::all);
        QTest::addRow("all") << all << "" << "" << QStringList{"b1", "b2", "b3", "b4", "b5"};
        QTest::addRow("by name") << other << "商业俄语" << "" << QStringList{"b2"};
        QTest::addRow("name 全部 filters nothing") << all << "全部" << "" << QStringList{"b1", "b2", "b3", "b4", "b5"};
        // b4 has a null category in both its group and itself, and is still found under the name
        // "其它"; b3, whose group name is an empty string, is not.
        QTest::addRow("null category is 其它") << other << "其它" << "" << QStringList{"b4"};
        // With no name given, the built-in category takes both the unnamed group and the null one.
        QTest::addRow("empty group name kept") << other << "" << "" << QStringList{"b3", "b4"};
        QTest::addRow("built-in business") << int(VocabularyCategory::business) << "" << "" << QStringList{"b2"};
        QTest::addRow("search folds case") << all << "" << "ABC" << QStringList{"b1"};
        // The search looks at the category's display name too, so one character of "其它" finds the
        // book whose category is null.
        QTest::addRow("search category of null") << all << "" << "其" << QStringList{"b4"};
        QTest::addRow("search description") << all << "" << "旅行" << QStringList{"b5"};
        // Both filters apply: the name leaves b1 and b5, and the search, which ignores case,
        // leaves b1.
        QTest::addRow("name and search") << other << "基础俄语" << "abc" << QStringList{"b1"};
        QTest::addRow("nothing found") << all << "" << "无此书" << QStringList{};
    }
    void filter()
    {
        QFETCH(int, category);
        QFETCH(QString, name);
        QFETCH(QString, query);
        QFETCH(QStringList, ids);
        open(Json::array({
            group("基础俄语", Json::array({book("b1", "abc 入门"), book("b5", "口语", {{"description", "旅行会话"}})})),
            group("商业俄语", Json::array({book("b2", "外贸")})),
            group("", Json::array({book("b3", "无名")})),
            group(nullptr, Json::array({book("b4", "散书", {{"category", nullptr}})})),
            Json{{"category", "空组"}},
        }));
        // The empty and the null group give no chip, while "空组" gets one although it has no list
        // of books.
        QCOMPARE(m_store->categoryNames(), (QStringList{"商业俄语", "基础俄语", "空组"}));
        // Five books fit on the first page of 20, so whatever is missing was removed by a filter
        // and not by paging.
        const QList<Wordbook> page = m_store->getVocabularyBooks(VocabularyCategory(category),
            name.isEmpty() ? std::nullopt : std::optional(name), 1, 20,
            query.isEmpty() ? std::nullopt : std::optional(query));
        QCOMPARE(sortedIds(page), ids);
    }

    // Pages of 20 from one random order: no book twice, none left out.
    void paging_data()
    {
        // The number shown after each load. With 40 books the second page is full, so the store
        // cannot yet tell that it was the last; a third load brings nothing and ends the paging.
        // With 3 books the short first page ends it at once.
        QTest::addColumn<int>("books");
        QTest::addColumn<QList<int>>("shown");
        QTest::addRow("45 books") << 45 << QList<int>{20, 40, 45};
        QTest::addRow("40 books") << 40 << QList<int>{20, 40, 40};
        QTest::addRow("3 books") << 3 << QList<int>{3};
    }
    void paging()
    {
        QFETCH(int, books);
        QFETCH(QList<int>, shown);
        open(numbered(books));
        QCOMPARE(m_store->vocabularyBooks().size(), shown.first());
        for (qsizetype i = 1; i < shown.size(); ++i) {
            // Must hold before each further load, including the one that turns out to be empty.
            QVERIFY(m_store->hasMoreData());
            QCoro::waitFor(m_store->loadMoreVocabularyBooks());
            QCOMPARE(m_store->vocabularyBooks().size(), shown.at(i));
        }
        QVERIFY(!m_store->hasMoreData());
        const QStringList ids = idsOf(m_store->vocabularyBooks());
        // As many different ids as books, and a list of that same length: together these rule out
        // both repeats and gaps between pages.
        QCOMPARE(QSet<QString>(ids.cbegin(), ids.cend()).size(), books);
        QCOMPARE(m_store->vocabularyBooks().size(), books);
        // Past the end nothing more is asked for.
        QCoro::waitFor(m_store->loadMoreVocabularyBooks());
        QCOMPARE(m_store->vocabularyBooks().size(), books);
    }

    // The scroll listener loads within 200 pixels of the end only.
    void scrollNearEnd()
    {
        open(numbered(45));
        // 1000 - 700 leaves 300 pixels, which is too far from the end to load.
        m_store->onScrolled(700, 1000);
        QCOMPARE(m_store->vocabularyBooks().size(), 20);
        // Exactly 200 pixels are left, so the limit itself counts as near. The second page brings
        // the list from 20 to 40.
        m_store->onScrolled(800, 1000);
        QTRY_COMPARE(m_store->vocabularyBooks().size(), 40);
        QCOMPARE(m_store->currentPage(), 2);
    }

    // A chip, then "全部": the label follows and page 1 is cut again.
    void chips()
    {
        open(Json::array({group("基础俄语", Json::array({book("b1", "一")})), group("其它", Json::array({book("b2", "二")}))}));
        m_store->selectCategoryByName(QStringLiteral("其它"));
        // Polled, since choosing a chip need not have changed the list by the time the call
        // returns.
        QTRY_COMPARE(idsOf(m_store->vocabularyBooks()), QStringList{"b2"});
        QCOMPARE(m_store->selectedLabel(), QStringLiteral("其它"));
        // Without an argument the choice goes back to all books and the chip's name is dropped.
        m_store->selectCategory();
        QTRY_COMPARE(m_store->vocabularyBooks().size(), 2);
        QCOMPARE(m_store->selectedLabel(), QStringLiteral("全部"));
    }

    void add_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("added");
        QTest::addRow("accepted") << 2000 << true;
        QTest::addRow("refused") << 4001 << false;
    }
    void add()
    {
        QFETCH(int, code);
        QFETCH(bool, added);
        open(Json::array({group("基础俄语", Json::array({book("b1", "一"), book("b2", "二")}))}));
        // The refusal still arrives as a complete answer; only the code in its body differs from
        // an accepted one.
        m_session->fake.server.setReply(addPath, envelope(nullptr, code, code == 2000 ? "操作成功" : "已满"));
        QCOMPARE(QCoro::waitFor(m_store->addVocabularyBook(QStringLiteral("b2"))), added);
        QVERIFY(m_session->bodies(addPath).constLast() == (Json{{"wordbookId", "b2"}}));
        const QList<Wordbook> &shown = m_store->vocabularyBooks();
        // Looked up by id because b2 may stand at either place in the shuffled list.
        const auto it = std::find_if(shown.cbegin(), shown.cend(), [](const Wordbook &b) { return b.wordbookId == u"b2"; });
        QVERIFY(it != shown.cend());
        QCOMPARE(it->isAdded, added);
        // The groups keep the order of the reply, so index 1 is b2. The mark must reach this copy
        // as well as the list shown, or it would be lost when a page is cut again; b1 must stay
        // unmarked.
        QCOMPARE(m_store->wordBookBeans().first().wordbooks->at(1).isAdded, added);
        QCOMPARE(m_store->wordBookBeans().first().wordbooks->at(0).isAdded, false);
        QCOMPARE(m_store->addedCount(), added ? 1 : 0);
        QVERIFY(!m_store->isLoading());
    }

    // A failed add shows its card's wait while the request runs, is not sent
    // again (the server may have added the book), leaves the list shown as
    // it was, then gives the failure text once.
    void failedAddIsSentOnce()
    {
        // This client would repeat a failed request, so a single request on the server shows that
        // the add opts out of it.
        m_retrying = m_session->fake.retryingClient();
        open(numbered(2), m_retrying.get());
        VocabularyStoreController *store = m_store;
        QSignalSpy toasts(&NoticeCenter::instance(), &NoticeCenter::toastRequested);
        // The connection breaks before the answer is complete, after a delay that keeps the
        // request open while the checks below look at the waiting state.
        m_session->fake.server.setReply(addPath, {.status = 200, .delayMs = 300, .cutOff = true});
        const FakeHttpServer &server = m_session->fake.server;

        // Starts the task without blocking, so the test can look at the store while the request is
        // still under way. The result appears in the returned holder once the task ends.
        const auto adding = TestSupport::started(store->addVocabularyBook(QStringLiteral("b1")));
        QTRY_COMPARE(server.requestsTo(addPath).size(), 1);
        // Only the one card waits: its id is set, while the general loading state stays off and
        // the list stays as it was.
        QCOMPARE(store->addingBookId(), u"b1"_qs);
        QVERIFY(!store->isLoading());
        QCOMPARE(store->vocabularyBooks().size(), 2);
        QVERIFY(toasts.isEmpty());
        // A second tap while it runs sends nothing.
        QCOMPARE(QCoro::waitFor(store->addVocabularyBook(QStringLiteral("b0"))), false);
        // Virtual time runs on, past any retry wait.
        QTRY_VERIFY((m_session->clock.advance(1000), adding->has_value()));
        // The first star reaches the holder, the second the value inside it, which is there
        // because the wait above ended on has_value().
        QCOMPARE(**adding, false);
        // Still one, although the clock has moved far enough for a retry to have been sent.
        QCOMPARE(server.requestsTo(addPath).size(), 1);
        QCOMPARE(store->addingBookId(), QString());
        QCOMPARE(store->vocabularyBooks().size(), 2);
        QCOMPARE(toasts.size(), 1);
        QCOMPARE(toasts.constFirst().constFirst().toMap().value(QStringLiteral("message")).toString(),
            u"添加词书失败，请稍后重试"_qs);
    }

    // A failed catalogue request keeps the books shown and clears the chips.
    void catalogueFailure()
    {
        open(numbered(3));
        // The status says success but the body is cut short, so the failure has to be noticed from
        // the transfer and not from the status.
        m_session->fake.server.setReply(catalogPath, {.status = 200, .cutOff = true});
        // Runs until the refresh has ended, so the checks below need no polling.
        QCoro::waitFor(m_store->refreshData());
        QCOMPARE(m_store->vocabularyBooks().size(), 3);
        QVERIFY(m_store->categoryNames().isEmpty());
        QVERIFY(!m_store->isLoading());
    }

    void signOutClears()
    {
        open(numbered(3));
        // A category and a query are set first, so that signing out has something to clear. Both
        // match all three books, which keeps the list full until then.
        m_store->selectCategoryByName(QStringLiteral("基础俄语"));
        m_store->updateSearchQuery(QStringLiteral("词书"));
        QTRY_COMPARE(m_store->vocabularyBooks().size(), 3);
        m_session->auth->setIsLoggedIn(false);
        // Checked directly and not polled: the clearing has to be done by the time the login
        // change returns, so no old book is left to be shown.
        QVERIFY(m_store->vocabularyBooks().isEmpty());
        QVERIFY(m_store->wordBookBeans().isEmpty());
        QVERIFY(m_store->categoryNames().isEmpty());
        QVERIFY(m_store->selectedCategoryName().isEmpty());
        QVERIFY(m_store->searchQuery().isEmpty());
        // The reset goes to the built-in "other" and not to "all", and the label follows it.
        QCOMPARE(m_store->selectedCategory(), VocabularyCategory::other);
        QCOMPARE(m_store->selectedLabel(), QStringLiteral("其它"));
        // Signing in again loads the catalogue again.
        const qsizetype asked = m_session->fake.server.requestsTo(catalogPath).size();
        m_session->auth->setIsLoggedIn(true);
        // Compared with the count taken while signed out, so exactly one new request may follow
        // the login.
        QTRY_COMPARE(m_session->fake.server.requestsTo(catalogPath).size(), asked + 1);
    }
};

QY_REGISTER_TEST(TestVocabularyStore);
#include "tst_vocabulary_store.moc"
