/*
 * Reads a batch of learning words from an answer that may be a bare array, an object, or an object
 * wrapped in "data". Faults are handled on two levels: a bad word is logged and skipped, while a
 * bad count discards the batch. Callers get no error, just an empty batch.
 */
#include "learning_words_response.h"

#include "base/bean/ruzezon_word.h"
#include "base/credential_mask.h"
#include "logging/log_utils.h"

namespace {
const QString tag = QStringLiteral("LearningWordsResponse");

QList<LearningWordData> readWords(const Json &list)
{
    QList<LearningWordData> words;
    if (!list.is_array())
        return words;
    for (const Json &element : list) {
        // A non-object becomes a failure too, so both kinds of bad entry share one log path: two
        // good words around a 5 give two words and one log line.
        Result<LearningWordData> word = element.is_object() ? LearningWordData::fromJson(element)
                                                            : Result<LearningWordData>::failure(QStringLiteral("不是对象"));
        if (word)
            words.append(word.value());
        else
            LogUtils::printLog(tag, u"跳过无法解析的单词: " + word.error());
    }
    return words;
}
} // namespace

Result<LearningWordData> LearningWordData::fromJson(const Json &json)
{
    return decodeRecord<LearningWordData>([&] {
        const JsonReader r(json);
        LearningWordData w;
        w.id = RuzezonWord::idOf(r);
        w.word = r.text("word").value_or(QString());
        w.translation = r.text("translation").value_or(QString());
        w.pronunciation = r.text("pronunciation");
        w.examples = r.text("examples");
        w.exampleTranslation = r.text("exampleTranslation");
        return w;
    });
}

LearningWordsResponse LearningWordsResponse::fromJson(const Json &json)
{
    LearningWordsResponse batch;
    if (json.is_array()) {
        batch.words = readWords(json);
        // Counts the words kept: ten entries with one unreadable give 9.
        batch.totalCount = batch.words.size();
        return batch;
    }
    const Json *holder = &json;
    // Unwraps "data" only when the top level has no "words". The `contains` test comes before
    // `at`, which throws on a missing key.
    if (json.is_object() && !json.contains("words") && json.contains("data") && json.at("data").is_object())
        holder = &json.at("data");
    Result<LearningWordsResponse> read = decodeRecord<LearningWordsResponse>([&] {
        const JsonReader r(*holder);
        LearningWordsResponse b;
        // Read before the counts, because the total falls back on the number of words.
        if (const Json *words = r.value("words"))
            b.words = readWords(*words);
        // Without a count from the server, the batch is all there is.
        b.totalCount = r.integer("totalCount").value_or(b.words.size());
        b.learnedCount = r.integer("learnedCount").value_or(0);
        b.reviewCount = r.integer("reviewCount").value_or(0);
        b.progressPercentage = r.real("progressPercentage").value_or(0);
        return b;
    });
    if (read)
        return read.value();
    // Reached when a member such as "learnedCount" has the wrong kind; words already read are lost
    // with it.
    LogUtils::printLog(tag, u"LearningWordsResponse.fromJson 解析失败: " + read.error());
    // The whole answer goes to the log, so credential values are masked first.
    LogUtils::printLog(tag, u"原始数据: " + jsonText(CredentialMask::masked(json, CredentialMask::responseKeys())));
    return {};
}
