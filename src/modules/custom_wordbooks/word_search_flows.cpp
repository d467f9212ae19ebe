#include "word_search_flows.h"

#include "domain/wordbook/wordbook_input_validator.h"
#include "framework/navigation.h"
#include "framework/registry.h"
#include "modules/custom_wordbooks/custom_wordbook_controller.h"
#include "widgets/toast_utils.h"

const QUrl WordSearchFlows::searchPage(QStringLiteral("qrc:/qt/qml/Queyan/CustomWordbooks/WordSearchPage.qml"));
const QUrl WordSearchFlows::batchResultsPage(QStringLiteral("qrc:/qt/qml/Queyan/CustomWordbooks/BatchSearchResultsPage.qml"));

namespace {
// Text that may be sent: no Latin letter, and a Chinese character or a Ruzezon letter.
bool wordSearchable(const QString &text)
{
    return !WordbookInputValidator::containsEnglish(text) && WordbookInputValidator::isValidInput(text);
}
} // namespace

CustomWordbookController *WordSearchFlows::books()
{
    return Registry::instance().find<CustomWordbookController>();
}

QString WordSearchFlows::inputHint(const QString &text)
{
    if (text.isEmpty())
        return QString();
    if (WordbookInputValidator::containsEnglish(text))
        return QStringLiteral("english");
    const QString type = WordbookInputValidator::getInputType(text);
    return type == u"russian" || type == u"chinese" ? type : QString();
}

void WordSearchFlows::inputChanged(const QString &text)
{
    CustomWordbookController *controller = books();
    if (!controller)
        return;
    controller->setSearchText(text);
    controller->setSearchQuery(text);
    // A blank query empties the results and drops a search still waiting.
    controller->searchRuzezonWords(wordSearchable(text) ? text : QString());
}

void WordSearchFlows::submit()
{
    CustomWordbookController *controller = books();
    if (!controller)
        return;
    const QString query = controller->searchQuery().trimmed();
    if (query.isEmpty())
        return;
    if (WordbookInputValidator::containsEnglish(query))
        ToastUtils::showWarning(QStringLiteral("不支持英文搜索，请输入俄语或中文"));
    else if (WordbookInputValidator::isValidInput(query))
        controller->searchRuzezonWords(query);
    else
        ToastUtils::showWarning(QStringLiteral("请输入有效的俄语或中文内容"));
}

void WordSearchFlows::clearInput()
{
    if (CustomWordbookController *controller = books())
        controller->clearSearchResults();
}

void WordSearchFlows::startBatchSearch(const CustomWordbookRow &book)
{
    CustomWordbookController *controller = books();
    if (!controller)
        return;
    if (controller->batchInput().trimmed().isEmpty()) {
        ToastUtils::showWarning(QStringLiteral("请输入要搜索的单词"));
        return;
    }
    QStringList lines = CustomWordbookController::batchLines(controller->batchInput());
    if (lines.isEmpty()) {
        ToastUtils::showWarning(QStringLiteral("请输入有效的单词"));
        return;
    }
    const int limit = CustomWordbookController::batchLimit;
    if (lines.size() > limit) {
        // The controller's own toast for the same cut is the same text, so one shows.
        ToastUtils::showInfo(CustomWordbookController::batchLimitMessage(lines.size()));
        lines = lines.first(limit);
    }
    Navigation::instance().push(batchResultsPage, {{QStringLiteral("wordbookId"), book.id()},
                                                   {QStringLiteral("wordbookTitle"), book.title()},
                                                   {QStringLiteral("searchWords"), lines}});
}
