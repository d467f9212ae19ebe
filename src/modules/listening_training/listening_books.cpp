/*
 * Loads the learner's wordbooks, holds the choice of book, question type and data source, and
 * turns that choice into a training session. Loading and starting draw tickets from separate
 * sequences, so a newer request outdates only earlier ones of its own kind, while clear and close
 * outdate both. After each await, the object, the closed flag and the ticket are checked before
 * any member is used. Each of the two also has its own failure text, so one can fail without
 * marking the other.
 */
#include "listening_books.h"

#include "base/base_controller.h"
#include "modules/listening_training/listening_training_service.h"
#include "widgets/toast_utils.h"

namespace {
const QString booksFailed = QStringLiteral("加载词书失败，请稍后重试");
const QString startFailed = QStringLiteral("开始训练失败，请稍后重试");
} // namespace

// The host is used without a null check in load, start, fail and clear, so it must be given and
// must live as long as these can run.
ListeningBooks::ListeningBooks(QPointer<ListeningTrainingService> service, BaseController *host, QObject *parent)
    : QObject(parent), m_service(std::move(service)), m_host(host)
{
}

QCoro::Task<> ListeningBooks::load()
{
    const NewestWins::Ticket ticket = m_loads.next();
    m_host->showLoading(QStringLiteral("加载词书中..."));
    QPointer self = this;
    QPointer<ListeningTrainingService> service = m_service;
    // Unset means no service or a failed request; an empty list is a success that only earns a
    // hint to add a book.
    std::optional<QList<UserWordbook>> books;
    if (service)
        books = co_await service->getUserWordbooks();
    // An outdated run leaves without hiding the loading, because by then it belongs to a newer run
    // or clear has already hidden it.
    if (!self || m_closed || !m_loads.isCurrent(ticket))
        co_return;
    if (!books) {
        // The books shown before stay; the page offers the load again.
        fail(m_failure, booksFailed, service);
        co_return;
    }
    setFailure(m_failure, {});
    // The choice stays; the page shows it only while the list holds it.
    m_books.setItems(*books);
    if (books->isEmpty())
        ToastUtils::showInfo(QStringLiteral("您还没有添加任何词书，请先添加词书后再进行听力训练"));
    m_host->hideLoading();
}

QCoro::Task<> ListeningBooks::start(std::function<void(ListeningTrainingSession)> begin)
{
    if (!m_selected) {
        ToastUtils::showInfo(QStringLiteral("请先选择词书"));
        co_return;
    }
    const NewestWins::Ticket ticket = m_starts.next();
    m_host->showLoading(QStringLiteral("加载单词中..."));
    // The choices are copied before the await, so the session matches what was chosen when the
    // start was asked for, even if the learner picks another book meanwhile.
    const bool review = m_dataSource == DataSourceType::review;
    const UserWordbook book = *m_selected;
    const ListeningQuestionType type = m_questionType;
    QPointer self = this;
    QPointer<ListeningTrainingService> service = m_service;
    std::optional<QList<ListeningQuestion>> questions;
    if (service)
        questions = co_await service->generateQuestionsFromLearningWords(book.id, type, review);
    if (!self || m_closed || !m_starts.isCurrent(ticket))
        co_return;
    // The service is tested again because it can be destroyed during the await, and createSession
    // needs it.
    if (!service || !questions) {
        // Words that could not be had are not "nothing to train".
        fail(m_startFailure, startFailed, service);
        co_return;
    }
    setFailure(m_startFailure, {});
    // The hint names the source that came back empty and suggests the other: with review set it
    // reports no review words and points to new ones.
    if (questions->isEmpty()) {
        ToastUtils::showInfo(u"该词书暂无" + (review ? u"待复习单词"_qs : u"每日学习单词"_qs)
                             + u"，请选择其他词书或切换到" + (review ? u"新学词"_qs : u"复习词"_qs) + u"模式");
        m_host->hideLoading();
        co_return;
    }
    begin(service->createSession(book.id, book.title, type, *questions));
    m_host->hideLoading();
}

// A changed choice makes an earlier start's failure old news.
void ListeningBooks::select(const UserWordbook &book)
{
    setSelected(book);
    setFailure(m_startFailure, {});
    Listening::log(u"选择词书: " + book.toString());
}

void ListeningBooks::setQuestionType(ListeningQuestionType type)
{
    // Choosing the same type again emits nothing for the type but still clears an earlier start
    // failure below.
    if (m_questionType != type) {
        m_questionType = type;
        Q_EMIT changed();
    }
    setFailure(m_startFailure, {});
    Listening::log(u"题目类型: " + Listening::text(type));
}

void ListeningBooks::setDataSource(int source)
{
    // Only the exact value of review selects review; any other number falls back to new words.
    const DataSourceType chosen = source == int(DataSourceType::review) ? DataSourceType::review
                                                                         : DataSourceType::newWords;
    if (m_dataSource != chosen) {
        m_dataSource = chosen;
        Q_EMIT changed();
    }
    setFailure(m_startFailure, {});
    Listening::log(u"数据源: DataSourceType." + DataSources::name(chosen));
}

void ListeningBooks::clear()
{
    Listening::log(QStringLiteral("退出登录，清空训练数据"));
    // Tickets are dropped before the list is emptied, so an answer still on its way cannot fill it
    // again after the logout. The question type and data source stay as chosen.
    m_loads.drop();
    m_starts.drop();
    if (m_host->isLoading())
        m_host->hideLoading();
    m_books.setItems({});
    setSelected(std::nullopt);
    setFailure(m_failure, {});
    setFailure(m_startFailure, {});
}

void ListeningBooks::close()
{
    // The flag lasts, whereas drop outdates only the tickets handed out so far: a load begun after
    // this would hold a current ticket and still be stopped by the flag.
    m_closed = true;
    m_loads.drop();
    m_starts.drop();
}

void ListeningBooks::setSelected(std::optional<UserWordbook> book)
{
    // Same means both unset, or both set with equal id and title. It is worked out before the move
    // below replaces the old choice; the new value is stored either way.
    const bool same = m_selected.has_value() == book.has_value()
        && (!book || (m_selected->id == book->id && m_selected->title == book->title));
    m_selected = std::move(book);
    if (!same)
        Q_EMIT changed();
}

void ListeningBooks::fail(QString &failure, const QString &text, bool hadService)
{
    // Callers pass their QPointer as hadService, so a service destroyed during the request is
    // logged as no service.
    Listening::log(text + (hadService ? u"（请求失败）"_qs : u"（没有听力训练服务）"_qs));
    ToastUtils::showError(text);
    setFailure(failure, text);
    m_host->hideLoading();
}

void ListeningBooks::setFailure(QString &failure, const QString &text)
{
    // Equal text emits nothing, so the setters can clear a failure on each choice without needless
    // updates.
    if (failure == text)
        return;
    failure = text;
    Q_EMIT changed();
}
