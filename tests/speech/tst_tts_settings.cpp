/*
 * Checks how the speech settings are defaulted, resolved, stored and backed up. A test begins with
 * start(), which puts a store, an engine factory with a fake synthesiser and a settings manager
 * into the registry, so nothing carries over from the test before. Some tests then write raw keys
 * into the store and run load(); others go through the manager's setters. The engine in use is
 * read from the factory, the saved form from the store, and the resolved values from the manager,
 * since these can differ. The three pointers belong to one start(); after a registry reset they
 * must not be used again.
 */
#include "fake_clock.h"
#include "speech/tts_engine_factory.h"
#include "speech/tts_settings_manager.h"
#include "speech_fixture.h"

#include "base/model/json_fields.h"

#include <QTest>

#include <QCoroTask>

using namespace SpeechFixture;

namespace {
// Gives a null string for a member that is absent or not text, so a wrong backup shows up as a
// failed comparison and not as an exception from get(). The contains() test has to come first,
// because operator[] on a const object needs the key to exist.
QString member(const Json &object, const char *name)
{
    return object.contains(name) && object[name].is_string() ? QString::fromStdString(object[name].get<std::string>())
                                                             : QString();
}
} // namespace

class TestTtsSettings : public QObject
{
    Q_OBJECT

    SpService *m_store = nullptr;
    TtsEngineFactory *m_factory = nullptr;
    TtsSettingsManager *m_settings = nullptr;

    // Builds the fixture in the order store, factory, manager. The name picks the store, so each
    // test passes its own.
    void start(const QString &name)
    {
        TestSupport::resetRegistry();
        // The backup path does not depend on the store's name, so a file from an earlier test
        // would otherwise still be there.
        QFile::remove(TtsSettingsManager::backupFilePath());
        m_store = registerStore(name);
        QVERIFY(m_store);
        m_factory = Registry::instance().put<TtsEngineFactory>(new TtsEngineFactory([] { return new FakeSynthesizer; }));
        // The check for a platform synthesiser may end on a later turn of the event loop. Waiting
        // for it here means that a test which sets the availability by hand does so after the
        // check, not before it.
        QTRY_VERIFY(m_factory->isSystemTtsChecked());
        m_settings = Registry::instance().put<TtsSettingsManager>(new TtsSettingsManager);
    }
    // Runs the event loop until the coroutine ends and requires it to answer true.
    void load() { QVERIFY(QCoro::waitFor(m_settings->loadSettings())); }

private Q_SLOTS:
    void cleanup() { TestSupport::resetRegistry(); }

    // With no engine stored, loading has to pick one, save the pick and write the backup.
    void freshInstallChoosesTheDefaultEngine()
    {
        start(QStringLiteral("fresh"));
        m_factory->setIsSystemTtsAvailable(false); // the first run trusts the system engine
        load();
        QCOMPARE(m_factory->currentEngine(), TtsEngineType::edgeTtsV2);
        // The pick is saved as a name, so the next load finds a stored engine.
        QCOMPARE(m_store->getString(TtsSettingsManager::storedEngineType.key()), u"edgeTtsV2"_qs);
        QVERIFY(m_factory->isSystemTtsAvailable());
        QVERIFY(!m_factory->preferEdgeTts());
        // start() removed this file, so finding it shows that it was written since.
        QVERIFY(QFile::exists(TtsSettingsManager::backupFilePath()));
    }

    // The first three columns are what the run starts with, the last three what loading must leave
    // behind. The engine in use and the stored name are separate columns because they can part:
    // "foo" runs as edgeTtsV2 while the key still reads "foo".
    void storedEngine_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("systemAvailable");
        QTest::addColumn<bool>("storedPreferEdge");
        QTest::addColumn<TtsEngineType>("engine");
        QTest::addColumn<QString>("keyAfter");
        QTest::addColumn<bool>("preferEdge");
        QTest::addRow("unknown name falls back, key kept")
            << u"foo"_qs << true << false << TtsEngineType::edgeTtsV2 << u"foo"_qs << false;
        // "EdgeTts" differs from the known name "edgeTts" only in its first letter. If case were
        // ignored the engine would be edgeTts; the expected edgeTtsV2 shows that it counts as
        // unknown.
        QTest::addRow("names are case-sensitive")
            << u"EdgeTts"_qs << true << false << TtsEngineType::edgeTtsV2 << u"EdgeTts"_qs << false;
        QTest::addRow("system, available") << u"system"_qs << true << false << TtsEngineType::system << u"system"_qs << false;
        // The one row where the stored name changes, from "system" to "edgeTts". The factory's
        // prefer-Edge flag also comes on, although nothing was stored for it.
        QTest::addRow("system, unavailable: first cloud server for this run")
            << u"system"_qs << false << false << TtsEngineType::edgeTts << u"edgeTts"_qs << true;
        // A missing system engine matters only to a user who chose it; qwenTts stays as it was.
        QTest::addRow("other engine, system unavailable")
            << u"qwenTts"_qs << false << false << TtsEngineType::qwenTts << u"qwenTts"_qs << false;
        QTest::addRow("offline engine") << u"sherpaOnnx"_qs << true << false << TtsEngineType::sherpaOnnx << u"sherpaOnnx"_qs
                                        << false;
        QTest::addRow("stored prefer-Edge flag") << u"wordsTtsApi"_qs << true << true << TtsEngineType::wordsTtsApi
                                                 << u"wordsTtsApi"_qs << true;
    }
    void storedEngine()
    {
        QFETCH(QString, stored);
        QFETCH(bool, systemAvailable);
        QFETCH(bool, storedPreferEdge);
        start(QStringLiteral("stored"));
        // Written straight to the store, past the manager, so that names which match no engine can
        // be tried too.
        m_store->setString(TtsSettingsManager::storedEngineType.key(), stored);
        // When the flag is off its key is left absent instead of being stored as false, because
        // the last check asks whether the key exists.
        if (storedPreferEdge)
            m_store->setBool(TtsSettingsManager::storedPreferEdge.key(), true);
        m_factory->setIsSystemTtsAvailable(systemAvailable);
        load();
        QTEST(m_factory->currentEngine(), "engine");
        QTEST(m_store->getString(TtsSettingsManager::storedEngineType.key()), "keyAfter");
        QTEST(m_factory->preferEdgeTts(), "preferEdge");
        // The switch to the first cloud server is for this run only.
        QCOMPARE(m_store->contains(TtsSettingsManager::storedPreferEdge.key()), storedPreferEdge);
    }

    void unreadableBackupDoesNotBlockLoading()
    {
        start(QStringLiteral("backup"));
        // Has to follow start(), which deletes the backup. The engine stored next is not the fresh
        // default, so finding qwenTts after loading proves that the stored value was used.
        QVERIFY(!writeFile(TtsSettingsManager::backupFilePath(), "{not json").isEmpty());
        m_store->setString(TtsSettingsManager::storedEngineType.key(), QStringLiteral("qwenTts"));
        load();
        QCOMPARE(m_factory->currentEngine(), TtsEngineType::qwenTts);
    }

    // A voice stored under the engine's own key wins; otherwise the default depends on engine and
    // language. The real-person and word-audio engines each have a key of their own, while the
    // offline row reads the shared one.
    void voiceResolution_data()
    {
        QTest::addColumn<TtsEngineType>("engine");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("storedKey");
        QTest::addColumn<QString>("storedVoice");
        QTest::addColumn<QString>("voice");
        // Stands for "nothing stored": the test writes no voice when the key is empty.
        const QString none;
        QTest::addRow("real-person, en") << TtsEngineType::qwenTts << u"en"_qs << none << none << u"Cherry"_qs;
        QTest::addRow("real-person, ru") << TtsEngineType::qwenTts << u"ru"_qs << none << none << u"Cherry"_qs;
        QTest::addRow("real-person, stored") << TtsEngineType::qwenTts << u"ru"_qs << TtsSettingsManager::storedQwenVoice.key()
                                             << u"Eric"_qs << u"Eric"_qs;
        // If the engine read the shared key it would answer ru-RU-DmitryNeural, a voice of another
        // engine. It must answer its own default, Cherry.
        QTest::addRow("real-person ignores the shared key") << TtsEngineType::qwenTts << u"ru"_qs
                                                            << TtsSettingsManager::storedVoice.key() << u"ru-RU-DmitryNeural"_qs
                                                            << u"Cherry"_qs;
        QTest::addRow("word audio, ru") << TtsEngineType::wordsTtsApi << u"ru"_qs << none << none << u"exiaomei"_qs;
        QTest::addRow("word audio, zh") << TtsEngineType::wordsTtsApi << u"zh"_qs << none << none << u"youxiaoqin"_qs;
        QTest::addRow("word audio, zh-CHS") << TtsEngineType::wordsTtsApi << u"zh-CHS"_qs << none << none
                                            << u"youxiaoqin"_qs;
        QTest::addRow("word audio, en") << TtsEngineType::wordsTtsApi << u"en"_qs << none << none << u"youxiaoqin"_qs;
        QTest::addRow("word audio, stored") << TtsEngineType::wordsTtsApi << u"ru"_qs << TtsSettingsManager::storedWordsVoice.key()
                                            << u"exiaoshuai"_qs << u"exiaoshuai"_qs;
        QTest::addRow("second cloud, ru") << TtsEngineType::edgeTtsV2 << u"ru"_qs << none << none
                                          << u"ru-RU-SvetlanaNeural"_qs;
        QTest::addRow("second cloud, en") << TtsEngineType::edgeTtsV2 << u"en"_qs << none << none << u""_qs;
        QTest::addRow("system, zh") << TtsEngineType::system << u"zh"_qs << none << none << u"zh-CN-XiaoxiaoNeural"_qs;
        QTest::addRow("offline, stored") << TtsEngineType::sherpaOnnx << u"zh"_qs << TtsSettingsManager::storedVoice.key()
                                         << u"zh-CN-YunxiNeural"_qs << u"zh-CN-YunxiNeural"_qs;
        QTest::addRow("empty stored language reads as ru")
            << TtsEngineType::edgeTts << u""_qs << none << none << u"ru-RU-SvetlanaNeural"_qs;
    }
    void voiceResolution()
    {
        QFETCH(TtsEngineType, engine);
        QFETCH(QString, language);
        QFETCH(QString, storedKey);
        QFETCH(QString, storedVoice);
        start(QStringLiteral("voices"));
        // voice() follows the factory's current engine, so this has to be set before it is read.
        m_factory->setCurrentEngine(engine);
        m_store->setString(TtsSettingsManager::storedLanguage.key(), language);
        if (!storedKey.isEmpty())
            m_store->setString(storedKey, storedVoice);
        QTEST(m_settings->voice(), "voice");
        if (language.isEmpty())
            QCOMPARE(m_settings->language(), u"ru"_qs);
    }

    // setVoice() picks the key by the engine in use at the time of the call, so the order of
    // setEngineType() and setVoice() matters throughout.
    void voiceIsFiledUnderTheCurrentEngine()
    {
        start(QStringLiteral("set-voice"));
        m_settings->setEngineType(TtsEngineType::qwenTts);
        m_settings->setVoice(QStringLiteral("Eric"));
        QCOMPARE(m_store->getString(TtsSettingsManager::storedQwenVoice.key()), u"Eric"_qs);
        QVERIFY(!m_store->contains(TtsSettingsManager::storedVoice.key()));
        QVERIFY(!m_store->contains(TtsSettingsManager::storedWordsVoice.key()));
        m_settings->setEngineType(TtsEngineType::edgeTtsV2);
        // The shared key is still absent here, so this is the default for ru, the language when
        // none is set. "Eric" must not leak over from the other engine.
        QCOMPARE(m_settings->voice(), u"ru-RU-SvetlanaNeural"_qs);
        m_settings->setVoice(QStringLiteral("ru-RU-DmitryNeural"));
        m_settings->setEngineType(TtsEngineType::qwenTts);
        // Storing a voice under the shared key left the real-person voice alone.
        QCOMPARE(m_settings->voice(), u"Eric"_qs);
    }

    // A reset covers the four numbers alone. Engine, language, voice and auto-play are the user's
    // choices and stay.
    void numbersDefaultAndReset()
    {
        start(QStringLiteral("numbers"));
        QCOMPARE(m_settings->rate(), 0.0);
        QCOMPARE(m_settings->volume(), 1.0);
        QCOMPARE(m_settings->pitch(), 1.0);
        QCOMPARE(m_settings->playbackSpeed(), 1.0);
        QVERIFY(m_settings->autoPlay());
        QCOMPARE(m_settings->language(), u"ru"_qs);

        // The engine comes first, so that the voice below is filed under the word-audio key.
        m_settings->setEngineType(TtsEngineType::wordsTtsApi);
        QVERIFY(m_settings->setLanguage(QStringLiteral("zh")));
        m_settings->setVoice(QStringLiteral("youxiaoxun"));
        // Each value differs from its default, for example 0.25 against 0.0, so the checks after
        // the reset can tell a value put back from one never changed.
        QVERIFY(m_settings->setRate(0.25));
        QVERIFY(m_settings->setVolume(0.5));
        QVERIFY(m_settings->setPitch(1.2));
        QVERIFY(m_settings->setPlaybackSpeed(1.5));
        QVERIFY(m_settings->setAutoPlay(false));
        QCOMPARE(m_settings->rate(), 0.25);
        QCOMPARE(m_settings->pitch(), 1.2);

        m_settings->resetToDefaultSettings();
        QCOMPARE(m_settings->rate(), 0.0);
        QCOMPARE(m_settings->volume(), 1.0);
        QCOMPARE(m_settings->pitch(), 1.0);
        QCOMPARE(m_settings->playbackSpeed(), 1.0);
        QCOMPARE(m_factory->currentEngine(), TtsEngineType::wordsTtsApi);
        QCOMPARE(m_settings->language(), u"zh"_qs);
        // The default for zh would be youxiaoqin, so this shows that the stored voice was kept.
        QCOMPARE(m_settings->voice(), u"youxiaoxun"_qs);
        QVERIFY(!m_settings->autoPlay());
    }

    void settingsSurviveARestart()
    {
        start(QStringLiteral("restart"));
        m_settings->setEngineType(TtsEngineType::sherpaOnnx);
        m_settings->setRate(-0.25);
        m_settings->setVoice(QStringLiteral("ru-RU-DmitryNeural"));
        // Copied before the reset, as m_store is not to be used after it.
        const QString path = m_store->databasePath();
        TestSupport::resetRegistry();

        // Opens the same database file again; start() is not used because it would make its own
        // store and delete the backup.
        auto *store = new SpService(path);
        QVERIFY(store->init());
        Registry::instance().put<SpService>(store);
        auto *factory = Registry::instance().put<TtsEngineFactory>(new TtsEngineFactory([] { return new FakeSynthesizer; }));
        auto *settings = Registry::instance().put<TtsSettingsManager>(new TtsSettingsManager);
        // The new factory knows nothing of the earlier choice; loading is what hands it the stored
        // engine.
        QVERIFY(QCoro::waitFor(settings->loadSettings()));
        QCOMPARE(factory->currentEngine(), TtsEngineType::sherpaOnnx);
        QCOMPARE(settings->rate(), -0.25);
        QCOMPARE(settings->voice(), u"ru-RU-DmitryNeural"_qs);
    }

    void backupHoldsTheWholeSetInOrder()
    {
        // Set up before anything else so that the timestamp in the backup is known. The time
        // 7:05:03 must come out padded, as "07:05:03".
        FakeClock clock;
        clock.setDateTime(QDateTime(QDate(2024, 3, 9), QTime(7, 5, 3)));
        start(QStringLiteral("backup-members"));
        m_settings->setLanguage(QStringLiteral("zh"));
        m_settings->setRate(0.25);
        m_settings->setAutoPlay(false);
        // No save is asked for: the setters themselves keep the backup current, and the file is
        // read straight after the last one.
        m_settings->setEngineType(TtsEngineType::qwenTts);

        // With exceptions off, broken text gives a discarded value, which the is_object() check
        // then rejects.
        const Json backup = Json::parse(TestSupport::readFile(TtsSettingsManager::backupFilePath()).toStdString(),
                                        nullptr, false);
        QVERIFY(backup.is_object());
        QStringList members;
        for (const auto &[key, value] : backup.items())
            members.append(QString::fromStdString(key));
        // Compares names and order together, so a member added, dropped or moved fails. The order
        // is not alphabetical, so the JSON type must keep the order of insertion.
        QCOMPARE(members, (QStringList{"timestamp", "engineType", "language", "voice", "rate", "volume", "pitch",
                                       "playbackSpeed", "autoPlay", "platform"}));
        QCOMPARE(member(backup, "timestamp"), u"2024-03-09 07:05:03"_qs);
        QCOMPARE(member(backup, "engineType"), u"qwenTts"_qs);
        QCOMPARE(member(backup, "language"), u"zh"_qs);
        QCOMPARE(member(backup, "voice"), u"Cherry"_qs); // resolved, not the raw key
        QVERIFY(backup["rate"].is_number());
        QCOMPARE(backup["rate"].get<double>(), 0.25);
        QCOMPARE(backup["volume"].get<double>(), 1.0);
        QVERIFY(backup["autoPlay"].is_boolean());
        QCOMPARE(backup["autoPlay"].get<bool>(), false);
        QCOMPARE(member(backup, "platform"), u"linux"_qs);
        // Looks at the raw text, because parsing loses the layout: one member per line, indented
        // by two spaces.
        QVERIFY(TestSupport::readFile(TtsSettingsManager::backupFilePath()).contains(u"\n  \"engineType\""));
    }
};

QY_REGISTER_TEST(TestTtsSettings);
#include "tst_tts_settings.moc"
