/*
 * Converts the walkman's settings and words to and from their outside forms, and keeps the growing
 * word list free of repeats. Stored settings pass through bounds on their way in, so code that
 * reads a decoded WalkmanConfig can rely on its ranges. Words come from study-plan records through
 * fromStudyPlan and then reach the list in batches through merge, which checks them against a set
 * of held ids. That set and the QML model describe the same words and have to change together.
 */
#include "walkman_models.h"

#include "domain/learning/study_plan_records.h"

#include <algorithm>
#include <cmath>

namespace {
// A stored value past what the settings offer (an edited store) is held to
// their range, so a pass count of a billion never builds a queue.
int walkmanConfigBounded(std::optional<qint64> value, int fallback, int low, int high)
{
    // The clamp works on 64 bits and the cast to int comes after it, so a huge number cannot wrap:
    // 5000000000 with a high of 10 gives 10, and -3 with a low of 0 gives 0.
    return value ? int(std::clamp<qint64>(*value, low, high)) : fallback;
}
} // namespace

Result<WalkmanConfig> WalkmanConfig::fromJson(const Json &object)
{
    // A throw inside the lambda leaves before the return, so a half-read config never gets out.
    return decodeRecord<WalkmanConfig>([&] {
        if (!object.is_object())
            throw DecodeError(QStringLiteral("随身听设置不是对象"));
        const JsonReader read(object);
        // A fresh config supplies the fallbacks: each field is passed as its own default before it
        // is overwritten.
        WalkmanConfig config;
        config.repeatCount = walkmanConfigBounded(read.integer("repeatCount"), config.repeatCount, 0, maxRepeatCount);
        config.showWordInfo = read.boolean("showWordInfo").value_or(config.showWordInfo);
        config.autoPlayNext = read.boolean("autoPlayNext").value_or(config.autoPlayNext);
        const double speed = read.real("playbackSpeed").value_or(config.playbackSpeed);
        // std::clamp hands NaN back unchanged because comparisons with it are false, so non-finite
        // speeds are caught first and become 1.0. A finite 3.0 becomes 2.0 and 0.1 becomes 0.5.
        config.playbackSpeed = std::isfinite(speed) ? std::clamp(speed, minSpeed, maxSpeed) : 1.0;
        config.wordInterval = walkmanConfigBounded(read.integer("wordInterval"), config.wordInterval, 0, maxWordInterval);
        config.spellLettersEnabled = read.boolean("spellLettersEnabled").value_or(config.spellLettersEnabled);
        config.skipExamples = read.boolean("skipExamples").value_or(config.skipExamples);
        config.onlyPlayWord = read.boolean("onlyPlayWord").value_or(config.onlyPlayWord);
        return config;
    });
}

Json WalkmanConfig::toJson() const
{
    return Json{{"repeatCount", repeatCount},
                {"showWordInfo", showWordInfo},
                {"autoPlayNext", autoPlayNext},
                {"playbackSpeed", playbackSpeed},
                {"wordInterval", wordInterval},
                {"spellLettersEnabled", spellLettersEnabled},
                {"skipExamples", skipExamples},
                {"onlyPlayWord", onlyPlayWord}};
}

WalkmanWord WalkmanWord::fromStudyPlan(const TodayWordDto &word, DataSourceType source, const QString &bookId,
                                       const QString &bookName)
{
    WalkmanWord entry;
    entry.wordId = word.id;
    // The card lays these out whole and the speech engine reads them.
    entry.word = shownText(word.word);
    entry.translation = shownText(word.translation);
    entry.pronunciation = shownText(word.pronunciation);
    entry.examples = shownText(word.exampleSentence);
    entry.exampleTranslation = shownText(word.exampleTranslation);
    // Any source other than review is stored as "new".
    entry.learningMode = source == DataSourceType::review ? QStringLiteral("review") : QStringLiteral("new");
    entry.wordbookId = bookId;
    entry.wordbookTitle = bookName;
    return entry;
}

Json WalkmanWord::toJson() const
{
    return Json{{"wordId", toStdString(wordId)},
                {"word", toStdString(word)},
                {"translation", toStdString(translation)},
                {"pronunciation", toStdString(pronunciation)},
                {"partOfSpeech", nullptr},
                {"difficulty", nullptr},
                {"examples", toStdString(examples)},
                {"exampleTranslation", toStdString(exampleTranslation)},
                {"tags", Json::array()},
                {"imageUrl", nullptr},
                {"learningMode", toStdString(learningMode)},
                {"wordbookId", toStdString(wordbookId)},
                {"wordbookTitle", toStdString(wordbookTitle)},
                {"memoryStage", 0},
                {"nextReviewDate", nullptr},
                {"isMastered", false},
                {"firstLearnedAt", nullptr},
                {"lastLearnedAt", nullptr}};
}

// The model belongs to `parent`; the list keeps a plain pointer to it and must not outlive that
// object.
WalkmanWordList::WalkmanWordList(QObject *parent) : m_model(new GadgetListModel<WalkmanWord>(parent)) {}

int WalkmanWordList::merge(const QList<WalkmanWord> &batch)
{
    QList<WalkmanWord> fresh;
    fresh.reserve(batch.size());
    for (const WalkmanWord &word : batch) {
        if (m_held.contains(word.wordId))
            continue;
        // The id is recorded at once, so a repeat inside the same batch is dropped too: with b
        // held, the batch a, b, a adds one word and returns 1.
        m_held.insert(word.wordId);
        fresh.append(word);
    }
    // One append for the whole batch keeps the arrival order.
    m_model->append(fresh);
    return int(fresh.size());
}

void WalkmanWordList::clear()
{
    m_model->clear();
    // The ids go with the rows; an id left behind would make merge skip that word when it is
    // loaded again.
    m_held.clear();
}

QString Walkman::sourceLabel(DataSourceType source)
{
    return source == DataSourceType::review ? QStringLiteral("复习词") : QStringLiteral("新学词");
}

void Walkman::runDetached(QCoro::Task<> task, QObject *context)
{
    // The connection takes the task over, and the empty callback stands for a result nobody uses.
    QCoro::connect(std::move(task), context, [] {});
}
