/*
 * Checks how pictures are downloaded, cached and shown, from the cache itself up to the image,
 * avatar and photo browser items. The cache tests and most of the QML tests create an ImageServer
 * first, which points the global Api::baseUrl at a local fake server and empties the shared cache,
 * then undoes both on destruction. A test registers replies by path, triggers a fetch or loads a
 * scene, and compares the result with the number of requests the server saw. That count is what
 * tells a cache hit, a retry and a refused address apart.
 */
#include "widget_test.h"
#include "base/api.h"
#include "fake_clock.h"
#include "fake_http_server.h"
#include "navigation_fixture.h"
#include "root_fixture.h"
#include "widgets/default_avatar.h"
#include "widgets/network_image_bytes.h"
#include "widgets/network_image_cache.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTest>

namespace {
// Encodes a 4 by 4 red image in memory. Tests call it again to get the expected bytes, so its
// output has to be the same on each call.
QByteArray pngBytes()
{
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A successful picture reply. Tests take a copy and change single fields, such as the delay or the
// body, to build the other cases.
FakeHttpServer::Reply picture()
{
    FakeHttpServer::Reply reply;
    reply.body = pngBytes();
    reply.contentType = "image/png";
    return reply;
}

// The application server is a fake one, and the disk cache starts empty.
struct ImageServer
{
    // The old address is saved in the initialiser, before the body overwrites it. The cache is
    // emptied because a file kept from an earlier test would turn an expected download into a hit.
    ImageServer() : previousBase(Api::baseUrl)
    {
        QVERIFY(server.start());
        Api::baseUrl = server.baseUrl();
        NetworkImageCache::instance().clear();
    }
    // Runs before the members are destroyed, so the global address no longer points at the fake
    // server by the time that server goes away.
    ~ImageServer()
    {
        Api::baseUrl = previousBase;
        NetworkImageCache::instance().clear();
    }
    qsizetype requests(const QString &path) const { return server.requestsTo(path).size(); }

    FakeHttpServer server;
    QString previousBase;
};

// Takes the task by value, so the coroutine owns it while suspended. The returned optional is
// filled from the finished task's result, which is why waited() can dereference it without a
// check.
QCoro::Task<std::optional<Result<QString>>> held(QCoro::Task<Result<QString>> task)
{
    co_return co_await std::move(task);
}

// Blocks the test until the task is done while events keep being processed. The task is moved in
// and cannot be awaited again by the caller.
Result<QString> waited(QCoro::Task<Result<QString>> task)
{
    return *QCoro::waitFor(held(std::move(task)));
}

Result<QString> fetched(const QString &address)
{
    return waited(NetworkImageCache::instance().fetch(address));
}
} // namespace

class TestNetworkImageCache : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void relativeAddressIsCompletedAndKept()
    {
        ImageServer fake;
        fake.server.setReply(u"/img/a.png"_qs, picture());
        const Result<QString> first = fetched(u"/img/a.png"_qs);
        QVERIFY2(first.ok(), qPrintable(first.error()));
        QCOMPARE(fake.requests(u"/img/a.png"_qs), 1);
        QFile file(*first);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), pngBytes());
        // The same picture by its full address is a hit: no second download.
        const Result<QString> again = fetched(fake.server.baseUrl() + u"/img/a.png");
        // The result is the path of the kept file, so equal values mean that the relative and the
        // full address share one cache entry.
        QCOMPARE(again.value(), first.value());
        QCOMPARE(fake.requests(u"/img/a.png"_qs), 1);
    }

    void keptForSevenDays_data()
    {
        QTest::addColumn<qint64>("ageMs");
        QTest::addColumn<int>("requests");
        QTest::addRow("a day old: a hit") << qint64(24 * 3600 * 1000) << 1;
        QTest::addRow("just under 7 days: a hit") << NetworkImageCache::maxAgeMs - 1000 << 1;
        // The limit itself already counts as expired: an age of exactly maxAgeMs downloads again,
        // while one second less is still a hit.
        QTest::addRow("7 days: fetched again") << NetworkImageCache::maxAgeMs << 2;
    }
    void keptForSevenDays()
    {
        QFETCH(qint64, ageMs);
        QFETCH(int, requests);
        ImageServer fake;
        fake.server.setReply(u"/a.png"_qs, picture());
        FakeClock clock(QDateTime::currentMSecsSinceEpoch());
        QVERIFY(fetched(u"/a.png"_qs).ok());
        // Only the fake clock moves, so the second fetch sees an entry of the wanted age without
        // any real waiting.
        clock.advance(ageMs);
        QVERIFY(fetched(u"/a.png"_qs).ok());
        QCOMPARE(fake.requests(u"/a.png"_qs), requests);
    }

    // Failures leave nothing in the cache; waits between tries pass at once here.
    void failures_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<FakeHttpServer::Reply>("reply");
        QTest::addColumn<int>("requests");
        FakeHttpServer::Reply notAPicture = FakeHttpServer::Reply::json("<html>登录</html>");
        FakeHttpServer::Reply cut = picture();
        cut.cutOff = true;
        FakeHttpServer::Reply huge = picture();
        // One byte over the limit, the smallest body that must be refused. The content type stays
        // image/png because only the body is replaced.
        huge.body = QByteArray(NetworkImageCache::maxBytes + 1, 'x');
        QTest::addRow("not found: tried 1 + 3 times") << "/p.png" << FakeHttpServer::Reply::json("{}", 404) << 4;
        QTest::addRow("cut off: tried 1 + 3 times") << "/p.png" << cut << 4;
        QTest::addRow("no picture: not kept, not tried again") << "/p.png" << notAPicture << 1;
        QTest::addRow("over the size cap: dropped once") << "/p.png" << huge << 1;
        QTest::addRow("other scheme: never fetched") << "ftp://127.0.0.1/p.png" << picture() << 0;
        // Guards against testing for the bare prefix "http", which this address would pass.
        QTest::addRow("http-like scheme: never fetched") << "httpx://127.0.0.1/p.png" << picture() << 0;
    }
    void failures()
    {
        QFETCH(QString, address);
        QFETCH(FakeHttpServer::Reply, reply);
        QFETCH(int, requests);
        ImageServer fake;
        fake.server.setReply(u"/p.png"_qs, reply);
        const Result<QString> result = fetched(address);
        QVERIFY(!result.ok());
        QCOMPARE(fake.requests(u"/p.png"_qs), requests);
        // The cache may or may not have created its directory by now; either is fine as long as no
        // file, not even a partial one, is left in it.
        QVERIFY(!QDir(NetworkImageCache::instance().directory()).exists()
                || QDir(NetworkImageCache::instance().directory()).isEmpty());
    }

    void viewsShareOneDownload()
    {
        ImageServer fake;
        FakeHttpServer::Reply slow = picture();
        slow.delayMs = 50;
        fake.server.setReply(u"/s.png"_qs, slow);
        // Both fetches are started before either is waited for, and the 50 ms delay keeps the
        // first download running when the second asks. Waiting for the first one here would only
        // test a cache hit.
        auto first = NetworkImageCache::instance().fetch(u"/s.png"_qs);
        auto second = NetworkImageCache::instance().fetch(u"/s.png"_qs);
        QVERIFY(waited(std::move(first)).ok());
        QVERIFY(waited(std::move(second)).ok());
        QCOMPARE(fake.requests(u"/s.png"_qs), 1);
    }

    // A poster's picture as bytes: the cache's copy, else one direct
    // download that only a 200 answer fills.
    void bytesOfAPicture_data()
    {
        QTest::addColumn<FakeHttpServer::Reply>("reply");
        QTest::addColumn<QByteArray>("bytes"); // empty: nothing
        QTest::addColumn<int>("requests");
        FakeHttpServer::Reply page = FakeHttpServer::Reply::json("<html>登录</html>");
        QTest::addRow("a picture, through the cache") << picture() << pngBytes() << 1;
        // Two requests: the cache asks once and refuses the page without retrying, then the direct
        // download takes the same body as it is.
        QTest::addRow("no picture for the cache, downloaded directly") << page << QByteArray("<html>登录</html>") << 2;
        // Five requests: 1 + 3 tries by the cache, then the direct download, whose 404 gives no
        // bytes.
        QTest::addRow("not found: the cache's tries, then one more") << FakeHttpServer::Reply::json("{}", 404)
                                                                     << QByteArray() << 5;
    }
    void bytesOfAPicture()
    {
        QFETCH(FakeHttpServer::Reply, reply);
        QFETCH(QByteArray, bytes);
        QFETCH(int, requests);
        ImageServer fake;
        fake.server.setReply(u"/p.png"_qs, reply);
        const std::optional<QByteArray> got =
            QCoro::waitFor(NetworkImageBytes::getImageUint8ListFromUrl(fake.server.baseUrl() + u"/p.png"));
        QCOMPARE(got.value_or(QByteArray()), bytes);
        // value_or() above makes a missing result look like an empty array, so this line checks
        // that failure is reported as no value at all.
        QCOMPARE(got.has_value(), !bytes.isEmpty());
        QCOMPARE(fake.requests(u"/p.png"_qs), requests);
    }

    void directAddress_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("direct");
        QTest::addRow("https") << u"https://cdn.example/a.png"_qs << u"https://cdn.example/a.png"_qs;
        QTest::addRow("http") << u"http://cdn.example/a.png"_qs << u"http://cdn.example/a.png"_qs;
        QTest::addRow("relative: the configured server")
            << u"/avatar/1.png"_qs << Api::configuredBaseUrl() + u"/avatar/1.png";
        // The expected value joins server and address as they stand, with no slash put between
        // them.
        QTest::addRow("http-like is relative") << u"httpx/a.png"_qs << Api::configuredBaseUrl() + u"httpx/a.png";
    }
    void directAddress()
    {
        QFETCH(QString, address);
        QFETCH(QString, direct);
        const QString before = Api::baseUrl;
        // The current address is made to differ from the configured one; a relative address must
        // still resolve against the configured server, so the result shows which of the two was
        // used.
        Api::baseUrl = u"http://127.0.0.1:9"_qs; // switched in the developer tools
        QCOMPARE(NetworkImageBytes::directAddress(address), direct);
        Api::baseUrl = before;
    }
};
QY_REGISTER_TEST(TestNetworkImageCache);

// Checks which of the image item's states is visible for a given source, and that a tap on the
// failed state loads again.
class TestExImage : public WidgetTest
{
    Q_OBJECT

private Q_SLOTS:

    void sourcesAndStates_data()
    {
        QTest::addColumn<QByteArray>("properties");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("requests");
        QTest::addRow("relative address, avatar") << QByteArray("url: \"/u/1.png\"") << "exImageAvatar" << 1;
        QTest::addRow("relative address, plain picture")
            << QByteArray("url: \"/u/1.png\"; exType: ExImageType.Picture") << "exImagePicture" << 1;
        QTest::addRow("neither: the default avatar") << QByteArray() << "exImageDefaultAvatar" << 0;
        // The address in this row would load if it were used, so the zero requests show that the
        // file was preferred. filePicture() writes the file while the rows are being built.
        QTest::addRow("a file path wins over the address")
            << QByteArray("url: \"/u/1.png\"; filePath: \"" + QFile::encodeName(filePicture()) + "\"")
            << "exImageAvatar" << 0;
        // Four requests are the first try plus three retries; the failed state is expected only
        // after the last of them.
        QTest::addRow("a failed download: the wifi-off state")
            << QByteArray("url: \"/missing.png\"") << "exImageFailed" << 4;
    }
    void sourcesAndStates()
    {
        QFETCH(QByteArray, properties);
        QFETCH(QString, shown);
        QFETCH(int, requests);
        ImageServer fake;
        fake.server.setReply(u"/u/1.png"_qs, picture());
        fake.server.setReply(u"/missing.png"_qs, FakeHttpServer::Reply::json("{}", 404));
        // The row's properties are pasted into the item's body as QML source, so a row can set
        // none, one or several of them.
        QmlWindow w("Window { width: 200; height: 200; ExImage { width: 112; height: 112; " + properties + " } }");
        QVERIFY(w.ok());
        QTRY_VERIFY(w.find(shown.toLatin1())->isVisible());
        // Once the expected state is up, the others must be hidden at that same moment, so these
        // checks do not wait.
        for (const char *other : {"exImageAvatar", "exImagePicture", "exImageDefaultAvatar", "exImageFailed",
                                  "exImageLoading"}) {
            if (shown != QLatin1String(other))
                QVERIFY2(!w.find(other)->isVisible(), other);
        }
        // Counts the requests to every path, so a download from an unexpected address fails the
        // row too.
        QCOMPARE(fake.server.requests().size(), requests);
    }

    // Runs two images side by side: one whose reply hangs, to look at the ring, and one that fails
    // until it is tapped.
    void loadingThenRetryAfterFailure()
    {
        ImageServer fake;
        FakeHttpServer::Reply hang;
        hang.hang = true;
        fake.server.setReply(u"/slow.png"_qs, hang);
        // The four 503 replies use up the first load's 1 + 3 tries. The picture comes fifth, so it
        // can only be reached by the load that the tap starts.
        fake.server.setReplies(u"/flaky.png"_qs, {FakeHttpServer::Reply::json("{}", 503),
                                                  FakeHttpServer::Reply::json("{}", 503),
                                                  FakeHttpServer::Reply::json("{}", 503),
                                                  FakeHttpServer::Reply::json("{}", 503), picture()});
        QmlWindow w(R"(Window { width: 300; height: 200
            ExImage { objectName: "slow"; width: 112; height: 112; url: "/slow.png" }
            ExImage { objectName: "flaky"; x: 150; width: 112; height: 112; url: "/flaky.png" } })");
        QVERIFY(w.ok());
        // Both images contain children with the same object names, so the search starts from one
        // image instead of the whole window.
        auto *ring = w.find("slow")->findChild<QQuickItem *>(u"exImageLoading"_qs);
        QTRY_VERIFY(ring->isVisible());
        // A fifth of the item's side: 112 * 0.2 = 22.4.
        QCOMPARE(ring->width(), 22.4);
        QCOMPARE(ring->height(), 22.4);

        auto *flaky = w.find("flaky");
        auto *failed = flaky->findChild<QQuickItem *>(u"exImageFailed"_qs);
        QTRY_VERIFY(failed->isVisible());
        w.click(flaky);
        QTRY_VERIFY(flaky->findChild<QQuickItem *>(u"exImageAvatar"_qs)->isVisible());
        // 4 failed tries + 1 after the tap. A higher count would mean that the retry asked more
        // often than needed.
        QCOMPARE(fake.requests(u"/flaky.png"_qs), 5);
    }

private:
    // Writes the test picture into the sandbox and returns its path. The file is overwritten on
    // each call, so rows do not depend on what an earlier run left.
    static QString filePicture()
    {
        const QString path = TestSupport::sandboxRoot() + u"/local-avatar.png";
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(pngBytes());
        return path;
    }
};
QY_REGISTER_TEST(TestExImage);

// Checks when the avatar shows the loaded picture, the drawn default or the loading ring.
class TestUserAvatar : public WidgetTest
{
    Q_OBJECT

private Q_SLOTS:
    // A server path is completed with the server's address and shown round; an
    // empty address or a download that gives no picture leaves the drawn default.
    void pictureOrDefault_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("picture");
        QTest::addRow("server path") << u"/avatars/a.png"_qs << true;
        QTest::addRow("empty") << QString() << false;
        QTest::addRow("no picture there") << u"/avatars/page.png"_qs << false;
    }
    void pictureOrDefault()
    {
        QFETCH(QString, address);
        QFETCH(bool, picture);
        ImageServer fake;
        // The leading :: is needed because the fetched bool named picture hides the helper
        // function here.
        fake.server.setReply(u"/avatars/a.png"_qs, ::picture());
        fake.server.setReply(u"/avatars/page.png"_qs, FakeHttpServer::Reply::json("<html>登录</html>"));
        QmlWindow w("Window { width: 100; height: 100; UserAvatar { width: 42; height: 42; avatarUrl: \""
                    + address.toUtf8() + "\" } }");
        QVERIFY(w.ok());
        // An empty address shows the default at once, without a ring.
        if (address.isEmpty())
            QVERIFY(!w.find("userAvatarLoading")->isVisible());
        // Loading has to end first: while it runs, neither the picture nor the default is shown,
        // as ringWhileLoading() checks.
        QTRY_VERIFY(!w.find("userAvatarLoading")->isVisible());
        QTRY_COMPARE(w.find("userAvatarPicture")->isVisible(), picture);
        QQuickItem *fallback = w.find("userAvatarDefault");
        QCOMPARE(fallback->isVisible(), !picture);
        QCOMPARE(fallback->property("showBorder").toBool(), true);
        QCOMPARE(fallback->property("style").toString(), u"gradient"_qs);
        // Only the path of the real picture is counted, so the row with the HTML page expects 0
        // here although that page is requested.
        QCOMPARE(fake.requests(u"/avatars/a.png"_qs), picture ? 1 : 0);
    }

    // Nobody signed in and no id given: the empty text's colour and "U".
    void defaultOfNobody()
    {
        QmlWindow w("Window { width: 100; height: 100; DefaultAvatarWidget { objectName: \"nobody\" } }");
        QVERIFY(w.ok());
        // The expected index comes from the C++ function itself, so the test ties the QML item to
        // it without fixing a number.
        QCOMPARE(w.find("nobody")->property("colorIndex").toInt(), DefaultAvatar::colorIndexOf(QString()));
        QCOMPARE(w.find("defaultAvatarInitial")->property("text").toString(), u"U"_qs);
    }

    // While the picture loads a ring of 30 % of the size turns, over nothing else.
    void ringWhileLoading()
    {
        ImageServer fake;
        FakeHttpServer::Reply hang;
        hang.hang = true;
        // A reply that hangs keeps the avatar loading for as long as the checks below need.
        fake.server.setReply(u"/slow.png"_qs, hang);
        QmlWindow w(R"(Window { width: 100; height: 100; UserAvatar { width: 40; height: 40; avatarUrl: "/slow.png" } })");
        QVERIFY(w.ok());
        QTRY_VERIFY(w.find("userAvatarLoading")->isVisible());
        QCOMPARE(w.find("userAvatarLoading")->width(), 12.0);
        QVERIFY(!w.find("userAvatarDefault")->isVisible());
        QVERIFY(!w.find("userAvatarPicture")->isVisible());
    }
};
QY_REGISTER_TEST(TestUserAvatar);

// Checks the photo browser's page counter, its movement by arrow key and its display of an item
// without an address.
class TestPhotoBrowser : public WidgetTest
{
    Q_OBJECT

private Q_SLOTS:

    void counterAndPages_data()
    {
        QTest::addColumn<QByteArray>("items");
        QTest::addColumn<bool>("counter");
        QTest::addColumn<QString>("lastCounter");
        QTest::addRow("one picture: no counter") << QByteArray("[{url: \"/a.png\"}]") << false << "";
        // The last item has no address but is still a page of its own, so the total stays 3.
        QTest::addRow("three pictures: 3 / 3 on the last")
            << QByteArray("[{url: \"/a.png\"}, {url: \"/b.png\"}, {url: \"\"}]") << true << "3 / 3";
    }
    void counterAndPages()
    {
        QFETCH(QByteArray, items);
        QFETCH(bool, counter);
        QFETCH(QString, lastCounter);
        ImageServer fake;
        fake.server.setReply(u"/a.png"_qs, picture());
        fake.server.setReply(u"/b.png"_qs, picture());
        QmlWindow w("Window { width: 360; height: 640; PhotoBrowser { anchors.fill: parent; items: " + items + " } }");
        QVERIFY(w.ok());
        auto *label = w.find("photoCounter");
        QCOMPARE(label->isVisible(), counter);
        auto *pager = w.find("photoPager");
        const int count = pager->property("count").toInt();
        // Key events only reach the browser when its window is active and the browser holds the
        // focus, so both come before the key clicks.
        w.window()->requestActivate();
        w.find("photoBrowser")->forceActiveFocus();
        // One press fewer than there are pages: three pages take two presses and end at index 2,
        // and a single page takes none and stays at 0.
        for (int i = 1; i < count; ++i)
            QTest::keyClick(w.window(), Qt::Key_Right);
        QTRY_COMPARE(pager->property("currentIndex").toInt(), count - 1);
        if (counter)
            QCOMPARE(label->property("text").toString(), lastCounter);
    }

    // An item without an address shows the broken picture and never a ring.
    void emptyAddressIsBroken()
    {
        QmlWindow w("Window { width: 360; height: 640; PhotoBrowser { anchors.fill: parent; items: [{url: \"\"}] } }");
        QVERIFY(w.ok());
        QQuickItem *root = w.window()->contentItem();
        // Collects every item of that name under the window's content, so the size check below
        // also shows that there is exactly one broken picture.
        const QList<QQuickItem *> broken = QmlWindow::itemsNamed(root, u"photoBroken"_qs);
        const QList<QQuickItem *> rings = QmlWindow::itemsNamed(root, u"photoLoading"_qs);
        QCOMPARE(broken.size(), 1);
        QVERIFY(broken.first()->isVisible());
        QVERIFY(!rings.first()->isVisible());
    }
};
QY_REGISTER_TEST(TestPhotoBrowser);

// A tap opens the photo browser unless the page handles it.
class TestExImageTap : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tap_data()
    {
        QTest::addColumn<bool>("pageHandles");
        QTest::addRow("no action: the browser") << false;
        QTest::addRow("the page's action") << true;
    }
    void tap()
    {
        QFETCH(bool, pageHandles);
        RootFixture root;
        // Uses the engine that already runs the root window, so the image is created in the same
        // QML environment as the page it is placed on.
        QQmlComponent component(qmlEngine(root.root->window()));
        // tapAction is bound to handles: null leaves the tap to the image itself, while a function
        // takes it over and counts it in taps.
        component.setData("import QtQuick\nimport Queyan.Widgets\nExImage { id: me; property int taps: 0; "
                          "property bool handles: false; tapAction: handles ? function() { me.taps++ } : null; "
                          "width: 100; height: 100 }",
                          QUrl(u"qrc:/test/Tap.qml"_qs));
        std::unique_ptr<QQuickItem> image(qobject_cast<QQuickItem *>(component.create()));
        QVERIFY2(image, qPrintable(component.errorString()));
        // This sets only the visual parent. The unique_ptr still owns the image and, being
        // declared after root, deletes it before the window goes.
        image->setParentItem(root.root->page());
        // Above the page's own app bar and content, which would take the tap.
        image->setZ(100);
        image->setProperty("handles", pageHandles);
        root.root->click(image.get());
        if (pageHandles) {
            QTRY_COMPARE(image->property("taps").toInt(), 1);
            // A stack of one page means that the browser was not opened on top in addition to the
            // page's own action.
            QCOMPARE(Navigation::instance().stack().size(), 1);
            return;
        }
        // The browser opens on the empty address: the broken picture.
        QTRY_VERIFY(root.item("photoBrowser"));
        QTRY_COMPARE(root.root->items(u"photoBroken"_qs).size(), 1);
        QVERIFY(root.root->items(u"photoBroken"_qs).first()->isVisible());
    }
};
QY_REGISTER_TEST(TestExImageTap);

#include "tst_network_image.moc"
