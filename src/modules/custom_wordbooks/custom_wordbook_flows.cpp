/*
 * Carries out the actions of the word-book list and form pages: navigation, confirmation dialogs,
 * word-count limits and the requests that follow. A card action enters through handleAction, which
 * opens a page or starts a coroutine that asks the user first. Book loads and learning-plan
 * additions go through the registered controller, while a visibility change is sent by a service
 * of its own and then followed by a controller reload.
 */
#include "custom_wordbook_flows.h"

#include "domain/wordbook/custom_wordbook_service.h"
#include "framework/navigation.h"
#include "framework/registry.h"
#include "modules/custom_wordbooks/custom_wordbook_controller.h"
#include "modules/custom_wordbooks/custom_wordbook_views.h"
#include "modules/custom_wordbooks/word_search_flows.h"
#include "widgets/dialog_utils.h"
#include "widgets/toast_utils.h"

#include <QPointer>

namespace {
// Looked up on each use and not kept; callers handle a null result by doing nothing.
CustomWordbookController *customWordbookFlowsController()
{
    return Registry::instance().find<CustomWordbookController>();
}

QString quotedTitle(const CustomWordbookRow &book)
{
    return u'"' + book.title() + u'"';
}

// The pages opened for a particular book receive it under the key "book".
QVariantMap bookArgument(const CustomWordbookRow &book)
{
    return {{QStringLiteral("book"), QVariant::fromValue(book)}};
}
} // namespace

const QUrl CustomWordbookFlows::formPage(QStringLiteral("qrc:/qt/qml/Queyan/CustomWordbooks/CustomWordbookCreatePage.qml"));

CustomWordbookFlows::CustomWordbookFlows(QObject *parent) : QObject(parent) {}

// Starts the load without waiting for it; isLoading tells the page when it has ended.
void CustomWordbookFlows::load()
{
    loadBooks();
}

QCoro::Task<> CustomWordbookFlows::loadBooks()
{
    CustomWordbookController *books = customWordbookFlowsController();
    if (!books)
        co_return;
    setIsLoading(true);
    // The page may be closed during the load, so this object is checked before its property is
    // set.
    QPointer self = this;
    co_await books->loadMyCustomWordbooks();
    if (!self)
        co_return;
    // The first load to end clears it, as overlapping loads replace the list in turn.
    setIsLoading(false);
}

void CustomWordbookFlows::refresh()
{
    ToastUtils::showLoading();
    load();
}

// The last two actions start coroutines that run on after this returns, which is why they take the
// book by value.
void CustomWordbookFlows::handleAction(const QString &key, const CustomWordbookRow &book)
{
    if (key == u"edit")
        openEditForm(book);
    else if (key == u"add_words")
        openWordSearch(book);
    else if (key == u"manage")
        openManageWords(book);
    else if (key == u"add_to_learn")
        addToLearnPlan(book);
    else if (key == u"share")
        toggleVisibility(book);
}

// The same page serves creating and editing; pushing it without a book means creating.
void CustomWordbookFlows::openCreateForm()
{
    Navigation::instance().push(formPage);
}

void CustomWordbookFlows::openEditForm(const CustomWordbookRow &book)
{
    Navigation::instance().push(formPage, bookArgument(book));
}

void CustomWordbookFlows::openWordSearch(const CustomWordbookRow &book)
{
    Navigation::instance().push(WordSearchFlows::searchPage, bookArgument(book));
}

void CustomWordbookFlows::openManageWords(const CustomWordbookRow &book)
{
    Navigation::instance().toNamed(QStringLiteral("/customWordbookManageWords"), bookArgument(book));
}

QCoro::Task<> CustomWordbookFlows::toggleVisibility(CustomWordbookRow book)
{
    // The minimum applies only to publishing. A private book of 29 words is refused, while a
    // public one of any size can still be made private.
    if (!book.isPublicBook() && book.wordCount() < CustomWordbookViews::publishMinimumWords) {
        co_await refusePublishing(book);
        co_return;
    }
    const bool hiding = book.isPublicBook();
    const QString label = hiding ? QStringLiteral("设为私有") : QStringLiteral("设为公开");
    const QString content = u"确定要将词书"_qs + quotedTitle(book)
                            + (hiding ? u"设为私有吗？\n设为私有后，其他用户将无法搜索到您的词书。"_qs
                                      : u"设为公开吗？\n设为公开后，其他用户可以搜索并使用您的词书。"_qs);
    QPointer self = this;
    const std::optional<bool> confirmed = co_await DialogUtils::showConfirmDialog(label, content, label);
    // Only an explicit yes goes on; a no and a dialog that ends without a choice both stop here.
    if (!self || confirmed != true)
        co_return;
    co_await updateVisibility(book);
}

// Flips the visibility held in the copied row: a public book sends 0, a private one sends 1. The
// success text uses the same starting state.
QCoro::Task<> CustomWordbookFlows::updateVisibility(CustomWordbookRow book)
{
    const bool hiding = book.isPublicBook();
    // The visibility alone: every other field stays unset.
    const UpdateWordbookRequest request{book.id(), std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                        hiding ? 0 : 1};
    // The service is a local of the coroutine, so it lives until the awaited answer has arrived.
    const CustomWordbookService service;
    QPointer self = this;
    const ApiResult<Ack> answer = co_await service.updateWordbook(request);
    if (!self)
        co_return;
    if (answer.isSuccess()) {
        ToastUtils::showSuccess(hiding ? QStringLiteral("词书已设为私有") : QStringLiteral("词书已设为公开"));
        // The controller is looked up after the wait, not carried across it. The reload brings the
        // new visibility into the list.
        if (CustomWordbookController *books = customWordbookFlowsController())
            co_await books->loadMyCustomWordbooks();
    } else if (!answer.answered()) {
        ToastUtils::showError(u"操作失败: "_qs + answer.failureText(QString()));
    } else {
        ToastUtils::showError(answer.message().isEmpty() ? QStringLiteral("操作失败") : answer.message());
    }
}

// Static, as is openWordSearch, so nothing here depends on the page's object still existing after
// the dialog.
QCoro::Task<> CustomWordbookFlows::refusePublishing(CustomWordbookRow book)
{
    const QString content = u"词书需要至少30个单词才能设为公开\n当前词书只有"_qs + QString::number(book.wordCount())
                            + u"个单词"_qs;
    const std::optional<bool> addWords = co_await DialogUtils::showConfirmDialog(
        QStringLiteral("去添加单词"), content, QStringLiteral("无法设为公开"), {}, QStringLiteral("知道了"));
    if (addWords == true)
        openWordSearch(book);
}

// Too small a book leads to an offer to add words; otherwise the user confirms and the controller
// sends the request.
QCoro::Task<> CustomWordbookFlows::addToLearnPlan(CustomWordbookRow book)
{
    QPointer self = this;
    // With 19 words the offer appears, with 20 the confirmation. Accepting the offer opens the
    // manage page, not the word search that refusePublishing opens.
    if (book.wordCount() < CustomWordbookViews::planMinimumWords) {
        const QString content = u"词书需要至少20个单词才能添加到学习计划\n当前词书"_qs + quotedTitle(book) + u"只有"_qs
                                + QString::number(book.wordCount()) + u"个单词"_qs;
        const std::optional<bool> addWords = co_await DialogUtils::showConfirmDialog(
            QStringLiteral("去添加单词"), content, QStringLiteral("无法添加到学习计划"), {}, QStringLiteral("知道了"));
        if (self && addWords == true)
            openManageWords(book);
        co_return;
    }
    const QString content = u"确定要将词书"_qs + quotedTitle(book)
                            + u"添加到学习计划吗？\n添加后，您可以在学习模块中找到并学习这个词书。"_qs;
    const std::optional<bool> confirmed
        = co_await DialogUtils::showConfirmDialog(QStringLiteral("确定添加"), content, QStringLiteral("添加到学习计划"));
    if (!self || confirmed != true)
        co_return;
    CustomWordbookController *books = customWordbookFlowsController();
    if (!books)
        co_return;
    const QString id = book.id();
    // The controller checks the book again against its loaded list and reports failures itself, so
    // a false result needs no message here.
    const bool added = co_await books->addCustomToLearn(id);
    if (self && added)
        ToastUtils::showSuccess(QStringLiteral("词书已成功添加到学习计划"));
}

void CustomWordbookFlows::switchFormPublic(bool on, const QVariant &book)
{
    CustomWordbookController *form = customWordbookFlowsController();
    if (!form)
        return;
    // The variant's type decides the mode: a word-book row means editing, anything else means
    // creating.
    const bool editing = book.metaType() == QMetaType::fromType<CustomWordbookRow>();
    // Switching off and creating are accepted at any word count. When editing, 30 words can be
    // switched to public and 29 cannot.
    if (!on || !editing || book.value<CustomWordbookRow>().wordCount() >= CustomWordbookViews::publishMinimumWords) {
        form->setIsPublic(on);
        return;
    }
    // The form is set private before the dialog opens, so it holds a permitted value whatever the
    // user answers. The dialog runs on after this returns.
    form->setIsPublic(false);
    refusePublishing(book.value<CustomWordbookRow>());
}
