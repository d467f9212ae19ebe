#pragma once

#include "modules/handwriting/drawing_painter.h"
#include "widgets/painted_picture.h"

#include <QImage>
#include <QPointer>

class HandwritingPracticeController;

// The practice board's surface: drags on it become the controller's strokes,
// and it paints the board. The surface, the grid and the finished strokes are
// kept as a picture that a new finished stroke is added to and that is drawn
// again only when the look changes or a stroke leaves the board, so a point
// of the stroke in progress costs that stroke, not the whole board.
class DrawingCanvas : public PaintedPicture
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(HandwritingPracticeController *controller READ controller WRITE setController NOTIFY controllerChanged)
    // The dark theme's surface (#3A3A4E) and grid, whatever the board's colour.
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY darkChanged)
    // The rounded corners of the board's frame, which the screen's board is
    // cut to; a shared picture keeps its square corners.
    Q_PROPERTY(qreal cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY cornerRadiusChanged)

public:
    explicit DrawingCanvas(QQuickItem *parent = nullptr);

    HandwritingPracticeController *controller() const { return m_controller; }
    void setController(HandwritingPracticeController *controller);
    bool dark() const { return m_dark; }
    void setDark(bool dark);
    qreal cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(qreal radius);

    static QColor darkSurface() { return QColor(0x3A, 0x3A, 0x4E); }
    BoardLook look() const;

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void controllerChanged();
    void darkChanged();
    void cornerRadiusChanged();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseUngrabEvent() override;

private:
    // Brings the kept picture up to the board at this size; false when the
    // painting is not the screen's (a share at another ratio).
    bool updateLayer(QSize pixels, qreal ratio);
    void finishDrag();

    QPointer<HandwritingPracticeController> m_controller;
    bool m_dark = false;
    qreal m_cornerRadius = 0;

    QImage m_layer;
    BoardLook m_layerLook;
    qsizetype m_layerStrokes = 0;
    quint64 m_layerRemoved = 0;

    QPointF m_pressedAt;
    bool m_pressed = false;
    bool m_dragging = false;
};
