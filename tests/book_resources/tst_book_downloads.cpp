/*
 * Runs book downloads against a local HTTP server and checks what they leave behind: files in the
 * folder, toasts, and the path and type handed to the launcher. Before each test init builds the
 * server, its book replies, a clock moved by hand and the downloads, empties the folder, and
 * installs a launcher that records instead of opening. Tests steer the run through shared members:
 * m_freeBytes says how much disk is left and m_outcome what opening reports. A download is a
 * coroutine, so a test starts it and then polls its done flag while events run, moving the clock
 * where a wait has to pass.
 */
#include "fake_book_server.h"
#include "fake_clock.h"
#include "modules/book_resources/book_resource_downloads.h"
#include "modules/book_resources/book_resource_files.h"
#include "platform/file_opener.h"
#include "started_task.h"
#include "test_support.h"
#include "toast_log.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTest>

#include <functional>
#include <memory>

namespace BookDownloadsTest {

// The first hex digits of the hash, worked out here apart from the tested code: 8 for a shortened
// name, 16 for a replaced one.
QString md5Of(const QString &text, int length)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex()).left(length);
}

// Hidden files are listed as well, so a leftover whose name starts with a dot does not escape the
// checks.
QStringList filesInFolder()
{
    return QDir(BookResourceFiles::folder()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

// What the folder holds at this moment, a part file included, so a pretended disk can shrink as a
// download grows.
qint64 bytesInFolder()
{
    qint64 total = 0;
    for (const QFileInfo &file : QDir(BookResourceFiles::folder()).entryInfoList(QDir::Files | QDir::Hidden))
        total += file.size();
    return total;
}

// 4,194,304 bytes. The toast for a file that is too large spells out 4 MB, so a change here has to
// be made in that text too.
constexpr qint64 testLimitBytes = qint64(4) << 20;

// The disk a failing download meets.
enum class Disk { Roomy, RoomForLittle, FillsUp, Full };

} // namespace BookDownloadsTest

using namespace BookDownloadsTest;

// Lets a Disk travel as a column of test data. The macro specialises a Qt template and so stands
// outside the namespace.
Q_DECLARE_METATYPE(BookDownloadsTest::Disk)

// The book files: safe names, the name index, the download into a part file
// and its end (whole, cut, refused, cancelled, stalled), and what is opened.
class TestBookDownloads : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeHttpServer> m_server;
    std::unique_ptr<FakeBookServer> m_books;
    std::unique_ptr<FakeClock> m_clock;
    std::unique_ptr<BookResourceDownloads> m_downloads;
    // Asked anew at each check of the disk, so a test may replace it after m_downloads is built.
    std::function<qint64()> m_freeBytes;
    QList<QPair<QString, QString>> m_opened;
    // What the launcher reports back; its second part is the text an error toast shows.
    FileOpener::Outcome m_outcome{FileOpener::Kind::Done, QStringLiteral("done")};

    QString address(const QString &path) const { return m_server->baseUrl() + path; }

    // Runs a download to its end, letting the wait before the opening pass once the file is in place.
    void downloadToEnd(const QString &url)
    {
        // The name comes from the address alone, so this is the right file only for an address
        // that gets the unnumbered name.
        const QString target = BookResourceFiles::folder() + u'/' + BookResourceFiles::safeFileName(url);
        const std::shared_ptr<bool> done = TestSupport::started(m_downloads->download(url));
        QVERIFY(QTest::qWaitFor([&] {
            // The file under its final name shows that the transfer is over, so the clock does not
            // move on while data still comes in. A failed QVERIFY here leaves just this helper;
            // the calling test goes on to its own checks.
            if (!*done && QFile::exists(target))
                m_clock->advance(BookResourceDownloads::openDelayMs);
            return *done;
        }, TestSupport::patienceMs));
    }

private Q_SLOTS:
    void init()
    {
        m_server = std::make_unique<FakeHttpServer>();
        // The server has to run before FakeBookServer is built, which reads the base address once
        // and puts it into its answers.
        QVERIFY(m_server->start());
        m_books = std::make_unique<FakeBookServer>(*m_server);
        // Static, so the time runs on over all rows and tests: the first begins at
        // 1'700'000'060'000, the next 60,000 ms later.
        static qint64 start = 1'700'000'000'000;
        start += 60'000; // a toast of the row before is no repeat
        m_clock = std::make_unique<FakeClock>(start);
        // A small size limit, so a body without end meets it at once; the disk as each test sets it.
        m_freeBytes = [] { return qint64(64) << 30; };
        // Goes through the member at each call instead of copying the function, which is what lets
        // a test change the disk later.
        m_downloads = std::make_unique<BookResourceDownloads>(BookResourceDownloads::Limits{
            .maxBytes = testLimitBytes, .freeBytes = [this](const QString &) { return m_freeBytes(); }});
        // Emptied before the test and not only after, so files of an earlier run that broke off
        // cannot count as results.
        QDir(BookResourceFiles::folder()).removeRecursively();
        m_opened.clear();
        m_outcome = {FileOpener::Kind::Done, QStringLiteral("done")};
        // Returns m_outcome as it is at the time of the call, so a test can still set it after
        // init.
        FileOpener::setLauncher([this](const QString &path, const QString &type) {
            m_opened.append({path, type});
            return m_outcome;
        });
    }
    void cleanup()
    {
        // The downloads go first, while the clock and the server they use still exist.
        m_downloads.reset();
        m_clock.reset();
        m_books.reset();
        m_server.reset();
        // The launcher is shared by the whole program and holds this object, so it must not stay
        // set after the test.
        FileOpener::setLauncher({});
    }

    void safeNames_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("name");
        const QString host = QStringLiteral("https://books.example/files/");
        const QString a201(201, u'a');
        const QString chinese70(70, u'书');
        QTest::addRow("query ignored") << host + u"My%20Book.pdf?token=secret" << u"My_Book.pdf"_qs;
        // Each reserved character becomes its own underscore: the decoded "b>:c" gives "b__c". A
        // run of blanks, in the next row, becomes a single one.
        QTest::addRow("reserved characters") << host + u"a%3Cb%3E%3Ac.epub" << u"a_b__c.epub"_qs;
        QTest::addRow("blank runs") << host + u"%20%20two%20%20%20words%20.pdf" << u"_two_words_.pdf"_qs;
        QTest::addRow("trailing slash") << host + u"guide.pdf/" << u"guide.pdf"_qs;
        // The address is decoded before the last part is taken, so an encoded slash cannot put a
        // folder into the name.
        QTest::addRow("decoded slash") << host + u"dir%2Fbook.pdf" << u"book.pdf"_qs;
        // With no name to work from, the hash of the whole address takes its place, here with 8
        // digits.
        QTest::addRow("empty path") << u"https://books.example"_qs << u"book_"_qs + md5Of(u"https://books.example"_qs, 8);
        // The part before the extension may have 200 bytes: 191 letters, an underscore and 8
        // digits of the hash of the full 201 letters.
        QTest::addRow("201 ASCII") << host + a201 + u".pdf"
                                   << QString(191, u'a') + u'_' + md5Of(a201, 8) + u".pdf";
        // Each of these characters has 3 bytes in UTF-8, so 70 make 210 and a cut after 191 falls
        // inside the 64th (63 × 3 = 189). The whole name is then replaced by a hash of the
        // address.
        QTest::addRow("70 Chinese cut inside a character")
            << host + chinese70 + u".pdf" << u"book_"_qs + md5Of(host + chinese70 + u".pdf", 16) + u".pdf";
        // Two letters in front move the cut to a boundary, 2 + 63 × 3 = 191, so the name is
        // shortened and not replaced.
        QTest::addRow("2 ASCII and 70 Chinese") << host + u"ab" + chinese70 + u".pdf"
                                                << u"ab"_qs + QString(63, u'书') + u'_' + md5Of(u"ab" + chinese70, 8)
                                                       + u".pdf";
        QTest::addRow("dot") << host + u"." << u"book_"_qs + md5Of(host + u".", 16);
        QTest::addRow("dot dot") << host + u".." << u"book_"_qs + md5Of(host + u"..", 16);
        // Decodes to the same ".." as the row before, yet gets another name, because the hash is
        // over the address as written.
        QTest::addRow("encoded dot dot") << host + u"%2e%2e" << u"book_"_qs + md5Of(host + u"%2e%2e", 16);
        QTest::addRow("NUL") << host + u"a%00b.pdf" << u"book_"_qs + md5Of(host + u"a%00b.pdf", 16) + u".pdf";
        // An extension this long is not kept; the replaced name ends with the hash.
        QTest::addRow("20-letter extension") << host + u"book.abcdefghijklmnopqrst"
                                             << u"book_"_qs + md5Of(host + u"book.abcdefghijklmnopqrst", 16);
        QTest::addRow("dot file keeps no extension") << host + u".profile" << u".profile"_qs;
    }
    void safeNames()
    {
        QFETCH(QString, address);
        QFETCH(QString, name);
        const QString safe = BookResourceFiles::safeFileName(address);
        QCOMPARE(safe, name);
        // Counted in UTF-8 bytes and not in characters, since 255 bytes is the usual limit of a
        // file name. The longest names above have 204.
        QVERIFY(safe.toUtf8().size() <= 255 - 5); // room for ".part"
    }

    // Two addresses that give one name keep two files; the second is numbered.
    void twoAddressesToOneName()
    {
        const QString first = QStringLiteral("https://one.example/books/guide.pdf");
        const QString second = QStringLiteral("https://two.example/other/guide.pdf");
        const QString folder = BookResourceFiles::folder();
        QCOMPARE(BookResourceFiles::targetFor(first), folder + u"/guide.pdf");
        // No file exists yet, so the number comes from the remembered address of the first and not
        // from a look at the disk.
        QCOMPARE(BookResourceFiles::targetFor(second), folder + u"/guide_2.pdf");
        // Asking again gives the same name and no third number, so a finished file can be found
        // later by its address.
        QCOMPARE(BookResourceFiles::targetFor(first), folder + u"/guide.pdf");
        // An empty file is enough: a copy is known by its address and its place, not by its
        // content.
        QFile file(folder + u"/guide.pdf");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QCOMPARE(BookResourceFiles::localCopy(first), std::optional(folder + u"/guide.pdf"));
        QCOMPARE(BookResourceFiles::localCopy(second), std::nullopt); // the first one's file is not its copy
        QVERIFY(QDir().mkpath(folder + u"/guide_2.pdf")); // a folder is no copy
        QCOMPARE(BookResourceFiles::localCopy(second), std::nullopt);
    }

    void statusLines_data()
    {
        QTest::addColumn<qint64>("received");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<QString>("line");
        // 1782579 of 4194304 is 42.5 %, and 1782579 / 1048576 rounds to 1.7, so a MB is 2^20
        // bytes.
        QTest::addRow("with length") << qint64(1782579) << qint64(4194304) << u"下载中... 42.5% (1.7 MB / 4.0 MB)"_qs;
        // A total of 0 means the length is unknown, which leaves out the percentage and the second
        // size.
        QTest::addRow("without length") << qint64(1782579) << qint64(0) << u"下载中... 1.7 MB"_qs;
        QTest::addRow("nothing yet") << qint64(0) << qint64(1048576) << u"下载中... 0.0% (0.0 MB / 1.0 MB)"_qs;
    }
    void statusLines()
    {
        QFETCH(qint64, received);
        QFETCH(qint64, total);
        QFETCH(QString, line);
        QCOMPARE(BookResourceDownloads::statusLine(received, total), line);
    }

    // A whole file lands under its name (never while incomplete), then opens as what it is.
    void aWholeDownloadOpens_data()
    {
        QTest::addColumn<bool>("declared");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("type");
        QTest::addRow("pdf with length") << true << FakeBookServer::pdfPath << u"application/pdf"_qs;
        QTest::addRow("pdf without length") << false << FakeBookServer::pdfPath << u"application/pdf"_qs;
        QTest::addRow("epub") << true << FakeBookServer::epubPath << u"application/epub+zip"_qs;
    }
    void aWholeDownloadOpens()
    {
        QFETCH(bool, declared);
        QFETCH(QString, path);
        QFETCH(QString, type);
        const QByteArray body = path == FakeBookServer::pdfPath ? FakeBookServer::pdfBytes() : FakeBookServer::epubBytes();
        // Sent as application/octet-stream for both books, so the type expected at the launcher
        // cannot come from the server's header.
        m_server->setReply(path, FakeHttpServer::Reply{.body = body, .contentType = "application/octet-stream",
                                                       .noLength = !declared});
        // The query belongs to the key under which status and progress are asked, but must not
        // show in the file name.
        const QString url = address(path) + u"?token=secret";
        QStringList lines;
        QList<double> progress;
        // Both values are sampled at each change, as they are gone once the download has ended.
        connect(m_downloads.get(), &BookResourceDownloads::changed, this, [&] {
            lines.append(m_downloads->status(url));
            progress.append(m_downloads->progress(url));
        });
        TestSupport::ToastLog toasts;
        downloadToEnd(url);
        const QString target = BookResourceFiles::folder() + u'/' + path.section(u'/', -1);
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), body);
        QVERIFY(filesInFolder().filter(u".part"_qs).isEmpty());
        QCOMPARE(lines.constFirst(), u"准备下载..."_qs);
        QVERIFY(lines.filter(u"下载中... "_qs).size() >= 1);
        // A percentage appears exactly when the length was declared.
        QCOMPARE(lines.filter(u"%"_qs).isEmpty(), !declared);
        // The highest value is compared and not the last, so it does not matter what progress
        // gives after the end. Without a length it stays at 0.
        QCOMPARE(*std::max_element(progress.begin(), progress.end()), declared ? 1.0 : 0.0);
        QCOMPARE(m_opened, (QList<QPair<QString, QString>>{{target, type}}));
        QCOMPARE(toasts.byKind(), (QStringList{u"success:下载完成！"_qs, u"success:已打开文件"_qs}));
        QVERIFY(!m_downloads->isDownloading(url));
        QCOMPARE(m_downloads->status(url), QString());
    }

    // Whatever stops a transfer, it leaves no file, opens nothing, says why
    // once, and the download can be tried again.
    void aFailedDownloadLeavesNoFile_data()
    {
        using R = FakeHttpServer::Reply;
        QTest::addColumn<FakeHttpServer::Reply>("reply");
        QTest::addColumn<Disk>("disk");
        QTest::addColumn<bool>("stalls");
        QTest::addColumn<QString>("toast");
        const QByteArray pdf = FakeBookServer::pdfBytes();
        // 262,144 bytes: well under the 4 MB limit, so a row that uses it fails for its own
        // reason.
        const QByteArray big(256 << 10, 'b');
        const QString tooLarge = u"error:下载失败: 文件过大（超过 4 MB）"_qs;
        const QString noRoom = u"error:下载失败: 磁盘空间不足（下载后至少要留 200 MB 可用空间）"_qs;
        const QString cut = u"error:下载失败: 连接中断，文件不完整"_qs;
        QTest::addRow("404") << R::json("{}", 404) << Disk::Roomy << false
                             << u"error:下载失败: Exception: 下载失败: HTTP 404"_qs;
        QTest::addRow("500") << R::json("{}", 500) << Disk::Roomy << false
                             << u"error:下载失败: Exception: 下载失败: HTTP 500"_qs;
        // With no end and no length, the count of received bytes is all that can stop this one.
        QTest::addRow("without end, without a length") << R{.noLength = true, .endless = true} << Disk::Roomy << false
                                                       << tooLarge;
        QTest::addRow("without end, in chunks") << R{.chunked = true, .endless = true} << Disk::Roomy << false
                                                << tooLarge;
        // Announces 1000 bytes and sends 262,144, so the excess shows long before the size limit
        // is reached.
        QTest::addRow("more than announced") << R{.body = big, .headers = {{"Content-Length", "1000"}}, .chunked = true}
                                             << Disk::Roomy << false
                                             << u"error:下载失败: 收到的数据比服务器声明的文件大小多"_qs;
        // One byte past the limit, 4,194,305.
        QTest::addRow("announced past the limit")
            << R{.headers = {{"Content-Length", QByteArray::number(testLimitBytes + 1)}}, .chunked = true, .endless = true}
            << Disk::Roomy << false << tooLarge;
        QTest::addRow("cut mid-way") << R{.body = pdf, .cutOff = true} << Disk::Roomy << false << cut;
        QTest::addRow("chunks cut mid-way") << R{.body = big, .cutOff = true, .chunked = true} << Disk::Roomy << false
                                            << cut;
        // The pause is an hour of real time, so what ends the transfer is the idle limit passing
        // on the fake clock.
        QTest::addRow("stalls") << R{.body = pdf, .dripMs = 3'600'000} << Disk::Roomy << true
                                << u"error:下载失败: 下载停滞（30 秒没有收到数据）"_qs;
        QTest::addRow("no room for the announced length") << R{.body = big} << Disk::RoomForLittle << false << noRoom;
        QTest::addRow("the disk fills while it writes") << R{.noLength = true, .endless = true} << Disk::FillsUp
                                                        << false << noRoom;
        QTest::addRow("no room to start") << R{.body = pdf} << Disk::Full << false << noRoom;
    }
    void aFailedDownloadLeavesNoFile()
    {
        QFETCH(FakeHttpServer::Reply, reply);
        QFETCH(Disk, disk);
        QFETCH(bool, stalls);
        QFETCH(QString, toast);
        const qint64 margin = BookResourceDownloads::freeSpaceMarginBytes;
        switch (disk) {
        case Disk::Roomy:
            break;
        case Disk::RoomForLittle:
            // Enough to begin, but 1 KB above the margin cannot take the announced 262,144 bytes.
            m_freeBytes = [margin] { return margin + 1024; };
            break;
        case Disk::FillsUp:
            // Starts 2 MB above the margin and shrinks with what is written. The margin is reached
            // after 2 MB, before the 4 MB size limit, so the toast is about room and not about
            // size.
            m_freeBytes = [margin] { return margin + (qint64(2) << 20) - bytesInFolder(); };
            break;
        case Disk::Full:
            // One byte short of the margin, so the download is refused before it begins.
            m_freeBytes = [margin] { return margin - 1; };
            break;
        }
        m_server->setReply(FakeBookServer::pdfPath, reply);
        const QString url = address(FakeBookServer::pdfPath);
        TestSupport::ToastLog toasts;
        const std::shared_ptr<bool> done = TestSupport::started(m_downloads->download(url));
        QVERIFY(QTest::qWaitFor([&] {
            // Waits for the request to arrive, so the time passes during the transfer and not
            // before it.
            if (stalls && !m_server->requests().isEmpty())
                m_clock->advance(BookResourceDownloads::idleLimitMs);
            return *done;
        }, TestSupport::patienceMs));
        // The filter matches anywhere in a name, so a leftover ending in ".pdf.part" counts too,
        // while other files in the folder do not.
        QCOMPARE(filesInFolder().filter(u".pdf"_qs), QStringList());
        QVERIFY(m_opened.isEmpty());
        QCOMPARE(toasts.byKind(), QStringList{toast});
        QVERIFY(!m_downloads->isDownloading(url));
        // A full disk is noticed before the server is asked; every other failure needs at least
        // one request.
        QCOMPARE(m_server->requests().isEmpty(), disk == Disk::Full);

        m_freeBytes = [] { return qint64(64) << 30; };
        // The same downloads object fetches the same address again, now with room and a whole
        // reply. That works only if the failure left no entry behind, and the file must get its
        // plain name.
        m_server->setReply(FakeBookServer::pdfPath, FakeHttpServer::Reply{.body = FakeBookServer::pdfBytes()});
        downloadToEnd(url);
        QFile again(BookResourceFiles::folder() + u'/' + FakeBookServer::pdfPath.section(u'/', -1));
        QVERIFY(again.open(QIODevice::ReadOnly));
        QCOMPARE(again.readAll(), FakeBookServer::pdfBytes());
    }

    void otherAddressesAreRefused_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addRow("file") << u"file:///etc/passwd"_qs;
        QTest::addRow("data") << u"data:application/pdf;base64,JVBERi0="_qs;
        // The scheme is right here, but there is no host to ask.
        QTest::addRow("no host") << u"https:///book.pdf"_qs;
    }
    void otherAddressesAreRefused()
    {
        QFETCH(QString, url);
        TestSupport::ToastLog toasts;
        // A refusal waits for neither the clock nor the network, so a plain wait is enough.
        QCoro::waitFor(m_downloads->download(url));
        QCOMPARE(toasts.byKind(), QStringList{u"error:下载失败: 只能下载 http 或 https 地址"_qs});
        QVERIFY(filesInFolder().filter(u".pdf"_qs).isEmpty());
        QVERIFY(!m_downloads->isDownloading(url));
    }

    // A second tap only says so; cancelling stops the transfer and its file goes.
    void cancelStopsAndCleansUp()
    {
        // Sent slowly, so the download is still under way when the second call and the cancelling
        // come.
        m_server->setReply(FakeBookServer::pdfPath,
                           FakeHttpServer::Reply{.body = FakeBookServer::pdfBytes(), .dripMs = 20});
        const QString url = address(FakeBookServer::pdfPath);
        TestSupport::ToastLog toasts;
        const std::shared_ptr<bool> done = TestSupport::started(m_downloads->download(url));
        // This line appears once the transfer runs; cancelling earlier would test the preparation
        // instead.
        QTRY_VERIFY(m_downloads->status(url).startsWith(u"下载中... "));
        // Returns while the first download goes on, and the single request below shows that it
        // started no transfer of its own.
        QCoro::waitFor(m_downloads->download(url));
        QCOMPARE(m_server->requestsTo(FakeBookServer::pdfPath).size(), 1);
        m_downloads->cancel(url);
        QVERIFY(!m_downloads->isDownloading(url));
        // The address is free at once after cancel, but the coroutine ends later, so the folder is
        // looked at only after that.
        QTRY_VERIFY(*done);
        QCOMPARE(toasts.byKind(), (QStringList{u"info:正在下载中，请稍候..."_qs, u"info:已取消下载"_qs}));
        QCOMPARE(filesInFolder().filter(u".pdf"_qs), QStringList());
        QVERIFY(m_opened.isEmpty());
    }

    // Only a book type whose content agrees is handed to the desktop.
    void onlyWhatItClaimsOpens_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("opens");
        const QByteArray desktop = "[Desktop Entry]\nType=Application\nName=x\nExec=sh -c 'echo hi'\n";
        QTest::addRow("pdf") << u"a.pdf"_qs << FakeBookServer::pdfBytes() << true;
        QTest::addRow("upper-case extension") << u"b.PDF"_qs << FakeBookServer::pdfBytes() << true;
        QTest::addRow("desktop entry") << u"c.desktop"_qs << desktop << false;
        QTest::addRow("desktop entry named pdf") << u"d.pdf"_qs << desktop << false;
        QTest::addRow("script named epub") << u"e.epub"_qs << QByteArray("#!/bin/sh\necho hi\n") << false;
        QTest::addRow("shell script") << u"f.sh"_qs << QByteArray("#!/bin/sh\necho hi\n") << false;
        // The content is a real EPUB, so the extension alone must turn it away.
        QTest::addRow("jar") << u"g.jar"_qs << FakeBookServer::epubBytes() << false;
        // Both are book types, but they disagree, and that is enough to refuse.
        QTest::addRow("pdf named epub") << u"h.epub"_qs << FakeBookServer::pdfBytes() << false;
        QTest::addRow("no extension") << u"i"_qs << FakeBookServer::pdfBytes() << false;
    }
    void onlyWhatItClaimsOpens()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(bool, opens);
        // init removed the folder and no download runs here to make it again.
        QVERIFY(QDir().mkpath(BookResourceFiles::folder()));
        const QString path = BookResourceFiles::folder() + u'/' + name;
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        TestSupport::ToastLog toasts;
        BookResourceDownloads::openFile(path);
        // The launcher is not called at all for a refused file, though the toast reads the same as
        // when no application is found. Both are checked without a wait, so openFile must be done
        // when it returns.
        QCOMPARE(m_opened.size(), opens ? 1 : 0);
        QCOMPARE(toasts.byKind(), QStringList{opens ? u"success:已打开文件"_qs : u"warning:没有可以打开此文件的应用"_qs});
    }

    void openerKinds_data()
    {
        // The kind goes through the table as a plain int and is cast back in the test.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("toasts");
        QTest::addRow("done") << int(FileOpener::Kind::Done) << QStringList{u"success:已打开文件"_qs};
        QTest::addRow("no application") << int(FileOpener::Kind::NoApplication)
                                        << QStringList{u"warning:没有可以打开此文件的应用"_qs};
        QTest::addRow("error") << int(FileOpener::Kind::Error) << QStringList{u"error:打开文件失败: 启动失败"_qs};
        // This kind ends without a toast.
        QTest::addRow("other") << int(FileOpener::Kind::Other) << QStringList();
    }
    void openerKinds()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, toasts);
        QVERIFY(QDir().mkpath(BookResourceFiles::folder()));
        const QString path = BookResourceFiles::folder() + u"/book.pdf";
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(FakeBookServer::pdfBytes());
        file.close();
        // The text is set for every kind, but the error row alone expects it in its toast, so a
        // toast that showed it elsewhere would fail. The file is a real PDF, so openFile gets as
        // far as the launcher each time.
        m_outcome = {FileOpener::Kind(kind), QStringLiteral("启动失败")};
        TestSupport::ToastLog log;
        BookResourceDownloads::openFile(path);
        QCOMPARE(log.byKind(), toasts);
    }
};

QY_REGISTER_TEST(TestBookDownloads);

#include "tst_book_downloads.moc"
