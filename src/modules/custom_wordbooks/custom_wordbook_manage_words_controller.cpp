#include "custom_wordbook_manage_words_controller.h"

#include "domain/wordbook/custom_wordbook_changes.h"
#include "domain/wordbook/custom_wordbook_service.h"
#include "domain/wordbook/session_watch.h"
#include "framework/clock.h"
#include "framework/observable.h"
#include "framework/registry.h"
#include "logging/log_utils.h"
#include "modules/custom_wordbooks/custom_wordbook_controller.h"
#include "widgets/toast_utils.h"

#include <QSet>

namespace {
const QString manageWordsControllerTag = QStringLiteral("CustomWordbookManageWordsController");

void manageWordsLog(const QString &message)
{
    LogUtils::printLog(manageWordsControllerTag, message);
}
} // namespace

CustomWordbookManageWordsController::CustomWordbookManageWordsController(std::shared_ptr<const CustomWordbook> book,
                                                                         HttpUtils *http)
    : m_book(std::move(book)), m_http(http), m_words(this), m_isPublic(m_book && m_book->isPublicBook())
{
    // The page asks for the next one near the list's end, through onScrolled().
    m_words.setFetchOnScroll(false);
}

void CustomWordbookManageWordsController::onInit()
{
    BaseController::onInit();
    if (!m_book) {
        manageWordsLog(QStringLiteral("缺少词书参数，不加载单词"));
        return;
    }
    restart(std::nullopt);
    setTotalWordCount(m_book->wordCount);
    m_countKnown = true;
    watchSession(
        this,
        [this](bool signedIn) {
            if (signedIn) {
                manageWordsLog(QStringLiteral("用户登录，重新加载单词"));
                restart(std::nullopt);
            } else {
                manageWordsLog(QStringLiteral("用户退出登录，清理单词数据"));
                clearWordData();
            }
        },
        [this] {
            manageWordsLog(QStringLiteral("用户信息变化，重新加载单词"));
            restart(std::nullopt);
        });
    listenToCustomWordbookEvents();
}

void CustomWordbookManageWordsController::onClose()
{
    if (m_watchTimer)
        m_watchTimer->stop();
    m_pager.stop();
    Q_EMIT pagingChanged();
    BaseController::onClose();
}

void CustomWordbookManageWordsController::listenToCustomWordbookEvents()
{
    m_watchTimer = Timers::after(changesWatchMs, this, [this] {
        ObservableBool *changed = CustomWordbookChanges::flag();
        if (!changed) {
            manageWordsLog(QStringLiteral("custom_wordbook_changed 事件未注册，跳过监听"));
            return;
        }
        // Every raise, and no reset: the other watchers hear it too.
        watch(changed, &ObservableBool::raised, [this](bool value) {
            manageWordsLog(u"自定义词书变化事件: "_qs + (value ? u"true"_qs : u"false"_qs));
            if (value)
                restart(std::nullopt);
        });
        manageWordsLog(QStringLiteral("自定义词书变化事件监听已设置"));
    });
}

void CustomWordbookManageWordsController::restart(std::optional<QString> keyword)
{
    if (!m_book)
        return;
    m_keyword = std::move(keyword);
    loadPage(m_pager.first());
}

void CustomWordbookManageWordsController::onScrolled(double position, double maxExtent)
{
    if (m_pager.wantsMore(position, maxExtent))
        loadMoreWords();
}

QCoro::Task<> CustomWordbookManageWordsController::loadPage(Pager::Request load)
{
    Q_EMIT pagingChanged();
    const bool first = load.page == 1;
    if (first)
        showLoading(QStringLiteral("加载中..."));
    const std::optional<QString> keyword = m_keyword;
    const WordbookWordsRequest request{m_book->id, load.page, pageSize, keyword};
    const CustomWordbookService service(m_http);
    QPointer self = this;
    const ApiResult<WordbookWordsResponse> answer = co_await service.getWordbookWords(request);
    if (!self || !m_pager.isCurrent(load))
        co_return;
    if (first)
        hideLoading();
    const auto fail = [&] {
        m_pager.failed(load);
        Q_EMIT pagingChanged();
    };

    QString broken;
    if (!answer.answered())
        broken = answer.failureText(QString());
    else if (answer.ok() && !answer.decodeError.isEmpty())
        broken = answer.decodeError;
    if (!broken.isEmpty()) {
        ToastUtils::showError(u"加载单词失败: "_qs + broken);
        fail();
        co_return;
    }
    // Any other answer that does not count changes nothing and shows nothing.
    if (!answer.isSuccess() || !answer.data()) {
        fail();
        co_return;
    }

    const WordbookWordsResponse &taken = *answer.data();
    const QList<RuzezonWordRow> rows = rowsOf(taken.words);
    setTotalPages(int(taken.totalPages));
    if (first) {
        // A word the new list no longer shows leaves the selection: a batch
        // removal deletes only words the user can see.
        QSet<QString> listed;
        for (const RuzezonWordRow &row : rows)
            listed.insert(row.id());
        QStringList kept;
        for (const QString &id : std::as_const(m_selected)) {
            if (listed.contains(id))
                kept.append(id);
        }
        setSelection(std::move(kept));
        // Only a list without keyword counts the whole book.
        if (!keyword) {
            setTotalWordCount(taken.totalCount);
            m_countKnown = true;
        }
        m_words.setItems(rows);
    } else {
        m_words.append(rows);
    }
    m_pager.taken(load, rows.size(), m_words.items().size(), taken.currentPage < taken.totalPages);
    Q_EMIT pagingChanged();
}

QCoro::Task<> CustomWordbookManageWordsController::loadMoreWords()
{
    if (!m_book)
        co_return;
    if (const std::optional<Pager::Request> request = m_pager.next())
        co_await loadPage(*request);
}

void CustomWordbookManageWordsController::searchWords(const QString &text)
{
    const QString trimmed = text.trimmed();
    restart(trimmed.isEmpty() ? std::nullopt : std::optional(trimmed));
}

void CustomWordbookManageWordsController::clearSearch()
{
    setSearchText(QString());
    searchWords(QString());
}

void CustomWordbookManageWordsController::setSelection(QStringList ids)
{
    if (ids == m_selected)
        return;
    m_selected = std::move(ids);
    Q_EMIT selectionChanged();
}

void CustomWordbookManageWordsController::exitSelectionMode()
{
    setIsSelectionMode(false);
    setSelection({});
}

void CustomWordbookManageWordsController::toggleWordSelection(const QString &wordId)
{
    QStringList ids = m_selected;
    if (!ids.removeOne(wordId))
        ids.append(wordId);
    setSelection(std::move(ids));
}

void CustomWordbookManageWordsController::selectAll()
{
    if (m_words.items().isEmpty())
        return;
    if (m_selected.size() == m_words.count()) {
        setSelection({});
        return;
    }
    QStringList ids;
    for (const RuzezonWordRow &row : m_words.items()) {
        if (!ids.contains(row.id()))
            ids.append(row.id());
    }
    setSelection(std::move(ids));
}

QCoro::Task<bool> CustomWordbookManageWordsController::deleteSingleWord(RuzezonWordRow word)
{
    const QString text = u"已删除单词 \""_qs + word.word() + u"\""_qs;
    const QStringList ids{word.id()};
    const bool removed = co_await removeWords(ids, text);
    co_return removed;
}

QCoro::Task<bool> CustomWordbookManageWordsController::deleteSelectedWords()
{
    if (m_selected.isEmpty()) {
        ToastUtils::showInfo(QStringLiteral("请先选择要删除的单词"));
        co_return false;
    }
    const QStringList ids = m_selected;
    const QString text = u"已删除 "_qs + QString::number(ids.size()) + u" 个单词"_qs;
    const bool removed = co_await removeWords(ids, text);
    co_return removed;
}

QCoro::Task<bool> CustomWordbookManageWordsController::removeWords(QStringList ids, QString successText)
{
    if (!m_book)
        co_return false;
    const CustomWordbookService service(m_http);
    QPointer self = this;
    const RemoveWordsFromWordbookRequest request{m_book->id, ids};
    const ApiResult<Ack> answer = co_await service.removeWordsFromWordbook(request);
    if (!self)
        co_return false;
    manageWordsLog(u"删除单词响应: code="_qs + answer.codeText() + u", message="_qs + answer.message());
    if (!answer.answered()) {
        ToastUtils::showError(u"删除单词失败: "_qs + answer.failureText(QString()));
        co_return false;
    }
    if (!answer.ok()) {
        ToastUtils::showError(QStringLiteral("删除失败，请稍后重试"));
        co_return false;
    }
    if (!answer.isSuccess()) {
        ToastUtils::showError(answer.message().isEmpty() ? QStringLiteral("删除失败") : answer.message());
        co_return false;
    }
    const QSet<QString> gone(ids.cbegin(), ids.cend());
    QList<RuzezonWordRow> kept = m_words.items();
    const qsizetype before = kept.size();
    kept.removeIf([&gone](const RuzezonWordRow &row) { return gone.contains(row.id()); });
    manageWordsLog(u"删除前单词数: "_qs + QString::number(before) + u", 删除后: "_qs + QString::number(kept.size()));
    if (kept.size() != before)
        m_words.setItems(std::move(kept));
    decreaseWordCount(ids.size());
    QStringList selected = m_selected;
    selected.removeIf([&gone](const QString &id) { return gone.contains(id); });
    setSelection(std::move(selected));
    ToastUtils::showSuccess(successText);
    co_await ensurePublicWordCountLimit();
    if (!self)
        co_return true;
    refreshMyVocabularyPage();
    co_return true;
}

void CustomWordbookManageWordsController::decreaseWordCount(qint64 count)
{
    if (count > 0)
        setTotalWordCount(std::max<qint64>(0, totalWordCount() - count));
}

QCoro::Task<> CustomWordbookManageWordsController::ensurePublicWordCountLimit()
{
    if (!m_isPublic || !m_countKnown || totalWordCount() >= publicMinimumWords || m_isAdjustingVisibility)
        co_return;
    m_isAdjustingVisibility = true;
    const CustomWordbookService service(m_http);
    UpdateWordbookRequest request;
    request.wordbookId = m_book->id;
    request.isPublic = 0;
    QPointer self = this;
    const ApiResult<Ack> answer = co_await service.updateWordbook(request);
    if (!self)
        co_return;
    if (answer.isSuccess()) {
        m_isPublic = false;
        ToastUtils::showInfo(u"词书单词数少于"_qs + QString::number(publicMinimumWords) + u"个，已自动切换为私有"_qs);
    } else if (!answer.answered()) {
        manageWordsLog(u"自动调整可见性失败: "_qs + answer.failureText(QString()));
    } else {
        manageWordsLog(answer.message().isEmpty() ? QStringLiteral("自动调整可见性失败") : answer.message());
    }
    m_isAdjustingVisibility = false;
}

void CustomWordbookManageWordsController::refreshMyVocabularyPage()
{
    if (CustomWordbookController *books = Registry::instance().find<CustomWordbookController>()) {
        books->loadMyCustomWordbooks();
        return;
    }
    manageWordsLog(QStringLiteral("CustomWordbookController 未注册，跳过刷新"));
}

void CustomWordbookManageWordsController::clearWordData()
{
    m_pager.reset();
    Q_EMIT pagingChanged();
    m_words.clear();
    setSelection({});
    setIsSelectionMode(false);
    setTotalWordCount(0);
    m_countKnown = false;
    setTotalPages(1);
    setSearchText(QString());
    m_keyword.reset();
    hideLoading();
}
