/*
 * Checks how a picked picture is shrunk, vetted and sent, with real files in a temporary folder
 * and a fake server that records requests. The helpers make the inputs: gradients encoded in
 * memory, a JPEG with a hand-built orientation tag and PNGs padded to a given size. A test writes
 * its input to disk, runs the coroutine to its end through awaitUpload() and then examines the
 * output file, the returned result, the recorded request or the toast. Compression and upload are
 * tested separately, and the upload at two levels: Uploader returns a plain result, while
 * FileUploadUtils returns a bean and reports failures by toast.
 */
#include "base/upload/image_utils.h"
#include "base/upload/upload_api.h"
#include "fake_app_server.h"
#include "fake_clock.h"
#include "domain/account/file_upload_utils.h"
#include "framework/notice_center.h"
#include "test_support.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QSignalSpy>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

#include <QCoroTask>

namespace {
// Red grows to the right, green downwards and blue along the diagonal, so scaling and JPEG quality
// leave visible traces that a plain colour would hide. The same size always gives the same pixels,
// which the byte comparisons rely on.
QImage gradient(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, (x + y) % 256));
    return image;
}

// Makes expected output as well as input, so both sides of a comparison come from the same Qt
// encoder. A quality of -1 leaves the choice to the format's default.
QByteArray encoded(const QImage &image, const char *format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    writer.write(image);
    return bytes;
}

// A JPEG whose orientation tag says "turn 90° clockwise to show".
QByteArray withOrientation(QByteArray jpeg, quint16 orientation)
{
    // The lengths are given explicitly because the data contains zero bytes; built from a plain C
    // string, the array would end at the first one.
    QByteArray exif("Exif\0\0", 6);
    exif += QByteArray("MM\0\x2A\0\0\0\x08", 8);
    exif += QByteArray("\0\x01", 2);                      // one entry
    exif += QByteArray("\x01\x12\0\x03\0\0\0\x01", 8);    // orientation, SHORT, one value
    // "MM" above announces big-endian numbers, so the high byte goes first; orientation 6 becomes
    // 0 and then 6.
    exif += char(orientation >> 8);
    exif += char(orientation & 0xFF);
    exif += QByteArray("\0\0\0\0\0\0", 6);                // padding, no next directory
    // A JPEG segment's length counts its own two bytes but not the marker: 32 bytes of data give
    // 34.
    const int length = int(exif.size()) + 2;
    QByteArray segment("\xFF\xE1", 2);
    segment += char(length >> 8);
    segment += char(length & 0xFF);
    segment += exif;
    // The first two bytes are the JPEG's start marker, and the new segment goes right behind it.
    // The input must therefore be a complete JPEG.
    return jpeg.insert(2, segment);
}

// Replaces an existing file and counts a short write as a failure. The file is closed on return,
// so the code under test reads the full content.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A PNG padded with zeros to exactly `size` bytes; it still decodes.
QByteArray pngOfSize(qint64 size)
{
    // The size must be at least that of the encoded 30 by 20 picture, as padding can only add. The
    // zeros follow the PNG's end chunk, where decoders stop reading.
    QByteArray bytes = encoded(gradient(30, 20), "png");
    bytes.append(QByteArray(size - bytes.size(), '\0'));
    return bytes;
}

// Turns the event loop until the task is done, so timers and the fake server keep working
// meanwhile. A task held in a variable has to be moved in.
template<typename T> T awaitUpload(QCoro::Task<T> &&task)
{
    return QCoro::waitFor(std::move(task));
}
} // namespace

// Making a picture small enough, the upload's size limit and its form.
class TestUpload : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // One folder serves the whole class and lasts until the test object is destroyed. Files stay
    // there between rows, so a test that expects no file needs a target name no other test writes.
    QString path(const QString &name) const { return m_dir.filePath(name); }

private Q_SLOTS:
    // The rows close in on the limit of 720: 719 and 720 keep their width, and 4000 comes down to
    // 720.
    void compressionWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("expected");
        QTest::addRow("500 stays") << 500 << 500;
        QTest::addRow("719 stays") << 719 << 719;
        QTest::addRow("720 stays") << 720 << 720;
        QTest::addRow("4000 shrinks") << 4000 << 720;
    }
    // JPEG at quality 85, never enlarged, the height in proportion.
    void compressionWidth()
    {
        // Always half as high as wide, rounded down: 719 gives 359 and stays so, while 4000 by
        // 2000 becomes 720 by 360.
        QFETCH(int, width);
        QFETCH(int, expected);
        const QImage source = gradient(width, width / 2);
        // BMP keeps the pixels exactly, so the expected copy can be computed from source. It is
        // also large enough for the JPEG to come out smaller, which compressImg() requires for
        // success.
        QVERIFY(writeFile(path(u"source.bmp"_qs), encoded(source, "bmp")));
        const QString target = path(u"out.jpg"_qs);
        QVERIFY(awaitUpload(ImageUtils::compressImg(path(u"source.bmp"_qs), target)));

        QImageReader reader(target);
        QCOMPARE(reader.format(), QByteArray("jpeg"));
        QCOMPARE(reader.size(), QSize(expected, expected / 2));
        const QImage scaled = expected == width ? source : source.scaledToWidth(expected, Qt::SmoothTransformation);
        QFile out(target);
        QVERIFY(out.open(QIODevice::ReadOnly));
        // Equal bytes pin the smooth scaling, the quality of 85 and the absence of extra metadata
        // all at once; a change to one of them fails here.
        QCOMPARE(out.readAll(), encoded(scaled, "jpeg", 85));
    }

    void orientation_data()
    {
        // Tags 6 and 8 are quarter turns and swap the sides, so 400 by 200 is shown as 200 by 400;
        // tag 1 leaves the picture as stored.
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QSize>("shown");
        QTest::addRow("upright") << 1 << QSize(400, 200);
        QTest::addRow("turned 90°") << 6 << QSize(200, 400);
        QTest::addRow("turned 270°") << 8 << QSize(200, 400);
    }
    // The compressed copy is upright and carries no orientation tag of its own.
    void orientation()
    {
        QFETCH(int, orientation);
        QFETCH(QSize, shown);
        // Quality 100 makes the source big enough for a smaller copy to exist, and a width of 400
        // stays under the limit, so only the turning is at work.
        const QByteArray source = withOrientation(encoded(gradient(400, 200), "jpeg", 100), quint16(orientation));
        QVERIFY(writeFile(path(u"turned.jpg"_qs), source));
        const QString target = path(u"upright.jpg"_qs);
        QVERIFY(awaitUpload(ImageUtils::compressImg(path(u"turned.jpg"_qs), target)));
        QImageReader plain(target);
        // Without the transform the reader gives the stored size, so the pixels themselves must
        // have been turned.
        plain.setAutoTransform(false);
        QCOMPARE(plain.size(), shown);
        QImageReader turned(target);
        // A leftover tag would turn the upright copy once more, to 400 by 200. The picture is read
        // in full because the transform is applied on reading.
        turned.setAutoTransform(true);
        QCOMPARE(turned.read().size(), shown);
    }

    void notSmallerOrBroken_data()
    {
        QTest::addColumn<QByteArray>("source");
        // At quality 5 this is smaller than anything a new encoding at 85 could give, so there is
        // nothing to gain.
        QTest::addRow("already small") << encoded(gradient(8, 8), "jpeg", 5);
        QTest::addRow("not a picture") << QByteArray(4096, 'x');
    }
    // No smaller copy: false, and nothing left at the target.
    void notSmallerOrBroken()
    {
        QFETCH(QByteArray, source);
        QVERIFY(writeFile(path(u"small.jpg"_qs), source));
        const QString target = path(u"small-out.jpg"_qs);
        QVERIFY(!awaitUpload(ImageUtils::compressImg(path(u"small.jpg"_qs), target)));
        QVERIFY(!QFile::exists(target));
    }

    void sizeLimit_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("sent");
        // The limit itself is already too much: 3145727 bytes are sent and 3145728 are refused
        // without a request.
        QTest::addRow("3 MiB less a byte") << qint64(3 * 1048576 - 1) << true;
        QTest::addRow("exactly 3 MiB") << qint64(3 * 1048576) << false;
    }
    void sizeLimit()
    {
        QFETCH(qint64, size);
        QFETCH(bool, sent);
        FakeAppServer fake;
        fake.serveAccounts();
        // A spy records only what is emitted after it was made, so it has to exist before the
        // upload starts.
        QSignalSpy toasts(&NoticeCenter::instance(), &NoticeCenter::toastRequested);
        QVERIFY(writeFile(path(u"big.png"_qs), pngOfSize(size)));
        // The function supplies the user's id, from which the uploaded file gets its name;
        // formParts() checks the result, "42_avatar".
        const FileUploadUtils upload({fake.http.get(), [] { return u"42"_qs; }});
        const ImgUrlBean bean = awaitUpload(upload.uploadFile(path(u"big.png"_qs), u"big.png"_qs, u"image/png"_qs));
        QCOMPARE(fake.server.requestsTo(u"/api/file/upload"_qs).size(), sent ? 1 : 0);
        if (sent) {
            QCOMPARE(bean.status, 0);
            QCOMPARE(bean.msg, u"Upload Success"_qs);
            QCOMPARE(bean.storage->backendStorageUrl, u"/static/avatar/u-1.jpg"_qs);
            // 30 by 20 is the picture that pngOfSize() encodes; the zeros behind it do not affect
            // its dimensions.
            QCOMPARE(bean.storage->width, 30.0);
            QCOMPARE(bean.storage->height, 20.0);
            // Given in MiB with two decimals: 3145727 / 1048576 is just under 3 and rounds to
            // "3.00".
            QCOMPARE(bean.storage->fileSize, u"3.00"_qs);
            QVERIFY(toasts.isEmpty());
        } else {
            QCOMPARE(bean.status, -1);
            QCOMPARE(bean.msg, u"Upload Failed"_qs);
            // The signal's first argument is a map, and the text shown to the user is under
            // "message".
            QCOMPARE(toasts.constLast().constFirst().toMap().value("message").toString(), u"文件太大了"_qs);
        }
    }

    void refusedUpload()
    {
        FakeAppServer fake;
        // The HTTP exchange itself succeeds; the refusal is only in the JSON body and must still
        // end as status -1 without storage.
        fake.server.setReply(u"/api/file/upload"_qs, FakeHttpServer::Reply::json(R"({"success":false,"code":5001})"));
        QSignalSpy toasts(&NoticeCenter::instance(), &NoticeCenter::toastRequested);
        // A real picture far below the size limit, so it passes the local checks and the refusal
        // comes from the server.
        QVERIFY(writeFile(path(u"a.png"_qs), pngOfSize(1000)));
        // The temporary FileUploadUtils lives until the end of the full expression, and so through
        // the whole wait.
        const ImgUrlBean bean = awaitUpload(
            FileUploadUtils({fake.http.get(), [] { return u"42"_qs; }}).uploadFile(path(u"a.png"_qs), u"a.png"_qs, {}));
        QCOMPARE(bean.status, -1);
        QVERIFY(!bean.storage);
        QCOMPARE(toasts.constLast().constFirst().toMap().value("message").toString(), u"上传失败"_qs);
    }

    void formParts_data()
    {
        QTest::addColumn<QString>("pickedName");
        QTest::addColumn<QString>("pickedMime");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("fileType");
        // A ready piece of JSON, quotes included, so that it can also be a bare null. Without a
        // known type the part's header says "application/octet-stream" while the detail says null.
        QTest::addColumn<QString>("mime");
        // The extension keeps the case in which it was picked, ".JPG", while the rest of the name
        // is replaced.
        QTest::addRow("photo.JPG") << "photo.JPG" << "image/jpeg" << "42_avatar.JPG" << "image/jpeg" << "\"image/jpeg\"";
        QTest::addRow("type from the path") << "photo.png" << "" << "42_avatar.png" << "image/png" << "\"image/png\"";
        QTest::addRow("no extension, no type") << "photo" << "" << "42_avatar" << "application/octet-stream"
                                               << "null";
    }
    // The parts "file" (named after the user) and "fileDetail", keys in order.
    void formParts()
    {
        QFETCH(QString, pickedName);
        QFETCH(QString, pickedMime);
        QFETCH(QString, fileName);
        QFETCH(QString, fileType);
        QFETCH(QString, mime);
        FakeAppServer fake;
        fake.serveAccounts();
        const QByteArray bytes = pngOfSize(200);
        // Stored under a different name than the picked one, so the expected file name shows that
        // pickedName is used and not the path. The extension stays, as the second row needs it to
        // find the type.
        const QString file = path(u"stored-" + pickedName);
        QVERIFY(writeFile(file, bytes));
        const UploaderResult result = awaitUpload(Uploader(
            {fake.http.get(),
                [] { return u"42"_qs; }}).uploadMobileFilesToBackEnd(file, pickedName, pickedMime));
        QVERIFY(result.success);
        QCOMPARE(result.url, std::optional<QString>(u"/static/avatar/u-1.jpg"_qs));

        const FakeHttpServer::Request request = fake.server.requestsTo(u"/api/file/upload"_qs).constFirst();
        const QByteArray contentType = request.header("content-type");
        QVERIFY(contentType.startsWith("multipart/form-data; boundary="));
        // The boundary is taken from the request's own header, because the expected body has to
        // repeat it. Each delimiter is that text with two dashes in front, and the last one has
        // two more behind.
        const QByteArray boundary = "--" + contentType.mid(contentType.indexOf('=') + 1);
        const QList<QByteArray> parts = request.body.split('\n');
        const QByteArray expected =
            boundary + "\r\ncontent-disposition: form-data; name=\"file\"; filename=\"" + fileName.toUtf8()
            + "\"\r\ncontent-type: " + fileType.toUtf8() + "\r\n\r\n" + bytes + "\r\n" + boundary
            + "\r\ncontent-disposition: form-data; name=\"fileDetail\"\r\n\r\n{\"fileName\":\"" + fileName.toUtf8()
            + "\",\"uploadCategory\":\"avatar\",\"duration\":0,\"aspectRatio\":0.0,\"mime\":" + mime.toUtf8()
            + "}\r\n" + boundary + "--\r\n";
        // Compares the whole body byte for byte, so the line ends, the order of the parts and
        // keys, and number forms such as 0 and 0.0 all count.
        QCOMPARE(request.body, expected);
    }

    void refusedBeforeSending_data()
    {
        // Selects how the file is made. Reading the FIFO would wait for a writer and /dev/zero
        // never ends, so those two rows would hang if the kind of file were not checked before its
        // content.
        QTest::addColumn<QString>("kind");
        QTest::addRow("text named .png") << "text";
        QTest::addRow("a PNG header over garbage") << "truncated";
        QTest::addRow("a FIFO named .png") << "fifo";
        QTest::addRow("a link to /dev/zero named .png") << "zero";
        QTest::addRow("a folder named .png") << "folder";
    }
    // Whatever its name says, only a regular file whose bytes are a picture
    // goes up; the rest is refused with "上传失败" before any request, and the
    // window keeps answering meanwhile (nothing is read on its thread).
    void refusedBeforeSending()
    {
        QFETCH(QString, kind);
        // Each row an hour after the last, so its toast is no repeat of the one before.
        static int rows = 0;
        // The counter is static because the method runs afresh for each row. The first row starts
        // one hour after the base time, the second two hours after it.
        FakeClock clock(1'700'000'000'000 + qint64(++rows) * 3'600'000);
        clock.passEveryWait();
        FakeAppServer fake;
        fake.serveAccounts();
        const QString file = path(u"picked-"_qs + kind + u".png"_qs);
        // The truncated PNG keeps 60 bytes: the signature and the header chunk take the first 33,
        // so the file still announces a size but lacks its picture data.
        if (kind == u"text")
            QVERIFY(writeFile(file, "just some text, no picture\n"));
        else if (kind == u"truncated")
            QVERIFY(writeFile(file, pngOfSize(1000).left(60)));
        else if (kind == u"fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        else if (kind == u"zero")
            QVERIFY(QFile::link(u"/dev/zero"_qs, file));
        else
            QVERIFY(QDir().mkpath(file));
        QSignalSpy toasts(&NoticeCenter::instance(), &NoticeCenter::toastRequested);
        // The timer fires only while this thread's event loop runs, so a rising count proves that
        // the thread is not blocked.
        int ticks = 0;
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
        ticker.start(1);
        const FileUploadUtils upload({fake.http.get(), [] { return u"42"_qs; }});
        // Kept in a variable and not awaited yet: the task is already under way, and the check on
        // ticks can turn the loop beside it.
        auto uploading = upload.uploadFile(file, u"face.png"_qs, u"image/png"_qs);
        // The loop turns while the file is looked at.
        QTRY_VERIFY_WITH_TIMEOUT(ticks > 0, 10000);
        const ImgUrlBean bean = awaitUpload(std::move(uploading));
        QCOMPARE(bean.status, -1);
        QVERIFY(!bean.storage);
        QCOMPARE(fake.server.requestsTo(u"/api/file/upload"_qs).size(), 0);
        // Exactly one, so the refusal is not reported a second time by another layer.
        QCOMPARE(toasts.size(), 1);
        QCOMPARE(toasts.constLast().constFirst().toMap().value("message").toString(), u"上传失败"_qs);
        // The compression refuses it the same way, off the window's thread.
        QVERIFY(!awaitUpload(ImageUtils::compressImg(file, path(u"copy-"_qs + kind + u".jpg"_qs))));
        // Calls the uploader directly, so the refusal must also hold without FileUploadUtils in
        // front of it.
        QVERIFY(!awaitUpload(Uploader({fake.http.get(), [] { return u"42"_qs; }})
                                 .uploadMobileFilesToBackEnd(file, u"face.png"_qs, u"image/png"_qs))
                     .success);
        // Counted again, because the direct call above could have sent a request after the first
        // count.
        QCOMPARE(fake.server.requestsTo(u"/api/file/upload"_qs).size(), 0);
    }

    // A name with a quote cannot end the part's header early.
    void quotedFileName()
    {
        // The quote becomes %22, the carriage return %0D and the line feed %0A. Left as they are,
        // the quote would close the file name and the line break would begin a new header line.
        const MultipartForm form = uploadForm("x", u"a\"b\r\n.jpg"_qs, u"avatar"_qs, std::nullopt);
        QVERIFY(form.body.contains("filename=\"a%22b%0D%0A.jpg\""));
    }
};

QY_REGISTER_TEST(TestUpload);
#include "tst_upload.moc"
