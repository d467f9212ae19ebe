/*
 * Checks the extended and supplementary grammar banks against a table of expected shapes. Each
 * Shape row lists what a bank must look like, and checkShape walks a bank beside its row and
 * gathers the differences as a list of faults. The data functions turn the same tables into test
 * rows, so a change to a bank's size, order, answers or options needs its Shape row changed too.
 * Further tests pin the lookup of unknown topics, the independence of returned lists, the
 * uniqueness of ids and the full text of selected questions. The last test feeds checkShape small
 * faulty banks to show that it reports them.
 */
#include "grammar_bank_checks.h"
#include "modules/grammar/grammar_test_bank.h"
#include "modules/grammar/grammar_test_bank_supplement.h"
#include "modules/grammar/grammar_test_extended.h"
#include "test_support.h"

#include <QSet>
#include <QTest>

#include <algorithm>

using GrammarChecks::Fault;

namespace {
// The order within these pairs counts: checkShape compares them with a question's options item by
// item, and an answer digit of 0 means the first entry. So reported_4, with answer 0, is judged
// 正确, and noun_case_4, with answer 1, is judged 错误.
const QStringList trueFalse{u"正确"_qs, u"错误"_qs};
const QStringList rightWrong{u"对"_qs, u"错"_qs};
const QStringList isIsNot{u"是"_qs, u"不是"_qs};
const QStringList hasHasNot{u"有"_qs, u"没有"_qs};
const QStringList willWillNot{u"会"_qs, u"不会"_qs};
// The lead-ins by position p, for p mod 4 = 1, 2, 3, 0.
const QStringList chooseCycle{u"选择："_qs, u"填空："_qs, u"判断："_qs, u"翻译："_qs};
// The same four lead-ins in another order, so a position does not mean the same kind of question
// in every bank: position 3 is 判断 in chooseCycle but 选择 here.
const QStringList nounCaseCycle{u"翻译："_qs, u"填空："_qs, u"选择："_qs, u"判断："_qs};

// A bank as its topic sets it out: ids "<prefix>_<n>" from 1, the right
// answer of every question, the positions with two options and those
// options, and where the bank has one, its cycle of lead-ins.
struct Shape
{
    // Shape rows are filled by position, not by field name, so a new field belongs at the end with
    // a default. Putting one in the middle would shift the values of the rows below.
    QString topicId;
    QString prefix;
    // Indexed from 0, so question n has its answer at n - 1. Its length is also the bank's
    // expected size and gives the number in the last id.
    QList<int> answers;
    // Keyed by the question's number from 1, unlike answers. A number that is absent here means
    // the question must have exactly four options.
    QHash<int, QStringList> twoOptions = {};
    QStringList cycle = {}; // empty: lead-ins not fixed by position
    QString firstLeadIn = {}; // the first question's own lead-in, if any
    // Raises a fault of its own besides the answer check, so a question whose right option moves
    // to the front is reported under both rules.
    bool rightNeverFirst = false;
};

// Turns a digit string into option indexes, one per question: "012121" gives 0, 1, 2, 1, 2, 1. The
// string may hold only digits and spaces, since any other character would be turned into a
// meaningless index.
QList<int> answersOf(const char *digits)
{
    QList<int> answers;
    for (const char *c = digits; *c; ++c) {
        // Spaces only split the long strings into tens, which lets a position be counted by eye:
        // the second digit of the second group is question 12.
        if (*c != ' ')
            answers.append(*c - '0');
    }
    return answers;
}

// Gives the same options to every fourth question, both ends included: from 3 to 19 it fills 3, 7,
// 11, 15 and 19. The step of 4 matches the length of the lead-in cycles, so with chooseCycle a
// start at 3 stays on the 判断 questions.
QHash<int, QStringList> every4th(int from, int to, const QStringList &options)
{
    QHash<int, QStringList> at;
    for (int n = from; n <= to; n += 4)
        at.insert(n, options);
    return at;
}

// Works on its own copy of the map and returns it, so calls can be nested. An entry already
// present is replaced: with 23 added to every4th(3, 27, rightWrong), question 23 expects 有 and 没有
// while its neighbours 19 and 27 keep 对 and 错.
QHash<int, QStringList> with(QHash<int, QStringList> at, int n, const QStringList &options)
{
    at.insert(n, options);
    return at;
}

// Compares a bank with its shape and returns all the differences instead of stopping at the first.
// Within a question the order is id, topic, leadIn, options, answer, first, then the text checks.
// checksCatch compares the rule names as an ordered list, so moving a check here can break its
// expectations.
QList<Fault> checkShape(const QList<GrammarQuestion> &bank, const Shape &shape)
{
    QList<Fault> faults;
    // A wrong size does not end the check. The questions that are there are still compared, so one
    // missing question does not hide other faults.
    if (bank.size() != shape.answers.size())
        faults.append({shape.prefix, u"count"_qs, u"应有 %1 题，有 %2 题"_qs.arg(shape.answers.size()).arg(bank.size())});
    for (qsizetype i = 0; i < bank.size(); ++i) {
        const GrammarQuestion &q = bank.at(i);
        const int n = int(i) + 1;
        // Faults are filed under the id the position calls for, and the id actually found goes
        // into the detail. A question with a wrong id can thus still be located by its place in
        // the bank.
        const QString id = shape.prefix + u'_' + QString::number(n);
        if (q.id != id)
            faults.append({id, u"id"_qs, q.id});
        if (q.topicId != shape.topicId)
            faults.append({id, u"topic"_qs, q.topicId});
        if (!shape.cycle.isEmpty()) {
            // Only question 1 can have its own lead-in; the rest go by (n - 1) % 4. Question 1
            // takes entry 0, question 4 entry 3, and question 5 starts again at entry 0.
            const QString leadIn = n == 1 && !shape.firstLeadIn.isEmpty() ? shape.firstLeadIn : shape.cycle.at((n - 1) % 4);
            if (!q.question.startsWith(leadIn))
                faults.append({id, u"leadIn"_qs, u"应以“"_qs + leadIn + u"”开头："_qs + q.question});
        }
        // A number missing from the map yields an empty list, which the next test reads as a
        // question with four options. Where a pair is given, both the words and their order must
        // match.
        const QStringList two = shape.twoOptions.value(n);
        if (two.isEmpty() ? q.options.size() != 4 : q.options != two)
            faults.append({id, u"options"_qs, q.options.join(u" | "_qs)});
        // A bank longer than its answer list has already been reported under count. The bound
        // keeps the surplus questions from reading past the end of the list.
        if (i < shape.answers.size() && q.correctIndex != shape.answers.at(i))
            faults.append({id, u"answer"_qs, u"应为 %1，是 %2"_qs.arg(shape.answers.at(i)).arg(q.correctIndex)});
        if (shape.rightNeverFirst && q.correctIndex == 0)
            faults.append({id, u"first"_qs, u"正确选项不应排在第一"_qs});
        // The checks on a question's wording need no shape, so they also run for banks without a
        // fixed cycle. Their faults come after the shape faults of the same question.
        faults += GrammarBankChecks::checkTexts(q);
    }
    return faults;
}

// Ten banks of six questions each. None gives a cycle, so their lead-ins go unchecked.
const QList<Shape> &extendedShapes()
{
    // In nine of these banks question 4 is a true or false judgement; emphasis_focus has four
    // options throughout and passes an empty map instead.
    const QHash<int, QStringList> judged{{4, trueFalse}};
    // Built once, on the first call, and kept until the program ends, so callers may hold
    // references to the list and its rows.
    static const QList<Shape> shapes{
        {u"noun_cases"_qs, u"noun_case"_qs, answersOf("012121"), judged},
        {u"verbs_of_motion"_qs, u"motion"_qs, answersOf("101102"), judged},
        {u"prepositions"_qs, u"prep_ext"_qs, answersOf("102111"), judged},
        {u"tenses"_qs, u"tense_ext"_qs, answersOf("123101"), judged},
        {u"adjective_agreement"_qs, u"adj_ext"_qs, answersOf("200111"), judged},
        {u"numerals"_qs, u"num_ext"_qs, answersOf("033120"), judged},
        {u"impersonal_sentences"_qs, u"impersonal"_qs, answersOf("112001"), judged},
        {u"reported_speech"_qs, u"reported"_qs, answersOf("211001"), judged},
        {u"hypothetical_wishes"_qs, u"hypo"_qs, answersOf("111011"), judged},
        {u"emphasis_focus"_qs, u"emphasis"_qs, answersOf("111121"), {}},
    };
    return shapes;
}

const QList<Shape> &supplementShapes()
{
    // The maps spell out where a bank departs from its regular pairs. In stylistic_sup question 3
    // offers 是 and 不是, and 对 and 错 begin only at 7. In phonetic_sup question 32 has a pair
    // although its lead-in is 翻译. In mood_sup only 11 and 15 have pairs, and verb_sup has none, so
    // its judgements need four options.
    static const QList<Shape> shapes{
        {u"pronoun_declension"_qs, u"pro_decl_sup"_qs, answersOf("0102110101 0310010100"),
         every4th(3, 19, rightWrong), chooseCycle},
        {u"noun_declension_types"_qs, u"declension_sup"_qs, answersOf("0100120033 0012111113"),
         every4th(3, 19, rightWrong), chooseCycle},
        {u"noun_gender_number"_qs, u"gender_sup"_qs, answersOf("0012120012 1200110000 0012211112"),
         with(every4th(3, 27, rightWrong), 23, hasHasNot), chooseCycle},
        {u"word_order"_qs, u"word_order_sup"_qs, answersOf("0000030302 0001001013 0300321031"),
         every4th(3, 27, rightWrong), chooseCycle},
        {u"verb_aspects"_qs, u"verb_sup"_qs, answersOf("0111010003 1101111000 1011311101"), {}, chooseCycle},
        {u"noun_cases"_qs, u"noun_sup"_qs, answersOf("2122321213 1213332332 3313212223"), {}, nounCaseCycle,
         u"选择正确的主格形式："_qs, true},
        {u"stylistic_grammar"_qs, u"stylistic_sup"_qs, answersOf("1101220333 0311022301 1203330121 0331032211"),
         with(every4th(7, 39, rightWrong), 3, isIsNot), chooseCycle},
        {u"phonetic_grammar"_qs, u"phonetic_sup"_qs, answersOf("1102110102 0122011101 1101010011 0011011101"),
         with(with(every4th(3, 35, rightWrong), 32, isIsNot), 39, willWillNot), chooseCycle},
        {u"lexical_grammar"_qs, u"lexical_sup"_qs, answersOf("0100320113 0012030103 2303110312 0121023301"),
         every4th(3, 39, rightWrong), chooseCycle},
        {u"mood_modality"_qs, u"mood_sup"_qs, answersOf("1210110021 0011001110 2110111011 1011102110"),
         {{11, isIsNot}, {15, isIsNot}}, chooseCycle},
        {u"complex_sentences"_qs, u"complex_sup"_qs, answersOf("0000011003 0000102010 10000000"),
         every4th(3, 27, trueFalse), chooseCycle, u"选择合适的连接词："_qs},
    };
    return shapes;
}

QList<GrammarQuestion> bankOf(bool supplement, const QString &topicId)
{
    return supplement ? GrammarTestBankSupplement::getSupplementTests(topicId)
                      : GrammarTestExtended::getAllExtendedTests(topicId);
}

// The dispatch tables: which table, topic id, bank size, first and last id.
void dispatchRows()
{
    QTest::addColumn<bool>("supplement");
    QTest::addColumn<QString>("topicId");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    // The table's name goes into the row name because noun_cases has a bank in both tables; the
    // topic alone would give two rows the same name.
    for (const bool supplement : {false, true}) {
        for (const Shape &shape : supplement ? supplementShapes() : extendedShapes())
            QTest::addRow("%s/%s", supplement ? "supplement" : "extended", qPrintable(shape.topicId))
                << supplement << shape.topicId << int(shape.answers.size()) << shape.prefix + u"_1"_qs
                << shape.prefix + u'_' + QString::number(shape.answers.size());
    }
}

// Supplies the rows for both banksHaveTheirShape and callsGiveNewListsOfEqualContent. A row holds
// an index into the list that the flag selects, so the test must use the same flag to look it up.
// The cast to int is needed because the stored value has to match the declared column type.
void shapeRows()
{
    QTest::addColumn<bool>("supplement");
    QTest::addColumn<int>("row");
    for (const bool supplement : {false, true}) {
        const QList<Shape> &shapes = supplement ? supplementShapes() : extendedShapes();
        for (qsizetype i = 0; i < shapes.size(); ++i)
            QTest::addRow("%s/%s", supplement ? "supplement" : "extended", qPrintable(shapes.at(i).topicId))
                << supplement << int(i);
    }
}

// Finds a question by id and returns the first match.
GrammarQuestion named(const QList<GrammarQuestion> &bank, const QString &id)
{
    for (const GrammarQuestion &q : bank) {
        if (q.id == id)
            return q;
    }
    // An id that is not found gives a default question. It differs from the quoted row, so the
    // caller's comparison fails there instead of reading an element that does not exist.
    return {};
}

QList<GrammarQuestion> allSupplementary()
{
    QList<GrammarQuestion> all;
    for (const QString &topicId : GrammarTestBankSupplement::topicIds())
        all += GrammarTestBankSupplement::getSupplementTests(topicId);
    return all;
}
} // namespace

// Qt Test runs the private slots as tests, and before a slot X it calls X_data, if there is one,
// to fill the rows. The two names must stay in step when a test is renamed.
class TestGrammarMoreBanks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void dispatch_data() { dispatchRows(); }
    void dispatch()
    {
        QFETCH(bool, supplement);
        QFETCH(QString, topicId);
        QFETCH(int, size);
        QFETCH(QString, first);
        QFETCH(QString, last);
        const QList<GrammarQuestion> bank = bankOf(supplement, topicId);
        // Must come before front() and back(). A failed QCOMPARE returns from the test, so an
        // empty bank never reaches those calls.
        QCOMPARE(bank.size(), size);
        QCOMPARE(bank.front().id, first);
        QCOMPARE(bank.back().id, last);
        for (const GrammarQuestion &q : bank)
            QVERIFY2(q.topicId == topicId, qPrintable(q.id));
    }

    // The ids either table sends to an empty list (for the supplementary
    // bank, its twenty rows without a bank among them) and ids it never names.
    void idsWithoutABank_data()
    {
        QTest::addColumn<bool>("supplement");
        QTest::addColumn<QString>("topicId");
        // Besides names from the other table, these rows hold ids that differ from a real one only
        // in letter case or by a trailing space. They pin the lookup to exact matching, with no
        // trimming or case folding.
        for (const char *id : {"motion_verbs", "particles", "comprehensive", "", "Noun_cases", "EMPHASIS_FOCUS",
                               "verb_aspects", "word_order", "tenses "})
            QTest::addRow("extended/%s", *id ? id : "empty") << false << QString::fromLatin1(id);
        // Nine of the ten extended topics appear here, since noun_cases is the only topic that has
        // a bank in both tables.
        for (const char *id :
             {"prepositions", "verbs_of_motion", "tenses", "pronouns", "numerals", "adjective_agreement", "voice",
              "conditionals", "participles", "gerunds", "demonstrative_pronouns", "ordinal_numerals",
              "numeral_special_usage", "preposition_semantics", "compound_prepositions", "comparison",
              "impersonal_sentences", "reported_speech", "hypothetical_wishes", "emphasis_focus", "particles",
              "motion_verbs", "comprehensive", "", "Verb_aspects", "WORD_ORDER", "pronoun_declension "})
            QTest::addRow("supplement/%s", *id ? id : "empty") << true << QString::fromLatin1(id);
    }
    void idsWithoutABank()
    {
        QFETCH(bool, supplement);
        QFETCH(QString, topicId);
        QVERIFY(bankOf(supplement, topicId).isEmpty());
    }

    void banksHaveTheirShape_data() { shapeRows(); }
    void banksHaveTheirShape()
    {
        QFETCH(bool, supplement);
        QFETCH(int, row);
        // Both branches are references to lists that live until the program ends, so shape refers
        // to the table's own row and stays valid through the test.
        const Shape &shape = (supplement ? supplementShapes() : extendedShapes()).at(row);
        const QList<Fault> faults = checkShape(bankOf(supplement, shape.topicId), shape);
        QVERIFY2(faults.isEmpty(), qPrintable(GrammarChecks::report(faults)));
    }

    // A new list on every call: changing one leaves the next call as it was.
    void callsGiveNewListsOfEqualContent_data() { shapeRows(); }
    void callsGiveNewListsOfEqualContent()
    {
        QFETCH(bool, supplement);
        QFETCH(int, row);
        const QString topicId = (supplement ? supplementShapes() : extendedShapes()).at(row).topicId;
        QList<GrammarQuestion> first = bankOf(supplement, topicId);
        const QList<GrammarQuestion> second = bankOf(supplement, topicId);
        // Guards the front() and first[0] below, which need at least one question.
        QVERIFY(!first.isEmpty());
        QCOMPARE(first, second);
        // The three edits change the list's length, the options nested inside a question, and the
        // order. If the bank shared any of these with its callers, the fresh call below would
        // differ from second.
        first.append(first.front());
        first[0].options.append(u"追加"_qs);
        std::reverse(first.begin(), first.end());
        QCOMPARE(bankOf(supplement, topicId), second);
    }

    // "_sup_" keeps every supplementary id apart from the ids of all other
    // banks and from each other.
    void supplementaryIdsAreUnique()
    {
        // Gathers the ids of the main and extended banks first, so that each supplementary id can
        // be tested against the whole set.
        QSet<QString> others;
        for (const QString &name : GrammarBanks::names()) {
            // The comprehensive bank has a getter of its own without a topic argument; the other
            // names go through getAdvancedTests.
            const QList<GrammarQuestion> bank =
                name == u"comprehensive"_qs ? GrammarTestBank::getComprehensiveTests() : GrammarTestBank::getAdvancedTests(name);
            for (const GrammarQuestion &q : bank)
                others.insert(q.id);
        }
        for (const QString &topicId : GrammarTestExtended::topicIds()) {
            for (const GrammarQuestion &q : GrammarTestExtended::getAllExtendedTests(topicId))
                others.insert(q.id);
        }
        QSet<QString> seen;
        for (const GrammarQuestion &q : allSupplementary()) {
            QVERIFY2(q.id.contains(u"_sup_"_qs), qPrintable(q.id));
            QVERIFY2(!others.contains(q.id), qPrintable(q.id));
            QVERIFY2(!seen.contains(q.id), qPrintable(q.id));
            seen.insert(q.id);
        }
        // Repeated ids have already failed above, so the size of seen is the number of
        // supplementary questions. Comparing it with the sum over the shapes, 348, ties topicIds()
        // to the table: a bank present in only one of them changes one side.
        qsizetype total = 0;
        for (const Shape &shape : supplementShapes())
            total += shape.answers.size();
        QCOMPARE(seen.size(), total);
    }

    // The verb aspect judgements ask which aspect a sentence uses, from the
    // same four answers.
    void aspectJudgements()
    {
        const QList<GrammarQuestion> bank = GrammarTestBankSupplement::getSupplementTests(u"verb_aspects"_qs);
        // Index 2 is question 3, and steps of 4 lead on to 7, 11 and so up to 27, the 判断 places of
        // chooseCycle. The shape table asks only for four options at these places, so their
        // wording is checked here.
        for (qsizetype i = 2; i < bank.size(); i += 4) {
            const QStringList &options = bank.at(i).options;
            // The third option has two accepted wordings, 都可以 and 都有; the other three are fixed.
            QVERIFY2(options.size() == 4 && options.at(0) == u"完成体"_qs && options.at(1) == u"未完成体"_qs
                         && (options.at(2) == u"都可以"_qs || options.at(2) == u"都有"_qs) && options.at(3) == u"没有体"_qs,
                     qPrintable(bank.at(i).id));
        }
    }

    // The two word order questions whose answer is the verdict on the three
    // sentences before it.
    void verdictOptions()
    {
        const QList<GrammarQuestion> bank = GrammarTestBankSupplement::getSupplementTests(u"word_order"_qs);
        QStringList ids;
        for (const GrammarQuestion &q : bank) {
            if (!q.options.contains(u"选项A最好"_qs))
                continue;
            // Collecting the ids and comparing the whole list at the end catches a missing
            // question as well as an additional one.
            ids.append(q.id);
            // Index 3 is the last of four options, so the verdict follows the three sentences it
            // judges. It agrees with the 3 at places 8 and 20 of the word_order answers.
            QCOMPARE(q.options.indexOf(u"选项A最好"_qs), 3);
            QCOMPARE(q.correctIndex, 3);
        }
        // The extra parentheses are needed because the preprocessor would otherwise split the
        // macro's arguments at the comma inside the braces.
        QCOMPARE(ids, (QStringList{u"word_order_sup_8"_qs, u"word_order_sup_20"_qs}));
    }

    // Compares selected questions field by field with literal copies: id, topic, question,
    // options, answer index and explanation. The shape check covers structure and does not fix the
    // exact wording, so an edit to one of these questions must be repeated here.
    void quotedRows()
    {
        const QStringList declensions{u"第一变格"_qs, u"第二变格"_qs, u"第三变格"_qs, u"混合变格"_qs};
        const QList<GrammarQuestion> extended{
            {u"emphasis_5"_qs, u"emphasis_focus"_qs, u"对比结构：Он умный, _____ ленивый."_qs,
             {u"и"_qs, u"ли"_qs, u"но"_qs, u"или"_qs}, 2, u"转折对比用но。"_qs},
            {u"hypo_5"_qs, u"hypothetical_wishes"_qs, u"填空：_____ я был богатым!"_qs,
             {u"Если"_qs, u"Если бы"_qs, u"Когда"_qs, u"Что"_qs}, 1, u"表达愿望用если бы。"_qs},
            {u"reported_4"_qs, u"reported_speech"_qs, u"判断正误：Он спросил, приду ли я завтра."_qs, trueFalse, 0,
             u"一般疑问句间接引语用ли，语法正确。"_qs},
            {u"num_ext_2"_qs, u"numerals"_qs, u"填空：“给三位朋友”——Дарю _____ друзьям."_qs,
             {u"три"_qs, u"трёх"_qs, u"тремя"_qs, u"трём"_qs}, 3, u"与格复数：трём друзьям。"_qs},
            {u"noun_case_4"_qs, u"noun_cases"_qs, u"判断正误：Я интересуюсь историю."_qs, trueFalse, 1,
             u"интересоваться 支配工具格，应为 историей。"_qs},
            {u"motion_6"_qs, u"verbs_of_motion"_qs, u"选择带前缀的运动动词：Он _____ из дома в 8 утра."_qs,
             {u"идёт"_qs, u"ходит"_qs, u"выходит"_qs, u"входит"_qs}, 2, u"从某处出来用выходит。"_qs},
        };
        // The bank is chosen by the quoted topic, so a question that has moved to another topic is
        // not found and the comparison fails.
        for (const GrammarQuestion &q : extended)
            QCOMPARE(named(GrammarTestExtended::getAllExtendedTests(q.topicId), q.id), q);

        const QList<GrammarQuestion> supplementary{
            {u"pro_decl_sup_5"_qs, u"pronoun_declension"_qs, u"选择：он在前置词后的生格形式是？"_qs,
             {u"его"_qs, u"него"_qs, u"ему"_qs, u"нему"_qs}, 1, u"前置词后加н-：него。"_qs},
            {u"pro_decl_sup_13"_qs, u"pronoun_declension"_qs, u"选择：反身代词себя有主格吗？"_qs,
             {u"有"_qs, u"没有"_qs, u"有时有"_qs, u"看情况"_qs}, 1, u"反身代词себя没有主格形式。"_qs},
            {u"declension_sup_4"_qs, u"noun_declension_types"_qs, u"翻译：стол属于第几变格？"_qs, declensions, 0,
             u"阳性硬辅音结尾属于第一变格。"_qs},
            {u"declension_sup_9"_qs, u"noun_declension_types"_qs, u"选择：以-мя结尾的名词属于？"_qs, declensions, 3,
             u"以-мя结尾是特殊的混合变格。"_qs},
            {u"gender_sup_23"_qs, u"noun_gender_number"_qs, u"判断：люди有单数形式吗？"_qs, hasHasNot, 1,
             u"люди本身没有单数形式，表示一个人要用另一个词человек。"_qs},
            {u"word_order_sup_19"_qs, u"word_order"_qs, u"判断：俄语必须严格遵守SVO语序，对吗？"_qs, rightWrong, 1,
             u"俄语语序相对灵活，不必严格SVO。"_qs},
            {u"verb_sup_2"_qs, u"verb_aspects"_qs, u"填空：Я _____ (写完) письмо вчера."_qs,
             {u"писал"_qs, u"написал"_qs, u"пишу"_qs, u"напишу"_qs}, 1, u"过去完成的动作用完成体过去时：написал。"_qs},
            {u"verb_sup_3"_qs, u"verb_aspects"_qs, u"判断：Он часто читает книги. 这里应该用哪个体？"_qs,
             {u"完成体"_qs, u"未完成体"_qs, u"都可以"_qs, u"没有体"_qs}, 1, u"重复、习惯性的动作用未完成体。"_qs},
            {u"noun_sup_2"_qs, u"noun_cases"_qs, u"填空：У _____ (учитель) много книг."_qs,
             {u"учитель"_qs, u"учителя"_qs, u"учителю"_qs, u"учителем"_qs}, 1, u"у кого支配生格：у учителя。"_qs},
            {u"stylistic_sup_1"_qs, u"stylistic_grammar"_qs, u"选择：口语中更常用哪个？"_qs,
             {u"следует"_qs, u"надо"_qs, u"необходимо"_qs, u"требуется"_qs}, 1, u"надо是口语化表达，其他更正式。"_qs},
            {u"phonetic_sup_17"_qs, u"phonetic_grammar"_qs, u"选择：清辅音在浊辅音前会？"_qs,
             {u"清化"_qs, u"浊化"_qs, u"不变"_qs, u"消失"_qs}, 1, u"清辅音在成对的浊辅音（в除外）前发生浊化。"_qs},
            // Without the bracket saying "by car", хожу would be as right as езжу.
            {u"lexical_sup_5"_qs, u"lexical_grammar"_qs, u"选择：Каждый день я _____ на работу. (乘车)"_qs,
             {u"иду"_qs, u"хожу"_qs, u"еду"_qs, u"езжу"_qs}, 3, u"乘交通工具经常去用ездить。"_qs},
            {u"mood_sup_3"_qs, u"mood_modality"_qs, u"判断：Давай пойдём в кино! 这是什么语气？"_qs,
             {u"陈述语气"_qs, u"祈使语气"_qs, u"愿望语气"_qs, u"虚拟语气"_qs}, 1, u"用давай表示建议，属于祈使语气。"_qs},
            {u"complex_sup_4"_qs, u"complex_sentences"_qs, u"翻译：请告诉我他什么时候回来。"_qs,
             {u"Скажи мне, когда он вернётся."_qs, u"Скажи мне, что он вернётся."_qs, u"Скажи мне, где он вернётся."_qs,
              u"Скажи мне, кто он вернётся."_qs},
             0, u"询问时间的间接疑问句用когда引导，语序保持陈述句。"_qs},
            {u"complex_sup_7"_qs, u"complex_sentences"_qs, u"判断：Город, который я живу, очень красивый. 句子语法正确。"_qs,
             trueFalse, 1, u"应为“город, в котором я живу”，缺少前置词导致错误。"_qs},
            {u"stylistic_sup_7"_qs, u"stylistic_grammar"_qs, u"判断：口语中可以省略主语，对吗？"_qs, rightWrong, 0,
             u"口语中常省略明显的主语。"_qs},
        };
        for (const GrammarQuestion &q : supplementary)
            QCOMPARE(named(GrammarTestBankSupplement::getSupplementTests(q.topicId), q.id), q);
    }

    // The shape check catches each fault on a small bank made bad on purpose.
    void checksCatch_data()
    {
        QTest::addColumn<QList<GrammarQuestion>>("bank");
        QTest::addColumn<QStringList>("rules");
        // Three questions that satisfy the shape used in checksCatch, with answers 1, 2 and 1.
        // Each faulty bank below starts from a fresh copy, so the faults of one row do not carry
        // over into the next.
        const QList<GrammarQuestion> good{
            {u"x_sup_1"_qs, u"x"_qs, u"选择正确的主格形式：_____ пришёл."_qs, {u"брата"_qs, u"брат"_qs, u"брату"_qs, u"братом"_qs},
             1, u"主语用主格：брат。"_qs},
            {u"x_sup_2"_qs, u"x"_qs, u"填空：У _____ (сестра) кот."_qs, {u"сестра"_qs, u"сестре"_qs, u"сестры"_qs, u"сестрой"_qs},
             2, u"у支配生格：у сестры。"_qs},
            {u"x_sup_3"_qs, u"x"_qs, u"选择：Я вижу _____."_qs, {u"брат"_qs, u"брата"_qs, u"брату"_qs, u"братом"_qs}, 1,
             u"видеть支配宾格：брата。"_qs},
        };
        // Expects no faults at all, which shows that the rules reported by the other rows come
        // from their edits.
        QTest::newRow("good") << good << QStringList();
        QList<GrammarQuestion> bad = good;
        // Position 3 calls for 选择 in nounCaseCycle, so 判断 breaks the cycle.
        bad[2].question = u"判断：Я вижу _____."_qs;
        QTest::newRow("a lead-in out of its cycle") << bad << QStringList{u"leadIn"_qs};
        bad = good;
        // 翻译 is what the cycle itself has for position 1, so this fault appears only if the first
        // question's own lead-in takes precedence.
        bad[0].question = u"翻译：_____ пришёл."_qs;
        QTest::newRow("the first question's own lead-in") << bad << QStringList{u"leadIn"_qs};
        bad = good;
        // The questions in places 2 and 3 now carry the numbers 3 and 4. Both disagree with their
        // position, so one gap gives two id faults.
        bad[1].id = u"x_sup_3"_qs;
        bad[2].id = u"x_sup_4"_qs;
        QTest::newRow("a gap in the id run") << bad << QStringList{u"id"_qs, u"id"_qs};
        bad = good;
        // The options are reordered and the index follows, so the question itself remains correct.
        // It still fails twice: the index is 0 where the shape has 2, and the right option stands
        // first.
        bad[1].options = {u"сестры"_qs, u"сестра"_qs, u"сестре"_qs, u"сестрой"_qs};
        bad[1].correctIndex = 0;
        QTest::newRow("the right option first") << bad << QStringList{u"answer"_qs, u"first"_qs};
        bad = good;
        // The shape lists no pairs, so two options are a fault even though index 1 still points at
        // one of them. The topic is compared before the options, which sets the order of the
        // expected rules.
        bad[2].options = {u"对"_qs, u"错"_qs};
        bad[2].topicId = u"y"_qs;
        QTest::newRow("two options and another topic") << bad << QStringList{u"topic"_qs, u"options"_qs};
        bad = good;
        // The shape comparisons do not look at explanations; this fault has to come from
        // GrammarBankChecks::checkTexts, which shows that checkShape passes its results on.
        bad[0].explanation = u"主语用主格，不用брата：брат。"_qs;
        QTest::newRow("an explanation naming a wrong option") << bad << QStringList{u"explanation"_qs};
        bad = good;
        // The loop in checkShape runs over the questions that exist, so the missing third one is
        // reported once, under count, and not again as a wrong answer.
        bad.removeLast();
        QTest::newRow("one question short") << bad << QStringList{u"count"_qs};
    }
    void checksCatch()
    {
        QFETCH(QList<GrammarQuestion>, bank);
        QFETCH(QStringList, rules);
        // Sets every optional rule except the pairs: a cycle, a separate first lead-in and the ban
        // on a right option in first place. Without them the rows for those rules would produce no
        // such fault.
        const Shape shape{u"x"_qs, u"x_sup"_qs, {1, 2, 1}, {}, nounCaseCycle, u"选择正确的主格形式："_qs, true};
        QCOMPARE(GrammarChecks::rulesOf(checkShape(bank, shape)), rules);
    }
};

QY_REGISTER_TEST(TestGrammarMoreBanks);
#include "tst_grammar_more_banks.moc"
