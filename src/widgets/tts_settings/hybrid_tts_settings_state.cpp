/*
 * Holds the state of a speech settings panel: it copies the stored settings into its own fields,
 * derives the engine tiles and the voice label from them, and writes them back after a choice. The
 * `pick` coroutines ask the user through a sheet and pass the answer to the matching `choose`
 * method, which sets the field, saves, and reloads the voices where the engine or language
 * changed. The offline engine's model variants are the exception, as they live in its own service.
 * After each wait, a coroutine checks that this object still exists before touching it.
 */
#include "hybrid_tts_settings_state.h"

#include "framework/navigation.h"
#include "speech/hybrid_tts_service.h"
#include "speech/tts_engine_factory.h"
#include "speech/tts_settings_manager.h"
#include "widgets/toast_utils.h"

using namespace TtsSettingsTables;

namespace {
const QUrl choiceSheet(QStringLiteral("qrc:/qt/qml/Queyan/Widgets/TtsChoiceSheet.qml"));
const QUrl resetDialog(QStringLiteral("qrc:/qt/qml/Queyan/Widgets/TtsResetDialog.qml"));
} // namespace

HybridTtsSettingsState::HybridTtsSettingsState(QObject *parent)
    : QObject(parent)
    , m_tts(HybridTtsService::to())
    , m_factory(TtsEngineFactory::to())
    , m_sherpa(SherpaOnnxTtsService::to())
    , m_confirmReset(&HybridTtsSettingsState::showResetConfirmationDialog)
{
    // Each tile says whether it is the selected one, so a new engine changes the tiles too.
    connect(this, &HybridTtsSettingsState::engineTypeChanged, this, &HybridTtsSettingsState::tilesChanged);
    // The voice label is computed on demand from these three values, so a change in any of them
    // has to announce it.
    for (auto signal : {&HybridTtsSettingsState::engineTypeChanged, &HybridTtsSettingsState::voiceChanged,
             &HybridTtsSettingsState::languageChanged})
        connect(this, signal, this, &HybridTtsSettingsState::voiceLabelChanged);
    if (m_factory)
        connect(m_factory, &TtsEngineFactory::isSystemTtsAvailableChanged, this, &HybridTtsSettingsState::tilesChanged);
    // With the offline engine the label names a model variant kept in the service, so changes made
    // there must refresh it as well.
    if (m_sherpa) {
        connect(m_sherpa, &SherpaOnnxTtsService::ruModelVariantChanged, this,
            &HybridTtsSettingsState::voiceLabelChanged);
        connect(m_sherpa, &SherpaOnnxTtsService::zhModelVariantChanged, this,
            &HybridTtsSettingsState::voiceLabelChanged);
    }
}

bool HybridTtsSettingsState::isEngineEnabled(TtsEngineType engine) const
{
    // Only the system engine can be disabled, and it is also disabled when there is no speech
    // service to ask.
    return engine != TtsEngineType::system || (m_tts && m_tts->isSystemTtsAvailable());
}

QList<TtsEngineTileView> HybridTtsSettingsState::engineTiles() const
{
    QList<TtsEngineTileView> tiles;
    for (const EngineTile &tile : TtsSettingsTables::engineTiles()) {
        const bool enabled = isEngineEnabled(tile.engine);
        // An unavailable engine keeps its tile; only the subtitle and the enabled flag differ.
        tiles.append({int(tile.engine), Tts::name(tile.engine), tile.title,
            enabled ? tile.subtitle : QStringLiteral("不可用"), tile.icon, enabled, tile.engine == engineType()});
    }
    return tiles;
}

QString HybridTtsSettingsState::voiceLabel() const
{
    // The offline engine has no voice id to look up. Its label comes from the model variant, where
    // every language other than "ru" uses the Chinese one.
    if (engineType() == TtsEngineType::sherpaOnnx) {
        const QString variant = !m_sherpa ? QString()
            : language() == u"ru"         ? m_sherpa->ruModelVariant()
                                          : m_sherpa->zhModelVariant();
        return offlineModelSubtitle(language(), variant);
    }
    for (const auto &[id, name] : m_choices) {
        if (id == voice())
            return name;
    }
    // A voice missing from the choices is shown by its raw id, and an empty one as the default.
    return voice().isEmpty() ? QStringLiteral("默认") : voice();
}

void HybridTtsSettingsState::open()
{
    // The switch is read once: a reset leaves auto-play alone.
    if (m_tts)
        setAutoPlayEnabled(m_tts->autoPlay());
    // Must come before `loadVoices`, which selects its list by the engine and language loaded
    // here.
    loadSettings();
    loadVoices();
    // The pointer is a parameter and not a capture: parameters are copied into the coroutine,
    // whereas captures die with the temporary lambda at the end of this statement. The task is not
    // awaited, so `open` returns without waiting for the connection.
    if (QPointer<TtsEngineFactory> factory = m_factory)
        [](QPointer<TtsEngineFactory> factory) -> QCoro::Task<> {
            // Only warms the connection; the panel never shows the outcome.
            if (factory)
                co_await factory->testEdgeTtsConnection();
        }(factory);
}

void HybridTtsSettingsState::loadSettings()
{
    if (!m_tts)
        return;
    setLanguageValue(m_tts->language());
    setVoiceValue(m_tts->voice());
    // The fields hold percentages while the service holds its own units; `saveSettings` converts
    // them back.
    setRateValueField(ratePercent(m_tts->rate()));
    setVolumeValueField(volumePercent(m_tts->volume()));
    setPitchValueField(pitchPercent(m_tts->pitch()));
    setPlaybackSpeedValueField(playbackSpeedPercent(m_tts->playbackSpeed()));
    setEngineTypeValue(m_tts->currentEngine());
    // A stored system engine that is no longer available is replaced both here and in the service,
    // so that the two agree.
    if (!m_tts->isSystemTtsAvailable() && engineType() == TtsEngineType::system) {
        setEngineTypeValue(TtsEngineType::edgeTtsV2);
        m_tts->setEngineType(TtsEngineType::edgeTtsV2);
    }
}

void HybridTtsSettingsState::setVoiceChoices(VoiceChoices choices)
{
    m_choices = std::move(choices);
    // The label takes its name from this list, so it can change even when the voice id does not.
    Q_EMIT voiceLabelChanged();
}

void HybridTtsSettingsState::loadVoices()
{
    setVoiceChoices(TtsSettingsTables::voiceChoices(engineType(), language()));
    // With nothing to choose from, the current voice stays and nothing is saved.
    if (m_choices.isEmpty())
        return;
    const QString current = voice();
    const bool known = std::any_of(m_choices.cbegin(), m_choices.cend(),
        [&current](const auto &choice) { return choice.first == current; });
    if (!current.isEmpty() && known)
        return;
    // The voice is empty or not offered for this engine and language, as can happen after a switch
    // from "ru" to "zh". The first choice takes its place and is saved at once.
    setVoiceValue(m_choices.first().first);
    saveSettings();
}

void HybridTtsSettingsState::saveSettings()
{
    if (!m_tts)
        return;
    // The store files a voice under the engine current when it is set, so
    // the engine goes last.
    m_tts->setLanguage(language());
    m_tts->setVoice(voice());
    m_tts->setRate(rateFromPercent(rateValue()));
    m_tts->setVolume(factorFromPercent(volumeValue()));
    m_tts->setPitch(factorFromPercent(pitchValue()));
    m_tts->setPlaybackSpeed(factorFromPercent(playbackSpeedValue()));
    m_tts->setEngineType(engineType());
}

void HybridTtsSettingsState::chooseEngine(TtsEngineType engine)
{
    if (!isEngineEnabled(engine))
        return;
    setEngineTypeValue(engine);
    // This save passes on the previous voice before the new engine. If `loadVoices` then replaces
    // the voice, it saves again, this time with the new engine already set.
    saveSettings();
    loadVoices();
    // The facade offers the missing voice packs, one dialog for every panel.
    if (engine == TtsEngineType::sherpaOnnx && m_tts)
        m_tts->promptSherpaDownloadIfNeeded();
}

void HybridTtsSettingsState::chooseLanguage(const QString &language)
{
    // Set before `loadVoices` runs, because the choices are looked up by this field. A voice the
    // new language does not offer is replaced there.
    setLanguageValue(language);
    saveSettings();
    loadVoices();
}

void HybridTtsSettingsState::chooseVoice(const QString &voice)
{
    setVoiceValue(voice);
    saveSettings();
}

void HybridTtsSettingsState::chooseOfflineVariant(const QString &variant)
{
    // The variant belongs to the service and not to the saved fields, so `saveSettings` is not
    // needed; the connections made in the constructor refresh the label.
    if (!m_sherpa)
        return;
    if (language() == u"ru")
        m_sherpa->setRuModelVariant(variant);
    else
        m_sherpa->setZhModelVariant(variant);
}

void HybridTtsSettingsState::toggleAutoPlay(bool enabled)
{
    setAutoPlayEnabled(enabled);
    // Written directly, since `saveSettings` does not cover this switch.
    if (m_tts)
        m_tts->setAutoPlay(enabled);
    ToastUtils::showSuccess(enabled ? QStringLiteral("已开启学习模式自动播放发音")
                                    : QStringLiteral("已关闭学习模式自动播放发音"));
}

// Returns the key of the chosen row. An empty string means no choice, whether the sheet was closed
// without an answer or there is no window, so no row may use an empty key.
QCoro::Task<QString> HybridTtsSettingsState::pickFrom(VoiceChoices rows, QString current)
{
    Navigation &navigation = Navigation::instance();
    if (!navigation.hasWindow())
        co_return QString();
    QVariantList list;
    for (const auto &[key, label] : rows)
        list.append(QVariantMap{{QStringLiteral("key"), key}, {QStringLiteral("label"), label},
            {QStringLiteral("selected"), key == current}});
    const QVariantMap properties{{QStringLiteral("rows"), list}};
    BottomSheetOptions options;
    options.fitContent = true;
    options.ownBackground = true;
    options.heightFraction = 0.7;
    const QVariant answer = co_await navigation.showBottomSheet(choiceSheet, properties, options);
    co_return answer.toString();
}

QCoro::Task<> HybridTtsSettingsState::pickLanguage()
{
    // The panel may be destroyed while the sheet is open, so members are used after the wait only
    // if this pointer is still set.
    QPointer self = this;
    const VoiceChoices rows{{QStringLiteral("ru"), TtsSettingsTables::languageLabel(QStringLiteral("ru"))},
        {QStringLiteral("zh"), TtsSettingsTables::languageLabel(QStringLiteral("zh"))}};
    const QString current = language();
    const QString chosen = co_await pickFrom(rows, current);
    if (self && !chosen.isEmpty())
        chooseLanguage(chosen);
}

QCoro::Task<> HybridTtsSettingsState::pickVoice()
{
    QPointer self = this;
    // For the offline engine the sheet lists model variants in place of voices, and the choice
    // goes to the service, leaving the voice field as it is.
    if (engineType() == TtsEngineType::sherpaOnnx) {
        const QString current = !m_sherpa ? QString()
            : language() == u"ru"         ? m_sherpa->ruModelVariant()
                                          : m_sherpa->zhModelVariant();
        const VoiceChoices rows = offlineVariants(language());
        const QString chosen = co_await pickFrom(rows, current);
        if (self && !chosen.isEmpty())
            chooseOfflineVariant(chosen);
        co_return;
    }
    // A message takes the place of a sheet without rows.
    if (m_choices.isEmpty()) {
        ToastUtils::showInfo(QStringLiteral("当前语言暂无可选发音"));
        co_return;
    }
    const VoiceChoices rows = m_choices;
    const QString current = voice();
    const QString chosen = co_await pickFrom(rows, current);
    if (self && !chosen.isEmpty())
        chooseVoice(chosen);
}

QString HybridTtsSettingsState::sampleText(const QString &language)
{
    // Every language other than "zh" gets the Russian sample.
    return language == u"zh" ? QStringLiteral("你好，欢迎使用雀言坊。") : QStringLiteral("Привет! Как дела?");
}

QCoro::Task<> HybridTtsSettingsState::runTest()
{
    QPointer self = this;
    QPointer<HybridTtsService> tts = m_tts;
    // Stays set until `speak` completes, or until `endTest` clears it.
    setTesting(true);
    if (tts) {
        TtsSpeakOptions options;
        options.language = language();
        options.voice = voice();
        const QString text = sampleText(language());
        co_await tts->speak(text, options);
    } else {
        ToastUtils::showError(QStringLiteral("语音播放出错：语音服务不可用"));
    }
    if (self)
        setTesting(false);
}

QCoro::Task<> HybridTtsSettingsState::endTest()
{
    QPointer self = this;
    if (QPointer<HybridTtsService> tts = m_tts)
        co_await tts->stop();
    if (self)
        setTesting(false);
}

QCoro::Task<bool> HybridTtsSettingsState::showResetConfirmationDialog()
{
    Navigation &navigation = Navigation::instance();
    // Without a window nobody can confirm, so the answer is no and `reset` changes nothing.
    if (!navigation.hasWindow())
        co_return false;
    const QVariant answer = co_await navigation.showDialog(resetDialog);
    co_return answer.isValid() && answer.toBool();
}

QCoro::Task<> HybridTtsSettingsState::reset()
{
    QPointer self = this;
    // Copied into the coroutine so that the function outlives this object, should it be destroyed
    // while the question is open.
    Confirmation confirm = m_confirmReset;
    const bool confirmed = co_await confirm();
    if (!self || !confirmed)
        co_return;
    if (TtsSettingsManager *settings = TtsSettingsManager::to())
        settings->resetToDefaultSettings();
    // The defaults are read back into the fields, and then the voice is checked against the
    // choices. The closing save is needed because `loadVoices` saves only when it replaces the
    // voice.
    loadSettings();
    loadVoices();
    saveSettings();
    ToastUtils::showSuccess(QStringLiteral("语音设置已恢复为默认值"));
}
