// The handwriting pages' hot paths: a point added to a board of 10,000
// points (with the finished strokes kept as a picture, and painted whole as
// before), a keystroke in 5,000 characters laid out and painted again on the
// converter's paper, and the shared 3x picture of a 500 px box with its PNG.
#include "modules/handwriting/drawing_canvas.h"
#include "modules/handwriting/handwriting_controller.h"
#include "modules/handwriting/handwriting_paper.h"
#include "modules/handwriting/handwriting_picture.h"
#include "modules/handwriting/handwriting_practice_controller.h"
#include "modules/handwriting/handwriting_text.h"
#include "platform/app_fonts.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {
const QSizeF boardSize(900, 500);

// 100 strokes of 100 points across the board.
void fillBoard(HandwritingPracticeController &board)
{
    for (int s = 0; s < 100; ++s) {
        board.startStroke(QPointF(5 + (s % 10) * 88, 10 + (s / 10) * 48));
        for (int p = 1; p < 100; ++p)
            board.updateStroke(QPointF(5 + (s % 10) * 88 + p * 0.8, 10 + (s / 10) * 48 + (p % 7) * 4));
        board.endStroke();
    }
    board.changeBrushSize(4);
    board.toggleGrid(true);
    board.startStroke(QPointF(450, 250));
}

// A full board with a stroke in progress, on its canvas.
struct Board
{
    Board()
    {
        fillBoard(controller);
        canvas.setSize(boardSize);
        canvas.setController(&controller);
    }
    // The stroke in progress takes one more point; every 100 points it
    // starts again (a stroke as long as a written word), not committed.
    void addPoint()
    {
        const QPointF at(450 + (step % 200), 250 + (step % 30));
        if (step++ % 100 == 0)
            controller.startStroke(at);
        else
            controller.updateStroke(at);
    }
    HandwritingPracticeController controller;
    DrawingCanvas canvas;
    int step = 0;
};

void BM_BoardPointKept(benchmark::State &state)
{
    Board board;
    benchmark::DoNotOptimize(board.canvas.picture(1.0));
    for (auto _ : state) {
        board.addPoint();
        benchmark::DoNotOptimize(board.canvas.picture(1.0));
    }
}
BENCHMARK(BM_BoardPointKept)->Unit(benchmark::kMillisecond);

// Every stroke painted again for each point, as without the kept picture.
void BM_BoardPointWhole(benchmark::State &state)
{
    Board board;
    for (auto _ : state) {
        board.addPoint();
        QImage image(boardSize.toSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing);
        DrawingPainter::paintBoard(&painter, boardSize, board.canvas.look(), board.controller.strokes(),
                                   board.controller.currentStroke());
        benchmark::DoNotOptimize(image);
    }
}
BENCHMARK(BM_BoardPointWhole)->Unit(benchmark::kMillisecond);

QString longText()
{
    QString text;
    while (text.size() < 5000)
        text += HandwritingText::sample() + u'\n';
    return text.left(5000);
}

void BM_PreviewKeystroke(benchmark::State &state)
{
    HandwritingController controller;
    HandwritingPaper paper;
    paper.setSize(QSizeF(700, 500));
    paper.setController(&controller);
    const QString text = longText();
    controller.setInputText(text);
    int step = 0;
    for (auto _ : state) {
        controller.setInputText(step++ % 2 ? text : text + u'ж');
        benchmark::DoNotOptimize(paper.picture(1.0));
    }
}
BENCHMARK(BM_PreviewKeystroke)->Unit(benchmark::kMillisecond);

// The 3x picture of a 700 x 500 box full of text on grid paper: 0 painted,
// 1 painted and encoded as the share does.
void BM_SharePicture(benchmark::State &state)
{
    HandwritingController controller;
    HandwritingPaper paper;
    paper.setSize(QSizeF(700, 500));
    paper.setController(&controller);
    controller.changePaperStyle(PaperStyle::Grid);
    controller.setInputText(longText());
    for (auto _ : state) {
        const QImage picture = paper.picture(HandwritingPicture::shareRatio);
        if (state.range(0) == 1)
            benchmark::DoNotOptimize(HandwritingPicture::encodedPng(picture));
        benchmark::DoNotOptimize(picture);
    }
}
BENCHMARK(BM_SharePicture)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    AppFonts::load();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
