// The quest map at 1300×800 (the wide layout) scrolled from the first level
// to the last: mean frame time (budget 8 ms), and how many pictures of the
// path the rows showed on the way (at most four: a stretch repeats every four
// levels).
#include "framework/registry.h"
#include "modules/quest_learning/quest_map_controller.h"
#include "modules/quest_learning/widgets/quest_path_stretch.h"
#include "platform/screen_utils.h"
#include "quick_first_frame.h"

#include <QDeadlineTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSet>

namespace {
// The path stretches shown under `item`, by their pictures.
void questMapStretchKeys(QQuickItem *item, QSet<QString> &keys)
{
    if (auto *stretch = qobject_cast<QuestPathStretch *>(item); stretch && stretch->isVisible())
        keys.insert(stretch->layout().stretchKey(stretch->index()));
    for (QQuickItem *child : item->childItems())
        questMapStretchKeys(child, keys);
}

void BM_QuestMapScroll(benchmark::State &state)
{
    ScreenUtils::instance()->didChangeMetrics(1300);
    auto *controller = Registry::instance().put<QuestMapController>(new QuestMapController());
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport Queyan.QuestLearning\n"
                      "Window { width: 1300; height: 800; visible: true\n"
                      "  QuestMapPage { anchors.fill: parent } }",
        QUrl(QStringLiteral("qrc:/bench/QuestMap.qml")));
    std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow *>(component.create()));
    if (!window) {
        state.SkipWithError(qPrintable(component.errorString()));
        return;
    }
    window->grabWindow();
    auto *map = window->findChild<QQuickItem *>(QStringLiteral("questMap"));
    if (!map || controller->nodes().isEmpty()) {
        state.SkipWithError("no map");
        return;
    }
    // The load's own glide is over before the scroll starts.
    for (QDeadlineTimer deadline(2000); !deadline.hasExpired();)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QSet<QString> pictures;
    for (auto _ : state) {
        qint64 busyNs = 0;
        int frames = 0;
        map->setProperty("contentY", map->property("originY").toReal());
        while (!map->property("atYEnd").toBool() && frames < 5000) {
            QElapsedTimer frame;
            frame.start();
            map->setProperty("contentY", map->property("contentY").toReal() + 20);
            QCoreApplication::processEvents();
            window->grabWindow();
            busyNs += frame.nsecsElapsed();
            ++frames;
            questMapStretchKeys(window->contentItem(), pictures);
        }
        state.SetIterationTime(double(busyNs) / std::max(1, frames) / 1e9);
        state.counters["frames"] = frames;
    }
    state.counters["pathPictures"] = double(pictures.size());
    state.SetLabel(qPrintable(QStringLiteral("%1 levels, budget 8 ms, at most 4 path pictures")
                                  .arg(controller->nodes().size())));
    window.reset();
    Registry::instance().remove<QuestMapController>();
}
BENCHMARK(BM_QuestMapScroll)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char **argv)
{
    return QuickFirstFrame::run(argc, argv);
}
