#include "speech/qt_speech_synthesizer.h"
#include "speech/tts_engine_factory.h"
#include "speech_fixture.h"

#include <QLocale>
#include <QSignalSpy>
#include <QTest>

#include <QCoroTask>

#include <csignal>
#include <sys/types.h>

using namespace SpeechFixture;

namespace {
// The speech server starts and lists its voices on real time: on two busy
// cores that took 34 s.
constexpr int spokenWithinMs = 2 * TestSupport::patienceMs;

// The speech server that the synthesiser started for this test, by its pid file.
pid_t speechServerPid()
{
    const QString file =
        qEnvironmentVariable("XDG_RUNTIME_DIR") + u"/speech-dispatcher/pid/speech-dispatcher.pid";
    return pid_t(TestSupport::readFile(file).trimmed().toInt());
}

bool stopSpeechServer()
{
    const pid_t pid = speechServerPid();
    if (pid <= 0 || ::kill(pid, SIGTERM) != 0)
        return false;
    for (int waited = 0; waited < 5000; waited += 50) {
        if (::kill(pid, 0) != 0)
            return true;
        QThread::msleep(50);
    }
    ::kill(pid, SIGKILL);
    return true;
}
// The program's own default locale, Chinese, for one test.
struct ChineseDefaultLocale
{
    const QLocale before;
    ChineseDefaultLocale() { QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China)); }
    ~ChineseDefaultLocale() { QLocale::setDefault(before); }
};
} // namespace

// The real synthesiser through speech-dispatcher, on a private sound server.
class TestSystemSpeech : public QObject
{
    Q_OBJECT

    PrivateAudioServer m_audio;

    static void speaks(QtSpeechSynthesizer &speech, const QString &language, const QString &text)
    {
        QVERIFY2(QCoro::waitFor(speech.setLanguage(language)), qPrintable(language));
        QSignalSpy completed(&speech, &SystemSpeechSynthesizer::completed);
        QSignalSpy started(&speech, &SystemSpeechSynthesizer::started);
        QCOMPARE(QCoro::waitFor(speech.speak(text)), 1);
        QVERIFY(completed.wait(spokenWithinMs));
        QCOMPARE(started.size(), 1);
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (const QString why = m_audio.start(); !why.isEmpty())
            QSKIP(qPrintable(why));
        if (QStandardPaths::findExecutable(QStringLiteral("speech-dispatcher")).isEmpty())
            QSKIP("speech-dispatcher is not installed (tools/install-deps.sh)");
        // The synthesiser starts a server of its own in this test's runtime folder.
        qunsetenv("SPEECHD_ADDRESS");
    }
    void cleanupTestCase() { stopSpeechServer(); }

    void speaksRuzezonAndChinese()
    {
        QtSpeechSynthesizer speech;
        const QStringList languages = QCoro::waitFor(speech.languages());
        QVERIFY2(languages.contains(u"ru-RU"_qs), qPrintable(languages.join(u' ')));
        QVERIFY(languages.contains(u"zh-CN"_qs)); // Mandarin, reached by its voice
        QVERIFY(QCoro::waitFor(speech.isLanguageAvailable(u"ru-RU"_qs)));
        speech.setSpeechRate(0.2);
        speech.setPitch(1.1);
        speaks(speech, u"ru-RU"_qs, u"Привет, как дела?"_qs);
        speaks(speech, u"zh-CN"_qs, u"你好，世界"_qs);
        QVERIFY(!QCoro::waitFor(speech.setLanguage(u"xx-YY"_qs)));
    }

    void aDeadServerMeansANewConnection()
    {
        QtSpeechSynthesizer speech;
        speaks(speech, u"ru-RU"_qs, u"Раз"_qs);
        QVERIFY(stopSpeechServer());
        speaks(speech, u"ru-RU"_qs, u"Два"_qs);
    }

    // Let go between words, it is made again by the next one and finds the
    // Mandarin voice again; an object being made or a word under way is kept.
    void madeAgainAfterLettingGo()
    {
        QtSpeechSynthesizer speech;
        QCoro::Task<QStringList> listing = speech.languages();
        speech.release();
        QVERIFY(QCoro::waitFor(std::move(listing)).contains(u"zh-CN"_qs));
        speech.setSpeechRate(0.3);
        speech.release();
        speaks(speech, u"zh-CN"_qs, u"你好"_qs);

        QVERIFY(QCoro::waitFor(speech.setLanguage(u"ru-RU"_qs)));
        QSignalSpy completed(&speech, &SystemSpeechSynthesizer::completed);
        QCOMPARE(QCoro::waitFor(speech.speak(u"Доброе утро"_qs)), 1);
        speech.release();
        QVERIFY(completed.wait(spokenWithinMs));
        speech.release();
        speaks(speech, u"ru-RU"_qs, u"Раз"_qs);
    }

    // The server may have no voice for the program's locale: the object
    // starts with a configuration error and speaks all the same.
    void speaksUnderTheProgramsLocale()
    {
        const ChineseDefaultLocale chinese;
        QtSpeechSynthesizer speech;
        QVERIFY(QCoro::waitFor(speech.languages()).contains(u"ru-RU"_qs));
        speaks(speech, u"ru-RU"_qs, u"Спасибо"_qs);
        speaks(speech, u"zh-CN"_qs, u"谢谢"_qs);
    }

    void factoryFindsTheSystemEngineAvailable()
    {
        const ChineseDefaultLocale chinese;
        TtsEngineFactory factory;
        factory.start();
        QTRY_VERIFY_WITH_TIMEOUT(factory.isSystemTtsChecked(), spokenWithinMs);
        QVERIFY(factory.isSystemTtsAvailable());
        factory.close();
    }
};

QY_REGISTER_TEST(TestSystemSpeech);
#include "tst_system_speech.moc"
