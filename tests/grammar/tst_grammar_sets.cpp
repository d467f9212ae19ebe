/*
 * Checks the stored example sets and rule sets, from the records in their files up to the grammar
 * topics that show them. The same data is reached by two routes: exampleEntries and ruleEntries
 * decode a whole file in its order, while exampleSet and ruleSet look up one set by name, and the
 * tests compare the two. Two tables fix the expected names, order, sizes and titles, and totals
 * and quoted rows pin the content. setExampleFaults and setRuleFaults add limits to those of
 * GrammarChecks, and the last class runs both on small bad records, so the checks themselves are
 * tested too.
 */
#include "base/model/content_reader.h"
#include "grammar_checks.h"
#include "modules/grammar/grammar_sets.h"
#include "modules/grammar/grammar_topics.h"
#include "test_support.h"

#include <QSet>
#include <QTest>
#include <algorithm>

using namespace GrammarSets;

namespace {
// The example sets in the order of their file, with their sizes.
struct ExampleSetRow
{
    // Kept as UTF-8 chars because it doubles as a failure message for QVERIFY2. Lookups convert it
    // with QString::fromUtf8 first.
    const char *name;
    // The exact size, not a minimum: setsAgainstTable compares it for equality.
    int examples;
};

// The rule sets in the order the replacement looks them up, then the rules
// of noun_declension_types, each with its titles in order.
struct RuleSetRow
{
    const char *name;
    // Compared as a whole list, so a title that moves within its set fails just like one that is
    // reworded.
    QStringList titles;
};

// Row i is compared with entry i of the file, so a new set goes in at the same place in both. The
// sizes add up to the 256 of totals: 41 sets of 6 and participles with 10. A change of size
// therefore has to be made there as well.
const QList<ExampleSetRow> exampleSetTable {
    {"noun_cases", 6},
    {"noun_gender_number", 6},
    {"noun_declension_types", 6},
    {"verb_aspects", 6},
    {"adjective_agreement", 6},
    {"word_order", 6},
    {"pronouns", 6},
    {"pronoun_declension", 6},
    {"demonstrative_pronouns", 6},
    {"numerals", 6},
    {"ordinal_numerals", 6},
    {"numeral_special_usage", 6},
    {"prepositions", 6},
    {"preposition_semantics", 6},
    {"compound_prepositions", 6},
    {"voice", 6},
    {"conditionals", 6},
    {"comparison", 6},
    {"complex_sentences", 6},
    {"mood_modality", 6},
    {"lexical_grammar", 6},
    {"word_collocations", 6},
    {"synonyms_analysis", 6},
    {"semantic_classification", 6},
    {"terminology_idioms", 6},
    {"participles", 10},
    {"gerunds", 6},
    {"phonetic_grammar", 6},
    {"stress_patterns", 6},
    {"intonation_patterns", 6},
    {"phonetic_assimilation", 6},
    {"pronunciation_techniques", 6},
    {"stylistic_grammar", 6},
    {"formal_style", 6},
    {"colloquial_features", 6},
    {"written_standards", 6},
    {"register_differences", 6},
    {"verbs_of_motion", 6},
    {"indefinite_personal_sentences", 6},
    {"reported_speech", 6},
    {"hypothetical_wishes", 6},
    {"emphasis_focus", 6},
};

// The last row has to stay last. setsAgainstTable leaves it out when it compares the names with
// GrammarTopics::ruleSetIds and expects it at the end of the file. Twenty-three sets have 6 rules,
// while participles and the last row have 10 each, which gives the 158 rules of totals.
const QList<RuleSetRow> ruleSetTable {
    {"noun_cases",
        {u"主格用法"_qs, u"生格用法"_qs, u"与格用法"_qs, u"宾格用法"_qs, u"工具格用法"_qs, u"前置格用法"_qs}},
    {"verb_aspects",
        {u"未完成体用法"_qs, u"完成体用法"_qs, u"体的配对关系"_qs, u"现在时中的体"_qs, u"将来时中的体"_qs,
            u"命令式中的体"_qs}},
    {"adjective_agreement",
        {u"性的一致"_qs, u"数的一致"_qs, u"格的一致"_qs, u"硬变和软变"_qs, u"短尾形容词"_qs, u"形容词的位置"_qs}},
    {"word_order",
        {u"基本语序"_qs, u"疑问句语序"_qs, u"否定句语序"_qs, u"强调语序"_qs, u"形容词位置"_qs, u"副词位置"_qs}},
    {"pronouns",
        {u"人称代词变格"_qs, u"物主代词一致性"_qs, u"指示代词用法"_qs, u"疑问代词功能"_qs, u"反身代词себя"_qs,
            u"不定代词"_qs}},
    {"numerals",
        {u"1的用法"_qs, u"2-4的用法"_qs, u"5-20的用法"_qs, u"复合数词"_qs, u"序数词用法"_qs, u"数词的变格"_qs}},
    {"prepositions",
        {u"方向前置词"_qs, u"地点前置词"_qs, u"时间前置词"_qs, u"原因前置词"_qs, u"工具前置词"_qs,
            u"前置词的格支配"_qs}},
    {"tenses",
        {u"现在时用法"_qs, u"过去时用法"_qs, u"将来时用法"_qs, u"过去时的性变化"_qs, u"现在时的人称变位"_qs,
            u"时态与体的配合"_qs}},
    {"voice",
        {u"主动语态"_qs, u"被动语态构成"_qs, u"被动形动词"_qs, u"反身被动"_qs, u"施事者表达"_qs, u"被动语态的限制"_qs}},
    {"action_verbs",
        {u"行动动词的语义特征"_qs, u"体与时态的选择"_qs, u"命令式与请求句式"_qs, u"动作链衔接"_qs,
            u"与副词和状语搭配"_qs, u"常见情境结构"_qs}},
    {"conditionals",
        {u"真实条件句"_qs, u"虚拟条件句"_qs, u"条件句的时态呼应"_qs, u"无连接词条件句"_qs, u"条件句的语序"_qs,
            u"复杂条件句"_qs}},
    {"comparison",
        {u"简单比较级"_qs, u"复合比较级"_qs, u"最高级构成"_qs, u"比较句的构成"_qs, u"不规则比较级"_qs,
            u"比较级的用法限制"_qs}},
    {"participles",
        {u"现在主动形动词的构成"_qs, u"过去主动形动词的构成"_qs, u"现在被动形动词的构成"_qs, u"过去被动形动词的构成"_qs,
            u"形动词的变格规则"_qs, u"形动词短语的用法"_qs, u"形动词的时态意义"_qs, u"形动词的语态意义"_qs,
            u"形动词的否定"_qs, u"形动词的短尾形式"_qs}},
    {"gerunds",
        {u"未完成体副动词"_qs, u"完成体副动词"_qs, u"副动词的时间关系"_qs, u"副动词的主语一致"_qs, u"副动词短语"_qs,
            u"副动词的否定"_qs}},
    {"complex_sentences",
        {u"主从复合句"_qs, u"说明从句"_qs, u"定语从句"_qs, u"状语从句"_qs, u"并列复合句"_qs, u"复合句的标点"_qs}},
    {"mood_modality",
        {u"命令式构成"_qs, u"愿望式表达"_qs, u"情态词用法"_qs, u"情态动词"_qs, u"假定式"_qs, u"语气词"_qs}},
    {"verbs_of_motion",
        {u"定向运动动词"_qs, u"不定向运动动词"_qs, u"运动动词的体"_qs, u"运动动词与前置词"_qs, u"运动动词的时态"_qs,
            u"运动动词的переносное значение"_qs}},
    {"impersonal_sentences",
        {u"动词不定人称形式"_qs, u"被动不定人称"_qs, u"情态无人称句"_qs, u"天气现象"_qs, u"感觉和状态"_qs,
            u"存在和拥有"_qs}},
    {"reported_speech",
        {u"陈述句间接引语"_qs, u"疑问句间接引语"_qs, u"命令句间接引语"_qs, u"时态呼应"_qs, u"人称转换"_qs,
            u"引述动词"_qs}},
    {"hypothetical_wishes",
        {u"愿望的表达"_qs, u"假设句构成"_qs, u"建议的表达"_qs, u"可能性表达"_qs, u"必要性表达"_qs, u"委婉表达"_qs}},
    {"emphasis_focus",
        {u"词序强调"_qs, u"强调词使用"_qs, u"反问句强调"_qs, u"感叹句强调"_qs, u"对比强调"_qs, u"重复强调"_qs}},
    {"lexical_grammar",
        {u"动词格支配"_qs, u"形容词格支配"_qs, u"固定搭配"_qs, u"成语语法"_qs, u"专业术语"_qs, u"语体差异"_qs}},
    {"phonetic_grammar",
        {u"软辅音影响"_qs, u"重音移动"_qs, u"语音交替"_qs, u"缩略现象"_qs, u"语调语法"_qs, u"音韵规律"_qs}},
    {"stylistic_grammar",
        {u"口语语法特点"_qs, u"书面语特点"_qs, u"正式语体"_qs, u"非正式语体"_qs, u"科学语体"_qs, u"艺术语体"_qs}},
    {"declension_methods",
        {u"三种变格法的区别（快速识别）"_qs, u"第一变格（阳性/中性）"_qs, u"第二变格（以-а/-я结尾）"_qs,
            u"第三变格（阴性 -ь）"_qs, u"如何快速判断变格类型？"_qs, u"硬变与软变选择"_qs, u"有生/无生命与宾格"_qs,
            u"不规则与混合变格"_qs, u"不变格名词与外来词"_qs, u"重音与拼写注意"_qs}},
};

// No rule set bears the id of the topic that shows these rules, noun_declension_types, so they are
// fetched by this name instead.
const QString declensionMethods = QStringLiteral("declension_methods");
// The declension rules whose descriptions run over several lines.
constexpr int multiLineRules = 6;

// True for text with exactly one "。", standing at the very end, and no line break.
// "数词2-4与名词连用。名词用单数生格。" ends well but has two full stops, so it fails, and so does an empty text.
bool isSentence(const QString &text)
{
    return text.endsWith(u'。') && text.count(u'。') == 1 && !text.contains(u'\n');
}

// What the sets hold beyond the checks of every grammar text: an
// explanation is a short phrase with no full stop; a highlight list has one
// to four entries, six only for a series of six.
QStringList setExampleFaults(const GrammarExample &example)
{
    // Fault names are collected rather than stopping at the first, so one run reports everything
    // wrong with an example. "explanation" is added once even if both its length and its ending
    // are wrong.
    QStringList faults;
    // QString::size counts UTF-16 units: a Chinese character and a Cyrillic letter each count as
    // one, and so does a combining stress mark.
    const qsizetype length = example.explanation.size();
    if (length < 6 || length > 34 || example.explanation.endsWith(u'。'))
        faults.append(u"explanation"_qs);
    // Zero and five fail, as does anything above six. The name "highlights" is for the number of
    // entries; GrammarChecks reports "highlight" when an entry is not found in the text.
    const qsizetype highlights = example.highlights.size();
    if ((highlights < 1 || highlights > 4) && highlights != 6)
        faults.append(u"highlights"_qs);
    return faults;
}

// A rule: a heading without a full stop, a description of one sentence
// (or of several lines where the set lays a rule out so), one to five
// examples of one line each.
QStringList setRuleFaults(const GrammarRule &rule, bool multiLine)
{
    QStringList faults;
    // Both limits are reached by titles in ruleSetTable: "语气词" has 3 units and "运动动词的переносное
    // значение" has 5 + 19 = 24. Narrowing the range by one at either end would reject existing
    // data.
    if (rule.title.size() < 3 || rule.title.size() > 24 || rule.title.endsWith(u'。'))
        faults.append(u"title"_qs);
    const qsizetype length = rule.description.size();
    // A rule laid out over lines only needs one empty line, which shows as two line breaks in a
    // row; the length limits and the single full stop do not apply to it. The parentheses keep the
    // whole one-sentence test in the other branch.
    if (multiLine ? !rule.description.contains(u"\n\n"_qs)
                  : (length < 12 || length > 71 || !isSentence(rule.description)))
        faults.append(u"description"_qs);
    // Adds "examples" for a wrong number of entries, while the loop below adds "example" once for
    // each entry that is too short, too long or broken over lines. Three bad entries therefore
    // give three faults.
    if (rule.examples.isEmpty() || rule.examples.size() > 5)
        faults.append(u"examples"_qs);
    for (const QString &example : rule.examples) {
        if (example.size() < 6 || example.size() > 68 || example.contains(u'\n'))
            faults.append(u"example"_qs);
    }
    return faults;
}

QList<ExampleSetEntry> exampleEntries()
{
    // A failed read gives an empty list instead of stopping the test. The tests that only loop
    // over the entries then find nothing to complain of, so it is the size check in
    // setsAgainstTable and the counts in totals that show the failure.
    const Result<QList<ExampleSetEntry>> read = Content::read<ExampleSetEntry>(exampleSetsFile);
    return read ? read.value() : QList<ExampleSetEntry>();
}

QList<RuleSetEntry> ruleEntries()
{
    // An empty list stands for a failed read here as well, and again the table comparison and the
    // totals are what notice it.
    const Result<QList<RuleSetEntry>> read = Content::read<RuleSetEntry>(ruleSetsFile);
    return read ? read.value() : QList<RuleSetEntry>();
}

QString placeOf(const QString &set, const char *kind, qsizetype index)
{
    // Turns a zero-based index into a place counted from one: index 3 of pronunciation_techniques
    // gives "pronunciation_techniques 例句 4". The kind is converted from UTF-8 because callers pass
    // Chinese literals.
    return set + u' ' + QString::fromUtf8(kind) + u' ' + QString::number(index + 1);
}
} // namespace

// The example sets against their table and the conventions every example
// follows.
class TestGrammarExampleSets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void setsAgainstTable()
    {
        const QList<ExampleSetEntry> entries = exampleEntries();
        // QCOMPARE leaves the test function when it fails, so past this line both lists have the
        // same length and the table can be read with at(i) for each entry.
        QCOMPARE(entries.size(), exampleSetTable.size());
        for (qsizetype i = 0; i < entries.size(); ++i) {
            const QString name = QString::fromUtf8(exampleSetTable.at(i).name);
            QCOMPARE(entries.at(i).name, name);
            QVERIFY2(entries.at(i).examples.size() == exampleSetTable.at(i).examples, qPrintable(name));
            // The lookup by name must return what was decoded straight from the file, for every
            // set and in the same order of examples.
            QCOMPARE(exampleSet(name), entries.at(i).examples);
        }
        // tenses has a rule set but no example set, so its name must give an empty list and not
        // some other set's examples.
        QVERIFY(exampleSet(u"tenses"_qs).isEmpty());
    }

    void totals()
    {
        // Each highlight is counted in one of two groups: "учителя" has no space and is a single
        // word, "на столе" has one and is a phrase. A highlight that gains or loses a word can
        // thus fail the test even when the overall number stays the same.
        int examples = 0, single = 0, phrases = 0;
        QStringList withSix;
        for (const ExampleSetEntry &entry : exampleEntries()) {
            for (qsizetype i = 0; i < entry.examples.size(); ++i) {
                const GrammarExample &example = entry.examples.at(i);
                ++examples;
                for (const QString &highlight : example.highlights)
                    ++(highlight.contains(u' ') ? phrases : single);
                // Six entries are allowed by setExampleFaults wherever they occur, so this list
                // makes sure that only one example makes use of it: the row of six vowels also
                // quoted in quotedRows_data.
                if (example.highlights.size() == 6)
                    withSix.append(placeOf(entry.name, "例句", i));
            }
        }
        QCOMPARE(examples, 256);
        // Follows from the two counts after it, 334 + 119 = 453, but is checked first, so a
        // highlight added or dropped shows up as a changed total.
        QCOMPARE(single + phrases, 453);
        QCOMPARE(single, 334);
        QCOMPARE(phrases, 119);
        QCOMPARE(withSix, QStringList {u"pronunciation_techniques 例句 4"_qs});
    }

    void everyExamplePassesTheChecks()
    {
        // Faults from all sets are gathered and reported together at the end, so one run lists
        // every bad example with its place and its text.
        QList<GrammarChecks::Fault> faults;
        for (const ExampleSetEntry &entry : exampleEntries()) {
            // Whether stress marks may appear depends on the set, not on the example, so it is
            // asked once per set and passed down.
            const bool stress = GrammarChecks::stressAllowed(entry.name);
            for (qsizetype i = 0; i < entry.examples.size(); ++i) {
                const QString where = placeOf(entry.name, "例句", i);
                faults += GrammarChecks::checkExample(entry.examples.at(i), where, stress);
                // The fault names from the local limits are wrapped in the same record that
                // GrammarChecks uses, with the Russian text as the quoted part, so both kinds land
                // in one report.
                for (const QString &rule : setExampleFaults(entry.examples.at(i)))
                    faults.append({where, rule, entry.examples.at(i).russian});
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(GrammarChecks::report(faults)));
    }

    // Rows given word for word, at their place in their set.
    void quotedRows_data()
    {
        QTest::addColumn<QString>("set");
        QTest::addColumn<int>("index");
        QTest::addColumn<GrammarExample>("example");
        // The index counts from zero, so 1 is the second example of the set.
        QTest::addRow("noun_cases") << u"noun_cases"_qs << 1
                                    << GrammarExample {u"Дом учителя большой."_qs, u"老师的房子很大。"_qs,
                                           u"учителя(生格) - 表示所属关系"_qs, {u"учителя"_qs}};
        QTest::addRow("prepositions") << u"prepositions"_qs << 0
                                      << GrammarExample {u"Книга лежит на столе."_qs, u"书放在桌子上。"_qs,
                                             u"前置词на+前置格表示位置"_qs, {u"на столе"_qs}};
        // Only the first three of the six forms are highlighted. Listing all six would add another
        // six-entry example and break the withSix comparison in totals.
        QTest::addRow("noun_declension_types")
            << u"noun_declension_types"_qs << 0
            << GrammarExample {u"стол - стола - столу - стол - столом - о столе"_qs, u"桌子的六格变化"_qs,
                   u"第一变格阳性硬变格名词的完整变格"_qs, {u"стол"_qs, u"стола"_qs, u"столу"_qs}};
        QTest::addRow("noun_gender_number") << u"noun_gender_number"_qs << 0
                                            << GrammarExample {u"стол (阳性) - столы (复数)"_qs, u"桌子 - 桌子（复数）"_qs,
                                                   u"以硬辅音结尾的阳性名词，复数一般加-ы"_qs, {u"стол"_qs, u"столы"_qs}};
        QTest::addRow("reported_speech") << u"reported_speech"_qs << 5
                                         << GrammarExample {u"Она не знала, придёт ли он."_qs,
                                                u"她不知道他是否会来。"_qs, u"间接疑问句用ли表示是否"_qs,
                                                {u"не знала"_qs, u"ли"_qs}};
        QTest::addRow("register_differences")
            << u"register_differences"_qs << 1
            << GrammarExample {u"Благодарю за внимание. - Спасибо."_qs, u"感谢关注。- 谢谢。"_qs,
                   u"正式vs日常的感谢表达"_qs, {u"Благодарю"_qs, u"Спасибо"_qs}};
        QTest::addRow("phonetic_assimilation") << u"phonetic_assimilation"_qs << 0
                                               << GrammarExample {u"сделать [зделать]"_qs, u"做（读作зделать）"_qs,
                                                      u"清辅音с在浊辅音д前变浊为з"_qs, {u"сделать"_qs}};
        // The stress mark is a combining character, U+0301, after the vowel. It has to stand in
        // the highlight as well as in the sentence, or the highlight would no longer be a piece of
        // the text.
        QTest::addRow("intonation_patterns") << u"intonation_patterns"_qs << 1
                                             << GrammarExample {u"Ты студе\u0301нт? ↗"_qs, u"你是学生吗？（上升调）"_qs,
                                                    u"ИК-3：一般疑问句在重读音节上急升"_qs, {u"студе\u0301нт"_qs}};
        QTest::addRow("stylistic_grammar")
            << u"stylistic_grammar"_qs << 2
            << GrammarExample {u"Дома? (= Ты дома?)"_qs, u"在家吗？"_qs, u"口语省略形式"_qs, {u"Дома"_qs}};
        QTest::addRow("pronunciation_techniques")
            << u"pronunciation_techniques"_qs << 3
            << GrammarExample {u"а, о, у, э, ы, и"_qs, u"а, о, у, э, ы, и"_qs, u"俄语六个元音的清晰发音"_qs,
                   {u"а"_qs, u"о"_qs, u"у"_qs, u"э"_qs, u"ы"_qs, u"и"_qs}};
        // participles is the one set with ten examples, so index 7 is valid here but would be out
        // of range in the other sets.
        QTest::addRow("participles") << u"participles"_qs << 7
                                     << GrammarExample {u"Дом, построенный рабочими, очень красивый."_qs,
                                            u"工人们建造的房子非常漂亮。"_qs, u"过去被动形动词短语，带施动者"_qs,
                                            {u"построенный рабочими"_qs}};
        // A sentence-initial highlight keeps its capital.
        QTest::addRow("emphasis_focus") << u"emphasis_focus"_qs << 0
                                        << GrammarExample {u"Именно он мне помог."_qs, u"正是他帮了我。"_qs,
                                               u"强调词именно突出主语"_qs, {u"Именно"_qs}};
    }
    void quotedRows()
    {
        QFETCH(QString, set);
        QFETCH(int, index);
        QFETCH(GrammarExample, example);
        const QList<GrammarExample> examples = exampleSet(set);
        // QList::at must not be called past the end. With this check a missing set or a shortened
        // one fails as a test result instead of stopping the program.
        QVERIFY(index < examples.size());
        QCOMPARE(examples.at(index), example);
    }

    // The texts that share their Ruzezon between two sets.
    void sharedTexts_data()
    {
        QTest::addColumn<QString>("russian");
        QTest::addColumn<QStringList>("sets");
        QTest::addRow("let's go") << u"Ну что, пошли?"_qs
                                  << QStringList {u"stylistic_grammar"_qs, u"colloquial_features"_qs};
        QTest::addRow("the girl") << u"Красивая девочка читает интересную книгу."_qs
                                  << QStringList {u"adjective_agreement"_qs, u"word_order"_qs};
    }
    void sharedTexts()
    {
        QFETCH(QString, russian);
        QFETCH(QStringList, sets);
        QList<GrammarExample> found;
        for (const QString &set : sets) {
            for (const GrammarExample &example : exampleSet(set)) {
                if (example.russian == russian)
                    found.append(example);
            }
        }
        // Matches are counted over both sets together. The same sentence is expected twice, with
        // different explanations, so the pair must not be merged into a single shared example.
        QCOMPARE(found.size(), 2);
        QVERIFY(found.at(0).explanation != found.at(1).explanation);
    }

    // The topics that name a set show it; the impersonal topic of the new
    // topics keeps its own three examples, as no set bears its id.
    void topicsTakeTheirSets()
    {
        // A set of ids, so a topic id that occurs in more than one of the three lists is counted
        // once.
        QSet<QString> named;
        QList<GrammarTopic> all = GrammarTopics::coreTopics();
        all += GrammarTopics::getAdvancedTopics();
        all += GrammarTopics::getDetailedTopics();
        for (const GrammarTopic &topic : all) {
            const QList<GrammarExample> set = exampleSet(topic.id());
            // Topics without an example set of their own are passed over; this test makes no claim
            // about the examples they show.
            if (set.isEmpty())
                continue;
            named.insert(topic.id());
            QVERIFY2(topic.examples() == set, qPrintable(topic.id()));
        }
        // Only ids that have a set were inserted, so equal sizes mean that every set in the table
        // is matched by a topic. A set whose name fits no topic would leave the count short of 42.
        QCOMPARE(named.size(), exampleSetTable.size());
        QVERIFY(exampleSet(u"impersonal_sentences"_qs).isEmpty());
    }
};

// The rule sets against their table and the conventions every rule follows.
class TestGrammarRuleSets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void setsAgainstTable()
    {
        const QList<RuleSetEntry> entries = ruleEntries();
        QCOMPARE(entries.size(), ruleSetTable.size());
        QStringList titles;
        for (qsizetype i = 0; i < entries.size(); ++i) {
            const QString name = QString::fromUtf8(ruleSetTable.at(i).name);
            QCOMPARE(entries.at(i).name, name);
            // Titles are collected per set for the table comparison and then added to the common
            // list, which is needed for the check across sets after the loop.
            QStringList own;
            for (const GrammarRule &rule : entries.at(i).rules)
                own.append(rule.title);
            QCOMPARE(own, ruleSetTable.at(i).titles);
            QCOMPARE(ruleSet(name), entries.at(i).rules);
            titles += own;
        }
        // A QSet drops duplicates, so the sizes differ as soon as one title is used twice, even in
        // two different sets.
        QCOMPARE(QSet<QString>(titles.cbegin(), titles.cend()).size(), titles.size());
        // The replacement sets are those the topics look up, in that order.
        QStringList replacing;
        // Stops one row early to leave out the declension rules, which are tied to their topic by
        // a separate check below. The other 24 names must equal ruleSetIds in order as well as
        // content.
        for (qsizetype i = 0; i + 1 < ruleSetTable.size(); ++i)
            replacing.append(QString::fromUtf8(ruleSetTable.at(i).name));
        QCOMPARE(replacing, GrammarTopics::ruleSetIds());
        QCOMPARE(entries.back().name, declensionMethods);
        const QList<GrammarTopic> core = GrammarTopics::coreTopics();
        const auto declension = std::find_if(core.cbegin(), core.cend(),
            [](const GrammarTopic &topic) { return topic.id() == u"noun_declension_types"_qs; });
        // find_if returns cend() when no topic matches, and that iterator must not be
        // dereferenced, so this has to come before the rules are compared.
        QVERIFY(declension != core.cend());
        QCOMPARE(declension->rules(), ruleSet(declensionMethods));
    }

    void totals()
    {
        int rules = 0, examples = 0;
        // Six slots, because the index is the number of examples itself and runs from 0 to 5.
        QList<int> byCount(6, 0); // rules with 0 … 5 examples
        for (const RuleSetEntry &entry : ruleEntries()) {
            for (const GrammarRule &rule : entry.rules) {
                ++rules;
                examples += int(rule.examples.size());
                // Keeps a rule with six or more examples from writing past the last slot. Such a
                // rule still counts in rules and examples, so it shows up in the totals.
                if (rule.examples.size() < byCount.size())
                    ++byCount[rule.examples.size()];
            }
        }
        QCOMPARE(rules, 158);
        QCOMPARE(examples, 402);
        // The slots agree with the two totals: 5 + 77 + 63 + 11 + 2 = 158 rules, and 5×1 + 77×2 +
        // 63×3 + 11×4 + 2×5 = 402 examples. All three expectations have to change together when a
        // rule gains or loses an example.
        QCOMPARE(byCount, (QList<int> {0, 5, 77, 63, 11, 2}));
    }

    void everyRulePassesTheChecks()
    {
        QList<GrammarChecks::Fault> faults;
        for (const RuleSetEntry &entry : ruleEntries()) {
            const bool stress = GrammarChecks::stressAllowed(entry.name);
            for (qsizetype i = 0; i < entry.rules.size(); ++i) {
                const QString where = placeOf(entry.name, "规则", i);
                const GrammarRule &rule = entry.rules.at(i);
                faults += GrammarChecks::checkRule(rule, where, stress);
                // The looser description check is limited to this one set and its indexes 0 to 5.
                // From index 6, "有生/无生命与宾格", its rules must be single sentences like those of the
                // other sets.
                const bool multiLine = entry.name == declensionMethods && i < multiLineRules;
                for (const QString &fault : setRuleFaults(rule, multiLine))
                    faults.append({where, fault, rule.title});
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(GrammarChecks::report(faults)));
    }

    // The declension rules laid out over several lines keep their layout:
    // headings with "：", "• " bullets, numbered steps with indented items,
    // a tip and a warning.
    void multiLineDescriptions()
    {
        const QList<GrammarRule> rules = ruleSet(declensionMethods);
        QCOMPARE(rules.size(), 10);
        // Splitting at each line break turns the blank line into an empty entry, the fourth of
        // eight, so the comparison covers where the blocks part as well as their wording.
        QCOMPARE(rules.at(0).description.split(u'\n'),
            (QStringList {u"第一变格：阳性/中性名词（词尾：辅音/-й/-ь/-о/-е）"_qs,
                u"第二变格：以-а/-я结尾的名词（多为阴性，也有папа等阳性）"_qs, u"第三变格：阴性名词（词尾：-ь）"_qs, u""_qs,
                u"💡 记忆技巧："_qs, u"• 看词尾判断：-а/-я → 第二变格；辅音/-й/-о/-е → 第一变格；-ь → 阳性第一变格，阴性第三变格"_qs,
                u"• 第一变格包含阳性和中性，第三变格都是阴性，第二变格也有少数阳性（папа, дядя）"_qs, u"• 第三变格最特殊，需要特别记忆词尾变化"_qs}));
        QStringList lines;
        for (int i = 0; i < multiLineRules; ++i) {
            const QStringList own = rules.at(i).description.split(u'\n');
            // A null QString compares equal to an empty one, so this looks for an empty line. Each
            // rule is tested before its lines join the common list, where one rule's blank line
            // would hide that another has none.
            QVERIFY2(own.contains(QString()), qPrintable(rules.at(i).title));
            lines += own;
        }
        // Counts the lines of all six descriptions that begin with the given text. A marker
        // therefore only has to occur somewhere among them, not in each rule.
        const auto opening = [&](const QString &start) {
            return std::count_if(
                lines.cbegin(), lines.cend(), [&](const QString &line) { return line.startsWith(start); });
        };
        // Headings must fill a whole line, so they are looked up as complete entries; the markers
        // below are only the start of a line and go through opening.
        for (const QString &heading : {u"适用名词："_qs, u"特点："_qs, u"判断步骤："_qs})
            QVERIFY2(lines.contains(heading), qPrintable(heading));
        QVERIFY(opening(u"• "_qs) > 0);
        QVERIFY(opening(u"1️⃣ "_qs) > 0 && opening(u"2️⃣ "_qs) > 0 && opening(u"3️⃣ "_qs) > 0);
        // Three spaces mark an item indented under a numbered step, so trimming the lines on
        // reading would lose this layout.
        QVERIFY(opening(u"   "_qs) > 0);
        QVERIFY(opening(u"💡 "_qs) > 0 && opening(u"⚠️ "_qs) > 0);
        // No line ends in a blank, and an empty line stands only between blocks.
        for (const QString &line : lines)
            QVERIFY2(!line.endsWith(u' '), qPrintable(line));
        // Covers the indexes the loop above leaves out, 6 to 9, so that together the two loops
        // look at all ten rules.
        for (int i = multiLineRules; i < rules.size(); ++i)
            QVERIFY2(isSentence(rules.at(i).description), qPrintable(rules.at(i).title));
    }

    void quotedRules_data()
    {
        QTest::addColumn<QString>("set");
        QTest::addColumn<int>("index");
        QTest::addColumn<GrammarRule>("rule");
        // QCOMPARE on a whole rule takes in title, description and examples, so arrows, hyphens
        // and spaces in these rows have to match the stored text exactly.
        QTest::addRow("participles")
            << u"participles"_qs << 0
            << GrammarRule {u"现在主动形动词的构成"_qs,
                   u"现在主动形动词由未完成体动词现在时词干 + -ущ/-ющ (第一变位) 或 -ащ/-ящ (第二变位) 构成。"_qs,
                   {u"читать → чита-ют → читающий"_qs, u"работать → работа-ют → работающий"_qs,
                       u"говорить → говор-ят → говорящий"_qs, u"любить → люб-ят → любящий"_qs}};
        QTest::addRow("numerals") << u"numerals"_qs << 1
                                  << GrammarRule {u"2-4的用法"_qs, u"数词2-4与名词单数生格连用。"_qs,
                                         {u"два стола"_qs, u"три книги"_qs, u"четыре окна"_qs}};
        QTest::addRow("gerunds") << u"gerunds"_qs << 3
                                 << GrammarRule {u"副动词的主语一致"_qs, u"副动词的逻辑主语必须与主句主语一致。"_qs,
                                        {u"Читая книгу, я думал о жизни (正确)"_qs,
                                            u"不能说: Читая книгу, мне стало скучно"_qs}};
        QTest::addRow("voice") << u"voice"_qs << 5
                               << GrammarRule {u"被动语态的限制"_qs, u"不是所有动词都能构成被动语态。"_qs,
                                      {u"可以: читать → читаться"_qs, u"不可以: спать（不及物动词，没有被动形式）"_qs}};
        // Examples without a Ruzezon word are items all the same.
        QTest::addRow("stylistic_grammar") << u"stylistic_grammar"_qs << 5
                                           << GrammarRule {u"艺术语体"_qs, u"艺术语体允许语法创新和特殊用法。"_qs,
                                                  {u"诗歌中的倒装"_qs, u"小说中的方言语法"_qs}};
        // Index 6 is the first declension rule after the multi-line ones, which is why its
        // description is quoted as one sentence.
        QTest::addRow("declension animacy")
            << declensionMethods << 6
            << GrammarRule {u"有生/无生命与宾格"_qs,
                   u"阳性单数宾格：有生命体多同生格，无生命体多同主格；复数宾格亦受有生命性影响。"_qs,
                   {u"вижу студента (有生命)"_qs, u"вижу стол (无生命)"_qs}};
    }
    void quotedRules()
    {
        QFETCH(QString, set);
        QFETCH(int, index);
        QFETCH(GrammarRule, rule);
        const QList<GrammarRule> rules = ruleSet(set);
        // Guards the at() call below: a set that is missing or too short fails here instead of
        // being read past its end.
        QVERIFY(index < rules.size());
        QCOMPARE(rules.at(index), rule);
    }

    void firstDeclensionRuleExamples()
    {
        QCOMPARE(ruleSet(declensionMethods).at(0).examples,
            (QStringList {u"第一变格：стол (阳性), окно (中性)"_qs, u"第二变格：книга (阴性 -а), неделя (阴性 -я)"_qs,
                u"第三变格：дверь (阴性 -ь), ночь (阴性 -ь)"_qs}));
        // The three declension rules after it give one noun's six cases per example.
        for (int i = 1; i <= 3; ++i) {
            // Six forms in a row are joined by five arrows. The spaces belong to the search text,
            // so an arrow written without them is not counted.
            for (const QString &example : ruleSet(declensionMethods).at(i).examples)
                QVERIFY2(example.count(u" → "_qs) == 5, qPrintable(example));
        }
    }
};

// Each set is read once and handed out as a new list of equal content.
class TestGrammarSetCalls : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void callsGiveNewListsOfEqualContent()
    {
        // The tables supply the names, so a set added to them is covered here without further
        // work.
        for (const ExampleSetRow &row : exampleSetTable) {
            const QString name = QString::fromUtf8(row.name);
            QList<GrammarExample> first = exampleSet(name);
            const QList<GrammarExample> second = exampleSet(name);
            // Needed before removeFirst, which requires a list that is not empty. It also keeps
            // two empty results from passing as equal content.
            QVERIFY2(!first.isEmpty(), row.name);
            QCOMPARE(first, second);
            // Changes the caller's own list and then asks again. If the lookup handed out its
            // stored list for editing, the third result would lack the first example and differ
            // from second.
            first.removeFirst();
            QCOMPARE(exampleSet(name), second);
        }
        for (const RuleSetRow &row : ruleSetTable) {
            const QString name = QString::fromUtf8(row.name);
            QList<GrammarRule> first = ruleSet(name);
            const QList<GrammarRule> second = ruleSet(name);
            QVERIFY2(!first.isEmpty(), row.name);
            QCOMPARE(first, second);
            // Empties the list altogether, which would leave nothing to return if callers shared
            // the stored rules.
            first.clear();
            QCOMPARE(ruleSet(name), second);
        }
        // An unknown name is an ordinary case with an empty result, not an error;
        // topicsTakeTheirSets relies on this to tell topics with a set from those without.
        QVERIFY(exampleSet(u"no_such_set"_qs).isEmpty());
        QVERIFY(ruleSet(u"no_such_set"_qs).isEmpty());
    }

    // A set with no records fails its file.
    void readerRefuses_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("examples");
        QTest::addColumn<QString>("error");
        // The list is present but empty here, while the next row leaves its key out altogether;
        // both must be refused with the same kind of message.
        QTest::addRow("no examples") << QByteArray(R"({"records": [{"id": "x", "examples": []}]})") << true
                                     << u"\"examples\" 应至少有一项"_qs;
        QTest::addRow("no rules") << QByteArray(R"({"records": [{"id": "x"}]})") << false
                                  << u"\"rules\" 应至少有一项"_qs;
        // The rule in this record is complete, so the missing id is the only thing left to refuse.
        QTest::addRow("no name") << QByteArray(
            R"({"records": [{"rules": [{"title": "标题", "description": "说明。", "examples": ["Дом."]}]}]})")
                                 << false << u"缺少字段 \"id\""_qs;
    }
    void readerRefuses()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, examples);
        QFETCH(QString, error);
        const Result<QList<Json>> objects = Content::parseRecords(u"x.json"_qs, file);
        // The text must parse as records first. That way the error examined below comes from
        // decoding the fields and not from malformed JSON.
        QVERIFY2(objects, qPrintable(objects.error()));
        // The entry type is a template argument and has to be known when compiling, so the flag in
        // the data row chooses between two separate calls.
        const QString found = examples ? Content::decode<ExampleSetEntry>(u"x.json"_qs, objects.value()).error()
                                       : Content::decode<RuleSetEntry>(u"x.json"_qs, objects.value()).error();
        // Only the end of the message is compared, which leaves room for text in front of it, such
        // as where the record stands.
        QVERIFY2(found.endsWith(error), qPrintable(found));
    }
};

// The checks of the sets each catch their fault on a small bad record.
class TestGrammarSetChecks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void examples_data()
    {
        QTest::addColumn<GrammarExample>("example");
        QTest::addColumn<bool>("stress");
        QTest::addColumn<QStringList>("faults");
        // Each bad record starts as a copy of this one and changes only what its row is about, so
        // the expected list names that fault alone. The first row shows that the starting point
        // has none.
        const GrammarExample good {
            u"Именно он мне помог."_qs, u"正是他帮了我。"_qs, u"强调词именно突出主语"_qs, {u"Именно"_qs}};
        QTest::addRow("good") << good << false << QStringList();
        GrammarExample bad = good;
        // Differs from the sentence only in its small first letter, so the row also shows that
        // highlights are matched with regard to case.
        bad.highlights = {u"именно"_qs};
        QTest::addRow("highlight the text lacks") << bad << false << QStringList {u"highlight"_qs};
        bad = good;
        bad.russian = u"И\u0301менно он мне помог."_qs;
        // The highlight is changed along with the sentence; the unmarked word would not be found
        // in the marked text and would add a "highlight" fault. With the mark in both places,
        // "stress" is expected twice.
        bad.highlights = {u"И\u0301менно"_qs};
        QTest::addRow("stress outside the phonetic sets") << bad << false << QStringList {u"stress"_qs, u"stress"_qs};
        QTest::addRow("stress in a phonetic set") << bad << true << QStringList();
        bad = good;
        bad.explanation = u"强调词именно突出主语。"_qs;
        QTest::addRow("explanation with a full stop") << bad << false << QStringList {u"explanation"_qs};
        // Two characters are below the minimum of 6, and the full stop is gone, so length is the
        // only cause left.
        bad.explanation = u"强调"_qs;
        QTest::addRow("explanation too short") << bad << false << QStringList {u"explanation"_qs};
        bad = good;
        // The sentence is rewritten so that it contains all five highlights. The number of entries
        // is then the one thing wrong with the record.
        bad.russian = u"Именно он мне и помог, и помог."_qs;
        bad.highlights = {u"Именно"_qs, u"он"_qs, u"мне"_qs, u"и"_qs, u"помог"_qs};
        QTest::addRow("five highlights") << bad << false << QStringList {u"highlights"_qs};
    }
    void examples()
    {
        QFETCH(GrammarExample, example);
        QFETCH(bool, stress);
        QFETCH(QStringList, faults);
        // The shared checks come first and the local ones after them. The lists are compared in
        // order, so expected faults in a row have to follow the same sequence.
        const QStringList found
            = GrammarChecks::rulesOf(GrammarChecks::checkExample(example, u"x"_qs, stress)) + setExampleFaults(example);
        QCOMPARE(found, faults);
    }

    void rules_data()
    {
        QTest::addColumn<GrammarRule>("rule");
        QTest::addColumn<bool>("multiLine");
        QTest::addColumn<QStringList>("faults");
        const GrammarRule good {u"2-4的用法"_qs, u"数词2-4与名词单数生格连用。"_qs, {u"два стола"_qs, u"три книги"_qs}};
        QTest::addRow("good") << good << false << QStringList();
        GrammarRule bad = good;
        // Still 14 units long and so within 12 to 71, which leaves the missing full stop as the
        // cause.
        bad.description = u"数词2-4与名词单数生格连用"_qs;
        QTest::addRow("description without 。") << bad << false << QStringList {u"description"_qs};
        bad.description = u"数词2-4与名词连用。名词用单数生格。"_qs;
        QTest::addRow("two sentences") << bad << false << QStringList {u"description"_qs};
        // The same text is used in two rows: with multiLine false it is no single sentence and
        // fails, with multiLine true its empty line is enough and it passes.
        bad.description = u"第一行\n\n第二行"_qs;
        QTest::addRow("lines where one sentence belongs") << bad << false << QStringList {u"description"_qs};
        QTest::addRow("lines where the set lays them out") << bad << true << QStringList();
        bad = good;
        // Three units, just long enough for a title, so only the full stop is at fault.
        bad.title = u"用法。"_qs;
        QTest::addRow("title with a full stop") << bad << false << QStringList {u"title"_qs};
        bad = good;
        bad.examples = {u"два"_qs};
        QTest::addRow("example too short") << bad << false << QStringList {u"example"_qs};
        // Every entry is long enough by itself, so the sixth one raises "examples" for the number
        // and no "example" for a single entry.
        bad.examples = {
            u"два стола"_qs, u"три книги"_qs, u"четыре окна"_qs, u"пять столов"_qs, u"шесть книг"_qs, u"семь окон"_qs};
        QTest::addRow("six examples") << bad << false << QStringList {u"examples"_qs};
    }
    void rules()
    {
        QFETCH(GrammarRule, rule);
        QFETCH(bool, multiLine);
        QFETCH(QStringList, faults);
        const QStringList found
            = GrammarChecks::rulesOf(GrammarChecks::checkRule(rule, u"x"_qs, false)) + setRuleFaults(rule, multiLine);
        QCOMPARE(found, faults);
    }
};

// Classes with Q_OBJECT defined in a .cpp need the output of moc included in the same file after
// their definitions, which is why the include stands at the very end.
QY_REGISTER_TEST(TestGrammarExampleSets);
QY_REGISTER_TEST(TestGrammarRuleSets);
QY_REGISTER_TEST(TestGrammarSetCalls);
QY_REGISTER_TEST(TestGrammarSetChecks);
#include "tst_grammar_sets.moc"
