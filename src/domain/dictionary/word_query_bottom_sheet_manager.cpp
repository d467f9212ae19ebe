/*
 * Keeps one process-wide page with its bindings and opens it as a bottom sheet for a given word.
 * setSheet has to run before openWordQueryBottomSheet can show anything; until then a request is
 * logged and dropped.
 */
#include "word_query_bottom_sheet_manager.h"

#include "framework/navigation.h"
#include "logging/log_utils.h"

#include <QQmlEngine>

namespace {
const QString wordQueryBottomSheetManagerTag = QStringLiteral("WordQueryBottomSheetManager");

struct Sheet
{
    QUrl page;
    QList<BindingPtr> bindings;
};

// A function-local static is built on first use, so setSheet works whatever the order in which
// static objects are initialised.
Sheet &sheet()
{
    static Sheet installed;
    return installed;
}
} // namespace

WordQueryBottomSheetManager *WordQueryBottomSheetManager::create(QQmlEngine *engine, QJSEngine *)
{
    return new WordQueryBottomSheetManager(engine);
}

void WordQueryBottomSheetManager::setSheet(QUrl page, QList<BindingPtr> bindings)
{
    sheet() = {std::move(page), std::move(bindings)};
}

bool WordQueryBottomSheetManager::hasSheet()
{
    // An empty URL stands for "nothing installed", so calling setSheet with an empty page turns
    // opening off again.
    return !sheet().page.isEmpty();
}

void WordQueryBottomSheetManager::openWordQueryBottomSheet(const QString &word)
{
    LogUtils::printLog(wordQueryBottomSheetManagerTag, u"打开单词查询底部弹窗: " + word);
    if (!hasSheet()) {
        LogUtils::printLog(wordQueryBottomSheetManagerTag, QStringLiteral("词典未就绪，无法打开查询弹窗"));
        return;
    }
    BottomSheetOptions options;
    options.heightFraction = heightFraction;
    options.ownBackground = true;
    options.bindings = sheet().bindings;
    const QVariantMap properties {{QStringLiteral("word"), word}};
    Navigation::instance().showBottomSheet(sheet().page, properties, options);
}
