/*
 * Runs a matching game over a group's stage words. prepareGame makes one pair per word and
 * shuffles the two columns separately; handleSelection turns a tapped card into a pair index
 * through those orders and, once both sides are chosen, performMatching records the match. Wrong
 * matches are removed after a delay, and checkResults writes the outcome back into the group.
 * Cards are positions in a shuffled column, while matches holds pair indexes.
 */
#include "progressive_matching_helper.h"

#include "speech/speech_port.h"
#include "framework/clock.h"
#include "logging/log_utils.h"
#include "platform/haptic_impact.h"

#include <numeric>

namespace {
const QString matchingHelperTag = QStringLiteral("MatchingHelper");

QList<int> shuffledIndexes(qsizetype count, QRandomGenerator *random)
{
    QList<int> order(count);
    std::iota(order.begin(), order.end(), 0);
    shuffleWith(order, random);
    return order;
}
} // namespace

// Two words may share a translation, and either card is then right: if pairs 0 and 3 have the same
// Chinese text, matching 0 with 3 counts.
bool MatchingGameData::isRightPairing(int russian, int chinese) const
{
    if (russian == chinese)
        return true;
    if (russian < 0 || chinese < 0 || russian >= pairs.size() || chinese >= pairs.size())
        return false;
    return pairs.at(russian).chinese == pairs.at(chinese).chinese;
}

int MatchingGameData::rightCount() const
{
    int count = 0;
    for (auto match = matches.cbegin(); match != matches.cend(); ++match)
        count += isRightPairing(match.key(), match.value()) ? 1 : 0;
    return count;
}

bool MatchingGameData::isAllCorrectlyMatched() const
{
    return matches.size() == pairs.size() && rightCount() == int(pairs.size());
}

ProgressiveMatchingHelper::ProgressiveMatchingHelper(
    std::shared_ptr<SpeechPort> speech, QRandomGenerator *random, QObject *parent)
    : QObject(parent),
      m_speech(speech ? std::move(speech) : SpeechPort::app()),
      m_random(random ? random : QRandomGenerator::global())
{ }

ProgressiveMatchingHelper::~ProgressiveMatchingHelper() = default;

void ProgressiveMatchingHelper::prepareGame(ProgressiveLearningGroup &group)
{
    const ProgressiveWordList &words = group.getWordsForCurrentStage();
    if (words.isEmpty()) {
        LogUtils::printLog(matchingHelperTag, QStringLiteral("当前阶段没有单词，跳过对对碰"));
        return;
    }
    MatchingGameData game;
    game.pairs.reserve(words.size());
    for (const ProgressiveWordPtr &word : words)
        game.pairs.append({word->wordData.word, word->wordData.translation, word});
    game.russianOrder = shuffledIndexes(words.size(), m_random);
    game.chineseOrder = shuffledIndexes(words.size(), m_random);
    // Dropping the generation makes the removal timers of the previous game void, so they cannot
    // touch the new matches.
    m_generation.drop();
    m_gameData = std::move(game);
    clearSelection();
    publish();
}

void ProgressiveMatchingHelper::clear()
{
    m_generation.drop();
    m_gameData.reset();
    clearSelection();
    publish();
}

void ProgressiveMatchingHelper::clearSelection()
{
    setSelectedRuzezonIndex(-1);
    setSelectedChineseIndex(-1);
    setSelectedRuzezonKey(QString());
    setSelectedChineseKey(QString());
}

bool ProgressiveMatchingHelper::handleSelection(int index, bool isRuzezon)
{
    if (!m_gameData)
        return false;
    MatchingGameData &game = *m_gameData;
    const QList<int> &order = isRuzezon ? game.russianOrder : game.chineseOrder;
    if (index < 0 || index >= order.size())
        return false;
    // With russianOrder {2, 0, 1}, tapping card 0 selects pair 2.
    const int pair = order.at(index);
    if (isRuzezon) {
        // Tapping a word undoes its earlier pairing.
        if (const auto match = game.matches.constFind(pair); match != game.matches.cend() && *match != pair)
            game.matches.erase(match);
        setSelectedRuzezonIndex(index);
        setSelectedRuzezonKey(game.pairs.at(pair).russian + u'|' + QString::number(index));
    } else {
        // Tapping a translation frees it from other words that hold it; its match with its own
        // word stays.
        game.matches.removeIf([pair](const auto &entry) { return entry.value() == pair && entry.key() != pair; });
        setSelectedChineseIndex(index);
        setSelectedChineseKey(game.pairs.at(pair).chinese + u'|' + QString::number(index));
    }
    if (selectedRuzezonIndex() < 0 || selectedChineseIndex() < 0)
        return false;
    performMatching();
    // performMatching runs a callback and emits signals, which could clear the game, so it is
    // tested again.
    return m_gameData && m_gameData->isAllCorrectlyMatched();
}

// Both selected indexes must be valid, which handleSelection ensures, as they are used unchecked.
// The match is stored even when wrong, so it is part of the published game until the timer removes
// it.
void ProgressiveMatchingHelper::performMatching()
{
    MatchingGameData &game = *m_gameData;
    const int russianCard = selectedRuzezonIndex();
    const int chineseCard = selectedChineseIndex();
    const int russian = game.russianOrder.at(russianCard);
    const int chinese = game.chineseOrder.at(chineseCard);
    game.matches.insert(russian, chinese);
    if (game.isRightPairing(russian, chinese)) {
        HapticImpact::impact(HapticImpact::Strength::medium);
        m_speech->speak(game.pairs.at(russian).russian, QStringLiteral("ru"));
    } else {
        HapticImpact::impact(HapticImpact::Strength::heavy);
        if (m_onWrongMatch)
            m_onWrongMatch(russianCard, chineseCard);
        const NewestWins::Ticket generation = m_generation.current();
        Timers::after(wrongMatchRemovalMs, this, [this, generation, russian, chinese] {
            if (!m_generation.isCurrent(generation) || !m_gameData)
                return;
            // The learner may have paired the word anew during the delay: a match of 1 with 4 is
            // removed only if 1 still points to 4.
            const auto match = m_gameData->matches.constFind(russian);
            if (match == m_gameData->matches.cend() || *match != chinese)
                return;
            m_gameData->matches.erase(match);
            publish();
        });
    }
    // Clearing after both outcomes means the next match needs a tap on each side.
    clearSelection();
    publish();
}

// A pair without a match is written back as wrong. One whose word is no longer in the group still
// counts if right, but nothing is stored for it.
int ProgressiveMatchingHelper::checkResults(ProgressiveLearningGroup &group) const
{
    if (!m_gameData)
        return 0;
    const MatchingGameData &game = *m_gameData;
    int rightCount = 0;
    for (int i = 0; i < game.pairs.size(); ++i) {
        const auto match = game.matches.constFind(i);
        const bool right = match != game.matches.cend() && game.isRightPairing(i, *match);
        if (right)
            ++rightCount;
        const MatchingPair &pair = game.pairs.at(i);
        // The pair's own entry, so two words spelled alike each get their own result.
        ProgressiveWordPtr entry = group.words.contains(pair.word) ? pair.word : group.findById(pair.word->wordData.id);
        if (!entry) {
            LogUtils::printLog(
                matchingHelperTag, QStringLiteral(" 找不到对应的单词: ") + pair.russian + QStringLiteral("，跳过更新"));
            continue;
        }
        group.replaceWord(entry, entry->copyWith([right](ProgressiveLearningWord &w) { w.matchingCorrect = right; }));
    }
    return rightCount;
}
