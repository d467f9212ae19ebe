#include "listening_books.h"

#include "base/base_controller.h"
#include "modules/listening_training/listening_training_service.h"
#include "widgets/toast_utils.h"

namespace {
const QString booksFailed = QStringLiteral("加载词书失败，请稍后重试");
} // namespace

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
    std::optional<QList<UserWordbook>> books;
    if (service)
        books = co_await service->getUserWordbooks();
    if (!self || m_closed || !m_loads.isCurrent(ticket))
        co_return;
    if (!books) {
        // The books shown before stay; the page offers the load again.
        Listening::log(service ? u"加载词书失败"_qs : u"加载词书失败: 没有听力训练服务"_qs);
        ToastUtils::showError(booksFailed);
        setFailure(booksFailed);
        m_host->hideLoading();
        co_return;
    }
    setFailure({});
    // The choice stays; the page shows it only while the list holds it.
    m_books.setItems(*books);
    if (books->isEmpty())
        ToastUtils::showInfo(QStringLiteral("您还没有添加任何词书，请先添加词书后再进行听力训练"));
    m_host->hideLoading();
}

void ListeningBooks::select(const UserWordbook &book)
{
    setSelected(book);
    Listening::log(u"选择词书: " + book.toString());
}

void ListeningBooks::setQuestionType(ListeningQuestionType type)
{
    if (m_questionType != type) {
        m_questionType = type;
        Q_EMIT changed();
    }
    Listening::log(u"题目类型: " + Listening::text(type));
}

void ListeningBooks::setDataSource(int source)
{
    const DataSourceType chosen = source == int(DataSourceType::review) ? DataSourceType::review
                                                                         : DataSourceType::newWords;
    if (m_dataSource != chosen) {
        m_dataSource = chosen;
        Q_EMIT changed();
    }
    Listening::log(u"数据源: DataSourceType." + DataSources::name(chosen));
}

void ListeningBooks::clear()
{
    Listening::log(QStringLiteral("退出登录，清空训练数据"));
    m_loads.drop();
    if (m_host->isLoading())
        m_host->hideLoading();
    m_books.setItems({});
    setSelected(std::nullopt);
    setFailure({});
}

void ListeningBooks::close()
{
    m_closed = true;
    m_loads.drop();
}

void ListeningBooks::setSelected(std::optional<UserWordbook> book)
{
    const bool same = m_selected.has_value() == book.has_value()
        && (!book || (m_selected->id == book->id && m_selected->title == book->title));
    m_selected = std::move(book);
    if (!same)
        Q_EMIT changed();
}

void ListeningBooks::setFailure(const QString &failure)
{
    if (m_failure == failure)
        return;
    m_failure = failure;
    Q_EMIT changed();
}
