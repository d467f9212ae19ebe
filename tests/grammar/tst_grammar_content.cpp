/*
 * Compares the grammar topics with a catalogue written out by hand, and tests the records and
 * checks they depend on. TestGrammarContent goes from a list's name through listNamed() to its
 * build function, then compares the topics with the catalogue rows position by position; joined
 * lists, quoted texts and totals are checked apart from that. TestGrammarRecords covers copying a
 * topic and the input the readers refuse. TestGrammarChecks gives small bad records to the checks
 * which everyTopicPassesTheChecks() relies on. The catalogue is the one thing shared, and it is
 * constant.
 */
#include "base/model/content_reader.h"
#include "grammar_checks.h"
#include "modules/grammar/grammar_topics.h"
#include "test_support.h"

#include <QTest>

#include <functional>

using namespace GrammarTopics;

namespace {
// The examples or rules a topic takes from the set of its name, not its own.
constexpr int fromSet = -1;

// One topic of a list as the catalogue gives it. `highlights` lists the
// highlights per example ("" where the examples come from a set), and
// `ruleExamples` the examples per own rule.
struct CatalogueRow
{
    // Looked up and compared as written, and also used by the topic to find its example set, so
    // the sets have to go by the same id.
    const char *id;
    const char *title;
    const char *category;
    // Lies between 2 and 5. totals() uses the value less 2 as an index, and the reader refuses a
    // 6.
    int difficulty;
    int keyPoints;
    // Either a fixed number or fromSet, in which case the expected number is the size of the
    // example set under the topic's id.
    int examples;
    // Here fromSet stands for one particular set, "declension_methods". 0 means that the topic
    // itself brings no rules, which is also what ruleSetIds() asks of the topics it names.
    int rules;
    // The bare file name; the test puts "lib/assets/images/" in front of it.
    const char *image;
    // The empty defaults let a row end after the image when there is nothing to count.
    QList<int> highlights = {};
    QList<int> ruleExamples = {};
};

// Ties a name, the function that makes the list and the rows expected from it. The name is what
// travels through the test data, since listNamed() can find the rest again.
struct CatalogueList
{
    const char *name;
    // Holds the function and not its result, so a test can call it several times and see whether
    // the lists are independent.
    std::function<QList<GrammarTopic>()> build;
    QList<CatalogueRow> rows;
};

// Kept for the whole run, so pointers into it from listNamed() stay valid.
const QList<CatalogueList> &catalogue()
{
    // The order of rows is part of what is tested, because topics are compared by position. A
    // topic added to the content needs its row at the same place, and the totals and fixed
    // positions further down may change with it.
    static const QList<CatalogueList> lists{
        {"core", coreTopics,
         {
             {"noun_cases", "名词变格", "名词", 4, 6, fromSet, 0, "grammar_noun.png"},
             {"noun_gender_number", "名词性数", "名词", 3, 6, fromSet, 2, "grammar_noun_gender.png", {}, {3, 3}},
             {"noun_declension_types", "名词变格类型", "名词", 4, 6, fromSet, fromSet, "grammar_declension.png"},
             {"verb_aspects", "动词体", "动词", 3, 4, fromSet, 0, "grammar_verb.png"},
             {"adjective_agreement", "形容词一致性", "形容词", 3, 4, fromSet, 0, "grammar_adjective.png"},
             {"word_order", "俄语语序", "语序", 2, 4, fromSet, 0, "grammar_order.png"},
             {"pronouns", "俄语代词", "代词", 3, 4, fromSet, 0, "grammar_pronoun.png"},
             {"pronoun_declension", "代词变格", "代词", 4, 6, fromSet, 2, "grammar_pronoun_cases.png", {}, {3, 2}},
             {"demonstrative_pronouns", "指示代词和定语", "代词", 3, 6, fromSet, 2, "grammar_demonstrative.png", {}, {2, 3}},
             {"numerals", "俄语数词", "数词", 4, 4, fromSet, 0, "grammar_numeral.png"},
             {"ordinal_numerals", "序数词", "数词", 3, 6, fromSet, 2, "grammar_ordinal.png", {}, {3, 3}},
             {"numeral_special_usage", "数词的特殊用法", "数词", 4, 6, fromSet, 2, "grammar_numeral_special.png", {}, {3, 3}},
             {"prepositions", "俄语前置词", "前置词", 5, 4, fromSet, 0, "grammar_preposition.png"},
             {"preposition_semantics", "前置词的语义分类", "前置词", 4, 6, fromSet, 2, "grammar_preposition_semantic.png", {}, {3, 3}},
             {"compound_prepositions", "复合前置词", "前置词", 5, 6, fromSet, 2, "grammar_compound_preposition.png", {}, {2, 3}},
             {"tenses", "俄语时态", "动词", 4, 4, 2, 0, "grammar_tense.png", {1, 1}},
             {"voice", "俄语语态", "动词", 5, 4, fromSet, 0, "grammar_voice.png"},
             {"conditionals", "条件句", "句法", 4, 4, fromSet, 0, "grammar_conditional.png"},
             {"comparison", "比较级和最高级", "形容词", 3, 4, fromSet, 0, "grammar_comparison.png"},
             {"participles", "形动词", "动词", 5, 7, fromSet, 0, "grammar_participle.png"},
             {"gerunds", "副动词", "动词", 4, 4, fromSet, 0, "grammar_gerund.png"},
         }},
        {"new", getNewTopics,
         {
             {"action_verbs", "行动动词用法", "动词", 3, 6, 6, 0, "grammar_verb.png", {2, 2, 1, 1, 1, 1}},
             {"motion_verbs", "运动动词", "动词", 5, 4, 4, 2, "grammar_motion.png", {1, 1, 1, 1}, {2, 2}},
             {"impersonal_sentences", "无人称句", "句法", 4, 4, 3, 0, "grammar_impersonal.png", {2, 1, 2}},
             {"particles", "语气词", "虚词", 3, 4, 3, 1, "grammar_particles.png", {1, 1, 1}, {2}},
         }},
        {"uncommon", getUncommonTopics,
         {
             {"parenthetical_words", "插入语", "句法", 3, 6, 6, 2, "grammar_parenthetical.png", {1, 1, 1, 1, 1, 2}, {2, 1}},
             {"apposition", "同位语", "句法", 3, 6, 6, 1, "grammar_apposition.png", {1, 1, 1, 1, 1, 1}, {2}},
             {"detached_attributes", "独立定语", "句法", 4, 6, 6, 1, "grammar_detached.png", {1, 1, 1, 1, 1, 1}, {2}},
             {"detached_adverbials", "独立状语", "句法", 4, 6, 6, 1, "grammar_adverbial.png", {1, 1, 1, 1, 1, 1}, {2}},
             {"direct_indirect_speech", "直接引语和间接引语", "句法", 4, 6, 6, 1, "grammar_speech.png", {1, 1, 1, 1, 1, 1}, {1}},
             {"interjections", "感叹词", "虚词", 2, 6, 6, 1, "grammar_interjection.png", {1, 1, 1, 1, 1, 1}, {3}},
             {"conjunctions", "连接词和关联词", "虚词", 4, 6, 6, 1, "grammar_conjunction.png", {1, 2, 1, 1, 1, 1}, {2}},
             {"comparative_structures", "比较结构", "句法", 3, 6, 6, 1, "grammar_comparative.png", {2, 2, 2, 1, 1, 2}, {3}},
             {"negative_structures", "否定结构", "句法", 3, 6, 6, 1, "grammar_negative.png", {1, 1, 2, 2, 2, 1}, {3}},
             {"elliptical_sentences", "省略句", "句法", 3, 6, 6, 1, "grammar_elliptical.png", {1, 1, 1, 1, 2, 2}, {2}},
             {"inversion", "倒装句", "句法", 3, 6, 6, 1, "grammar_inversion.png", {1, 1, 1, 1, 1, 1}, {2}},
             {"infinitive_sentences", "不定式句", "句法", 4, 6, 6, 1, "grammar_infinitive.png", {1, 2, 1, 1, 1, 1}, {3}},
             {"nominative_sentences", "主格句", "句法", 3, 6, 6, 1, "grammar_nominative.png", {4, 3, 2, 1, 2, 2}, {2}},
             {"two_part_one_part_sentences", "双部句和单部句", "句法", 3, 6, 6, 1, "grammar_sentence_type.png", {2, 1, 1, 2, 1, 1}, {3}},
             {"verb_voice_detailed", "动词态", "动词", 4, 6, 6, 1, "grammar_voice.png", {1, 2, 2, 1, 2, 2}, {2}},
             {"verb_mood_detailed", "动词式", "动词", 3, 6, 6, 1, "grammar_mood.png", {1, 1, 2, 1, 1, 2}, {2}},
             {"collective_numerals", "集合数词", "数词", 4, 6, 6, 1, "grammar_collective.png", {2, 2, 2, 1, 1, 1}, {3}},
             {"fractional_numerals", "分数表达", "数词", 4, 6, 6, 1, "grammar_fraction.png", {2, 1, 1, 1, 1, 2}, {2}},
         }},
        {"advanced", getAdvancedTopics,
         {
             {"complex_sentences", "复合句", "句法", 4, 4, fromSet, 0, "grammar_complex.png", {}, {}},
             {"mood_modality", "语气和情态", "语气", 3, 4, fromSet, 0, "grammar_mood.png", {}, {}},
             {"lexical_grammar", "词汇语法", "词汇", 4, 4, fromSet, 0, "grammar_lexical.png", {}, {}},
             {"word_collocations", "词汇搭配", "词汇", 3, 6, fromSet, 2, "grammar_collocation.png", {}, {3, 2}},
             {"synonyms_analysis", "同义词辨析", "词汇", 4, 6, fromSet, 2, "grammar_synonyms.png", {}, {2, 2}},
             {"semantic_classification", "词汇语义分类", "词汇", 3, 6, fromSet, 2, "grammar_semantic.png", {}, {3, 2}},
             {"terminology_idioms", "专业术语和习语", "词汇", 5, 6, fromSet, 2, "grammar_idioms.png", {}, {2, 2}},
             {"phonetic_grammar", "语音语法", "语音", 3, 4, fromSet, 0, "grammar_phonetic.png", {}, {}},
             {"stress_patterns", "重音规律", "语音", 4, 6, fromSet, 2, "grammar_stress.png", {}, {2, 2}},
             {"intonation_patterns", "语调变化", "语音", 3, 6, fromSet, 2, "grammar_intonation.png", {}, {2, 1}},
             {"phonetic_assimilation", "语音同化", "语音", 4, 6, fromSet, 2, "grammar_assimilation.png", {}, {2, 3}},
             {"pronunciation_techniques", "发音技巧", "语音", 2, 6, fromSet, 2, "grammar_pronunciation.png", {}, {2, 2}},
             {"stylistic_grammar", "文体语法", "文体", 5, 4, fromSet, 0, "grammar_style.png", {}, {}},
             {"formal_style", "正式语体", "文体", 4, 6, fromSet, 2, "grammar_formal.png", {}, {2, 2}},
             {"colloquial_features", "口语特点", "文体", 3, 6, fromSet, 2, "grammar_colloquial.png", {}, {2, 3}},
             {"written_standards", "书面语规范", "文体", 4, 6, fromSet, 2, "grammar_written.png", {}, {2, 3}},
             {"register_differences", "语域差别", "文体", 3, 6, fromSet, 2, "grammar_register.png", {}, {2, 3}},
         }},
        {"detailed", getDetailedTopics,
         {
             {"verbs_of_motion", "运动动词", "动词", 5, 6, fromSet, 0, "grammar_motion.png"},
             {"indefinite_personal_sentences", "不定人称句", "句法", 4, 6, fromSet, 6, "grammar_impersonal.png", {}, {2, 1, 2, 3, 4, 2}},
             {"reported_speech", "间接引语", "句法", 4, 6, fromSet, 0, "grammar_reported.png"},
             {"hypothetical_wishes", "假设和愿望", "语气", 4, 6, fromSet, 0, "grammar_wishes.png"},
             {"emphasis_focus", "强调和重点", "语序", 3, 6, fromSet, 0, "grammar_emphasis.png"},
         }},
    };
    return lists;
}

// Gives nullptr for an unknown name; the tests check the pointer before they use it.
const CatalogueList *listNamed(const QString &name)
{
    for (const CatalogueList &list : catalogue()) {
        if (QLatin1StringView(list.name) == name)
            return &list;
    }
    return nullptr;
}

// The pointer leads into the caller's list. It is valid as long as that list lives unchanged, so
// the list has to sit in a variable and not be a temporary in the call.
const GrammarTopic *topicIn(const QList<GrammarTopic> &topics, const QString &id)
{
    for (const GrammarTopic &topic : topics) {
        if (topic.id() == id)
            return &topic;
    }
    return nullptr;
}

// All topics in the order the grammar pages put them together.
QList<GrammarTopic> allTopics()
{
    // idsUnique() depends on this order. The lists hold 21, 4, 18, 17 and 5 topics, 65 together.
    QList<GrammarTopic> all = coreTopics();
    all += getNewTopics();
    all += getUncommonTopics();
    all += getAdvancedTopics();
    all += getDetailedTopics();
    return all;
}
} // namespace

// The grammar topics against their catalogue, the rows given word for word,
// and the checks every text passes.
class TestGrammarContent : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listAgainstCatalogue_data()
    {
        QTest::addColumn<QString>("list");
        for (const CatalogueList &list : catalogue())
            QTest::newRow(list.name) << QString::fromLatin1(list.name);
    }
    void listAgainstCatalogue()
    {
        QFETCH(QString, list);
        const CatalogueList *expected = listNamed(list);
        QVERIFY(expected);
        const QList<GrammarTopic> topics = expected->build();
        // Has to come before the loop, which reads both lists with one index.
        QCOMPARE(topics.size(), expected->rows.size());
        for (qsizetype i = 0; i < topics.size(); ++i) {
            const GrammarTopic &topic = topics.at(i);
            const CatalogueRow &row = expected->rows.at(i);
            // Names the row and its place counted from 1, such as "tenses at 16", so a failure
            // inside the loop can be traced to a topic. The id check adds the id actually found,
            // which shows a shifted list at once.
            const QByteArray at = QByteArray(row.id) + " at " + QByteArray::number(i + 1);
            QVERIFY2(topic.id() == QString::fromUtf8(row.id), QByteArray(at + ": " + topic.id().toUtf8()).constData());
            QVERIFY2(topic.title() == QString::fromUtf8(row.title), at.constData());
            QVERIFY2(topic.category() == QString::fromUtf8(row.category), at.constData());
            QVERIFY2(topic.difficulty() == row.difficulty, at.constData());
            QVERIFY2(topic.imagePath() == u"lib/assets/images/"_qs + QString::fromUtf8(row.image), at.constData());
            // Progress belongs to the learner, so a topic fresh from the content has none.
            // Comparing with 0.0 exactly is sound because the value is set and not calculated.
            QVERIFY2(!topic.isCompleted() && topic.progress() == 0.0, at.constData());
            QVERIFY2(topic.keyPoints().size() == row.keyPoints, QByteArray(at + " key points").constData());
            // For set examples the expected number is asked from GrammarSets, so a set may grow
            // without a change to the catalogue. Topics with their own examples are held to the
            // number in the row.
            const qsizetype examples =
                row.examples == fromSet ? GrammarSets::exampleSet(topic.id()).size() : row.examples;
            QVERIFY2(topic.examples().size() == examples, QByteArray(at + " examples").constData());
            QList<int> highlights;
            for (const GrammarExample &example : topic.examples())
                highlights.append(int(example.highlights.size()));
            // Highlights are counted for a topic's own examples alone. For "tenses" the list {1,
            // 1} means two examples with one highlight each, so a moved highlight fails even if
            // the total stays the same.
            if (row.examples != fromSet)
                QVERIFY2(highlights == row.highlights, QByteArray(at + " highlights").constData());
            // These rules are compared whole with the set. The continue then skips the counts
            // below, which would otherwise compare the set's size with the marker -1.
            if (row.rules == fromSet) {
                QCOMPARE(topic.rules(), GrammarSets::ruleSet(u"declension_methods"_qs));
                continue;
            }
            QVERIFY2(topic.rules().size() == row.rules, QByteArray(at + " rules").constData());
            QList<int> ruleExamples;
            // Collects one number per rule. A row without rules has an empty list on both sides
            // and passes.
            for (const GrammarRule &rule : topic.rules())
                ruleExamples.append(int(rule.examples.size()));
            QVERIFY2(ruleExamples == row.ruleExamples, QByteArray(at + " rule examples").constData());
            // A topic whose rules a rule set replaces brings none of its own.
            if (ruleSetIds().contains(topic.id()))
                QVERIFY2(topic.rules().isEmpty(), at.constData());
        }
    }

    // The facts the home page's filter and statistics rest on.
    void coreFacts()
    {
        const QList<GrammarTopic> core = coreTopics();
        QList<int> difficulties;
        for (const GrammarTopic &topic : core)
            difficulties.append(topic.difficulty());
        // Counting first makes sure that indexOf(2) below finds a place and that this place is the
        // only one.
        QCOMPARE(difficulties.count(2), 1);
        QCOMPARE(core.at(difficulties.indexOf(2)).id(), u"word_order"_qs);
        QStringList hardest;
        for (const GrammarTopic &topic : core) {
            if (topic.difficulty() == 5)
                hardest.append(topic.id());
        }
        // The ids are gathered in list order, so this fixes their order as well as their number.
        QCOMPARE(hardest, (QStringList{u"prepositions"_qs, u"compound_prepositions"_qs, u"voice"_qs, u"participles"_qs}));
        const GrammarTopic *tenses = topicIn(core, u"tenses"_qs);
        QVERIFY(tenses);
        // Checked before at(1) is read.
        QCOMPARE(tenses->examples().size(), 2);
        QCOMPARE(tenses->examples().at(1),
                 (GrammarExample{u"Вчера я читал книгу. (过去时)"_qs, u"昨天我读了书。"_qs, u"过去时形式，阳性单数词尾-л"_qs, {u"читал"_qs}}));

        // The 24 ids of topics whose rules come from a rule set, compared in order with
        // ruleSetIds().
        const QStringList table{
            u"noun_cases"_qs,        u"verb_aspects"_qs,         u"adjective_agreement"_qs, u"word_order"_qs,
            u"pronouns"_qs,          u"numerals"_qs,             u"prepositions"_qs,        u"tenses"_qs,
            u"voice"_qs,             u"action_verbs"_qs,         u"conditionals"_qs,        u"comparison"_qs,
            u"participles"_qs,       u"gerunds"_qs,              u"complex_sentences"_qs,   u"mood_modality"_qs,
            u"verbs_of_motion"_qs,   u"impersonal_sentences"_qs, u"reported_speech"_qs,     u"hypothetical_wishes"_qs,
            u"emphasis_focus"_qs,    u"lexical_grammar"_qs,      u"phonetic_grammar"_qs,    u"stylistic_grammar"_qs};
        QCOMPARE(ruleSetIds(), table);
        // This topic does not belong in the table, because it already carries the
        // "declension_methods" rules when it is built.
        QVERIFY(!ruleSetIds().contains(u"noun_declension_types"_qs));
        // Every id of the table names a topic, and every core topic without
        // its own rules is in the table.
        const QStringList all = GrammarChecks::idsOf(allTopics());
        // An id that is misspelt in the table would match no topic, and its rules would go unused;
        // the search over all lists finds that.
        for (const QString &id : table)
            QVERIFY2(all.contains(id), qPrintable(id));
        // Of the 21 core topics, 7 bring their own rules and one takes the declension rules. The
        // other 13 are empty and would show no rules at all if the table left them out.
        for (const GrammarTopic &topic : core) {
            if (topic.rules().isEmpty() && topic.id() != u"noun_declension_types"_qs)
                QVERIFY2(table.contains(topic.id()), qPrintable(topic.id()));
        }
    }

    // Ids are unique across the 65: a card opens, and a completion marks,
    // the one topic of its id.
    void idsUnique()
    {
        const QStringList ids = GrammarChecks::idsOf(allTopics());
        QStringList repeated;
        for (qsizetype i = 0; i < ids.size(); ++i) {
            // indexOf() gives the first place of an id, so a second one is noticed when the two
            // places differ. An id at 3 and at 40 is reported when i is 40.
            if (ids.indexOf(ids.at(i)) != i)
                repeated.append(ids.at(i));
        }
        QCOMPARE(repeated, QStringList());
        // 21 core topics come first and two of the new ones, which gives 23. The next position is
        // 21 + 4 + 18 + 17 + 1 = 61. Both move when a topic is inserted before them.
        QCOMPARE(ids.indexOf(u"impersonal_sentences"_qs), 23);
        QCOMPARE(ids.indexOf(u"indefinite_personal_sentences"_qs), 61);
        // Lower-case words joined by single underscores: no digits, no capitals, no underscore at
        // either end.
        static const QRegularExpression snake(u"^[a-z]+(_[a-z]+)*$"_qs);
        for (const QString &id : ids)
            QVERIFY2(snake.match(id).hasMatch(), qPrintable(id));
    }

    // Rows the catalogue gives word for word.
    void quotedRows()
    {
        // Kept in a variable because the lambda below looks up pointers into it.
        const QList<GrammarTopic> all = allTopics();
        // Returns a copy of the topic, or a default-made one for an unknown id, so that comparing
        // its key points with quoted ones fails with both lists shown.
        const auto topic = [&](const char *id) {
            const GrammarTopic *found = topicIn(all, QString::fromUtf8(id));
            return found ? *found : GrammarTopic();
        };
        QCOMPARE(topic("noun_cases").keyPoints(),
                 (QStringList{u"主格：句子主语"_qs, u"生格：表示所属关系"_qs, u"与格：表示间接宾语"_qs, u"宾格：表示直接宾语"_qs,
                              u"工具格：表示工具、方式"_qs, u"前置格：表示地点、时间"_qs}));
        QCOMPARE(topic("word_order").keyPoints().at(0), u"基本语序：主语-谓语-宾语 (SVO)"_qs);
        QCOMPARE(topic("word_order").keyPoints().at(3), u"否定词не通常紧贴动词"_qs);
        QCOMPARE(topic("prepositions").keyPoints().at(0), u"支配生格：от, до, из, без, для, после"_qs);
        QCOMPARE(topic("participles").keyPoints().at(3), u"过去被动形动词：-нн, -т, -енн"_qs);
        QCOMPARE(topic("participles").description(),
                 u"俄语形动词是动词的形容词形式，分为主动形动词和被动形动词，现在时和过去时。形动词可以作定语，也可以构成形动词短语。"_qs);
        QCOMPARE(topic("ordinal_numerals").rules().at(0),
                 (GrammarRule{u"日期中的序数词"_qs, u"日期中序数词用中性形式，表示\"几号\"。"_qs,
                              {u"первое января"_qs, u"второе февраля"_qs, u"третье марта"_qs}}));
        QCOMPARE(topic("pronoun_declension").rules().at(1).examples,
                 (QStringList{u"Он видит себя в зеркале."_qs, u"Она покупает себе платье."_qs}));
        QCOMPARE(topic("compound_prepositions").rules().at(0).examples,
                 (QStringList{u"в течение недели (生格)"_qs, u"в связи с работой (工具格)"_qs}));
        // Takes the first two of the six key points; the rest are not quoted here.
        QCOMPARE(topic("action_verbs").keyPoints().mid(0, 2),
                 (QStringList{u"高频行动动词：идти, делать, брать, начинать等"_qs, u"命令式与请求：请做/不要做"_qs}));
        QCOMPARE(topic("particles").keyPoints(),
                 (QStringList{u"强调语气词：же, и, даже"_qs, u"疑问语气词：ли, разве, неужели"_qs, u"指示语气词：вот, вон"_qs,
                              u"限制语气词：только, лишь"_qs}));
        QVERIFY(topic("reported_speech").keyPoints().contains(u"连接词что的使用"_qs));
        QVERIFY(topic("reported_speech").keyPoints().contains(u"时态的呼应关系"_qs));
        QCOMPARE(topic("motion_verbs").rules().at(1),
                 (GrammarRule{u"带前缀的运动动词"_qs, u"运动动词加前缀可改变意义，如по- (开始/完成), при- (来到), у- (离开)。"_qs,
                              {u"Он ушёл. (他走了)"_qs, u"Он пришёл. (他来了)"_qs}}));
        QCOMPARE(topic("particles").rules().at(0).description, u"ли用于一般疑问句；разве和неужели表示惊讶或怀疑。"_qs);

        // Joins the examples of all topics, those from example sets included, so a quoted example
        // need not say where it belongs.
        QList<GrammarExample> examples;
        for (const GrammarTopic &t : all)
            examples += t.examples();
        // The fields are the Russian sentence, the translation, the explanation and the
        // highlights. contains() compares all four, so a sentence that is present with another
        // explanation still fails.
        const QList<GrammarExample> quoted{
            {u"Я иду в школу."_qs, u"我正步行去学校（单向）。"_qs, u"идти 表示具体的、单向的步行运动。"_qs, {u"иду"_qs}},
            {u"Я хожу в школу каждый день."_qs, u"我每天步行去学校（往返/习惯）。"_qs,
             u"ходить 表示往返的、重复的或无固定方向的步行运动。"_qs, {u"хожу"_qs}},
            {u"Здесь нельзя курить."_qs, u"这里禁止吸烟。"_qs, u"使用不定式 (курить) 和谓语副词 (нельзя)。"_qs,
             {u"нельзя"_qs, u"курить"_qs}},
            {u"Знаешь ли ты об этом?"_qs, u"你是否知道这件事？"_qs, u"ли 用于构成疑问句，通常放在动词后。"_qs, {u"ли"_qs}},
            {u"Не бегай по коридору!"_qs, u"不要在走廊里跑！"_qs, u"命令式体现对即时行动的管控。"_qs, {u"Не бегай"_qs}},
            {u"Я читаю книгу. (现在时)"_qs, u"我在读书。"_qs, u"未完成体动词читать的现在时形式"_qs, {u"читаю"_qs}},
            {u"Ночь. Улица. Фонарь. Аптека."_qs, u"夜。街道。路灯。药房。"_qs, u"主格句只用主格名词，表示存在"_qs,
             {u"Ночь"_qs, u"Улица"_qs, u"Фонарь"_qs, u"Аптека"_qs}},
            {u"Домой? (= Идёшь домой?)"_qs, u"回家？"_qs, u"口语中省略谓语动词"_qs, {u"Домой"_qs}},
            {u"Он спросил, где я был."_qs, u"他问我去了哪里。"_qs, u"间接引语中疑问词где用作关联词，时态不变"_qs,
             {u"где я был"_qs}},
            {u"Один - за всех, все - за одного."_qs, u"一人为大家，大家为一人。"_qs, u"省略谓语动词"_qs,
             {u"- за всех"_qs, u"- за одного"_qs}},
            {u"Никто не пришёл."_qs, u"没有人来。"_qs, u"否定代词никто与не连用"_qs, {u"Никто"_qs, u"не"_qs}},
            {u"Дверь была открыта им."_qs, u"门被他打开了。"_qs, u"被动态：была + 过去被动形动词"_qs, {u"была открыта"_qs, u"им"_qs}},
            {u"две пятых части"_qs, u"五分之二部分"_qs, u"分数与名词连用，名词用生格"_qs, {u"две пятых"_qs}},
        };
        for (const GrammarExample &example : quoted)
            QVERIFY2(examples.contains(example), qPrintable(example.russian));
        // The first highlight of the direct speech is the quoted sentence with its quotation marks.
        QCOMPARE(topic("direct_indirect_speech").examples().at(0).highlights.at(0).front(), QChar(u'"'));

        QList<GrammarRule> rules;
        for (const GrammarTopic &t : all)
            rules += t.rules();
        const QList<GrammarRule> quotedRules{
            {u"插入语的标点"_qs, u"插入语通常用逗号与句子其他部分隔开，可以位于句首、句中或句末。"_qs,
             {u"К сожалению, я не могу."_qs, u"Он, кажется, прав."_qs}},
            {u"插入语的语调"_qs, u"插入语在口语中通常用降调，与句子其他部分有停顿。"_qs, {u"Он, по-моему, устал."_qs}},
            {u"比较结构的构成"_qs, u"比较级用-ее或-ей构成，最高级用самый + 原级，比较对象用生格或чем。"_qs,
             {u"выше, чем"_qs, u"самый высокий"_qs, u"выше брата"_qs}},
            {u"单部句的类型"_qs, u"单部句包括无人称句、主格句、不定式句等，只有主语或只有谓语。"_qs,
             {u"Мне холодно (无人称句)"_qs, u"Тишина (主格句)"_qs, u"Молчать! (不定式句)"_qs}},
            {u"不定式句的用法"_qs, u"不定式句通常表示命令、建议、不可能等，行为主体用与格表示。"_qs,
             {u"Молчать!"_qs, u"Ему не спать"_qs, u"Быть или не быть?"_qs}},
            {u"重音移动规律"_qs, u"某些名词在变格时重音会从词干移到词尾或相反。"_qs,
             {u"го\u0301род → города\u0301"_qs, u"рука\u0301 → ру\u0301ки"_qs}},
            {u"元音弱化规律"_qs, u"非重音位置的о弱化，简化记作[а]（离重音较远的音节弱化得更厉害，接近[ə]），е弱化为接近[и]的音。"_qs,
             {u"молоко\u0301 [малако\u0301]"_qs, u"весна\u0301 [висна\u0301]"_qs}},
            {u"语义层次区分"_qs, u"同义词往往在语义的深度和广度上有所不同。"_qs,
             {u"умный (聪明) vs мудрый (智慧)"_qs, u"красивый (美丽) vs прекрасный (绝美)"_qs}},
            {u"习语的理解"_qs, u"习语的意思往往不能从字面理解，需要整体记忆。"_qs,
             {u"собаку съел = 很有经验"_qs, u"медведь на ухо наступил = 没有音乐天赋"_qs}},
            {u"语调的语法功能"_qs, u"语调可以改变句子的语法类型和语义。"_qs, {u"Дождь. (陈述) vs Дождь? (疑问)"_qs}},
        };
        for (const GrammarRule &rule : quotedRules)
            QVERIFY2(rules.contains(rule), qPrintable(rule.title));
        QCOMPARE(topic("intonation_patterns").keyPoints().at(4), u"感叹句语调：ИК-5（先升后降）"_qs);
        // The two words differ in nothing but the place of the mark, so losing the marks would
        // make this key point meaningless.
        QVERIFY(topic("stress_patterns").keyPoints().contains(u"重音对语义的影响：замо\u0301к vs за\u0301мок"_qs));
        QCOMPARE(topic("fractional_numerals").keyPoints().mid(0, 2),
                 (QStringList{u"分数的构成：分子用基数词，分母用序数词"_qs, u"特殊分数：половина, треть, четверть"_qs}));
    }

    // The totals of the two long lists.
    void totals_data()
    {
        // The totals are a second count of what the catalogue says row by row. A mistake made in
        // the same way in content and catalogue still shows here.
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("keyPoints");
        QTest::addColumn<int>("ownExamples");
        QTest::addColumn<int>("ownRules");
        QTest::addColumn<int>("topicsWithRules");
        QTest::addColumn<QList<int>>("difficulties"); // how many of 2, 3, 4, 5
        // 18 topics with 6 key points and 6 examples each give 108 twice. One topic has two rules
        // and the other 17 have one, which gives 19.
        QTest::newRow("uncommon") << u"uncommon"_qs << 108 << 108 << 19 << 18 << QList<int>{1, 9, 8, 0};
        // 12 topics with 6 key points and 5 with 4 give 72 + 20 = 92. All examples come from sets,
        // hence 0, and 12 topics with two rules give 24.
        QTest::newRow("advanced") << u"advanced"_qs << 92 << 0 << 24 << 12 << QList<int>{1, 7, 7, 2};
        // 9 topics with 6 key points, 11 with 4 and one with 7 give 54 + 44 + 7 = 105. The 2
        // examples are those of "tenses", the one core topic with its own.
        QTest::newRow("core") << u"core"_qs << 105 << 2 << 14 << 7 << QList<int>{1, 7, 9, 4};
    }
    void totals()
    {
        QFETCH(QString, list);
        QFETCH(int, keyPoints);
        QFETCH(int, ownExamples);
        QFETCH(int, ownRules);
        QFETCH(int, topicsWithRules);
        QFETCH(QList<int>, difficulties);
        const CatalogueList *expected = listNamed(list);
        QVERIFY(expected);
        int points = 0, examples = 0, rules = 0, withRules = 0;
        QList<int> counted{0, 0, 0, 0};
        for (const GrammarTopic &topic : expected->build()) {
            points += int(topic.keyPoints().size());
            // Whether the examples are a topic's own is decided by asking for a set under its id:
            // where one exists, they are not counted.
            if (GrammarSets::exampleSet(topic.id()).isEmpty())
                examples += int(topic.examples().size());
            // The declension rules are a set's, not the topic's own.
            const bool rulesFromSet =
                !topic.rules().isEmpty() && topic.rules() == GrammarSets::ruleSet(u"declension_methods"_qs);
            rules += rulesFromSet ? 0 : int(topic.rules().size());
            // The condition covers both cases, no rules and rules of the set, and each adds 0. For
            // the core list that leaves 7 topics and not 8.
            withRules += topic.rules().isEmpty() || rulesFromSet ? 0 : 1;
            // Difficulty 2 goes to index 0 and 5 to index 3. A value outside that range would have
            // no counter.
            ++counted[topic.difficulty() - 2];
        }
        QCOMPARE(points, keyPoints);
        QCOMPARE(examples, ownExamples);
        QCOMPARE(rules, ownRules);
        QCOMPARE(withRules, topicsWithRules);
        QCOMPARE(counted, difficulties);
    }

    // Every text of every topic passes the grammar checks.
    void everyTopicPassesTheChecks()
    {
        // Gathers the faults of all topics and fails once, so that a single run lists everything
        // to be corrected.
        QList<GrammarChecks::Fault> faults;
        for (const GrammarTopic &topic : allTopics())
            faults += GrammarChecks::checkTopic(topic);
        QVERIFY2(faults.isEmpty(), qPrintable(GrammarChecks::report(faults)));
    }

    // Each list is read once and handed out as a new list each time.
    void callsGiveNewListsOfEqualContent_data()
    {
        QTest::addColumn<QString>("list");
        for (const CatalogueList &list : catalogue())
            QTest::newRow(list.name) << QString::fromLatin1(list.name);
    }
    void callsGiveNewListsOfEqualContent()
    {
        QFETCH(QString, list);
        const CatalogueList *expected = listNamed(list);
        QVERIFY(expected);
        QList<GrammarTopic> first = expected->build();
        const QList<GrammarTopic> second = expected->build();
        // removeFirst() and front() below need topics to work on; the shortest list has four.
        QVERIFY(!first.isEmpty());
        QCOMPARE(first, second);
        // Drops one topic and adds a completed copy of another. The length stays the same while
        // order, completion and progress change, so the comparison below has to look at the
        // content.
        first.removeFirst();
        first.append(first.front().copyWith(true, 1.0));
        // A new call has to match the untouched list. If completion leaked back into the stored
        // topics, a learner's progress would turn up in content that should be fresh.
        QCOMPARE(expected->build(), second);
        QCOMPARE(second.size(), expected->rows.size());
    }
};

// The records: the topic's copy and the readers' refusals.
class TestGrammarRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void copyWithSharesTheLists()
    {
        // The second of the new topics has 4 key points, 4 examples and 2 rules. Lists with
        // something in them are needed, since comparing the addresses of empty lists would prove
        // nothing.
        const GrammarTopic topic = getNewTopics().at(1);
        const GrammarTopic copy = topic.copyWith(true, 0.85);
        QVERIFY(copy.isCompleted());
        QCOMPARE(copy.progress(), 0.85);
        QVERIFY(!topic.isCompleted());
        QCOMPARE(topic.progress(), 0.0);
        // QList shares its data until one side changes it, so equal addresses mean that copying a
        // topic does not copy its texts. constData() is used because data() on a list that is not
        // const could detach it.
        QVERIFY(copy.keyPoints().constData() == topic.keyPoints().constData());
        QVERIFY(copy.examples().constData() == topic.examples().constData());
        QVERIFY(copy.rules().constData() == topic.rules().constData());
        // Setting both values back has to give the original again, which shows that copyWith()
        // leaves the other fields as they were.
        QCOMPARE(copy.copyWith(false, 0.0), topic);
    }

    void readerRefuses_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QString>("error");
        // The fields that the bad records have in common, without braces and without the
        // difficulty. Each row adds its own ending, so the record is complete except for the one
        // fault it is about.
        const QByteArray topic = R"("id": "t", "title": "标题", "subtitle": "副标题", "description": "说明", "category": "名词", "image": "grammar_x.png")";
        // 6 is the first value above the allowed range of 2 to 5.
        QTest::addRow("topic difficulty") << "{" + topic + R"(, "difficulty": 6})" << u"\"difficulty\" 应为 2 到 5"_qs;
        // Written out in full because the shared part already has a title.
        QTest::addRow("topic without title")
            << QByteArray(R"({"id": "t", "difficulty": 3, "subtitle": "s", "description": "d", "category": "c", "image": "i"})")
            << u"缺少字段 \"title\""_qs;
        // The list of examples is empty, yet the record is refused: it is the presence of both
        // fields that counts, not what they hold.
        QTest::addRow("examples and a set") << "{" + topic + R"(, "difficulty": 3, "examples": [], "exampleSet": "t"})"
                                            << u"\"examples\" 与 \"exampleSet\" 只能有一个"_qs;
        // The missing field lies inside an example, so this row shows that an error from a nested
        // record reaches the caller.
        QTest::addRow("example without highlights")
            << "{" + topic + R"(, "difficulty": 3, "examples": [{"russian": "Дом.", "chinese": "房子。", "explanation": "主格"}]})"
            << u"缺少字段 \"highlights\""_qs;
    }
    void readerRefuses()
    {
        QFETCH(QByteArray, record);
        QFETCH(QString, error);
        const QByteArray file = "{\"records\": [" + record + "]}";
        const Result<QList<Json>> objects = Content::parseRecords(u"x.json"_qs, file);
        // The records have to pass this first step, which shows that the text is sound JSON in the
        // expected frame. The refusal below then comes from decoding the fields.
        QVERIFY2(objects, qPrintable(objects.error()));
        const Result<QList<Entry>> read = Content::decode<Entry>(u"x.json"_qs, objects.value());
        QVERIFY(!read);
        // Compares the end of the message, so whatever the reader puts before it, such as the
        // place of the fault, may change.
        QVERIFY2(read.error().endsWith(error), qPrintable(read.error()));
    }

    void questionReaderRefuses_data()
    {
        QTest::addColumn<QByteArray>("options");
        QTest::addColumn<int>("correct");
        QTest::addColumn<bool>("read");
        // Uses 3, the last index that four options allow; the judgement below does the same with 1
        // for two options.
        QTest::addRow("four") << QByteArray(R"(["a", "b", "c", "d"])") << 3 << true;
        QTest::addRow("a judgement") << QByteArray(R"(["正确", "错误"])") << 1 << true;
        // The index 0 would be valid, so the refusal can come only from the number of options.
        QTest::addRow("three") << QByteArray(R"(["a", "b", "c"])") << 0 << false;
        // Indexes count from 0, so 2 is the first one past a list of two.
        QTest::addRow("answer past the options") << QByteArray(R"(["正确", "错误"])") << 2 << false;
        QTest::addRow("negative answer") << QByteArray(R"(["a", "b", "c", "d"])") << -1 << false;
    }
    void questionReaderRefuses()
    {
        QFETCH(QByteArray, options);
        QFETCH(int, correct);
        QFETCH(bool, read);
        // Puts together a question in which just the options and the index vary. The other fields
        // are valid, so they cannot be the reason for a refusal.
        const QByteArray text = R"({"id": "tense_1", "topicId": "tenses", "question": "选择", "options": )" + options
                                + R"(, "correctIndex": )" + QByteArray::number(correct) + R"(, "explanation": "解释"})";
        const Result<GrammarQuestion> question = GrammarQuestion::fromJson(Json::parse(text.toStdString()));
        QCOMPARE(bool(question), read);
        // The value is read only after success, because a refused question has none.
        if (read)
            QCOMPARE(question->correctIndex, correct);
    }
};

// The grammar checks each catch their fault on a small bad record.
class TestGrammarChecks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void catches_data()
    {
        QTest::addColumn<GrammarExample>("example");
        QTest::addColumn<bool>("stress");
        QTest::addColumn<QStringList>("rules");
        // The record from which the bad ones are made: "Никто" and "не" are whole words of the
        // sentence and stand in this order.
        const GrammarExample good{u"Никто не пришёл."_qs, u"没有人来。"_qs, u"否定代词никто与не连用"_qs, {u"Никто"_qs, u"не"_qs}};
        QTest::addRow("good") << good << false << QStringList();
        GrammarExample bad = good;
        // Both words occur in the sentence, but after "не" there is no "Никто" left to find, which
        // gives one fault.
        bad.highlights = {u"не"_qs, u"Никто"_qs};
        QTest::addRow("out of order") << bad << false << QStringList{u"highlight"_qs};
        // The sentence has a capital letter, so the lower-case form is not a word of it as
        // written.
        bad.highlights = {u"никто"_qs, u"не"_qs};
        QTest::addRow("another case") << bad << false << QStringList{u"highlight"_qs};
        // The letters are there, but the word goes on after them. A highlight has to end where a
        // word ends.
        bad.highlights = {u"Никт"_qs};
        QTest::addRow("part of a word") << bad << false << QStringList{u"highlight"_qs};
        // A highlight may span several words as long as they stand together in the sentence.
        bad.highlights = {u"Никто"_qs, u"не пришёл"_qs};
        QTest::addRow("a phrase") << bad << false << QStringList();
        // At least one highlight is required, so an empty list breaks the rule on the count and
        // not the one on the highlights themselves.
        bad.highlights = {};
        QTest::addRow("no highlight") << bad << false << QStringList{u"count"_qs};
        // Starts again from the good record, since the highlights were overwritten above and would
        // add a second fault.
        bad = good;
        // A single blank counts as empty.
        bad.explanation = u" "_qs;
        QTest::addRow("empty text") << bad << false << QStringList{u"empty"_qs};
        // Carries the stress mark in the sentence and in the highlight, which is why the row where
        // marks are not allowed expects the fault twice.
        const GrammarExample stressed{u"Ты студе\u0301нт? ↗"_qs, u"你是学生吗？（上升调）"_qs, u"ИК-3：一般疑问句在重读音节上急升"_qs,
                                      {u"студе\u0301нт"_qs}};
        QTest::addRow("stress in a phonetic set") << stressed << true << QStringList();
        QTest::addRow("stress elsewhere") << stressed << false << QStringList{u"stress"_qs, u"stress"_qs};
        GrammarExample unstressed = stressed;
        // The sentence has the mark between "е" and "н", so the plain spelling does not occur in
        // it. Stress is allowed in this row, so the mark in the sentence adds no fault.
        unstressed.highlights = {u"студент"_qs};
        QTest::addRow("highlight without its stress") << unstressed << true << QStringList{u"highlight"_qs};
    }
    void catches()
    {
        QFETCH(GrammarExample, example);
        QFETCH(bool, stress);
        QFETCH(QStringList, rules);
        QStringList found;
        for (const GrammarChecks::Fault &fault : GrammarChecks::checkExample(example, u"x"_qs, stress))
            found.append(fault.rule);
        // Compares the whole list, so a check that reports one fault too many fails as well.
        QCOMPARE(found, rules);
    }

    void rulesAndTopics()
    {
        QStringList found;
        // The rule has a title but neither a description nor an example, and the two faults are
        // expected in that order.
        for (const GrammarChecks::Fault &fault :
             GrammarChecks::checkRule(GrammarRule{u"标题"_qs, u""_qs, {}}, u"x"_qs, false))
            found.append(fault.rule);
        QCOMPARE(found, (QStringList{u"empty"_qs, u"count"_qs}));

        // "noun_cases" is not a phonetic topic, so the mark in its first key point is a fault, and
        // the second key point is empty. The lists of examples and rules are empty too and add no
        // fault: a topic may go without them.
        const GrammarTopic stressed(u"noun_cases"_qs, u"名词变格"_qs, u"副标题"_qs, u"说明"_qs, u"名词"_qs, 4,
                                    {u"重音：го\u0301род"_qs, u""_qs}, {}, {}, u"lib/assets/images/grammar_noun.png"_qs,
                                    false, 0.0);
        found.clear();
        for (const GrammarChecks::Fault &fault : GrammarChecks::checkTopic(stressed))
            found.append(fault.rule);
        QCOMPARE(found, (QStringList{u"stress"_qs, u"empty"_qs}));
        // Uses the same marked key point under a phonetic topic. Now the mark is allowed and
        // nothing is reported, so the difference comes from the topic and not from the text.
        const GrammarTopic phonetic(u"stress_patterns"_qs, u"重音规律"_qs, u"副标题"_qs, u"说明"_qs, u"语音"_qs, 4,
                                    {u"重音：го\u0301род"_qs}, {}, {}, u"x"_qs, false, 0.0);
        QVERIFY(GrammarChecks::checkTopic(phonetic).isEmpty());
    }
};

QY_REGISTER_TEST(TestGrammarContent);
QY_REGISTER_TEST(TestGrammarRecords);
QY_REGISTER_TEST(TestGrammarChecks);
#include "tst_grammar_content.moc"
