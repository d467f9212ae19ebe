/*
 * Chooses between two destinations for a pick request. The walkman controller is looked up on each
 * call: without one the request is only logged, and with an empty word list the word-book selector
 * opens in place of the sheet.
 */
#include "walkman_word_picker.h"

#include "framework/navigation.h"
#include "framework/registry.h"
#include "logging/log_utils.h"
#include "modules/walkman/walkman_controller.h"

#include <QQmlEngine>

WalkmanWordPickerBottomSheetManager *WalkmanWordPickerBottomSheetManager::create(QQmlEngine *engine, QJSEngine *)
{
    return new WalkmanWordPickerBottomSheetManager(engine);
}

void WalkmanWordPickerBottomSheetManager::open()
{
    WalkmanController *controller = Registry::instance().find<WalkmanController>();
    if (!controller) {
        LogUtils::printLog(QStringLiteral("WalkmanWordPickerBottomSheetManager"), QStringLiteral("随身听未打开，无法选择单词"));
        return;
    }
    // Tested before the sheet is built, so the picker is never shown over an empty list.
    if (controller->words().isEmpty()) {
        controller->openWordbookSelector();
        return;
    }
    BottomSheetOptions options;
    options.heightFraction = heightFraction;
    options.ownBackground = true;
    options.barrierColor = QStringLiteral("#99000000"); // black at 60 %
    Navigation::instance().showBottomSheet(sheet, {}, options);
}
