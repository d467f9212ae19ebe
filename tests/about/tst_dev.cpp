/*
 * Two Qt Test classes check the developer tools at two levels. The first builds a DevController
 * directly, swaps its interface listing and its compress and send steps for lambdas, and reads the
 * outcome from its getters and returned records. The second clicks through the "/dev" page in a
 * NavigationFixture window while two fake servers run, one in the application server's place and
 * one in the development server's. Server addresses reach the program through environment
 * variables, which init() sets before a controller or window exists and cleanup() unsets again.
 */
#include "../tts_text_reader/speech_stack.h"
#include "about_fixture.h"
#include "base/api.h"
#include "base/apis/feedback_api.h"
#include "base/upload/image_utils.h"
#include "fake_app_server.h"
#include "modules/dev/dev_controller.h"
#include "navigation_fixture.h"
#include "started_task.h"
#include "test_support.h"
#include "toast_log.h"

#include <QFile>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

using namespace AboutFixture;

namespace DevTests {

// A file of `bytes` zero bytes.
QString fileOf(const QTemporaryDir &dir, const QString &name, qint64 bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    // resize() sets the length without any content being written here. An empty path tells the
    // caller that opening or resizing failed, and upload() turns that into a test failure.
    if (!file.open(QIODevice::WriteOnly) || !file.resize(bytes))
        return {};
    return path;
}

// Typed qint64 so that products such as 2 * mib already have the type of the byte columns in
// upload_data(); a cell's type has to match its column's.
constexpr qint64 mib = 1048576;

} // namespace DevTests

using namespace DevTests;

// Lets QList<DevNetworkInterface> be stored as a test data column in ipv4_data().
Q_DECLARE_METATYPE(DevNetworkInterface)

// The developer controller's tools over fakes of the platform pieces.
class TestDevController : public QObject
{
    Q_OBJECT

    DevController *makeController() { return Registry::instance().put<DevController>(new DevController); }

private Q_SLOTS:
    // This address ends in a slash and the one in the hostFlags() row does not, so that row passes
    // only if the two are matched regardless of the slash.
    void init() { qputenv("QUEYAN_DEV_SERVER_URL", "http://127.0.0.1:8765/"); }
    void cleanup()
    {
        // makeController() puts the controller into the registry, which is shared by the whole
        // process, so it is emptied here to keep one test's controller out of the next.
        TestSupport::resetRegistry();
        qunsetenv("QUEYAN_DEV_SERVER_URL");
    }

    void hostFlags_data()
    {
        // The flags come in the order development server, application server. An address that is
        // neither leaves both false.
        QTest::addColumn<QString>("baseUrl");
        QTest::addColumn<QList<bool>>("flags");
        QTest::addRow("the development server") << u"http://127.0.0.1:8765"_qs << QList<bool>{true, false};
        QTest::addRow("the application server") << Api::configuredBaseUrl() << QList<bool>{false, true};
        QTest::addRow("neither") << u"https://other.example"_qs << QList<bool>{false, false};
    }
    void hostFlags()
    {
        QFETCH(QString, baseUrl);
        QFETCH(QList<bool>, flags);
        const QString before = Api::baseUrl;
        Api::baseUrl = baseUrl;
        DevController *dev = makeController();
        // The flags have to reflect the address in force while the controller was built, so the
        // shared value is changed only around makeController(). It goes back before QCOMPARE,
        // which returns from the function on failure and would skip a later restore.
        Api::baseUrl = before;
        QCOMPARE(dev->hostFlags(), flags);
    }

    // Two interfaces, none with an address to show, and a failed listing.
    void ipv4_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QList<DevNetworkInterface>>("interfaces");
        QTest::addColumn<QString>("shown");
        const QList<DevNetworkInterface> two{
            {u"lo"_qs, {QHostAddress(u"127.0.0.1"_qs)}},
            {u"eth0"_qs, {QHostAddress(u"192.168.1.5"_qs), QHostAddress(u"fe80::1"_qs)}},
            {u"wlan0"_qs, {QHostAddress(u"10.0.0.7"_qs)}}};
        // Loopback and IPv6 addresses drop out and each address left is written as name:address/,
        // so lo and fe80::1 leave no trace and the text ends in a slash.
        QTest::addRow("two addresses") << false << two << u"eth0:192.168.1.5/wlan0:10.0.0.7/"_qs;
        // The default QHostAddress() is null and belongs to no protocol, so it has to drop out
        // like the IPv6 one. With nothing left, the text is a message and not an empty string.
        const QList<DevNetworkInterface> none{{u"lo"_qs, {QHostAddress(u"127.0.0.1"_qs)}},
                                              {u"eth0"_qs, {QHostAddress(u"fe80::1"_qs), QHostAddress()}}};
        QTest::addRow("loopback and IPv6 only") << false << none << u"未找到有效IPv4"_qs;
        QTest::addRow("listing fails") << true << QList<DevNetworkInterface>() << u"未获取到ipv4信息-失败"_qs;
    }
    void ipv4()
    {
        QFETCH(bool, fails);
        QFETCH(QList<DevNetworkInterface>, interfaces);
        QFETCH(QString, shown);
        DevController *dev = makeController();
        // nullopt means that the listing itself failed. That is kept apart from a listing without
        // a usable address: the two rows expect different messages.
        dev->setInterfaceLister([fails, interfaces]() -> std::optional<QList<DevNetworkInterface>> {
            if (fails)
                return std::nullopt;
            return interfaces;
        });
        QCOMPARE(dev->getLocalIpv4(), shown);
        // The text is kept as well as returned, so ipv4Text() gives the same result after the
        // call.
        QCOMPARE(dev->ipv4Text(), shown);
    }

    // Which file goes up: the copy, the pick, or none with the toast.
    void upload_data()
    {
        // The rows bracket the size limit without naming it: a file of 1.4 * mib may go up and one
        // of 2 * mib may not.
        QTest::addColumn<qint64>("pickedBytes");
        QTest::addColumn<qint64>("copyBytes"); // 0: compression fails
        QTest::addColumn<QString>("sent");     // "picked", "copy" or nothing
        QTest::addRow("2 MB, compression fails") << 2 * mib << qint64(0) << QString();
        QTest::addRow("1 MB, no smaller copy") << 1 * mib << qint64(0) << u"picked"_qs;
        // 0.8 * mib is the double 838860.8; the cast gives it the column's type and cuts it to
        // 838860 bytes.
        QTest::addRow("5 MB compressed to 0.8 MB") << 5 * mib << qint64(0.8 * mib) << u"copy"_qs;
        // Being smaller than the picked file is not enough: the copy has to be within the limit
        // too.
        QTest::addRow("a copy of 3 MB is too big") << 4 * mib << 3 * mib << QString();
        // The compression step reports success here, yet its copy of 1520435 bytes is passed over
        // for the picked file's 1468006.
        QTest::addRow("1.4 MB, a larger copy") << qint64(1.4 * mib) << qint64(1.45 * mib) << u"picked"_qs;
    }
    void upload()
    {
        QFETCH(qint64, pickedBytes);
        QFETCH(qint64, copyBytes);
        QFETCH(QString, sent);
        const std::unique_ptr<FakeClock> clock = laterClock();
        QTemporaryDir dir;
        const QString picked = fileOf(dir, u"photo.jpg"_qs, pickedBytes);
        QVERIFY(!picked.isEmpty());
        DevController *dev = makeController();
        dev->imagePicked(QUrl::fromLocalFile(picked));
        QStringList uploaded;
        QString copyPath;
        dev->setUploadSteps({[copyBytes, &copyPath](QString, QString target) -> QCoro::Task<bool> {
                                 // The controller chooses where the copy goes, so the path is kept
                                 // for the comparison and the removal further down. With copyBytes
                                 // 0 the && chain stops before open(): no file is made and the
                                 // step reports failure.
                                 copyPath = target;
                                 QFile file(target);
                                 co_return copyBytes > 0 && file.open(QIODevice::WriteOnly) && file.resize(copyBytes);
                             },
                             [&uploaded](QString path, QString name, QString mime) -> QCoro::Task<ImgUrlBean> {
                                 uploaded.append(path + u'|' + name + u'|' + mime);
                                 ImgUrlBean bean;
                                 bean.status = 0;
                                 bean.msg = u"Upload Success"_qs;
                                 co_return bean;
                             }});
        TestSupport::ToastLog toasts;
        // Both steps hold references to locals of this function, and waitFor() returns only when
        // the upload is over, so they run while those locals still exist.
        const ImgUrlBean bean = QCoro::waitFor(dev->startUploadImg());
        if (sent.isEmpty()) {
            QVERIFY(uploaded.isEmpty());
            QCOMPARE(toasts.byKind(), QStringList{u"info:文件太大了"_qs});
            QCOMPARE(bean.status, -1);
            QCOMPARE(bean.msg, u"Upload Failed"_qs);
        } else {
            const QString path = sent == u"copy" ? copyPath : picked;
            // The name stays photo.jpg even when the path sent is the copy's.
            QCOMPARE(uploaded, QStringList{path + u"|photo.jpg|image/jpeg"_qs});
            QCOMPARE(bean.status, 0);
            QVERIFY(toasts.byKind().isEmpty());
        }
        QFile::remove(copyPath);
    }

    // The upload's record as JSON: "storage" null after a failure.
    void uploadRecordJson()
    {
        QCOMPARE(ImgUrlBean::failed().toJson().dump(), R"({"status":-1,"msg":"Upload Failed","storage":null})");
        ImgUrlBean sent;
        sent.status = 0;
        sent.msg = u"Upload Success"_qs;
        sent.storage = ImageStorageInfo{u"/static/avatar/u-1.jpg"_qs, 640, 480.5, u"0.42"_qs};
        // The whole string is compared, so key order and number format count as well: the width
        // 640 has to come out as 640.0, while the file size stays a string.
        QCOMPARE(sent.toJson().dump(), R"({"status":0,"msg":"Upload Success","storage":{"backendStorageUrl":)"
                                       R"("/static/avatar/u-1.jpg","width":640.0,"height":480.5,"fileSize":"0.42"}})");
    }

    // Nothing picked, or the file gone: nothing is sent, and no crash.
    void uploadWithoutPicture()
    {
        DevController *dev = makeController();
        bool sent = false;
        // Only the sending step is replaced. Compression is the program's own, so a missing source
        // is not hidden by a lambda that ignores its source path.
        dev->setUploadSteps({&ImageUtils::compressImg,
                             [&sent](QString, QString, QString) -> QCoro::Task<ImgUrlBean> {
                                 sent = true;
                                 co_return ImgUrlBean::failed();
                             }});
        QCOMPARE(QCoro::waitFor(dev->startUploadImg()).status, -1);
        dev->imagePicked(QUrl::fromLocalFile(u"/nonexistent/picture.png"_qs));
        QCOMPARE(QCoro::waitFor(dev->startUploadImg()).status, -1);
        // The sending step would return a failed record with status -1 too, so the status alone
        // cannot tell a skipped upload from one that ran. The flag can.
        QVERIFY(!sent);
    }

    // The cloud speech server is down: the report stops at the connection,
    // and nothing is spoken.
    void ttsReportWithCloudDown()
    {
        SpeechStack stack(u"dev-cloud-down"_qs);
        DevController *dev = makeController();
        QCoro::waitFor(dev->testTtsService());
        // The report's first line depends on whether the system voice is available, so the
        // expected text asks the same service. The leading space belongs to the expected message.
        const QString system = stack.tts->isSystemTtsAvailable() ? u"系统TTS可用"_qs : u" 系统TTS不可用，将使用Edge TTS"_qs;
        QCOMPARE(dev->ttsTestResult(), system + u"\n测试Edge TTS连接...\nEdge TTS连接失败"_qs);
        QVERIFY(!dev->isTtsTesting());
        QVERIFY(stack.spoken.isEmpty());
        QCOMPARE(dev->getAudioCacheStats().value(u"currentEngine"_qs).toString(), u"TtsEngineType.edgeTtsV2"_qs);
    }

    // Without the speech service: one status line, and the report says so.
    void ttsMissing()
    {
        DevController *dev = makeController();
        // The extra parentheses keep the preprocessor from taking the commas inside the braces as
        // separators between macro arguments.
        QCOMPARE(dev->getAudioCacheStats(), (QVariantMap{{u"error"_qs, u"混合TTS服务未初始化"_qs}}));
        QCoro::waitFor(dev->testTtsService());
        QCOMPARE(dev->ttsTestResult(), u"混合TTS测试异常: 混合TTS服务未初始化"_qs);
        // The flag has to come down on the error path too, not only after a finished report.
        QVERIFY(!dev->isTtsTesting());
    }
};
QY_REGISTER_TEST(TestDevController);

// The developer page on the real window.
class TestDevPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeAppServer> m_remote;
    std::unique_ptr<FakeHttpServer> m_local;
    std::unique_ptr<NavigationFixture> m_nav;
    // The shared client's address before the test. Clicking a host on the page changes it, and
    // cleanup() puts it back.
    QString m_sharedBefore;

    QQuickItem *item(const QString &name) const { return m_nav->item(name); }
    // There is no null check, so a name may be read only once its page is up; switchServers()
    // waits for devPage first.
    QString text(const QString &name) const { return item(name)->property("text").toString(); }

private Q_SLOTS:
    void init()
    {
        failOnAnyWarning();
        m_sharedBefore = HttpUtils::instance()->baseUrl();
        m_remote = std::make_unique<FakeAppServer>();
        m_local = std::make_unique<FakeHttpServer>();
        QVERIFY(m_local->start());
        // The addresses come from the servers, so those are made first. The window is built last
        // and finds both variables set.
        qputenv("QUEYAN_API_BASE_URL", m_remote->server.baseUrl().toUtf8());
        qputenv("QUEYAN_DEV_SERVER_URL", m_local->baseUrl().toUtf8());
        m_nav = std::make_unique<NavigationFixture>();
    }
    void cleanup()
    {
        // The window goes first, while the servers its page may talk to still exist.
        m_nav.reset();
        qunsetenv("QUEYAN_API_BASE_URL");
        qunsetenv("QUEYAN_DEV_SERVER_URL");
        m_local.reset();
        m_remote.reset();
        // The switch reached the shared client too.
        HttpUtils::instance()->setBaseUrl(m_sharedBefore);
    }

    // From the application server to the development server: the host line
    // and the next request move; back again the same way.
    void switchServers()
    {
        QVERIFY(m_nav->startAt(u"/dev"_qs));
        QTRY_VERIFY(item(u"devPage"_qs));
        QCOMPARE(text(u"devHost"_qs), u"Host："_qs + m_remote->server.baseUrl());
        QVERIFY(item(u"devHostRemote"_qs)->property("selected").toBool());
        QVERIFY(!item(u"devHostLocal"_qs)->property("selected").toBool());
        // No log files yet in this sandbox: the list starts with the host.
        m_nav->click(item(u"devHostLocal"_qs));
        QCOMPARE(text(u"devHost"_qs), u"Host："_qs + m_local->baseUrl());
        QVERIFY(item(u"devHostLocal"_qs)->property("selected").toBool());
        QVERIFY(!item(u"devHostRemote"_qs)->property("selected").toBool());

        // This object is built once, over the application server's client, and used for both
        // requests. The first one arriving at m_local shows that the switch moves the client
        // itself and not just the text on the page.
        const FeedbackApi api(m_remote->http.get());
        QCoro::waitFor(api.getMyFeedbacks());
        QCOMPARE(m_local->requestsTo(u"/api/feedback/my"_qs).size(), 1);
        QVERIFY(m_remote->server.requestsTo(u"/api/feedback/my"_qs).isEmpty());

        m_nav->click(item(u"devHostRemote"_qs));
        QCOMPARE(text(u"devHost"_qs), u"Host："_qs + m_remote->server.baseUrl());
        QCoro::waitFor(api.getMyFeedbacks());
        // One in total: the first request went to the other server and only the second came here.
        QCOMPARE(m_remote->server.requestsTo(u"/api/feedback/my"_qs).size(), 1);
    }
};
QY_REGISTER_TEST(TestDevPage);

#include "tst_dev.moc"
