#pragma once

#include "base/base_controller.h"
#include "base/stored_entry.h"
#include "framework/list_model.h"
#include "modules/grammar/grammar_categories.h"
#include "modules/grammar/grammar_records.h"


#include <functional>
#include <memory>

class SpeechPort;

// The figures of the home page, computed from the topics on every read.
struct GrammarStatistics
{
    Q_GADGET
    QML_VALUE_TYPE(grammarStatistics)
    Q_PROPERTY(int completed MEMBER completed CONSTANT)
    Q_PROPERTY(int total MEMBER total CONSTANT)
    Q_PROPERTY(double progress MEMBER progress CONSTANT)
    Q_PROPERTY(double completionRate MEMBER completionRate CONSTANT)

public:
    int completed = 0;
    int total = 0;
    double progress = 0.0;       // mean topic progress
    double completionRate = 0.0; // completed / total
    bool operator==(const GrammarStatistics &) const = default;
};

// The one state holder of the grammar pages: all 65 topics in their fixed
// order with their rules, the home page's category and keyword filter, the
// selected topic, and each topic's completion and progress, kept in the
// key-value store (device-wide). Topics change only as whole records. The
// test page has its own controller (GrammarTestController), whose score
// becomes a topic's progress here.
class GrammarController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")
    Q_PROPERTY(ListModelBase *topics READ topicsModel CONSTANT)
    Q_PROPERTY(ListModelBase *filteredTopics READ filteredModel CONSTANT)
    Q_PROPERTY(int topicCount READ topicCount NOTIFY topicsChanged)
    Q_PROPERTY(GrammarStatistics statistics READ statistics NOTIFY topicsChanged)
    Q_PROPERTY(QList<GrammarCategory> categories READ categories NOTIFY topicsChanged)
    QY_READONLY_PROPERTY(int, currentTopicIndex, setCurrentTopicIndexValue, 0)
    QY_READONLY_PROPERTY(QString, currentCategory, setCurrentCategoryValue, QStringLiteral("all"))
    QY_READONLY_PROPERTY(QString, searchKeyword, setSearchKeywordValue)

public:
    // A score by topic id, in the order the topics are listed.
    using Scores = QList<std::pair<QString, double>>;
    static const StoredValue<QStringList> completedTopics;
    static const StoredRecord<Scores> storedScores; // JSON object: id → progress

    // Speaks a text in "ru" or "zh" without waiting; the app's speech
    // service when none is given.
    explicit GrammarController(QObject *parent = nullptr);
    explicit GrammarController(std::shared_ptr<SpeechPort> speech, QObject *parent = nullptr);

    // The 65 topics in their fixed order (core, new, uncommon, advanced,
    // detailed; duplicates kept), the 24 rule-set ids with their set's rules.
    static QList<GrammarTopic> assembleTopics();

    GadgetListModel<GrammarTopic> *topicsModel() const { return m_topics; }
    GadgetListModel<GrammarTopic> *filteredModel() const { return m_filtered; }
    const QList<GrammarTopic> &topicList() const { return m_topics->items(); }
    int topicCount() const { return int(topicList().size()); }

    GrammarStatistics statistics() const;
    // "all", then each topic category in the order it first occurs.
    QList<GrammarCategory> categories() const;
    // The topics that pass the category and the keyword, in topic order: a
    // keyword (as typed, not trimmed) is looked for, ignoring case, in the
    // title, the description and the key points.
    QList<GrammarTopic> filteredTopicList() const;

    Q_INVOKABLE void setCategory(const QString &category);
    Q_INVOKABLE void setSearchKeyword(const QString &keyword);
    // Out of range: nothing.
    Q_INVOKABLE void setCurrentTopicIndex(int index);
    // The position in `topics` of a row of `filteredTopics`; -1 if none.
    Q_INVOKABLE int topicIndexOfFiltered(int row) const;
    // The position of the first topic of that id; 0 when none has it.
    Q_INVOKABLE int startIndexOf(const QString &topicId) const;
    Q_INVOKABLE GrammarTopic topicAt(int index) const;

    // The first topic of that id; an unknown id changes and stores nothing.
    Q_INVOKABLE void markTopicCompleted(const QString &topicId);
    // As the detail page's button does it: marked, then a toast says so.
    Q_INVOKABLE void completeTopic(const QString &topicId);
    // A score of 1 completes the topic, a lower one clears the mark.
    Q_INVOKABLE void updateTopicProgress(const QString &topicId, double progress);
    // The weakest tested topic, else the first not completed; empty when
    // every topic is completed.
    Q_INVOKABLE QString getRecommendedNextTopic() const;

    // "ru" for a text with a Ruzezon letter, else "zh".
    static QString speechLanguage(const QString &text);
    Q_INVOKABLE void playExampleAudio(const QString &text) const;

Q_SIGNALS:
    void topicsChanged();

protected:
    void onInit() override;

private:
    void setTopics(QList<GrammarTopic> topics);
    void refilter();
    void loadProgress();
    void saveProgress() const;
    int firstIndexOf(const QString &topicId) const;

    GadgetListModel<GrammarTopic> *m_topics;
    GadgetListModel<GrammarTopic> *m_filtered;
    QList<int> m_filteredIndexes;
    std::shared_ptr<SpeechPort> m_speech;
};
