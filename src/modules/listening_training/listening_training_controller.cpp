// The route's face over its parts: values QML reads (absent ones as null)
// and the operations its pages call, each the part's own.
#include "listening_training_controller.h"

#include "base/session/auth_service.h"
#include "base/session/user_manager.h"
#include "framework/registry.h"
#include "modules/listening_training/listening_books.h"
#include "modules/listening_training/listening_training_service.h"
#include "speech/speech_port.h"

namespace {
// The QVariant holds a copy, so QML keeps a snapshot that later changes do not touch; it reads the
// property again when the notify signal comes.
template<typename T>
QVariant valueOr(const std::optional<T> &value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}
} // namespace

ListeningTrainingController::ListeningTrainingController(ListeningTrainingParts parts, QObject *parent)
    : OptimizedBaseController(parent)
{
    // Both parts get the same service, the given one or else the registry's. They are children of
    // this controller and are deleted with it.
    const QPointer<ListeningTrainingService> service =
        parts.service ? parts.service : Registry::instance().find<ListeningTrainingService>();
    m_books = new ListeningBooks(service, this, this);
    m_dictation = new ListeningDictation(service, parts.speech ? parts.speech : SpeechPort::app(),
                                         std::move(parts.showSummary), std::move(parts.leaveTraining), this);
    using D = ListeningDictation;
    using C = ListeningTrainingController;
    // The parts' signals are gathered into the three that the properties name as their notify
    // signals. A property that reads new state from a part needs that state's signal connected
    // here, or QML keeps the old value.
    connect(m_books, &ListeningBooks::changed, this, &C::choicesChanged);
    connect(m_dictation, &D::inputModeChanged, this, &C::choicesChanged);
    connect(m_dictation, &D::showWordDetailsChanged, this, &C::choicesChanged);
    connect(m_dictation, &D::sessionChanged, this, &C::questionChanged);
    connect(m_dictation, &D::answerChanged, this, &C::answerChanged);
    // This covers isAnswered too, because the dictation sends verdictChanged whenever the flag
    // moves.
    connect(m_dictation, &D::verdictChanged, this, &C::answerChanged);
    connect(m_dictation, &D::focusRequested, this, &C::answerFocusRequested);
    // Each of the three also counts as a change of the view: a new question sends questionChanged
    // and then viewChanged.
    for (auto signal : {&C::choicesChanged, &C::questionChanged, &C::answerChanged})
        connect(this, signal, this, &C::viewChanged);
    // The list reports its own rows and not through changed(), yet canStart() depends on whether
    // it is empty.
    connect(&m_books->model(), &ListModelBase::countChanged, this, &C::viewChanged);
}

ListeningTrainingController::~ListeningTrainingController() = default;

void ListeningTrainingController::onInit()
{
    OptimizedBaseController::onInit();
    Listening::log(QStringLiteral("onInit: Controller initialized"));
    if (AuthService *auth = AuthService::to()) {
        watch(auth, &AuthService::isLoggedInChanged, [this, auth] {
            if (auth->isLoggedInValue()) {
                const QCoro::Task<> loading = m_books->load();
                Q_UNUSED(loading)
            } else {
                // Signing out ends the running dictation as well as emptying the books, so nothing
                // of one learner is left for the next.
                m_dictation->clear();
                m_books->clear();
            }
        });
    }
    if (UserManager *users = UserManager::instance()) {
        // This load may overlap one begun by a sign-in or by onReady(). That needs no guard here,
        // because the newest load wins in ListeningBooks.
        watch(users, &UserManager::userInfoChanged, [this] {
            const QCoro::Task<> loading = m_books->load();
            Q_UNUSED(loading)
        });
    }
}

void ListeningTrainingController::onReady()
{
    OptimizedBaseController::onReady();
    Listening::log(QStringLiteral("onReady: Controller is ready"));
    const QCoro::Task<> loading = m_books->load();
    Q_UNUSED(loading)
}

void ListeningTrainingController::onClose()
{
    // The parts are closed before the base class. They still exist afterwards, but what the
    // dictation was waiting for no longer takes effect.
    m_books->close();
    m_dictation->close();
    OptimizedBaseController::onClose();
}

// --- values for QML --------------------------------------------------------

ListModelBase *ListeningTrainingController::userWordbookModel() const
{
    // The model is a member of the books part, so its address stays the same for the controller's
    // life and the property can be CONSTANT.
    return &m_books->model();
}

QVariant ListeningTrainingController::selectedWordbookValue() const
{
    return valueOr(m_books->selected());
}

Listening::ListeningQuestionType ListeningTrainingController::questionType() const
{
    return m_books->questionType();
}

int ListeningTrainingController::dataSource() const
{
    return m_books->dataSource();
}

QVariant ListeningTrainingController::currentSessionValue() const
{
    return valueOr(m_dictation->session());
}

QVariant ListeningTrainingController::currentQuestionValue() const
{
    return valueOr(m_dictation->question());
}

QVariant ListeningTrainingController::answerStatusValue() const
{
    return valueOr(m_dictation->status());
}

ListeningTrainingView ListeningTrainingController::view() const
{
    // Put together from both parts at each read and not stored, so a binding is only as fresh as
    // the last viewChanged.
    return ListeningTrainingView::of(*m_books, *m_dictation);
}

// --- operations ------------------------------------------------------------

void ListeningTrainingController::refreshWordbooks()
{
    Listening::log(QStringLiteral("刷新词书列表"));
    const QCoro::Task<> loading = m_books->load();
    Q_UNUSED(loading)
}

void ListeningTrainingController::selectWordbook(const UserWordbook &book)
{
    m_books->select(book);
}

void ListeningTrainingController::setQuestionType(Listening::ListeningQuestionType type)
{
    m_books->setQuestionType(type);
}

void ListeningTrainingController::setDataSource(int source)
{
    m_books->setDataSource(source);
}

QCoro::Task<> ListeningTrainingController::runStart()
{
    // The parts go with the controller: `begin` runs only while it stands.
    return m_books->start([dictation = m_dictation](ListeningTrainingSession session) {
        // begin() sets the session and the first question before it returns, so both are there
        // when the start page, which awaits this task, opens the training page.
        dictation->begin(std::move(session));
    });
}
