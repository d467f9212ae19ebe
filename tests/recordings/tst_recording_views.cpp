/*
 * Drives the recording panel, the recordings tab and the recording dialog as real QML, with a fake
 * server behind the tab and the dialog. The tab tests first prepare a Session with its recordings
 * and answers, then load a small window from QML text and look its items up by object name. The
 * dialog tests open the dialog over a NavigationFixture and follow one recording through clicks,
 * controller state and requests. Loading and sending finish some time after they are started, so
 * the tests wait with QTRY macros for a visible sign before they check that something else is
 * absent.
 */
#include "../widgets/widget_test.h"
#include "domain/recordings/recording_texts.h"
#include "navigation_fixture.h"
#include "recordings_fixture.h"

#include <QTest>

using namespace Recordings;

namespace {
// The line break at the end is needed, since the Window text is appended directly to it.
const QByteArray tabImports = "import Queyan.Domain.Recordings\n";

// The word is pasted into a QML string literal without escaping, so it must hold no quotation mark
// or backslash.
QByteArray tabWindow(const QString &word)
{
    return tabImports + "Window { width: 420; height: 420\n WordPronunciationTab { objectName: \"tab\"; anchors.fill: parent; "
                        "wordId: \""
           + word.toUtf8() + "\"; wordText: \"книга\" } }";
}

// Finds items by object name and keeps the visible ones. QQuickItem::isVisible also takes the
// parents into account, so an item inside a hidden view is not counted. An empty list means that
// no such item exists or that all of them are hidden.
QList<QQuickItem *> shownItems(const QmlWindow &w, const char *name)
{
    QList<QQuickItem *> shown;
    for (QQuickItem *item : QmlWindow::itemsNamed(w.window()->contentItem(), QString::fromLatin1(name))) {
        if (item->isVisible())
            shown.append(item);
    }
    return shown;
}

// Takes null, as from find or from value(0) of an empty list, and gives an empty text, so a
// missing item fails a comparison instead of crashing the test.
QString textOf(QQuickItem *item)
{
    return item ? item->property("text").toString() : QString();
}
} // namespace

// The recording dialog's figures and states, and the recordings tab over a
// controller of a fake server, offscreen, failing on any QML warning.
class TestPronunciationViews : public WidgetTest
{
    Q_OBJECT

private Q_SLOTS:
    void dialogTexts_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("time");
        QTest::addColumn<double>("progress");
        QTest::addColumn<QString>("percent");
        QTest::addRow("start") << 0 << u"00:00"_qs << 0.0 << u"0%"_qs;
        // The percentage is cut, not rounded: 0.999 stays at 99%, and 100% is kept for an upload
        // that is really done.
        QTest::addRow("65 s") << 65 << u"01:05"_qs << 0.999 << u"99%"_qs;
        // Minutes run on past the hour: 3660 s are 61 minutes, with no field for hours.
        QTest::addRow("61 min") << 3660 << u"61:00"_qs << 0.05 << u"5%"_qs;
        // In doubles 0.29 * 100 comes out slightly below 29, so simply cutting off the fraction
        // would show 28%.
        QTest::addRow("a percent sent") << 59 << u"00:59"_qs << 0.29 << u"29%"_qs;
        QTest::addRow("done") << 600 << u"10:00"_qs << 1.0 << u"100%"_qs;
    }
    void dialogTexts()
    {
        QFETCH(int, seconds);
        QFETCH(double, progress);
        QTEST(RecordingTexts::duration(seconds), "time");
        QTEST(RecordingTexts::progress(progress), "percent");
    }

    // An empty primary text means that the phase shows no main button, as while uploading.
    void panelPhases_data()
    {
        QTest::addColumn<QString>("phase");
        QTest::addColumn<QString>("primary");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<bool>("timeShown");
        QTest::addColumn<bool>("progressShown");
        QTest::addRow("idle") << u"idle"_qs << u"开始录音"_qs << u"点击开始录音"_qs << false << false;
        QTest::addRow("recording") << u"recording"_qs << u"完成并上传"_qs << u"正在录音..."_qs << true << false;
        QTest::addRow("uploading") << u"uploading"_qs << QString() << u"正在上传..."_qs << false << true;
        QTest::addRow("failed") << u"failed"_qs << u"重新上传"_qs << u"上传失败，录音已保留，可以重新上传"_qs << false << false;
    }
    // Gives the panel the same 65 seconds and 0.999 in each phase, so that only the phase decides
    // what is shown. No session or controller is needed, since all values are set from the QML
    // text.
    void panelPhases()
    {
        QFETCH(QString, phase);
        QFETCH(QString, primary);
        QmlWindow w(tabImports + "Window { width: 400; height: 520\n PronunciationRecordingPanel { objectName: \"panel\"; "
                                 "anchors.fill: parent; wordText: \"книга\"; durationSeconds: 65; progress: 0.999; phase: \""
                    + phase.toUtf8() + "\" } }");
        QVERIFY(w.ok());
        QCOMPARE(textOf(w.find("recordingWord")), u"单词: книга"_qs);
        QTEST(textOf(w.find("recordingHint")), "hint");
        QTEST(w.find("recordingTime")->isVisible(), "timeShown");
        // The time and the percentage keep their texts in the phases that hide them, so both are
        // compared in every row.
        QCOMPARE(textOf(w.find("recordingTime")), u"01:05"_qs);
        QTEST(w.find("recordingProgress")->isVisible(), "progressShown");
        QCOMPARE(textOf(w.find("recordingProgress")), u"99%"_qs);
        QCOMPARE(w.find("recordingPrimary")->isVisible(), !primary.isEmpty());
        // While the button is hidden its label is not checked.
        if (!primary.isEmpty())
            QCOMPARE(textOf(w.find("recordingPrimary")), primary);
        // Cancel comes and goes together with the main button: an upload under way offers neither.
        QCOMPARE(w.find("recordingCancel")->isVisible(), !primary.isEmpty());
    }

    // The screenshot scene: the empty tab with its drawing, the dialog's four contents.
    void scene()
    {
        QmlWindow w = QmlWindow::scene("SceneWordPronunciation");
        QVERIFY(w.ok());
        QCOMPARE(shownItems(w, "recordingPanel").size(), 4);
        QTRY_COMPARE(shownItems(w, "pronunciationEmptyState").size(), 1);
        QCOMPARE(textOf(w.find("pronunciationEmptyTitle")), u"暂无发音"_qs);
    }

    // Signed out: everybody's recordings, and in "我的发音" only the sign-in prompt.
    void signedOut()
    {
        Session s(false);
        s.addRecording(wordId);
        QmlWindow w(tabWindow(wordId));
        QVERIFY(w.ok());
        // Waiting for the item first shows that the list has loaded, so the name below is read
        // from a finished view.
        QTRY_COMPARE(shownItems(w, "pronunciationItem").size(), 1);
        QCOMPARE(textOf(shownItems(w, "pronunciationName").value(0)), u"别人"_qs);
        w.click(w.find("pronunciationTab1"));
        // The lookup may find nothing until the view has been made, so the pointer is tested
        // before its visibility on each try.
        QTRY_VERIFY(w.find("pronunciationLoginPrompt") && w.find("pronunciationLoginPrompt")->isVisible());
        QVERIFY(shownItems(w, "pronunciationUploadButton").isEmpty());
        QVERIFY(shownItems(w, "pronunciationItem").isEmpty());
        // The prompt does not merely cover a refused list: signed out, the user's own recordings
        // are not even asked for.
        QCOMPARE(s.requestsTo(FakeRecordingsServer::myPath), 0);
    }

    // While the lists load, both views show the loading figure and the mine
    // view hides its upload button.
    void loading()
    {
        Session s;
        FakeHttpServer::Reply slow = FakeHttpServer::Reply::json(R"({"code":2000,"data":[]})");
        // Keeps both lists loading long enough for the checks below, several of which look once
        // and do not wait.
        slow.delayMs = 800;
        // Both answers must be replaced before the window is made, or a request could still get
        // the quick one.
        s.recordings.replaceAnswer(FakeRecordingsServer::wordPath, slow);
        s.recordings.replaceAnswer(FakeRecordingsServer::myPath, slow);
        QmlWindow w(tabWindow(wordId));
        QVERIFY(w.ok());
        QTRY_VERIFY(!shownItems(w, "pronunciationLoading").isEmpty());
        QVERIFY(shownItems(w, "pronunciationEmptyState").isEmpty());
        w.click(w.find("pronunciationTab1"));
        QTRY_VERIFY(w.find("myPronunciationsView"));
        // Looks only once, so it has to run while the delayed answers are still on their way.
        QVERIFY(!shownItems(w, "pronunciationLoading").isEmpty());
        QVERIFY(shownItems(w, "pronunciationUploadButton").isEmpty());
        // From here both lists have arrived empty: the loading figure gives way to the upload
        // button and the empty title.
        QTRY_VERIFY(shownItems(w, "pronunciationLoading").isEmpty());
        QCOMPARE(shownItems(w, "pronunciationUploadButton").size(), 1);
        QCOMPARE(textOf(w.find("pronunciationEmptyTitle")), u"暂无我的发音"_qs);
    }

    // Sets the controller's uploading flag by hand, so that the button can be checked in that
    // state without a real upload.
    void uploadingButton()
    {
        Session s;
        QmlWindow w(tabWindow(wordId));
        QVERIFY(w.ok());
        w.click(w.find("pronunciationTab1"));
        QTRY_COMPARE(shownItems(w, "pronunciationUploadButton").size(), 1);
        QCOMPARE(textOf(w.find("pronunciationUploadLabel")), u"分享发音"_qs);
        s.controller->setIsUploading(true);
        QCOMPARE(textOf(w.find("pronunciationUploadLabel")), u"上传中..."_qs);
        ToastLog toasts;
        s.permission.state = MicrophonePermission::State::other; // a tap that went through would say so
        w.click(w.find("pronunciationUploadButton"));
        // Gives a tap that was wrongly accepted time to show its message; a check without the wait
        // could pass too early.
        QTest::qWait(50);
        QVERIFY(toasts.messages().isEmpty());
        s.controller->setIsUploading(false);
    }

    // The delete button shows only in "我的发音", only on the user's own records.
    void deleteOnlyOwnRecords()
    {
        // One recording belongs to u-1, the session's own user, and one to somebody else. The
        // first view lists both, the second only the user's own.
        Session s;
        s.addRecording(wordId, u"u-1"_qs, u"学习者"_qs);
        s.addRecording(wordId);
        QmlWindow w(tabWindow(wordId));
        QVERIFY(w.ok());
        QTRY_COMPARE(shownItems(w, "pronunciationItem").size(), 2);
        // The user's own recording is in this list too, so it is the view and not only the owner
        // that hides the button.
        QVERIFY(shownItems(w, "pronunciationDelete").isEmpty());
        w.click(w.find("pronunciationTab1"));
        QTRY_COMPARE(shownItems(w, "pronunciationItem").size(), 1);
        QCOMPARE(shownItems(w, "pronunciationDelete").size(), 1);
        // The choice is held by the controller and not by the window, which is why the second
        // window below can open on it.
        QCOMPARE(s.controller->currentTab(), 1);
        // The tab the user chose is the one a newly shown tab opens on.
        QmlWindow second(tabWindow(wordId));
        QVERIFY(second.ok());
        // No tab was clicked in this window: a delete button here proves that it opened on the
        // user's own recordings.
        QTRY_COMPARE(shownItems(second, "pronunciationDelete").size(), 1);
        w.click(w.find("pronunciationTab0"));
        QTRY_VERIFY(shownItems(w, "pronunciationDelete").isEmpty());
    }

    // Each uploader without a picture shows their own initial, not the
    // signed-in user's.
    void uploadersShowTheirOwnAvatar()
    {
        // Two uploaders without a picture, with names in different scripts, so each initial can be
        // traced to its own record.
        Session s;
        s.recordings.add({.wordId = wordId, .userId = u"u-4"_qs, .nickname = u"无时"_qs}, "clip");
        s.recordings.add({.wordId = wordId, .userId = u"u-5"_qs, .nickname = u"Ника"_qs}, "clip");
        QmlWindow w(tabWindow(wordId));
        QVERIFY(w.ok());
        QTRY_COMPARE(shownItems(w, "pronunciationItem").size(), 2);
        QStringList initials;
        for (QQuickItem *avatar : shownItems(w, "pronunciationAvatar")) {
            // The search starts at each avatar, so an initial drawn elsewhere in the window cannot
            // be picked up.
            QQuickItem *initial = avatar->findChild<QQuickItem *>(u"defaultAvatarInitial"_qs);
            QVERIFY(initial && initial->isVisible());
            initials.append(initial->property("text").toString());
        }
        // Sorted because the order of the list is not what is tested here; the Cyrillic letter
        // sorts before the Chinese one.
        initials.sort();
        QCOMPARE(initials, (QStringList{u"Н"_qs, u"无"_qs}));
    }

    // A record without duration and time shows its name over an empty chip row.
    void recordWithoutChips()
    {
        Session s;
        s.recordings.add({.wordId = wordId, .userId = u"u-4"_qs, .nickname = u"无时"_qs}, "clip");
        QmlWindow w(tabWindow(wordId));
        QVERIFY(w.ok());
        QTRY_COMPARE(shownItems(w, "pronunciationItem").size(), 1);
        // The item is already shown at this point, so an empty result means that the chip is
        // hidden and not that the list is still loading.
        QVERIFY(shownItems(w, "pronunciationDuration").isEmpty());
        QVERIFY(shownItems(w, "pronunciationTime").isEmpty());
        QCOMPARE(textOf(shownItems(w, "pronunciationName").value(0)), u"无时"_qs);
    }
};

// The recording dialog over the real root: it follows the controller from
// start to upload and closes once the recording is uploaded; a failed upload
// keeps it open with the recording, to be sent again.
class TestRecordingDialog : public QObject
{
    Q_OBJECT

    std::unique_ptr<NavigationFixture> m_root;

    // Returns once the popup is counted. The barrier cannot be used to dismiss the dialog, so a
    // click beside it does not end a recording.
    void openDialog()
    {
        Navigation::instance().showDialog(
            QUrl(u"qrc:/qt/qml/Queyan/Domain/Recordings/PronunciationRecordingDialog.qml"_qs),
            {{u"wordText"_qs, u"книга"_qs}}, DialogOptions{.barrierDismissible = false, .ownBackground = true});
        QVERIFY(QTest::qWaitFor([] { return Navigation::instance().popupCount() == 1; }, TestSupport::patienceMs));
    }
    // Looks the item up afresh on each call, so that QTRY_COMPARE sees the text change. The dialog
    // must be open, because the item is not checked for null.
    QString hint() const { return m_root->item(u"recordingHint"_qs)->property("text").toString(); }

private Q_SLOTS:
    // Runs before each test. The warning check comes first, so that it also covers building the
    // root and its first page.
    void init()
    {
        failOnAnyWarning();
        m_root = std::make_unique<NavigationFixture>();
        QVERIFY(m_root->startAt(QStringLiteral("/about")));
    }
    // Runs after a failed test as well. Dialogs left open are closed one by one while the root
    // still exists, and only then is the root destroyed, so the next test starts without popups.
    void cleanup()
    {
        while (Navigation::instance().popupCount() > 0)
            Navigation::instance().back();
        m_root.reset();
    }

    // The same button is clicked three times and does something else each time: it starts the
    // recording, finishes and uploads it, and sends it again after the failure.
    void uploadFailsThenSucceeds()
    {
        Session s;
        // The word's list is loaded to its end before the dialog opens, so that its request is out
        // of the way when recording starts.
        const auto loaded = started(s.controller->initWordPronunciations(wordId));
        QTRY_VERIFY(*loaded);
        openDialog();
        QCOMPARE(hint(), u"点击开始录音"_qs);
        m_root->click(m_root->item(u"recordingPrimary"_qs));
        QTRY_VERIFY(s.controller->isRecording());
        QTRY_COMPARE(hint(), u"正在录音..."_qs);
        // Moves the session's clock on instead of waiting: 2000 ms must appear as 00:02.
        s.clock.advance(2000);
        QTRY_COMPARE(m_root->item(u"recordingTime"_qs)->property("text").toString(), u"00:02"_qs);

        // Has to be in place before the next click, because that click already sends the upload.
        s.recordings.replaceAnswer(FakeRecordingsServer::uploadPath,
                                   FakeHttpServer::Reply::json(R"({"code":5000,"message":"忙"})", 500));
        m_root->click(m_root->item(u"recordingPrimary"_qs));
        QTRY_VERIFY(s.controller->hasPendingUpload());
        QTRY_COMPARE(hint(), u"上传失败，录音已保留，可以重新上传"_qs);
        // The failed upload must leave the dialog open, as its button is what sends the recording
        // again.
        QCOMPARE(Navigation::instance().popupCount(), 1);

        // The server's normal answer must be back before the button is clicked again, or the
        // second try would fail like the first.
        s.recordings.restoreAnswer(FakeRecordingsServer::uploadPath);
        m_root->click(m_root->item(u"recordingPrimary"_qs));
        QTRY_COMPARE(Navigation::instance().popupCount(), 0);
        QVERIFY(!s.controller->hasPendingUpload());
        // Exactly one recording on the server: the failed try left none there, and the repeated
        // one did not add two.
        QCOMPARE(s.recordings.recordings().size(), 1);
        // The local file was kept for the second try and must be gone once that has succeeded.
        QVERIFY(s.recordingFiles().isEmpty());
    }

    // Esc while recording closes the dialog and cancels the recording.
    void escapeCancelsTheRecording()
    {
        Session s;
        const auto loaded = started(s.controller->initWordPronunciations(wordId));
        QTRY_VERIFY(*loaded);
        openDialog();
        m_root->click(m_root->item(u"recordingPrimary"_qs));
        QTRY_VERIFY(s.controller->isRecording());
        // Esc closes the dialog even though its barrier cannot dismiss it.
        QTest::keyClick(m_root->window(), Qt::Key_Escape);
        QTRY_COMPARE(Navigation::instance().popupCount(), 0);
        // The popup may be gone before the recording has stopped and its file is removed, so each
        // of these is waited for separately.
        QTRY_VERIFY(!s.controller->isRecording());
        QTRY_VERIFY(s.recordingFiles().isEmpty());
        // Checked last, when the cancelling is over: an upload started on the way out would have
        // been counted by now.
        QCOMPARE(s.requestsTo(FakeRecordingsServer::uploadPath), 0);
    }
};

QY_REGISTER_TEST(TestPronunciationViews);

QY_REGISTER_TEST(TestRecordingDialog);

#include "tst_recording_views.moc"
