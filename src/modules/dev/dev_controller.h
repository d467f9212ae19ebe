#pragma once

#include "base/base_controller.h"
#include "base/upload/upload_records.h"
#include "framework/list_model.h"
#include "framework/property.h"

#include <QHostAddress>
#include <QList>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <qcoroqmltask.h>
#include <qqmlintegration.h>

#include <functional>
#include <optional>

// One log file of the developer page's list.
struct DevLogFile
{
    Q_GADGET
    QML_VALUE_TYPE(devLogFile)
    Q_PROPERTY(QString path MEMBER path CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)

public:
    QString path;
    QString name;

    bool operator==(const DevLogFile &) const = default;
};

// The addresses of one network interface.
struct DevNetworkInterface
{
    QString name;
    QList<QHostAddress> addresses;
};

// The developer page's tools: the server switch, the log files, the speech
// service check, the upload test, the store's clearing and the machine's
// IPv4 addresses. Nothing it does raises to the page.
class DevController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")
    Q_PROPERTY(ListModelBase *logFiles READ logFileModel CONSTANT)
    Q_PROPERTY(QString host READ host NOTIFY hostChanged)
    Q_PROPERTY(QVariantMap audioCacheStats READ getAudioCacheStats NOTIFY audioCacheStatsChanged)
    QY_READONLY_PROPERTY(QString, versionName, setVersionName)
    QY_READONLY_PROPERTY(QString, buildNumber, setBuildNumber)
    // [the development server is in use, the application server is in use]
    QY_READONLY_PROPERTY(QList<bool>, hostFlags, setHostFlags, QList<bool>({true, false}))
    QY_READONLY_PROPERTY(QString, pickedImage, setPickedImage)
    QY_READONLY_PROPERTY(QString, ipv4Text, setIpv4Text)
    QY_READONLY_PROPERTY(QString, ttsTestResult, setTtsTestResult)
    QY_READONLY_PROPERTY(bool, isTtsTesting, setIsTtsTesting, false)

public:
    // The interfaces, or none when they cannot be listed.
    using InterfaceLister = std::function<std::optional<QList<DevNetworkInterface>>()>;
    // What the upload test does with a file: compress (true when a smaller
    // copy lies at the target) and send it.
    struct UploadSteps
    {
        std::function<QCoro::Task<bool>(QString source, QString target)> compress;
        std::function<QCoro::Task<ImgUrlBean>(QString path, QString pickedName, QString pickedMime)> upload;
    };

    explicit DevController(QObject *parent = nullptr);

    ListModelBase *logFileModel() const { return m_logFiles; }
    const QList<DevLogFile> &logFiles() const { return m_logFiles->items(); }
    QString host() const;

    // QUEYAN_DEV_SERVER_URL and the application server's own address.
    static QString localServerUrl();
    static QString remoteServerUrl();
    // [base is the development server, base is the application server].
    static QList<bool> hostFlagsFor(const QString &baseUrl);

    // 0: the development server, 1: the application server; for this run only.
    Q_INVOKABLE void switchHost(int index);
    void loadVersionInfo();
    void getFileLogList();
    Q_INVOKABLE QString getLocalIpv4();
    // "name:address/" for every IPv4 address that is not loopback, without separators.
    static QString ipv4Listing(const QList<DevNetworkInterface> &interfaces);

    // Asks the page for the image dialog (imagePickRequested).
    Q_INVOKABLE void onImageButtonPressed();
    // The file the dialog gave; an empty one changes nothing.
    Q_INVOKABLE void imagePicked(const QUrl &file);
    Q_INVOKABLE QCoro::QmlTask uploadImage() { return startUploadImg(); }
    QCoro::Task<ImgUrlBean> startUploadImg();

    Q_INVOKABLE QVariantMap getAudioCacheStats() const;
    Q_INVOKABLE QCoro::QmlTask runTtsTest() { return testTtsService(); }
    QCoro::Task<> testTtsService();
    Q_INVOKABLE QCoro::QmlTask playTts(const QString &text, const QString &language)
    {
        return playTtsAudio(text, language);
    }
    QCoro::Task<> playTtsAudio(QString text, QString language);
    Q_INVOKABLE QCoro::QmlTask clearTtsCache() { return clearAudioCache(); }
    QCoro::Task<> clearAudioCache();

    Q_INVOKABLE void clearLogCache();
    Q_INVOKABLE void shareLogFile(const QString &path) const;
    Q_INVOKABLE void jumpToLogPage(const QString &path) const;
    Q_INVOKABLE void jumpToTestInputPage() const;
    Q_INVOKABLE void jumpToTtsTestPage() const;
    Q_INVOKABLE void clearSpData() const;
    Q_INVOKABLE void signOut() const;

    // Tests replace the platform pieces.
    void setInterfaceLister(InterfaceLister lister) { m_interfaces = std::move(lister); }
    void setUploadSteps(UploadSteps steps) { m_upload = std::move(steps); }

    static QUrl logPageUrl();
    static QUrl testInputPageUrl();
    static QUrl ttsTestPageUrl();

Q_SIGNALS:
    void hostChanged();
    void imagePickRequested();
    void audioCacheStatsChanged();

protected:
    void onInit() override;

private:
    void appendTtsLine(const QString &line);

    GadgetListModel<DevLogFile> *m_logFiles;
    InterfaceLister m_interfaces;
    UploadSteps m_upload;
};
