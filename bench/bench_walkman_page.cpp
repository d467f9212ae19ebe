// The walkman page at 1000×700 offscreen (two panes) over 20 words of a
// local server, playing: the record turning on the controller's clock and
// the waves pulsing. Mean frame time over 5 s of frames (budget 8 ms).
#include "../tests/media_session/fake_queue_speech.h"
#include "base/http_utils.h"
#include "fake_http_server.h"
#include "framework/registry.h"
#include "modules/walkman/walkman_controller.h"
#include "platform/screen_utils.h"
#include "quick_first_frame.h"
#include "speech/app_audio_service.h"

#include <QDeadlineTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Writes the reply by hand as UTF-8 JSON, with totalCount equal to the number of words in it. A
// count of 2 gives the ids w0 and w1 with one comma between them; a count of 0 gives an empty
// words array.
QByteArray benchBatch(int count)
{
    QByteArray words;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            words += ',';
        words += "{\"id\":\"w" + QByteArray::number(i) + "\",\"word\":\"слово" + QByteArray::number(i)
                 + "\",\"translation\":\"词" + QByteArray::number(i) + "\",\"pronunciation\":\"ˈslovə\","
                 + "\"examples\":\"Это слово.\",\"exampleTranslation\":\"这是一个词。\"}";
    }
    return "{\"success\":true,\"code\":2000,\"data\":{\"totalCount\":" + QByteArray::number(count) + ",\"words\":["
           + words + "]}}";
}

void BM_WalkmanPageTurning(benchmark::State &state)
{
    FakeHttpServer server;
    if (!server.start()) {
        state.SkipWithError("no local server");
        return;
    }
    server.setReply(QStringLiteral("/api/learning/words"), FakeHttpServer::Reply::json(benchBatch(20)));
    HttpUtils::Options options;
    options.applicationServer = server.baseUrl();
    options.networkCheck = []() -> QCoro::Task<bool> { co_return false; };
    HttpUtils http(std::move(options));
    // Speech whose first clip never ends: the first word plays throughout.
    auto speech = std::make_shared<FakeQueueSpeech>();
    Registry::instance().put<AppAudioService>(new AppAudioService(speech));
    WalkmanParts parts;
    parts.http = &http;
    parts.speech = speech;
    parts.routeArguments = QVariantMap {{QStringLiteral("bookId"), QStringLiteral("b1")},
                                        {QStringLiteral("bookName"), QStringLiteral("基础词汇")}};
    auto *controller = Registry::instance().put<WalkmanController>(new WalkmanController(std::move(parts)));
    // Runs the event loop in slices of about 20 ms until the condition holds or 10 s have passed.
    // The condition is tested once more at the end, so one met in the last slice still counts as
    // success.
    const auto settle = [](auto done) {
        for (QDeadlineTimer deadline(10000); !done() && !deadline.hasExpired();)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return done();
    };

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport Queyan.Walkman\n"
                      "Window { width: 1000; height: 700; visible: true\n"
                      "  WalkmanPage { anchors.fill: parent } }",
        QUrl(QStringLiteral("qrc:/bench/Walkman.qml")));
    // Null both when the QML fails to build and when its root is not a window.
    std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow *>(component.create()));
    if (!window) {
        state.SkipWithError(qPrintable(component.errorString()));
        return;
    }
    ScreenUtils::instance()->attach(window.get());
    // The 20 must match the count given to benchBatch() above: with only one of them changed, the
    // wait runs its full 10 s and the benchmark is skipped.
    if (!settle([controller] { return controller->loadedWordCount() == 20; })) {
        state.SkipWithError("the words did not come");
        return;
    }
    controller->startPlayback();
    if (!settle([controller] { return controller->isPlaying(); })) {
        state.SkipWithError("the walkman did not start");
        return;
    }
    auto *twoPane = window->findChild<QQuickItem *>(QStringLiteral("walkmanTwoPane"));
    // One frame drawn before the timing starts, so that the cost of the first drawing stays out of
    // the mean.
    window->grabWindow();
    // The single iteration lasts 5 s but reports the mean busy time of a frame: 500 frames busy
    // for 2.5 s in total give 5 ms.
    for (auto _ : state) {
        const double startAngle = controller->recordRotation();
        const QuickFirstFrame::Frames frames = QuickFirstFrame::runFrames(*window, 5000);
        state.SetIterationTime(frames.meanSeconds);
        state.counters["frames"] = frames.count;
        // These two flags tell whether the figure means anything: turned is 0 when the record ends
        // at the angle it started from, twoPane is 0 when that item is missing or hidden.
        state.counters["turned"] = controller->recordRotation() != startAngle;
        state.counters["twoPane"] = twoPane && twoPane->isVisible();
    }
    state.SetLabel("budget 8 ms");
    controller->stopPlayback();
    // The window goes before the controller, so that no live binding is left reading a removed
    // object.
    window.reset();
    Registry::instance().remove<WalkmanController>();
    speech->close();
    Registry::instance().remove<AppAudioService>();
}
BENCHMARK(BM_WalkmanPageTurning)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return QuickFirstFrame::run(argc, argv);
}
