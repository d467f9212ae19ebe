/*
 * Checks the speech settings panel from the inside out: first the plain conversions between stored
 * values and slider percents, then the panel's state object, then the QML widget drawn over the
 * same services. Each test of the panel builds a SpeechStack, writes the stored settings, and then
 * opens the panel, because opening is the moment when stored values are read and an unknown voice
 * is replaced. Results are read back from both sides, the panel and the settings or factory behind
 * it, so a value that is shown but not saved is noticed. Speech goes to the stack's recording
 * engines and messages to its toast spy.
 */
#include "../design/qml_window.h"
#include "speech_stack.h"
#include "widgets/tts_settings/hybrid_tts_settings_state.h"
#include "widgets/tts_settings/tts_settings_tables.h"

#include <cmath>
#include <limits>

using namespace TtsSettingsTables;

namespace {
// Stands for a damaged stored number. NaN compares false with everything, so a conversion that
// only clamps with < and > could let it through to the slider.
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

// The stored settings a panel opens on.
void store(SpeechStack &stack, TtsEngineType engine, const QString &language, const QString &voice)
{
    // These go through the settings' own setters, so the manager and its store agree before a
    // panel exists. Call this before open().
    stack.settings->setEngineType(engine);
    stack.settings->setVoice(voice);
    stack.settings->setLanguage(language);
}

// A confirmation that finishes at once, so a reset can be awaited with no dialog on screen. The
// value is a by-value parameter and therefore lives in the coroutine's own frame.
QCoro::Task<bool> answer(bool value)
{
    co_return value;
}
} // namespace

// In each test the panel is declared after the stack and so is destroyed first, while the registry
// still holds the services. Keep that order in new tests.
class TestTtsSettingsPanel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs after every row, including those that build no stack. Where there was a stack, its
    // destructor has already reset the registry, so this is a second reset and must stay harmless.
    void cleanup() { TestSupport::resetRegistry(); }

    // Rate has its own scale: percent = (rate + 1) * 50, so 0.0 shows as 50 and 3.0 as 200. The
    // other sliders show the stored factor times 100. Each slider then has its own limits: 10 to
    // 200 for rate, 10 to 100 for volume, and lower ends of 50 for pitch and 25 for speed.
    void sliderPercents_data()
    {
        QTest::addColumn<QString>("slider");
        QTest::addColumn<double>("stored");
        QTest::addColumn<double>("percent");
        QTest::addRow("rate normal") << u"rate"_qs << 0.0 << 50.0;
        QTest::addRow("rate fastest") << u"rate"_qs << 3.0 << 200.0;
        QTest::addRow("rate beyond") << u"rate"_qs << 9.0 << 200.0;
        QTest::addRow("rate slowest") << u"rate"_qs << -0.8 << 10.0;
        QTest::addRow("rate below") << u"rate"_qs << -5.0 << 10.0;
        QTest::addRow("rate not a number") << u"rate"_qs << notANumber << 50.0;
        QTest::addRow("volume normal") << u"volume"_qs << 1.0 << 100.0;
        // Zero is not clamped to the lower end like 0.05, which gives 5 and is raised to 10. It
        // counts as no usable volume and shows the full 100.
        QTest::addRow("volume zero") << u"volume"_qs << 0.0 << 100.0;
        QTest::addRow("volume tiny") << u"volume"_qs << 0.05 << 10.0;
        QTest::addRow("volume loud") << u"volume"_qs << 1.5 << 100.0;
        QTest::addRow("volume not a number") << u"volume"_qs << notANumber << 100.0;
        // Zero and negative pitch show 80, while a small positive value such as 0.2 gives 20 and
        // is raised to the lower end of 50. The two cases must stay apart.
        QTest::addRow("pitch zero") << u"pitch"_qs << 0.0 << 80.0;
        QTest::addRow("pitch negative") << u"pitch"_qs << -1.0 << 80.0;
        QTest::addRow("pitch high") << u"pitch"_qs << 2.5 << 200.0;
        QTest::addRow("pitch low") << u"pitch"_qs << 0.2 << 50.0;
        QTest::addRow("speed zero") << u"speed"_qs << 0.0 << 80.0;
        QTest::addRow("speed slowest") << u"speed"_qs << 0.1 << 25.0;
        QTest::addRow("speed double") << u"speed"_qs << 2.0 << 200.0;
    }
    void sliderPercents()
    {
        QFETCH(QString, slider);
        QFETCH(double, stored);
        QFETCH(double, percent);
        // Any name other than the first three falls through to the speed conversion, so a misspelt
        // slider in a new row would be tested as speed.
        const double shown = slider == u"rate" ? ratePercent(stored)
            : slider == u"volume"              ? volumePercent(stored)
            : slider == u"pitch"               ? pitchPercent(stored)
                                               : playbackSpeedPercent(stored);
        QCOMPARE(shown, percent);
    }

    // The way back for rate is percent / 50 - 1: 10 gives -0.8 and 200 gives 3.0. A factor is
    // percent / 100, so 125 gives 1.25.
    void storedFromPercents_data()
    {
        QTest::addColumn<bool>("rate");
        QTest::addColumn<double>("percent");
        QTest::addColumn<double>("stored");
        QTest::addRow("rate 100 %") << true << 100.0 << 1.0;
        QTest::addRow("rate 10 %") << true << 10.0 << -0.8;
        QTest::addRow("rate 200 %") << true << 200.0 << 3.0;
        QTest::addRow("rate 50 %") << true << 50.0 << 0.0;
        QTest::addRow("factor 10 %") << false << 10.0 << 0.1;
        QTest::addRow("factor 125 %") << false << 125.0 << 1.25;
    }
    void storedFromPercents()
    {
        QFETCH(bool, rate);
        QFETCH(double, percent);
        QFETCH(double, stored);
        // QCOMPARE allows doubles a small relative error, which covers -0.8. Around zero that
        // margin vanishes, so 50 % has to come back as exactly 0.0.
        QCOMPARE(rate ? rateFromPercent(percent) : factorFromPercent(percent), stored);
        // Only rate has a single way back. A factor of 0.1 reads differently per slider; for speed
        // it would be raised to 25.
        if (rate)
            QCOMPARE(ratePercent(rateFromPercent(percent)), percent);
    }

    // The last column says whether opening had to write. It is true where the engine has choices
    // for the language and the stored voice is not among them; the first choice then replaces it.
    void openingRepairsTheVoice_data()
    {
        QTest::addColumn<TtsEngineType>("engine");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("storedVoice");
        QTest::addColumn<QString>("voice");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("saved");
        QTest::addRow("a known cloud voice stays")
            << TtsEngineType::edgeTtsV2 << u"ru"_qs << u"ru-RU-DmitryNeural"_qs << u"ru-RU-DmitryNeural"_qs
            << u"俄语男声 (Dmitry)"_qs << false;
        QTest::addRow("an unknown cloud voice: the first")
            << TtsEngineType::edgeTtsV2 << u"ru"_qs << u"x"_qs << u"ru-RU-SvetlanaNeural"_qs
            << u"俄语女声 (Svetlana)"_qs << true;
        QTest::addRow("the old cloud, Chinese") << TtsEngineType::edgeTts << u"zh"_qs << u"x"_qs
                                                << u"zh-CN-XiaoxiaoNeural"_qs << u"中文女声 (晓晓)"_qs << true;
        QTest::addRow("system, Chinese") << TtsEngineType::system << u"zh"_qs << u"x"_qs << u"zh-CN-voice"_qs
                                         << u"中文系统语音"_qs << true;
        // With no choices there is nothing to repair with, so the unknown voice is kept and its
        // bare id serves as the label.
        QTest::addRow("system, another language: no choices")
            << TtsEngineType::system << u"en"_qs << u"x"_qs << u"x"_qs << u"x"_qs << false;
        QTest::addRow("real person keeps a listed voice")
            << TtsEngineType::qwenTts << u"zh"_qs << u"Ethan"_qs << u"Ethan"_qs << u"晨煦 (Ethan)"_qs << false;
        QTest::addRow("word audio, Ruzezon") << TtsEngineType::wordsTtsApi << u"ru"_qs << u"x"_qs
                                             << u"exiaomei"_qs << u"俄小美（女）"_qs << true;
        // The offline engine labels the model in use for the language, so the stored voice id
        // neither shows nor gets replaced.
        QTest::addRow("offline: the model's name")
            << TtsEngineType::sherpaOnnx << u"ru"_qs << u"x"_qs << u"x"_qs << u"俄语模型：irina（默认）"_qs << false;
        QTest::addRow("offline, another language")
            << TtsEngineType::sherpaOnnx << u"en"_qs << u"x"_qs << u"x"_qs << u"当前语言不支持切换"_qs << false;
    }
    void openingRepairsTheVoice()
    {
        QFETCH(TtsEngineType, engine);
        QFETCH(QString, language);
        QFETCH(QString, storedVoice);
        QFETCH(QString, voice);
        QFETCH(QString, label);
        QFETCH(bool, saved);
        SpeechStack stack(u"panel-voice"_qs);
        // Needed by the system rows: with the system engine missing, opening would move the panel
        // to the cloud engine and the last check would fail.
        stack.factory->setIsSystemTtsAvailable(true);
        store(stack, engine, language, storedVoice);
        // A save writes the volume back as the slider shows it.
        stack.settings->setVolume(0.05);
        HybridTtsSettingsState panel;
        panel.open();
        QCOMPARE(panel.voice(), voice);
        QCOMPARE(panel.voiceLabel(), label);
        QCOMPARE(panel.volumeValue(), 10.0);
        // The volume works as the mark of a save. 0.05 is shown as 10 percent, so a save stores
        // 0.1, while an opening that writes nothing leaves 0.05.
        QCOMPARE(stack.settings->volume(), saved ? 0.1 : 0.05);
        QCOMPARE(stack.settings->voice(), saved ? voice : stack.settings->voice());
        QCOMPARE(stack.factory->currentEngine(), engine);
    }

    // Each row starts in Russian and changes to Chinese. A voice offered for both languages, like
    // Cherry, stays; one that belongs to Russian gives way to a Chinese one.
    void aLanguageChangePicksAVoiceOfIt_data()
    {
        QTest::addColumn<TtsEngineType>("engine");
        QTest::addColumn<QString>("voice");
        QTest::addColumn<QString>("expected");
        QTest::addRow("real person keeps Cherry") << TtsEngineType::qwenTts << u"Cherry"_qs << u"Cherry"_qs;
        QTest::addRow("word audio changes") << TtsEngineType::wordsTtsApi << u"exiaomei"_qs << u"youxiaoqin"_qs;
        QTest::addRow("cloud changes") << TtsEngineType::edgeTtsV2 << u"ru-RU-DmitryNeural"_qs
                                       << u"zh-CN-XiaoxiaoNeural"_qs;
    }
    void aLanguageChangePicksAVoiceOfIt()
    {
        QFETCH(TtsEngineType, engine);
        QFETCH(QString, voice);
        QFETCH(QString, expected);
        SpeechStack stack(u"panel-language"_qs);
        store(stack, engine, u"ru"_qs, voice);
        HybridTtsSettingsState panel;
        panel.open();
        panel.chooseLanguage(u"zh"_qs);
        // No event loop runs between the choice and these checks, so the new language and voice
        // must be in the settings by the time chooseLanguage returns.
        QCOMPARE(panel.voice(), expected);
        QCOMPARE(stack.settings->language(), u"zh"_qs);
        QCOMPARE(stack.settings->voice(), expected);
    }

    void theSystemTileIsOffWhileTheSystemEngineIsMissing()
    {
        SpeechStack stack(u"panel-system"_qs);
        stack.factory->setIsSystemTtsAvailable(true);
        store(stack, TtsEngineType::system, u"ru"_qs, u"ru-RU-voice"_qs);
        // Availability is withdrawn after the engine was stored, which leaves the panel to open on
        // an engine that cannot be used.
        stack.factory->setIsSystemTtsAvailable(false);
        HybridTtsSettingsState panel;
        QSignalSpy tiles(&panel, &HybridTtsSettingsState::tilesChanged);
        panel.open();
        QCOMPARE(panel.engineType(), TtsEngineType::edgeTtsV2);
        // Reads the raw store, not the manager, to prove that the fallback engine was written and
        // would outlast a restart.
        QCOMPARE(stack.store->getString(TtsSettingsManager::storedEngineType.key()), u"edgeTtsV2"_qs);
        const TtsEngineTileView system = panel.engineTiles().first();
        QCOMPARE(system.name, u"system"_qs);
        QVERIFY(!system.enabled);
        QCOMPARE(system.subtitle, u"不可用"_qs);
        // Tiles are looked up by position: the system engine is first and edgeTtsV2 third. A new
        // tile order must be carried over here.
        QCOMPARE(panel.engineTiles().at(2).selected, true);

        // Choosing the disabled tile has to be ignored in the state object itself, not just in the
        // view.
        panel.chooseEngine(TtsEngineType::system);
        QCOMPARE(panel.engineType(), TtsEngineType::edgeTtsV2);
        QCOMPARE(stack.factory->currentEngine(), TtsEngineType::edgeTtsV2);

        // Drops the signals caused by opening, so the count of one belongs to the availability
        // change alone.
        tiles.clear();
        stack.factory->setIsSystemTtsAvailable(true);
        QCOMPARE(tiles.size(), 1);
        QCOMPARE(panel.engineTiles().first().subtitle, u"设备自带TTS"_qs);
        panel.chooseEngine(TtsEngineType::system);
        QCOMPARE(stack.factory->currentEngine(), TtsEngineType::system);
        // Back on the system engine the voice must again be its Russian one, whichever voice the
        // cloud engine used in between.
        QCOMPARE(panel.voice(), u"ru-RU-voice"_qs);
    }

    void aDragIsSavedWhenItEnds()
    {
        SpeechStack stack(u"panel-drag"_qs);
        store(stack, TtsEngineType::edgeTtsV2, u"ru"_qs, u"ru-RU-SvetlanaNeural"_qs);
        HybridTtsSettingsState panel;
        panel.open();
        const QString backup = TtsSettingsManager::backupFilePath();
        // Storing and opening may already have written the backup. With the file removed, its
        // return shows that settings were written again.
        QFile::remove(backup);
        // Several moves of one drag. Only the last, 100 percent, may reach the settings, as a rate
        // of 1.0.
        for (double percent : {60.0, 80.0, 100.0})
            panel.setRatePercent(percent);
        panel.setPitchPercent(150);
        // Mid-drag the settings still hold their defaults, though the panel already shows new
        // percents.
        QCOMPARE(stack.settings->rate(), 0.0);
        QCOMPARE(stack.settings->pitch(), 1.0);
        QVERIFY(!QFile::exists(backup));
        // One commit saves both moved sliders: rate 100 percent becomes 1.0 and pitch 150 percent
        // becomes 1.5.
        panel.commitSliders();
        QCOMPARE(stack.settings->rate(), 1.0);
        QCOMPARE(stack.settings->pitch(), 1.5);
        QVERIFY(QFile::exists(backup));
    }

    void reset_data()
    {
        QTest::addColumn<bool>("confirmed");
        QTest::addRow("confirmed") << true;
        QTest::addRow("cancelled") << false;
    }
    void reset()
    {
        QFETCH(bool, confirmed);
        SpeechStack stack(u"panel-reset"_qs);
        store(stack, TtsEngineType::edgeTtsV2, u"zh"_qs, u"zh-CN-YunxiNeural"_qs);
        stack.settings->setRate(2.0);
        stack.settings->setVolume(0.5);
        stack.settings->setPitch(1.5);
        stack.settings->setPlaybackSpeed(0.5);
        HybridTtsSettingsState panel;
        panel.open();
        panel.setResetConfirmation([confirmed] { return answer(confirmed); });
        QCoro::waitFor(panel.reset());
        const QList<double> percents{
            panel.rateValue(), panel.volumeValue(), panel.pitchValue(), panel.playbackSpeedValue()};
        const QList<double> stored{stack.settings->rate(), stack.settings->volume(), stack.settings->pitch(),
            stack.settings->playbackSpeed()};
        // When cancelled, the percents mirror what was stored: rate 2.0 is (2 + 1) * 50 = 150 and
        // volume 0.5 is 50. The outer parentheses keep the commas inside the braces from splitting
        // the macro's arguments.
        QCOMPARE(percents, (confirmed ? QList<double>{50, 100, 100, 100} : QList<double>{150, 50, 150, 50}));
        QCOMPARE(stored, (confirmed ? QList<double>{0, 1, 1, 1} : QList<double>{2, 0.5, 1.5, 0.5}));
        // A reset covers the four sliders and leaves voice and language alone, whichever answer
        // was given.
        QCOMPARE(stack.settings->voice(), u"zh-CN-YunxiNeural"_qs);
        QCOMPARE(stack.settings->language(), u"zh"_qs);
        QCOMPARE(stack.toasts(), (confirmed ? QStringList{u"语音设置已恢复为默认值"_qs} : QStringList{}));
    }

    void autoPlaySwitch()
    {
        SpeechStack stack(u"panel-autoplay"_qs);
        HybridTtsSettingsState panel;
        panel.open();
        QVERIFY(panel.autoPlayEnabled());
        panel.toggleAutoPlay(false);
        QVERIFY(!stack.tts->autoPlay());
        panel.toggleAutoPlay(true);
        QVERIFY(stack.tts->autoPlay());
        // One message per switch, in the order of the calls, read after both so that a repeated or
        // missing toast shows up too.
        QCOMPARE(stack.toasts(), (QStringList{u"已关闭学习模式自动播放发音"_qs, u"已开启学习模式自动播放发音"_qs}));
    }

    void offlineVariantsChangeOnlyTheEngine()
    {
        SpeechStack stack(u"panel-offline"_qs);
        store(stack, TtsEngineType::sherpaOnnx, u"ru"_qs, QString());
        HybridTtsSettingsState panel;
        panel.open();
        QCOMPARE(offlineVariants(u"ru"_qs).size(), 3);
        QCOMPARE(offlineVariants(u"zh"_qs).size(), 2);
        // A language without offline models of its own gets the Chinese list.
        QCOMPARE(offlineVariants(u"en"_qs), offlineVariants(u"zh"_qs));
        // The variant goes to the model of the current language. With Russian stored, the Chinese
        // variant must keep its default.
        panel.chooseOfflineVariant(u"ruslan"_qs);
        QCOMPARE(stack.sherpa->ruModelVariant(), u"ruslan"_qs);
        QCOMPARE(stack.sherpa->zhModelVariant(), u"default"_qs);
        QCOMPARE(panel.voiceLabel(), u"俄语模型：ruslan"_qs);
        QCOMPARE(panel.engineType(), TtsEngineType::sherpaOnnx);
    }

    void noVoicesToPickShowsAHint()
    {
        SpeechStack stack(u"panel-novoices"_qs);
        stack.factory->setIsSystemTtsAvailable(true);
        store(stack, TtsEngineType::system, u"en"_qs, u"x"_qs);
        HybridTtsSettingsState panel;
        panel.open();
        QVERIFY(panel.voiceChoices().isEmpty());
        // With an empty list the pick ends by itself with a toast, so waiting for it here needs no
        // answer from a user.
        QCoro::waitFor(panel.pickVoice());
        QCOMPARE(stack.toasts(), QStringList{u"当前语言暂无可选发音"_qs});
    }

    void sampleSentences_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("text");
        QTest::addRow("ru") << u"ru"_qs << u"Привет! Как дела?"_qs;
        QTest::addRow("zh") << u"zh"_qs << u"你好，欢迎使用雀言坊。"_qs;
        // Any language but Chinese is tried with the Russian sentence.
        QTest::addRow("other") << u"en"_qs << u"Привет! Как дела?"_qs;
    }
    void sampleSentences()
    {
        QFETCH(QString, language);
        QFETCH(QString, text);
        SpeechStack stack(u"panel-sample"_qs);
        store(stack, TtsEngineType::edgeTtsV2, language, u"x"_qs);
        HybridTtsSettingsState panel;
        panel.open();
        QCoro::waitFor(panel.runTest());
        QCOMPARE(stack.spoken.size(), 1);
        // The stack notes "text|language"; section 0 is the part before the first bar. The single
        // entry also shows that no second engine was tried after the first one played.
        QCOMPARE(stack.spoken.first().section(u'|', 0, 0), text);
        QVERIFY(!panel.testing());
    }
};

// The panel as a page shows it.
class TestTtsSettingsPanelView : public QObject
{
    Q_OBJECT

    static QString textOf(const QmlWindow &window, const QString &name)
    {
        // A missing item gives an empty string, so the comparison fails with a readable message
        // instead of a crash. Of several items with the name, the first counts.
        const QList<QQuickItem *> items = QmlWindow::itemsNamed(window.window()->contentItem(), name);
        return items.isEmpty() ? QString() : items.first()->property("text").toString();
    }

private Q_SLOTS:
    void cleanup() { TestSupport::resetRegistry(); }

    void showsTheStoredSettings()
    {
        // Only the page's own (QML) warnings: the network layer may warn about replies it ends.
        QTest::failOnWarning(QRegularExpression(u"\\.qml:\\d+"_qs));
        SpeechStack stack(u"panel-view"_qs);
        store(stack, TtsEngineType::edgeTtsV2, u"ru"_qs, u"ru-RU-DmitryNeural"_qs);
        stack.settings->setRate(3.0);
        // A pitch of 0 is shown as 80%, which makes it a good witness: if opening saved what it
        // shows, 0.8 would replace the stored 0.
        stack.settings->setPitch(0);
        stack.factory->setIsSystemTtsAvailable(false);
        stack.settings->setAutoPlay(false);
        QmlWindow window("Window { width: 560; height: 1100; HybridTtsSettingsWidget { width: parent.width } }");
        QVERIFY(window.ok());
        QCOMPARE(textOf(window, u"ttsPercentRate"_qs), u"200%"_qs);
        QCOMPARE(textOf(window, u"ttsPercentVolume"_qs), u"100%"_qs);
        QCOMPARE(textOf(window, u"ttsPercentPitch"_qs), u"80%"_qs);
        QCOMPARE(textOf(window, u"ttsPickerValueLanguage"_qs), u"俄语 (ru)"_qs);
        QCOMPARE(textOf(window, u"ttsPickerValueVoice"_qs), u"俄语男声 (Dmitry)"_qs);
        QCOMPARE(textOf(window, u"ttsEngineSubtitle_system"_qs), u"不可用"_qs);
        QCOMPARE(textOf(window, u"ttsEngineSubtitle_edgeTtsV2"_qs), u"默认，更稳定"_qs);
        const QList<QQuickItem *> autoPlay =
            QmlWindow::itemsNamed(window.window()->contentItem(), u"ttsAutoPlaySwitch"_qs);
        // Checked before first() is used, since first() on an empty list is not allowed.
        QCOMPARE(autoPlay.size(), 1);
        QVERIFY(!autoPlay.first()->property("checked").toBool());
        // Opening writes nothing: the pitch stays as stored.
        QCOMPARE(stack.settings->pitch(), 0.0);
    }
};

QY_REGISTER_TEST(TestTtsSettingsPanel);
QY_REGISTER_TEST(TestTtsSettingsPanelView);
#include "tst_tts_settings_panel.moc"
