/*
 * Tests command line handling at two levels. The parse rows call the parser directly and compare
 * the action it picks and a part of its output, with the strict flag on or off; the flag decides
 * whether options meant for Qt and surplus links are tolerated. The program rows start the built
 * executable in a cut-off environment and check its exit code and which stream the text goes to.
 */
#include "app/command_line.h"
#include "test_paths.h"
#include "test_support.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// Needed to use the enum as a column type and to fetch it back in the test.
Q_DECLARE_METATYPE(CommandLine::Action)

namespace {
// A fixed version handed to the parser, so the version row can match the printed line exactly.
const QString version = QStringLiteral("1.2.3");
} // namespace

// What a start makes of its command line, and the built program with it:
// help and version print and end, an unknown option is an error, a link runs.
class TestCommandLine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parse_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("strict");
        QTest::addColumn<CommandLine::Action>("action");
        QTest::addColumn<QString>("output"); // a part of it
        using A = CommandLine::Action;
        // An empty expected output is contained in any text, so the rows that run check the action
        // alone.
        QTest::addRow("nothing") << QStringList{} << true << A::Run << QString();
        QTest::addRow("a link") << QStringList{u"queyan://dictionary?q=мама"_qs} << true << A::Run << QString();
        QTest::addRow("shared text") << QStringList{u"--shared-text"_qs, u"你好"_qs} << true << A::Run << QString();
        QTest::addRow("shared text with =") << QStringList{u"--shared-text=你好"_qs} << true << A::Run << QString();
        QTest::addRow("--help") << QStringList{u"--help"_qs} << true << A::Print << u"用法：queyan"_qs;
        // Help wins over the link. The row looks for an option's name, which shows that the usage
        // text lists it.
        QTest::addRow("-h beside a link") << QStringList{u"queyan://x"_qs, u"-h"_qs} << true << A::Print
                                          << u"--shared-text"_qs;
        // Includes the line break, so nothing may follow the number on its line.
        QTest::addRow("--version") << QStringList{u"--version"_qs} << true << A::Print << u"雀言坊 1.2.3\n"_qs;
        QTest::addRow("-v") << QStringList{u"-v"_qs} << true << A::Print << u"雀言坊 1.2.3"_qs;
        // Help also wins over an option that would be an error by itself, whichever comes first.
        QTest::addRow("help beside an unknown option") << QStringList{u"--bogus"_qs, u"--help"_qs} << false
                                                        << A::Print << u"用法"_qs;
        QTest::addRow("unknown option") << QStringList{u"--bogus"_qs} << true << A::Fail << u"未知选项：--bogus"_qs;
        QTest::addRow("unknown short option") << QStringList{u"-x"_qs} << true << A::Fail << u"未知选项：-x"_qs;
        // Without strict, a Qt option and its separate value pass, although the parser does not
        // know them; Qt has yet to take them out of the list.
        QTest::addRow("Qt's own before Qt took them") << QStringList{u"-platform"_qs, u"xcb"_qs} << false << A::Run
                                                       << QString();
        // Mixes an option that has a value, one that has none and a real link, so neither the
        // value nor the link may be taken for an error.
        QTest::addRow("Qt's own beside a link") << QStringList{u"-qwindowgeometry"_qs, u"700x800+0+0"_qs,
                                                               u"-reverse"_qs, u"queyan://x"_qs}
                                                << false << A::Run << QString();
        // Being lenient covers Qt's own options only: the message names --bogus, not -platform.
        QTest::addRow("unknown before Qt took its own") << QStringList{u"-platform"_qs, u"xcb"_qs, u"--bogus"_qs}
                                                         << false << A::Fail << u"未知选项：--bogus"_qs;
        // The same two links fail in the last row, where only strict differs.
        QTest::addRow("two links wait for Qt") << QStringList{u"queyan://a"_qs, u"queyan://b"_qs} << false << A::Run
                                               << QString();
        QTest::addRow("shared text without its text") << QStringList{u"--shared-text"_qs} << true << A::Fail
                                                       << u"queyan：命令行有误"_qs;
        QTest::addRow("two links") << QStringList{u"queyan://a"_qs, u"queyan://b"_qs} << true << A::Fail
                                   << u"只能给一个链接"_qs;
    }
    void parse()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, strict);
        QFETCH(CommandLine::Action, action);
        QFETCH(QString, output);
        // The parser expects the program's name as the first argument, as main receives it; the
        // rows leave it out.
        const CommandLine line = CommandLine::parse(QStringList{u"queyan"_qs} + arguments, version, strict);
        QCOMPARE(line.action, action);
        QVERIFY2(line.output.contains(output), qPrintable(line.output));
        // Whatever the mistake, the message must also tell the user how to get help.
        if (action == CommandLine::Action::Fail)
            QVERIFY(line.output.contains(u"queyan --help"_qs));
    }

    // The program prints and ends without opening a window, even where no
    // display is.
    void theProgram_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        // The columns for the two streams hold a part of the text. An empty one matches anything,
        // so it does not prove that the stream stayed silent.
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        QTest::addRow("--help") << QStringList{u"--help"_qs} << 0 << u"用法：queyan"_qs << QString();
        QTest::addRow("--version") << QStringList{u"--version"_qs} << 0 << u"雀言坊 "_qs << QString();
        // A usage error ends with 2 and is written to the error stream, while help and version end
        // with 0 on standard output.
        QTest::addRow("an unknown option") << QStringList{u"--bogus"_qs} << 2 << QString() << u"未知选项：--bogus"_qs;
    }
    void theProgram()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);
        QTemporaryDir home;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Data, cache, configuration and runtime files of the started program go into the
        // temporary directory, so the test neither reads nor changes those of the user running it.
        // The directory is removed when the test returns.
        for (const char *variable : {"XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR"})
            env.insert(QString::fromLatin1(variable), home.path());
        env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        // A display it cannot reach: an application object would abort the start.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        // In a build with AddressSanitizer a leak report at exit would change the exit code
        // compared below. Other builds ignore the variable.
        env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        QProcess program;
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(QUEYAN_PROGRAM), arguments);
        // False on a timeout and also if the program could not be started.
        QVERIFY(program.waitForFinished(30000));
        // Comes before the exit code, which means something only after a normal exit; a crash is
        // reported as such.
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), exitCode);
        // The streams are read apart, so a message sent to the wrong one fails its row.
        const QString stdOut = QString::fromLocal8Bit(program.readAllStandardOutput());
        const QString stdErr = QString::fromLocal8Bit(program.readAllStandardError());
        QVERIFY2(stdOut.contains(out), qPrintable(stdOut));
        QVERIFY2(stdErr.contains(err), qPrintable(stdErr));
    }
};

QY_REGISTER_TEST(TestCommandLine);
#include "tst_command_line.moc"
