/*
 * Turns left-button drags into strokes on the controller and paints the board from the
 * controller's state. The mouse handlers drive the stroke, the controller's signals ask for a
 * repaint, and paint brings the kept layer up to date before laying the stroke in progress over
 * it. look gathers what the layer depends on besides the strokes: a new setting that changes the
 * board must become part of BoardLook, or the layer would go on showing the old one.
 */
#include "drawing_canvas.h"

#include "modules/handwriting/handwriting_practice_controller.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QQuickWindow>
#include <QStyleHints>

DrawingCanvas::DrawingCanvas(QQuickItem *parent) : PaintedPicture(parent)
{
    setAntialiasing(true);
    setAcceptedMouseButtons(Qt::LeftButton);
}

void DrawingCanvas::setController(HandwritingPracticeController *controller)
{
    if (m_controller == controller)
        return;
    if (m_controller)
        m_controller->disconnect(this);
    m_controller = controller;
    // An empty image matches no board size, so the next paint starts a fresh layer. Otherwise a
    // new controller with the same look and counts could be shown with the old one's strokes.
    m_layer = {};
    if (controller) {
        controller->setCanvas(this);
        using C = HandwritingPracticeController;
        // The list deduces a single type, so only signals with the same signature can stand in it;
        // another kind needs its own connect.
        for (auto signal : {&C::strokesChanged, &C::currentStrokeChanged, &C::brushSizeChanged, &C::brushColorChanged,
                            &C::brushOpacityChanged, &C::showGridChanged, &C::gridSizeChanged,
                            &C::canvasBackgroundColorChanged})
            connect(controller, signal, this, [this] { update(); });
    }
    update();
    Q_EMIT controllerChanged();
}

void DrawingCanvas::setDark(bool dark)
{
    if (m_dark == dark)
        return;
    m_dark = dark;
    Q_EMIT darkChanged();
    update();
}

void DrawingCanvas::setCornerRadius(qreal radius)
{
    if (qFuzzyCompare(m_cornerRadius, radius))
        return;
    m_cornerRadius = radius;
    Q_EMIT cornerRadiusChanged();
    update();
}

BoardLook DrawingCanvas::look() const
{
    if (!m_controller)
        return {m_dark ? darkSurface() : QColor(Qt::white), QPen(), false, 20, m_dark};
    return {m_controller->surfaceColor(m_dark), m_controller->currentBrush(m_dark),
            m_controller->showGrid(), m_controller->gridSize(), m_dark};
}

bool DrawingCanvas::updateLayer(QSize pixels, qreal ratio)
{
    QQuickWindow *win = window();
    // Refusing before anything is touched keeps the screen's layer intact while a picture at
    // another ratio is painted.
    if (!qFuzzyCompare(ratio, win ? win->effectiveDevicePixelRatio() : 1.0))
        return false;
    const BoardLook now = look();
    const QList<Stroke> empty;
    const QList<Stroke> &strokes = m_controller ? m_controller->strokes() : empty;
    const quint64 removed = m_controller ? m_controller->strokesRemoved() : 0;
    // The stroke count alone is not enough: with one of three strokes removed and another added,
    // it is three again, and only the removal count shows that the layer still holds a stroke that
    // is gone.
    const bool fresh = m_layer.size() != pixels || m_layer.devicePixelRatio() != ratio || !(m_layerLook == now)
                       || m_layerRemoved != removed || m_layerStrokes > strokes.size();
    if (fresh) {
        m_layer = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        // Set before the painter opens, so that it draws in the item's coordinates and fills the
        // layer's real pixels.
        m_layer.setDevicePixelRatio(ratio);
        m_layer.fill(Qt::transparent);
        m_layerStrokes = 0;
        m_layerLook = now;
        m_layerRemoved = removed;
    }
    // A layer that holds four of five strokes gets just the one at index 4; a fresh one gets the
    // surface and all strokes through paintBase.
    if (fresh || m_layerStrokes < strokes.size()) {
        // The hints of the screen's painting (PaintedPicture), so the two agree pixel for pixel.
        QPainter painter(&m_layer);
        if (antialiasing())
            painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        if (fresh)
            DrawingPainter::paintBase(&painter, size(), now, strokes);
        else
            for (qsizetype i = m_layerStrokes; i < strokes.size(); ++i)
                DrawingPainter::paintStroke(&painter, strokes.at(i), now.brush);
        m_layerStrokes = strokes.size();
    }
    return true;
}

void DrawingCanvas::paint(QPainter *painter)
{
    const BoardLook now = look();
    const QList<Stroke> empty;
    const QList<Stroke> &strokes = m_controller ? m_controller->strokes() : empty;
    const Stroke none;
    const Stroke &current = m_controller ? m_controller->currentStroke() : none;
    QPaintDevice *device = painter->device();
    const QSize pixels(device->width(), device->height());
    if (updateLayer(pixels, device->devicePixelRatioF())) {
        painter->save();
        // Source mode copies the layer's pixels, alpha included, instead of blending them with
        // what is there. The restore keeps that mode from applying to the current stroke.
        painter->setCompositionMode(QPainter::CompositionMode_Source);
        painter->drawImage(QPointF(0, 0), m_layer);
        painter->restore();
        DrawingPainter::paintStroke(painter, current, now.brush);
    } else {
        // Without a usable layer the whole board is painted directly, finished strokes and current
        // one together.
        DrawingPainter::paintBoard(painter, size(), now, strokes, current);
    }
    // The screen's board follows its frame's rounded corners (the frame's
    // clip cuts square); a share keeps the whole board.
    if (m_cornerRadius > 0 && !paintingPicture())
        cutRoundedCorners(painter, QRectF(QPointF(0, 0), size()), m_cornerRadius);
}

void DrawingCanvas::mousePressEvent(QMouseEvent *event)
{
    m_pressedAt = event->position();
    m_pressed = true;
    m_dragging = false;
    // A drag here draws: the page's scrolling must not take it over.
    setKeepMouseGrab(true);
    event->accept();
}

void DrawingCanvas::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressed || !m_controller)
        return;
    const QPointF at = event->position();
    // Until the threshold is reached the stroke is not begun. With a drag distance of 10, a move
    // by (4, 5) gives 9 and draws nothing, while (6, 4) gives 10 and starts.
    if (!m_dragging) {
        // A press and release without movement is no drag and draws nothing.
        if ((at - m_pressedAt).manhattanLength() < QGuiApplication::styleHints()->startDragDistance())
            return;
        m_dragging = true;
        // The stroke begins where the button went down, not where the threshold was passed, so its
        // first stretch is not lost.
        m_controller->startStroke(m_pressedAt);
    }
    m_controller->updateStroke(at);
}

void DrawingCanvas::mouseReleaseEvent(QMouseEvent *)
{
    finishDrag();
}

void DrawingCanvas::mouseUngrabEvent()
{
    finishDrag();
}

// Release and loss of the grab both lead here, possibly for the same drag. The flags are cleared
// before endStroke is called, so a second call finds no drag and ends nothing twice.
void DrawingCanvas::finishDrag()
{
    const bool dragging = m_dragging;
    m_pressed = m_dragging = false;
    setKeepMouseGrab(false);
    if (dragging && m_controller)
        m_controller->endStroke();
}
