/*
 * Opens the library page, the detail page and the report sheet in real windows, and checks both
 * what they show and which requests reach a local fake server. Each test starts with a new app
 * server, a book server set up on it and no downloaded files. A page is either written as a small
 * QML window or reached by its route; the layout test puts its own controller into the registry
 * first, while the route test looks up the one that opening brought. Pages load asynchronously, so
 * most checks retry until the state arrives, and a request is read only after loading has ended.
 */
#include "../widgets/widget_test.h"
#include "fake_app_server.h"
#include "fake_book_server.h"
#include "framework/registry.h"
#include "navigation_fixture.h"
#include "modules/book_resources/book_resource_files.h"
#include "modules/book_resources/book_resources_controller.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <memory>

namespace BookPagesTest {

// The page's type name is pasted into the QML source. The page fills the window, so width and
// height decide its layout, and the object name lets a test find it and set its properties.
QByteArray pageWindow(const QByteArray &page, int width, int height)
{
    return "import Queyan.BookResources\nWindow { width: " + QByteArray::number(width) + "; height: "
           + QByteArray::number(height) + "\n" + page + " { objectName: \"shownPage\"; anchors.fill: parent } }";
}

// The file address is the one thing that varies, so a difference between two of these books on the
// detail page comes from their files alone.
BookResourceResponse shownBook(const QString &fileUrl)
{
    BookResourceResponse book;
    book.objectId = QStringLiteral("book-1");
    book.title = QStringLiteral("Русская грамматика：初级语法");
    book.description = QStringLiteral("适合初学者的俄语学习资料。");
    book.category = QStringLiteral("grammar");
    book.fileUrl = fileUrl;
    book.fileType = QStringLiteral("pdf");
    book.uploaderName = QStringLiteral("雀言学员");
    book.createdAt = QStringLiteral("2026-11-05T10:20:30");
    return book;
}

} // namespace BookPagesTest

using namespace BookPagesTest;

// The library page over the fake book server, the detail page's panel and the report sheet.
class TestBookPages : public WidgetTest
{
    Q_OBJECT

    std::unique_ptr<FakeAppServer> m_app;
    // Set up on the server inside m_app, so it is reset before m_app.
    std::unique_ptr<FakeBookServer> m_books;

private Q_SLOTS:
    void init()
    {
        WidgetTest::init();
        m_app = std::make_unique<FakeAppServer>();
        m_books = std::make_unique<FakeBookServer>(m_app->server);
        // A file left by an earlier run would turn the detail page's button from "download" to
        // "open".
        QDir(BookResourceFiles::folder()).removeRecursively();
    }
    void cleanup()
    {
        // The controller's API holds a plain pointer to m_app's HTTP client, so the controller has
        // to go while that client still exists.
        Registry::instance().remove<BookResourcesController>(QString(), true);
        m_books.reset();
        m_app.reset();
        WidgetTest::cleanup();
    }

    // One width on each side of the layout switch; the third column names the category control
    // that must show there.
    void libraryLayouts_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("chips");
        QTest::addRow("narrow") << 650 << 900 << u"bookCategoryChips"_qs;
        QTest::addRow("wide") << 1000 << 700 << u"bookCategoryList"_qs;
    }
    void libraryLayouts()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QString, chips);
        // Registered before the window is built, so that the page works on this controller and the
        // test can watch it.
        auto *controller = Registry::instance().put<BookResourcesController>(
            new BookResourcesController(BookResourcesApi(m_app->http.get())));
        QmlWindow window(pageWindow("BookResourcesPage", width, height));
        QVERIFY(window.ok());
        // One page of the 45 records: 20 arrive, not the whole list.
        QTRY_COMPARE(controller->resources().size(), 20);
        QQuickItem *root = window.window()->contentItem();
        QTRY_VERIFY(!QmlWindow::shownNamed(root, u"bookResourceCard_0"_qs).isEmpty());
        QTRY_VERIFY(!QmlWindow::shownNamed(root, chips).isEmpty());
        // The control has one entry more than there are categories.
        QTRY_COMPARE(QmlWindow::shownNamed(root, chips).constFirst()->property("count").toInt(),
                     1 + int(controller->categories().size()));
        QQuickItem *listening = nullptr;
        // The entry may not exist yet, so the lookup is repeated; value(0) gives null for an empty
        // list, which keeps the retry going. Both layouts use the same object name for their
        // entries.
        QTRY_VERIFY((listening = QmlWindow::shownNamed(root, u"bookCategoryChip_听力"_qs).value(0)));
        window.click(listening);
        QTRY_COMPARE(controller->selectedCategory(), u"听力"_qs);
        // Without this wait the last body could still be that of the first, unfiltered query. The
        // controller keeps the shown label 听力, while the request carries the key "listening".
        QTRY_VERIFY(!controller->resourceModel()->loading());
        QCOMPARE(m_app->lastBody(FakeBookServer::queryPath)["category"].get<std::string>(), "listening");
    }

    // Opening the library by its route asks for its first page once, and
    // nothing more once the cards show; the next page comes when the grid
    // is scrolled near its end.
    void openingAsksOnce()
    {
        m_app->serveSharedClient();
        NavigationFixture nav;
        nav.window()->resize(1280, 800);
        QVERIFY(nav.startAt(u"/book-resources"_qs));
        QTRY_VERIFY(nav.item(u"bookResourceCard_0"_qs));
        auto *controller = Registry::instance().find<BookResourcesController>();
        QVERIFY(controller);
        QTRY_VERIFY(!controller->resourceModel()->loading());
        // A surplus request needs time to arrive; counting straight away would miss it.
        QTest::qWait(500);
        const QList<FakeHttpServer::Request> asked = m_app->server.requestsTo(FakeBookServer::queryPath);
        QCOMPARE(asked.size(), 1);
        QVERIFY2(asked.constFirst().body.contains("\"pageNum\":1"), asked.constFirst().body.constData());

        QQuickItem *grid = nav.item(u"bookResourcesGrid"_qs);
        QVERIFY(grid);
        // Until the content is taller than the grid there is nothing to scroll, and the position
        // worked out below would not lie further down.
        QTRY_VERIFY(grid->property("contentHeight").toReal() > grid->height());
        // The lowest position, counted from the content's origin: with a content height of 3000, a
        // grid height of 800 and an origin of -100 it is 2100.
        grid->setProperty("contentY", grid->property("contentHeight").toReal() - grid->height()
                                          + grid->property("originY").toReal());
        QTRY_COMPARE(m_app->server.requestsTo(FakeBookServer::queryPath).size(), 2);
        QVERIFY(m_app->server.requestsTo(FakeBookServer::queryPath).constLast().body.contains("\"pageNum\":2"));
    }

    // The same page is given two books in turn: the first has no file on disk and offers a
    // download, the second has one and offers to open it.
    void detailPanel()
    {
        const QString url = m_app->server.baseUrl() + FakeBookServer::pdfPath;
        QmlWindow window(pageWindow("BookResourceDetailPage", 500, 900));
        QVERIFY(window.ok());
        auto *page = window.find<QQuickItem>("shownPage");
        page->setProperty("resource", QVariant::fromValue(shownBook(url)));
        auto *action = window.find<QQuickItem>("bookResourceAction");
        QVERIFY(page && action);
        QTRY_COMPARE(action->property("kind").toString(), u"download"_qs);
        QVERIFY(window.find<QQuickItem>("bookResourceDisclaimer")->isVisible());
        const QString copied = m_app->server.baseUrl() + FakeBookServer::epubPath;
        // The folder was removed in init, so it has to be made again before the file can be
        // written.
        QVERIFY(QDir().mkpath(BookResourceFiles::folder()));
        QFile file(BookResourceFiles::targetFor(copied));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(FakeBookServer::pdfBytes());
        file.close();
        // Set after the file is closed, so the complete file is in place when the page looks at
        // the new book.
        page->setProperty("resource", QVariant::fromValue(shownBook(copied)));
        QTRY_COMPARE(action->property("kind").toString(), u"open"_qs);
    }

    void reportSheetNeedsAReason()
    {
        QmlWindow window(pageWindow("BookResourceReportSheet", 560, 700));
        QVERIFY(window.ok());
        auto *submit = window.find<QQuickItem>("bookReportSubmit");
        QVERIFY(submit);
        QVERIFY(!submit->isEnabled());
        QQuickItem *reason = QmlWindow::shownNamed(window.window()->contentItem(), u"bookReportReason_链接失效"_qs).value(0);
        QVERIFY(reason);
        window.click(reason);
        QTRY_VERIFY(submit->isEnabled());
        // A second click on the same reason takes the choice back, so the sheet has no reason
        // again and cannot be submitted.
        window.click(reason);
        QTRY_VERIFY(!submit->isEnabled());
    }
};

QY_REGISTER_TEST(TestBookPages);

#include "tst_book_pages.moc"
