// The invite page at 1300×800 offscreen (two columns, all 23 friends of the
// fake invite server shown) with every animation running: the pulse, float,
// twinkle and sheens, the counters' glow and the 20 particles. Mean frame
// time over 5 s of frames (budget 8 ms).
#include "base/http_utils.h"
#include "fake_http_server.h"
#include "fake_invite_server.h"
#include "framework/registry.h"
#include "modules/invite/invite_controller.h"
#include "quick_first_frame.h"

#include <QDeadlineTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

void BM_InvitePageAnimated(benchmark::State &state)
{
    FakeHttpServer server;
    if (!server.start()) {
        state.SkipWithError("no local server");
        return;
    }
    FakeInviteServer invites(server);
    HttpUtils::Options options;
    options.applicationServer = server.baseUrl();
    options.networkCheck = []() -> QCoro::Task<bool> { co_return false; };
    HttpUtils http(std::move(options));
    auto *controller = Registry::instance().put<InviteController>(new InviteController(InviteApi(&http)));
    // Runs the event loop in slices of up to 20 ms until the condition holds or 10 s have passed.
    // The condition is tested once more on return, so one met during the last slice still counts.
    const auto settle = [](auto done) {
        for (QDeadlineTimer deadline(10000); !done() && !deadline.hasExpired();)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return done();
    };
    // The result of each wait is dropped here, because the check of the full record count below
    // catches a page that did not come.
    for (int page = 2; page <= 3; ++page) {
        settle([controller] { return !controller->recordModel()->loading() && controller->hasMore(); });
        controller->requestMore();
    }
    if (!settle([controller] {
            return controller->records().size() == FakeInviteServer::recordCount && controller->stats();
        })) {
        state.SkipWithError("the fake server's records did not all come");
        return;
    }

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport Queyan.Invite\n"
                      "Window { width: 1300; height: 800; visible: true\n"
                      "  InvitePage { anchors.fill: parent } }",
        QUrl(QStringLiteral("qrc:/bench/Invite.qml")));
    std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow *>(component.create()));
    if (!window) {
        state.SkipWithError(qPrintable(component.errorString()));
        return;
    }
    // Null when no item has this object name; progress then reads as 0 and "moved" stays 0.
    auto *particles = window->findChild<QQuickItem *>(QStringLiteral("inviteParticles"));
    // Renders one frame ahead of the loop, which keeps the cost of the first one out of the mean.
    window->grabWindow();
    for (auto _ : state) {
        const double startProgress = particles ? particles->property("progress").toDouble() : 0;
        const QuickFirstFrame::Frames frames = QuickFirstFrame::runFrames(*window, 5000);
        // The reported time is the mean frame, not the 5 s run: a mean of 0.004 s shows as 4 ms.
        state.SetIterationTime(frames.meanSeconds);
        state.counters["frames"] = frames.count;
        state.counters["moved"] = particles && particles->property("progress").toDouble() != startProgress;
    }
    state.SetLabel("budget 8 ms");
    // The window goes first, so that the page is gone before its controller leaves the registry.
    window.reset();
    Registry::instance().remove<InviteController>();
}
// One iteration already averages many frames. With manual times of about 8 ms, the library's
// default minimum of 0.5 s would ask for some 60 runs of 5 s each.
BENCHMARK(BM_InvitePageAnimated)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return QuickFirstFrame::run(argc, argv);
}
