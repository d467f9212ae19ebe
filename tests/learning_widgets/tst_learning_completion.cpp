/*
 * Checks what a learner sees at the end of a session, from plain functions up to the screen in a
 * window. The first tests feed table rows to LearningEncouragement::generate and
 * CelebrationSparkles::at; the later ones build QML from a string, move a fake clock by hand and
 * read the items back. Taps go through tapIn, the callbacks write their names into the window's
 * `calls` list, and that list is compared with the expected order. init() must have set up the
 * design fixture and the haptic service before a window is built.
 */
#include "../design/design_fixture.h"
#include "../design/qml_window.h"
#include "base/services/haptic_feedback_service.h"
#include "fake_clock.h"
#include "learning_widgets_fixture.h"
#include "domain/learning/celebration_sparkles.h"
#include "domain/learning/learning_completion_data.h"
#include "domain/learning/learning_completion_timeline.h"
#include "test_support.h"

#include <QSignalSpy>
#include <QTest>

#include <cmath>

using namespace LearningWidgets;

namespace {
// A window with the completion screen of a record made by the factory;
// the callbacks write their names into `window.calls`.
QByteArray completionWindow(int total, int correct, bool review, const QByteArray &callbacks)
{
    // The wrong count is derived, so `correct` must not exceed `total`. The accuracy stays 12.5
    // whatever the counts are: with 12 words and 9 right the screen still has to show the text for
    // 75 %, which it could not do if it took the percentage from this field.
    return "import Queyan.Domain.Learning\n"
           "Window {\n"
           "    width: 700; height: 900\n"
        + recorder +
           "    LearningCompletionWidget {\n"
           "        objectName: 'screen'\n"
           "        anchors.fill: parent\n"
           "        completionData: LearningCompletionData.create({ totalWords: "
        + QByteArray::number(total) + ", correctCount: " + QByteArray::number(correct) + ", wrongCount: "
        + QByteArray::number(total - correct) + ", accuracy: 12.5, studyDuration: 90000, isReviewMode: "
        + (review ? "true" : "false") + ", " + callbacks + " })\n"
        + "    }\n"
          "}\n";
}

// The names passed to note() are the values of `callOf` in buttons(); change one and the other
// must follow.
const QByteArray allCallbacks = "onFinish: () => note('finish'), onShare: () => note('share'), "
                                "onReviewAgain: () => note('review'), onLearnAgain: () => note('learn'), "
                                "onAdjustTarget: () => note('target')";

} // namespace

// The completion screen: the encouragement, the sparkle burst, the opening
// count and which actions it offers.
class TestLearningCompletion : public QObject
{
    Q_OBJECT

    std::unique_ptr<DesignFixture> m_design;

private Q_SLOTS:
    // The rows sit on both sides of the limits. 27/30 and 9/10 are exactly 90 % and earn the
    // perfect review title, 899/1000 (89.9 %) does not. 75 % and 50 % belong to the higher band,
    // 49.9 % to the lowest. The size of the session picks the wording within a band: 20 words get
    // the text that names the number, 19 words the one without it. With 0 of 0 there is no
    // percentage to compute, and the lowest band is expected.
    void encouragement_data()
    {
        QTest::addColumn<int>("correct");
        QTest::addColumn<int>("total");
        QTest::addColumn<bool>("review");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle");
        QTest::addRow("review 27/30, long form") << 27 << 30 << true << u"完美复习！"_qs
                                                  << u"太优秀了！30个单词复习全部掌握，你就是学习之星🌟"_qs;
        QTest::addRow("review 9/10, short form") << 9 << 10 << true << u"完美复习！"_qs
                                                  << u"太棒了！复习单词几乎全对，继续保持这股冲劲💪"_qs;
        QTest::addRow("new 15/20, exactly 75") << 15 << 20 << false << u"学习完成！"_qs
                                                << u"真不错！完成了20个新单词的学习，表现很棒🎊"_qs;
        QTest::addRow("new 15/19") << 15 << 19 << false << u"学习完成！"_qs
                                    << u"做得很好！新单词掌握得不错，继续加油✨"_qs;
        QTest::addRow("review 15/20, 75 long") << 15 << 20 << true << u"复习完成！"_qs
                                                << u"真不错！完成了20个单词的复习，正确率很棒🎉"_qs;
        QTest::addRow("new 10/20, exactly 50") << 10 << 20 << false << u"学习完成！"_qs
                                                << u"不错的开始！新单词有点难，但你已经迈出了重要一步💪，坚持就是胜利"_qs;
        QTest::addRow("new 499/1000, 49.9") << 499 << 1000 << false << u"学习完成！"_qs
                                             << u"敢于挑战就很棒！学习新单词需要勇气，你已经做到了🌟，继续努力会越来越好"_qs;
        QTest::addRow("review 500/1000, exactly 50") << 500 << 1000 << true << u"复习完成！"_qs
                                                      << u"不错的表现！有些单词需要再加强，但你已经很棒了💪，继续坚持就是胜利"_qs;
        QTest::addRow("review 499/1000, 49.9") << 499 << 1000 << true << u"复习完成！"_qs
                                                << u"敢于挑战就很棒！每次复习都是进步，坚持下去你会越来越强"_qs;
        QTest::addRow("review 899/1000, 89.9") << 899 << 1000 << true << u"复习完成！"_qs
                                                << u"真不错！完成了1000个单词的复习，正确率很棒🎉"_qs;
        QTest::addRow("no words") << 0 << 0 << false << u"学习完成！"_qs
                                  << u"敢于挑战就很棒！学习新单词需要勇气，你已经做到了🌟，继续努力会越来越好"_qs;
    }
    void encouragement()
    {
        QFETCH(int, correct);
        QFETCH(int, total);
        QFETCH(bool, review);
        QFETCH(QString, title);
        QFETCH(QString, subtitle);
        // The mode flag stands between the two counts in the call, while the columns are correct,
        // total, review.
        const LearningEncouragement words = LearningEncouragement::generate(correct, review, total);
        QCOMPARE(words.title, title);
        QCOMPARE(words.subtitle, subtitle);
    }

    void sparklesBeforeTheBurst()
    {
        // The burst starts at exactly t 0.2, not after it: 0.199 still gives an empty list, 0.2
        // gives all 16 sparkles at once, even those that have yet to move.
        QVERIFY(CelebrationSparkles::at(0).isEmpty());
        QVERIFY(CelebrationSparkles::at(0.199).isEmpty());
        QCOMPARE(CelebrationSparkles::at(0.2).size(), 16);
    }

    // The rows fit p = (t − 0.2) ÷ 0.8 and a start delayed by index ÷ 16, so that q = (p − delay)
    // ÷ (1 − delay). Rotation is 360 × q and scale 0.3 + 0.7 × q. Opacity climbs to 1 at q 0.5 and
    // is back at 0 when q is 1. Distance is 125 × q in the midway rows but 150 at the end, so a
    // single linear factor cannot replace the path. Neighbouring sparkles are 22.5° apart.
    void sparkleGeometry_data()
    {
        QTest::addColumn<double>("t");
        QTest::addColumn<int>("index");
        QTest::addColumn<QPointF>("topLeft");
        QTest::addColumn<double>("rotation");
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("opacity");
        QTest::addColumn<QColor>("colour");
        // At t 0.2 every sparkle sits at the centre, invisible.
        QTest::addRow("start, first") << 0.2 << 0 << QPointF(128, 128) << 0.0 << 0.3 << 0.0 << QColor(0xFF, 0xD7, 0x00);
        // t 0.6: p 0.5; sparkle 0 has q 0.5, distance 62.5, to the right.
        QTest::addRow("midway, first") << 0.6 << 0 << QPointF(128 + 62.5, 128) << 180.0 << 0.65 << 1.0
                                        << QColor(0xFF, 0xD7, 0x00);
        // Sparkle 4 (90°, straight down on screen): q (0.5 − 0.25) ÷ 0.75 = 1/3.
        QTest::addRow("midway, fifth") << 0.6 << 4 << QPointF(128, 128 + 125.0 / 3) << 120.0 << 0.3 + 0.7 / 3
                                        << 2.0 / 3 << QColor(0xFF, 0xD7, 0x00);
        // Sparkle 8 starts at p 0.5: still at the centre.
        QTest::addRow("midway, ninth") << 0.6 << 8 << QPointF(128, 128) << 0.0 << 0.3 << 0.0 << QColor(0xFF, 0xD7, 0x00);
        // The cycle's end: every path run out, 150 from the centre, faded out.
        QTest::addRow("end, second") << 1.0 << 1 << QPointF(128 + std::cos(M_PI / 8) * 150, 128 + std::sin(M_PI / 8) * 150)
                                      << 360.0 << 1.0 << 0.0 << QColor(0xFF, 0xA5, 0x00);
        // With the rows above, these two complete the colour cycle: indices 0, 4 and 8 share one
        // colour, and 1, 2 and 3 have one each, so the colours repeat after four sparkles.
        QTest::addRow("midway, fourth colour") << 0.6 << 3 << QPointF() << -1.0 << -1.0 << -1.0 << QColor(0xFF, 0x8C, 0x00);
        QTest::addRow("midway, third colour") << 0.6 << 2 << QPointF() << -1.0 << -1.0 << -1.0 << QColor(0xFF, 0xB3, 0x47);
    }
    void sparkleGeometry()
    {
        QFETCH(double, t);
        QFETCH(int, index);
        QFETCH(QPointF, topLeft);
        QFETCH(double, rotation);
        QFETCH(double, scale);
        QFETCH(double, opacity);
        QFETCH(QColor, colour);
        // at(index) asserts when the list is too short, so the rows need t of at least 0.2.
        const Sparkle sparkle = CelebrationSparkles::at(t).at(index);
        QCOMPARE(sparkle.color.rgb(), colour.rgb());
        // rgb() leaves the alpha out, hence the separate check. QColor keeps alpha in 16 bits, so
        // 0.95 comes back as about 0.949996, which the fuzzy float comparison accepts; an alpha
        // rounded to 8 bits (242 ÷ 255, about 0.949) would fail.
        QCOMPARE(sparkle.color.alphaF(), 0.95f);
        // A negative rotation marks a row that is about the colour alone; its other columns are
        // placeholders and must not be compared.
        if (rotation < 0)
            return;
        // A fixed tolerance is used because QCOMPARE on doubles is relative: against an expected 0
        // even a tiny rounding residue would count as a difference.
        QVERIFY(std::abs(sparkle.topLeft.x() - topLeft.x()) < 1e-9);
        QVERIFY(std::abs(sparkle.topLeft.y() - topLeft.y()) < 1e-9);
        QVERIFY(std::abs(sparkle.rotationDegrees - rotation) < 1e-9);
        QVERIFY(std::abs(sparkle.scale - scale) < 1e-9);
        QVERIFY(std::abs(sparkle.opacity - opacity) < 1e-9);
    }

    // Runs before each test function and again for each data row, so no row sees the fixture or
    // the haptic service of the one before. The warning rule is set here because it lasts for one
    // test function and would not carry over from a single call at the start.
    void init()
    {
        QTest::failOnWarning(TestSupport::anyOwnWarning());
        m_design = std::make_unique<DesignFixture>(QString::fromLatin1(QTest::currentTestFunction()));
        QVERIFY(m_design->start(false));
        Registry::instance().put<HapticFeedbackService>(new HapticFeedbackService);
    }
    // The tests hold their QmlWindow as a local, so the window is already gone when the design
    // fixture is dropped here.
    void cleanup() { m_design.reset(); }

    // The count shows 0 until 600 ms, the total from then on (animations
    // take no time under test); the screen fades in from 100 ms.
    void countClimbsFromSixHundredMs()
    {
        // Declared before the window, so it is destroyed after it and is there for as long as the
        // window may use it.
        FakeClock clock;
        QmlWindow w(completionWindow(12, 9, false, allCallbacks));
        QVERIFY(w.ok());
        auto *screen = w.find("screen");
        auto *count = w.find("completionCount");
        QVERIFY(screen && count);
        QCOMPARE(screen->opacity(), 0.0);
        clock.advance(100);
        QTRY_COMPARE(screen->opacity(), 1.0);
        // 100 + 499 makes 599 ms, one short of the start. Events are processed before the text is
        // read, so a count that began too early would have had the chance to show.
        clock.advance(499);
        QCoreApplication::processEvents();
        QCOMPARE(count->property("text").toString(), u"0"_qs);
        // The single millisecond that completes 600. The text is polled because the change may
        // need a turn of the event loop.
        clock.advance(1);
        QTRY_COMPARE(count->property("text").toString(), u"12"_qs);
        QCOMPARE(w.find("completionTitle")->property("text").toString(), u"学习完成！"_qs);
        QCOMPARE(w.find("completionSubtitle")->property("text").toString(), u"做得很好！新单词掌握得不错，继续加油✨"_qs);
        // Grabbing forces a real rendering pass, so the test also covers drawing. The picture is
        // written to disk only when the environment variable names a directory.
        const QImage shot = w.window()->grabWindow();
        QVERIFY(!shot.isNull());
        if (const QByteArray dir = qgetenv("QUEYAN_TEST_SHOTS"); !dir.isEmpty())
            shot.save(QString::fromLocal8Bit(dir) + u"/completion.png");
    }

    // Two conditions decide on a button: its callback must be given, and the "again" button must
    // match the mode. The first two rows pass both again callbacks, yet a new run offers only
    // learnAgainButton and a review only reviewAgainButton. The third row leaves callbacks out and
    // expects those buttons to be hidden. The finish label depends on the mode.
    void buttons_data()
    {
        QTest::addColumn<bool>("review");
        QTest::addColumn<QByteArray>("callbacks");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("finishLabel");
        QTest::addRow("new run, every callback")
            << false << allCallbacks << QStringList{u"finishButton"_qs, u"shareButton"_qs, u"adjustTargetButton"_qs, u"learnAgainButton"_qs}
            << u"先去复习"_qs;
        QTest::addRow("review run, every callback")
            << true << allCallbacks << QStringList{u"finishButton"_qs, u"shareButton"_qs, u"adjustTargetButton"_qs, u"reviewAgainButton"_qs}
            << u"完成学习"_qs;
        QTest::addRow("review run, no share, no again")
            << true << QByteArray("onFinish: () => note('finish'), onAdjustTarget: () => note('target')")
            << QStringList{u"finishButton"_qs, u"adjustTargetButton"_qs} << u"完成学习"_qs;
    }
    void buttons()
    {
        QFETCH(bool, review);
        QFETCH(QByteArray, callbacks);
        QFETCH(QStringList, shown);
        QFETCH(QString, finishLabel);
        FakeClock clock;
        QmlWindow w(completionWindow(20, 20, review, callbacks));
        QVERIFY(w.ok());
        // Well past the fade at 100 ms and the count at 600 ms, so the taps meet a screen that has
        // opened.
        clock.advance(1800);
        // The spy is made after the wait, so an impact sent while the screen opens would not be
        // counted with those of the taps.
        QSignalSpy impacts(HapticFeedbackService::to(), &HapticFeedbackService::impact);
        // The order of this list is the order of the taps and therefore of `expectedCalls`; for
        // the first row that is finish, share, target, learn.
        const QStringList all{u"finishButton"_qs, u"shareButton"_qs, u"adjustTargetButton"_qs, u"reviewAgainButton"_qs,
                              u"learnAgainButton"_qs};
        QStringList expectedCalls;
        const QHash<QString, QString> callOf{{u"finishButton"_qs, u"finish"_qs}, {u"shareButton"_qs, u"share"_qs},
                                             {u"adjustTargetButton"_qs, u"target"_qs},
                                             {u"reviewAgainButton"_qs, u"review"_qs},
                                             {u"learnAgainButton"_qs, u"learn"_qs}};
        for (const QString &name : all) {
            auto *button = w.find(name.toLatin1().constData());
            // A button that is not offered must still exist in the tree; what changes is its
            // visibility.
            QVERIFY2(button, qPrintable(name));
            QCOMPARE(button->isVisible(), shown.contains(name));
            if (shown.contains(name)) {
                QVERIFY(tapIn(button));
                expectedCalls.append(callOf.value(name));
            }
        }
        // Comparing the whole list also catches a tap that calls back twice or reaches the wrong
        // callback.
        QCOMPARE(w.property("calls").toStringList(), expectedCalls);
        QVERIFY(QmlWindow::itemsNamed(w.window()->contentItem(), u"finishButton"_qs).size() == 1);
        // Each tap gives one impact at once and a second one later. The clock stands still during
        // the loop, so after four taps there are 4 impacts, and one step of the clock brings the
        // four waiting ones, 8 in all.
        QCOMPARE(impacts.size(), expectedCalls.size());
        clock.advance(LearningCompletionTimeline::secondHapticAfterMs);
        QCOMPARE(impacts.size(), 2 * expectedCalls.size());
        QCOMPARE(w.find("finishButtonLabel")->property("text").toString(), finishLabel);
    }

    // Closed within the first 600 ms: the pending starts never come.
    void closedEarly()
    {
        // The clock lives outside the inner block, so time can go on after the window is destroyed
        // at the closing brace.
        FakeClock clock;
        {
            QmlWindow w(completionWindow(5, 1, true, allCallbacks));
            QVERIFY(w.ok());
            // At 300 ms the fade has started and the count, due at 600 ms, is still waiting.
            clock.advance(300);
        }
        // This passes the 600 ms mark without a window. A start that was still queued would run
        // here, and one left behind would show up in pendingTimers().
        clock.advance(2000);
        QCOMPARE(clock.pendingTimers(), 0);
    }

    // Passes a record without the wrong count, accuracy and duration, so create() has to cope with
    // their absence. The strict comparison with null tells null from undefined: an absent callback
    // must be stored as null. All 3 of 3 right in a review is 100 %, which gives the perfect
    // title.
    void recordIsFrozenWithNullsForAbsentCallbacks()
    {
        QmlWindow w("import Queyan.Domain.Learning\nWindow {\n"
                    "    property var record: LearningCompletionData.create({ totalWords: 3, correctCount: 3, "
                    "isReviewMode: true, onFinish: () => 1, onAdjustTarget: () => 2 })\n"
                    "    property bool frozen: Object.isFrozen(record)\n"
                    "    property bool shareNull: record.onShare === null\n"
                    "    property string title: record.title\n"
                    "}\n");
        QVERIFY(w.ok());
        QVERIFY(w.property("frozen").toBool());
        QVERIFY(w.property("shareNull").toBool());
        QCOMPARE(w.property("title").toString(), u"完美复习！"_qs);
    }
};

QY_REGISTER_TEST(TestLearningCompletion);
#include "tst_learning_completion.moc"
