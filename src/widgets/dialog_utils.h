#pragma once

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

// The two standard confirmation dialogs. Each completes with true (confirmed),
// false (cancelled, or no window to show it in) or nothing (dismissed by a tap
// outside or the back request).
class DialogUtils
{
public:
    // `onConfirm` runs after the dialog closed with true.
    static QCoro::Task<std::optional<bool>> showConfirmDialog(const QString &confirmLabel, const QString &content,
                                                              const QString &title,
                                                              std::function<void()> onConfirm = {},
                                                              const QString &cancelLabel = QStringLiteral("取消"));
    // One item when `count` is below 2, else a batch of `count` items.
    static QCoro::Task<std::optional<bool>> showDeleteConfirmDialog(const QString &itemName,
                                                                    std::function<void()> onConfirm, int count = 1);
};
