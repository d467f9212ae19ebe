/*
 * Flattens a list of words into the queue that the media session speaks on its own. Each word
 * becomes up to five items chosen by the configuration, and that block is repeated for each pass
 * before the next word follows. Every item carries its word's position in the list, which lets
 * WalkmanIndexSyncManager find the word from a queue position. The result also holds the distinct
 * word ids in playing order.
 */
#include "walkman_queue_builder.h"

#include "logging/log_utils.h"
#include "modules/walkman/managers/walkman_letter_spelling.h"

#include <QSet>

namespace {
const QString walkmanQueueTag = QStringLiteral("WalkmanQueueBuilder");

// The keys are shared, not copied, by every item.
const QString queueTextKey = QStringLiteral("text");
const QString queueLanguageKey = QStringLiteral("language");
const QString queueWordIndexKey = QStringLiteral("wordIndex");
const QString queueWordIdKey = QStringLiteral("wordId");
const QString queueRussian = QStringLiteral("ru");
const QString queueChinese = QStringLiteral("zh");

// Dropping empty texts here lets callers append without checks; a word without examples simply
// gives fewer items, so queue positions cannot be computed from a fixed size per word.
void appendQueueItem(QList<QueueItem> &items, const QString &text, const QString &language, const QString &index,
                     const QString &wordId)
{
    if (text.isEmpty())
        return;
    QueueItem item;
    item.reserve(4);
    item.insert(queueTextKey, text);
    item.insert(queueLanguageKey, language);
    item.insert(queueWordIndexKey, index);
    item.insert(queueWordIdKey, wordId);
    items.append(std::move(item));
}
} // namespace

// The order matches the local loop: word, spelling, translation, example, example translation. The
// index is stored as text, which the index sync parses back to a number.
QList<QueueItem> WalkmanQueueBuilder::buildWordItems(const WalkmanConfig &config, const WalkmanWord &word,
                                                     int wordIndex)
{
    QList<QueueItem> items;
    const QString index = QString::number(wordIndex);
    appendQueueItem(items, word.word, queueRussian, index, word.wordId);
    // The spelling is a single item of spaced letters, «кот» as «к о т», read by speech synthesis;
    // the recordings are not used in the queue. A word without Cyrillic letters gives an empty
    // spelling and so no item.
    if (config.spellLettersEnabled)
        appendQueueItem(items, WalkmanLetterSpellingService::buildRuzezonLetterSpelling(word.word), queueRussian, index,
                        word.wordId);
    if (!config.onlyPlayWord)
        appendQueueItem(items, word.translation, queueChinese, index, word.wordId);
    if (!config.skipExamples) {
        appendQueueItem(items, word.examples, queueRussian, index, word.wordId);
        // "只朗读俄语" promises no Chinese at all, the example's included.
        if (!config.onlyPlayWord)
            appendQueueItem(items, word.exampleTranslation, queueChinese, index, word.wordId);
    }
    return items;
}

// The queue covers the whole list once, beginning at startIndex and wrapping round to the words
// before it. Only an empty list gives an empty result at this point; a bad start index or repeat
// count is replaced and logged.
QueueBuildResult WalkmanQueueBuilder::buildForegroundTtsQueue(const WalkmanConfig &config, int startIndex,
                                                              const QList<WalkmanWord> &words)
{
    QueueBuildResult result;
    const int count = int(words.size());
    if (count == 0) {
        LogUtils::printLog(walkmanQueueTag, QStringLiteral(" 单词列表为空，返回空队列"));
        return result;
    }
    if (startIndex < 0 || startIndex >= count) {
        LogUtils::printLog(walkmanQueueTag, u" 起始索引越界: " + QString::number(startIndex) + u'/'
                                                + QString::number(count) + u"，使用0");
        startIndex = 0;
    }
    int repeats = config.repeatCount;
    if (repeats < 1) {
        LogUtils::printLog(walkmanQueueTag, u" 重复次数无效: " + QString::number(repeats) + u"，使用1");
        repeats = 1;
    }
    LogUtils::printLog(walkmanQueueTag, u"开始构建队列: 起始索引=" + QString::number(startIndex) + u", 单词数="
                                            + QString::number(count) + u", 重复次数=" + QString::number(repeats));
    // Five is the most items a word can give, so this is an upper bound: 20 words with 3 repeats
    // reserve 300 places. The cast comes first so that the product is not computed in int.
    result.items.reserve(qsizetype(count) * repeats * 5);
    result.activeWordIds.reserve(count);
    QSet<QString> seen;
    seen.reserve(count);
    for (int step = 0; step < count; ++step) {
        // With five words and a start of 3 the order is 3, 4, 0, 1, 2. This list index goes into
        // the items, not the step.
        const int index = (startIndex + step) % count;
        const WalkmanWord &word = words.at(index);
        const QList<QueueItem> pass = buildWordItems(config, word, index);
        // Later passes share the first pass's items.
        for (int r = 0; r < repeats; ++r)
            result.items.append(pass);
        // Two entries with the same id are both queued, but the id is listed once, at its first
        // appearance. The set only answers the look-up; the list keeps the order.
        if (!seen.contains(word.wordId)) {
            seen.insert(word.wordId);
            result.activeWordIds.append(word.wordId);
        }
    }
    LogUtils::printLog(walkmanQueueTag, u"队列构建完成: 播放项数=" + QString::number(result.items.size())
                                            + u", 活跃单词数=" + QString::number(result.activeWordIds.size()));
    return result;
}
