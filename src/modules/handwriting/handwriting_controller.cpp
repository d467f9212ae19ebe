/*
 * Holds the converter's text and style settings and shares the paper as a picture. The setters
 * change properties whose signals the paper listens to, and the paper registers itself as the
 * preview. shareAsImage() waits briefly, has that preview paint itself, then leaves encoding,
 * writing and sharing to HandwritingPicture, and turns an early failure into a toast.
 */
#include "handwriting_controller.h"

#include "framework/clock.h"
#include "modules/handwriting/handwriting_paper.h"
#include "modules/handwriting/handwriting_text.h"
#include "widgets/toast_utils.h"

#include <QCoreApplication>

#include <algorithm>

namespace {
const QString handwritingControllerTag = QStringLiteral("HandwritingController");
} // namespace

HandwritingController::HandwritingController(PictureShareTarget target, QObject *parent)
    : Controller(parent), m_target(std::move(target))
{
}

void HandwritingController::onInit()
{
    // Pictures shared in this run are kept, so opening the page again does not delete a file that
    // a share may still be using.
    HandwritingPicture::removeEarlierRuns(m_target.folder());
}

void HandwritingController::setInputText(const QString &text)
{
    if (m_inputText == text)
        return;
    m_inputText = text;
    // The three counts are notified by this signal too and are computed from the text on each
    // read, so the new text must be in place first.
    Q_EMIT inputTextChanged();
}

int HandwritingController::characterCount() const
{
    return HandwritingText::characterCount(m_inputText);
}

int HandwritingController::lineCount() const
{
    return HandwritingText::lineCount(m_inputText);
}

int HandwritingController::wordCount() const
{
    return HandwritingText::wordCount(m_inputText);
}

QStringList HandwritingController::availableFonts()
{
    return {QStringLiteral("MarckScript"), QStringLiteral("GreatVibes")};
}

QList<QColor> HandwritingController::fontColors()
{
    return {defaultFontColor(), QColor(0x00, 0x00, 0x00), QColor(0x8B, 0x45, 0x13),
            QColor(0x4B, 0x00, 0x82), QColor(0x00, 0x64, 0x00), QColor(0x8B, 0x00, 0x00)};
}

QList<QColor> HandwritingController::backgroundColors()
{
    return {QColor(0xFF, 0xFF, 0xFF), QColor(0xFF, 0xF8, 0xDC), QColor(0xF0, 0xF8, 0xFF),
            QColor(0xF5, 0xF5, 0xDC), QColor(0xE6, 0xE6, 0xFA), QColor(0xF0, 0xFF, 0xF0)};
}

void HandwritingController::setDefaultText()
{
    setInputText(HandwritingText::sample());
}

void HandwritingController::changeFontSize(qreal size)
{
    // A size of 60 becomes 48 and a size of 5 becomes 12. The plain setter does not clamp, so
    // sizes from the page have to come through here.
    setFontSizeValue(std::clamp(size, minFontSize, maxFontSize));
}

void HandwritingController::changePaperStyle(int style)
{
    // A stored or scripted number outside the four is no pattern at all.
    setPaperStyle(style >= PaperStyle::Plain && style <= PaperStyle::Dotted ? style : int(PaperStyle::Plain));
}

void HandwritingController::resetSettings()
{
    // These values repeat the initial values of the properties in the header; change both
    // together, or a reset will differ from a fresh page.
    setSelectedFont(defaultFont);
    setFontSizeValue(defaultFontSize);
    setFontColor(defaultFontColor());
    setBackgroundColor(Qt::white);
    setLineHeight(1.5);
    setLetterSpacing(1.0);
    setPaperPadding(20.0);
    setPaperStyle(PaperStyle::Plain);
}

void HandwritingController::confirmReset()
{
    resetSettings();
    // The application is the timer's context instead of the controller, which keeps the toast
    // alive when the page closes first.
    Timers::after(shareDelayMs, QCoreApplication::instance(),
                  [] { ToastUtils::showSuccess(QStringLiteral("所有设置已恢复默认")); });
}

void HandwritingController::paste()
{
    ToastUtils::showInfo(QStringLiteral("粘贴功能开发中..."));
}

QCoro::Task<> HandwritingController::shareAsImage()
{
    if (m_inputText.isEmpty()) {
        ToastUtils::showInfo(QStringLiteral("请先输入要分享的文本"));
        co_return;
    }
    // The controller can be destroyed while the coroutine sleeps, so no member may be touched
    // after the wait until this pointer has been checked.
    QPointer self = this;
    co_await Timers::sleep(shareDelayMs);
    if (!self)
        co_return;
    if (!m_preview || !m_preview->window()) {
        ToastUtils::showError(QStringLiteral("分享时出现错误: 预览不在屏幕上"));
        co_return;
    }
    // Painted before the next suspension, while the preview is known to exist. The text below is
    // read at the same moment, so picture and words agree even if the text was edited during the
    // delay.
    const QImage picture = m_preview->picture(HandwritingPicture::shareRatio);
    PictureShareWords words {handwritingControllerTag, QStringLiteral("俄语手写体分享"),
                             u"我的俄语手写体练习 - " + HandwritingText::firstLine(m_inputText),
                             QStringLiteral("手写体分享成功"), QStringLiteral("手写体分享失败: ")};
    const Status shared
        = co_await HandwritingPicture::share(picture, QStringLiteral("handwriting_"), m_target, std::move(words));
    // The toast needs nothing of the controller, which may be gone by now.
    if (!shared)
        ToastUtils::showError(u"分享时出现错误: " + shared.error());
}
