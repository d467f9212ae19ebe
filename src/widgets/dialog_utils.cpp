/*
 * Shows a QML confirmation dialog and turns its answer into a three-way result. The delete variant
 * only chooses the wording and hands over to the general one. Both are coroutines, so text passed
 * by reference is read before the first suspension, while the callback is taken by value because
 * it is needed afterwards.
 */
#include "dialog_utils.h"

#include "framework/navigation.h"
#include "logging/log_utils.h"

#include <exception>

namespace {
const QUrl confirmDialog(QStringLiteral("qrc:/qt/qml/Queyan/Widgets/ConfirmDialog.qml"));
}

QCoro::Task<std::optional<bool>> DialogUtils::showConfirmDialog(const QString &confirmLabel, const QString &content,
                                                                const QString &title,
                                                                std::function<void()> onConfirm,
                                                                const QString &cancelLabel)
{
    Navigation &navigation = Navigation::instance();
    // Without a window the answer is false at once and `onConfirm` does not run.
    if (!navigation.hasWindow())
        co_return false;
    QVariantMap properties;
    properties.insert(QStringLiteral("title"), title);
    properties.insert(QStringLiteral("content"), content);
    properties.insert(QStringLiteral("confirmLabel"), confirmLabel);
    properties.insert(QStringLiteral("cancelLabel"), cancelLabel);
    const QVariant result = co_await navigation.showDialog(confirmDialog, properties);
    // An invalid variant means no choice was made, which has to be told apart from false before
    // toBool() would merge the two.
    if (!result.isValid())
        co_return std::nullopt;
    const bool confirmed = result.toBool();
    if (confirmed && onConfirm) {
        // A std::exception from the callback is logged and goes no further, so the caller still
        // gets true.
        try {
            onConfirm();
        } catch (const std::exception &e) {
            LogUtils::printErrorStack(QString::fromUtf8(e.what()), LogUtils::currentStack(),
                                      QStringLiteral("DialogUtils.showConfirmDialog"));
        }
    }
    co_return confirmed;
}

QCoro::Task<std::optional<bool>> DialogUtils::showDeleteConfirmDialog(const QString &itemName,
                                                                      std::function<void()> onConfirm, int count)
{
    // Zero and negative counts get the single-item wording too; 3 gives the batch title and a text
    // with the number in it.
    const bool single = count < 2;
    const QString title = single ? QStringLiteral("确认删除") : QStringLiteral("批量删除");
    const QString content = single ? QString(u"确定要删除" + itemName + u"吗？\n删除后无法恢复。")
                                   : QString(u"确定要删除选中的 " + QString::number(count) + u" 个" + itemName
                                             + u"吗？\n删除后无法恢复。");
    // `content` and `title` live in this coroutine's frame, which lasts until the awaited dialog
    // is done.
    co_return co_await showConfirmDialog(QStringLiteral("删除"), content, title, std::move(onConfirm));
}
