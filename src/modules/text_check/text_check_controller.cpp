/*
 * Takes the typed text through trimming, the character rule and one request, then turns the answer
 * into the rows and flags the page shows. executeCheckText() validates and hands over to run(),
 * which waits for the server and publishes through setCheckResult(). Each run holds a ticket from
 * m_generation; a newer check, a clear or a close makes that ticket stale, and a stale run returns
 * without touching any state. Copying, the error counts and the score colour read the stored
 * result.
 */
#include "text_check_controller.h"

#include "logging/log_utils.h"
#include "platform/share_platform.h"
#include "widgets/toast_utils.h"

#include <QPointer>

namespace {
const QString textCheckControllerTag = QStringLiteral("TextCheckController");

void textCheckControllerLog(const QString &message)
{
    LogUtils::printLog(textCheckControllerTag, message);
}

bool isTextCheckUnit(char16_t unit)
{
    static const QString punctuation = QStringLiteral(" .,!?;:\"'()-\u2014\u2013\u00AB\u00BB\n\r\t");
    // Ё and ё have code points outside the А–я range, so they are tested by themselves. Emoji
    // arrive as surrogate halves, which match nothing here.
    return (unit >= u'\u0410' && unit <= u'\u044F') || unit == u'\u0401' || unit == u'\u0451'
        || (unit >= u'A' && unit <= u'Z') || (unit >= u'a' && unit <= u'z') || punctuation.contains(QChar(unit));
}
} // namespace

TextCheckController::TextCheckController(QObject *parent) : BaseController(parent), m_rows(this)
{ }

void TextCheckController::onInit()
{
    BaseController::onInit();
    textCheckControllerLog(QStringLiteral("onInit"));
}

void TextCheckController::onReady()
{
    BaseController::onReady();
    textCheckControllerLog(QStringLiteral("onReady"));
}

void TextCheckController::onClose()
{
    // A check still on its way finds nothing to show.
    m_generation.drop();
    setInputText(QString());
    BaseController::onClose();
}

bool TextCheckController::isValidRuzezonText(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return isTextCheckUnit(c.unicode()); });
}

// The rows are replaced before the signal, so whoever reacts to it finds rows and result in step.
// With no result the row list is emptied.
void TextCheckController::setCheckResult(std::optional<TextCheckData> result)
{
    m_checkResult = std::move(result);
    m_rows.setItems(m_checkResult ? TextCheckView::rows(*m_checkResult) : QList<TextCheckRow>());
    Q_EMIT checkResultChanged();
}

void TextCheckController::executeCheckText()
{
    const QString text = inputText().trimmed();
    if (text.isEmpty()) {
        ToastUtils::showWarning(QStringLiteral("请输入要检查的俄语文本"));
        return;
    }
    if (!isValidRuzezonText(text)) {
        ToastUtils::showWarning(QStringLiteral("只能输入俄语文本和标点符号，不支持其他语言或表情符号"));
        return;
    }
    // Taking a new ticket makes any earlier run stale, so a second check started before the first
    // answer wins.
    run(text, m_generation.next());
}

QCoro::Task<> TextCheckController::run(QString text, quint64 generation)
{
    // The controller may be destroyed during the wait. `self` is tested first afterwards, because
    // m_generation is a member and must not be read from a dead object.
    QPointer self = this;
    setIsChecking(true);
    setShowResult(false);
    setCheckResult(std::nullopt);
    // A copy in the coroutine's own frame keeps the client alive until the answer comes, even if
    // m_api is replaced or destroyed.
    const TextCheckApiService api = m_api;
    const TextCheckRequest request {text};
    const ApiResult<TextCheckResponse> result = co_await api.checkText(request);
    // Cleared or closed meanwhile: the answer belongs to nothing shown.
    if (!self || !m_generation.isCurrent(generation))
        co_return;
    const std::optional<TextCheckResponse> response = textCheckAnswer(result);
    // "success" alone is not enough: `data` may be absent or null, and dereferencing it then would
    // be undefined.
    if (response && response->success && response->data) {
        setCheckResult(response->data);
        setShowResult(true);
        ToastUtils::showSuccess(QStringLiteral("文本检查完成"));
        textCheckControllerLog(u"检查完成，错误数量: "
            + QString::number(response->data->spellingErrors.size() + response->data->grammarErrors.size()));
    } else {
        ToastUtils::showError(response ? response->message : QStringLiteral("文本检查失败"));
    }
    // Reached only by the current run; a stale one leaves the flag to whoever replaced it.
    setIsChecking(false);
}

void TextCheckController::executeClearInput()
{
    m_generation.drop();
    setInputText(QString());
    setCheckResult(std::nullopt);
    setShowResult(false);
    setIsChecking(false);
    ToastUtils::showSuccess(QStringLiteral("已清空"));
}

void TextCheckController::copyCorrectedText()
{
    const QString text = m_checkResult ? m_checkResult->correctedText : QString();
    // An empty text would only empty the clipboard.
    if (text.isEmpty()) {
        ToastUtils::showInfo(QStringLiteral("没有可复制的内容"));
        return;
    }
    const Status copied = SharePlatform::copyText(text);
    if (!copied) {
        ToastUtils::showError(u"复制失败: " + copied.error());
        return;
    }
    ToastUtils::showSuccess(QStringLiteral("已复制修正后的文本"));
}

// Counts by list and not by errorType: an error of type "grammar" in the spelling list counts as
// spelling.
QVariantMap TextCheckController::getErrorStatistics() const
{
    return {{QStringLiteral("grammar"), m_checkResult ? int(m_checkResult->grammarErrors.size()) : 0},
        {QStringLiteral("spelling"), m_checkResult ? int(m_checkResult->spellingErrors.size()) : 0}};
}

QColor TextCheckController::getScoreColor() const
{
    return TextCheckView::bandOf(m_checkResult ? m_checkResult->overallScore : 0).color;
}
