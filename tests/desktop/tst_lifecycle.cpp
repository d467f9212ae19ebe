/*
 * Tests how the application's state is worked out and how that state and the audio together decide
 * whether the screen is kept awake. A table checks the pure function stateFor(), a real window
 * checks that its changes are followed, and lists of steps drive the service and the playlist
 * against a fake screen saver. Those last tests, and the one on the lock by itself, talk over a
 * session bus and are skipped without one. A new fixture for each test starts the fake's counters
 * afresh.
 */
#include "desktop_fixture.h"
#include "framework/registry.h"
#include "platform/screen_awake_lock.h"
#include "shell/app_lifecycle_service.h"
#include "speech/background_audio_service.h"
#include "test_support.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using Visibility = std::optional<QWindow::Visibility>;
// Makes the optional known to Qt's meta-type system, so it can be a column of the table and be
// read back with QFETCH.
Q_DECLARE_METATYPE(Visibility)

// The window's and the application's states as the lifecycle states; the
// screen stays awake only while the background playlist plays with the
// window out of sight.
class TestLifecycle : public QObject
{
    Q_OBJECT

    std::unique_ptr<DesktopFixture> m_fixture;

    // In the fake, "held" is what is being held now, while "inhibits" counts the requests so far
    // and doesn't go down on release. The reference is good until cleanup() drops the fixture.
    FakeScreenSaver &screenSaver() { return m_fixture->desktop.screenSaver; }

    static AppLifecycleService *service()
    {
        return Registry::instance().put<AppLifecycleService>(new AppLifecycleService);
    }

private Q_SLOTS:
    void init() { m_fixture = std::make_unique<DesktopFixture>(local(2025, 3, 9)); }
    void cleanup() { m_fixture.reset(); }

    void states_data()
    {
        QTest::addColumn<Visibility>("window");
        QTest::addColumn<Qt::ApplicationState>("application");
        QTest::addColumn<bool>("detached");
        QTest::addColumn<QString>("state");
        QTest::addRow("in front") << Visibility(QWindow::Windowed) << Qt::ApplicationActive << false << u"resumed"_qs;
        // Losing the focus isn't leaving: a window that can still be seen stays resumed.
        QTest::addRow("focus on another window") << Visibility(QWindow::Windowed) << Qt::ApplicationInactive << false
                                                 << u"resumed"_qs;
        QTest::addRow("maximised, focus elsewhere") << Visibility(QWindow::Maximized) << Qt::ApplicationInactive
                                                    << false << u"resumed"_qs;
        QTest::addRow("minimised") << Visibility(QWindow::Minimized) << Qt::ApplicationInactive << false
                                   << u"paused"_qs;
        // The window decides here although the application counts as active.
        QTest::addRow("window hidden") << Visibility(QWindow::Hidden) << Qt::ApplicationActive << false << u"paused"_qs;
        QTest::addRow("application hidden") << Visibility(QWindow::Windowed) << Qt::ApplicationHidden << false
                                            << u"hidden"_qs;
        QTest::addRow("suspended") << Visibility(QWindow::Windowed) << Qt::ApplicationSuspended << false
                                   << u"paused"_qs;
        // An empty optional, which is different from a hidden window: with no window to ask, the
        // application's state decides alone.
        QTest::addRow("no window yet") << Visibility() << Qt::ApplicationActive << false << u"resumed"_qs;
        // Quitting overrides both other inputs, which by themselves would say resumed.
        QTest::addRow("quitting") << Visibility(QWindow::Windowed) << Qt::ApplicationActive << true << u"detached"_qs;
    }

    void states()
    {
        QFETCH(Visibility, window);
        QFETCH(Qt::ApplicationState, application);
        QFETCH(bool, detached);
        QFETCH(QString, state);
        QCOMPARE(AppLifecycleService::stateFor(window, application, detached), state);
    }

    // A real window: minimising it leaves, showing it again returns; each is heard once.
    void followsTheWindow()
    {
        QWindow window;
        window.resize(200, 200);
        window.show();
        // The window has to be on screen before it is attached; otherwise the first state could be
        // paused, and the count of changes at the end would be off.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        AppLifecycleService *lifecycle = service();
        // Listens before the window is attached, so a needless signal on attaching would show up
        // as a third change.
        QSignalSpy changes(lifecycle, &AppLifecycleService::lifecycleStateChanged);
        lifecycle->attachWindow(&window);
        QCOMPARE(lifecycle->state(), u"resumed"_qs);
        window.hide();
        QTRY_COMPARE(lifecycle->state(), u"paused"_qs);
        QVERIFY(lifecycle->isInBackground());
        window.show();
        QTRY_COMPARE(lifecycle->state(), u"resumed"_qs);
        QCOMPARE(changes.size(), 2);
    }

    void screenAwakeLock_data()
    {
        // Steps: "play", "stop", a lifecycle state, "playlist stopped" (the
        // playlist service reports not playing).
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("held");
        QTest::addColumn<int>("inhibits");
        QTest::addRow("playing in front") << QStringList{u"play"_qs} << false << 0;
        // Going away doesn't take the lock by itself: it is asked for when playback starts while
        // the window is away.
        QTest::addRow("in front, then away") << QStringList{u"play"_qs, u"paused"_qs} << false << 0;
        QTest::addRow("playing while away") << QStringList{u"paused"_qs, u"play"_qs} << true << 1;
        // Coming back doesn't release it; the lock taken while away is still held in front.
        QTest::addRow("playing while minimised, then back") << QStringList{u"paused"_qs, u"play"_qs, u"resumed"_qs}
                                                             << true << 1;
        QTest::addRow("stopped while away") << QStringList{u"paused"_qs, u"play"_qs, u"stop"_qs} << false << 1;
        // The second time away finds the lock already held and makes no new request, so the count
        // stays at 1.
        QTest::addRow("away again, still playing")
            << QStringList{u"paused"_qs, u"play"_qs, u"resumed"_qs, u"paused"_qs} << true << 1;
        // The lifecycle service gets no "stop" here. It still has to end up without the lock, so
        // being told about the audio can't be its only source.
        QTest::addRow("away again, playlist stopped meanwhile")
            << QStringList{u"paused"_qs, u"play"_qs, u"resumed"_qs, u"playlist stopped"_qs, u"paused"_qs} << false << 1;
        // Detaching releases nothing by itself; in the next row it is the earlier "stop" that has
        // let go of the lock.
        QTest::addRow("quitting while playing") << QStringList{u"paused"_qs, u"play"_qs, u"detached"_qs} << true << 1;
        QTest::addRow("quitting after it stopped") << QStringList{u"paused"_qs, u"play"_qs, u"stop"_qs, u"detached"_qs}
                                                   << false << 1;
    }

    void screenAwakeLock()
    {
        QFETCH(QStringList, steps);
        QFETCH(bool, held);
        QFETCH(int, inhibits);
        // Checked before the services are made, since without a bus the fake screen saver can't be
        // reached.
        if (!FakeDesktop::hasBus())
            QSKIP("needs a private session bus (run under dbus-run-session)");
        auto *playlist = Registry::instance().put<BackgroundAudioService>(new BackgroundAudioService);
        AppLifecycleService *lifecycle = service();
        for (const QString &step : steps) {
            if (step == u"play" || step == u"stop") {
                // The playlist and the lifecycle service are told separately, which is what lets
                // "playlist stopped" below change one without the other.
                playlist->setPlaying(step == u"play");
                lifecycle->setAudioPlaying(step == u"play");
            } else if (step == u"playlist stopped") {
                playlist->setPlaying(false);
            } else {
                // The state is handed over directly, with no window attached, so no window event
                // can add a change of its own.
                lifecycle->didChangeAppLifecycleState(step);
            }
            // Lets the event loop run, so that a request over the bus can be answered before the
            // next step. Without it the steps would overlap, which is the case
            // switchedOffBeforeTheAnswer() tests on purpose.
            QTest::qWait(20);
        }
        QTRY_COMPARE(screenSaver().held.isEmpty(), !held);
        // The lock's own view has to agree with the screen saver's.
        QCOMPARE(lifecycle->screenAwakeLock().isEnabled(), held);
        QCOMPARE(screenSaver().inhibits, inhibits);
    }

    // Off while the screen saver is still answering the request: nothing stays held.
    void switchedOffBeforeTheAnswer()
    {
        if (!FakeDesktop::hasBus())
            QSKIP("needs a private session bus (run under dbus-run-session)");
        ScreenAwakeLock lock;
        // Starts the call without waiting for it; the empty handler just takes the result. No
        // event loop runs between these lines, so isEnabled() shows what is wanted and not what
        // the screen saver has confirmed.
        QCoro::connect(lock.enable(), qApp, [](const Status &) {});
        QVERIFY(lock.isEnabled());
        QCoro::connect(lock.disable(), qApp, [](const Status &) {});
        QVERIFY(!lock.isEnabled());
        // Waits for the request to arrive first. Before that nothing is held either, and the next
        // check would pass without proving that the late answer was released.
        QTRY_COMPARE(screenSaver().inhibits, 1);
        QTRY_VERIFY(screenSaver().held.isEmpty());
    }
};

QY_REGISTER_TEST(TestLifecycle);
#include "tst_lifecycle.moc"
