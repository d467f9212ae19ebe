#include "word_query_bottom_sheet_manager.h"

#include "framework/navigation.h"
#include "logging/log_utils.h"

#include <QQmlEngine>

namespace {
const QUrl sheetPage(QStringLiteral("qrc:/qt/qml/Queyan/Domain/Dictionary/WordQueryBottomSheet.qml"));
}

WordQueryBottomSheetManager *WordQueryBottomSheetManager::create(QQmlEngine *engine, QJSEngine *)
{
    return new WordQueryBottomSheetManager(engine);
}

void WordQueryBottomSheetManager::openWordQueryBottomSheet(const QString &word)
{
    LogUtils::printLog(QStringLiteral("WordQueryBottomSheetManager"), u"打开单词查询底部弹窗: " + word);
    BottomSheetOptions options;
    options.heightFraction = heightFraction;
    options.ownBackground = true;
    const QVariantMap properties {{QStringLiteral("word"), word}};
    Navigation::instance().showBottomSheet(sheetPage, properties, options);
}
