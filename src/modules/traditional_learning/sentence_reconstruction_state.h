#pragma once

#include "domain/learning/learning_models.h"

#include <QList>
#include <QRandomGenerator>
#include <QVariantMap>

#include <optional>

// Operations of the exercise record that the view needs.
namespace SentenceExercise {
// The words at `blankIndices`, in their order.
QList<SentenceWord> getBlankWords(const SentenceReconstructionData &data);
// Positions into `words`, every word once, shuffled.
QList<int> getShuffledWords(const SentenceReconstructionData &data, QRandomGenerator &random);
// The fill-in-blank bank: every blank word and up to three other words of the
// sentence, shuffled together (positions into `words`).
QList<int> getDistractorWords(const SentenceReconstructionData &data, QRandomGenerator &random);
QVariantMap toJson(const SentenceReconstructionData &data);
// The serialised form back; nothing when a key holds the wrong type.
std::optional<SentenceReconstructionData> fromJson(const QVariantMap &json);
} // namespace SentenceExercise

// What the learner has built so far. Words are told apart by their position
// in the sentence, never by their text: a word occurring twice is two words.
class SentenceReconstructionState
{
public:
    SentenceReconstructionState(SentenceReconstructionData data, QRandomGenerator &random);

    const SentenceReconstructionData &data() const { return m_data; }
    bool isFillInBlank() const { return m_data.type == SentenceReconstructionType::fillInBlank; }
    int slotCount() const { return int(m_data.words.size()); }
    const QList<SentenceWord> &answer() const { return m_answer; }
    // Positions into `words`, in display order; one word may appear twice.
    const QList<int> &bank() const { return m_bank; }
    bool checked() const { return m_checked; }

    // The bank word at `bankIndex` into the answer; false when it stays put
    // (checked, no room, bad index).
    bool place(int bankIndex);
    // The filled slot back into the bank; false when nothing moved.
    bool remove(int slot);
    bool canSubmit() const;
    bool isPositionRight(int slot) const;
    bool isCorrect() const;
    void check() { m_checked = true; }

private:
    SentenceReconstructionData m_data;
    // The reference the answer is checked against.
    QList<SentenceWord> m_reference;
    QList<SentenceWord> m_answer;
    QList<int> m_bank;
    bool m_checked = false;
};
