/*
 * Checks when a press of the audio play button turns into its action, and what counts as a hit on
 * it. actionTiming() runs once per row of actionTiming_data(): it presses at given moments on a
 * fake clock and notes the clock's time whenever finished() fires. The removal test uses such a
 * clock as well, while the label test clicks in a QML window and waits in real time.
 */
#include "widget_test.h"
#include "base/services/haptic_feedback_service.h"
#include "fake_clock.h"
#include "widgets/audio_play_button_press.h"

#include <QSignalSpy>
#include <QTest>

class TestAudioPlayButton : public WidgetTest
{
    Q_OBJECT

private Q_SLOTS:
    // When the page's action runs, in ms after the first tap.
    void actionTiming_data()
    {
        QTest::addColumn<QList<int>>("taps");
        QTest::addColumn<QList<int>>("actions");
        QTest::addColumn<bool>("haptics");
        QTest::addRow("one tap: up and back") << QList<int>{0} << QList<int>{440} << true;
        QTest::addRow("taps 100 ms apart: once, 340 ms after the second")
            << QList<int>{0, 100} << QList<int>{440} << true;
        QTest::addRow("taps 500 ms apart: twice") << QList<int>{0, 500} << QList<int>{440, 940} << true;
        // The rows fit a rise of 220 ms and a return of 220 ms. A tap at 300 comes 80 ms into the
        // return, so 80 ms up and 220 ms back follow: 300 + 80 + 220 = 600.
        QTest::addRow("a tap on the way back goes up from there")
            << QList<int>{0, 300} << QList<int>{600} << true;
        QTest::addRow("haptics off still acts") << QList<int>{0} << QList<int>{440} << false;
    }
    void actionTiming()
    {
        QFETCH(QList<int>, taps);
        QFETCH(QList<int>, actions);
        QFETCH(bool, haptics);
        auto *haptic = Registry::instance().put<HapticFeedbackService>(new HapticFeedbackService);
        if (!haptics)
            haptic->toggleHaptic();
        // Spying starts after the switch, so the count covers the taps alone: one impact per tap,
        // even where two taps give a single action.
        QSignalSpy impacts(haptic, &HapticFeedbackService::impact);
        FakeClock clock;
        const qint64 start = clock.nowMs();
        AudioPlayButtonPress press;
        QList<int> ran;
        connect(&press, &AudioPlayButtonPress::finished, this, [&] { ran.append(int(clock.nowMs() - start)); });
        for (const int at : taps) {
            // Turns a moment counted from the start into a step from now. Taps must be listed in
            // rising order, or the step would be negative.
            clock.advance(start + at - clock.nowMs());
            press.press();
        }
        // Goes far past the last expected action, so a surplus one would be recorded too.
        clock.advance(2000);
        QCOMPARE(ran, actions);
        QCOMPARE(impacts.size(), haptics ? taps.size() : 0);
    }

    void removedButtonActsNever()
    {
        FakeClock clock;
        auto press = std::make_unique<AudioPlayButtonPress>();
        QSignalSpy finished(press.get(), &AudioPlayButtonPress::finished);
        press->press();
        // Stops short of the 440 ms at which the action would run; the 1000 ms after the removal
        // go well past it.
        clock.advance(300);
        press.reset();
        clock.advance(1000);
        QCOMPARE(finished.size(), 0);
        QCOMPARE(clock.pendingTimers(), 0);
    }

    // The label is part of the target; the disc is exactly `size` without it.
    void labelIsPartOfTheTarget()
    {
        QmlWindow w(R"(
Window {
    width: 200; height: 200
    property int taps: 0
    AudioPlayButton { objectName: "bare"; size: 40; x: 10; y: 10 }
    AudioPlayButton { objectName: "labelled"; size: 40; x: 100; y: 10; label: "点击播放"; onTapped: taps++ }
}
)");
        QVERIFY(w.ok());
        QCOMPARE(w.find("bare")->width(), 40.0);
        QCOMPARE(w.find("bare")->height(), 40.0);
        auto *label = w.find("labelled")->findChild<QQuickItem *>(u"audioPlayLabel"_qs);
        // The label begins 6 px below the 40 px disc, so the click on it lands outside the disc.
        QCOMPARE(label->y(), 46.0);
        w.click(label);
        QTRY_COMPARE(w.property("taps").toInt(), 1);
    }
};
QY_REGISTER_TEST(TestAudioPlayButton);

#include "tst_audio_play_button.moc"
