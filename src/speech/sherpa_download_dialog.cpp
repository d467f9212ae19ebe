/*
 * Drives the two voice-pack prompts from creation to self-deletion. show() and showVariant() build
 * a dialog object, set its text and start run(), which hands the object to the QML page and
 * resumes once that page is closed. start() launches runDownloads(), which works through the
 * service and can outlive the dialog. Button states, label and progress are computed on reading
 * from the service and the running flag, and one stateChanged signal tells QML to read them again.
 */
#include "sherpa_download_dialog.h"

#include "framework/navigation.h"
#include "logging/log_utils.h"
#include "speech/sherpa_onnx_tts_service.h"

#include <QUrl>

#include <algorithm>
#include <cmath>

namespace {
const QUrl dialogPage(QStringLiteral("qrc:/qt/qml/Queyan/Speech/VoicePackDialog.qml"));
const QUrl restartPage(QStringLiteral("qrc:/qt/qml/Queyan/Speech/VoicePackRestartDialog.qml"));
} // namespace

SherpaDownloadDialog::SherpaDownloadDialog(Kind kind, SherpaOnnxTtsService *service)
    : m_kind(kind), m_service(service)
{
    // The derived properties share one notification because each service change can alter several
    // of them at once. With this as context, the connections end with the dialog.
    const auto changed = [this] { Q_EMIT stateChanged(); };
    connect(service, &SherpaOnnxTtsService::isDownloadingChanged, this, changed);
    connect(service, &SherpaOnnxTtsService::isExtractingChanged, this, changed);
    connect(service, &SherpaOnnxTtsService::downloadProgressChanged, this, changed);
    connect(service, &SherpaOnnxTtsService::extractProgressChanged, this, changed);
    connect(service, &SherpaOnnxTtsService::downloadingModelKeyChanged, this, changed);
    connect(this, &SherpaDownloadDialog::runningChanged, this, changed);
}

QString SherpaDownloadDialog::languageLabel(const QString &modelKey)
{
    // Decided by prefix: "zh" and "zh_alt" both give the Chinese label, and a key without that
    // prefix gives the Russian one.
    return modelKey.startsWith(u"zh") ? QStringLiteral("中文") : QStringLiteral("俄语");
}

QString SherpaDownloadDialog::defaultsBody(const QStringList &missing)
{
    if (missing.isEmpty()) {
        return QStringLiteral("所有离线语音包均已就绪。\n\n离线语音具备以下优势：\n• 更快：本地合成，无需网络等待\n"
                              "• 真人质感：更自然的语音表现\n• 免费：下载后可永久免费使用");
    }
    return u"离线语音具备以下优势：\n• 更快：本地合成，无需网络等待\n• 真人质感：更自然的语音表现\n"
           u"• 免费：下载后可永久免费使用，下载仅需约 2 分钟\n\n需要下载以下离线语音包："
        + missing.join(QStringLiteral(", "))
        + u"。\n是否现在开始下载？\n（可在 设置 → 离线TTS 中查看进度，下载过程中，请勿退出app）";
}

QString SherpaDownloadDialog::variantBody(const QString &modelKey)
{
    return u"需要下载备用模型（" + modelKey + u"）后才能使用：" + languageLabel(modelKey)
        + u"\n\n离线语音优势：\n• 更快：本地合成，无需网络等待\n• 真人质感：更自然的语音表现\n"
          u"• 免费：下载后可永久免费使用\n\n提示：此为非必要备用模型，下载约需 2 分钟，可稍后在 设置 → 离线TTS 中下载。";
}

bool SherpaDownloadDialog::serviceBusy() const
{
    // m_service turns null when the service is destroyed, which then counts as not busy.
    return m_service && (m_service->isDownloading() || m_service->isExtracting());
}

bool SherpaDownloadDialog::showProgress() const
{
    return serviceBusy();
}

double SherpaDownloadDialog::progressValue() const
{
    if (!m_service)
        return 0;
    // Extraction takes the bar over from the download, so the bar starts anew when isExtracting
    // turns true.
    const double value = m_service->isExtracting() ? m_service->extractProgress() : m_service->downloadProgress();
    return std::clamp(value, 0.0, 1.0);
}

QString SherpaDownloadDialog::progressText() const
{
    if (!m_service)
        return {};
    // A variant prompt concerns one pack and keeps its label; the default dialog fetches several
    // in turn, so its label follows the key the service is working on.
    const QString label = m_kind == Kind::Variant
        ? languageLabel(m_variantKey)
        : (m_service->downloadingModelKey() == u"ru" ? QStringLiteral("俄语") : QStringLiteral("中文"));
    return (m_service->isExtracting() ? u"正在解压"_qs : u"正在下载"_qs) + u"（" + label + u"）"
        + QString::number(std::lround(progressValue() * 100)) + u'%';
}

bool SherpaDownloadDialog::laterEnabled() const
{
    // A variant prompt can be put off even while its own download runs, unless the service was
    // already busy when it opened. The default dialog is locked for as long as its own run lasts.
    return m_kind == Kind::Variant ? !m_openedBusy : !running();
}

bool SherpaDownloadDialog::mainEnabled() const
{
    return m_kind == Kind::Variant ? !serviceBusy() : !running();
}

QString SherpaDownloadDialog::mainText() const
{
    return mainEnabled() ? QStringLiteral("开始下载") : QStringLiteral("下载中…");
}

void SherpaDownloadDialog::close()
{
    // The flag is cleared before going back, so a second close() cannot leave the page underneath
    // as well.
    if (m_open) {
        m_open = false;
        Navigation::instance().back();
    }
}

// The caller hears once that the dialog is gone and its download flag is clear.
void SherpaDownloadDialog::stopShowing()
{
    // Both runDownloads() and run() end up here, in either order, and the first one does the
    // telling.
    if (m_toldStopped)
        return;
    m_toldStopped = true;
    if (m_onShowing)
        m_onShowing(false);
    if (m_onDownloading)
        m_onDownloading(false);
}

void SherpaDownloadDialog::later()
{
    if (laterEnabled())
        close();
}

void SherpaDownloadDialog::start()
{
    if (!mainEnabled())
        return;
    if (m_kind == Kind::Defaults && m_missing.isEmpty()) {
        close();
        return;
    }
    // Not awaited: the click returns at the first suspension, and the download goes on by itself.
    runDownloads();
}

QCoro::Task<> SherpaDownloadDialog::runDownloads()
{
    // The dialog and the service can each disappear during a download, so both are checked again
    // after every wait.
    QPointer self(this);
    QPointer<SherpaOnnxTtsService> service = m_service;
    if (!service)
        co_return;
    if (m_kind == Kind::Variant) {
        setRunning(true);
        co_await service->downloadModel(m_variantKey);
        // The result of the download is not looked at: the prompt closes on success and on
        // failure.
        if (self) {
            setRunning(false);
            close();
        }
        co_return;
    }
    setRunning(true);
    if (m_onDownloading)
        m_onDownloading(true);
    // A copy, since the end of the downloads has to be reported even if the dialog and its member
    // are gone by then.
    const ShowingCallback onDownloading = m_onDownloading;
    bool allSucceeded = true;
    // The loop walks a copy because m_missing dies with the dialog. One failed pack does not stop
    // the next, but it does rule out the restart prompt.
    for (const QString &key : QStringList(m_missing)) {
        if (!service)
            break;
        if (!co_await service->downloadModel(key))
            allSucceeded = false;
    }
    if (onDownloading)
        onDownloading(false);
    if (self) {
        setRunning(false);
        stopShowing();
        close();
    }
    if (allSucceeded && service && Navigation::instance().hasWindow())
        co_await Navigation::instance().showDialog(restartPage);
}

QCoro::Task<> SherpaDownloadDialog::run()
{
    QPointer self(this);
    m_open = true;
    QVariantMap properties;
    properties.insert(QStringLiteral("dialog"), QVariant::fromValue(static_cast<QObject *>(this)));
    co_await Navigation::instance().showDialog(dialogPage, properties);
    if (!self)
        co_return;
    // The page is already gone here, so close() must find nothing left to take back.
    m_open = false;
    m_closed.resolve(true);
    stopShowing();
    // A download already started goes on without the dialog.
    deleteLater();
}

QCoro::Task<> SherpaDownloadDialog::show(SherpaOnnxTtsService *service, ShowingCallback onShowing,
                                         ShowingCallback onDownloading)
{
    if (!service || !Navigation::instance().hasWindow()) {
        // Without a window nothing opens, but the caller still has to hear that nothing is
        // showing.
        if (onShowing)
            onShowing(false);
        co_return;
    }
    QPointer guard(service);
    QStringList missing;
    for (const QString key : {u"ru"_qs, u"zh"_qs}) {
        if (!guard || !co_await guard->isModelReady(key))
            missing.append(key);
    }
    if (!guard) {
        if (onShowing)
            onShowing(false);
        co_return;
    }
    auto *dialog = new SherpaDownloadDialog(Kind::Defaults, guard);
    dialog->m_missing = missing;
    dialog->m_onShowing = std::move(onShowing);
    dialog->m_onDownloading = std::move(onDownloading);
    dialog->setBody(defaultsBody(missing));
    // Not awaited, so show() returns with the dialog open. From here the object belongs to run(),
    // which deletes it after closing.
    dialog->run();
}

QCoro::Task<> SherpaDownloadDialog::showVariant(SherpaOnnxTtsService *service, QString modelKey)
{
    if (!service || !Navigation::instance().hasWindow())
        co_return;
    auto *dialog = new SherpaDownloadDialog(Kind::Variant, service);
    dialog->m_variantKey = modelKey;
    // Recorded before the prompt can start a download of its own, so that it tells about foreign
    // work alone.
    dialog->m_openedBusy = dialog->serviceBusy();
    dialog->setBody(variantBody(modelKey));
    // The local copy shares its state with the member and stays valid when run() deletes the
    // dialog.
    const Completion<bool> closed = dialog->m_closed;
    dialog->run();
    co_await closed;
}
