/*
 * Drives the word-book selector sheet through its on-screen items against a fake server and checks
 * the value the sheet hands back. Each test scripts the records reply first, then opens the sheet,
 * taps by object name and waits for the pending result. That result arrives either when a book
 * card is tapped or when navigation goes back, and in the second case it holds an invalid
 * QVariant. The server and the navigation are built anew for every test.
 */
#include "fake_app_server.h"
#include "domain/learning/wordbook_selector.h"
#include "domain/learning/wordbook_selector_controller.h"
#include "framework/registry.h"
#include "navigation_fixture.h"
#include "test_support.h"

#include <QQuickItem>
#include <QTest>

namespace {
const QString selectorRecordsPath = QStringLiteral("/api/learning/records");

// Builds the records answer from id and title pairs: {"b1", "一"} becomes one entry of "data" with
// a "wordbook" object inside. All rows share one category, so tests can differ only in ids, titles
// and row count.
QByteArray books(std::initializer_list<std::pair<const char *, const char *>> rows)
{
    Json records = Json::array();
    for (const auto &[id, title] : rows)
        records.push_back({{"wordbook", {{"wordbookId", id}, {"title", title}, {"category", "商务俄语"}}}});
    return QByteArray::fromStdString(Json{{"code", 2000}, {"data", records}}.dump());
}
} // namespace

// The selector sheet returns the chosen book with its mode and data source.
class TestWordbookSelector : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeAppServer> m_fake;
    std::unique_ptr<NavigationFixture> m_fixture;

    // Returns while the choice is still pending; only the page is waited for, not its books.
    Awaited<QVariant> openSelector()
    {
        Awaited<QVariant> choice = resultOf(WordbookSelector::open(m_fake->http.get()));
        // QTRY_VERIFY leaves by a bare return on failure, which a function with a return value
        // does not allow, hence the lambda. A failure is recorded, but the calling test runs on.
        [&] { QTRY_VERIFY(m_fixture->item(QStringLiteral("wordbookSelectorPage"))); }();
        return choice;
    }
    // Does not wait, so the item must exist already. A missing one fails the test and ends only
    // this helper, not the caller's loop.
    void tap(const QString &objectName)
    {
        QQuickItem *item = m_fixture->item(objectName);
        QVERIFY2(item, qPrintable(objectName));
        m_fixture->click(item);
    }

private Q_SLOTS:
    void init()
    {
        failOnAnyWarning();
        m_fake = std::make_unique<FakeAppServer>();
        m_fixture = std::make_unique<NavigationFixture>();
        QVERIFY(m_fixture->startAt(QStringLiteral("/home")));
    }
    void cleanup()
    {
        // The reverse of init(): the sheet works with a raw pointer to the fake's HTTP client, so
        // the navigation goes first.
        m_fixture.reset();
        m_fake.reset();
    }

    void choice_data()
    {
        QTest::addColumn<QStringList>("taps");
        QTest::addColumn<QVariantMap>("expected");
        QTest::addRow("defaults")
            << QStringList{"bookCard0"}
            << QVariantMap{{"bookId", "b1"}, {"bookName", "商务俄语入门"}, {"learningMode", "traditional"},
                           {"dataSource", "newWords"}};
        QTest::addRow("review, progressive, second book")
            << QStringList{"reviewButton", "modeChip3", "bookCard1"}
            << QVariantMap{{"bookId", "b2"}, {"bookName", "外贸函电"}, {"learningMode", "progressive"},
                           {"dataSource", "review"}};
        // The last tap of each group counts: review then new words gives "newWords", chip 2 then
        // chip 1 gives "wordFlashcard". The untouched mode is "traditional", so this row does not
        // end at the defaults.
        QTest::addRow("changed back")
            << QStringList{"reviewButton", "newWordsButton", "modeChip2", "modeChip1", "bookCard0"}
            << QVariantMap{{"bookId", "b1"}, {"bookName", "商务俄语入门"}, {"learningMode", "wordFlashcard"},
                           {"dataSource", "newWords"}};
    }
    void choice()
    {
        QFETCH(QStringList, taps);
        QFETCH(QVariantMap, expected);
        m_fake->server.setReply(
            selectorRecordsPath, FakeHttpServer::Reply::json(books({{"b1", "商务俄语入门"}, {"b2", "外贸函电"}})));
        const Awaited<QVariant> choice = openSelector();
        // The page shows before the books have loaded, and tap() does not wait.
        QTRY_VERIFY(m_fixture->item(QStringLiteral("bookCard0")));
        for (const QString &name : taps)
            tap(name);
        QTRY_VERIFY(choice->has_value());
        // The whole map is compared, so an additional key fails as well as a wrong value.
        QCOMPARE((*choice)->toMap(), expected);
        const std::optional<StudyPlanChoice> plan = StudyPlanChoice::fromResult(**choice);
        QVERIFY(plan);
        QCOMPARE(plan->bookId, expected.value("bookId").toString());
        // The next opening starts afresh.
        QVERIFY(m_fixture->settle());
        QVERIFY(!Registry::instance().isRegistered<WordbookSelectorController>());
    }

    void closedWithoutChoice()
    {
        m_fake->server.setReply(selectorRecordsPath, FakeHttpServer::Reply::json(books({{"b1", "一"}})));
        const Awaited<QVariant> choice = openSelector();
        // Moves the data source off its default, so that the second opening below would show a
        // leftover.
        tap(QStringLiteral("reviewButton"));
        QVERIFY(Navigation::instance().back());
        QTRY_VERIFY(choice->has_value());
        // Two levels: the result has arrived, but the QVariant in it is invalid, which
        // fromResult() turns into no plan.
        QVERIFY(!(*choice)->isValid());
        QVERIFY(!StudyPlanChoice::fromResult(**choice));

        const Awaited<QVariant> again = openSelector();
        auto *controller = Registry::instance().find<WordbookSelectorController>();
        QVERIFY(controller);
        QCOMPARE(controller->dataSource(), DataSourceType::newWords);
        QVERIFY(Navigation::instance().back());
        QTRY_VERIFY(again->has_value());
    }

    void loadingThenEmpty()
    {
        // The delay of 300 ms keeps the list loading long enough for the loading item to be seen.
        m_fake->server.setReply(selectorRecordsPath, {.body = R"({"code":2000,"data":[]})", .delayMs = 300});
        const Awaited<QVariant> choice = openSelector();
        QQuickItem *loading = m_fixture->item(QStringLiteral("booksLoading"));
        QVERIFY(loading && loading->isVisible());
        // Looked up during loading, so what is awaited next is its visibility, not its creation.
        QQuickItem *empty = m_fixture->item(QStringLiteral("noBooksText"));
        QTRY_VERIFY(empty->isVisible());
        QVERIFY(!loading->isVisible());
        QCOMPARE(empty->property("text").toString(), u"暂无可用词书，请在词书商店添加词书"_qs);
        // Tapping the empty area chooses nothing.
        m_fixture->click(empty);
        // The result is still pending after the tap; going back is what completes it.
        QVERIFY(!choice->has_value());
        QVERIFY(Navigation::instance().back());
        QTRY_VERIFY(choice->has_value());
    }

    void coverOfABook()
    {
        // Ten characters: the cover keeps the first six and adds "...", while the title line keeps
        // all ten.
        m_fake->server.setReply(
            selectorRecordsPath, FakeHttpServer::Reply::json(books({{"b1", "一二三四五六七八九十"}})));
        openSelector();
        QTRY_VERIFY(m_fixture->item(QStringLiteral("bookCard0")));
        QQuickItem *card = m_fixture->item(QStringLiteral("bookCard0"));
        QCOMPARE(card->findChild<QQuickItem *>(QStringLiteral("coverTitle"))->property("text").toString(),
                 u"一二三四五六..."_qs);
        QCOMPARE(card->findChild<QQuickItem *>(QStringLiteral("bookTitle"))->property("text").toString(),
                 u"一二三四五六七八九十"_qs);
        QCOMPARE(card->findChild<QQuickItem *>(QStringLiteral("coverIcon"))->property("name").toString(),
                 u"business_center"_qs);
        QVERIFY(Navigation::instance().back());
    }
};

QY_REGISTER_TEST(TestWordbookSelector);
#include "tst_wordbook_selector.moc"
