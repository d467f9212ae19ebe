/*
 * Assembles a progressive session from its parts and ties them to the page's life. The constructor
 * fills in absent parts and connects the session's signals to the answers, so the session need not
 * know that part. onInit() starts the session; onClose() shuts the parts down before the base
 * class closes.
 */
#include "progressive_learning_controller.h"

#include "speech/speech_port.h"
#include "modules/progressive_learning/progressive_learning_audio_service.h"
#include "modules/progressive_learning/progressive_learning_data_service.h"
#include "modules/progressive_learning/progressive_matching_helper.h"

ProgressiveLearningController::ProgressiveLearningController(bool isReviewMode, QString vocabularyBookId, Parts parts)
{
    // Settled once here, so audio, session and answers share the same port.
    std::shared_ptr<SpeechPort> speech = parts.speech ? std::move(parts.speech) : SpeechPort::app();
    QRandomGenerator *random = parts.random ? parts.random : QRandomGenerator::global();
    LearningSlash::Confirmation confirm = parts.confirmSlash
        ? std::move(parts.confirmSlash)
        : LearningSlash::Confirmation(&LearningSlash::askWithDialog);
    m_audio = new ProgressiveLearningAudioService(speech, this);
    m_data = new ProgressiveLearningDataService(parts.http, random, this);
    // The order matters: the session is handed the data and audio parts, and the answers need the
    // session.
    m_session = new Session(isReviewMode, std::move(vocabularyBookId),
        {parts.http, speech, std::move(confirm), m_data, m_audio}, this);
    m_answers = new Answers(m_session, m_audio, speech, random, this);
    // The session only says what it wants; the answers part follows it.
    connect(m_session, &Session::answersCleared, m_answers, &Answers::clear);
    connect(m_session, &Session::questionWanted, m_answers, &Answers::prepareQuestion);
    connect(m_session, &Session::matchingWanted, m_answers,
        [this](const ProgressiveGroupPtr &group) { m_answers->matchingHelper()->prepareGame(*group); });
    connectView();
}

ProgressiveLearningController::~ProgressiveLearningController() = default;

void ProgressiveLearningController::onInit()
{
    BaseController::onInit();
    m_session->start();
}

void ProgressiveLearningController::onClose()
{
    // Both parts are disposed first, so a callback arriving during the rest of the close finds
    // them closed.
    m_session->dispose();
    m_answers->dispose();
    Session::guarded("ProgressiveLearningController.onClose", [this] {
        // Stopped while the scheduler is still open, then closed for good.
        m_audio->stopAudio();
        m_audio->dispose();
        m_session->leave();
        // The parts' and helpers' pauses go with the page too.
        for (ClockTimer *timer : findChildren<ClockTimer *>())
            delete timer;
    });
    BaseController::onClose();
}
