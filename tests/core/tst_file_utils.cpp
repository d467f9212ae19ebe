/*
 * Tests how files are sorted into images and videos, where their compressed copies go, and what
 * clearing the app directory may delete. The clearing test first puts an open preferences store,
 * an open log, a nested folder and a link to an outside folder in place, clears once, then checks
 * that the disposable entries are gone and that the store and log still work.
 */
#include "base/file_utils.h"
#include "base/sp_service.h"
#include "fake_clock.h"
#include "logging/log_utils.h"
#include "logging/log_write_utils.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QTest>

class TestFileUtils : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void mediaKinds_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("image");
        QTest::addColumn<bool>("video");
        QTest::addColumn<QString>("compressedName"); // empty: unsupported
        // The new name keeps what comes before the first dot, so "a.b.webp" becomes "a.png"; webp
        // is turned into png.
        QTest::addRow("webp") << "/x/a.b.webp" << true << false << "compressImgDir/a.png";
        // The suffix is matched without regard to case, and a JPEG keeps its name and suffix as
        // written.
        QTest::addRow("jpeg caps") << "/x/PHOTO.JPEG" << true << false << "compressImgDir/PHOTO.JPEG";
        QTest::addRow("mov") << "/x/clip.MOV" << false << true << "compressVideoDir/clip.mp4";
        QTest::addRow("text") << "/x/notes.txt" << false << false << "";
    }

    void mediaKinds()
    {
        QFETCH(QString, path);
        QFETCH(bool, image);
        QFETCH(bool, video);
        QFETCH(QString, compressedName);
        QCOMPARE(FileUtils::isImage(path), image);
        QCOMPARE(FileUtils::isVideo(path), video);
        const Result<QString> target = FileUtils::getCompressFilePath(path);
        // An empty expected name marks an unsupported file, which must give an error instead of a
        // path.
        if (compressedName.isEmpty()) {
            QVERIFY(!target);
            QCOMPARE(target.error(), u"不支持的文件格式"_qs);
        } else {
            QCOMPARE(target.value(), FileUtils::getAppDirectory() + u'/' + compressedName);
            // Asking for the path must also leave its folder in place, ready for writing.
            QVERIFY(QFileInfo(target.value()).dir().exists());
        }
    }

    void clearingSparesStoreOpenLogAndOutside()
    {
        FakeClock clock;
        const QString appDir = FileUtils::getAppDirectory();
        SpService sp;
        QVERIFY(sp.init());
        sp.setString(QStringLiteral("keep"), QStringLiteral("me"));
        // Writes an entry first, so that there is an open log file whose path can be noted.
        LogUtils::printLog(QStringLiteral("T"), QStringLiteral("open log"), {}, LogLevel::Debug, true);
        const QString openLog = LogWriteUtils::getIns().logFilePath();

        QDir().mkpath(appDir + u"/compressImgDir/deep");
        // Opening for writing creates the empty file; the temporary object closes it at the end of
        // the statement.
        QFile(appDir + u"/compressImgDir/deep/x.png").open(QIODevice::WriteOnly);
        const QString outside = TestSupport::sandboxRoot() + u"/outside";
        QDir().mkpath(outside);
        QFile(outside + u"/precious.txt").open(QIODevice::WriteOnly);
        // If clearing followed this link as a folder, it would delete the file outside the app
        // directory.
        QVERIFY(QFile::link(outside, appDir + u"/link-to-outside"));

        FileUtils::clearExternalCache();

        QVERIFY(!QFileInfo::exists(appDir + u"/compressImgDir"));
        // Asks about the link itself; an existence check would follow it and answer for its
        // target.
        QVERIFY(!QFileInfo(appDir + u"/link-to-outside").isSymLink());
        QVERIFY(QFile::exists(outside + u"/precious.txt"));
        QVERIFY(QFile::exists(openLog));
        QVERIFY(QFile::exists(sp.databasePath()));
        QCOMPARE(sp.getString(QStringLiteral("keep")), u"me"_qs);
        // The log keeps going into the same file.
        LogUtils::printLog(QStringLiteral("T"), QStringLiteral("after clear"), {}, LogLevel::Debug, true);
        QCOMPARE(LogWriteUtils::getIns().logFilePath(), openLog);
        // Reads the file back by its path. On Unix an open handle to a deleted file still accepts
        // writes, so an unchanged path alone would not prove that the entry arrived.
        QVERIFY(TestSupport::readFile(openLog).contains(u"after clear"_qs));
    }
};

QY_REGISTER_TEST(TestFileUtils);
#include "tst_file_utils.moc"
