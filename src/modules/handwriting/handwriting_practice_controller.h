#pragma once

#include "framework/controller.h"
#include "framework/property.h"
#include "modules/handwriting/drawing_painter.h"
#include "modules/handwriting/handwriting_picture.h"

#include <QColor>
#include <QList>
#include <QPen>
#include <QPointF>
#include <QPointer>
#include <QStringList>
#include <optional>
#include <qcoroqmltask.h>

class DrawingCanvas;

// The practice board: the phrase to copy, the strokes with undo and redo, the
// brush and the board's settings, and sharing the board as a picture.
// Strokes hold only points: every stroke is drawn with the current brush, so
// a change of the brush restyles all of them. Nothing is stored.
class HandwritingPracticeController : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")
    Q_PROPERTY(QStringList practiceTexts READ practiceTexts CONSTANT)
    QY_READONLY_PROPERTY(int, currentTextIndex, setCurrentTextIndex, 0)
    QY_READONLY_PROPERTY(QString, currentPracticeText, setCurrentPracticeText)
    QY_READONLY_PROPERTY(QString, practiceFont, setPracticeFont, QStringLiteral("MarckScript"))
    QY_READONLY_PROPERTY(qreal, brushSize, setBrushSize, 3.0)
    QY_READONLY_PROPERTY(QColor, brushColor, setBrushColor, defaultBrushColor())
    QY_READONLY_PROPERTY(qreal, brushOpacity, setBrushOpacity, 1.0)
    QY_READONLY_PROPERTY(bool, showGrid, setShowGrid, false)
    QY_READONLY_PROPERTY(qreal, gridSize, setGridSize, 20.0)
    // Shown in the light theme only.
    QY_READONLY_PROPERTY(QColor, canvasBackgroundColor, setCanvasBackgroundColor, QColor(Qt::white))
    Q_PROPERTY(QList<QColor> brushColors READ brushColors CONSTANT)
    Q_PROPERTY(int strokeCount READ strokeCount NOTIFY strokesChanged)
    Q_PROPERTY(int redoCount READ redoCount NOTIFY strokesChanged)
    Q_PROPERTY(bool drawing READ drawing NOTIFY currentStrokeChanged)

public:
    explicit HandwritingPracticeController(PictureShareTarget target = PictureShareTarget::program(),
                                           QObject *parent = nullptr);

    static QColor defaultBrushColor() { return QColor(0x2C, 0x3E, 0x50); }
    static QStringList practiceTexts();
    static QList<QColor> brushColors();

    const QList<Stroke> &strokes() const { return m_strokes; }
    const Stroke &currentStroke() const { return m_currentStroke; }
    const QList<Stroke> &redoStack() const { return m_redoStack; }
    int strokeCount() const { return int(m_strokes.size()); }
    int redoCount() const { return int(m_redoStack.size()); }
    bool drawing() const { return !m_currentStroke.isEmpty(); }
    // Goes up whenever a finished stroke leaves the board (undo, clear):
    // what was drawn of the board before is no longer its beginning.
    quint64 strokesRemoved() const { return m_strokesRemoved; }

    // The board's surface: #3A3A4E in the dark theme, whatever board colour
    // is chosen, else that colour.
    Q_INVOKABLE QColor surfaceColor(bool dark) const;
    // `color` as the board of that theme draws it: moved just far enough to
    // reach 3:1 on its surface (a dark ink on the dark board is lightened),
    // so every offered colour reads; opaque.
    Q_INVOKABLE QColor inkColor(const QColor &color, bool dark) const;
    // Round caps and joins, the ink of `brushColor` with its alpha replaced
    // by `brushOpacity`.
    QPen currentBrush(bool dark = false) const;

    Q_INVOKABLE void startStroke(QPointF point);
    Q_INVOKABLE void updateStroke(QPointF point);
    Q_INVOKABLE void endStroke();
    Q_INVOKABLE void undo();
    Q_INVOKABLE void redo();
    Q_INVOKABLE void clearCanvas();
    Q_INVOKABLE void nextPracticeText();
    // Clamped to 1..20, 0.1..1.0 and 10..50.
    Q_INVOKABLE void changeBrushSize(qreal size);
    Q_INVOKABLE void changeBrushOpacity(qreal opacity);
    Q_INVOKABLE void changeGridSize(qreal size);
    Q_INVOKABLE void changeBrushColor(const QColor &color) { setBrushColor(color); }
    Q_INVOKABLE void changeCanvasBackgroundColor(const QColor &color) { setCanvasBackgroundColor(color); }
    // Without a value, the other way round.
    Q_INVOKABLE void toggleGrid() { setShowGrid(!showGrid()); }
    void toggleGrid(bool show) { setShowGrid(show); }
    // The seven settings; the board and the phrase stay.
    Q_INVOKABLE void resetSettings();
    // The board-settings sheet's button: the reset and its toast.
    Q_INVOKABLE void resetSettingsAndTell();
    // The settings dialog's entries (0 font, 1 colour, 2 size) only tell
    // that their choice is not offered yet.
    Q_INVOKABLE void explainSetting(int entry);

    // The surface the share paints; the page's canvas says so itself.
    void setCanvas(DrawingCanvas *canvas) { m_canvas = canvas; }

    // Reports every outcome itself (toasts, log lines).
    Q_INVOKABLE QCoro::QmlTask share() { return sharePractice(); }
    QCoro::Task<> sharePractice();

    static constexpr int shareDelayMs = 100;

Q_SIGNALS:
    void strokesChanged();
    void currentStrokeChanged();

protected:
    void onInit() override;

private:
    QList<Stroke> m_strokes;
    Stroke m_currentStroke;
    QList<Stroke> m_redoStack;
    quint64 m_strokesRemoved = 0;
    QPointer<DrawingCanvas> m_canvas;
    PictureShareTarget m_target;
};
