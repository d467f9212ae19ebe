/*
 * Backs the developer page and its tools: switching the server, listing and sharing logs, showing
 * the local addresses, trying a picture upload and testing speech. Most actions call an
 * application-wide service and put the outcome in a property, a toast or the log. The interface
 * lookup and the two upload steps are held as callables set in the constructor, so the methods
 * that use them do not name the real functions. The coroutines that write properties after a wait
 * hold a QPointer to the controller, because the page can close meanwhile.
 */
#include "dev_controller.h"

#include "base/api.h"
#include "base/data_observe_manager.h"
#include "base/file_utils.h"
#include "base/session/auth_service.h"
#include "base/sp_service.h"
#include "base/upload/image_utils.h"
#include "domain/account/file_upload_utils.h"
#include "framework/clock.h"
#include "framework/navigation.h"
#include "logging/log_utils.h"
#include "logging/log_write_utils.h"
#include "platform/package_info.h"
#include "speech/hybrid_tts_service.h"
#include "widgets/share_utils.h"
#include "widgets/toast_utils.h"

#include <QFileInfo>
#include <QNetworkInterface>
#include <QPointer>

#include <algorithm>

namespace {
const QString devControllerTag = QStringLiteral("DevController");
const QString devTtsNotReady = QStringLiteral("混合TTS服务未初始化");
// Milliseconds between the spoken samples and before the closing report.
constexpr qint64 devTtsPauseMs = 2000;

// Every address of every interface is passed on unfiltered; ipv4Listing picks the ones to show.
// This lookup always gives a list, while the optional lets another lookup report failure.
std::optional<QList<DevNetworkInterface>> systemInterfaces()
{
    QList<DevNetworkInterface> interfaces;
    for (const QNetworkInterface &entry : QNetworkInterface::allInterfaces()) {
        DevNetworkInterface one{entry.name(), {}};
        for (const QNetworkAddressEntry &address : entry.addressEntries())
            one.addresses.append(address.ip());
        interfaces.append(one);
    }
    return interfaces;
}

// The strings are taken by value and the uploader is a local, so all of them live in the coroutine
// until the upload ends.
QCoro::Task<ImgUrlBean> uploadThroughAccount(QString path, QString pickedName, QString pickedMime)
{
    const FileUploadUtils upload;
    const ImgUrlBean bean = co_await upload.uploadFile(path, pickedName, pickedMime);
    co_return bean;
}

// The running service, or none while it is missing or still starting.
HybridTtsService *readyTts()
{
    HybridTtsService *tts = HybridTtsService::to();
    return tts && tts->isInitialized() ? tts : nullptr;
}
} // namespace

DevController::DevController(QObject *parent)
    : BaseController(parent), m_logFiles(new GadgetListModel<DevLogFile>(this)), m_interfaces(&systemInterfaces),
      m_upload{&ImageUtils::compressImg, &uploadThroughAccount}
{
}

void DevController::onInit()
{
    BaseController::onInit();
    getFileLogList();
    loadVersionInfo();
    setHostFlags(hostFlagsFor(Api::baseUrl));
    // The speech figures are computed on demand by getAudioCacheStats, so a change in the service
    // only has to be passed on as a signal. Without a service there is nothing to connect and the
    // figures give the error entry.
    if (HybridTtsService *tts = HybridTtsService::to()) {
        connect(tts, &HybridTtsService::currentEngineChanged, this, &DevController::audioCacheStatsChanged);
        connect(tts, &HybridTtsService::isSystemTtsAvailableChanged, this, &DevController::audioCacheStatsChanged);
        connect(tts, &HybridTtsService::initializationFinished, this, &DevController::audioCacheStatsChanged);
    }
}

QString DevController::host() const
{
    return Api::baseUrl;
}

QString DevController::localServerUrl()
{
    return Api::withoutTrailingSlash(Api::setting("QUEYAN_DEV_SERVER_URL", QStringLiteral("http://127.0.0.1:8765")));
}

QString DevController::remoteServerUrl()
{
    return Api::configuredBaseUrl();
}

// Local first, remote second, the same order as the indexes of switchHost. An address that is
// neither gives two false flags.
QList<bool> DevController::hostFlagsFor(const QString &baseUrl)
{
    return {baseUrl == localServerUrl(), baseUrl == remoteServerUrl()};
}

void DevController::switchHost(int index)
{
    // 0 is the local server and 1 the remote one; any other index changes nothing, which also
    // keeps the write to flags within its two entries.
    if (index != 0 && index != 1)
        return;
    QList<bool> flags{false, false};
    flags[index] = true;
    setHostFlags(flags);
    // The address is set before the observers and hostChanged run, because host() reads it afresh
    // on each call and would otherwise still give the old one.
    Api::baseUrl = index == 0 ? localServerUrl() : remoteServerUrl();
    DataObserveManager::instance().notifyAllApiObservers(Api::baseUrl);
    Q_EMIT hostChanged();
}

void DevController::loadVersionInfo()
{
    setVersionName(PackageInfo::app().version);
    setBuildNumber(PackageInfo::app().buildNumber);
}

void DevController::getFileLogList()
{
    QList<QFileInfo> entries = LogWriteUtils::getIns().getLogFileList();
    // Newest first. The sort is stable, so files changed in the same millisecond keep the order
    // the log writer listed them in.
    std::stable_sort(entries.begin(), entries.end(), [](const QFileInfo &a, const QFileInfo &b) {
        return a.lastModified().toMSecsSinceEpoch() > b.lastModified().toMSecsSinceEpoch();
    });
    QList<DevLogFile> files;
    for (const QFileInfo &entry : entries)
        files.append({entry.absoluteFilePath(), entry.fileName()});
    m_logFiles->append(files);
}

QString DevController::ipv4Listing(const QList<DevNetworkInterface> &interfaces)
{
    QString text;
    for (const DevNetworkInterface &entry : interfaces) {
        for (const QHostAddress &address : entry.addresses) {
            if (address.protocol() != QAbstractSocket::IPv4Protocol || address.isLoopback())
                continue;
            const QString shown = address.toString();
            if (!shown.isEmpty())
                text += entry.name + u':' + shown + u'/';
        }
    }
    return text;
}

QString DevController::getLocalIpv4()
{
    // No list means the lookup failed or none is set, and an empty listing means it worked but
    // found no usable address; the two get different texts.
    const std::optional<QList<DevNetworkInterface>> interfaces = m_interfaces ? m_interfaces() : std::nullopt;
    QString text;
    if (!interfaces) {
        text = QStringLiteral("未获取到ipv4信息-失败");
    } else {
        text = ipv4Listing(*interfaces);
        if (text.isEmpty())
            text = QStringLiteral("未找到有效IPv4");
    }
    setIpv4Text(text);
    return text;
}

void DevController::onImageButtonPressed()
{
    Q_EMIT imagePickRequested();
}

void DevController::imagePicked(const QUrl &file)
{
    // A local file URL becomes a plain path, and any other URL is kept as its text. An empty one
    // leaves the earlier pick in place.
    const QString path = file.isLocalFile() ? file.toLocalFile() : file.toString();
    if (path.isEmpty())
        return;
    setPickedImage(path);
    LogUtils::printLog(devControllerTag, u"path: " + path);
}

// Tries to compress the picked picture, lets pictureToSend choose between the original and the
// copy by their sizes, and uploads the choice. Each way out before the upload returns a failed
// bean, so the caller gets an answer in every case.
QCoro::Task<ImgUrlBean> DevController::startUploadImg()
{
    const QString picked = pickedImage();
    const QFileInfo pickedInfo(picked);
    // Nothing picked, or the file went away: nothing to send.
    if (picked.isEmpty() || !pickedInfo.isFile()) {
        LogUtils::printErrorStack(u"上传图片失败: 无法读取所选图片 " + picked, LogUtils::currentStack(),
            devControllerTag);
        co_return ImgUrlBean::failed();
    }
    const qint64 pickedBytes = pickedInfo.size();
    // Copied into the coroutine, so the upload step after the wait does not have to read the
    // member.
    const UploadSteps steps = m_upload;
    std::optional<QString> copy;
    qint64 copyBytes = 0;
    const Result<QString> target = FileUtils::getCompressFilePath(picked);
    // Compression is optional: without a target path, or when the step fails, copy stays empty and
    // only the original is offered to pictureToSend.
    if (target) {
        const QString targetPath = target.value();
        if (co_await steps.compress(picked, targetPath)) {
            copy = targetPath;
            copyBytes = QFileInfo(targetPath).size();
        }
    }
    const std::optional<QString> toSend = FileUploadUtils::pictureToSend(picked, pickedBytes, copy, copyBytes);
    // Nothing chosen means neither file may be sent.
    if (!toSend) {
        ToastUtils::showInfo(QStringLiteral("文件太大了"));
        co_return ImgUrlBean::failed();
    }
    // Equal only when the compressed copy was chosen: an empty copy never equals a filled toSend,
    // so copyBytes is a real size here.
    if (toSend == copy)
        LogUtils::printLog(devControllerTag, u"上传图片 " + mebibytesText(copyBytes) + u" MB");
    // The name and type come from the picked file even when the bytes sent are those of the copy.
    const PickedFile file = PickedFile::fromPath(picked);
    const QString sendPath = *toSend;
    const ImgUrlBean bean = co_await steps.upload(sendPath, file.name, file.mimeType);
    co_return bean;
}

QVariantMap DevController::getAudioCacheStats() const
{
    // The map holds either the single key "error" or the three figures, so a reader can tell the
    // cases apart by that key.
    const HybridTtsService *tts = readyTts();
    if (!tts)
        return {{QStringLiteral("error"), devTtsNotReady}};
    return {{QStringLiteral("note"), QStringLiteral("混合TTS服务")},
            {QStringLiteral("systemTtsAvailable"), tts->isSystemTtsAvailable()},
            {QStringLiteral("currentEngine"), Tts::qualifiedName(tts->currentEngine())}};
}

void DevController::appendTtsLine(const QString &line)
{
    setTtsTestResult(ttsTestResult() + u'\n' + line);
}

// Each step ends the report when it fails; the flag drops in every case.
QCoro::Task<> DevController::testTtsService()
{
    // Two guards for two lifetimes: self is checked after each wait before a property is written,
    // and the service pointer turns null if the service is deleted meanwhile.
    QPointer self = this;
    setIsTtsTesting(true);
    setTtsTestResult(QStringLiteral("开始测试混合TTS服务..."));
    QPointer<HybridTtsService> tts = readyTts();
    if (!tts) {
        const QString error = u"混合TTS测试异常: " + devTtsNotReady;
        setTtsTestResult(error);
        LogUtils::printErrorStack(error, LogUtils::currentStack(), u"DevController.testTtsService"_qs);
        setIsTtsTesting(false);
        co_return;
    }
    setTtsTestResult(QStringLiteral("检查系统TTS可用性..."));
    const bool systemAvailable = tts->isSystemTtsAvailable();
    // Replaces the progress text, so the report starts with this line and the later steps are
    // appended below it. The flag is kept for the closing summary.
    setTtsTestResult(systemAvailable ? QStringLiteral("系统TTS可用") : QStringLiteral(" 系统TTS不可用，将使用Edge TTS"));
    appendTtsLine(QStringLiteral("测试Edge TTS连接..."));
    const bool connected = co_await tts->testEdgeTtsConnection();
    if (!self)
        co_return;
    // A service that vanished during the wait counts as a failed step, since the next one would
    // need it.
    if (!connected || !tts) {
        appendTtsLine(QStringLiteral("Edge TTS连接失败"));
        setIsTtsTesting(false);
        co_return;
    }
    appendTtsLine(QStringLiteral("Edge TTS连接成功"));
    appendTtsLine(QStringLiteral("测试俄语播放..."));
    TtsSpeakOptions russian;
    russian.language = QStringLiteral("ru");
    const QString russianText = QStringLiteral("Привет");
    const bool russianPlayed = co_await tts->speak(russianText, russian);
    if (!self)
        co_return;
    if (!russianPlayed || !tts) {
        appendTtsLine(QStringLiteral("俄语播放失败"));
        setIsTtsTesting(false);
        co_return;
    }
    appendTtsLine(QStringLiteral("俄语播放成功"));
    co_await Timers::sleep(devTtsPauseMs);
    if (!self)
        co_return;
    appendTtsLine(QStringLiteral("测试中文播放..."));
    TtsSpeakOptions chinese;
    chinese.language = QStringLiteral("zh");
    const QString chineseText = QStringLiteral("你好");
    // The service may have gone during the pause; the flag then stays false and the failure branch
    // below ends the report.
    bool chinesePlayed = false;
    if (tts)
        chinesePlayed = co_await tts->speak(chineseText, chinese);
    if (!self)
        co_return;
    if (!chinesePlayed || !tts) {
        appendTtsLine(QStringLiteral("中文播放失败"));
        setIsTtsTesting(false);
        co_return;
    }
    appendTtsLine(QStringLiteral("中文播放成功"));
    co_await Timers::sleep(devTtsPauseMs);
    if (!self)
        co_return;
    appendTtsLine(QStringLiteral("🎉 混合TTS服务测试完成！"));
    // Asked only now, after the samples, because the service can change its engine while it runs.
    const QString engine = tts ? Tts::qualifiedName(tts->currentEngine()) : QStringLiteral("未知");
    appendTtsLine(u"🔧 当前引擎: " + engine);
    appendTtsLine(u"🌐 系统TTS: " + (systemAvailable ? u"可用"_qs : u"不可用"_qs));
    appendTtsLine(QStringLiteral("☁️ Edge TTS: 可用"));
    setIsTtsTesting(false);
}

// The strings are taken by value because the toasts read them after the wait, when the caller's
// own may be gone.
QCoro::Task<> DevController::playTtsAudio(QString text, QString language)
{
    HybridTtsService *tts = readyTts();
    if (!tts) {
        ToastUtils::showError(u"播放异常: " + devTtsNotReady);
        co_return;
    }
    TtsSpeakOptions options;
    options.language = language;
    const bool played = co_await tts->speak(text, options);
    // The toasts need no controller: the page may be gone by now.
    if (played)
        ToastUtils::showInfo(u"开始播放: " + text);
    else
        ToastUtils::showError(u"播放失败: " + text);
}

QCoro::Task<> DevController::clearAudioCache()
{
    QPointer self = this;
    HybridTtsService *tts = readyTts();
    if (!tts) {
        setTtsTestResult(u"操作失败: " + devTtsNotReady);
        co_return;
    }
    co_await tts->clearCache();
    // The cache is cleared even if the page closes meanwhile; only the message needs the
    // controller.
    if (self)
        setTtsTestResult(QStringLiteral("混合TTS缓存已清理"));
}

void DevController::clearLogCache()
{
    setIsLoading(true);
    // The files go first and the rows after them, so the list does not keep entries for logs that
    // were cleared.
    LogWriteUtils::getIns().clearLogFileList();
    m_logFiles->clear();
    setIsLoading(false);
}

void DevController::shareLogFile(const QString &path) const
{
    // The callbacks capture nothing and use only the file's own tag, so they may run after the
    // controller is gone.
    ShareUtils::shareFiles({path},
        [](const QString &error) { LogUtils::printLog(devControllerTag, u"分享日志文件失败: " + error); },
        [] { LogUtils::printLog(devControllerTag, QStringLiteral("分享日志文件完成")); },
        QStringLiteral("分享日志文件"), QStringLiteral("这是一个日志文件"));
}

QUrl DevController::logPageUrl()
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Queyan/Dev/DevLogPage.qml"));
}

QUrl DevController::testInputPageUrl()
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Queyan/Dev/TestInputPage.qml"));
}

QUrl DevController::ttsTestPageUrl()
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Queyan/Dev/TtsTestPage.qml"));
}

void DevController::jumpToLogPage(const QString &path) const
{
    // The path travels as the page's filePath property, which tells the log page which file was
    // chosen.
    Navigation::instance().push(logPageUrl(), {{QStringLiteral("filePath"), path}});
}

void DevController::jumpToTestInputPage() const
{
    Navigation::instance().push(testInputPageUrl());
}

void DevController::jumpToTtsTestPage() const
{
    Navigation::instance().push(ttsTestPageUrl());
}

void DevController::clearSpData() const
{
    // Without a store there is nothing to clear and the call does nothing.
    if (SpService *store = SpService::to())
        store->clear();
}

void DevController::signOut() const
{
    // The service signs out and leads to the login page itself; without it there is no session to
    // end here, so only the navigation is done.
    if (AuthService *auth = AuthService::to())
        auth->signOutToLogin();
    else
        Navigation::instance().offAllNamed(QStringLiteral("/login"));
}
