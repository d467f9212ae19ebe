#include "manage_words_flows.h"

#include "framework/navigation.h"
#include "framework/registry.h"
#include "modules/custom_wordbooks/custom_wordbook_flows.h"
#include "modules/custom_wordbooks/custom_wordbook_manage_words_controller.h"
#include "widgets/dialog_utils.h"

#include <QPointer>

CustomWordbookManageWordsController *ManageWordsFlows::words()
{
    return Registry::instance().find<CustomWordbookManageWordsController>();
}

void ManageWordsFlows::handleMenuAction(const QString &value, const RuzezonWordRow &word)
{
    if (value == u"delete")
        confirmSingleDelete(word);
}

QCoro::Task<> ManageWordsFlows::confirmSingleDelete(RuzezonWordRow word)
{
    const QString item = u"单词 \""_qs + word.word() + u'"';
    QPointer self = this;
    const std::optional<bool> confirmed = co_await DialogUtils::showDeleteConfirmDialog(item, {});
    // The controller goes with its route: a removal confirmed after it is
    // gone finds nothing to ask.
    QPointer<CustomWordbookManageWordsController> manage = words();
    if (!self || confirmed != true || !manage)
        co_return;
    co_await manage->deleteSingleWord(word);
}

QCoro::Task<> ManageWordsFlows::confirmBatchDelete()
{
    CustomWordbookManageWordsController *manage = words();
    if (!manage)
        co_return;
    const int count = int(manage->selectedWordIds().size());
    QPointer self = this;
    const std::optional<bool> confirmed
        = co_await DialogUtils::showDeleteConfirmDialog(QStringLiteral("单词"), {}, count);
    QPointer<CustomWordbookManageWordsController> current = words();
    if (!self || confirmed != true || !current)
        co_return;
    co_await current->deleteSelectedWords();
}

void ManageWordsFlows::openWordSearch()
{
    CustomWordbookManageWordsController *manage = words();
    if (!manage)
        return;
    const CustomWordbookRow book = manage->book();
    Navigation::instance().back();
    CustomWordbookFlows::openWordSearch(book);
}
