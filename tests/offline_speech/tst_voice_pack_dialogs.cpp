/*
 * Runs the voice pack dialogs against a real SherpaOnnxTtsService whose packs come from a fake
 * HTTP server and land in a temporary directory. Cases click the dialog buttons, then judge the
 * outcome by the number of open popups, the requests the server saw and the marker files on disk.
 * init() builds a new set of objects for each case or data row and cleanup() takes them down in a
 * fixed order. The download dialog reports through two callbacks, whose values collect in
 * m_showing and m_downloading.
 */
#include "fake_clock.h"
#include "fake_http_server.h"
#include "base/sp_service.h"
#include "framework/navigation.h"
#include "navigation_fixture.h"
#include "offline_speech_fixture.h"
#include "speech/sherpa_download_dialog.h"
#include "speech/sherpa_onnx_tts_service.h"
#include "test_support.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace OfflineSpeechFixture;

namespace {
// The paths the service requests for the pack keys "ru", "zh" and "zh_alt", in this order. A reply
// set under another path would not reach the download.
const QString dialogsIrinaPath = QStringLiteral("/mx/vits-piper-ru_RU-irina-medium.tar.bz2");
const QString fanchenPath = QStringLiteral("/mx/vits-zh-hf-fanchen-C.tar.bz2");
const QString theresaPath = QStringLiteral("/mx/vits-zh-hf-theresa.tar.bz2");

// One archive stands in for every pack; the cases tell packs apart by the key's directory, not by
// the content.
FakeHttpServer::Reply goodPack()
{
    FakeHttpServer::Reply reply;
    reply.body = readAll(packPath(u"good.tar.bz2"_qs));
    reply.contentType = "application/x-bzip2";
    return reply;
}
} // namespace

class TestVoicePackDialogs : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<FakeClock> m_clock;
    std::unique_ptr<NavigationFixture> m_fixture;
    std::unique_ptr<FakeHttpServer> m_server;
    // Owned by this class through init() and cleanup(), as a raw pointer so that cleanup() can fix
    // the moment of deletion.
    SherpaOnnxTtsService *m_service = nullptr;
    QList<bool> m_showing;
    QList<bool> m_downloading;

    Navigation &nav() { return Navigation::instance(); }
    // A popup can be on the stack before its opening transition has ended, so this waits for
    // "opened" before a case clicks. With no popup on top it returns false at once.
    bool popupOpen()
    {
        QObject *popup = nav().topPopup();
        return popup
            && QTest::qWaitFor([popup] { return popup->property("opened").toBool(); }, TestSupport::patienceMs);
    }
    // The item must exist: the lookup result is dereferenced unchecked, so call this only once the
    // dialog is open.
    QString text(const char *name) { return m_fixture->item(QString::fromLatin1(name))->property("text").toString(); }
    void showDownloadDialog()
    {
        // This wait ends while the dialog is still open, as the cases click in it afterwards; the
        // user's decision arrives through the two callbacks.
        QCoro::waitFor(SherpaDownloadDialog::show(
            m_service, [this](bool showing) { m_showing.append(showing); },
            [this](bool downloading) { m_downloading.append(downloading); }));
        QVERIFY(popupOpen());
    }
    // Fakes an installed pack with the marker file alone. That is enough for the service to count
    // the pack as ready, with no model files beside it.
    void markReady(const QString &key)
    {
        QVERIFY(QDir().mkpath(m_service->modelDirectory(key)));
        QFile marker(m_service->modelDirectory(key) + u'/' + SherpaOnnxTtsService::markerName);
        QVERIFY(marker.open(QIODevice::WriteOnly));
        marker.write("ok");
    }
    bool ready(const QString &key)
    {
        return QFile::exists(m_service->modelDirectory(key) + u'/' + SherpaOnnxTtsService::markerName);
    }

private Q_SLOTS:
    // The order matters: the server has to be started before its baseUrl() goes into the service's
    // options, and the navigation fixture brings the store that holds the chosen variants.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_clock = std::make_unique<FakeClock>();
        m_fixture = std::make_unique<NavigationFixture>();
        QVERIFY(m_fixture->startAt(QStringLiteral("/home")));
        m_server = std::make_unique<FakeHttpServer>();
        QVERIFY(m_server->start());
        m_service = new SherpaOnnxTtsService({.baseDir = m_dir->path(), .packHost = m_server->baseUrl()});
        m_service->start();
        QVERIFY(QCoro::waitFor(m_service->initFuture()).ok());
        // Qt Test runs all slots on one object, so values recorded by the previous case would
        // otherwise still be here.
        m_showing.clear();
        m_downloading.clear();
    }
    void cleanup()
    {
        // The fixture goes first, so that no dialog outlives the service it uses. Deferred
        // deletions run while server and clock still exist, and the directory goes last, after
        // everything that could write to it.
        m_fixture.reset();
        delete m_service;
        m_service = nullptr;
        TestSupport::flushDeferredDeletes();
        m_server.reset();
        m_clock.reset();
        m_dir.reset();
    }

    void downloadDialogInstallsThenAsksForARestart()
    {
        m_server->setReply(dialogsIrinaPath, goodPack());
        m_server->setReply(fanchenPath, goodPack());
        showDownloadDialog();
        QCOMPARE(text("voicePackDialogTitle"), u"离线语音未就绪"_qs);
        QVERIFY(text("voicePackDialogBody").contains(u"需要下载以下离线语音包：ru, zh。"));
        QCOMPARE(text("voicePackDialogStart"), u"开始下载"_qs);

        m_fixture->click(m_fixture->item(u"voicePackDialogStart"_qs));
        // Either state will do: the button is disabled during the download, or the dialog has
        // already gone because the local download was quick. The item is looked up anew on each
        // poll since it can vanish in between.
        QTRY_VERIFY(m_fixture->item(u"voicePackDialogStart"_qs) == nullptr
                    || !m_fixture->item(u"voicePackDialogStart"_qs)->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(m_fixture->item(u"voicePackRestartDialog"_qs), 30000);
        QVERIFY(ready(u"ru"_qs) && ready(u"zh"_qs));
        QCOMPARE(m_showing, QList<bool>{false});
        // Only the first and last reports are pinned; how many come between them is left open.
        QCOMPARE(m_downloading.first(), true);
        QCOMPARE(m_downloading.last(), false);
        QCOMPARE(text("voicePackRestartText"), u"离线语音包已安装完成，为确保生效，请重启应用。"_qs);

        QVERIFY(popupOpen());
        m_fixture->click(m_fixture->item(u"voicePackRestartOk"_qs));
        QTRY_COMPARE(nav().popupCount(), 0);
    }

    void failedRunAsksForNoRestart()
    {
        m_server->setReply(dialogsIrinaPath, goodPack());
        m_server->setReply(fanchenPath, FakeHttpServer::Reply{.status = 404});
        showDownloadDialog();
        m_fixture->click(m_fixture->item(u"voicePackDialogStart"_qs));
        // The isEmpty() test must come first, as last() may not be called on an empty list before
        // the first report.
        QTRY_VERIFY_WITH_TIMEOUT(!m_downloading.isEmpty() && !m_downloading.last(), 30000);
        QTRY_COMPARE(nav().popupCount(), 0);
        // The count can touch zero between one dialog closing and another opening, so it is
        // checked again after the event loop has run a little longer.
        QTest::qWait(100);
        QCOMPARE(nav().popupCount(), 0);
        // One failed pack does not undo the other: "ru" stays installed although "zh" got a 404.
        QVERIFY(ready(u"ru"_qs));
        QVERIFY(!ready(u"zh"_qs));
        QVERIFY(!m_service->isDownloading());
    }

    void allPacksReadyOnlyCloses_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addRow("start") << u"voicePackDialogStart"_qs;
        QTest::addRow("later") << u"voicePackDialogLater"_qs;
    }
    void allPacksReadyOnlyCloses()
    {
        QFETCH(QString, button);
        markReady(u"ru"_qs);
        markReady(u"zh"_qs);
        showDownloadDialog();
        QVERIFY(text("voicePackDialogBody").startsWith(u"所有离线语音包均已就绪。"));
        m_fixture->click(m_fixture->item(button));
        QTRY_COMPARE(nav().popupCount(), 0);
        QCOMPARE(m_showing, QList<bool>{false});
        QCOMPARE(m_server->requests().size(), 0);
    }

    void variantPromptDownloadsItsPack()
    {
        m_server->setReply(theresaPath, goodPack());
        bool closed = false;
        // The lambda takes its inputs as parameters because the coroutine frame copies those.
        // Captures would live in the temporary lambda object, which is gone after this statement
        // while the coroutine is still suspended.
        [](SherpaOnnxTtsService *service, bool *done) -> QCoro::Task<> {
            co_await service->promptDownloadVariant(u"zh_alt"_qs);
            *done = true;
        }(m_service, &closed);
        QVERIFY(popupOpen());
        QVERIFY(text("voicePackDialogBody").startsWith(u"需要下载备用模型（zh_alt）后才能使用：中文"));
        QVERIFY(m_fixture->item(u"voicePackDialogLater"_qs)->isEnabled());
        m_fixture->click(m_fixture->item(u"voicePackDialogStart"_qs));
        QTRY_VERIFY_WITH_TIMEOUT(closed, 30000);
        QVERIFY(ready(u"zh_alt"_qs));
        QCOMPARE(m_server->requestsTo(theresaPath).size(), 1);
        QTRY_COMPARE(nav().popupCount(), 0);
    }

    void storedVariantsComeBackAtStart_data()
    {
        QTest::addColumn<QString>("storedRu");
        QTest::addColumn<QString>("storedZh");
        QTest::addColumn<QString>("ru");
        QTest::addColumn<QString>("zh");
        QTest::addRow("variants") << u"dmitri"_qs << u"alt"_qs << u"dmitri"_qs << u"alt"_qs;
        QTest::addRow("defaults") << u"irina"_qs << u"default"_qs << u"irina"_qs << u"default"_qs;
        // Stored names are compared exactly: "ALT" is not "alt", so both values fall back to the
        // defaults "irina" and "default".
        QTest::addRow("unknown values") << u"boris"_qs << u"ALT"_qs << u"irina"_qs << u"default"_qs;
    }
    void storedVariantsComeBackAtStart()
    {
        QFETCH(QString, storedRu);
        QFETCH(QString, storedZh);
        m_fixture->store()->setString(SherpaOnnxTtsService::storedRuVariant.key(), storedRu);
        m_fixture->store()->setString(SherpaOnnxTtsService::storedZhVariant.key(), storedZh);
        // A second service on the same directory and store plays the next launch; it has to be
        // created after the values are written, since m_service has already started.
        SherpaOnnxTtsService later({.baseDir = m_dir->path(), .packHost = m_server->baseUrl()});
        later.start();
        QVERIFY(QCoro::waitFor(later.initFuture()).ok());
        QTEST(later.ruModelVariant(), "ru");
        QTEST(later.zhModelVariant(), "zh");
    }

    void choosingAVariantPromptsOnlyForAMissingPack_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<QString>("readyKey"); // a pack already there
        QTest::addColumn<bool>("prompts");
        // The two default variants do not prompt even though no pack is on disk in these rows.
        QTest::addRow("irina never") << u"irina"_qs << QString() << false;
        QTest::addRow("default never") << u"default"_qs << QString() << false;
        QTest::addRow("ruslan missing") << u"ruslan"_qs << QString() << true;
        QTest::addRow("ruslan ready") << u"ruslan"_qs << u"ru_ruslan"_qs << false;
        QTest::addRow("dmitri missing") << u"dmitri"_qs << QString() << true;
        QTest::addRow("alt missing") << u"alt"_qs << QString() << true;
    }
    void choosingAVariantPromptsOnlyForAMissingPack()
    {
        QFETCH(QString, variant);
        QFETCH(QString, readyKey);
        QFETCH(bool, prompts);
        if (!readyKey.isEmpty())
            markReady(readyKey);
        const bool chinese = variant == u"default" || variant == u"alt";
        if (chinese)
            m_service->setZhModelVariant(variant);
        else
            m_service->setRuModelVariant(variant);
        // The choice is in force and stored straight away, before the prompt is answered and even
        // if its pack is missing.
        QCOMPARE(chinese ? m_service->zhModelVariant() : m_service->ruModelVariant(), variant);
        QCOMPARE(m_fixture->store()->getString(chinese ? SherpaOnnxTtsService::storedZhVariant.key()
                                                       : SherpaOnnxTtsService::storedRuVariant.key()),
                 variant);
        if (!prompts) {
            // A prompt that must not come can only be shown by waiting; checking at once would
            // pass before a queued one had a chance to open.
            QTest::qWait(100);
            QCOMPARE(nav().popupCount(), 0);
        } else {
            QTRY_COMPARE(nav().popupCount(), 1);
            QVERIFY(popupOpen());
            m_fixture->click(m_fixture->item(u"voicePackDialogLater"_qs));
            QTRY_COMPARE(nav().popupCount(), 0);
        }
    }
};

QY_REGISTER_TEST(TestVoicePackDialogs);
#include "tst_voice_pack_dialogs.moc"
