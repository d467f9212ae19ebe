/*
 * Tests the practice board from its controller up to the pixels. Stroke, brush and grid rules are
 * checked on a bare controller; painting, pointer input and sharing use a controller, a window and
 * a canvas joined together. Input flows from pointer or test into the controller's strokes, and
 * the canvas paints those with the current brush. Painted results are compared with an independent
 * full repaint or with single pixels. Sharing runs as a task with a wait in it, so those tests
 * wait for its end or move a fake clock themselves.
 */
#include "design/contrast.h"
#include "fake_clock.h"
#include "test_support.h"
#include "handwriting_fixture.h"
#include "modules/handwriting/drawing_canvas.h"
#include "modules/handwriting/handwriting_practice_controller.h"
#include "started_task.h"
#include "toast_log.h"

#include <QPainter>
#include <QQuickWindow>
#include <QTest>

using namespace HandwritingFixture;

// The practice board: strokes with undo, redo and clear, the brush and the
// grid, the smoothing, the kept picture of finished strokes, and sharing.
class TestPracticeBoard : public QObject
{
    Q_OBJECT

    static void draw(HandwritingPracticeController &board, const Stroke &stroke)
    {
        // The first point starts the stroke and the rest extend it, so the stroke needs at least
        // one point. With exactly one the loop is skipped and the stroke is still ended.
        board.startStroke(stroke.constFirst());
        for (qsizetype i = 1; i < stroke.size(); ++i)
            board.updateStroke(stroke.at(i));
        board.endStroke();
    }
    // Strokes by their first point's x: A is 1, B 2, C 3.
    static QList<int> names(const QList<Stroke> &strokes)
    {
        QList<int> list;
        for (const Stroke &stroke : strokes)
            list.append(int(stroke.constFirst().x()));
        return list;
    }
    // A short vertical line whose x carries the number, so names() can tell which strokes are left
    // and in what order.
    static Stroke named(int name) { return {QPointF(name, 0), QPointF(name, 10)}; }

    // A board over `log` with a canvas of 120 x 90 in a window (not shown).
    struct Board
    {
        explicit Board(const ShareLog &log = {}) : controller(log.target())
        {
            controller.start();
            // The canvas becomes a child of the window's content item, which puts it in the scene
            // for painting and for pointer events once the window is shown.
            canvas = new DrawingCanvas(window.contentItem());
            canvas->setSize({120, 90});
            canvas->setController(&controller);
        }
        // Declared before the window and so destroyed after it: the canvas goes with the window
        // while the controller it points to is still alive.
        HandwritingPracticeController controller;
        QQuickWindow window;
        DrawingCanvas *canvas = nullptr;
    };

    // The board painted at once, as the kept picture must match.
    static QImage repainted(const DrawingCanvas &canvas, const HandwritingPracticeController &board)
    {
        // Format, pixel ratio and render hints must agree with the canvas's own picture, as the
        // images are compared pixel by pixel. A missing antialiasing hint would already make the
        // edges differ.
        QImage image(canvas.size().toSize(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(1.0);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        // Finished strokes and the one in progress are painted in a single pass, with nothing
        // reused from earlier painting. That makes this the reference for the canvas.
        DrawingPainter::paintBoard(&painter, canvas.size(), canvas.look(), board.strokes(), board.currentStroke());
        return image;
    }

private Q_SLOTS:
    // The board on screen is cut to its frame's rounded corners, which show
    // what lies behind; a shared picture keeps the whole board.
    void roundedOnScreenWholeWhenShared()
    {
        Board board;
        board.canvas->setCornerRadius(15);
        // Red serves as what lies behind the board, so a corner that is cut away can be told from
        // one that is painted.
        board.window.setColor(Qt::red);
        board.window.resize(120, 90);
        board.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&board.window));
        const QImage shown = board.window.grabWindow();
        const QImage shared = board.canvas->picture(1.0);
        // With a radius of 15 the corner's arc is centred on (15, 15). The middle of pixel (1, 1)
        // is about 19 away from it and so outside the board; (118, 88) mirrors this in the
        // opposite corner of the 120 x 90 board.
        QCOMPARE(shown.pixelColor(1, 1), QColor(Qt::red));
        QCOMPARE(shown.pixelColor(118, 88), QColor(Qt::red));
        // Away from the corners the window and the shared picture must agree, so the cut changes
        // nothing inside.
        QCOMPARE(shown.pixelColor(60, 45), shared.pixelColor(60, 45));
        QCOMPARE(shared.pixelColor(1, 1), board.canvas->look().surface);
    }

    // Each row: the steps (a letter draws that stroke, u undo, r redo, c
    // clear), then the board and the redo stack, oldest first.
    void undoRedoClear_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QList<int>>("strokes");
        QTest::addColumn<QList<int>>("redo");
        // Undo takes the newest stroke first: B goes on the redo stack, then A, which gives 2, 1.
        // Redo takes from the end of that list, so one more step r in the next row returns A and
        // leaves 2.
        QTest::addRow("two undone") << "ABuu" << QList<int>{} << QList<int>{2, 1};
        QTest::addRow("redo brings the last undone back") << "ABuur" << QList<int>{1} << QList<int>{2};
        QTest::addRow("a new stroke drops the redo stack") << "ABuurC" << QList<int>{1, 3} << QList<int>{};
        QTest::addRow("redo after a new stroke does nothing") << "ABuurCr" << QList<int>{1, 3} << QList<int>{};
        // Clear has an effect on the redo stack only if there were strokes to remove. After Au the
        // board is already empty, so c leaves stroke 1 there for a later redo.
        QTest::addRow("a clear of an empty board keeps the redo stack") << "Auc" << QList<int>{} << QList<int>{1};
        QTest::addRow("then redo brings it back") << "Aucr" << QList<int>{1} << QList<int>{};
        QTest::addRow("a clear of strokes drops both") << "ABucu" << QList<int>{} << QList<int>{};
        QTest::addRow("undo and redo on nothing") << "ur" << QList<int>{} << QList<int>{};
    }
    void undoRedoClear()
    {
        QFETCH(QString, steps);
        HandwritingPracticeController board;
        for (const QChar step : steps) {
            // Case matters: a small c clears the board, while a capital C falls through to the
            // last branch and draws stroke 3, as C minus A plus 1 is 3.
            if (step == u'u')
                board.undo();
            else if (step == u'r')
                board.redo();
            else if (step == u'c')
                board.clearCanvas();
            else
                draw(board, named(step.unicode() - u'A' + 1));
        }
        QTEST(names(board.strokes()), "strokes");
        QTEST(names(board.redoStack()), "redo");
        // The count is compared after each row's steps, so it cannot drift from the list it stands
        // for.
        QCOMPARE(board.strokeCount(), board.strokes().size());
    }

    void strokeCapture()
    {
        HandwritingPracticeController board;
        // Ending without a start commits nothing, so a stray release leaves the board as it was.
        board.endStroke();
        QCOMPARE(board.strokeCount(), 0);
        board.startStroke({5, 5});
        board.updateStroke({5, 5});
        // Points are stored as they come: the repeated (5, 5) is not merged and this one, far
        // outside a board, is not clamped.
        board.updateStroke({-40, 900});
        QVERIFY(board.drawing());
        QCOMPARE(board.currentStroke(), (Stroke {{5, 5}, {5, 5}, {-40, 900}}));
        // Clear also drops the stroke in progress, although no finished stroke exists. The
        // endStroke that follows therefore has nothing to commit and the count stays 0.
        board.clearCanvas();
        QVERIFY(!board.drawing());
        board.endStroke();
        QCOMPARE(board.strokeCount(), 0);
        // A committed stroke of one point counts although it draws nothing.
        board.startStroke({1, 1});
        board.endStroke();
        QCOMPARE(board.strokeCount(), 1);
    }

    // For three points the path is one quadratic curve and one line. The middle point (10, 0) is
    // the control point, and the curve ends halfway to the last point, at (10, 5). As a cubic its
    // first control is 2/3 of 10, or 20/3, along x; its second goes 2/3 of the way back from (10,
    // 5) to (10, 0), which leaves y at 5/3. A straight line then reaches (10, 10).
    void smoothing_data()
    {
        QTest::addColumn<Stroke>("stroke");
        QTest::addColumn<QList<QPointF>>("elements");
        QTest::addColumn<QList<int>>("types");
        // A quadratic curve becomes a cubic: control points 2/3 of the way to (10, 0).
        QTest::addRow("three points") << Stroke {{0, 0}, {10, 0}, {10, 10}}
                                      << QList<QPointF>{{0, 0}, {20.0 / 3, 0}, {10, 5.0 / 3}, {10, 5}, {10, 10}}
                                      << QList<int>{QPainterPath::MoveToElement, QPainterPath::CurveToElement,
                                                    QPainterPath::CurveToDataElement,
                                                    QPainterPath::CurveToDataElement, QPainterPath::LineToElement};
        QTest::addRow("two points: one segment") << Stroke {{0, 0}, {10, 10}} << QList<QPointF>{{0, 0}, {10, 10}}
                                                 << QList<int>{QPainterPath::MoveToElement,
                                                               QPainterPath::LineToElement};
        QTest::addRow("one point: nothing") << Stroke {{3, 3}} << QList<QPointF>{} << QList<int>{};
    }
    void smoothing()
    {
        QFETCH(Stroke, stroke);
        QFETCH(QList<QPointF>, elements);
        QFETCH(QList<int>, types);
        const QPainterPath path = DrawingPainter::smoothPath(stroke);
        // The count comes first, so the loop cannot index past the expected lists.
        QCOMPARE(path.elementCount(), elements.size());
        for (int i = 0; i < path.elementCount(); ++i) {
            const QPainterPath::Element element = path.elementAt(i);
            QCOMPARE(int(element.type), types.at(i));
            // Thirds have no exact binary form, so the points are compared with a tiny tolerance
            // instead of for equality.
            QVERIFY2((QPointF(element) - elements.at(i)).manhattanLength() < 1e-9, qPrintable(QString::number(i)));
        }
    }

    void gridLines_data()
    {
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<QList<QLineF>>("lines");
        // Lines stand at multiples of the step strictly inside the board: 20 to 80 for a width of
        // 100, none at 0 or 100. Verticals come first, and the order counts because whole lists
        // are compared.
        const QList<QLineF> verticals {{20, 0, 20, 45}, {40, 0, 40, 45}, {60, 0, 60, 45}, {80, 0, 80, 45}};
        QTest::addRow("100x45") << QSizeF(100, 45)
                                << (verticals + QList<QLineF>{{0, 20, 100, 20}, {0, 40, 100, 40}});
        QList<QLineF> shorter;
        // The same verticals, shortened to a height of 40. At that height the horizontal at 40
        // would lie on the edge and is left out, so only the one at 20 remains.
        for (QLineF line : verticals)
            shorter.append(QLineF(line.x1(), 0, line.x1(), 40));
        QTest::addRow("100x40: none on the edge") << QSizeF(100, 40) << (shorter + QList<QLineF>{{0, 20, 100, 20}});
    }
    void gridLines()
    {
        QFETCH(QSizeF, size);
        QTEST(PaperPattern::gridLines(size, 20), "lines");
    }

    void settingsClamp()
    {
        HandwritingPracticeController board;
        // Each pair is the asked value and the one kept: 0 rises to 1, 25 falls to 20, and 7.5
        // lies in range and is not rounded.
        const QList<std::pair<qreal, qreal>> sizes {{0, 1}, {25, 20}, {7.5, 7.5}};
        for (auto [asked, set] : sizes) {
            board.changeBrushSize(asked);
            QCOMPARE(board.brushSize(), set);
        }
        board.changeBrushOpacity(0);
        QCOMPARE(board.brushOpacity(), 0.1);
        const QList<std::pair<qreal, qreal>> grids {{5, 10}, {60, 50}, {27.5, 27.5}};
        for (auto [asked, set] : grids) {
            board.changeGridSize(asked);
            QCOMPARE(board.gridSize(), set);
        }
        // Without an argument the grid flips, so two calls end where they began, hidden. With true
        // it is set, so a repeated call leaves it shown.
        board.toggleGrid();
        board.toggleGrid();
        QVERIFY(!board.showGrid());
        board.toggleGrid(true);
        board.toggleGrid(true);
        QVERIFY(board.showGrid());
        draw(board, named(1));
        board.nextPracticeText();
        // Reset returns the grid to 20 and hides it, but keeps the drawn stroke and the chosen
        // phrase.
        board.resetSettings();
        QCOMPARE(board.strokeCount(), 1);
        QCOMPARE(board.currentTextIndex(), 1);
        QCOMPARE(board.gridSize(), 20.0);
        QVERIFY(!board.showGrid());
    }

    void phrases()
    {
        HandwritingPracticeController board;
        board.start();
        QCOMPARE(board.currentPracticeText(), u"Привет"_qs);
        QCOMPARE(board.practiceTexts().size(), 15);
        // From index 0, fourteen steps reach index 14, the last of the 15 phrases. One more wraps
        // round to the first.
        for (int i = 0; i < 14; ++i)
            board.nextPracticeText();
        QCOMPARE(board.currentPracticeText(), u"Русский алфавит"_qs);
        board.nextPracticeText();
        QCOMPARE(board.currentTextIndex(), 0);
        QCOMPARE(board.currentPracticeText(), u"Привет"_qs);
    }

    // The brush's alpha is the opacity, whatever alpha its colour had.
    void brushAlphaReplaced()
    {
        HandwritingPracticeController board;
        // The colour's own alpha, 0x40, is about 0.25. If the opacity multiplied it the result
        // would be near 0.125, so the expected 0.5 proves that it is replaced.
        board.changeBrushColor(QColor(0x10, 0x20, 0x30, 0x40));
        board.changeBrushOpacity(0.5);
        const QPen brush = board.currentBrush();
        // QColor keeps alpha as an integer, so 0.5 comes back slightly off and needs a tolerance.
        QVERIFY(qAbs(brush.color().alphaF() - 0.5f) < 0.001f);
        QCOMPARE(brush.color().rgb() & 0xFFFFFF, 0x102030u);
        QCOMPARE(brush.capStyle(), Qt::RoundCap);
        QCOMPARE(brush.joinStyle(), Qt::RoundJoin);
        QCOMPARE(brush.widthF(), 3.0);
    }

    // The kept picture equals a full repaint after every kind of change.
    void keptPictureEqualsFullRepaint()
    {
        Board board;
        HandwritingPracticeController &c = board.controller;
        // Called between the groups of changes and not just once at the end, so a kept picture
        // left stale by one change is caught before a later change could cause it to be rebuilt.
        const auto same = [&] { return board.canvas->picture(1.0) == repainted(*board.canvas, c); };
        QVERIFY(same());
        draw(c, {{10, 10}, {40, 20}, {60, 70}, {90, 30}});
        QVERIFY(same());
        draw(c, {{5, 80}, {100, 5}, {110, 60}});
        // Opacity changes after both strokes exist, so the picture kept from the previous
        // comparison no longer fits even the first stroke.
        c.changeBrushOpacity(0.4);
        QVERIFY(same());
        // This stroke is not ended before the comparison: it must appear on top of the finished
        // ones without being one of them.
        c.startStroke({20, 60});
        c.updateStroke({30, 65});
        c.updateStroke({35, 40});
        QVERIFY(same());
        // The open stroke becomes a finished one while grid and colour change too, so one
        // comparison covers a new stroke and a new style together.
        c.endStroke();
        c.toggleGrid();
        c.changeBrushColor(QColor(0x8B, 0x45, 0x13));
        QVERIFY(same());
        c.undo();
        QVERIFY(same());
        c.redo();
        QVERIFY(same());
        c.changeCanvasBackgroundColor(QColor(0xEE, 0xEE, 0xEE));
        c.changeBrushSize(12);
        QVERIFY(same());
        board.canvas->setDark(true);
        QVERIFY(same());
        // In the dark look the dark surface takes the place of the chosen background. The choice
        // is not lost: once dark is off again, the same pixel has the chosen grey.
        QCOMPARE(board.canvas->picture(1.0).pixelColor(1, 1), DrawingCanvas::darkSurface());
        board.canvas->setDark(false);
        QCOMPARE(board.canvas->picture(1.0).pixelColor(1, 1), QColor(0xEE, 0xEE, 0xEE));
        c.clearCanvas();
        QVERIFY(same());
        // A restyle reaches the strokes already drawn.
        draw(c, {{0, 45}, {120, 45}});
        c.changeBrushColor(QColor(Qt::black));
        // Full opacity is needed for the exact comparison below; at 0.4 the board would show
        // through and the pixel would not be pure black.
        c.changeBrushOpacity(1.0);
        QCOMPARE(board.canvas->picture(1.0).pixelColor(60, 45), QColor(Qt::black));
    }

    // Every brush colour reads on the board it is drawn on (3:1, as for
    // icons): the dark board lightens the dark inks, the light boards keep
    // them as offered. The stroke on the screen is that ink.
    void inksReadOnTheirBoard_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QColor>("board");
        // White is the chosen background in this row, but the dark surface is what the ink is
        // measured against.
        QTest::addRow("dark") << true << QColor(Qt::white);
        QTest::addRow("white") << false << QColor(Qt::white);
        QTest::addRow("grey 94") << false << QColor(0xF0, 0xF0, 0xF0);
    }
    void inksReadOnTheirBoard()
    {
        QFETCH(bool, dark);
        QFETCH(QColor, board);
        Board b;
        HandwritingPracticeController &c = b.controller;
        c.changeCanvasBackgroundColor(board);
        b.canvas->setDark(dark);
        const QColor surface = dark ? DrawingCanvas::darkSurface() : board;
        QCOMPARE(c.surfaceColor(dark), surface);
        draw(c, {{0, 45}, {120, 45}});
        // A width of 8 around y = 45 covers 41 to 49, so the sampled pixel is wholly ink and not a
        // blended edge. The stroke is drawn once and restyled for each colour.
        c.changeBrushSize(8);
        // Only the first four colours are held to the ratio, and the list must have at least that
        // many.
        const QList<QColor> offered = HandwritingPracticeController::brushColors().first(4);
        for (const QColor &colour : offered) {
            const QColor ink = c.inkColor(colour, dark);
            QVERIFY2(Contrast::ratio(ink, surface) >= Contrast::large, qPrintable(colour.name()));
            // On a light board the ink must be the offered colour unchanged, so here the colour
            // itself has to reach the ratio.
            if (!dark)
                QCOMPARE(ink, colour);
            c.changeBrushColor(colour);
            QCOMPARE(b.canvas->picture(1.0).pixelColor(60, 45), ink);
        }
    }

    // A drag draws one stroke; a press without movement draws none.
    void dragsBecomeStrokes()
    {
        Board board;
        board.window.resize(200, 200);
        board.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&board.window));
        // The controller would count a stroke of one point, as strokeCapture shows. That a plain
        // click adds none is therefore up to the canvas.
        QTest::mouseClick(&board.window, Qt::LeftButton, {}, QPoint(30, 30));
        QCOMPARE(board.controller.strokeCount(), 0);
        QTest::mousePress(&board.window, Qt::LeftButton, {}, QPoint(10, 10));
        for (int x = 12; x <= 60; x += 4)
            QTest::mouseMove(&board.window, QPoint(x, 20));
        QVERIFY(board.controller.drawing());
        // The stroke begins at the press, (10, 10), and not at the later point where the movement
        // was noticed; otherwise the start of each line would be cut off.
        QCOMPARE(board.controller.currentStroke().constFirst(), QPointF(10, 10));
        QTest::mouseRelease(&board.window, Qt::LeftButton, {}, QPoint(60, 20));
        QCOMPARE(board.controller.strokeCount(), 1);
        QVERIFY(!board.controller.drawing());
    }

    void share()
    {
        ShareLog log;
        Board board(log);
        board.controller.nextPracticeText();
        TestSupport::ToastLog toasts;
        // A stroke still being drawn does not count.
        board.controller.startStroke({1, 1});
        board.controller.updateStroke({50, 50});
        // With only an unfinished stroke the board counts as empty: the user gets a hint and no
        // share is made.
        QVERIFY(finished(board.controller.sharePractice()));
        QCOMPARE(toasts.shown(), QStringList {u"提示:画板为空，无法分享"_qs});
        board.controller.endStroke();
        QVERIFY(finished(board.controller.sharePractice()));
        // The toast count is still 1, so a successful share adds no message of its own.
        QCOMPARE(toasts.shown().size(), 1);
        QCOMPARE(log.calls->size(), 1);
        QCOMPARE(log.calls->at(0).subject, u"俄语手写练习分享"_qs);
        QCOMPARE(log.calls->at(0).text, u"我的俄语手写练习 - Спасибо"_qs);
        // The picture is three times the canvas of 120 x 90 in each direction.
        QCOMPARE(log.picture(0).size(), QSize(360, 270));
        QVERIFY(QFileInfo(log.calls->at(0).files.constFirst()).fileName().startsWith(u"handwriting_practice_"_qs));

        *log.folder = log.dir->filePath(log.pictures().constFirst());
        // The folder now names an existing file, the first share's picture, so nothing can be
        // written into it. The failure ends in an error toast, and the number of share calls stays
        // at 1.
        QVERIFY(finished(board.controller.sharePractice()));
        QCOMPARE(toasts.shown().constLast(), u"错误:分享失败，请稍后重试"_qs);
        QCOMPARE(log.calls->size(), 1);
    }

    void twoSharesInOneMillisecondWriteTwoFiles()
    {
        FakeClock clock;
        ShareLog log;
        Board board(log);
        draw(board.controller, named(1));
        // The expected time is read before the shares move the clock, and the names carry a moment
        // 100 ms later. Both shares get the same stamp, so the second file takes the suffix _2 and
        // does not overwrite the first.
        const QString stem = u"handwriting_practice_"_qs + QString::number(clock.nowMs() + 100);
        QCOMPARE(twoSharesAtOnce(clock, log, [&] { return board.controller.sharePractice(); }),
                 (QStringList {stem + u".png", stem + u"_2.png"}));
    }

    // The board goes before its share's wait is over: nothing is touched.
    void boardGoneDuringTheWait()
    {
        FakeClock clock;
        ShareLog log;
        // Held by pointer so that the board can be destroyed in the middle of the test.
        auto board = std::make_unique<Board>(log);
        // The stroke is needed: an empty board would be refused with a hint and no picture would
        // be on its way.
        draw(board->controller, named(1));
        const auto done = TestSupport::started(board->controller.sharePractice());
        board.reset();
        // The clock passes the delay only after the board is gone, so the task resumes without its
        // controller. It must still finish, and the empty call log shows that it shared nothing.
        clock.advance(HandwritingPracticeController::shareDelayMs);
        QTRY_VERIFY(*done);
        QCOMPARE(log.calls->size(), 0);
    }
};

QY_REGISTER_TEST(TestPracticeBoard);
#include "tst_practice_board.moc"
