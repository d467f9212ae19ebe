/*
 * Passes toasts of every kind through one function, which drops quick repeats and hands the rest
 * to the notice center. The record of the last toast is shared by the whole process, so callers in
 * different places suppress each other's repeats. A dropped toast leaves that record alone, so the
 * window runs from the last toast shown and not from the last attempt.
 */
#include "toast_utils.h"

#include "framework/clock.h"
#include "framework/notice_center.h"

#include <optional>

namespace {
// Both fields stay empty until the first toast; an empty key equals no string, so the first toast
// is never taken for a repeat.
struct RepeatState
{
    std::optional<QString> lastToastKey;
    std::optional<qint64> lastToastTimeMs;
};

// Built at the first call, so it does not depend on the order in which static objects are
// initialised.
RepeatState &repeatState()
{
    static RepeatState state;
    return state;
}
} // namespace

ToastUtils &ToastUtils::getIns()
{
    static ToastUtils instance;
    return instance;
}

QString ToastUtils::typeName(ToastType type)
{
    switch (type) {
    case ToastType::success:
        return QStringLiteral("success");
    case ToastType::error:
        return QStringLiteral("error");
    case ToastType::warning:
        return QStringLiteral("warning");
    case ToastType::info:
        return QStringLiteral("info");
    case ToastType::loading:
        break;
    }
    // Shared by `loading` and by any value outside the enumerators.
    return QStringLiteral("loading");
}

void ToastUtils::showUnifiedToast(const QString &message, const QString &title, ToastType type, int durationMs,
                                  bool everyTime)
{
    RepeatState &state = repeatState();
    const QString key = title + u'_' + message + u'_' + typeName(type);
    const qint64 now = Clock::current().nowMs();
    if (!everyTime && state.lastToastKey == key && state.lastToastTimeMs) {
        // A clock set back makes the difference negative: that is no repeat.
        const qint64 elapsedMs = now - *state.lastToastTimeMs;
        // Whole seconds are compared: 4999 ms gives 4 and is dropped, 5000 ms gives 5 and is
        // shown.
        if (elapsedMs >= 0 && elapsedMs / 1000 < repeatWindowSeconds)
            return;
    }
    state.lastToastKey = key;
    state.lastToastTimeMs = now;
    NoticeCenter::instance().showToast(title, message, typeName(type), durationMs);
}

void ToastUtils::showSuccess(const QString &message, const QString &title)
{
    showUnifiedToast(message, title, ToastType::success);
}

void ToastUtils::showError(const QString &message, const QString &title)
{
    showUnifiedToast(message, title, ToastType::error);
}

void ToastUtils::showWarning(const QString &message)
{
    showUnifiedToast(message, QStringLiteral("警告"), ToastType::warning);
}

void ToastUtils::showInfo(const QString &message)
{
    showUnifiedToast(message, QStringLiteral("提示"), ToastType::info);
}

void ToastUtils::showInfoEveryTime(const QString &message)
{
    showUnifiedToast(message, QStringLiteral("提示"), ToastType::info, defaultDurationMs, true);
}

void ToastUtils::showLoading()
{
    showUnifiedToast(QStringLiteral("正在刷新词书列表..."), QStringLiteral("加载中"), ToastType::loading,
                     loadingDurationMs);
}

void ToastUtils::show()
{
    showInfo(QStringLiteral("文件太大了"));
}
