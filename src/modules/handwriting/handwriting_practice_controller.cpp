/*
 * Keeps the practice board's strokes, phrase and brush settings, and shares the board as a
 * picture. A stroke grows from startStroke() through updateStroke() until endStroke() moves it to
 * the finished list; undo() and redo() then pass strokes between that list and the redo stack.
 * strokesChanged and currentStrokeChanged announce the two parts separately. sharePractice() asks
 * the canvas for its picture and hands it to HandwritingPicture.
 */
#include "handwriting_practice_controller.h"

#include "design/contrast.h"
#include "framework/clock.h"
#include "logging/log_utils.h"
#include "modules/handwriting/drawing_canvas.h"
#include "modules/handwriting/handwriting_text.h"
#include "widgets/toast_utils.h"

#include <algorithm>

namespace {
const QString practiceControllerTag = QStringLiteral("HandwritingPracticeController");
} // namespace

HandwritingPracticeController::HandwritingPracticeController(PictureShareTarget target, QObject *parent)
    : Controller(parent), m_target(std::move(target))
{
}

QStringList HandwritingPracticeController::practiceTexts()
{
    return HandwritingText::practicePhrases();
}

QList<QColor> HandwritingPracticeController::brushColors()
{
    return {defaultBrushColor(),       QColor(0x00, 0x00, 0x00), QColor(0x8B, 0x45, 0x13),
            QColor(0x4B, 0x00, 0x82),  QColor(0x00, 0x64, 0x00), QColor(0x8B, 0x00, 0x00),
            QColor(0x6C, 0x5C, 0xE7),  QColor(0x00, 0xCE, 0xD1)};
}

void HandwritingPracticeController::onInit()
{
    // value() gives an empty string when there are no phrases, where at() would not be allowed.
    setCurrentPracticeText(practiceTexts().value(0));
    HandwritingPicture::removeEarlierRuns(m_target.folder());
}

QColor HandwritingPracticeController::surfaceColor(bool dark) const
{
    // The chosen background counts only in the light theme; the dark theme has its own fixed
    // surface.
    return dark ? DrawingCanvas::darkSurface() : canvasBackgroundColor();
}

QColor HandwritingPracticeController::inkColor(const QColor &color, bool dark) const
{
    QColor opaque = color;
    // Contrast is judged on the solid colour. The opacity is left to currentBrush(), which applies
    // it to the colour that comes back.
    opaque.setAlpha(255);
    return Contrast::readable(opaque, surfaceColor(dark), Contrast::large);
}

QPen HandwritingPracticeController::currentBrush(bool dark) const
{
    QColor color = inkColor(brushColor(), dark);
    // Set after inkColor(), which returns to full alpha whatever alpha the brush colour carried.
    color.setAlphaF(float(brushOpacity()));
    QPen pen(color, brushSize(), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    return pen;
}

void HandwritingPracticeController::startStroke(QPointF point)
{
    // Starts a new list, so points left from a stroke that was never ended are dropped.
    m_currentStroke = {point};
    Q_EMIT currentStrokeChanged();
}

void HandwritingPracticeController::updateStroke(QPointF point)
{
    m_currentStroke.append(point);
    Q_EMIT currentStrokeChanged();
}

void HandwritingPracticeController::endStroke()
{
    if (m_currentStroke.isEmpty())
        return;
    // The exchange empties the current stroke before any signal goes out, so no listener sees the
    // stroke in both places.
    m_strokes.append(std::exchange(m_currentStroke, {}));
    // A new stroke starts a new history; strokes undone before it can no longer return.
    m_redoStack.clear();
    Q_EMIT strokesChanged();
    Q_EMIT currentStrokeChanged();
}

void HandwritingPracticeController::undo()
{
    if (m_strokes.isEmpty())
        return;
    m_redoStack.append(m_strokes.takeLast());
    // Counts the times strokes were taken away; endStroke() and redo() only append and leave it
    // alone. After an undo and a new stroke the list is as long as before, and this count still
    // shows that it changed.
    ++m_strokesRemoved;
    Q_EMIT strokesChanged();
}

void HandwritingPracticeController::redo()
{
    if (m_redoStack.isEmpty())
        return;
    // The last stroke undone comes back first, which restores the original order.
    m_strokes.append(m_redoStack.takeLast());
    Q_EMIT strokesChanged();
}

void HandwritingPracticeController::clearCanvas()
{
    const bool held = !m_strokes.isEmpty();
    const bool drawn = !m_currentStroke.isEmpty();
    // Strokes undone before a clear of an empty board can still come back.
    if (held) {
        // Clearing finished strokes is final: they are not put on the redo stack, and what was
        // there goes too.
        m_redoStack.clear();
        m_strokes.clear();
        ++m_strokesRemoved;
        Q_EMIT strokesChanged();
    }
    if (drawn) {
        m_currentStroke.clear();
        Q_EMIT currentStrokeChanged();
    }
}

void HandwritingPracticeController::nextPracticeText()
{
    const QStringList texts = practiceTexts();
    if (texts.isEmpty())
        return;
    // The remainder wraps around: with five phrases, index 4 is followed by 0. The index is set
    // first because the next line reads it back.
    setCurrentTextIndex((currentTextIndex() + 1) % int(texts.size()));
    setCurrentPracticeText(texts.at(currentTextIndex()));
}

void HandwritingPracticeController::changeBrushSize(qreal size)
{
    // The slider methods clamp, the plain setters do not; a size of 25 becomes 20.
    setBrushSize(std::clamp<qreal>(size, 1, 20));
}

void HandwritingPracticeController::changeBrushOpacity(qreal opacity)
{
    setBrushOpacity(std::clamp<qreal>(opacity, 0.1, 1.0));
}

void HandwritingPracticeController::changeGridSize(qreal size)
{
    setGridSize(std::clamp<qreal>(size, 10, 50));
}

void HandwritingPracticeController::resetSettings()
{
    // Strokes, redo stack and phrase are left as they are; only the settings go back.
    setBrushSize(3.0);
    setBrushColor(defaultBrushColor());
    setBrushOpacity(1.0);
    setShowGrid(false);
    setGridSize(20.0);
    setCanvasBackgroundColor(Qt::white);
    setPracticeFont(QStringLiteral("MarckScript"));
}

void HandwritingPracticeController::resetSettingsAndTell()
{
    resetSettings();
    ToastUtils::showSuccess(QStringLiteral("所有设置已恢复默认"));
}

void HandwritingPracticeController::explainSetting(int entry)
{
    static const QStringList hints {QStringLiteral("字体选择功能开发中"), QStringLiteral("颜色设置功能开发中"),
                                    QStringLiteral("粗细设置功能开发中")};
    // An entry outside the list is ignored without a toast.
    if (entry >= 0 && entry < hints.size())
        ToastUtils::showInfo(hints.at(entry));
}

QCoro::Task<> HandwritingPracticeController::sharePractice()
{
    // Only finished strokes count, so a first stroke still being drawn is not enough to share.
    if (m_strokes.isEmpty()) {
        ToastUtils::showInfo(QStringLiteral("画板为空，无法分享"));
        co_return;
    }
    // The page may close during the wait; members are read only after this guard has been checked.
    QPointer self = this;
    co_await Timers::sleep(shareDelayMs);
    if (!self)
        co_return;
    // A missing canvas and one without a window both become a null picture, so one check below
    // covers them and a failed painting alike.
    const QImage picture = m_canvas && m_canvas->window() ? m_canvas->picture(HandwritingPicture::shareRatio) : QImage();
    if (picture.isNull()) {
        LogUtils::printLog(practiceControllerTag, QStringLiteral("画板不在屏幕上"), {}, LogLevel::Error);
        ToastUtils::showError(QStringLiteral("分享失败，请稍后重试"));
        co_return;
    }
    PictureShareWords words {practiceControllerTag, QStringLiteral("俄语手写练习分享"),
                             u"我的俄语手写练习 - " + currentPracticeText(), QStringLiteral("手写练习分享成功"),
                             QStringLiteral("手写练习分享失败: ")};
    const Status shared = co_await HandwritingPicture::share(picture, QStringLiteral("handwriting_practice_"),
                                                             m_target, std::move(words));
    // The controller may be gone after the second wait, so this part uses only the result and the
    // file's own constant.
    if (!shared) {
        LogUtils::printLog(practiceControllerTag, u"分享失败: " + shared.error(), {}, LogLevel::Error);
        ToastUtils::showError(QStringLiteral("分享失败，请稍后重试"));
    }
}
