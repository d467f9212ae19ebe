/*
 * Checks how the book library asks for, decodes, pages and displays its records, with a fake HTTP
 * server standing in for the real one. For each test row `init()` starts the app server and
 * installs the book server on it. The paging and filter tests then drive a fresh controller and
 * read the query bodies back from the server's request log. Tests that need an odd, slow or
 * failing answer replace the responder on the query path before the controller loads. The
 * decoding, card look and date tests send no request and call the model and look functions
 * directly.
 */
#include "fake_app_server.h"
#include "fake_book_server.h"
#include "json_rows.h"
#include "modules/book_resources/book_resource_views.h"
#include "modules/book_resources/book_resources_controller.h"
#include "test_support.h"
#include "toast_log.h"

#include <QCoroTask>
#include <QTest>

#include <memory>

namespace BookLibraryTest {

// Gives one parsed body per query the server logged, so the size counts the queries and
// `constLast()` is the latest. Parsing runs with exceptions off: a malformed body becomes a
// discarded value in the list instead of throwing out of the test.
QList<Json> sentQueries(const FakeAppServer &app)
{
    QList<Json> bodies;
    for (const FakeHttpServer::Request &request : app.server.requestsTo(FakeBookServer::queryPath))
        bodies.append(Json::parse(request.body.toStdString(), nullptr, false));
    return bodies;
}

// Keys are added in a fixed order, the title between `objectId` and `description`, because
// `recordsWriteBackAsRead()` compares the written text and not just the values. Without a title
// the record is one the decoder must reject. `coverUrl` is left out on purpose of the round trip,
// which expects an absent key to stay absent.
Json bookJson(const char *category, bool withTitle = true)
{
    Json record = {{"objectId", "b1"}};
    if (withTitle)
        record["title"] = "书";
    record.update({{"description", ""}, {"category", category}, {"fileUrl", "https://x.example/a.pdf"},
                   {"fileType", "pdf"}, {"status", "approved"}, {"uploaderId", "u"}, {"uploaderName", "学员"},
                   {"createdAt", "2024-03-05T10:20:30"}, {"updatedAt", "2024-03-05T10:20:30"}});
    return record;
}

} // namespace BookLibraryTest

using namespace BookLibraryTest;

// The library's records as read and written, its query bodies, paging,
// chips, search rule and overlapping refreshes over the fake server.
class TestBookLibrary : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeAppServer> m_app;
    // Works on the server inside `m_app`, so it is created after it and released before it.
    std::unique_ptr<FakeBookServer> m_books;

    // Each call makes a new controller that borrows the HTTP client of `m_app`. It must be gone
    // before `cleanup()` frees that client, which holds as long as a test keeps it in a local
    // variable.
    std::unique_ptr<BookResourcesController> controller() const
    {
        return std::make_unique<BookResourcesController>(BookResourcesApi(m_app->http.get()));
    }

private Q_SLOTS:
    void init()
    {
        // Has to be set again for each row, since QtTest drops the pattern when a test function
        // ends. Set before the servers start, it also covers warnings raised while they do.
        QTest::failOnWarning(TestSupport::anyOwnWarning());
        m_app = std::make_unique<FakeAppServer>();
        m_books = std::make_unique<FakeBookServer>(m_app->server);
    }
    void cleanup()
    {
        m_books.reset();
        m_app.reset();
    }

    // Known chip names go out as the server's key, 语法 as "grammar", while a name with no key, 诗歌,
    // is sent unchanged. An unset category or keyword leaves its key out of the body altogether.
    void queryBodies_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<Json>("body");
        QTest::addRow("no filters") << QString() << QString()
                                    << Json{{"status", "approved"}, {"pageNum", 1}, {"pageSize", 20}};
        QTest::addRow("语法") << u"语法"_qs << QString()
                            << Json{{"category", "grammar"}, {"status", "approved"}, {"pageNum", 1}, {"pageSize", 20}};
        QTest::addRow("unknown category as shown") << u"诗歌"_qs << u"普希金"_qs
                                                   << Json{{"category", "诗歌"}, {"status", "approved"},
                                                           {"keyword", "普希金"}, {"pageNum", 1}, {"pageSize", 20}};
    }
    void queryBodies()
    {
        QFETCH(QString, category);
        QFETCH(QString, keyword);
        QFETCH(Json, body);
        auto library = controller();
        if (!keyword.isEmpty())
            library->searchResources(keyword);
        // Called for an empty category too, as it is what sends the query in the rows without a
        // keyword. In the row with one, the search has already asked once, so only the last body
        // holds both filters.
        library->filterByCategory(category);
        QTRY_VERIFY(!library->resourceModel()->loading());
        const Json sent = sentQueries(*m_app).constLast();
        QCOMPARE(jsonText(sent), jsonText(body)); // keys in order
    }

    // Decoding what the server may send.
    void pageDecoding_data()
    {
        // For rows with `read` false the last two columns are fillers: the test returns before it
        // looks at them.
        QTest::addColumn<Json>("body");
        QTest::addColumn<bool>("read");
        QTest::addColumn<int>("records");
        QTest::addColumn<qint64>("pages");
        QTest::addRow("no data: an empty page") << Json{{"success", true}, {"code", 2000}} << true << 0 << qint64(0);
        // A total of 3 without `records` still reads as an empty page with 0 pages: the total does
        // not stand in for either.
        QTest::addRow("no records, no pages") << Json{{"data", {{"total", 3}}}} << true << 0 << qint64(0);
        QTest::addRow("one record") << Json{{"data", {{"records", {bookJson("grammar")}}, {"pages", 2}}}} << true << 1
                                    << qint64(2);
        // The first record is complete, yet the whole page fails: a bad record is not skipped.
        QTest::addRow("a record without title fails the page")
            << Json{{"data", {{"records", {bookJson("grammar"), bookJson("grammar", false)}}}}} << false << 0 << qint64(0);
        QTest::addRow("data of another kind") << Json{{"data", "busy"}} << false << 0 << qint64(0);
        // Success is expected despite code 500, so a caller cannot learn of a server error from
        // this decoder.
        QTest::addRow("an error code is not read") << Json{{"code", 500}, {"data", {{"records", Json::array()}}}}
                                                   << true << 0 << qint64(0);
    }
    void pageDecoding()
    {
        QFETCH(Json, body);
        QFETCH(bool, read);
        QFETCH(int, records);
        QFETCH(qint64, pages);
        const Result<PageBookResourceResponse> page = BookResourcesModelFactory::fromJson(body);
        QCOMPARE(bool(page), read);
        // A failed result has no page to look into, so the checks below must not run for it.
        if (!read)
            return;
        QCOMPARE(page->records.size(), records);
        QCOMPARE(page->pages, pages);
        // None of the bodies carries these three flags; when absent they read as true.
        QVERIFY(page->optimizeCountSql && page->searchCount && page->optimizeJoinOfCountSql);
    }

    void recordsWriteBackAsRead()
    {
        Json book = bookJson("grammar");
        const Result<BookResourceResponse> read = BookResourceResponse::fromJson(book);
        QVERIFY(read);
        QCOMPARE(jsonText(read->toJson()), jsonText(book)); // no "coverUrl" added
        // `optimizeCountSql` is false here, the opposite of what an absent flag reads as, so the
        // comparison shows that the sent value is kept and not replaced by the default.
        const Json page = {{"records", {book}}, {"total", 1}, {"size", 20}, {"current", 1},
                           {"orders", {{{"column", "createdAt"}, {"asc", false}}}}, {"optimizeCountSql", false},
                           {"searchCount", true}, {"optimizeJoinOfCountSql", true}, {"countId", "c"}, {"pages", 1}};
        QCOMPARE(jsonText(PageBookResourceResponse::fromJson(page)->toJson()), jsonText(page));
    }

    // The detail page lays the description out whole: one of any length is
    // cut to what a page shows as it is read.
    void aLongDescriptionIsCut()
    {
        Json book = bookJson("grammar");
        book["description"] = std::string(20000, 'a');
        const Result<BookResourceResponse> read = BookResourceResponse::fromJson(book);
        QVERIFY(read);
        // The ellipsis comes on top of the limit: the result is `shownTextMax` characters plus
        // one.
        QCOMPARE(read->description, QString(shownTextMax, u'a') + u'…');
    }

    // Pages 1 to 3, then no more; the chips in their order.
    void pagesUntilTheLast()
    {
        auto library = controller();
        // Returns before the answer is in, hence the waiting comparison below. The later
        // `loadMoreResources()` calls are run to their end by `waitFor`, so their results can be
        // compared at once.
        library->start();
        QTRY_COMPARE(library->resources().size(), 20);
        QVERIFY(library->hasMore());
        QCoro::waitFor(library->loadMoreResources());
        QCoro::waitFor(library->loadMoreResources());
        QCOMPARE(library->resources().size(), FakeBookServer::recordCount);
        QVERIFY(!library->hasMore());
        // With nothing more to fetch this call must send no query; a fourth page number in the
        // list below would show that it did.
        QCoro::waitFor(library->loadMoreResources());
        QList<int> pages;
        for (const Json &body : sentQueries(*m_app))
            pages.append(body["pageNum"].get<int>());
        QCOMPARE(pages, (QList<int>{1, 2, 3}));
        // "Grammar" joins 语法; "listening" comes after the six fixed chips.
        QCOMPARE(library->categories(),
                 (QStringList{u"语法"_qs, u"词汇"_qs, u"文学"_qs, u"教材"_qs, u"练习"_qs, u"其它"_qs, u"听力"_qs, u"词典"_qs}));
    }

    void anEmptyPageEndsPaging()
    {
        // The answer claims 9 pages but brings no records. The empty list has to win over the page
        // count, or scrolling would keep asking for pages that add nothing.
        m_app->server.setResponder(FakeBookServer::queryPath, [](const FakeHttpServer::Request &) {
            return FakeHttpServer::Reply::json(R"({"data":{"records":[],"pages":9}})");
        });
        auto library = controller();
        QCoro::waitFor(library->loadResources());
        QVERIFY(!library->hasMore());
    }

    // A filter keeps the chips met before; clearing forgets them.
    void chipsStayUnderAFilter()
    {
        auto library = controller();
        QCoro::waitFor(library->loadResources());
        // Taken after page 1 only. Clearing the filter loads page 1 again, so the same chips are
        // due back at the end.
        const QStringList all = library->categories();
        library->filterByCategory(u"听力"_qs);
        QTRY_VERIFY(!library->resourceModel()->loading());
        QVERIFY(!library->resources().isEmpty());
        QCOMPARE(library->categories(), all);
        library->clearFilter();
        QTRY_VERIFY(!library->resourceModel()->loading());
        QCOMPARE(library->selectedCategory(), QString());
        QCOMPARE(library->categories(), all); // met again on page 1
    }

    // Counts queries step by step: 1 after the load, still 1 for the single character 俄, 2 for 俄语,
    // and 3 for an emptied field, which searches again without a keyword.
    void oneCharacterSearchesNothing()
    {
        auto library = controller();
        QCoro::waitFor(library->loadResources());
        library->searchFromField(u"俄"_qs);
        QCOMPARE(sentQueries(*m_app).size(), 1);
        library->searchFromField(u"俄语"_qs);
        QTRY_COMPARE(sentQueries(*m_app).size(), 2);
        QCOMPARE(jsonText(sentQueries(*m_app).constLast()["keyword"]), jsonText(Json("俄语")));
        library->searchFromField(QString());
        QTRY_COMPARE(sentQueries(*m_app).size(), 3);
        QVERIFY(!sentQueries(*m_app).constLast().contains("keyword"));
    }

    // Of overlapping refreshes the newest lands, whenever the older answers come.
    void theNewestRefreshWins()
    {
        // Answers depend on the body: the plain refresh takes 300 ms, the search for 普希金 has no
        // added delay, and the "late" probe takes 900 ms. The refresh sent first is thus answered
        // after the search that replaced it.
        m_app->server.setResponder(FakeBookServer::queryPath, [this](const FakeHttpServer::Request &request) {
            FakeHttpServer::Reply reply
                = FakeHttpServer::Reply::json(FakeBookServer::queryBody(request.body, m_app->server.baseUrl()));
            if (!request.body.contains("keyword"))
                reply.delayMs = 300; // the first refresh answers last
            if (request.body.contains("late"))
                reply.delayMs = 900;
            return reply;
        });
        auto library = controller();
        library->refreshResources();
        library->searchResources(u"普希金"_qs);
        // Both requests must have reached the server first; otherwise the older one might never
        // have been sent and the test would prove nothing.
        QTRY_COMPARE(m_app->server.requestsTo(FakeBookServer::queryPath).size(), 2);
        QTRY_VERIFY(!library->resourceModel()->loading());
        // An answer sent later than the older one's: by its end that one has come, and changed nothing.
        QCoro::waitFor(BookResourcesApi(m_app->http.get()).queryBookResources(std::nullopt, u"late"_qs, 1));
        for (const BookResourceResponse &book : library->resources())
            QVERIFY2(book.title.contains(u"普希金"), qPrintable(book.title));
        // All matches are there, and the check above found no record of the plain refresh among
        // them.
        QCOMPARE(library->resources().size(), 5);
    }

    // The same 500 answer is silent on a first load and gives one error toast on a refresh. In
    // both cases the list stays empty and the loading state ends.
    void aFailedRefreshSaysSo_data()
    {
        QTest::addColumn<bool>("refresh");
        QTest::addColumn<QStringList>("toasts");
        QTest::addRow("first load") << false << QStringList();
        QTest::addRow("refresh") << true << QStringList{u"error:加载图书资源失败，请稍后重试"_qs};
    }
    void aFailedRefreshSaysSo()
    {
        QFETCH(bool, refresh);
        QFETCH(QStringList, toasts);
        m_app->server.setResponder(FakeBookServer::queryPath, [](const FakeHttpServer::Request &) {
            return FakeHttpServer::Reply::json("{}", 500);
        });
        auto library = controller();
        TestSupport::ToastLog log;
        QCoro::waitFor(library->loadResources(refresh));
        QVERIFY(library->resources().isEmpty());
        QVERIFY(!library->isLoading());
        QCOMPARE(log.byKind(), toasts);
    }

    // The two cards differ for the same book. "listening" is shown as 听力 in the library but under
    // its raw key on the detail page, and epub and mobi files have different icons. A category
    // without a translation, such as poetry, keeps its own name, and both category and file type
    // match in any letter case.
    void cardLooks_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("fileType");
        QTest::addColumn<QStringList>("library"); // name, icon, colour, file icon, badge
        QTest::addColumn<QStringList>("detail");
        QTest::addRow("listening") << u"listening"_qs << u"pdf"_qs
                                   << QStringList{u"听力"_qs, u"library_books"_qs, u"#8b5cf6"_qs, u"picture_as_pdf"_qs, u"PDF"_qs}
                                   << QStringList{u"listening"_qs, u"library_books"_qs, u"#74b9ff"_qs, u"picture_as_pdf"_qs, u"PDF"_qs};
        QTest::addRow("stored in Chinese") << u"语法"_qs << u"epub"_qs
                                           << QStringList{u"语法"_qs, u"school"_qs, u"#10b981"_qs, u"menu_book"_qs, u"EPUB"_qs}
                                           << QStringList{u"语法"_qs, u"school"_qs, u"#6849dd"_qs, u"chrome_reader_mode"_qs, u"EPUB"_qs};
        QTest::addRow("Grammar") << u"Grammar"_qs << u"Docx"_qs
                                 << QStringList{u"语法"_qs, u"school"_qs, u"#10b981"_qs, u"description"_qs, u"DOCX"_qs}
                                 << QStringList{u"语法"_qs, u"school"_qs, u"#6849dd"_qs, u"description"_qs, u"DOCX"_qs};
        QTest::addRow("poetry") << u"poetry"_qs << u"mobi"_qs
                                << QStringList{u"poetry"_qs, u"library_books"_qs, u"#3b82f6"_qs, u"menu_book"_qs, u"MOBI"_qs}
                                << QStringList{u"poetry"_qs, u"library_books"_qs, u"#74b9ff"_qs, u"insert_drive_file"_qs, u"MOBI"_qs};
        QTest::addRow("other") << u"other"_qs << u"zip"_qs
                               << QStringList{u"其它"_qs, u"library_books"_qs, u"#64748b"_qs, u"folder_zip"_qs, u"ZIP"_qs}
                               << QStringList{u"其它"_qs, u"library_books"_qs, u"#74b9ff"_qs, u"insert_drive_file"_qs, u"ZIP"_qs};
    }
    void cardLooks()
    {
        QFETCH(QString, category);
        QFETCH(QString, fileType);
        QFETCH(QStringList, library);
        QFETCH(QStringList, detail);
        BookResourceResponse book;
        book.category = category;
        book.fileType = fileType;
        // Flattens a look into the order of the data columns, so one comparison covers the five
        // parts. `QColor::name()` writes lower case "#rrggbb", which is why the expected colours
        // are in lower case.
        const auto fields = [](const BookResourceLook &look) {
            return QStringList{look.categoryName, look.categoryIcon, look.color.name(), look.fileIcon, look.fileBadge};
        };
        QCOMPARE(fields(BookResourceLooks::libraryCard(book)), library);
        // The colour passed in comes back as #6849dd in the two grammar rows; the other categories
        // have #74b9ff and do not use it.
        QCOMPARE(fields(BookResourceLooks::detailCard(book, QColor(0x6849DD))), detail);
    }

    void darkening()
    {
        const QColor dark = BookResourceLooks::darkened(QColor(0x10B981));
        // Darkening takes 15 points off the HSL lightness and keeps the hue. 0x10B981 has
        // lightness (185 + 16) / 2 / 255, about 39 %, so 24 % is due. Rounding to whole percent
        // hides the small loss of converting between colour models.
        QCOMPARE(qRound(dark.toHsl().lightnessF() * 100), qRound(QColor(0x10B981).toHsl().lightnessF() * 100) - 15);
        QCOMPARE(dark.toHsl().hslHue(), QColor(0x10B981).toHsl().hslHue());
        // 0x101010 has a lightness of only about 6 %, less than the 15 points taken off, so the
        // result stops at 0.
        QCOMPARE(BookResourceLooks::darkened(QColor(0x101010)).toHsl().lightnessF(), 0.0);
    }

    // A time with a zone is shown by its UTC day: 01:00 on 6 March at +08:00 is 17:00 on 5 March
    // in UTC, so 2024-03-05 is due. A time without a zone keeps the date as written, and text that
    // is no date is shown unchanged.
    void uploadDates_data()
    {
        QTest::addColumn<QString>("createdAt");
        QTest::addColumn<QString>("shown");
        QTest::addRow("no zone") << u"2024-03-05T10:20:30"_qs << u"2024-03-05"_qs;
        QTest::addRow("UTC") << u"2024-03-05T23:30:00Z"_qs << u"2024-03-05"_qs;
        QTest::addRow("offset") << u"2024-03-06T01:00:00+08:00"_qs << u"2024-03-05"_qs;
        QTest::addRow("milliseconds") << u"2024-03-05T10:20:30.123"_qs << u"2024-03-05"_qs;
        QTest::addRow("no date") << u"yesterday"_qs << u"yesterday"_qs;
    }
    void uploadDates()
    {
        QFETCH(QString, createdAt);
        QFETCH(QString, shown);
        QCOMPARE(BookResourceLooks::uploadDate(createdAt), shown);
    }
};

QY_REGISTER_TEST(TestBookLibrary);

#include "tst_book_library.moc"
