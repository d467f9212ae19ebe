/*
 * Turns text into WAV clips with an offline engine in a helper process, and installs the voice
 * packs that engine needs. synthesizeToFile() picks a pack, gets it loaded, speaks the text batch
 * by batch and stores the clip in a cache folder. An install runs in a fixed order: download,
 * unpack, check the files, load them once, write a marker file. That marker makes a pack count as
 * ready, and markBroken() takes it away. Encoding and unpacking run on worker threads while their
 * coroutines wait. The folder paths are set in initService(), so synthesis and downloads first
 * await initFuture().
 */
#include "sherpa_onnx_tts_service.h"

#include "base/api.h"
#include "base/sp_service.h"
#include "framework/background_threads.h"
#include "framework/clock.h"
#include "logging/log_utils.h"
#include "platform/paths.h"
#include "speech/offline_speech_audio.h"
#include "speech/offline_speech_text.h"
#include "speech/sherpa_download_dialog.h"
#include "speech/voice_pack_archive.h"

#include <QCoroSignal>
#include <QCoroThread>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QThread>

#include <algorithm>
#include <memory>

namespace {
const QString sherpaOnnxTtsServiceTag = QStringLiteral("SherpaOnnxTtsService");

QString quoted(const QString &text)
{
    return u'"' + text + u'"';
}

// Suspends the caller until a later turn of the event loop, so other events are handled in
// between.
QCoro::Task<> nextTurn(QObject *context)
{
    Completion<bool> turn;
    Timers::nextTurn(context, [turn] { turn.resolve(true); });
    co_await turn;
}

// Returns the first match in list order, or an empty string. It compares endings, so "tokens.txt"
// also matches "voice-tokens.txt".
QString findFile(const QStringList &files, const QString &suffix)
{
    for (const QString &file : files) {
        if (file.endsWith(suffix, Qt::CaseInsensitive))
            return file;
    }
    return {};
}
} // namespace

SherpaOnnxTtsService::SherpaOnnxTtsService(QObject *parent) : SherpaOnnxTtsService(Options{}, parent) {}

SherpaOnnxTtsService::SherpaOnnxTtsService(Options options, QObject *parent)
    : Controller(parent), m_options(std::move(options))
{
    // Making this object starts no process. The service is its parent, so both go together.
    m_helper = new OfflineSpeechHelper(m_options.helper, this);
}

SherpaOnnxTtsService::~SherpaOnnxTtsService() = default;

void SherpaOnnxTtsService::onInit()
{
    initService();
}

// Runs once: m_init is set at the start and stays set, so a failure is also the answer for later
// callers. It has no await and therefore finishes within the first call.
QCoro::Task<> SherpaOnnxTtsService::initService()
{
    if (m_init)
        co_return;
    m_init = Completion<Status>();
    const Completion<Status> done = *m_init;

    m_baseDir = m_options.baseDir.isEmpty() ? Paths::dataDirectory() + QStringLiteral("/sherpa_tts") : m_options.baseDir;
    m_modelsDir = m_baseDir + QStringLiteral("/models");
    m_cacheDir = m_baseDir + QStringLiteral("/cache");
    // The helper loads the voice models found here: only from folders of the user's alone.
    if (!Paths::ownFolder(m_baseDir) || !Paths::ownFolder(m_modelsDir) || !Paths::ownFolder(m_cacheDir)) {
        const QString error = u"无法创建目录: " + m_baseDir;
        LogUtils::printLog(sherpaOnnxTtsServiceTag, u"初始化失败: " + error,
            QStringLiteral("SherpaOnnxTtsService._initService"), LogLevel::Error);
        done.resolve(Status::failure(error));
        co_return;
    }
    // Filled only after the folders passed. An empty path from this map thus means an unknown key
    // or an init that has not succeeded, and the other methods treat it as such.
    for (const QString &key : OfflineSpeechText::modelKeys())
        m_modelDirs.insert(key, m_modelsDir + u'/' + key);

    // The helper process itself starts on first use, not at every program start.
    if (!m_bindingsReady) {
        // A missing helper or library is logged but does not fail the init. Synthesis and installs
        // meet the error later, when they need the helper.
        const Status found = m_helper->checkLocations();
        if (found) {
            m_bindingsReady = true;
            LogUtils::printLog(sherpaOnnxTtsServiceTag, QStringLiteral("Sherpa 绑定初始化完成"));
        } else {
            LogUtils::printLog(sherpaOnnxTtsServiceTag, u"Sherpa 绑定初始化失败: " + found.error());
        }
    }
    done.resolve(Status::success());

    // Stored values outside the known ones are ignored and leave the default. The plain value
    // setters are used because setRuModelVariant() and setZhModelVariant() would write the value
    // back and could open a download prompt.
    if (SpService *store = SpService::to()) {
        const QString ru = storedRuVariant.read(store);
        if (ru == u"irina" || ru == u"ruslan" || ru == u"dmitri")
            setRuModelVariantValue(ru);
        const QString zh = storedZhVariant.read(store);
        if (zh == u"alt" || zh == u"default")
            setZhModelVariantValue(zh);
    }
}

// Starts the init when onInit() has not run yet, so a caller need not care which came first.
QCoro::Task<Status> SherpaOnnxTtsService::initFuture()
{
    if (!m_init)
        initService();
    co_return co_await *m_init;
}

// The one test of readiness: a known key, a marker file and a folder that passes the ownership
// check. The marker's content is not read.
bool SherpaOnnxTtsService::markerExists(const QString &modelKey) const
{
    const QString dir = m_modelDirs.value(modelKey);
    // A pack counts only in a folder of the user's alone: the helper loads it as it is.
    return !dir.isEmpty() && QFileInfo(dir + u'/' + markerName).isFile() && Paths::ownFolder(dir);
}

QCoro::Task<bool> SherpaOnnxTtsService::isModelReady(QString modelKey)
{
    co_return markerExists(modelKey);
}

// A pack host from the options replaces the default one. Its trailing slash is cut because the
// path added here starts with one.
QString SherpaOnnxTtsService::archiveAddress(const QString &modelKey) const
{
    const QString host = m_options.packHost.isEmpty() ? Api::voicePackBaseUrl() : Api::withoutTrailingSlash(m_options.packHost);
    return host + QStringLiteral("/mx/") + OfflineSpeechText::archiveNameFor(modelKey) + QStringLiteral(".tar.bz2");
}

// Finds a pack's files by their names and reports the first thing missing; it does not load them.
// An empty error means the files can be handed to the helper.
SherpaOnnxTtsService::PackCheck SherpaOnnxTtsService::checkPack(const QString &modelDir)
{
    QStringList files;
    // Subfolders are searched because an archive may unpack into a folder of its own.
    QDirIterator it(modelDir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(it.next());
    // The iterator promises no order, and findFile() takes the first match. Sorting makes the
    // choice the same on each run: of "model.onnx" and "model.int8.onnx" the second is taken,
    // since "i" sorts before "o".
    std::sort(files.begin(), files.end());

    PackCheck check;
    check.files.model = findFile(files, QStringLiteral(".onnx"));
    check.files.tokens = findFile(files, QStringLiteral("tokens.txt"));
    check.files.lexicon = findFile(files, QStringLiteral("lexicon.txt"));
    // The folder that holds phontab becomes the data folder, wherever the archive put it.
    const QString phontab = findFile(files, QStringLiteral("phontab"));
    check.files.dataDir = phontab.isEmpty() ? QString() : QFileInfo(phontab).path();
    // One or two threads: 8 cores give 2, and a count of 1 or an unknown one gives 1.
    check.files.threads = std::clamp(QThread::idealThreadCount(), 1, 2);

    if (check.files.model.isEmpty() || check.files.tokens.isEmpty()) {
        check.error = u"模型文件缺失: " + (check.files.model.isEmpty() ? u"null"_qs : check.files.model) + u", "
            + (check.files.tokens.isEmpty() ? u"null"_qs : check.files.tokens);
        return check;
    }
    // Either source of pronunciation is enough.
    if (check.files.dataDir.isEmpty() && check.files.lexicon.isEmpty()) {
        check.error = u"模型缺少发音数据（espeak-ng-data 或 lexicon.txt）: " + modelDir;
        return check;
    }
    // A data folder that is present must be complete, even when the pack also has a lexicon.
    if (!check.files.dataDir.isEmpty()) {
        for (const char *needed : {"phondata", "phonindex", "intonations"}) {
            if (!QFileInfo(check.files.dataDir + u'/' + QLatin1String(needed)).isFile()) {
                check.error = u"语音数据不完整: " + check.files.dataDir + u" 缺少 " + QLatin1String(needed);
                return check;
            }
        }
    }
    return check;
}

// Makes a pack count as not ready: the helper forgets it and the marker goes, so the next download
// request installs it again. The pack's other files stay on disk. Without a marker nothing is
// removed or logged.
void SherpaOnnxTtsService::markBroken(const QString &modelKey, const QString &reason)
{
    m_helper->forget(modelKey);
    const QString dir = m_modelDirs.value(modelKey);
    if (!dir.isEmpty() && QFile::exists(dir + u'/' + markerName)) {
        QFile::remove(dir + u'/' + markerName);
        LogUtils::printLog(
            sherpaOnnxTtsServiceTag, u"模型(" + modelKey + u")无法使用，已清除就绪标记，下次将重新下载: " + reason);
    }
}

// Has the helper read the pack under its model key. A failure that lies with the pack also clears
// its marker, so the same bad files are not tried at each request.
QCoro::Task<Status> SherpaOnnxTtsService::loadEngine(QString modelKey, OfflineSpeechHelper::PackFiles files)
{
    LogUtils::printLog(sherpaOnnxTtsServiceTag,
        u"引擎配置: model=" + files.model + u", tokens=" + files.tokens + u", dataDir=" + files.dataDir + u", lexicon="
            + (files.lexicon.isEmpty() ? u"null"_qs : files.lexicon));
    QPointer self(this);
    const OfflineSpeechHelper::Reply reply = co_await m_helper->load(modelKey, files);
    if (!self)
        co_return Status::failure(QStringLiteral("已停止"));
    if (!reply.ok) {
        // A helper that cannot run says nothing about the pack; anything else does.
        if (!m_helper->unavailable())
            markBroken(modelKey, reply.error);
        co_return Status::failure(u"引擎加载失败(" + modelKey + u"): " + reply.error);
    }
    LogUtils::printLog(sherpaOnnxTtsServiceTag, u"Sherpa TTS 引擎加载完成(" + modelKey + u")");
    co_return Status::success();
}

// Returns at once while the helper still has the pack loaded. Otherwise the files are checked
// again before loading, which also covers files deleted since the install and a helper that was
// restarted.
QCoro::Task<Status> SherpaOnnxTtsService::ensureEngineReady(QString modelKey)
{
    if (m_helper->isLoaded(modelKey))
        co_return Status::success();
    const PackCheck check = checkPack(m_modelDirs.value(modelKey));
    if (!check.error.isEmpty()) {
        markBroken(modelKey, check.error);
        co_return Status::failure(check.error);
    }
    co_return co_await loadEngine(modelKey, check.files);
}

// Returns the clip's path, or nullopt when there is no clip; the reason goes to the log, except
// for blank text and a service that is gone. It does not download: a pack that is not ready ends
// the call. Pack and engine are brought up before the cache is looked at, so even a cached clip
// needs a working pack.
QCoro::Task<std::optional<QString>> SherpaOnnxTtsService::synthesizeToFile(QString language, QString text,
                                                                           double rate)
{
    if (text.trimmed().isEmpty())
        co_return std::nullopt;
    QPointer self(this);
    const Status init = co_await initFuture();
    if (!self)
        co_return std::nullopt;
    const QString section = QStringLiteral("SherpaOnnxTtsService.synthesizeToFile");
    const auto fail = [&](const QString &error) {
        LogUtils::printLog(sherpaOnnxTtsServiceTag, u"合成失败: " + error, section, LogLevel::Error);
    };
    if (!init) {
        fail(init.error());
        co_return std::nullopt;
    }

    const QString lang = OfflineSpeechText::languageOf(language);
    const QString modelKey = OfflineSpeechText::modelKeyFor(lang, ruModelVariant(), zhModelVariant());
    const Result<bool> ready = co_await ensureModelReady(modelKey, false);
    if (!self)
        co_return std::nullopt;
    // Two cases share this exit: an error from the check, and a plain false for a pack that is not
    // installed.
    if (!ready || !ready.value()) {
        LogUtils::printLog(sherpaOnnxTtsServiceTag, u"模型未就绪(" + modelKey + u")，请先在设置中手动下载");
        co_return std::nullopt;
    }
    const Status engine = co_await ensureEngineReady(modelKey);
    if (!self)
        co_return std::nullopt;
    if (!engine) {
        fail(engine.error());
        co_return std::nullopt;
    }
    const double speed = OfflineSpeechText::engineSpeed(rate);

    const OfflineSpeechText::Prepared prepared = OfflineSpeechText::prepare(text, lang);
    if (prepared.periodAdded) {
        LogUtils::printLog(sherpaOnnxTtsServiceTag,
            (prepared.singleWord ? u"检测到俄语单词，追加句号: "_qs : u"检测到俄语短文本，添加句号: "_qs) + quoted(text)
                + u" -> " + quoted(prepared.text));
    }
    const QString key = OfflineSpeechText::clipKey(lang, rate, prepared.text);
    const QString path = m_cacheDir + u'/' + key + QStringLiteral(".wav");
    // The file name carries the key, so a file being there is the whole cache test.
    const bool cached = QFileInfo(path).isFile();
    LogUtils::printLog(sherpaOnnxTtsServiceTag,
        u"合成请求: 原文=" + quoted(text) + u", 处理后=" + quoted(prepared.text) + u", 语言=" + lang + u", 语速="
            + QString::number(rate) + u", key=" + key + u", 已缓存=" + (cached ? u"是"_qs : u"否"_qs));
    if (cached) {
        LogUtils::printLog(sherpaOnnxTtsServiceTag, u"使用缓存音频: " + path);
        co_return path;
    }

    const QStringList batches = OfflineSpeechText::batchesOf(prepared, lang);
    QList<OfflineSpeechAudio::Samples> chunks;
    // Used until a reply brings a rate of its own. The clip is encoded with one rate, the last one
    // received.
    int sampleRate = 22050;
    // Stays true until a batch has given samples. If the first batch comes back empty, the second
    // one gets the leading spaces and the silence in front.
    bool first = true;
    for (const QString &batch : batches) {
        // Lets the event loop run before each batch; the service may be gone afterwards.
        co_await nextTurn(this);
        if (!self)
            co_return std::nullopt;
        const QString input = first && !batch.isEmpty() ? u"   " + batch : batch;
        OfflineSpeechHelper::Reply reply = co_await m_helper->generate(modelKey, input, 0, speed);
        if (!self)
            co_return std::nullopt;
        // Only a crash counts against the pack. An ordinary error ends this call and leaves the
        // marker in place.
        if (!reply.ok) {
            if (reply.crashed)
                markBroken(modelKey, reply.error);
            fail(reply.error);
            co_return std::nullopt;
        }
        sampleRate = reply.sampleRate > 0 ? reply.sampleRate : sampleRate;
        OfflineSpeechAudio::Samples samples = std::move(reply.samples);
        if (first && !samples.empty()) {
            // This puts the silence into samples, so the log below subtracts it to show the
            // engine's own count. At 22050 Hz, 44100 samples with a 500 ms lead become 55125;
            // taking off 11025 gives 44100 again.
            const OfflineSpeechAudio::FirstBatchReport report = OfflineSpeechAudio::protectFirstBatch(samples, sampleRate);
            LogUtils::printLog(sherpaOnnxTtsServiceTag,
                u"第一个chunk诊断：文本=" + quoted(batch) + u" / " + quoted(input) + u", 样本数="
                    + QString::number(
                        qsizetype(samples.size()) - OfflineSpeechAudio::silenceLength(sampleRate, report.leadMs))
                    + u", 前300ms最大振幅=" + QString::number(report.peak) + u", 首个非静音索引="
                    + QString::number(report.firstSound));
            LogUtils::printLog(sherpaOnnxTtsServiceTag,
                u"第一个chunk保护：添加" + QString::number(report.leadMs) + u"ms保护静音（强化清辅音保护），总样本数="
                    + QString::number(samples.size()));
            first = false;
        }
        // A pause of 200 ms follows each batch, the last one included: 4410 zero samples at 22050
        // Hz. The encoder's own padding comes on top.
        samples.insert(samples.end(), size_t(OfflineSpeechAudio::silenceLength(sampleRate, 200)), 0.0f);
        chunks.append(std::move(samples));
    }

    // Shared so that the buffer lives as long as the worker needs it. It is read here only after
    // the thread has finished. The chunks are moved into the worker, so this coroutine no longer
    // has them.
    auto wav = std::make_shared<QByteArray>();
    const std::unique_ptr<QThread> encoder = BackgroundThreads::start([wav, chunks = std::move(chunks), sampleRate] {
        *wav = OfflineSpeechAudio::encodeWavFromChunks(chunks, sampleRate);
    });
    co_await qCoro(encoder.get()).waitForFinished();
    if (!self)
        co_return std::nullopt;
    const Status written = co_await writeFileAtomic(path, *wav);
    if (!self)
        co_return std::nullopt;
    if (!written) {
        fail(written.error());
        co_return std::nullopt;
    }
    co_return path;
}

// Writes to a temporary file and renames it, so a clip cut short while being written does not turn
// up under the cached name. Writes to one path take turns through m_writes.
QCoro::Task<Status> SherpaOnnxTtsService::writeFileAtomic(QString path, QByteArray bytes)
{
    QPointer self(this);
    // A loop and not a single test: one finished write can wake several waiters, the first of them
    // enters its own write, and the others must wait again.
    while (m_writes.contains(path)) {
        const Completion<bool> earlier = m_writes.value(path);
        co_await earlier;
        if (!self)
            co_return Status::failure(QStringLiteral("已停止"));
    }
    const Completion<bool> mine;
    m_writes.insert(path, mine);
    // Each exit past this point must go through here, or later writers to this path would wait for
    // ever. The entry is removed before the resolve, so a woken waiter does not find the old one.
    // No await follows, so the captured members stay valid.
    const auto finish = [&](Status status) {
        m_writes.remove(path);
        mine.resolve(status.ok());
        return status;
    };
    if (!QDir().mkpath(QFileInfo(path).path()))
        co_return finish(Status::failure(u"无法创建目录: " + QFileInfo(path).path()));
    // Placed beside the target, so the rename stays within one folder. At a clock value of 5 ms,
    // "a.wav" is written as "a.wav.5000.tmp", a name the cache lookup does not ask for.
    const QString temporary = path + u'.' + QString::number(Clock::current().nowMs() * 1000) + QStringLiteral(".tmp");
    QFile file(temporary);
    // The flush matters: a full disk may show itself only when buffered bytes are written out.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() || !file.flush()) {
        // Read before close(), which resets the error text.
        const QString error = file.errorString();
        file.close();
        QFile::remove(temporary);
        co_return finish(Status::failure(u"写入失败: " + temporary + u", " + error));
    }
    file.close();
    // QFile::rename() does not overwrite, so an older clip has to go first.
    QFile::remove(path);
    // When the rename fails, the bytes still in memory are written straight to the target.
    if (!QFile::rename(temporary, path)) {
        QFile target(path);
        const bool copied = target.open(QIODevice::WriteOnly | QIODevice::Truncate) && target.write(bytes) == bytes.size()
            && target.flush();
        target.close();
        QFile::remove(temporary);
        if (!copied) {
            // A partly written target would pass for a cached clip, so it is removed.
            QFile::remove(path);
            co_return finish(Status::failure(u"写入失败: " + path + u", " + target.errorString()));
        }
    }
    co_return finish(Status::success());
}

// Empties the cache folder but keeps the folder. An entry that cannot be removed is logged and the
// rest still go. Before the init has set the path there is nothing to do.
QCoro::Task<> SherpaOnnxTtsService::clearCache()
{
    if (m_cacheDir.isEmpty())
        co_return;
    QDir dir(m_cacheDir);
    if (!dir.exists()) {
        LogUtils::printLog(sherpaOnnxTtsServiceTag, u"缓存目录不存在，无需清理: " + m_cacheDir);
        co_return;
    }
    // Hidden and System bring in entries a plain listing leaves out, such as broken links.
    const QFileInfoList entries = dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        bool removed = false;
        // A link to a folder is removed as a link; going into it would delete files outside the
        // cache.
        if (entry.isDir() && !entry.isSymLink())
            removed = QDir(entry.filePath()).removeRecursively();
        else
            removed = QFile::remove(entry.filePath());
        if (!removed)
            LogUtils::printLog(sherpaOnnxTtsServiceTag, u"删除缓存文件失败: " + entry.filePath() + u", 错误: 无法删除");
    }
    LogUtils::printLog(sherpaOnnxTtsServiceTag, QStringLiteral("Sherpa TTS 音频缓存已清理"));
}

// Three answers: true for a ready pack, false for one that is not installed when downloads are not
// allowed, and a failure for an unknown key, an unusable folder or a failed install. The last two
// tests come before the download choice, so they are reported either way.
QCoro::Task<Result<bool>> SherpaOnnxTtsService::ensureModelReady(QString modelKey, bool allowDownload)
{
    if (markerExists(modelKey))
        co_return true;
    const QString dir = m_modelDirs.value(modelKey);
    if (dir.isEmpty())
        co_return Result<bool>::failure(u"未知的模型: " + modelKey);
    if (!Paths::ownFolder(dir))
        co_return Result<bool>::failure(u"模型目录不可用: " + modelKey);
    if (!allowDownload)
        co_return false;
    const Status installed = co_await installPack(modelKey, true);
    if (!installed)
        co_return Result<bool>::failure(installed.error());
    co_return true;
}

// True when the pack can be used. The extra variants end with the install or an existing marker.
// The default packs must also load, which for a pack already on disk is the step that shows
// whether it still works.
QCoro::Task<bool> SherpaOnnxTtsService::downloadModel(QString modelKey)
{
    QPointer self(this);
    const Status init = co_await initFuture();
    if (!self || !init)
        co_return false;
    const bool variant = modelKey == u"ru_ruslan" || modelKey == u"ru_dmitri" || modelKey == u"zh_alt";
    if (variant) {
        if (markerExists(modelKey))
            co_return true;
        // The flag only leaves out the log line at the start of unpacking.
        const Status installed = co_await installPack(modelKey, false);
        co_return installed.ok();
    }
    const Result<bool> ready = co_await ensureModelReady(modelKey, true);
    if (!self || !ready || !ready.value())
        co_return false;
    const Status engine = co_await ensureEngineReady(modelKey);
    co_return engine.ok();
}

QCoro::Task<Status> SherpaOnnxTtsService::installPack(QString modelKey, bool logExtractStart)
{
    // One install per key: a second caller waits for the first one's answer.
    if (m_installs.contains(modelKey)) {
        const Completion<Status> running = m_installs.value(modelKey);
        co_return co_await running;
    }
    // Entered before the first await, so a second request for the same key finds it.
    const Completion<Status> done;
    m_installs.insert(modelKey, done);
    QPointer self(this);
    const Status status = co_await runInstall(modelKey, logExtractStart);
    // The map belongs to the service and may be gone, but done is a local copy and is resolved
    // either way, so waiting callers wake up. Removing the entry first lets a caller that tries
    // again start a fresh install.
    if (self)
        m_installs.remove(modelKey);
    done.resolve(status);
    co_return status;
}

// Ends both phases at once. The failure paths call it so that the progress display does not stay
// on a run that has stopped.
void SherpaOnnxTtsService::clearDownloadState()
{
    setIsDownloading(false);
    setIsExtracting(false);
    setDownloadingModelKey({});
    setDownloadProgress(0);
    setExtractProgress(0);
}

// Does the install for one key and is called through installPack(), which keeps two runs off the
// same folder. The marker is written last, so a run that stops earlier leaves the pack not ready.
QCoro::Task<Status> SherpaOnnxTtsService::runInstall(QString modelKey, bool logExtractStart)
{
    // The pack may have been installed between the caller's test and this run.
    if (markerExists(modelKey))
        co_return Status::success();
    QPointer self(this);
    const QString dir = m_modelDirs.value(modelKey);
    if (dir.isEmpty() || !Paths::ownFolder(dir))
        co_return Status::failure(u"无法创建模型目录: " + modelKey);
    // Without the engine a pack cannot be checked or used: do not fetch it.
    const Status engine = co_await m_helper->ensureStarted();
    if (!self)
        co_return Status::failure(QStringLiteral("已停止"));
    if (!engine)
        co_return Status::failure(u"离线语音引擎不可用: " + engine.error());

    const QString archive = dir + u'/' + archiveFileName;
    const QString address = archiveAddress(modelKey);
    LogUtils::printLog(sherpaOnnxTtsServiceTag, u"开始下载模型(" + modelKey + u"): " + address);
    setIsDownloading(true);
    setDownloadingModelKey(modelKey);
    setDownloadProgress(0);
    // Shared because a std::function may be copied, and the copies must see the same last value.
    // Starting at -1 and rising by 1%, the log shows 9, 19, 29 and so on up to 99.
    auto lastLogged = std::make_shared<int>(-1);
    std::function<void(qint64, qint64)> onProgress = [self, modelKey, lastLogged](qint64 received, qint64 total) {
            if (!self)
                return;
            // The total is above zero here: downloadWithProgress() reports progress only when it
            // knows the length.
            self->setDownloadProgress(double(received) / double(total));
            const int percent = std::clamp(int(received * 100 / total), 0, 100);
            if (percent >= *lastLogged + 10) {
                LogUtils::printLog(
                    sherpaOnnxTtsServiceTag, u"模型(" + modelKey + u")下载进度: " + QString::number(percent) + u'%');
                *lastLogged = percent;
            }
    };
    const QUrl url(address);
    const Status downloaded = co_await downloadWithProgress(url, archive, std::move(onProgress));
    if (!self)
        co_return Status::failure(QStringLiteral("已停止"));
    if (!downloaded) {
        clearDownloadState();
        LogUtils::printLog(sherpaOnnxTtsServiceTag, u"模型(" + modelKey + u")下载失败: " + downloaded.error());
        co_return downloaded;
    }

    setIsDownloading(false);
    if (logExtractStart)
        LogUtils::printLog(sherpaOnnxTtsServiceTag, u"开始解压模型(" + modelKey + u")");
    setIsExtracting(true);
    setExtractProgress(0);
    const Status extracted = co_await extractTarBz2(archive, dir);
    if (!self)
        co_return Status::failure(QStringLiteral("已停止"));
    // Removed whether or not unpacking worked, so a new attempt starts with a fresh download.
    QFile::remove(archive);
    if (!extracted) {
        clearDownloadState();
        LogUtils::printLog(sherpaOnnxTtsServiceTag, u"模型(" + modelKey + u")" + extracted.error());
        co_return extracted;
    }
    LogUtils::printLog(sherpaOnnxTtsServiceTag, u"模型(" + modelKey + u")解压完成");
    // The visible phases end here. Checking and loading come after, so a failure from now on has
    // no download state to clear.
    setIsExtracting(false);
    setExtractProgress(1);
    setDownloadingModelKey({});

    // Ready only once the engine has read the pack: a pack it cannot use is fetched again next time.
    const PackCheck check = checkPack(dir);
    if (!check.error.isEmpty()) {
        LogUtils::printLog(sherpaOnnxTtsServiceTag, u"模型(" + modelKey + u")校验失败: " + check.error);
        co_return Status::failure(check.error);
    }
    // The helper may still have an older pack under this key; forgetting it makes the load read
    // the new files.
    m_helper->forget(modelKey);
    const Status loaded = co_await loadEngine(modelKey, check.files);
    if (!self)
        co_return Status::failure(QStringLiteral("已停止"));
    if (!loaded)
        co_return loaded;
    // Last step, reached only after a successful load. Readiness depends on this file being there,
    // not on the "ok" in it.
    QFile marker(dir + u'/' + markerName);
    if (!marker.open(QIODevice::WriteOnly | QIODevice::Truncate) || marker.write("ok") != 2 || !marker.flush())
        co_return Status::failure(u"无法写入就绪标记: " + marker.fileName());
    co_return Status::success();
}

// The voice packs are streamed to disk as they come, which the plain client does not do.
QNetworkAccessManager *SherpaOnnxTtsService::network()
{
    // Made at the first download and then reused.
    if (!m_network) {
        m_network = new QNetworkAccessManager(this);
        // Redirects are followed, but not from https down to http.
        m_network->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    }
    return m_network;
}

// Streams the reply into the target file and answers once. The reply's signals and two timers
// drive it: the head handler checks status and size and opens the file, readyRead appends blocks,
// and finished writes what is left and compares the length. They share one State object and report
// through finish.
QCoro::Task<Status> SherpaOnnxTtsService::downloadWithProgress(QUrl address, QString targetPath,
                                                               std::function<void(qint64, qint64)> onProgress)
{
    struct State
    {
        QFile file;
        qint64 received = 0;
        // Stays 0 when the server gives no length; progress and the final length check are then
        // left out.
        qint64 total = 0;
        bool headSeen = false;
        Completion<Status> done;
    };
    auto state = std::make_shared<State>();
    state->file.setFileName(targetPath);
    QNetworkReply *reply = network()->get(QNetworkRequest(address));
    // Aborting from inside the reply's own head signal upsets QNAM: an error page is let run out.
    const auto finish = [state, reply](Status status, bool abort = true) {
        // The first outcome wins. abort() emits finished at once, and that handler comes back here
        // or tests the same flag, so done is resolved before the abort. The file is closed first,
        // because the waiting coroutine goes on to use it.
        if (state->done.isDone())
            return;
        state->file.close();
        state->done.resolve(std::move(status));
        if (abort && reply->isRunning())
            reply->abort();
    };
    // Belongs to the reply and goes with it. It is started again after each block, so it limits
    // silence from the server and not the length of the whole download.
    auto *idle = new ClockTimer(reply);
    const qint64 idleMs = m_options.idleTimeoutMs;
    QObject::connect(idle, &ClockTimer::timeout, reply, [finish] { finish(Status::failure(QStringLiteral("下载超时：长时间没有收到数据"))); });
    // Covers the time before the response head; the idle timer takes over from there.
    ClockTimer *head = Timers::after(m_options.headTimeoutMs, reply, [finish, state] {
        if (!state->headSeen)
            finish(Status::failure(QStringLiteral("下载超时：服务器没有响应")));
    });
    const qint64 maxBytes = m_options.maxDownloadBytes;
    // The shift turns bytes into MB: 314572800 >> 20 is 300.
    const QString tooLarge = u"下载失败: 文件超过 "_qs + QString::number(maxBytes >> 20) + u" MB 上限"_qs;
    // Called from all three reply handlers, since any of them may be the first to see the head.
    // After the first full pass it does nothing.
    const auto onHead = [state, reply, finish, idle, idleMs, head, maxBytes, tooLarge] {
        if (state->headSeen || state->done.isDone())
            return;
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // No status means no response yet, as after a failed connection; the finished handler then
        // reports the network error.
        if (!status.isValid())
            return;
        state->headSeen = true;
        head->stop();
        // Anything but 200 fails, before the file is opened, so an error page does not reach the
        // disk.
        if (status.toInt() != 200) {
            finish(Status::failure(u"下载失败: HTTP " + QString::number(status.toInt())), false);
            return;
        }
        // A missing length header reads as 0.
        state->total = std::max<qint64>(0, reply->header(QNetworkRequest::ContentLengthHeader).toLongLong());
        if (state->total > maxBytes) {
            // Not aborted inside the head signal (see above), but on the next turn: the body is not waited for.
            finish(Status::failure(tooLarge), false);
            QMetaObject::invokeMethod(reply, [reply] { if (reply->isRunning()) reply->abort(); }, Qt::QueuedConnection);
            return;
        }
        if (!state->file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            finish(Status::failure(u"无法写入文件: " + state->file.fileName() + u", " + state->file.errorString()));
            return;
        }
        idle->start(idleMs);
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, onHead);
    QObject::connect(reply, &QNetworkReply::readyRead, reply,
                     [state, reply, finish, idle, idleMs, onHead, onProgress, maxBytes, tooLarge] {
        // The head has to be handled before the first block, because it opens the file.
        onHead();
        if (state->done.isDone() || !state->file.isOpen())
            return;
        const QByteArray block = reply->readAll();
        // A body that runs past its length, or has none, stops at the cap.
        if (state->received + block.size() > maxBytes) {
            finish(Status::failure(tooLarge));
            return;
        }
        if (state->file.write(block) != block.size()) {
            finish(Status::failure(u"无法写入文件: " + state->file.fileName() + u", " + state->file.errorString()));
            return;
        }
        // Counted only after the write succeeded. The idle time starts anew with each block.
        state->received += block.size();
        idle->start(idleMs);
        if (state->total > 0 && onProgress)
            onProgress(state->received, state->total);
    });
    QObject::connect(reply, &QNetworkReply::finished, reply, [state, reply, finish, onHead, maxBytes, tooLarge] {
        onHead();
        // An outcome is already set, for instance when finish aborted the reply; only the reply is
        // left to free.
        if (state->done.isDone()) {
            reply->deleteLater();
            return;
        }
        if (reply->error() != QNetworkReply::NoError) {
            finish(Status::failure(u"下载失败: " + reply->errorString()));
        } else {
            // Takes the bytes that came after the last readyRead. They count towards the cap as
            // well.
            const QByteArray rest = reply->readAll();
            state->received += rest.size();
            if (state->received > maxBytes) {
                finish(Status::failure(tooLarge));
                reply->deleteLater();
                return;
            }
            // A file that was not opened counts as a failure here. When a length is known, the
            // total must match it exactly: 990 of 1000 bytes is an incomplete download.
            const bool ok = state->file.isOpen() && state->file.write(rest) == rest.size() && state->file.flush();
            if (!ok)
                finish(Status::failure(u"无法写入文件: " + state->file.fileName() + u", " + state->file.errorString()));
            else if (state->total > 0 && state->received != state->total)
                finish(Status::failure(u"下载失败: 内容不完整（" + QString::number(state->received) + u"/"
                                       + QString::number(state->total) + u"）"));
            else
                finish(Status::success());
        }
        // Deferred because this runs inside one of the reply's own signals.
        reply->deleteLater();
    });
    // Should the reply be destroyed before there is an outcome, this one wakes the waiting
    // coroutine, which would otherwise stay suspended.
    QObject::connect(reply, &QObject::destroyed, [state] {
        state->file.close();
        state->done.resolve(Status::failure(QStringLiteral("下载已取消")));
    });
    co_return co_await state->done;
}

// Unpacks on a worker thread and waits for it. No steps are reported on the way, so the progress
// stays at 0 until the archive is done.
QCoro::Task<Status> SherpaOnnxTtsService::extractTarBz2(QString archivePath, QString targetDir)
{
    auto result = std::make_shared<VoicePackArchive::Result>();
    const std::unique_ptr<QThread> worker = BackgroundThreads::start([result, archivePath, targetDir] {
        *result = VoicePackArchive::extractTarBz2(archivePath, targetDir, {archiveFileName, markerName});
    });
    co_await qCoro(worker.get()).waitForFinished();
    // Logged before the outcome is looked at, so skipped entries also show up for an archive that
    // failed.
    for (const QString &skipped : result->skipped)
        LogUtils::printLog(sherpaOnnxTtsServiceTag, u"解压时跳过不安全的条目: " + skipped, {}, LogLevel::Warning, true);
    if (!result->success)
        co_return Status::failure(u"解压失败: " + result->error);
    setExtractProgress(1);
    co_return Status::success();
}

// Ignores unknown values. A known one is set and stored at once, even when its pack is not
// installed; the prompt to download it comes after.
void SherpaOnnxTtsService::setRuModelVariant(const QString &variant)
{
    if (variant != u"irina" && variant != u"ruslan" && variant != u"dmitri")
        return;
    setRuModelVariantValue(variant);
    storedRuVariant.write(SpService::to(), variant);
    // "irina" is the default voice, whose pack the general download dialog covers, so it brings no
    // prompt.
    if (variant == u"irina" || !m_options.promptVariants)
        return;
    const QString key = OfflineSpeechText::modelKeyOfVariant(variant);
    // Put off to the next turn, so the setter returns before a dialog opens. The marker is tested
    // at that later time.
    Timers::nextTurn(this, [this, key] {
        if (!markerExists(key))
            promptDownloadVariant(key);
    });
}

// Works like the Ruzezon setter; "alt" is the one value that can bring a prompt.
void SherpaOnnxTtsService::setZhModelVariant(const QString &variant)
{
    if (variant != u"default" && variant != u"alt")
        return;
    setZhModelVariantValue(variant);
    storedZhVariant.write(SpService::to(), variant);
    if (variant != u"alt" || !m_options.promptVariants)
        return;
    Timers::nextTurn(this, [this] {
        if (!markerExists(QStringLiteral("zh_alt")))
            promptDownloadVariant(QStringLiteral("zh_alt"));
    });
}

// Stays suspended while the prompt is open. The setters above start it without waiting for it.
QCoro::Task<> SherpaOnnxTtsService::promptDownloadVariant(QString modelKey)
{
    co_await SherpaDownloadDialog::showVariant(this, modelKey);
}
