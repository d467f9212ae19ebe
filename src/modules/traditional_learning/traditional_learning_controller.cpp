/*
 * Builds the parts of one learning session, wires their signals to the page's properties, and
 * starts and ends the session. A change in a part travels through one of the controller's own
 * signals and finally reaches viewChanged, so the page reads its view again whichever part moved.
 * The parts are children of the controller, which therefore owns them through Qt's parent link.
 * Closing depends on order, because answers must be handed over for saving before the data is
 * cleared.
 */
#include "traditional_learning_controller.h"

#include "speech/speech_port.h"
#include "modules/traditional_learning/traditional_learning_answers.h"
#include "modules/traditional_learning/traditional_learning_audio_scheduling.h"
#include "modules/traditional_learning/traditional_learning_audio_service.h"
#include "modules/traditional_learning/traditional_learning_data_service.h"
#include "modules/traditional_learning/traditional_learning_session.h"

TraditionalLearningController::TraditionalLearningController(std::optional<QString> bookId, bool isReviewMode,
    int dailyGoal, HttpUtils *http, std::shared_ptr<SpeechPort> speech)
    : m_dailyGoal(dailyGoal)
{
    // Settled once here, so that the audio, data and answer parts share the same port.
    if (!speech)
        speech = SpeechPort::app();
    m_audioService = new TraditionalLearningAudioService(speech, this);
    m_dataService = new TraditionalLearningDataService(http, speech, this);
    m_audioPreloader = new TraditionalLearningAudioPreloader(m_audioService, this);
    m_fastSwitchManager = new TraditionalLearningFastSwitchManager(m_audioService, m_audioPreloader, this);
    m_answers = new TraditionalLearningAnswers(m_dataService, speech, bookId, this);
    // Made last, because it takes pointers to four parts that must already exist.
    m_session = new TraditionalLearningSession(
        bookId, dailyGoal, {m_dataService, m_answers, m_audioService, m_fastSwitchManager}, this);
    m_dataService->setIsReviewMode(isReviewMode);

    using Session = TraditionalLearningSession;
    connect(m_session, &Session::loadingChanged, this, [this] { setIsLoading(m_session->loading()); });
    connect(m_answers, &TraditionalLearningAnswers::changed, this, &TraditionalLearningController::answerStateChanged);
    connect(m_session, &Session::emptyReasonChanged, this, &TraditionalLearningController::emptyReasonChanged);
    connect(m_session, &Session::savingRecordsChanged, this, &TraditionalLearningController::savingRecordsChanged);
    const auto questionViewFollows = [this](auto *source, auto signal) {
        connect(source, signal, this, &TraditionalLearningController::questionViewChanged);
    };
    questionViewFollows(m_session, &Session::currentIndexChanged);
    questionViewFollows(m_session, &Session::questionsChanged);
    questionViewFollows(m_dataService, &TraditionalLearningDataService::learningWordsChanged);
    const auto viewFollows = [this](auto *source, auto signal) {
        connect(source, signal, this, &TraditionalLearningController::viewChanged);
    };
    // The controller's own signals are sources here too: a new index raises questionViewChanged,
    // which in turn raises viewChanged, so the index needs no direct link to the view.
    viewFollows(this, &BaseController::isLoadingChanged);
    viewFollows(this, &TraditionalLearningController::emptyReasonChanged);
    viewFollows(m_session, &Session::showCompletionChanged);
    viewFollows(this, &TraditionalLearningController::questionViewChanged);
    viewFollows(this, &TraditionalLearningController::answerStateChanged);
}

TraditionalLearningController::~TraditionalLearningController() = default;

void TraditionalLearningController::onInit()
{
    BaseController::onInit();
    m_session->start();
}

void TraditionalLearningController::onClose()
{
    m_session->dispose();
    stopResultPageIndexListener();
    // Must run before clearAllData, which empties the lists of answers. The session is disposed of
    // first, and the answers part only after its save has begun.
    m_answers->saveOnLeaving();
    m_audioService->stopAudio();
    m_audioService->dispose();
    m_answers->dispose();
    m_dataService->clearAllData();
    BaseController::onClose();
}
