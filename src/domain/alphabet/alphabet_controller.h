#pragma once

#include "base/base_controller.h"
#include "domain/alphabet/ruzezon_letter.h"
#include "framework/list_model.h"
#include "framework/property.h"

#include <QCoroTask>

#include <memory>

class SpeechPort;
class AssetPlayer;

// The alphabet's letters, the current letter, the vowel/consonant filter and
// every letter and word sound. Its users besides the alphabet pages:
// - the walkman spells words from `letterList()` with
//   `RuzezonLetters::recordingFor(letter, pronunciationType())`, and when no
//   controller is registered it registers one of its own, which starts (and
//   so holds the letters and the settings) as it is registered;
// - the study settings tile calls the two setters when a controller is
//   registered, else writes the same keys (RuzezonLetters::…Key).
class AlphabetController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")
    Q_PROPERTY(ListModelBase *letters READ lettersModel CONSTANT)
    Q_PROPERTY(ListModelBase *filteredLetters READ filteredModel CONSTANT)
    Q_PROPERTY(RuzezonLetter currentLetter READ currentLetter NOTIFY currentLetterChanged)
    Q_PROPERTY(int letterCount READ letterCount NOTIFY currentLetterChanged)
    Q_PROPERTY(int vowelCount READ vowelCount NOTIFY currentLetterChanged)
    // The letters of the table the learner has opened (a tap on its card or
    // a swipe to it), kept across visits; and their share of the table, 0 to 1.
    Q_PROPERTY(int openedCount READ openedCount NOTIFY openedChanged)
    Q_PROPERTY(double openedFraction READ openedFraction NOTIFY openedChanged)
    QY_READONLY_PROPERTY(int, currentIndex, setCurrentIndexValue, 0)
    QY_READONLY_PROPERTY(QString, pronunciationType, setPronunciationTypeValue, RuzezonLetters::humanType)
    QY_READONLY_PROPERTY(QString, handwritingFont, setHandwritingFontValue, RuzezonLetters::defaultFont)
    QY_READONLY_PROPERTY(QString, currentFilter, setCurrentFilterValue, QStringLiteral("all"))

public:
    static constexpr qint64 autoPlayDelayMs = 300;

    // The app-wide speech services and a player of its own.
    explicit AlphabetController(QObject *parent = nullptr);
    AlphabetController(std::unique_ptr<AssetPlayer> player, std::shared_ptr<SpeechPort> speech,
                       QObject *parent = nullptr);
    ~AlphabetController() override;

    GadgetListModel<RuzezonLetter> *lettersModel() const { return m_letters; }
    GadgetListModel<RuzezonLetter> *filteredModel() const { return m_filtered; }
    const QList<RuzezonLetter> &letterList() const { return m_letters->items(); }
    RuzezonLetter currentLetter() const;
    int letterCount() const { return int(letterList().size()); }
    int vowelCount() const;
    int openedCount() const;
    double openedFraction() const;

    // Out of range: nothing. Else the letter becomes current (also when it
    // is already), plays 300 ms later and its example words are fetched ahead.
    Q_INVOKABLE void setCurrentIndex(int index);
    // No move past Я or before А.
    Q_INVOKABLE void nextLetter();
    Q_INVOKABLE void previousLetter();
    // "vowel", "consonant"; anything else shows every letter.
    Q_INVOKABLE void setFilter(const QString &filter);
    // The position in `letters` of the letter with this capital; -1 if none.
    Q_INVOKABLE int indexOfLetter(const QString &upperCase) const;
    // Stored without waiting and without a check of the value.
    Q_INVOKABLE void setHandwritingFont(const QString &font);
    Q_INVOKABLE void setPronunciationType(const QString &type);

    Q_INVOKABLE void playLetterPronunciation() { playCurrentLetter(); }
    Q_INVOKABLE void playWordPronunciation(const QString &word) { playWord(word); }
    // Completes once the recording plays or the spoken fallback was asked.
    QCoro::Task<> playCurrentLetter();
    QCoro::Task<> playWord(QString word);
    QCoro::Task<> preloadCurrentLetterExamples();

Q_SIGNALS:
    void currentLetterChanged();
    void openedChanged();

protected:
    void onInit() override;
    void onClose() override;

private:
    void moveTo(int index);
    void autoPlayLetter();
    void loadSettings();
    void markOpened(int index);
    QCoro::Task<> speakLetter(QString letter);

    GadgetListModel<RuzezonLetter> *m_letters;
    GadgetListModel<RuzezonLetter> *m_filtered;
    std::unique_ptr<AssetPlayer> m_player;
    std::shared_ptr<SpeechPort> m_speech;
    QStringList m_opened;
};
