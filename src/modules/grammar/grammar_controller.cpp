/*
 * Keeps the grammar topics in one model and a filtered copy in another, and carries completion and
 * progress to and from the key-value store. A change of topics goes through setTopics, which swaps
 * the whole list, refilters it and then signals. Progress updates copy the list, replace one
 * record, hand it back and save. Loading lays stored values over topics already in the model, so
 * the topics have to be assembled first. Positions in the full list identify the selected topic,
 * and m_filteredIndexes translates filtered rows into them.
 */
#include "grammar_controller.h"

#include "base/model/json_fields.h"
#include "base/sp_service.h"
#include "logging/log_utils.h"
#include "modules/grammar/grammar_analytics.h"
#include "modules/grammar/grammar_sets.h"
#include "modules/grammar/grammar_topics.h"
#include "speech/speech_port.h"
#include "widgets/toast_utils.h"

#include <QPointer>
#include <QRegularExpression>

#include <cmath>

namespace {
const QString loadSection = QStringLiteral("GrammarController _loadProgress");
const QString saveSection = QStringLiteral("GrammarController _saveProgress");

// Only the haystack is lowered here. The caller must pass a needle already in lower case, since
// one with a capital would never match.
bool contains(const QString &haystack, const QString &lowered)
{
    return haystack.toLower().contains(lowered);
}

// Scores as stored; one that is no number within 0…1 counts as none.
Result<GrammarController::Scores> readScores(const Json &parsed)
{
    if (!parsed.is_object())
        return Result<GrammarController::Scores>::failure(u"语法进度不是 JSON 对象"_qs);
    GrammarController::Scores scores;
    for (auto it = parsed.begin(); it != parsed.end(); ++it) {
        // One bad entry is skipped and the rest survive; only a value that is no object at all
        // fails the whole read.
        if (!it.value().is_number())
            continue;
        const double value = it.value().get<double>();
        if (value >= 0.0 && value <= 1.0)
            scores.append({toQString(it.key()), value});
    }
    return scores;
}

Json writeScores(const GrammarController::Scores &scores)
{
    Json progress = Json::object();
    for (const auto &[id, score] : scores)
        progress[toStdString(id)] = score;
    return progress;
}
} // namespace

// The two keys and the JSON shape are what saved progress is found by: after a rename, progress
// stored earlier is no longer read.
const StoredValue<QStringList> GrammarController::completedTopics{"grammar_completed_topics"};
const StoredRecord<GrammarController::Scores> GrammarController::storedScores{"grammar_progress", &readScores,
                                                                               &writeScores};

GrammarController::GrammarController(QObject *parent) : GrammarController(SpeechPort::app(), parent) {}

// Both models are children of the controller, so Qt deletes them with it. A null speech port falls
// back to the app's, so playExampleAudio need not choose one.
GrammarController::GrammarController(std::shared_ptr<SpeechPort> speech, QObject *parent)
    : BaseController(parent),
      m_topics(new GadgetListModel<GrammarTopic>(this)),
      m_filtered(new GadgetListModel<GrammarTopic>(this)),
      m_speech(speech ? std::move(speech) : SpeechPort::app())
{
}

QList<GrammarTopic> GrammarController::assembleTopics()
{
    QList<GrammarTopic> topics = GrammarTopics::coreTopics();
    topics.append(GrammarTopics::getNewTopics());
    topics.append(GrammarTopics::getUncommonTopics());
    topics.append(GrammarTopics::getAdvancedTopics());
    topics.append(GrammarTopics::getDetailedTopics());
    const QStringList &ruleSetIds = GrammarTopics::ruleSetIds();
    for (GrammarTopic &t : topics) {
        if (!ruleSetIds.contains(t.id()))
            continue;
        QList<GrammarRule> rules = GrammarSets::ruleSet(t.id());
        // An empty set, such as one whose file could not be read, leaves the topic with the rules
        // it came with.
        if (rules.isEmpty())
            continue;
        // A topic has no setters, so new rules mean a new record. Completion and progress start at
        // false and 0.0 here, and loadProgress fills them in later.
        t = GrammarTopic(t.id(), t.title(), t.subtitle(), t.description(), t.category(), t.difficulty(), t.keyPoints(),
                         t.examples(), std::move(rules), t.imagePath(), false, 0.0);
    }
    return topics;
}

void GrammarController::onInit()
{
    BaseController::onInit();
    // Must come before loadProgress, which copies the model's current list and would otherwise
    // restore onto nothing.
    setTopics(assembleTopics());
    loadProgress();
}

// The model is filled before refilter reads it, and the signal comes last, so a listener that
// reads statistics or the filtered rows sees both lists in step.
void GrammarController::setTopics(QList<GrammarTopic> topics)
{
    m_topics->setItems(std::move(topics));
    refilter();
    Q_EMIT topicsChanged();
    update();
}

// Rebuilds the filtered model and its index list from scratch; a topic must pass both category and
// keyword. With "all" and an empty keyword everything passes.
void GrammarController::refilter()
{
    QList<GrammarTopic> passed;
    m_filteredIndexes.clear();
    const QString category = currentCategory();
    const QString keyword = searchKeyword().toLower();
    const QList<GrammarTopic> &topics = topicList();
    for (int i = 0; i < topics.size(); ++i) {
        const GrammarTopic &t = topics.at(i);
        if (category != u"all" && t.category() != category)
            continue;
        if (!keyword.isEmpty() && !contains(t.title(), keyword) && !contains(t.description(), keyword)
            && std::none_of(t.keyPoints().begin(), t.keyPoints().end(),
                            [&](const QString &point) { return contains(point, keyword); }))
            continue;
        passed.append(t);
        // Appended in step with `passed`, so both share row numbers. If topics 3 and 7 pass, the
        // list is [3, 7] and topicIndexOfFiltered(1) returns 7.
        m_filteredIndexes.append(i);
    }
    m_filtered->setItems(std::move(passed));
}

QList<GrammarTopic> GrammarController::filteredTopicList() const
{
    return m_filtered->items();
}

GrammarStatistics GrammarController::statistics() const
{
    GrammarStatistics stats;
    double progressSum = 0.0;
    for (const GrammarTopic &t : topicList()) {
        stats.completed += t.isCompleted() ? 1 : 0;
        progressSum += t.progress();
    }
    stats.total = topicCount();
    // With no topics both ratios stay 0.0 and nothing is divided by zero. Four topics at 1.0, 0.5,
    // 0 and 0, the first completed, give progress 0.375 and completionRate 0.25.
    if (stats.total > 0) {
        stats.progress = progressSum / stats.total;
        stats.completionRate = double(stats.completed) / stats.total;
    }
    return stats;
}

QList<GrammarCategory> GrammarController::categories() const
{
    QStringList values{QStringLiteral("all")};
    for (const GrammarTopic &t : topicList())
        if (!values.contains(t.category()))
            values.append(t.category());
    QList<GrammarCategory> categories;
    categories.reserve(values.size());
    for (const QString &value : values)
        categories.append(GrammarCategory::of(value));
    return categories;
}

void GrammarController::setCategory(const QString &category)
{
    // Set before refilter, which reads the property back. A category no topic has leaves the
    // filtered list empty.
    setCurrentCategoryValue(category);
    refilter();
    update();
}

void GrammarController::setSearchKeyword(const QString &keyword)
{
    setSearchKeywordValue(keyword);
    refilter();
    update();
}

// The index counts in the full list. A row of the filtered list has to go through
// topicIndexOfFiltered first.
void GrammarController::setCurrentTopicIndex(int index)
{
    if (index < 0 || index >= topicCount())
        return;
    setCurrentTopicIndexValue(index);
    update();
}

int GrammarController::topicIndexOfFiltered(int row) const
{
    return row >= 0 && row < m_filteredIndexes.size() ? m_filteredIndexes.at(row) : -1;
}

int GrammarController::firstIndexOf(const QString &topicId) const
{
    const QList<GrammarTopic> &topics = topicList();
    for (int i = 0; i < topics.size(); ++i)
        if (topics.at(i).id() == topicId)
            return i;
    return -1;
}

int GrammarController::startIndexOf(const QString &topicId) const
{
    // Turns "not found" (-1) into 0, so the result can't tell an unknown id from the first topic;
    // use firstIndexOf where that matters.
    return std::max(firstIndexOf(topicId), 0);
}

GrammarTopic GrammarController::topicAt(int index) const
{
    return index >= 0 && index < topicCount() ? topicList().at(index) : GrammarTopic();
}

void GrammarController::markTopicCompleted(const QString &topicId)
{
    updateTopicProgress(topicId, 1.0);
}

void GrammarController::completeTopic(const QString &topicId)
{
    // updateTopicProgress ignores an unknown id silently, so without this check the toast would
    // announce a completion that never happened.
    if (firstIndexOf(topicId) < 0)
        return;
    markTopicCompleted(topicId);
    ToastUtils::showSuccess(QStringLiteral("已标记为完成！"));
}

void GrammarController::updateTopicProgress(const QString &topicId, double progress)
{
    const int index = firstIndexOf(topicId);
    // Tested before the clamp, because std::clamp would let NaN through. Infinity is refused as
    // well, not clamped to 1.
    if (index < 0 || !std::isfinite(progress))
        return;
    progress = std::clamp(progress, 0.0, 1.0);
    QList<GrammarTopic> topics = topicList();
    // Completion is derived from the clamped value: 1.2 becomes 1.0 and completes the topic, while
    // 0.8 on a completed topic clears its mark.
    topics[index] = topics.at(index).copyWith(progress >= 1.0, progress);
    setTopics(std::move(topics));
    // Saving reads the model, so it must follow setTopics or the old values would be written.
    saveProgress();
}

QString GrammarController::getRecommendedNextTopic() const
{
    const GrammarWeaknesses weaknesses = GrammarAnalytics::analyzeWeaknesses();
    if (!weaknesses.weakestTopics.isEmpty())
        return weaknesses.weakestTopics.first();
    for (const GrammarTopic &t : topicList())
        if (!t.isCompleted())
            return t.id();
    return {};
}

// Completion comes from the list, a score from the map. Without a map there
// is nothing to restore; a map that cannot be read (kept aside by the store)
// restores completion only.
void GrammarController::loadProgress()
{
    SpService *store = SpService::to();
    if (!store || !storedScores.isStored(store))
        return;
    const QStringList completed = completedTopics.read(store);
    QHash<QString, double> scores; // a later topic of the same id wins
    if (const std::optional<Scores> stored = storedScores.read(store)) {
        for (const auto &[id, score] : *stored)
            scores.insert(id, score);
    } else {
        LogUtils::printErrorStack(u"语法进度无法读取，只恢复完成标记"_qs, LogUtils::currentStack(), loadSection);
    }
    QList<GrammarTopic> topics = topicList();
    for (GrammarTopic &t : topics) {
        const bool done = completed.contains(t.id());
        // The completed list outranks the score: a listed id with a stored 0.4 loads as 1.0. An
        // unlisted id takes its score, or 0.0 if it has none, and stays not completed.
        t = t.copyWith(done, done ? 1.0 : scores.value(t.id(), 0.0));
    }
    setTopics(std::move(topics));
}

// Writes every topic each time, untouched ones with 0.0. The two entries are written
// independently, so a failure of one is logged and the other is still tried. Without a store,
// changes last only in memory.
void GrammarController::saveProgress() const
{
    SpService *store = SpService::to();
    if (!store)
        return;
    QStringList completed;
    Scores scores;
    for (const GrammarTopic &t : topicList()) {
        if (t.isCompleted())
            completed.append(t.id());
        scores.append({t.id(), t.progress()});
    }
    if (!completedTopics.write(store, completed))
        LogUtils::printErrorStack(u"无法保存已完成的语法知识点"_qs, {}, saveSection);
    if (!storedScores.write(store, scores))
        LogUtils::printErrorStack(u"无法保存语法进度"_qs, {}, saveSection);
}

QString GrammarController::speechLanguage(const QString &text)
{
    // One matching letter decides, so mixed text with a single such letter is "ru". ё is named
    // separately because its code point lies outside the range а to я.
    static const QRegularExpression ruzezon(QStringLiteral("[а-яё]"), QRegularExpression::CaseInsensitiveOption);
    return text.contains(ruzezon) ? QStringLiteral("ru") : QStringLiteral("zh");
}

void GrammarController::playExampleAudio(const QString &text) const
{
    // Not awaited: a failure stays inside the speech service.
    if (!text.isEmpty())
        m_speech->speak(text, speechLanguage(text));
}
