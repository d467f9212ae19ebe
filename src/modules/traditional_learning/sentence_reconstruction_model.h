#pragma once

#include "modules/traditional_learning/sentence_reconstruction_state.h"
#include "framework/record_literal.h"

#include <QObject>
#include <QPointer>
#include <qqmlintegration.h>

#include <memory>
#include <optional>

class ClockTimer;
class SpeechPort;

// The exercise written as a script object takes the serialised form
// (SentenceExercise::toJson); one that cannot be read is an empty exercise.
SentenceReconstructionData sentenceExerciseLiteral(const QVariantMap &object);
QY_RECORD_LITERAL_READ(SentenceReconstructionData, &sentenceExerciseLiteral)

// One place of the answer: the word put there, a blank to fill, or a word
// given by the exercise; `right` once checked.
struct SentenceAnswerSlot
{
    Q_GADGET
    QML_VALUE_TYPE(sentenceAnswerSlot)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(bool filled MEMBER filled CONSTANT)
    Q_PROPERTY(bool placeholder MEMBER placeholder CONSTANT)
    Q_PROPERTY(bool right MEMBER right CONSTANT)

public:
    QString text;
    bool filled = false;
    bool placeholder = false;
    bool right = false;
    bool operator==(const SentenceAnswerSlot &) const = default;
};

// The state behind the sentence exercise view: the answer slots, the word
// bank, the check and the one report.
class SentenceReconstructionModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(
        SentenceReconstructionData sentenceData READ sentenceData WRITE setSentenceData NOTIFY sentenceDataChanged)
    Q_PROPERTY(bool isFillInBlank READ isFillInBlank NOTIFY sentenceDataChanged)
    Q_PROPERTY(QString translation READ translation NOTIFY sentenceDataChanged)
    Q_PROPERTY(int slotCount READ slotCount NOTIFY sentenceDataChanged)
    Q_PROPERTY(QList<SentenceAnswerSlot> answerSlots READ answerSlots NOTIFY changed)
    // The bank's words' texts, in display order.
    Q_PROPERTY(QStringList bankWords READ bankWords NOTIFY changed)
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY changed)
    Q_PROPERTY(bool checked READ checked NOTIFY changed)
    Q_PROPERTY(bool reported READ reported NOTIFY changed)

public:
    static constexpr qint64 reportAfterMs = 2000;
    static constexpr qint64 preloadTimeoutMs = 10'000;

    explicit SentenceReconstructionModel(QObject *parent = nullptr);
    ~SentenceReconstructionModel() override;

    SentenceReconstructionData sentenceData() const { return m_data; }
    // Opens the exercise: the bank, the answer, the audio preloading, the
    // opening time.
    void setSentenceData(const SentenceReconstructionData &data);
    void open(const SentenceReconstructionData &data, quint32 seed);

    bool isFillInBlank() const { return m_state && m_state->isFillInBlank(); }
    QString translation() const { return m_state ? m_state->data().translation : QString(); }
    int slotCount() const { return m_state ? m_state->slotCount() : 0; }
    QList<SentenceAnswerSlot> answerSlots() const;
    QStringList bankWords() const;
    bool canSubmit() const { return m_state && !m_state->checked() && m_state->canSubmit(); }
    bool checked() const { return m_state && m_state->checked(); }
    bool reported() const { return m_reported; }
    const SentenceReconstructionState *state() const { return m_state.get(); }

    // A tap on a bank chip or a chip dropped on any slot.
    Q_INVOKABLE void placeFromBank(int bankIndex);
    // A tap on a filled slot.
    Q_INVOKABLE void removeFromSlot(int slot);
    // "检查答案": colours the slots and reports after reportAfterMs.
    Q_INVOKABLE void check();
    // "继续": reports now unless already reported.
    Q_INVOKABLE void continueNow();

    // Speech for the placed words and the preloading; tests put a fake here.
    void setSpeech(std::shared_ptr<SpeechPort> speech) { m_speech = std::move(speech); }

Q_SIGNALS:
    void sentenceDataChanged();
    void changed();
    // Exactly once per exercise.
    void completed(const SentenceReconstructionResult &result);

private:
    void report();
    void cancelReport();
    void preloadAudio();

    SentenceReconstructionData m_data;
    std::unique_ptr<SentenceReconstructionState> m_state;
    std::shared_ptr<SpeechPort> m_speech;
    qint64 m_openedMs = 0;
    bool m_reported = false;
    QPointer<ClockTimer> m_reportTimer;
};
