// The reading tab: one 340×180 cover painted for each of the five patterns
// (budget 1 ms each), a page of 30 articles decoded, paragraphs encoded twice
// (budget 2 ms), and the tab at 1000×700 (the two-column grid) scrolled
// through 300 articles of the fake article server: mean frame time (budget 8 ms).
// The reader: a 200-paragraph article of 60 KB split, paired with its
// translation and its words laid out for tapping (budget 5 ms).
#include "base/http_utils.h"
#include "domain/reading/article_decoders.h"
#include "domain/reading/article_service.h"
#include "fake_http_server.h"
#include "fake_reading_server.h"
#include "framework/registry.h"
#include "modules/reading/article_cover.h"
#include "modules/reading/reading_controller.h"
#include "modules/reading/reading_paragraphs.h"
#include "platform/screen_utils.h"
#include "quick_first_frame.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// The pattern follows from an article's id, so ids are tried in turn until one gives the wanted
// pattern. The result is empty when none of article_0 to article_999 does.
QString readingBenchIdOf(ArticleCoverTables::Pattern pattern)
{
    for (int i = 0; i < 1000; ++i) {
        const QString id = QStringLiteral("article_") + QString::number(i);
        if (ArticleCoverChoice::of(id).pattern == pattern)
            return id;
    }
    return {};
}

void BM_CoverPattern(benchmark::State &state)
{
    // The argument is cast straight to the pattern and also indexes the names below, so the names
    // have to keep the enum's order and the range has to stay within both.
    const auto pattern = ArticleCoverTables::Pattern(state.range(0));
    const ArticleCoverChoice choice = ArticleCoverChoice::of(readingBenchIdOf(pattern));
    QImage image(QSize(340, 180), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // Clearing keeps translucent paint from building up over the iterations. The clearing and
        // the painter's set-up and end are all inside the measured time.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        ArticleCoverPainter::paint(&painter, QSizeF(340, 180), choice);
    }
    const char *names[] = {"modern_circles", "elegant_waves", "minimalist_dots", "radial_pattern", "gradient_overlay"};
    state.SetLabel(std::string(names[state.range(0)]) + ", budget 1 ms");
}
BENCHMARK(BM_CoverPattern)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

void BM_DecodeArticlePage(benchmark::State &state)
{
    // This server is never started: it is only needed to construct the article source, and the
    // page is decoded from memory.
    FakeHttpServer server;
    FakeReadingServer articles(server, QString());
    articles.addGenerated(60);
    FakeReadingServer::Articles records = FakeReadingServer::Articles::array();
    // Takes the first 30 records marked as double encoded. At least half of the 60 generated
    // articles must carry the mark for the page to be full.
    for (const auto &article : articles.articles())
        if (article.value("doubleEncoded", false) && records.size() < 30)
            records.push_back(FakeReadingServer::wireArticle(article));
    // The text is parsed once, outside the loop, so the figure covers the decoding into models and
    // articles but not the JSON parsing.
    const std::optional<Json> body = Json::parse(FakeReadingServer::pageBody(records, 300, 1, 30).toStdString());
    // One fixed time for all iterations keeps their input identical and the clock reading out of
    // the figure.
    const QDateTime now = QDateTime::currentDateTime();
    for (auto _ : state) {
        const auto decoded = ArticlePageModelFactory::fromJson(body);
        const QList<Article> page = decoded->data->toArticles(now);
        benchmark::DoNotOptimize(page.size());
    }
    state.SetLabel("30 articles, budget 2 ms");
}
BENCHMARK(BM_DecodeArticlePage)->Unit(benchmark::kMicrosecond);

void BM_ReaderParagraphs(benchmark::State &state)
{
    const QString sentence = QStringLiteral("Утром мы пошли в парк, где уже распустились первые цветы. ");
    QStringList paragraphs;
    QStringList translations;
    for (int i = 0; i < 200; ++i) {
        // The sentence takes 104 bytes in UTF-8 (46 Cyrillic letters at two bytes, 12 other
        // characters at one), so three of them in 200 paragraphs make 62,400 bytes before the
        // separators.
        paragraphs.append(sentence.repeated(3));
        translations.append(QStringLiteral("早上我们去了公园，那里第一批花已经开了。"));
    }
    // Both texts are joined with the reader's own separator and have 200 parts each, so every
    // paragraph has a translation to be paired with.
    const QString content = paragraphs.join(ReadingParagraphs::separator);
    const QString translation = translations.join(ReadingParagraphs::separator);
    for (auto _ : state) {
        const QList<ParagraphRow> rows = ReadingParagraphs::rows(ReadingParagraphs::split(content), translation);
        benchmark::DoNotOptimize(rows.size());
    }
    state.SetLabel(QStringLiteral("200 paragraphs, %1 KB, budget 5 ms").arg(content.toUtf8().size() / 1024).toStdString());
}
BENCHMARK(BM_ReaderParagraphs)->Unit(benchmark::kMicrosecond);

void BM_ReadingTabScroll(benchmark::State &state)
{
    // The server, client and service are locals that the controller works through, so they are
    // declared before it and it is removed from the registry before they go out of scope.
    FakeHttpServer server;
    if (!server.start()) {
        state.SkipWithError("no local server");
        return;
    }
    FakeReadingServer fake(server, QString());
    fake.addGenerated(300);
    HttpUtils::Options options;
    options.applicationServer = server.baseUrl();
    // Answers at once, so no real network check enters the run.
    options.networkCheck = []() -> QCoro::Task<bool> { co_return false; };
    HttpUtils http(std::move(options));
    // Every host name resolves to the local machine without a DNS query.
    const ArticleService service(ReadingApi(&http), [](QString, std::chrono::milliseconds) -> QCoro::Task<HostLookupResult> {
        HostLookupResult up;
        up.addresses = {QHostAddress(QHostAddress::LocalHost)};
        co_return up;
    });
    // Set before the controller and the page exist, and equal to the window's width below, so that
    // the layout is chosen for the width that is drawn.
    ScreenUtils::instance()->didChangeMetrics(1000);
    auto *controller = Registry::instance().put<ReadingController>(new ReadingController(&service));
    // Runs the event loop until the condition holds or 20 seconds have passed, and returns whether
    // it holds. Each call gets a new deadline.
    const auto settle = [](auto done) {
        for (QDeadlineTimer deadline(20000); !done() && !deadline.hasExpired();)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return done();
    };
    // Asks for the next page only once the previous load is over. The loop ends when there are no
    // more pages or a wait times out, and the count check below catches a list left short.
    while (settle([controller] { return !controller->loading() && !controller->isLoadingMore(); })
           && controller->hasMore())
        controller->requestMore();
    if (controller->articles().size() != 300) {
        state.SkipWithError("the fake server's articles did not all come");
        return;
    }

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport Queyan.Reading\n"
                      "Window { width: 1000; height: 700; visible: true\n"
                      "  ReadingPage { anchors.fill: parent } }",
        QUrl(QStringLiteral("qrc:/bench/Reading.qml")));
    std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow *>(component.create()));
    if (!window) {
        state.SkipWithError(qPrintable(component.errorString()));
        return;
    }
    // The first grab renders the page, so its items are laid out before the grid is looked up.
    window->grabWindow();
    auto *grid = window->findChild<QQuickItem *>(QStringLiteral("readingGrid"));
    if (!grid) {
        state.SkipWithError("no grid at 1000 wide");
        return;
    }
    for (auto _ : state) {
        qint64 busyNs = 0;
        int frames = 0;
        // A Qt item view may move its origin away from 0 as it estimates its content size, so the
        // top is read from originY.
        grid->setProperty("contentY", grid->property("originY").toReal());
        // The frame limit ends the loop even if the grid never reports its end.
        while (!grid->property("atYEnd").toBool() && frames < 5000) {
            QElapsedTimer frame;
            frame.start();
            grid->setProperty("contentY", grid->property("contentY").toReal() + 40);
            // The events let the view react to the move, and the grab then renders the frame
            // synchronously. Both belong to the frame's cost.
            QCoreApplication::processEvents();
            window->grabWindow();
            busyNs += frame.nsecsElapsed();
            ++frames;
        }
        // The iteration reports the mean frame, not the whole scroll: 200 frames in 1.2 seconds
        // give 0.006, shown as 6 ms. The max avoids dividing by zero when no frame was drawn.
        state.SetIterationTime(double(busyNs) / std::max(1, frames) / 1e9);
        state.counters["frames"] = frames;
    }
    state.SetLabel("300 articles, budget 8 ms");
    // The page goes before the controller it shows, and both go before the engine and the service.
    window.reset();
    Registry::instance().remove<ReadingController>();
}
BENCHMARK(BM_ReadingTabScroll)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return QuickFirstFrame::run(argc, argv);
}
