/*
 * Starts the built program once per data row in a temporary home, then walks the folders it wrote
 * and lists every entry whose mode is not 0700 for folders or 0600 for files. A second test calls
 * Paths::ownFolder directly on folders prepared in different states and checks its answer, the
 * resulting modes and which entries survive. Both tests build their open folders with makeOpen and
 * read modes back through modeOf, so expected and actual values are compared as raw permission
 * bits. Each run works below its own QTemporaryDir, so rows share no state.
 */
#include "platform/paths.h"
#include "test_paths.h"
#include "test_support.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace PrivateFilesTest {
// The mode of the entry itself: lstat does not follow a symbolic link. A path that can't be read
// gives 0, which equals none of the expected modes, so a missing file fails a comparison instead
// of passing it. The mask keeps the setuid, setgid and sticky bits, so 01700 does not count as
// 0700.
mode_t modeOf(const QString &path)
{
    struct stat entry {};
    return ::lstat(QFile::encodeName(path).constData(), &entry) == 0 ? entry.st_mode & 07777 : 0;
}

// Opening a file this way creates it empty, or empties one that is there.
bool makeOpen(const QString &path, bool folder)
{
    if (folder ? !QDir().mkpath(path) : !QFile(path).open(QIODevice::WriteOnly))
        return false;
    // Creation goes through the umask (0777 under 022 becomes 0755), while chmod sets the bits
    // exactly. Only the last folder of the path is opened; parents made by mkpath keep the umask's
    // mode.
    return ::chmod(QFile::encodeName(path).constData(), folder ? 0777 : 0666) == 0;
}

// Every folder and file under `root` that is not the user's alone, with its mode.
QStringList notPrivate(const QString &root)
{
    QStringList found;
    // The iterator returns only what lies below the root, so the root is checked by itself. A
    // missing root is reported with mode 0.
    if (modeOf(root) != 0700)
        found.append(root + u' ' + QString::number(modeOf(root), 8));
    // Without Hidden and System, dot files and special entries such as sockets would be passed
    // over unchecked.
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        // On Linux a link's own mode is 0777 whatever it points to, so it says nothing about
        // access.
        if (info.isSymLink())
            continue;
        const mode_t mode = modeOf(path);
        if (mode != (info.isDir() ? 0700 : 0600))
            found.append(QDir(root).relativeFilePath(path) + u' ' + QString::number(mode, 8));
    }
    return found;
}
} // namespace PrivateFilesTest

using namespace PrivateFilesTest;

// The program's folders and files are its user's alone, whatever the umask
// it starts under, and a folder left open to others is closed or not used.
class TestPrivateFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The built program under umask 000, in fresh folders and over folders
    // an earlier run left open to everyone (a clip and a backup writable to
    // all among them).
    void programUnderAnOpenUmask_data()
    {
        QTest::addColumn<bool>("leftOpen");
        QTest::addRow("a first start") << false;
        QTest::addRow("folders left open") << true;
    }
    void programUnderAnOpenUmask()
    {
        QFETCH(bool, leftOpen);
        QTemporaryDir home;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *variable : {"XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR"}) {
            const QString dir = home.path() + u'/' + QString::fromLatin1(variable).toLower();
            env.insert(QString::fromLatin1(variable), dir);
        }
        // On a first start the program makes the data and cache folders' parents too.
        const QString dataHome = home.path() + u"/xdg_data_home";
        const QString cacheHome = home.path() + u"/xdg_cache_home";
        // The null entries stand for the data and cache parents on a first start, which have to be
        // absent when the program begins.
        for (const char *made : {"xdg_config_home", "xdg_runtime_dir", leftOpen ? "xdg_data_home" : nullptr,
                                 leftOpen ? "xdg_cache_home" : nullptr}) {
            if (!made)
                continue;
            const QString dir = home.path() + u'/' + QLatin1String(made);
            QDir().mkpath(dir);
            // notPrivate checks the data and cache parents too, and mkpath alone could leave them
            // at 0755.
            QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
        const QString data = dataHome + u"/queyan";
        const QString cache = cacheHome + u"/queyan";
        if (leftOpen) {
            for (const QString &folder : QStringList{data, data + u"/tts_cache", data + u"/sherpa_tts/models/zh",
                                                     cache, cache + u"/image_cache"})
                QVERIFY(makeOpen(folder, true));
            for (const QString &file : QStringList{data + u"/tts_cache/0123456789abcdef0123456789abcdef.mp3",
                                                   data + u"/tts_settings_backup.json", cache + u"/image_cache/picture"})
                QVERIFY(makeOpen(file, false));
        }

        TestSupport::keepProgramLocal(env);

        QProcess program;
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Runs in the child between fork and exec, so the test's own umask stays as it was. Under
        // umask 0 a file created with 0666 keeps 0666 unless the program narrows it.
        program.setChildProcessModifier([] { ::umask(0); });
        program.start(QStringLiteral(QUEYAN_PROGRAM));
        QVERIFY(program.waitForStarted());
        const QString store = data + u"/preferences.sqlite";
        // SQLite keeps the -wal file beside a database in use in WAL mode, so its presence shows
        // that the store is open. The second after it leaves time for other startup files to
        // appear.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(store + u"-wal"), 60000);
        QTest::qWait(1000);
        ::kill(pid_t(program.processId()), SIGTERM);
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitCode(), 0);

        QVERIFY(QFileInfo::exists(store));
        QVERIFY(QFileInfo(cache + u"/log").isDir());
        const QStringList open = notPrivate(dataHome) + notPrivate(cacheHome);
        QVERIFY2(open.isEmpty(), qPrintable(open.join(u", ")));
    }

    // A folder of clips or voice models: made private, closed when an earlier
    // run left it open, refused when it is not the user's.
    void ownFolder_data()
    {
        // "setUp" selects the branch that prepares the folder, "used" is the answer expected from
        // ownFolder, and an empty "warning" means that no message is awaited.
        QTest::addColumn<QString>("setUp");
        QTest::addColumn<bool>("used");
        QTest::addColumn<QString>("warning");
        QTest::addRow("missing: made") << "missing" << true << QString();
        QTest::addRow("private already") << "private" << true << QString();
        QTest::addRow("left open: closed, entries kept") << "open" << true << QString();
        QTest::addRow("left open, another user's clip in it: removed") << "planted" << true << QString();
        QTest::addRow("another user's folder: not used") << "foreign" << false << u"目录不属于当前用户"_qs;
        QTest::addRow("a file where the folder goes") << "file" << false << u"目录无法创建"_qs;
    }
    void ownFolder()
    {
        QFETCH(QString, setUp);
        QFETCH(bool, used);
        QFETCH(QString, warning);
        const bool needsOtherUser = setUp == u"foreign" || setUp == u"planted";
        if (needsOtherUser && ::geteuid() != 0)
            QSKIP("giving a file to another user needs root");
        QTemporaryDir root;
        const QString folder = root.path() + u"/tts_cache";
        const QString clip = folder + u"/clip.mp3";
        const QString nested = folder + u"/models/zh/model.onnx";
        if (setUp == u"private") {
            QVERIFY(QDir().mkpath(folder));
            QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0700) == 0);
        } else if (setUp == u"open" || setUp == u"planted" || setUp == u"foreign") {
            // Each level is opened by its own call, because one call for the deepest path would
            // leave the levels above it at the umask's mode.
            QVERIFY(makeOpen(folder, true));
            QVERIFY(makeOpen(folder + u"/models", true));
            QVERIFY(makeOpen(folder + u"/models/zh", true));
            QVERIFY(makeOpen(clip, false));
            QVERIFY(makeOpen(nested, false));
        } else if (setUp == u"file") {
            QVERIFY(makeOpen(folder, false));
        }
        const QString planted = folder + u"/planted.mp3";
        if (setUp == u"planted") {
            QVERIFY(makeOpen(planted, false));
            // The folder still belongs to the test's user and only this entry has another owner,
            // unlike "foreign", where the folder itself changes hands.
            QVERIFY(::chown(QFile::encodeName(planted).constData(), 65534, 65534) == 0);
        }
        if (setUp == u"foreign")
            QVERIFY(::chown(QFile::encodeName(folder).constData(), 65534, 65534) == 0);
        // Taken before the call to show that a refusal leaves the mode alone: 0777 for the foreign
        // folder, 0666 for the file in its place.
        const mode_t before = modeOf(folder);
        // Has to be registered before the call that warns. Qt Test also fails the row if the
        // awaited message never comes.
        if (!warning.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));

        QCOMPARE(Paths::ownFolder(folder), used);
        if (!used) {
            QCOMPARE(modeOf(folder), before);
            return;
        }
        QCOMPARE(modeOf(folder), mode_t(0700));
        QVERIFY(!QFileInfo::exists(planted));
        // Only these rows have entries of the user's own. As modeOf gives 0 for a missing path,
        // the comparisons also prove that the clip and the nested model were kept.
        if (setUp == u"open" || setUp == u"planted") {
            QCOMPARE(modeOf(clip), mode_t(0600));
            QCOMPARE(modeOf(nested), mode_t(0600));
            QCOMPARE(modeOf(folder + u"/models/zh"), mode_t(0700));
        }
    }
};

QY_REGISTER_TEST(TestPrivateFiles);
#include "tst_private_files.moc"
