/*
 * Holds the state of the listening pages and ties it to the word-book service, speech and the
 * login state. Book loads start in onReady, on login, on a change of user info and on refresh;
 * each takes a ticket from m_loads, and only the newest may write its result. Values change
 * through setters whose signals are partly relayed to stateChanged for the derived properties.
 * Logout and closing drop the tickets, so a load still waiting finds itself outdated when it
 * resumes.
 */
#include "listening_training_controller.h"

#include "base/session/auth_service.h"
#include "base/session/user_manager.h"
#include "speech/speech_port.h"
#include "framework/registry.h"
#include "logging/log_utils.h"
#include "modules/listening_training/listening_training_service.h"
#include "widgets/toast_utils.h"


namespace {
const QString listeningControllerTag = QStringLiteral("ListeningTrainingController");
} // namespace

void ListeningTrainingController::log(const QString &message)
{
    LogUtils::printLog(listeningControllerTag, message);
}

// Members are initialized in the order the header declares them: m_speech reads m_parts and
// m_audio reads m_speech, so that order must stay. The initializers read m_parts because parts has
// been moved from.
ListeningTrainingController::ListeningTrainingController(ListeningTrainingParts parts, QObject *parent)
    : OptimizedBaseController(parent),
      m_parts(std::move(parts)),
      m_speech(m_parts.speech ? m_parts.speech : SpeechPort::app()),
      m_audio(new LearningAudioScheduler(m_speech, this)),
      m_service(m_parts.service ? m_parts.service : Registry::instance().find<ListeningTrainingService>())
{
    // Derived properties such as canSubmitAnswer and canRetry notify through stateChanged alone,
    // so the signal of a further value they read has to be added to this list.
    for (auto signal : {&ListeningTrainingController::selectedWordbookChanged,
                        &ListeningTrainingController::currentSessionChanged,
                        &ListeningTrainingController::currentQuestionChanged,
                        &ListeningTrainingController::answerStatusChanged,
                        &ListeningTrainingController::inputModeChanged,
                        &ListeningTrainingController::currentQuestionIndexChanged,
                        &ListeningTrainingController::currentAnswerChanged,
                        &ListeningTrainingController::isAnsweredChanged})
        connect(this, signal, this, &ListeningTrainingController::stateChanged);
    // canStartTraining also depends on whether the list is empty.
    connect(&m_userWordbooks, &ListModelBase::countChanged, this, &ListeningTrainingController::stateChanged);
}

ListeningTrainingController::~ListeningTrainingController() = default;

// Null once the service is destroyed, since m_service is a QPointer.
ListeningTrainingService *ListeningTrainingController::service() const
{
    return m_service;
}

// --- lifecycle -------------------------------------------------------------

void ListeningTrainingController::onInit()
{
    OptimizedBaseController::onInit();
    log(QStringLiteral("onInit: Controller initialized"));
    if (AuthService *auth = AuthService::to()) {
        // Covers a login or logout during the controller's life; the load in onReady covers the
        // state at the start.
        watch(auth, &AuthService::isLoggedInChanged, [this, auth] {
            if (auth->isLoggedInValue()) {
                // A QCoro task starts running at the call and goes on after this handle is
                // destroyed, so nothing here waits for the load.
                const QCoro::Task<> loading = loadUserWordbooks();
                Q_UNUSED(loading)
            } else {
                clearTrainingData();
            }
        });
    }
    if (UserManager *users = UserManager::instance()) {
        watch(users, &UserManager::userInfoChanged, [this] {
            const QCoro::Task<> loading = loadUserWordbooks();
            Q_UNUSED(loading)
        });
    }
}

void ListeningTrainingController::onReady()
{
    OptimizedBaseController::onReady();
    log(QStringLiteral("onReady: Controller is ready"));
    const QCoro::Task<> loading = loadUserWordbooks();
    Q_UNUSED(loading)
}

void ListeningTrainingController::onClose()
{
    // Set before anything is stopped, so a load that resumes while the object still exists sees it
    // and leaves.
    m_isDisposed = true;
    cancelPlays();
    m_audio->close();
    m_plays.drop();
    m_loads.drop();
    m_starts.drop();
    const QCoro::Task<> stopping = m_speech->stop();
    Q_UNUSED(stopping)
    OptimizedBaseController::onClose();
}

// --- word books and choices ------------------------------------------------

QCoro::Task<> ListeningTrainingController::loadUserWordbooks()
{
    // Outdates a load already under way: if a login comes during the first load, both run on, but
    // only the second fills the list.
    const NewestWins::Ticket ticket = m_loads.next();
    showLoading(QStringLiteral("加载词书中..."));
    // The controller may be destroyed during the co_await, so the coroutine keeps its own guard on
    // the stack.
    QPointer self = this;
    QPointer<ListeningTrainingService> service = m_service;
    QList<UserWordbook> books;
    if (service)
        books = co_await service->getUserWordbooks();
    // self must be tested first, because the other two tests read members. An outdated load leaves
    // without hiding the loading indicator, which is then up to the newer load or
    // clearTrainingData.
    if (!self || m_isDisposed || !m_loads.isCurrent(ticket))
        co_return;
    // The choice stays; the page shows it only while the list holds it.
    m_userWordbooks.setItems(books);
    if (books.isEmpty())
        ToastUtils::showInfo(QStringLiteral("您还没有添加任何词书，请先添加词书后再进行听力训练"));
    hideLoading();
}

void ListeningTrainingController::refreshWordbooks()
{
    log(QStringLiteral("刷新词书列表"));
    const QCoro::Task<> loading = loadUserWordbooks();
    Q_UNUSED(loading)
}

void ListeningTrainingController::selectWordbook(const UserWordbook &book)
{
    setSelectedWordbook(book);
    log(u"选择词书: " + book.toString());
}

void ListeningTrainingController::setQuestionType(Listening::ListeningQuestionType type)
{
    storeQuestionType(type);
    log(u"题目类型: " + Listening::text(type));
}

void ListeningTrainingController::setDataSource(int source)
{
    // A number other than the review value falls back to new words, so 7 or -1 is never stored.
    const DataSourceType chosen = source == int(DataSourceType::review) ? DataSourceType::review
                                                                         : DataSourceType::newWords;
    storeDataSource(int(chosen));
    log(u"数据源: DataSourceType." + DataSources::name(chosen));
}

void ListeningTrainingController::clearTrainingData()
{
    log(QStringLiteral("退出登录，清空训练数据"));
    // Dropped before the clearing, so that a load still waiting cannot fill the list again for a
    // user who has left.
    m_loads.drop();
    m_starts.drop();
    cancelPlays();
    m_plays.drop();
    // The load dropped above will not reach its own hideLoading, so the indicator is hidden here.
    if (isLoading())
        hideLoading();
    m_userWordbooks.setItems({});
    setSelectedWordbook(std::nullopt);
    setCurrentSession(std::nullopt);
    setCurrentQuestion(std::nullopt);
    setAnswerStatus(std::nullopt);
    m_run.restart(0);
    setCurrentQuestionIndex(0);
    setPlayCount(0);
    setCurrentAnswer(QString());
    setIsAnswered(false);
    setShowWordDetails(false);
}

// --- values for QML --------------------------------------------------------

void ListeningTrainingController::setSelectedWordbook(std::optional<UserWordbook> book)
{
    // Equal has_value on both sides and a set book make the dereferences valid. Only id and title
    // count: a book that differs elsewhere is stored without a signal.
    const bool same = m_selectedWordbook.has_value() == book.has_value()
        && (!book || (m_selectedWordbook->id == book->id && m_selectedWordbook->title == book->title));
    m_selectedWordbook = std::move(book);
    if (!same)
        Q_EMIT selectedWordbookChanged();
}

void ListeningTrainingController::setCurrentSession(std::optional<ListeningTrainingSession> session)
{
    // No comparison here, so each call signals, even null over null, and readers of accuracy and
    // progress evaluate again.
    m_currentSession = std::move(session);
    Q_EMIT currentSessionChanged();
}

void ListeningTrainingController::setCurrentQuestion(std::optional<ListeningQuestion> question)
{
    // Compared before the move, which replaces the old value; the signal follows the store, so its
    // receivers read the new question.
    const bool same = m_currentQuestion == question;
    m_currentQuestion = std::move(question);
    if (!same)
        Q_EMIT currentQuestionChanged();
}

void ListeningTrainingController::setAnswerStatus(std::optional<ListeningAnswerStatus> status)
{
    if (m_answerStatus == status)
        return;
    m_answerStatus = status;
    Q_EMIT answerStatusChanged();
}

// An empty optional becomes an invalid QVariant, and a set one a copy, so a change to the returned
// value does not reach the controller. The three functions below work alike.
QVariant ListeningTrainingController::selectedWordbookValue() const
{
    return m_selectedWordbook ? QVariant::fromValue(*m_selectedWordbook) : QVariant();
}

QVariant ListeningTrainingController::currentSessionValue() const
{
    return m_currentSession ? QVariant::fromValue(*m_currentSession) : QVariant();
}

QVariant ListeningTrainingController::currentQuestionValue() const
{
    return m_currentQuestion ? QVariant::fromValue(*m_currentQuestion) : QVariant();
}

QVariant ListeningTrainingController::answerStatusValue() const
{
    return m_answerStatus ? QVariant::fromValue(*m_answerStatus) : QVariant();
}
