/*
 * Asks for confirmation in a bottom sheet, and only on the agreed answer clears the app cache and
 * then announces it. The sheet reports the choice as a string.
 */
#include "study_settings_page_utils.h"

#include "domain/settings/study_settings_controller.h"
#include "framework/navigation.h"
#include "framework/notice_center.h"

namespace {
const QUrl clearCacheSheetPage(QStringLiteral("qrc:/qt/qml/Queyan/Settings/ClearCacheSheet.qml"));
} // namespace

QCoro::Task<> StudySettingsPageUtils::showClearCacheBottomSheet()
{
    BottomSheetOptions options;
    options.fitContent = true;
    options.ownBackground = true;
    options.heightFraction = 0.6;
    const QVariantMap properties;
    const QVariant answer = co_await Navigation::instance().showBottomSheet(clearCacheSheetPage, properties, options);
    // This word must match what the sheet's QML returns. A sheet closed without an answer gives an
    // empty string, which also ends here.
    if (answer.toString() != u"clear")
        co_return;
    co_await StudySettingsController::clearAppCache();
    NoticeCenter::instance().showSnackbar(QStringLiteral("已清除缓存"), QStringLiteral("缓存清理完成"), snackbarMs);
}
