// The text check's local part for a text of 5,000 characters and an answer of
// 200 errors (input rule, decoding, the result's rows: at most 50 ms), and
// the result page scrolling through those errors (a frame at most 16.7 ms).
#include "base/http_utils.h"
#include "fake_http_server.h"
#include "framework/registry.h"
#include "modules/text_check/text_check_controller.h"
#include "quick_first_frame.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// The sentence has 59 characters, so the loop stops at 85 copies (5,015) and the cut drops the
// last 15. The text then ends inside a word, so trimming it later removes nothing and the full
// 5,000 are checked.
QString longText()
{
    const QString sentence = QStringLiteral("Я учусь руский язык каждый день, и мне это очень нравится! ");
    QString text;
    while (text.size() < 5000)
        text += sentence;
    return text.left(5000);
}

QByteArray answerOf200Errors()
{
    Json grammar = Json::array();
    Json spelling = Json::array();
    // Each pass adds one error of either kind. The positions interleave as 0, 8, 40, 48 and so on
    // up to 3960 and 3968, so they are all distinct and stay inside the 5,000 characters.
    for (int i = 0; i < 100; ++i) {
        grammar.push_back({{"position", i * 40}, {"errorText", "учусь"}, {"correction", "учу"},
            {"description", "动词 учиться 要求第三格，接第四格时应改用 учить。"}, {"errorType", "grammar"}});
        spelling.push_back({{"position", i * 40 + 8}, {"errorText", "руский"}, {"correction", "русский"},
            {"description", "русский 中有两个 с。"}, {"errorType", "spelling"}});
    }
    const Json body {{"success", true}, {"message", "检查完成"}, {"code", 2000},
        {"data",
            {{"originalText", longText().toStdString()}, {"correctedText", longText().toStdString()},
                {"overallScore", 61.5}, {"grammarScore", 55}, {"spellingScore", 68}, {"grammarErrors", grammar},
                {"spellingErrors", spelling}, {"overallComment", "整体通顺，注意动词搭配和拼写。"},
                {"suggestions", {"多读多写。", "注意第三格的用法。", "背一背常见的双写辅音。"}}}}};
    return QByteArray::fromStdString(body.dump());
}

// The input rule, the answer read into its records, and the rows the page shows.
void BM_LocalCheck(benchmark::State &state)
{
    // Text and answer are built before the loop, so their cost stays out of the measured time.
    const QString text = longText();
    const QByteArray body = answerOf200Errors();
    for (auto _ : state) {
        benchmark::DoNotOptimize(TextCheckController::isValidRuzezonText(text.trimmed()));
        const Json json = Json::parse(body.constData(), body.constData() + body.size());
        const Result<TextCheckResponse> response = TextCheckResponse::fromJson(json);
        benchmark::DoNotOptimize(TextCheckView::rows(*response->data));
    }
    state.SetLabel("budget 50 ms");
}
BENCHMARK(BM_LocalCheck)->Unit(benchmark::kMillisecond);

// One frame of the result page, scrolled 120 px further each time through
// the 200 errors, offscreen.
void BM_ResultScroll(benchmark::State &state)
{
    FakeHttpServer server;
    if (!server.start()) {
        state.SkipWithError("no local server");
        return;
    }
    // The reply is set ahead of the request and does not depend on the text sent, so the short
    // input below still brings back all 200 errors.
    server.setReply(QStringLiteral("/api/text-check/check"), FakeHttpServer::Reply::json(answerOf200Errors()));
    HttpUtils::Options options;
    options.applicationServer = server.baseUrl();
    options.networkCheck = []() -> QCoro::Task<bool> { co_return false; };
    HttpUtils http(std::move(options));
    // The QML below passes no controller to the page, so this one is registered before the page is
    // created. Its service points at the local HttpUtils object, which must therefore outlive it.
    auto *controller = Registry::instance().put<TextCheckController>(new TextCheckController);
    controller->setApi(TextCheckApiService(&http));

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport Queyan.TextCheck\n"
                      "Window { width: 800; height: 800; visible: true\n"
                      "  TextCheckPage { anchors.fill: parent } }",
        QUrl(QStringLiteral("qrc:/bench/TextCheck.qml")));
    std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow *>(component.create()));
    if (!window) {
        state.SkipWithError(qPrintable(component.errorString()));
        return;
    }
    controller->updateInput(QStringLiteral("Я учусь руский язык каждый день."));
    controller->executeCheckText();
    // The check finishes asynchronously, so events are pumped until the result shows, for ten
    // seconds at most; the test after the loop tells a result from a timeout.
    for (QDeadlineTimer deadline(10000); !controller->showResult() && !deadline.hasExpired();)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    if (!controller->showResult()) {
        state.SkipWithError("the check gave no result");
        return;
    }
    auto *list = window->findChild<QQuickItem *>(QStringLiteral("textCheckList"));
    // Draws the result page once before timing, so the cost of its first frame is not charged to
    // the first scroll step.
    window->grabWindow();
    qreal y = 0;
    for (auto _ : state) {
        // The furthest scroll position, read anew on each pass and before the timer starts,
        // because the content height can change as the list scrolls.
        const qreal end = list->property("contentHeight").toReal() - list->height();
        // Goes back to the top when the next step would pass the end: with an end of 1000, y = 960
        // would give 1080, so it becomes 0.
        y = y + 120 > end ? 0 : y + 120;
        QElapsedTimer timer;
        timer.start();
        list->setProperty("contentY", y);
        // Grabbing renders the window before it returns, so the time covers the move, the rows it
        // brings in, the drawing and the reading back of the image.
        window->grabWindow();
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    }
    state.SetLabel("budget 16.7 ms");
    // The window goes first, while the controller its page uses still exists. The controller is
    // then removed before the local HttpUtils and server are destroyed at the end of the scope.
    window.reset();
    Registry::instance().remove<TextCheckController>();
}
BENCHMARK(BM_ResultScroll)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return QuickFirstFrame::run(argc, argv);
}
