// The statistics tab's first frame offscreen at 1300×800 (the desktop's two
// columns) with every card filled: 7 bars, 7 memory stages, 5 time slots,
// 30 calendar days and six achievements (budget 50 ms).
#include "modules/statistics/learning_statistics_controller.h"
#include "platform/screen_utils.h"
#include "quick_first_frame.h"

#include <QDate>
#include <QQmlComponent>
#include <QQmlEngine>
#include <memory>

namespace {

// The totals are fixed, but the day records count back from the current date, so they end today
// whenever the benchmark runs.
LearningStatisticsDto everyCard()
{
    LearningStatisticsDto statistics;
    statistics.totalLearnedWords = 486;
    statistics.totalReviewWords = 42;
    statistics.totalMasteredWords = 301;
    statistics.todayLearnedWords = 35;
    statistics.totalLearningMinutes = 1275;
    statistics.todayLearningMinutes = 25;
    statistics.continuousLearningDays = 3;
    const QDate today = QDate::currentDate();
    for (int day = 0; day < 30; ++day) {
        // Day 0 is today. The second value grows from 5 today to 5 + 3 * 29 = 92 for the oldest
        // day, and the last one is false for days 2, 5 and so on up to 29, ten of the thirty.
        const LearningDayRecordDto record {today.addDays(-day).toString(u"yyyy-MM-dd"), 5 + 3 * day, 10, day % 3 != 2};
        if (day < 7)
            statistics.recentSevenDays.append(record);
        statistics.learningCalendar.append(record);
    }
    // Stage 0 gets a count of 0 and stage 6 a count of 60, so an empty stage is drawn too.
    for (int stage = 0; stage < 7; ++stage)
        statistics.memoryCurve.append(
            {stage, QStringLiteral("阶段") + QString::number(stage), 10 * stage, 10.0 + stage});
    for (const char16_t *slot : {u"早晨", u"上午", u"下午", u"晚上", u"深夜"})
        statistics.timeSlotDistribution.append({QString::fromUtf16(slot), 3, 40, 20});
    return statistics;
}

// From the controller handed to the tab to its first frame.
void BM_StatisticsTabFirstFrame(benchmark::State &state)
{
    ScreenUtils::instance()->didChangeMetrics(1300);
    // Declared before the engine and the window, so it is destroyed after them and the tab's
    // bindings never outlive it.
    LearningStatisticsController controller;
    controller.applyStatistics(everyCard());
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    // The Loader stays inactive while the controller is null, so creating the window builds the
    // background but not the tab.
    component.setData("import QtQuick\nimport Queyan.Widgets\nimport Queyan.Statistics\n"
                      "Window { id: w; width: 1300; height: 800; visible: true\n"
                      "  property var controller: null\n"
                      "  AppBackground { id: background; anchors.fill: parent }\n"
                      "  Loader { anchors.fill: parent; active: w.controller !== null\n"
                      "    sourceComponent: StatisticsTabView { controller: w.controller; backdrop: background } } }",
        QUrl(QStringLiteral("qrc:/bench/StatisticsTab.qml")));
    std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow *>(component.create()));
    if (!window) {
        state.SkipWithError(qPrintable(component.errorString()));
        return;
    }
    // Null leaves the Loader empty; setting the controller makes it build the whole tab, which is
    // the work wanted in the figure.
    QuickFirstFrame::measure(state, *window, "controller", QVariant::fromValue<QObject *>(nullptr),
        QVariant::fromValue<QObject *>(&controller));
    state.SetLabel("budget 50 ms");
}
BENCHMARK(BM_StatisticsTabFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return QuickFirstFrame::run(argc, argv);
}
