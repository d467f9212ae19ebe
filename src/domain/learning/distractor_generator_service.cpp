/*
 * Picks wrong answers in stages, each one asked only for what is still lacking: the pool of the
 * word's part of speech, session words of the same kind, then all pools together. One set of used
 * texts is shared by all stages and calls, and every text taken enters it at once, so later stages
 * see it as gone. The session word index and the bag over all pools are built on demand and kept
 * between calls.
 */
#include "distractor_generator_service.h"

#include "domain/learning/part_of_speech.h"
#include "domain/learning/pos_classified_distractor_pool.h"
#include "domain/learning/word_senses.h"
#include "logging/log_utils.h"

namespace {
const QString distractorGeneratorServiceTag = QStringLiteral("DistractorGeneratorService");
}

DistractorGeneratorService::DistractorGeneratorService(QRandomGenerator *random) : m_random(random) {}

bool DistractorGeneratorService::isSamePartOfSpeech(const QString &a, const QString &b)
{
    return PartOfSpeech::isSame(a, b, PartOfSpeech::Table::Full);
}

WordKindIndex &DistractorGeneratorService::indexFor(const QList<LearningWordData> &words)
{
    // Lists are compared by storage and size, not content, so an equal list with its own storage
    // causes a rebuild. The kept copy also holds the storage alive, so its address cannot be
    // reused by another list.
    if (!m_index || words.constData() != m_indexedWords.constData() || words.size() != m_indexedWords.size()) {
        m_indexedWords = words;
        m_index.emplace(words, PartOfSpeech::Table::Full);
    }
    return *m_index;
}

void DistractorGeneratorService::registerUsedDistractors(const QStringList &texts)
{
    for (const QString &text : texts)
        m_usedDistractorTexts.insert(text);
}

void DistractorGeneratorService::clearSessionDistractors()
{
    m_usedDistractorTexts.clear();
    // The bags dropped what was used; after a clear it may be used again.
    if (m_index)
        m_index->resetBags();
    // The next fallback builds this bag again from the full set of texts.
    m_allPools.reset();
}

bool DistractorGeneratorService::isOptionMatchingPartOfSpeech(const QList<LearningWordData> &sessionWords,
                                                              const QString &optionText, const QString &partOfSpeech)
{
    if (partOfSpeech.isEmpty())
        return true;
    WordKindIndex &index = indexFor(sessionWords);
    const qsizetype at = index.firstWithTranslation(optionText);
    // A text that no session word translates to gives false.
    return at >= 0 && index.hasSameKind(at, partOfSpeech);
}

QStringList DistractorGeneratorService::generateDistractors(const QList<LearningWordData> &sessionWords,
                                                            const QSet<QString> &usedForQuestion, qsizetype count,
                                                            const LearningWordData &word)
{
    const QString &correct = word.translation;
    // The index classifies each label once; it lower-cases and trims itself.
    const QString kind = word.partOfSpeech.value_or(QString());
    QStringList result;
    if (count <= 0)
        return result;

    // `gone` holds for the whole session, `skip` only for this question, so the bag is told of
    // them separately.
    const auto gone = [this](const QString &text) { return m_usedDistractorTexts.contains(text); };
    const WordSenses senses(correct);
    const auto skip = [&](const QString &text) { return senses.sharedWith(text) || usedForQuestion.contains(text); };
    const auto takeFrom = [&](TextBag &bag) {
        const QStringList taken = bag.draw(count - result.size(), gone, skip, *m_random);
        for (const QString &text : taken)
            m_usedDistractorTexts.insert(text);
        result += taken;
    };

    WordKindIndex &index = indexFor(sessionWords);
    // Without a part of speech only the session words are drawn from, and the result may stay
    // short.
    if (kind.isEmpty()) {
        takeFrom(index.all());
        return result;
    }
    const std::optional<PosClassifiedDistractorPool::Pool> pool = index.poolOf(kind);
    // Asks for three times the need, 9 for 3, because used or skipped texts are rejected below. A
    // kind without a pool goes straight on to the session words.
    const QStringList picks =
        pool ? PosClassifiedDistractorPool::getRandomDistractors(count * 3, correct, *pool, *m_random) : QStringList();
    for (const QString &text : picks) {
        if (result.size() >= count)
            break;
        if (!skip(text) && !gone(text)) {
            result.append(text);
            m_usedDistractorTexts.insert(text);
        }
    }
    if (result.size() < count)
        takeFrom(index.sameKind(kind));
    if (result.size() < count) {
        LogUtils::printLog(distractorGeneratorServiceTag,
            u" 警告：无法找到足够的同词性干扰项 (" + *word.partOfSpeech + u")，已找到 " + QString::number(result.size())
                + u" 个，需要 " + QString::number(count) + u" 个，使用兜底策略");
        if (!m_allPools)
            m_allPools = TextBag::of(PosClassifiedDistractorPool::distinctTexts());
        // The last source; if it runs out as well, fewer than `count` texts are returned.
        takeFrom(*m_allPools);
    }
    return result;
}
