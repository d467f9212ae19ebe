/*
 * Holds a sentence exercise while the learner rebuilds it, either in full or by filling its
 * blanks. The constructor deals positions into `words` to the bank and prepares the answer;
 * `place` and `remove` then move words between the two until `check` freezes both. The bank holds
 * positions while the answer holds word records, so `remove` has to search the sentence for the
 * position to give back. Correctness compares the answer slot by slot with a copy of the sentence
 * taken at construction. The SentenceExercise functions build the banks and convert the exercise
 * to and from its map form.
 */
#include "sentence_reconstruction_state.h"

#include <QVariantList>

#include <algorithm>

namespace {
// Fisher-Yates from the end: `bounded(i + 1)` yields 0 to i, so an item may also stay where it is.
// A list of none or one is left as it is and draws no random number.
void shuffle(QList<int> &list, QRandomGenerator &random)
{
    for (qsizetype i = list.size() - 1; i > 0; --i)
        list.swapItemsAt(i, qsizetype(random.bounded(int(i + 1))));
}

// An open blank is an empty text with `isBlank` set; `place` and `remove` recognise it by both.
SentenceWord placeholder(int originalIndex)
{
    return {QString(), originalIndex, true, std::nullopt};
}

// The flag alone is not enough: a word of the exercise may carry `isBlank` together with its text.
bool isPlaceholder(const SentenceWord &word)
{
    return word.isBlank && word.text.isEmpty();
}

// An absent text is written as an invalid QVariant, which `readOptional` reads back as absent.
QVariant optionalText(const std::optional<QString> &text)
{
    return text ? QVariant(*text) : QVariant();
}

// A missing key or null is absent; any other type than text fails.
bool readOptional(const QVariantMap &json, const QString &key, std::optional<QString> &out)
{
    const QVariant value = json.value(key);
    // `out` keeps its value here, so a caller must pass it in already empty.
    if (!value.isValid() || value.isNull())
        return true;
    if (value.typeId() != QMetaType::QString)
        return false;
    out = value.toString();
    return true;
}

// Absent and empty become the same here: a missing key gives an empty string and still succeeds.
bool readText(const QVariantMap &json, const QString &key, QString &out)
{
    std::optional<QString> text;
    if (!readOptional(json, key, text))
        return false;
    out = text.value_or(QString());
    return true;
}

// Checks the stored type, not whether a conversion would work: the text "3" is refused although
// `toInt` could read it.
bool isNumber(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}
} // namespace

namespace SentenceExercise {
QList<SentenceWord> getBlankWords(const SentenceReconstructionData &data)
{
    QList<SentenceWord> blanks;
    for (int index : data.blankIndices) {
        // An index outside the sentence is skipped without error, so the result can be shorter
        // than `blankIndices`.
        if (index >= 0 && index < data.words.size())
            blanks.append(data.words.at(index));
    }
    return blanks;
}

QList<int> getShuffledWords(const SentenceReconstructionData &data, QRandomGenerator &random)
{
    QList<int> positions;
    for (int i = 0; i < data.words.size(); ++i)
        positions.append(i);
    shuffle(positions, random);
    return positions;
}

// With six words and blanks 1 and 4, the bank starts as 1, 4 and gains three of 0, 2, 3, 5, five
// entries in all. A sentence with fewer than three other words gives all of them. An index
// repeated in `blankIndices` is also repeated in the bank.
QList<int> getDistractorWords(const SentenceReconstructionData &data, QRandomGenerator &random)
{
    QList<int> bank;
    for (int index : data.blankIndices) {
        if (index >= 0 && index < data.words.size())
            bank.append(index);
    }
    // Taken before the other words are added, so the test below compares with the blanks alone.
    const QList<int> blanks = bank;
    int kept = 0;
    for (int position : getShuffledWords(data, random)) {
        if (kept == 3)
            break;
        if (blanks.contains(position))
            continue;
        bank.append(position);
        ++kept;
    }
    // Without this second shuffle the blank words would come first in the bank and give the
    // solution away.
    shuffle(bank, random);
    return bank;
}

QVariantMap toJson(const SentenceReconstructionData &data)
{
    QVariantList words;
    for (const SentenceWord &word : data.words) {
        words.append(QVariantMap{{QStringLiteral("text"), word.text},
                                 {QStringLiteral("originalIndex"), word.originalIndex},
                                 {QStringLiteral("isBlank"), word.isBlank},
                                 {QStringLiteral("translation"), optionalText(word.translation)}});
    }
    QVariantList blanks;
    for (int index : data.blankIndices)
        blanks.append(index);
    const bool fill = data.type == SentenceReconstructionType::fillInBlank;
    return {{QStringLiteral("id"), data.id},
            {QStringLiteral("originalSentence"), data.originalSentence},
            {QStringLiteral("translation"), data.translation},
            {QStringLiteral("words"), words},
            {QStringLiteral("type"), fill ? QStringLiteral("fillInBlank") : QStringLiteral("reconstruction")},
            {QStringLiteral("blankIndices"), blanks},
            {QStringLiteral("audioUrl"), optionalText(data.audioUrl)}};
}

std::optional<SentenceReconstructionData> fromJson(const QVariantMap &json)
{
    SentenceReconstructionData data;
    if (!readText(json, QStringLiteral("id"), data.id)
        || !readText(json, QStringLiteral("originalSentence"), data.originalSentence)
        || !readText(json, QStringLiteral("translation"), data.translation)
        || !readOptional(json, QStringLiteral("audioUrl"), data.audioUrl))
        return std::nullopt;
    // Any value other than "fillInBlank", a missing one included, reads as a reconstruction
    // exercise.
    const QString type = json.value(QStringLiteral("type")).toString();
    data.type = type == u"fillInBlank" ? SentenceReconstructionType::fillInBlank
                                       : SentenceReconstructionType::reconstruction;
    for (const QVariant &entry : json.value(QStringLiteral("words")).toList()) {
        if (entry.typeId() != QMetaType::QVariantMap)
            return std::nullopt;
        const QVariantMap map = entry.toMap();
        SentenceWord word;
        const QVariant index = map.value(QStringLiteral("originalIndex"));
        // A missing or null `originalIndex` is accepted and becomes 0 below; a present one must be
        // a number. One bad word refuses the whole exercise, so no half-read data gets out.
        if (!readText(map, QStringLiteral("text"), word.text) || (index.isValid() && !index.isNull() && !isNumber(index))
            || !readOptional(map, QStringLiteral("translation"), word.translation))
            return std::nullopt;
        word.originalIndex = index.toInt();
        word.isBlank = map.value(QStringLiteral("isBlank")).toBool();
        data.words.append(word);
    }
    for (const QVariant &index : json.value(QStringLiteral("blankIndices")).toList()) {
        if (!isNumber(index))
            return std::nullopt;
        data.blankIndices.append(index.toInt());
    }
    return data;
}
} // namespace SentenceExercise

// `m_reference` copies from `m_data`, not from the moved parameter, which relies on `m_data` being
// declared first. A reconstruction starts with an empty answer and every word in the bank;
// fill-in-blank starts with one slot per word, open at the blank positions.
SentenceReconstructionState::SentenceReconstructionState(SentenceReconstructionData data, QRandomGenerator &random)
    : m_data(std::move(data)), m_reference(m_data.words)
{
    if (!isFillInBlank()) {
        m_bank = SentenceExercise::getShuffledWords(m_data, random);
        return;
    }
    m_bank = SentenceExercise::getDistractorWords(m_data, random);
    for (int i = 0; i < m_data.words.size(); ++i)
        m_answer.append(m_data.blankIndices.contains(i) ? placeholder(i) : m_data.words.at(i));
}

bool SentenceReconstructionState::place(int bankIndex)
{
    if (m_checked || bankIndex < 0 || bankIndex >= m_bank.size())
        return false;
    // Two steps: `bankIndex` is the place on display, and the bank entry there is the position in
    // the sentence. With bank 3, 0, 2, index 0 picks word 3 and leaves 0, 2.
    const SentenceWord &word = m_data.words.at(m_bank.at(bankIndex));
    if (!isFillInBlank()) {
        if (m_answer.size() >= m_data.words.size())
            return false;
        m_answer.append(word);
    } else {
        // The word goes to the leftmost open blank, whichever one the learner had in mind. It
        // brings its own `originalIndex` along, which is what the check later compares.
        const auto open = std::find_if(m_answer.begin(), m_answer.end(), isPlaceholder);
        if (open == m_answer.end())
            return false;
        *open = {word.text, word.originalIndex, false, std::nullopt};
    }
    m_bank.removeAt(bankIndex);
    return true;
}

bool SentenceReconstructionState::remove(int slot)
{
    if (m_checked || slot < 0 || slot >= m_answer.size())
        return false;
    // A copy, because the slot is overwritten or removed before the entry is looked up below.
    const SentenceWord entry = m_answer.at(slot);
    if (isFillInBlank()) {
        if (isPlaceholder(entry))
            return false;
        m_answer[slot] = placeholder(entry.originalIndex);
    } else {
        // Later words move one slot left: removing slot 1 from A, B, C leaves A, C.
        m_answer.removeAt(slot);
    }
    // The sentence's own word goes back, the one this entry stands for.
    for (int i = 0; i < m_data.words.size(); ++i) {
        const SentenceWord &word = m_data.words.at(i);
        if (word.text == entry.text && word.originalIndex == entry.originalIndex) {
            // The position goes to the end of the bank, not to where it was before.
            m_bank.append(i);
            break;
        }
    }
    return true;
}

bool SentenceReconstructionState::canSubmit() const
{
    if (!isFillInBlank())
        return m_answer.size() == m_data.words.size();
    return std::none_of(m_answer.begin(), m_answer.end(), [](const SentenceWord &w) { return w.text.isEmpty(); });
}

// Text alone does not decide: in "the cat saw the dog", with words numbered from 0, the "the" of
// index 3 is wrong in slot 0. A slot outside either list counts as wrong.
bool SentenceReconstructionState::isPositionRight(int slot) const
{
    if (slot < 0 || slot >= m_answer.size() || slot >= m_reference.size())
        return false;
    const SentenceWord &entry = m_answer.at(slot);
    const SentenceWord &reference = m_reference.at(slot);
    return entry.text == reference.text && entry.originalIndex == reference.originalIndex;
}

bool SentenceReconstructionState::isCorrect() const
{
    // An unfinished reconstruction is shorter than the sentence and so not correct, even if each
    // word placed so far is right.
    if (m_answer.size() != m_reference.size())
        return false;
    for (int i = 0; i < m_answer.size(); ++i) {
        if (!isPositionRight(i))
            return false;
    }
    return true;
}
