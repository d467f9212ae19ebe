#pragma once

#include <QString>

// The five kinds of toast, in this order; the name ("success", …) is part of
// the repeat key.
enum class ToastType { success, error, warning, info, loading };

// The short notices of the whole program: a bar at the top of the window for
// 3 s (the loading toast 1 s). A toast with the same title, message and kind
// as the last one shown is not shown again within 5 s; only the last one is
// remembered. Nothing here returns a value or throws.
class ToastUtils
{
public:
    static ToastUtils &getIns();

    static void showSuccess(const QString &message, const QString &title = QStringLiteral("成功"));
    static void showError(const QString &message, const QString &title = QStringLiteral("错误"));
    static void showWarning(const QString &message);
    static void showInfo(const QString &message);
    // The info toast at every call, past the repeat rule: a hint that answers
    // each press (the exit hint). It counts as the last toast shown.
    static void showInfoEveryTime(const QString &message);
    static void showLoading();
    static void showUnifiedToast(const QString &message, const QString &title, ToastType type,
                                 int durationMs = defaultDurationMs, bool everyTime = false);
    // The info toast "文件太大了".
    void show();

    static QString typeName(ToastType type);

    static constexpr int defaultDurationMs = 3000;
    static constexpr int loadingDurationMs = 1000;
    static constexpr int repeatWindowSeconds = 5;

private:
    ToastUtils() = default;
};
