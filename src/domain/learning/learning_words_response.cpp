/*
 * Decodes the server's word list and gives each word a shuffled set of options, one right and the
 * rest wrong. `fromJson` finds the list, reads the words one by one, lets
 * `generateRealWrongOptions` replace their options in place, and then reads the counts. Wrong
 * texts come from the other words of the batch first, then from built-in pools, and numbered
 * fillers close what gap is left. One set of used texts spans the batch, so a drawn text is not
 * handed out twice. A failed decode ends in an empty response, not in an error for the caller.
 */
#include "learning_words_response.h"

#include "domain/learning/part_of_speech.h"
#include "domain/learning/pos_classified_distractor_pool.h"
#include "domain/learning/text_bag.h"
#include "domain/learning/word_kind_index.h"
#include "domain/learning/word_senses.h"
#include "logging/log_utils.h"

#include <QSet>

#include <algorithm>
#include <array>

namespace {
const QString learningWordsResponseTag = QStringLiteral("LearningWordsResponse");
// One option of each word is the right one; with `perWord` at 4 this leaves 3 to find.
constexpr qsizetype wrongCount = LearningOption::perWord - 1;

// A batch of thousands of words would make a log line of megabytes.
QString loggedValue(const Json &value)
{
    // Counted in UTF-16 units: a text of 2000 is logged whole, one of 2001 is cut to 2000 plus the
    // ellipsis.
    constexpr qsizetype limit = 2000;
    const QString text = jsonText(value);
    return text.size() > limit ? text.first(limit) + u"…" : text;
}

// A word that fails to decode is logged and left out, so it costs the batch only itself; an
// element that is no object is passed over without a log line. The result can therefore be shorter
// than the list.
QList<LearningWordData> readWords(const Json &list)
{
    QList<LearningWordData> words;
    words.reserve(qsizetype(list.size()));
    for (const Json &element : list) {
        if (!element.is_object())
            continue;
        Result<LearningWordData> word = LearningWordData::fromJson(element);
        if (word)
            words.append(std::move(word.value()));
        else
            LogUtils::printLog(
                learningWordsResponseTag, u"跳过解析失败的单词: " + loggedValue(element) + u", 错误: " + word.error());
    }
    return words;
}

// The list of words of each accepted shape, or nullptr for none.
const Json *wordList(const Json &json)
{
    // Accepts a bare array, {"words": [...]} and {"data": {"words": [...]}}; a "words" at the top
    // level wins over the nested one. The pointer returned leads into `json` and is valid only as
    // long as that lives.
    if (json.is_array()) {
        LogUtils::printLog(learningWordsResponseTag, u"检测到数组格式，长度: " + QString::number(json.size()));
        return &json;
    }
    if (!json.is_object())
        return nullptr;
    const JsonReader r(json);
    const Json *list = r.value("words");
    if (!list) {
        const Json *data = r.value("data");
        if (!data || !data->is_object())
            return nullptr;
        list = JsonReader(*data).value("words");
        if (!list)
            return nullptr;
    }
    // A missing list is an empty batch, but a "words" of another kind is an error: the throw
    // leaves through the `decodeRecord` of `LearningWordsResponse::fromJson`, which makes the
    // whole response fail.
    if (!list->is_array())
        throw DecodeError(JsonReader::kindError("words", "列表"));
    return list;
}

std::optional<qint64> integerOf(const JsonReader &r, const char *key, const char *alias)
{
    // The alias counts only when the key gives no integer. A 0 is a value too: "totalCount" 0
    // beside "total" 5 gives 0.
    const std::optional<qint64> value = r.integer(key);
    return value ? value : r.integer(alias);
}
} // namespace

void LearningOption::appendFillers(QList<LearningOption> &options, const std::optional<QString> &explanation)
{
    // The number is the list's size at that moment: with `perWord` 4 and two options present,
    // "选项2" and "选项3" are added. A full list is left as it is. Fillers are always wrong, so the
    // right option must already be in the list.
    while (options.size() < perWord)
        options.append({u"选项" + QString::number(options.size()), false, explanation, std::nullopt});
}

Json LearningOption::toJson() const
{
    return Json{{"text", toStdString(text)},
                {"isCorrect", isCorrect},
                {"explanation", JsonWrite::value(explanation)},
                {"audioUrl", JsonWrite::value(audioUrl)}};
}

LearningOption LearningWordData::correctOption() const
{
    return {translation, true, partOfSpeech ? std::optional<QString>(u"词性: " + *partOfSpeech) : std::nullopt,
            std::nullopt};
}

LearningWordData LearningWordData::withOptions(QList<LearningOption> newOptions) const
{
    LearningWordData copy = *this;
    copy.options = std::move(newOptions);
    return copy;
}

Result<LearningWordData> LearningWordData::fromJson(const Json &json)
{
    return decodeRecord<LearningWordData>([&] {
        const JsonReader r(json);
        LearningWordData w;
        // A "wordId" that is present wins over "id"; with neither, the id is empty and the word is
        // still accepted.
        std::optional<QString> id = r.text("wordId");
        w.id = id ? *id : r.text("id").value_or(QString());
        w.word = r.text("word").value_or(QString());
        w.translation = r.text("translation").value_or(QString());
        w.pronunciation = r.text("pronunciation");
        w.partOfSpeech = r.text("partOfSpeech");
        w.explanation = r.text("explanation");
        w.description = r.text("description");
        w.exampleSentence = r.text("examples");
        w.exampleTranslation = r.text("exampleTranslation");
        w.audioUrl = r.text("audioUrl");
        if (!w.audioUrl)
            w.audioUrl = r.text("imageUrl");
        w.isLearned = r.boolean("isLearned").value_or(false);
        w.reviewCount = r.integer("reviewCount").value_or(0);
        w.lastReviewTime = r.dateTime("lastReviewTime");
        // Must follow the reads of translation and part of speech, since `correctOption` is built
        // from both. The right answer stands alone until `generateRealWrongOptions` builds the
        // full set.
        w.options = {w.correctOption()};
        return w;
    });
}

Json LearningWordData::toJson() const
{
    return Json{{"id", toStdString(id)},
                {"word", toStdString(word)},
                {"translation", toStdString(translation)},
                {"pronunciation", JsonWrite::value(pronunciation)},
                {"partOfSpeech", JsonWrite::value(partOfSpeech)},
                {"explanation", JsonWrite::value(explanation)},
                {"description", JsonWrite::value(description)},
                {"exampleSentence", JsonWrite::value(exampleSentence)},
                {"exampleTranslation", JsonWrite::value(exampleTranslation)},
                {"audioUrl", JsonWrite::value(audioUrl)},
                {"options", JsonWrite::records(options)},
                {"isLearned", isLearned},
                {"reviewCount", reviewCount},
                {"lastReviewTime", JsonWrite::value(lastReviewTime)}};
}

LearningWordsResponse LearningWordsResponse::fromJson(const Json &json)
{
    // The overload that takes a generator does the work; passing it a seeded one makes draws and
    // shuffles repeatable.
    return fromJson(json, *QRandomGenerator::global());
}

LearningWordsResponse LearningWordsResponse::fromJson(const Json &json, QRandomGenerator &random)
{
    LogUtils::printLog(learningWordsResponseTag, u"开始解析JSON: " + loggedValue(json));
    Result<LearningWordsResponse> read = decodeRecord<LearningWordsResponse>([&] {
        LearningWordsResponse b;
        if (const Json *list = wordList(json))
            b.words = readWords(*list);
        // Works on the words that decoded, so a skipped one is neither asked nor used as a wrong
        // answer.
        generateRealWrongOptions(b.words, random);
        b.totalCount = b.words.size();
        if (json.is_object()) {
            const JsonReader r(json);
            // The server's figure may differ from the words sent, such as a total of 50 with 20
            // words in this batch. Without one, the number of decoded words stands in, as it does
            // for a bare array.
            b.totalCount = integerOf(r, "totalCount", "total").value_or(b.words.size());
            b.learnedCount = integerOf(r, "learnedCount", "learned").value_or(0);
            b.reviewCount = integerOf(r, "reviewCount", "review").value_or(0);
            std::optional<double> progress = r.real("progressPercentage");
            b.progressPercentage = progress ? *progress : r.real("progress").value_or(0);
        }
        return b;
    });
    // The caller gets a default response and cannot tell it from an empty batch; only the log
    // holds the reason.
    if (!read) {
        LogUtils::printLog(learningWordsResponseTag, u"LearningWordsResponse.fromJson 解析失败: " + read.error());
        LogUtils::printLog(learningWordsResponseTag, u"原始数据: " + loggedValue(json));
        return {};
    }
    LogUtils::printLog(learningWordsResponseTag,
        u"解析完成: words数量=" + QString::number(read.value().words.size()) + u", totalCount="
            + QString::number(read.value().totalCount));
    return std::move(read.value());
}

Json LearningWordsResponse::toJson() const
{
    return Json{{"words", JsonWrite::records(words)},
                {"totalCount", totalCount},
                {"learnedCount", learnedCount},
                {"reviewCount", reviewCount},
                {"progressPercentage", progressPercentage}};
}

bool LearningWordsResponse::isSamePartOfSpeech(const QString &a, const QString &b)
{
    // The same table the word index in `generateRealWrongOptions` uses, so both group labels
    // alike.
    return PartOfSpeech::isSame(a, b, PartOfSpeech::Table::Basic);
}

void LearningWordsResponse::generateRealWrongOptions(QList<LearningWordData> &words, QRandomGenerator &random)
{
    if (words.isEmpty()) {
        LogUtils::printLog(learningWordsResponseTag, QStringLiteral("单词列表为空，无法生成错误选项"));
        return;
    }
    // Wrong texts already handed out in this batch; correct answers never enter.
    QSet<QString> used;
    // Built once for the whole batch. The loop below changes only the options of a word, so the
    // translations and labels indexed here stay true.
    WordKindIndex batch(words, PartOfSpeech::Table::Basic);
    // Filled on first need and then shared by the later words, so a batch that finds enough wrong
    // answers among its own words builds no pool.
    std::array<std::optional<TextBag>, PosClassifiedDistractorPool::PoolCount> pools;
    std::optional<TextBag> allPools;

    for (LearningWordData &word : words) {
        const QString &correct = word.translation;
        // The index classifies each label once; it lower-cases and trims itself.
        const QString kind = word.partOfSpeech.value_or(QString());
        // The two filters differ in reach: a text in `used` stays out for the rest of the batch,
        // since the set only grows, while a text that shares a sense with this word is unfit for
        // this word alone and may serve a later one.
        const auto gone = [&](const QString &text) { return used.contains(text); };
        const WordSenses senses(correct);
        const auto own = [&](const QString &text) { return senses.sharedWith(text); };
        QStringList wrong;
        // Asks for the missing number only, so the sources can be tried in turn: with 3 wanted and
        // 1 found, the next bag is asked for 2. Taken texts enter `used` at once, which keeps the
        // next bag from giving the same one.
        const auto takeFrom = [&](TextBag &bag) {
            const QStringList taken = bag.draw(wrongCount - wrong.size(), gone, own, random);
            for (const QString &text : taken)
                used.insert(text);
            wrong += taken;
        };

        // A word without a label has no kind to match, so it draws from the whole batch and skips
        // the pools; what is still missing becomes fillers.
        if (kind.isEmpty()) {
            takeFrom(batch.all());
        } else {
            takeFrom(batch.sameKind(kind));
            if (wrong.size() < wrongCount) {
                // A label that belongs to no pool goes straight on to the last resort below.
                if (const std::optional<PosClassifiedDistractorPool::Pool> pool = batch.poolOf(kind)) {
                    std::optional<TextBag> &bag = pools[std::size_t(*pool)];
                    if (!bag)
                        bag = TextBag::of(PosClassifiedDistractorPool::pool(*pool));
                    takeFrom(*bag);
                }
            }
            // Last resort: texts of all pools, whatever their kind. Reading `*word.partOfSpeech`
            // is valid here because `kind` is not empty only when the label has a value.
            if (wrong.size() < wrongCount) {
                LogUtils::printLog(learningWordsResponseTag,
                    u" 警告：单词 \"" + word.word + u"\" (" + *word.partOfSpeech
                        + u") 无法找到足够的同词性干扰项，已找到 " + QString::number(wrong.size())
                        + u" 个，需要 3 个，使用兜底策略");
                if (!allPools)
                    allPools = TextBag::of(PosClassifiedDistractorPool::distinctTexts());
                takeFrom(*allPools);
            }
        }

        QList<LearningOption> options{word.correctOption()};
        for (const QString &text : std::as_const(wrong))
            options.append({text, false, std::nullopt, std::nullopt});
        // Fillers go in before the shuffle, so they mix with the rest and the right answer, first
        // until now, can land in any place.
        LearningOption::appendFillers(options, std::nullopt);
        std::shuffle(options.begin(), options.end(), random);
        word = word.withOptions(std::move(options));
    }
    LogUtils::printLog(learningWordsResponseTag,
        u"已为 " + QString::number(words.size()) + u" 个单词生成错误选项（已考虑词性匹配，仅从学习单词列表中选择）");
}
