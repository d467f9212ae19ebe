#pragma once

#include "base/stored_entry.h"
#include "domain/morphology/stress_result.h"
#include "framework/controller.h"
#include "framework/list_model.h"
#include "framework/newest_wins.h"
#include "framework/property.h"
#include "speech/speech_port.h"

#include <QCoroTask>
#include <QStringList>
#include <memory>
#include <optional>

class StressService;

// The stress query page's controller: the typed text looked up as one word
// or, with a space or past 50 characters, as a batch of its words; the
// device's history of successful queries (newest first, 20 kept); speech of
// one stressed word or of all of them, whose playing state ends by an
// estimate of the text's length. When a query starts while another runs (a
// history chip), the newest wins and the older answers are dropped; an older
// playback's estimate never ends a newer one.
class StressController : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")
    QY_READONLY_PROPERTY(QString, inputText, storeInputText)
    Q_PROPERTY(ListModelBase *stressResults READ stressResults CONSTANT)
    QY_READONLY_PROPERTY(bool, isLoading, setIsLoading, false)
    QY_READONLY_PROPERTY(QString, errorMessage, setErrorMessage)
    QY_READONLY_PROPERTY(QStringList, queryHistory, setQueryHistory)
    // The history's first entries, one chip each.
    Q_PROPERTY(QStringList historyChips READ historyChips NOTIFY queryHistoryChanged)
    QY_READONLY_PROPERTY(bool, isPlayingAudio, setIsPlayingAudio, false)
    QY_READONLY_PROPERTY(QString, currentPlayingText, setCurrentPlayingText)

public:
    static inline const StoredValue<QStringList> storedHistory{"stress_query_history"};
    static constexpr qsizetype historyLimit = 20;
    static constexpr qsizetype chipCount = 10;
    static constexpr qsizetype chipTextLength = 20;
    static constexpr qsizetype singleWordMaxLength = 50;
    // The status line of "播放全部"; its button turns to stop while it shows.
    static inline const QString playingAllText = QStringLiteral("正在播放所有重音结果...");

    // None: the app's own service and speech.
    explicit StressController(
        std::shared_ptr<StressService> service = {}, std::shared_ptr<SpeechPort> speech = {});
    ~StressController() override;

    ListModelBase *stressResults() { return &m_results; }
    const QList<StressResult> &results() const { return m_results.items(); }
    QStringList historyChips() const { return queryHistory().mid(0, chipCount); }

    Q_INVOKABLE void setInputText(const QString &text) { storeInputText(text); }
    Q_INVOKABLE void queryStress() { query(); }
    Q_INVOKABLE void selectFromHistory(const QString &entry);
    Q_INVOKABLE void clearInput();
    Q_INVOKABLE void clearResults();
    Q_INVOKABLE void clearHistory();
    Q_INVOKABLE void playStressWord(const QString &stressedWord) { playWord(stressedWord); }
    Q_INVOKABLE void playAllStressResults() { playAll(); }
    Q_INVOKABLE void stopAudio() { stop(); }
    // To the clipboard, with the stress views' toast.
    Q_INVOKABLE void copyStressedWord(const QString &stressedWord) const;

    // The same steps, to await.
    QCoro::Task<> query();
    QCoro::Task<> playWord(QString stressedWord);
    QCoro::Task<> playAll();
    QCoro::Task<> stop();

    // A chip's text: the entry, or its first 20 characters and "...".
    Q_INVOKABLE static QString chipText(const QString &entry);
    // "高", "中", "低" or "无重音".
    Q_INVOKABLE static QString ratingOf(double confidence, bool hasStress);
    // No space and at most 50 characters: asked as one word.
    static bool isSingleWord(const QString &text);
    // The pieces between runs of white space, trimmed, blank ones dropped.
    static QStringList extractWords(const QString &text);
    // How long speaking `text` is taken to last: 0.3 s a character, 1 to 10 s.
    static qint64 playbackEstimateMs(const QString &text);

protected:
    void onInit() override;
    void onClose() override;

private:
    void addToHistory(const QString &text);
    void saveHistory() const;
    void showResults(QList<StressResult> results);
    void endPlayback();
    QCoro::Task<> speak(QString text, QString status, QString started, QString failed);

    std::shared_ptr<StressService> m_service;
    std::shared_ptr<SpeechPort> m_speech;
    GadgetListModel<StressResult> m_results;
    NewestWins m_queryGeneration;
    NewestWins m_playGeneration;
};
