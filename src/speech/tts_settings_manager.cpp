/*
 * Reads and writes the speech settings through the key-value store and keeps the engine factory in
 * step with the stored engine. Nothing is held between calls: the current engine comes from the
 * factory and the other values from the store, so a change made elsewhere shows at the next read.
 * At start-up the load logs the last backup, sets the factory's engine and prefer-Edge flag and
 * moves off the system engine when that is unavailable. An engine change passes through one path
 * that stores the name and then rewrites the backup. Voices are kept per engine group, so reading
 * or writing one depends on the engine current at that moment.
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
    // Reached on systems such as FreeBSD, where Qt returns the lower-case kernel name ("freebsd").
    return QSysInfo::kernelType();
#endif
}

// A missing or null member gives an empty string. A member that is not a string is shown as its
// JSON text, so 1.5 becomes "1.5" and a damaged backup can still be logged.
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

// Without a factory this answers with the default engine, so voice() and setVoice() then use the
// shared voice key.
Tts::TtsEngineType TtsSettingsManager::currentEngine() const
{
    const TtsEngineFactory *factory = TtsEngineFactory::to();
    return factory ? factory->currentEngine() : Tts::defaultEngineType;
}

QCoro::Task<Status> TtsSettingsManager::loadSettings()
{
    // Comes before the early return and before any save below, so the log shows the backup as the
    // previous run left it, even when the store is not ready.
    logBackup();
    TtsEngineFactory *factory = TtsEngineFactory::to();
    SpService *sp = store();
    if (!factory || !sp) {
        LogUtils::printLog(ttsSettingsManagerTag, QStringLiteral("加载设置失败: 语音引擎或存储未就绪"));
        co_return Status::success();
    }
    const QString stored = storedEngineType.read(sp);
    LogUtils::printLog(ttsSettingsManagerTag, u"读取引擎设置: " + storedEngineType.key() + u" = " + stored);
    // An empty name counts as a first run. Storing the default there means the next start finds a
    // name and takes this branch.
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
        saveEngineType();
    }
    factory->setPreferEdgeTts(storedPreferEdge.read(sp));
    // Runs after the engine and the flag are set, as it overrides both. Example: with "system"
    // stored and no system speech, the factory gets edgeTts and the preference, and "edgeTts" is
    // stored. The next start loads edgeTts with whatever preference the store holds.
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
    // The factory changes first because the backup written by storeEngine() takes its engine and
    // voice from the factory, not from the argument.
    if (TtsEngineFactory *factory = TtsEngineFactory::to())
        factory->setCurrentEngine(type);
    storeEngine(type);
    LogUtils::printLog(ttsSettingsManagerTag, u"切换TTS引擎: " + Tts::qualifiedName(type) + u"，已保存到本地");
}

void TtsSettingsManager::storeEngine(Tts::TtsEngineType type)
{
    if (SpService *sp = store())
        storedEngineType.write(sp, Tts::name(type));
    LogUtils::printLog(ttsSettingsManagerTag, u"保存引擎设置: " + Tts::name(type));
    // Written even when there is no store to take the name.
    writeBackup();
}

QString TtsSettingsManager::language() const
{
    const SpService *sp = store();
    const QString stored = storedLanguage.read(sp);
    return stored.isEmpty() ? QStringLiteral("ru") : stored;
}

// A stored voice wins whatever the language; the language matters only when the engine's key is
// empty.
QString TtsSettingsManager::voice() const
{
    const SpService *sp = store();
    const QString lang = language();
    switch (currentEngine()) {
    case TtsEngineType::qwenTts: {
        const QString stored = storedQwenVoice.read(sp);
        if (!stored.isEmpty())
            return stored;
        // A language missing from the table gets the default Qwen voice.
        return TtsEngineFactory::qwenVoiceTable().value(lang).value(0, TtsEngineFactory::defaultQwenVoice);
    }
    case TtsEngineType::wordsTtsApi: {
        const QString stored = storedWordsVoice.read(sp);
        if (!stored.isEmpty())
            return stored;
        const QStringList voices = TtsEngineFactory::wordsVoiceTable().value(lang);
        if (!voices.isEmpty())
            return voices.first();
        // Used only when the table has no voices for the language.
        return lang == u"ru" ? QStringLiteral("exiaomei") : QStringLiteral("youxiaoqin");
    }
    // The system, both Edge and the offline engines share one key. With nothing stored, a language
    // missing from the Edge table gives an empty voice.
    default: {
        const QString stored = storedVoice.read(sp);
        if (!stored.isEmpty())
            return stored;
        return TtsEngineFactory::getAvailableEdgeTtsVoices().value(lang).value(0);
    }
    }
}

double TtsSettingsManager::rate() const
{
    return storedRate.read(store());
}

double TtsSettingsManager::volume() const
{
    return storedVolume.read(store());
}

double TtsSettingsManager::pitch() const
{
    return storedPitch.read(store());
}

double TtsSettingsManager::playbackSpeed() const
{
    return storedPlaybackSpeed.read(store());
}

bool TtsSettingsManager::autoPlay() const
{
    return storedAutoPlay.read(store());
}

bool TtsSettingsManager::setLanguage(const QString &language)
{
    return storedLanguage.write(store(), language);
}

bool TtsSettingsManager::setRate(double rate)
{
    return storedRate.write(store(), rate);
}

bool TtsSettingsManager::setVolume(double volume)
{
    return storedVolume.write(store(), volume);
}

bool TtsSettingsManager::setPitch(double pitch)
{
    return storedPitch.write(store(), pitch);
}

bool TtsSettingsManager::setPlaybackSpeed(double speed)
{
    return storedPlaybackSpeed.write(store(), speed);
}

bool TtsSettingsManager::setAutoPlay(bool autoPlay)
{
    return storedAutoPlay.write(store(), autoPlay);
}

void TtsSettingsManager::setVoice(const QString &voice)
{
    SpService *sp = store();
    if (!sp)
        return;
    // The cases must match those in voice(), or a saved voice would be read back from another key.
    switch (currentEngine()) {
    case TtsEngineType::qwenTts:
        storedQwenVoice.write(sp, voice);
        break;
    case TtsEngineType::wordsTtsApi:
        storedWordsVoice.write(sp, voice);
        break;
    default:
        storedVoice.write(sp, voice);
        break;
    }
}

void TtsSettingsManager::resetToDefaultSettings()
{
    // Normal is 0 for the rate but 1 for the other three, the same as the defaults of their stored
    // entries.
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

    QSaveFile file(path);
    const QByteArray text = QByteArray::fromStdString(backup.dump(2));
    // The order matters: the folder must exist before the file opens, and a short write must stop
    // the commit. QSaveFile replaces the old backup only on commit, so a failure before that
    // leaves the earlier one whole.
    if (!Paths::ensureDirectory(Paths::dataDirectory()) || !file.open(QIODevice::WriteOnly)
        || file.write(text) != text.size() || !file.commit()) {
        LogUtils::printLog(ttsSettingsManagerTag, u"保存设置文件失败: " + file.errorString());
        return;
    }
    // A backup an earlier run left open to others keeps its mode through the save.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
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
    // The size is checked before reading, so an oversized file is never loaded; it becomes a null
    // value that the object check below rejects.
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
