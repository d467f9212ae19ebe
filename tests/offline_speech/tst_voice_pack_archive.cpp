/*
 * Packs small tar.bz2 files and checks what extractTarBz2 leaves on disk. Good archives must
 * unpack completely; entries that point outside the folder, links, devices and reserved names are
 * skipped while the rest goes on; size limits, lack of disk space and damaged data make the whole
 * call fail. Each test works in its own folder below one temporary directory, with the model
 * folder two levels down, so that files landing beside it can be noticed. Most checks compare
 * directory listings with what was expected or was there before.
 */
#include "speech/voice_pack_archive.h"
#include "offline_speech_fixture.h"
#include "test_support.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace OfflineSpeechFixture;
using Entries = std::vector<Entry>;
// Lets a whole list of entries be a column type in the data tables below.
Q_DECLARE_METATYPE(Entries)

namespace {
// Every path under `dir`, relative, links included.
QStringList listing(const QString &dir)
{
    QStringList paths;
    // Hidden brings in names that start with a dot, and System brings in broken links and special
    // files, which would otherwise be left out unnoticed. Links are listed but not followed, so
    // the walk stays inside dir.
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        paths.append(QDir(dir).relativeFilePath(it.next()));
    // Directory order isn't defined, so the list is sorted to make comparisons stable.
    paths.sort();
    return paths;
}
} // namespace

class TestVoicePackArchive : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_root;    // holds the model folder and what lies next to it
    QString m_target;  // the model folder

private Q_SLOTS:
    void init()
    {
        // Runs before each test and each data row. The function name and row tag go into the path,
        // so files left by one row can't affect the next, although they all share m_dir.
        m_root = m_dir.path() + u'/' + QString::fromLatin1(QTest::currentTestFunction()) + u'_'
            + QString::fromLatin1(QTest::currentDataTag());
        // Two levels below m_root, so "../../secret" seen from here is m_root/secret, the file
        // that hostileEntries() watches.
        m_target = m_root + QStringLiteral("/models/ru");
        QVERIFY(QDir().mkpath(m_target));
    }

    void unpacksFilesAndFolders()
    {
        const QString archive = m_root + QStringLiteral("/pack.tar.bz2");
        // There is no entry for the espeak-ng-data folder, so the unpacker has to create missing
        // parents itself. The "./" step must vanish from the path, and the empty file must still
        // be created.
        QVERIFY(writeTarBz2(archive, {{Entry::Dir, "pack/"},
                                      {Entry::File, "pack/model.onnx", "MODEL"},
                                      {Entry::File, "pack/espeak-ng-data/phontab", QByteArray(70000, 'p')},
                                      {Entry::File, "pack/empty.txt", ""},
                                      {Entry::File, "pack/./tokens.txt", "a 0\n"}}));
        const VoicePackArchive::Result result = VoicePackArchive::extractTarBz2(archive, m_target);
        QVERIFY2(result.success, qPrintable(result.error));
        QCOMPARE(result.skipped, QStringList());
        QCOMPARE(readAll(m_target + QStringLiteral("/pack/model.onnx")), QByteArray("MODEL"));
        QCOMPARE(readAll(m_target + QStringLiteral("/pack/espeak-ng-data/phontab")), QByteArray(70000, 'p'));
        QVERIFY(QFileInfo(m_target + QStringLiteral("/pack/empty.txt")).isFile());
        QCOMPARE(readAll(m_target + QStringLiteral("/pack/tokens.txt")), QByteArray("a 0\n"));
    }

    void hostileEntries_data()
    {
        QTest::addColumn<Entries>("entries");
        QTest::addColumn<QStringList>("inside");   // what the model folder holds afterwards
        QTest::addColumn<int>("skipped");
        // Placed after the bad entries, this file shows that skipping one doesn't end the
        // unpacking.
        const Entry keep{Entry::File, "ok.txt", "fine"};
        QTest::addRow("parent step") << Entries{{Entry::File, "../x", "evil"}, keep} << QStringList{u"ok.txt"_qs} << 1;
        // From models/ru, "a/.." leads back to the folder and the two further steps lead up to
        // m_root, so the file would land at m_root/x.
        QTest::addRow("deep parent steps") << Entries{{Entry::File, "a/../../../x", "evil"}, keep}
                                           << QStringList{u"ok.txt"_qs} << 1;
        QTest::addRow("absolute name") << Entries{{Entry::File, "/etc/x", "evil"}, keep} << QStringList{u"ok.txt"_qs} << 1;
        // Only the link is skipped. The file after it then gets an ordinary folder named "out", so
        // "out/x" lies inside the model folder and not where the link pointed.
        QTest::addRow("symlink out, then a file through it")
            << Entries{{Entry::Symlink, "out", {}, "../../"}, {Entry::File, "out/x", "through"}, keep}
            << QStringList{u"ok.txt"_qs, u"out"_qs, u"out/x"_qs} << 1;
        QTest::addRow("hard link") << Entries{{Entry::Hardlink, "hard", {}, "../../secret"}, keep}
                                   << QStringList{u"ok.txt"_qs} << 1;
        QTest::addRow("device") << Entries{{Entry::CharDevice, "null"}, keep} << QStringList{u"ok.txt"_qs} << 1;
        // These are ordinary files, refused only because the call below passes their names as
        // reserved; hence two skipped.
        QTest::addRow("archive and marker names") << Entries{{Entry::File, "model.tar.bz2", "x"}, {Entry::File, ".ok", "ok"}, keep}
                                                  << QStringList{u"ok.txt"_qs} << 2;
        // A parent step is allowed as long as the resolved path stays inside. Nothing is made for
        // "a", only b.txt.
        QTest::addRow("inner parent step that stays inside")
            << Entries{{Entry::File, "a/../b.txt", "b"}} << QStringList{u"b.txt"_qs} << 0;
    }
    void hostileEntries()
    {
        QFETCH(Entries, entries);
        const QString secret = m_root + QStringLiteral("/secret");
        // Creates an empty file, so any text written through a link would show up when it is read
        // back.
        QVERIFY(QFile(secret).open(QIODevice::WriteOnly));
        const QString archive = m_root + QStringLiteral("/hostile.tar.bz2");
        QVERIFY(writeTarBz2(archive, entries));
        // Taken after the secret and the archive were written, so both belong to the expected
        // state.
        const QStringList outsideBefore = listing(m_root);

        const VoicePackArchive::Result result =
            VoicePackArchive::extractTarBz2(archive, m_target, {u"model.tar.bz2"_qs, u".ok"_qs});
        QVERIFY2(result.success, qPrintable(result.error));
        QTEST(int(result.skipped.size()), "skipped");
        QTEST(listing(m_target), "inside");
        // Nothing appeared or changed next to the model folder, links included.
        QStringList outsideAfter = listing(m_root);
        // The trailing slash removes only what is inside the model folder; the entry "models/ru"
        // itself stays in both lists.
        outsideAfter.removeIf([](const QString &p) { return p.startsWith(u"models/ru/"); });
        QStringList before = outsideBefore;
        before.removeIf([](const QString &p) { return p.startsWith(u"models/ru/"); });
        QCOMPARE(outsideAfter, before);
        QVERIFY(!QFileInfo::exists(QStringLiteral("/etc/x")));
        QCOMPARE(readAll(secret), QByteArray());
        // A link made inside the model folder wouldn't change the lists compared above, so each
        // path is checked on its own.
        for (const QString &path : listing(m_target))
            QVERIFY2(!QFileInfo(m_target + u'/' + path).isSymLink(), qPrintable(path));
    }

    void hugeEntryStopsTheUnpacking_data()
    {
        QTest::addColumn<qint64>("maxEntry");
        QTest::addColumn<qint64>("maxTotal");
        // A value of 1 means "keep the default limit", so each row tests one limit. Here a single
        // file of 80 KiB is over 64 KiB.
        QTest::addRow("one entry too large") << qint64(64 * 1024) << qint64(1);
        // Each file of 80 KiB passes alone, but together they make 160 KiB, over the 100 KiB
        // allowed.
        QTest::addRow("all entries too large together") << qint64(1) << qint64(100 * 1024);
    }
    void hugeEntryStopsTheUnpacking()
    {
        QFETCH(qint64, maxEntry);
        QFETCH(qint64, maxTotal);
        const QString archive = m_root + QStringLiteral("/huge.tar.bz2");
        // Compresses to almost nothing but unpacks to far more than allowed.
        QVERIFY(writeTarBz2(archive, {{Entry::File, "a.bin", QByteArray(80 * 1024, '\0')},
                                      {Entry::File, "b.bin", QByteArray(80 * 1024, '\0')}}));
        VoicePackArchive::Limits limits;
        limits.maxEntryBytes = maxEntry > 1 ? maxEntry : limits.maxEntryBytes;
        limits.maxTotalBytes = maxTotal > 1 ? maxTotal : limits.maxTotalBytes;
        const VoicePackArchive::Result result = VoicePackArchive::extractTarBz2(archive, m_target, {}, limits);
        QVERIFY(!result.success);
        QVERIFY2(result.error.contains(u"过大"), qPrintable(result.error));
    }

    // A failed unpack takes back what it wrote: the folder is as it was.
    void failedUnpackLeavesNothing_data()
    {
        QTest::addColumn<qint64>("keepFree");
        QTest::addColumn<QString>("error");
        // 64 MiB of zeros pack into a few hundred bytes: far more than a
        // thousand times what was read, long before the end.
        QTest::addRow("a bomb") << qint64(-1) << "解压后的大小与压缩包不符";
        // 1 << 60 bytes is one EiB, more free space than a test machine will have, so this row
        // fails for lack of room.
        QTest::addRow("no room on the disk") << (qint64(1) << 60) << "磁盘空间不足";
    }
    void failedUnpackLeavesNothing()
    {
        QFETCH(qint64, keepFree);
        QFETCH(QString, error);
        const QString archive = m_root + QStringLiteral("/bomb.tar.bz2");
        // The folder and the small file come before the bomb, so there is something already
        // unpacked that has to be removed again.
        QVERIFY(writeTarBz2(archive, {{Entry::Dir, "pack/"},
                                      {Entry::File, "pack/tokens.txt", "a 0\n"},
                                      {Entry::File, "pack/sub/model.onnx", {}, {}, qint64(64) << 20}}));
        // Noted beforehand because the folder itself must come back with the same permissions, not
        // just empty.
        const QFile::Permissions before = QFileInfo(m_target).permissions();
        VoicePackArchive::Limits limits;
        limits.keepFreeBytes = keepFree;
        const VoicePackArchive::Result result = VoicePackArchive::extractTarBz2(archive, m_target, {}, limits);
        QVERIFY(!result.success);
        QCOMPARE(result.error, error);
        QCOMPARE(listing(m_target), QStringList());
        QCOMPARE(QFileInfo(m_target).permissions(), before);
        // Its folder was made by the unpack too, once: gone with it.
        const QString fresh = m_root + QStringLiteral("/models/fresh");
        // The model folder existed before the call and is kept, while this one didn't exist and
        // must be gone altogether.
        QVERIFY(!VoicePackArchive::extractTarBz2(archive, fresh, {}, limits).success);
        QVERIFY(!QFileInfo::exists(fresh));
    }

    // Bytes that do not compress at the start earn no credit for a bomb
    // behind them: the ratio holds within each window of output too.
    void bombBehindAnIncompressibleHead()
    {
        const QString archive = m_root + QStringLiteral("/late-bomb.tar.bz2");
        QByteArray noise(8 << 20, Qt::Uninitialized);
        // A fixed seed gives the same noise on each run. The top byte is used because the low bits
        // of such a generator repeat after short cycles.
        quint32 seed = 11;
        for (char &byte : noise) {
            seed = seed * 1664525u + 1013904223u;
            byte = char(seed >> 24);
        }
        QVERIFY(writeTarBz2(archive, {{Entry::File, "pack/noise.bin", noise},
                                      {Entry::File, "pack/model.onnx", {}, {}, qint64(64) << 20}}));
        VoicePackArchive::Limits limits;
        limits.keepFreeBytes = -1;
        // Over the whole archive the bomb stays under ten times what was read.
        limits.maxExpansion = 10;
        // The output is 8 MiB of noise and 64 MiB of zeros, so a limit on the total alone would
        // see about 72 / 8 = 9 and let it pass. A window of 4 MiB fits wholly inside the zeros,
        // where hardly any input is read for a lot of output.
        limits.ratioWindowBytes = 4 << 20;
        const VoicePackArchive::Result result = VoicePackArchive::extractTarBz2(archive, m_target, {}, limits);
        QVERIFY(!result.success);
        QCOMPARE(result.error, u"解压后的大小与压缩包不符"_qs);
        QCOMPARE(listing(m_target), QStringList());
    }

    void damagedArchiveFails_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addRow("not an archive") << QByteArray("this is no bzip2 data at all");
        // A file of no bytes must be reported as an error, not taken for an archive without
        // entries.
        QTest::addRow("empty file") << QByteArray();
    }
    void damagedArchiveFails()
    {
        QFETCH(QByteArray, bytes);
        const QString archive = m_root + QStringLiteral("/damaged.tar.bz2");
        QFile file(archive);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        const VoicePackArchive::Result result = VoicePackArchive::extractTarBz2(archive, m_target);
        QVERIFY(!result.success);
        QVERIFY(!result.error.isEmpty());
    }

    void truncatedArchiveFails()
    {
        const QByteArray whole = readAll(packPath(u"good.tar.bz2"_qs));
        // If the sample pack couldn't be read, its half would be empty and would fail for the
        // wrong reason, so the size is checked first.
        QVERIFY(whole.size() > 1000);
        const QString archive = m_root + QStringLiteral("/cut.tar.bz2");
        QFile file(archive);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The first half begins as a valid archive, so this error can only be found while reading
        // on, unlike the bytes in damagedArchiveFails().
        file.write(whole.left(whole.size() / 2));
        file.close();
        const VoicePackArchive::Result result = VoicePackArchive::extractTarBz2(archive, m_target);
        QVERIFY(!result.success);
    }
};

QY_REGISTER_TEST(TestVoicePackArchive);
#include "tst_voice_pack_archive.moc"
