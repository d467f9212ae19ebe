/*
 * Creates the platform synthesiser, finds out after start-up whether it can speak both needed
 * languages, and translates voices, languages, rate, volume and pitch into the forms the cloud
 * engines take. `onInit` makes the synthesiser at once but defers `initSystemTts`, which awaits
 * the check, sets the availability flag, frees the voice lists if another engine is chosen and
 * then emits `systemTtsChecked`. The lookups and conversions use no member state and can be called
 * at any time, before the check too.
 */
#include "tts_engine_factory.h"

#include "framework/frame_scheduler.h"
#include "logging/log_utils.h"
#include "speech/qt_speech_synthesizer.h"
#include "speech/system_speech_synthesizer.h"

#include <algorithm>
#include <cmath>

namespace {
const QString ttsEngineFactoryTag = QStringLiteral("TtsEngineFactory");

QString boolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// Half away from zero; a zero is written with a plus sign.
QString signedPercent(double value, const QString &unit)
{
    // The sign is taken from the rounded number, not the value: 12.5 gives "+13", -12.5 gives
    // "-13", and -0.3 rounds to 0 and gives "+0".
    const long rounded = std::lround(value);
    return (rounded < 0 ? QString::number(rounded) : u'+' + QString::number(rounded)) + unit;
}

// The order matters: `getQwenVoice` falls back to the first entry.
const QStringList qwenVoices{
    QStringLiteral("Cherry"), QStringLiteral("Ethan"),  QStringLiteral("Nofish"), QStringLiteral("Jennifer"),
    QStringLiteral("Ryan"),   QStringLiteral("Katerina"), QStringLiteral("Elias"), QStringLiteral("Jada"),
    QStringLiteral("Dylan"),  QStringLiteral("Sunny"),  QStringLiteral("Li"),     QStringLiteral("Marcus"),
    QStringLiteral("Roy"),    QStringLiteral("Peter"),  QStringLiteral("Rocky"),  QStringLiteral("Kiki"),
    QStringLiteral("Eric"),
};
} // namespace

TtsEngineFactory::TtsEngineFactory(QObject *parent)
    : TtsEngineFactory([] { return new QtSpeechSynthesizer; }, parent)
{
}

// `createSynthesizer` may be empty or return null; `createSystemTts` then marks the system engine
// unavailable.
TtsEngineFactory::TtsEngineFactory(SynthesizerFactory createSynthesizer, QObject *parent)
    : Controller(parent), m_createSynthesizer(std::move(createSynthesizer))
{
}

TtsEngineFactory::~TtsEngineFactory() = default;

void TtsEngineFactory::onInit()
{
    createSystemTts();
    // Listing the server's voices costs a good deal of CPU and starts the
    // server's voice processes: the check waits until the first pages stand.
    // Speaking before it works all the same, as the flag stays true until then.
    FrameScheduler::afterStartup(this, [this] { initSystemTts(); });
}

// From here on, late errors of the synthesiser are no longer logged.
void TtsEngineFactory::onClose()
{
    m_isClosed = true;
}

void TtsEngineFactory::createSystemTts()
{
    SystemSpeechSynthesizer *synthesizer = m_createSynthesizer ? m_createSynthesizer() : nullptr;
    if (!synthesizer) {
        LogUtils::printLog(ttsEngineFactoryTag, QStringLiteral("系统TTS初始化失败: 无法创建系统语音合成器"));
        setIsSystemTtsAvailable(false);
        return;
    }
    // The factory takes ownership of what the function returned.
    synthesizer->setParent(this);
    m_systemTts = synthesizer;
    LogUtils::printLog(ttsEngineFactoryTag, QStringLiteral("系统TTS已创建"));
    connect(synthesizer, &SystemSpeechSynthesizer::errorOccurred, this, [this](const QString &message) {
        if (!m_isClosed)
            LogUtils::printLog(ttsEngineFactoryTag, u"TTS错误: " + message);
    });
}

// Runs to its end even without a synthesiser, so `systemTtsChecked` is emitted in that case too.
QCoro::Task<> TtsEngineFactory::initSystemTts()
{
    QPointer self = this;
    if (m_systemTts) {
        co_await checkSystemTtsAvailability();
        if (!self)
            co_return;
    }
    m_checked = true;
    releaseSystemTtsUnlessChosen();
    // Connected only after the check, so that a change of engine cannot release the synthesiser
    // while its languages are being listed. The direct call just before covers changes made in the
    // meantime.
    connect(this, &TtsEngineFactory::currentEngineChanged, this, &TtsEngineFactory::releaseSystemTtsUnlessChosen);
    Q_EMIT systemTtsChecked();
}

// The platform synthesiser holds the server's whole voice list (megabytes with
// many voices): kept only while it is the engine that speaks, else made again
// on its next use.
void TtsEngineFactory::releaseSystemTtsUnlessChosen()
{
    // A chosen but unavailable system engine is released as well.
    if (!m_systemTts || (currentEngine() == TtsEngineType::system && isSystemTtsAvailable()))
        return;
    m_systemTts->release();
}

// Needs a synthesiser: the caller tests for one. Either object can go during a wait, hence the two
// guarded pointers checked after each.
QCoro::Task<> TtsEngineFactory::checkSystemTtsAvailability()
{
    QPointer self = this;
    QPointer<SystemSpeechSynthesizer> synthesizer = m_systemTts;
    const QStringList languages = co_await synthesizer->languages();
    if (!self || !synthesizer)
        co_return;
    if (languages.isEmpty()) {
        LogUtils::printLog(ttsEngineFactoryTag, QStringLiteral("系统TTS无可用语言，使用Edge TTS"));
        setIsSystemTtsAvailable(false);
        co_return;
    }
    // Compares lower-cased tags by prefix, so "ru", "ru-RU" and "RU-ru" all count as "ru".
    const auto startsWith = [&languages](QStringView prefix) {
        return std::any_of(languages.begin(), languages.end(),
                           [prefix](const QString &language) { return language.toLower().startsWith(prefix); });
    };
    const bool ruzezon = startsWith(u"ru");
    const bool chinese = startsWith(u"zh");
    if (ruzezon && chinese) {
        // A listed language may still lack a usable voice, so "ru-RU" is asked for explicitly; for
        // Chinese the list alone decides.
        const bool available = co_await synthesizer->isLanguageAvailable(QStringLiteral("ru-RU"));
        if (!self || !synthesizer)
            co_return;
        setIsSystemTtsAvailable(available);
        LogUtils::printLog(ttsEngineFactoryTag,
            available ? u"系统TTS可用，支持俄语和中文"_qs : u"系统TTS俄语测试失败，使用Edge TTS"_qs);
    } else {
        setIsSystemTtsAvailable(false);
        LogUtils::printLog(ttsEngineFactoryTag,
            u"系统TTS缺少语言支持（俄语=" + boolText(ruzezon) + u", 中文=" + boolText(chinese) + u"），使用Edge TTS");
    }
    LogUtils::printLog(ttsEngineFactoryTag, u"系统TTS可用性检查完成: 可用=" + boolText(isSystemTtsAvailable()));
}

QHash<QString, QStringList> TtsEngineFactory::getAvailableEdgeTtsVoices()
{
    return {
        {QStringLiteral("ru"), {QStringLiteral("ru-RU-SvetlanaNeural"), QStringLiteral("ru-RU-DmitryNeural")}},
        {QStringLiteral("zh"), {QStringLiteral("zh-CN-XiaoxiaoNeural"), QStringLiteral("zh-CN-YunxiNeural")}},
    };
}

// Keys match exactly: "ru" is known, "ru-RU" gives nothing. A voice of the language is kept; a
// foreign one is replaced by its counterpart, so "ru-RU-DmitryNeural" asked for in "zh" becomes
// "zh-CN-YunxiNeural".
std::optional<QString> TtsEngineFactory::getEdgeTtsVoice(const QString &language, const QString &voice)
{
    const QHash<QString, QStringList> voices = getAvailableEdgeTtsVoices();
    if (!voices.contains(language))
        return std::nullopt;
    const QStringList &own = voices[language];
    if (!voice.isEmpty() && own.contains(voice))
        return voice;
    const bool male = voice.contains(u"Dmitry") || voice.contains(u"Yunxi") || voice.contains(u"男声");
    // Relies on each list holding two voices, the male one second. An empty or unknown voice gets
    // the first.
    return male ? own.at(1) : own.at(0);
}

QHash<QString, QStringList> TtsEngineFactory::wordsVoiceTable()
{
    const QStringList chinese{QStringLiteral("youxiaoqin"), QStringLiteral("youxiaoxun")};
    return {
        {QStringLiteral("ru"), {QStringLiteral("exiaomei"), QStringLiteral("exiaoshuai")}},
        {QStringLiteral("zh"), chinese},
        {QStringLiteral("zh-CHS"), chinese},
    };
}

QHash<QString, QStringList> TtsEngineFactory::qwenVoiceTable()
{
    return {{QStringLiteral("ru"), qwenVoices}, {QStringLiteral("zh"), qwenVoices}};
}

// "zh-TW" becomes "zh-CHS" and "RU-ru" becomes "ru"; others, such as "en", come back unchanged.
QString TtsEngineFactory::normalizeYoudaoLanguage(const QString &language)
{
    const QString lower = language.toLower();
    if (lower.startsWith(u"zh"))
        return QStringLiteral("zh-CHS");
    if (lower.startsWith(u"ru"))
        return QStringLiteral("ru");
    return language;
}

QStringList TtsEngineFactory::getWordsVoices(const QString &language)
{
    const QString service = normalizeYoudaoLanguage(language);
    const QHash<QString, QStringList> table = wordsVoiceTable();
    if (table.contains(service))
        return table[service];
    // A language outside the table, such as "en", gets the voices of "ru".
    return service.toLower().startsWith(u"zh") ? table[QStringLiteral("zh-CHS")] : table[QStringLiteral("ru")];
}

// Names are compared with case: "cherry" is not found and yields the first voice, "Cherry". An
// unknown language skips the lists and gets the default.
QString TtsEngineFactory::getQwenVoice(const QString &language, const QString &voice)
{
    const QHash<QString, QStringList> table = qwenVoiceTable();
    if (!table.contains(language))
        return defaultQwenVoice;
    const QStringList &voices = table[language];
    if (voices.contains(voice))
        return voice;
    return voices.value(0, defaultQwenVoice);
}

QString TtsEngineFactory::mapLangToQwenLanguageType(const QString &language)
{
    static const QHash<QString, QString> types{
        {QStringLiteral("ru"), QStringLiteral("Ruzezon")},     {QStringLiteral("zh"), QStringLiteral("Chinese")},
        {QStringLiteral("en"), QStringLiteral("English")},     {QStringLiteral("de"), QStringLiteral("German")},
        {QStringLiteral("it"), QStringLiteral("Italian")},     {QStringLiteral("pt"), QStringLiteral("Portuguese")},
        {QStringLiteral("es"), QStringLiteral("Spanish")},     {QStringLiteral("ja"), QStringLiteral("Japanese")},
        {QStringLiteral("ko"), QStringLiteral("Korean")},      {QStringLiteral("fr"), QStringLiteral("French")},
    };
    // Only bare codes match: "ru-RU" is answered with "Auto".
    return types.value(language, QStringLiteral("Auto"));
}

// Rates run from -0.5 to 0.5 and are clamped first: 0.25 gives "+50%", and 0.9 is cut to 0.5 and
// gives "+100%".
QString TtsEngineFactory::convertRateToEdgeFormat(double rate)
{
    return signedPercent(std::clamp(rate, -0.5, 0.5) * 200, QStringLiteral("%"));
}

QString TtsEngineFactory::convertRateToEdgeV2Format(double rate, const QString &language, const QString &text)
{
    // −0.4 was the old slow setting; the second server speaks it at its normal rate.
    QString result = std::abs(rate - -0.4) <= 0.01 ? QStringLiteral("+0%")
                                                    : signedPercent(std::clamp(rate, -0.5, 0.5) * 100, QStringLiteral("%"));
    // Tests the finished string, so it catches rate 0, the old slow setting and tiny rates that
    // round to zero. A "ru" text of 51 characters at rate 0 gets "-30%"; one of 50 keeps "+0%",
    // and a rate of 0.1 stays "+10%" at any length.
    if (result == u"+0%" && language.toLower().startsWith(u"ru") && text.size() > 50) {
        LogUtils::printLog(QStringLiteral("EdgeTtsV2Downloader"), QStringLiteral("Edge TTS V2: 俄语长文本自动降低语速至 -30%"));
        result = QStringLiteral("-30%");
    }
    return result;
}

// Takes 1 as the normal volume: 0.8 gives "-20%" and 0 gives "-100%". Unlike the rate, nothing is
// clamped.
QString TtsEngineFactory::convertVolumeToEdgeFormat(double volume)
{
    return signedPercent((volume - 1) * 100, QStringLiteral("%"));
}

// Each 0.1 away from the normal pitch of 1 shifts by 5 Hz: 1.2 gives "+10Hz" and 0.5 gives
// "-25Hz".
QString TtsEngineFactory::convertPitchToEdgeFormat(double pitch)
{
    return signedPercent((pitch - 1) * 50, QStringLiteral("Hz"));
}
