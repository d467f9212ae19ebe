#pragma once

#include "base/base_controller.h"
#include "domain/learning/quiz_run.h"
#include "framework/list_model.h"
#include "framework/newest_wins.h"
#include "framework/property.h"
#include "modules/pronunciation/pronunciation_models.h"

#include <QCoroTask>
#include <QPointer>
#include <QRandomGenerator>
#include <QStringList>

#include <coroutine>
#include <memory>
#include <optional>

class AssetPlayer;
class PronunciationService;
class SpeechPort;

// The one controller of the pronunciation course: its content, the tab,
// the rule filters and the expanded card, the sounds (syllables and letters
// from the shipped recordings, syllables spoken when none plays, the whole
// table in turn) and the quiz with its score. The home page's three tabs,
// the rule detail page and the three single-tab routes all read it.
//
// Sound: one sound at a time. Every start and every stop takes a new sound
// ticket, so the end of a clip or a speech that was stopped or replaced
// changes nothing; a play-all run holds a run ticket of its own, and any stop
// (the play-all button, a tap on a syllable or a letter, `stopAudio`) ends the
// run: it plays nothing more and leaves the values to whoever stopped it.
class PronunciationController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")
    Q_PROPERTY(ListModelBase *combinations READ combinationsModel CONSTANT)
    Q_PROPERTY(ListModelBase *rules READ rulesModel CONSTANT)
    Q_PROPERTY(ListModelBase *filteredRules READ filteredRulesModel CONSTANT)
    Q_PROPERTY(ListModelBase *practiceQuestions READ questionsModel CONSTANT)
    QY_READONLY_PROPERTY(int, currentTab, setCurrentTab, 0)
    // -1: every category; else a RuleCategory.
    QY_READONLY_PROPERTY(int, selectedRuleCategory, setSelectedRuleCategory, allCategories)
    QY_READONLY_PROPERTY(int, selectedDifficulty, setSelectedDifficulty, 0)
    QY_READONLY_PROPERTY(PracticeProgress, practiceProgress, setPracticeProgress)
    // Meaningful while `hasCurrentQuestion`; none means the quiz is finished.
    QY_READONLY_PROPERTY(PronunciationQuestion, currentQuestion, setCurrentQuestion)
    QY_READONLY_PROPERTY(bool, hasCurrentQuestion, setHasCurrentQuestion, false)
    // Empty: none.
    QY_READONLY_PROPERTY(QString, selectedAnswer, setSelectedAnswer)
    QY_READONLY_PROPERTY(QString, expandedRuleId, setExpandedRuleId)
    QY_READONLY_PROPERTY(bool, showResult, setShowResult, false)
    QY_READONLY_PROPERTY(bool, isPlayingAudio, setIsPlayingAudio, false)
    QY_READONLY_PROPERTY(QString, currentPlayingText, setCurrentPlayingText)
    QY_READONLY_PROPERTY(bool, isPlayingAll, setIsPlayingAll, false)
    QY_READONLY_PROPERTY(int, currentPlayingIndex, setCurrentPlayingIndex, 0)
    // The syllables play-all runs through.
    QY_READONLY_PROPERTY(int, playAllCount, setPlayAllCount, 0)
    // The syllable table: the consonants and the vowels in the order they
    // first occur in `combinations`.
    QY_READONLY_PROPERTY(QStringList, tableRows, setTableRows)
    QY_READONLY_PROPERTY(QStringList, tableColumns, setTableColumns)

public:
    static constexpr int allCategories = -1;
    static constexpr qint64 speechPollMs = 100;
    static constexpr int speechPolls = 20;
    static constexpr qint64 speechTimeoutMs = 30'000;
    static constexpr qint64 playAllPauseMs = 300;
    static constexpr qint64 submitDelayMs = 200;
    static constexpr qint64 resultStepMs = 2000;

    // Over the shipped clips and the app-wide speech.
    explicit PronunciationController(QObject *parent = nullptr);
    // The quiz's option order is drawn with `random` (the global generator when none).
    PronunciationController(std::unique_ptr<AssetPlayer> player, std::shared_ptr<SpeechPort> speech,
                            QRandomGenerator *random = nullptr, QObject *parent = nullptr);
    ~PronunciationController() override;

    GadgetListModel<PronunciationCombination> *combinationsModel() const { return m_combinations; }
    GadgetListModel<PronunciationRule> *rulesModel() const { return m_rules; }
    GadgetListModel<PronunciationRule> *filteredRulesModel() const { return m_filteredRules; }
    GadgetListModel<PronunciationQuestion> *questionsModel() const { return m_questions; }

    Q_INVOKABLE void switchTab(int index) { setCurrentTab(index); }
    // allCategories or a RuleCategory.
    Q_INVOKABLE void switchRuleCategory(int category);
    // 0 every difficulty, 1 to 5 one.
    Q_INVOKABLE void switchDifficulty(int level);
    Q_INVOKABLE void expandRule(const QString &id) { setExpandedRuleId(id); }
    Q_INVOKABLE void collapseRule() { setExpandedRuleId({}); }
    // The rule of the full list with exactly this id; the empty rule when
    // none has it (an empty id finds none).
    Q_INVOKABLE PronunciationRule ruleById(const QString &id) const;
    // The first syllable of that consonant and vowel; an empty one for an
    // empty cell.
    Q_INVOKABLE PronunciationCombination cellAt(int row, int column) const;

    Q_INVOKABLE void playPronunciation(const QString &text) { playSyllable(text); }
    Q_INVOKABLE void playLetterPronunciation(const QString &letter) { playLetter(letter); }
    Q_INVOKABLE void playAllCombinations() { playAll(); }
    Q_INVOKABLE void stopAllPlayback() { stopAll(); }
    Q_INVOKABLE void stopAudio() { stopSound(); }

    // Complete once the sound started, fell back or failed.
    QCoro::Task<> playSyllable(QString text);
    QCoro::Task<> playLetter(QString letter);
    // Completes when the run ends; a second call stops the running one.
    QCoro::Task<> playAll();
    QCoro::Task<> stopAll();
    // Stops every sound of the course, a play-all run included.
    QCoro::Task<> stopSound();

    // Ignored while the judged answer shows.
    Q_INVOKABLE void selectAnswer(const QString &optionId);
    // The tap on an option: selects it and submits it 200 ms later. Further
    // taps before the submission, or while the answer shows, do nothing.
    Q_INVOKABLE void answerQuestion(const QString &optionId);
    // Judges the selection once; counts it and moves on 2 s later.
    Q_INVOKABLE void submitAnswer();
    // The first question again, nothing answered; every question's options
    // in a new order, each position the answer its share of times, lettered
    // A to D as shown.
    Q_INVOKABLE void resetPractice();

protected:
    void onInit() override;
    void onClose() override;

private:
    enum class ClipStart { Started, Failed, Abandoned };

    void loadData();
    void refilterRules();
    void buildTable();
    void setPlaying(const QString &text);
    void setIdle();
    // Ends a run and every sound without waiting for the speech to stop.
    void silence();
    // Ends a run, or stops a sound and plays nothing (a tap while something
    // plays only stops it); else the ticket of the sound `text` starts.
    QCoro::Task<std::optional<NewestWins::Ticket>> makeWay(const char *operation, QString text);
    // Plays the first of `paths` that starts; `kind` names them in the log.
    QCoro::Task<ClipStart> startClip(QStringList paths, NewestWins::Ticket sound, QString kind);
    // makeWay, then startClip; the sound's ticket when none of `paths`
    // started and it still stands, for what the caller plays instead.
    QCoro::Task<std::optional<NewestWins::Ticket>> playFirstClip(const char *operation, QString text, QStringList paths,
                                                                 QString kind);
    QCoro::Task<> speakFallback(QString text, NewestWins::Ticket sound);
    QCoro::Task<> waitForSpeech(NewestWins::Ticket sound);
    // Until the clip that plays now ends, finished or stopped; it always
    // ends (AssetPlayer), and the run resumes as it does.
    QCoro::Task<> clipEnd();
    // The run is still the one that plays, and its controller is there.
    static bool goesOn(const QPointer<PronunciationController> &self, NewestWins::Ticket run);
    void nextQuestion();

    GadgetListModel<PronunciationCombination> *m_combinations;
    GadgetListModel<PronunciationRule> *m_rules;
    GadgetListModel<PronunciationRule> *m_filteredRules;
    GadgetListModel<PronunciationQuestion> *m_questions;
    // The questions as the course stores them, options A to D.
    QList<PronunciationQuestion> m_storedQuestions;
    QRandomGenerator *m_random;
    std::unique_ptr<AssetPlayer> m_player;
    std::shared_ptr<SpeechPort> m_speech;
    NewestWins m_sounds;
    NewestWins m_runs;
    NewestWins m_answers;
    QuizRun m_run;
    // The sound whose clip's end returns the controller to idle.
    std::optional<NewestWins::Ticket> m_clip;
    bool m_submitPending = false;
    // The play-all run waiting for its clip's end.
    std::coroutine_handle<> m_clipWaiter;
    // Row by row, the position in `combinations` of each cell; -1 when empty.
    QList<int> m_cells;
};
