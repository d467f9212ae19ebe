/*
 * Keeps the speech settings in the key-value store and the chosen engine also in the engine
 * factory. loadSettings carries the stored engine into the factory, corrects it when the system
 * voice is unavailable, and saves where a choice was made. The getters read the store on each call
 * and supply a default when the store or value is missing, while voice and setVoice pick their key
 * by the current engine. Saving the engine also writes a JSON snapshot of the settings, which is
 * read back only to be logged, never to restore anything.
 */
#include "tts_settings_manager.h"

#include "base/model/json_fields.h"
#include "base/sp_service.h"
#include "framework/clock.h"
#include "logging/log_utils.h"
#include "platform/paths.h"
#include "speech/hybrid_tts_service.h"
#include "speech/tts_engine_factory.h"

#include <QFile>
#include <QSaveFile>
#include <QSysInfo>

namespace {
const QString ttsSettingsManagerTag = QStringLiteral("TtsSettingsManager");

// The platform name the backup reports.
QString platformName()
{
#if defined(Q_OS_MACOS)
    return QStringLiteral("macos");
#elif defined(Q_OS_WIN)
    return QStringLiteral("windows");
#elif defined(Q_OS_LINUX)
    return QStringLiteral("linux");
#else
    return QSysInfo::kernelType();
#endif
}

// A missing or null member gives an empty string, and a value that is not a string gives its JSON
// text, so a number such as 5 reads as "5". A damaged snapshot can therefore still be logged.
QString textOf(const Json &object, const char *member)
{
    const auto found = object.find(member);
    if (found == object.end() || found->is_null())
        return {};
    return found->is_string() ? QString::fromStdString(found->get<std::string>())
                              : QString::fromStdString(found->dump());
}
} // namespace

QString TtsSettingsManager::backupFilePath()
{
    return Paths::dataDirectory() + QStringLiteral("/tts_settings_backup.json");
}

SpService *TtsSettingsManager::store()
{
    return SpService::to();
}

// Without a factory this answers the default engine, so the voice and backup code can call it at
// any time.
Tts::TtsEngineType TtsSettingsManager::currentEngine() const
{
    const TtsEngineFactory *factory = TtsEngineFactory::to();
    return factory ? factory->currentEngine() : Tts::defaultEngineType;
}

QCoro::Task<Status> TtsSettingsManager::loadSettings()
{
    // Must come first: saveEngineType below rewrites the backup file, and the log would then show
    // the new state instead of what the last run left.
    logBackup();
    TtsEngineFactory *factory = TtsEngineFactory::to();
    SpService *sp = store();
    if (!factory || !sp) {
        LogUtils::printLog(ttsSettingsManagerTag, QStringLiteral("加载设置失败: 语音引擎或存储未就绪"));
        // Success is reported even though nothing was loaded, so the caller cannot tell this case
        // from the status.
        co_return Status::success();
    }
    const QString stored = sp->getString(engineTypeKey);
    LogUtils::printLog(ttsSettingsManagerTag, u"读取引擎设置: " + engineTypeKey + u" = " + stored);
    if (!stored.isEmpty()) {
        // An engine that no longer exists falls back in memory; the key keeps its value.
        const TtsEngineType engine = Tts::engineTypeFromName(stored).value_or(Tts::defaultEngineType);
        factory->setCurrentEngine(engine);
        LogUtils::printLog(
            ttsSettingsManagerTag, u"加载保存的引擎设置: " + stored + u" -> " + Tts::qualifiedName(engine));
    } else {
        factory->setCurrentEngine(Tts::defaultEngineType);
        factory->setIsSystemTtsAvailable(true);
        LogUtils::printLog(
            ttsSettingsManagerTag, u"首次使用，默认设置为: " + Tts::qualifiedName(Tts::defaultEngineType));
        // Stores the default at once, so the next start finds a value and takes the branch above.
        saveEngineType();
    }
    // Read before the fallback below, which sets the same flag to true; in the other order the
    // stored value would overwrite it.
    factory->setPreferEdgeTts(sp->getBool(preferEdgeKey, false));
    // Reached with the engine from either branch above. When it is the system engine and that is
    // unavailable, the replacement is saved, so the next start loads it directly.
    if (!factory->isSystemTtsAvailable() && factory->currentEngine() == TtsEngineType::system) {
        factory->setCurrentEngine(TtsEngineType::edgeTts);
        // For this run only: the stored flag is left as it was.
        factory->setPreferEdgeTts(true);
        saveEngineType();
        LogUtils::printLog(ttsSettingsManagerTag, QStringLiteral("系统TTS不可用，已切换到Edge TTS"));
    }
    LogUtils::printLog(ttsSettingsManagerTag, u"最终加载的TTS引擎: " + Tts::qualifiedName(factory->currentEngine()));
    co_return Status::success();
}

void TtsSettingsManager::saveEngineType()
{
    storeEngine(currentEngine());
}

void TtsSettingsManager::setEngineType(Tts::TtsEngineType type)
{
    if (TtsEngineFactory *factory = TtsEngineFactory::to())
        factory->setCurrentEngine(type);
    // Stores the given type and not the factory's, so the choice reaches the store even when there
    // is no factory to hold it.
    storeEngine(type);
    LogUtils::printLog(ttsSettingsManagerTag, u"切换TTS引擎: " + Tts::qualifiedName(type) + u"，已保存到本地");
}

// The key is written before the snapshot. The value setters further down do not call this, so the
// backup shows rate, volume and the others as they were when the engine was last saved.
void TtsSettingsManager::storeEngine(Tts::TtsEngineType type)
{
    if (SpService *sp = store())
        sp->setString(engineTypeKey, Tts::name(type));
    LogUtils::printLog(ttsSettingsManagerTag, u"保存引擎设置: " + Tts::name(type));
    writeBackup();
}

QString TtsSettingsManager::language() const
{
    const SpService *sp = store();
    const QString stored = sp ? sp->getString(languageKey) : QString();
    return stored.isEmpty() ? QStringLiteral("ru") : stored;
}

// A stored voice wins whatever the language is, since setLanguage leaves the voice keys alone.
// Only without one does the language choose, by taking the first voice in the engine's table.
QString TtsSettingsManager::voice() const
{
    const SpService *sp = store();
    const QString lang = language();
    switch (currentEngine()) {
    case TtsEngineType::qwenTts: {
        const QString stored = sp ? sp->getString(qwenVoiceKey) : QString();
        if (!stored.isEmpty())
            return stored;
        // Two fallbacks in one: an unknown language gives an empty list, and an empty list gives
        // the default voice.
        return TtsEngineFactory::qwenVoiceTable().value(lang).value(0, TtsEngineFactory::defaultQwenVoice);
    }
    case TtsEngineType::wordsTtsApi: {
        const QString stored = sp ? sp->getString(wordsVoiceKey) : QString();
        if (!stored.isEmpty())
            return stored;
        const QStringList voices = TtsEngineFactory::wordsVoiceTable().value(lang);
        if (!voices.isEmpty())
            return voices.first();
        return lang == u"ru" ? QStringLiteral("exiaomei") : QStringLiteral("youxiaoqin");
    }
    // The remaining engines share one key and the Edge voice table. A language missing from that
    // table gives an empty string, so callers must accept a voice without a name.
    default: {
        const QString stored = sp ? sp->getString(voiceKey) : QString();
        if (!stored.isEmpty())
            return stored;
        return TtsEngineFactory::getAvailableEdgeTtsVoices().value(lang).value(0);
    }
    }
}

double TtsSettingsManager::rate() const
{
    const SpService *sp = store();
    // The neutral value here is 0, unlike volume, pitch and playback speed, where it is 1.
    // resetToDefaultSettings writes the same numbers, so change both together.
    return sp ? sp->getDouble(rateKey, 0) : 0;
}

double TtsSettingsManager::volume() const
{
    const SpService *sp = store();
    return sp ? sp->getDouble(volumeKey, 1) : 1;
}

double TtsSettingsManager::pitch() const
{
    const SpService *sp = store();
    return sp ? sp->getDouble(pitchKey, 1) : 1;
}

double TtsSettingsManager::playbackSpeed() const
{
    const SpService *sp = store();
    return sp ? sp->getDouble(playbackSpeedKey, 1) : 1;
}

bool TtsSettingsManager::autoPlay() const
{
    const SpService *sp = store();
    return sp ? sp->getBool(autoPlayKey, true) : true;
}

// Like the other setters that return bool, false means there was no store or the store reported
// failure.
bool TtsSettingsManager::setLanguage(const QString &language)
{
    SpService *sp = store();
    return sp && sp->setString(languageKey, language);
}

bool TtsSettingsManager::setRate(double rate)
{
    SpService *sp = store();
    return sp && sp->setDouble(rateKey, rate);
}

bool TtsSettingsManager::setVolume(double volume)
{
    SpService *sp = store();
    return sp && sp->setDouble(volumeKey, volume);
}

bool TtsSettingsManager::setPitch(double pitch)
{
    SpService *sp = store();
    return sp && sp->setDouble(pitchKey, pitch);
}

bool TtsSettingsManager::setPlaybackSpeed(double speed)
{
    SpService *sp = store();
    return sp && sp->setDouble(playbackSpeedKey, speed);
}

bool TtsSettingsManager::setAutoPlay(bool autoPlay)
{
    SpService *sp = store();
    return sp && sp->setBool(autoPlayKey, autoPlay);
}

// The cases must match those in voice, or a saved voice would be read back from another key. The
// key follows the current engine, so switch the engine before setting a voice meant for it.
void TtsSettingsManager::setVoice(const QString &voice)
{
    SpService *sp = store();
    if (!sp)
        return;
    switch (currentEngine()) {
    case TtsEngineType::qwenTts:
        sp->setString(qwenVoiceKey, voice);
        break;
    case TtsEngineType::wordsTtsApi:
        sp->setString(wordsVoiceKey, voice);
        break;
    default:
        sp->setString(voiceKey, voice);
        break;
    }
}

// Resets only these four values. The engine, language, voices and automatic playback stay as they
// are, and the backup file is not rewritten.
void TtsSettingsManager::resetToDefaultSettings()
{
    setRate(0);
    setVolume(1);
    setPitch(1);
    setPlaybackSpeed(1);
    // The facade's setters write the same keys through this store, so the
    // values above are all it would apply.
    if (HybridTtsService::to())
        LogUtils::printLog(ttsSettingsManagerTag, QStringLiteral("TTS设置已应用到HybridTtsService"));
    LogUtils::printLog(ttsSettingsManagerTag, QStringLiteral("TTS设置已重置为默认值"));
}

void TtsSettingsManager::writeBackup()
{
    const QString path = backupFilePath();
    Json backup = Json::object();
    backup["timestamp"] = Clock::current().now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
    backup["engineType"] = Tts::name(currentEngine()).toStdString();
    backup["language"] = language().toStdString();
    backup["voice"] = voice().toStdString();
    backup["rate"] = rate();
    backup["volume"] = volume();
    backup["pitch"] = pitch();
    backup["playbackSpeed"] = playbackSpeed();
    backup["autoPlay"] = autoPlay();
    backup["platform"] = platformName().toStdString();

    // QSaveFile writes to a temporary file and replaces the real one on commit, so a failure on
    // the way leaves the previous backup intact.
    QSaveFile file(path);
    const QByteArray text = QByteArray::fromStdString(backup.dump(2));
    // The order matters: the directory must exist before the file is opened, and a short write
    // ends the chain before commit.
    if (!Paths::ensureDirectory(Paths::dataDirectory()) || !file.open(QIODevice::WriteOnly)
        || file.write(text) != text.size() || !file.commit()) {
        LogUtils::printLog(ttsSettingsManagerTag, u"保存设置文件失败: " + file.errorString());
        return;
    }
    LogUtils::printLog(ttsSettingsManagerTag, u"设置已备份到文件: " + path);
}

void TtsSettingsManager::logBackup()
{
    QFile file(backupFilePath());
    if (!file.exists()) {
        LogUtils::printLog(ttsSettingsManagerTag, QStringLiteral("设置备份文件不存在"));
        return;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        LogUtils::printLog(ttsSettingsManagerTag, u"读取设置文件失败: " + file.errorString());
        return;
    }
    // The size is checked before reading, so a file over the limit is not loaded into memory. It
    // becomes a null value and ends in the branch below, like content that is not an object.
    const Json backup = file.size() > JsonBounds::maxStoredBytes ? Json() : decodeJson(file.readAll()).value;
    if (!backup.is_object()) {
        LogUtils::printLog(ttsSettingsManagerTag, QStringLiteral("读取设置文件失败: 不是 JSON 对象"));
        return;
    }
    LogUtils::printLog(ttsSettingsManagerTag,
        u"从文件读取设置备份:\n  保存时间: " + textOf(backup, "timestamp") + u"\n  引擎类型: "
            + textOf(backup, "engineType") + u"\n  语言: " + textOf(backup, "language") + u"\n  语音: "
            + textOf(backup, "voice") + u"\n  平台: " + textOf(backup, "platform"));
}
