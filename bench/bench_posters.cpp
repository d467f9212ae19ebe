// The share posters: one paint of each layout (the user-interface thread's
// part, twice per poster) and the PNG encoding that runs on a worker.
#include "base/api.h"
#include "domain/statistics/share_poster_painter.h"
#include "domain/statistics/share_poster_service.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

namespace {
// DenseRange(0, 3) reaches the three cases and the default, and a larger number would paint the
// invite poster again. A fifth layout therefore needs a case here and a wider range in both
// registrations.
SharePosterData posterOfKind(int kind)
{
    switch (kind) {
    case 0:
        return SharePosterService::learningPoster(QStringLiteral("俄语学习成就"), 20, 17, 85, false);
    case 1:
        return SharePosterService::statisticsPoster(QStringLiteral("学习新手"), 12, 800, 40, 1260, 1500);
    case 2:
        return SharePosterService::dailyCheckInPoster(12, 40, 75, QStringLiteral("QY2026"));
    default:
        return SharePosterService::invitePoster();
    }
}

QImage benchSquare(QColor color)
{
    QImage image(240, 240, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

void BM_PosterPaint(benchmark::State &state)
{
    const SharePosterData data = posterOfKind(int(state.range(0)));
    // The two squares stand in for a profile picture and a code. They are filled before the loop,
    // so the figure covers render alone.
    const QImage avatar = benchSquare(Qt::darkCyan);
    const QImage qr = benchSquare(Qt::black);
    const PosterIdentity who = PosterIdentity::forNickname(QStringLiteral("小雀"), QStringLiteral("QY2026"),
                                                           Api::downloadPageUrl());
    for (auto _ : state)
        benchmark::DoNotOptimize(SharePosterPainter::render(data, avatar, qr, who));
}
BENCHMARK(BM_PosterPaint)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_PosterEncode(benchmark::State &state)
{
    // Rendered once with null pictures and an empty nickname, so only the encoding is timed.
    const QImage poster = SharePosterPainter::render(posterOfKind(int(state.range(0))), {}, {},
                                                     PosterIdentity::forNickname({}, {}, Api::downloadPageUrl()));
    for (auto _ : state) {
        // A new array for each iteration makes every save grow its output from nothing, and that
        // growth counts as part of the encoding.
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        poster.save(&buffer, "PNG");
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_PosterEncode)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char **argv)
{
    // Qt reads this when the application object is constructed, so it has to come first. Painting
    // then needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
