/*
 * Holds the grammar question banks to a table of expected facts and then tests the checker that
 * does the holding. A key from bankTable() goes through bankOf() to a list of questions, and that
 * list goes to checkBank() together with the shape in the same table row. Tests named with _data
 * loop over the table, so a new row gets the shape and copy tests without more code. mainBanks()
 * joins the rows for the counts over 360 questions, while quotedRows() compares whole records and
 * checksCatch() feeds in damaged banks. The tests share the constant table and fetch their
 * questions anew, so they can run in any order.
 */
#include "grammar_bank_checks.h"
#include "modules/grammar/grammar_test_bank.h"
#include "test_support.h"

#include <QRegularExpression>
#include <QTest>

#include <algorithm>

using GrammarBankChecks::BankShape;

namespace {
// The banks the topic tests and the comprehensive test are drawn from, as
// the content sets them out: forms by position, right answers at A/B/C/D
// over the four-option questions, the judgements answered "错误".
struct BankRow
{
    // Serves both as the argument of bankOf() and as the name of the test row. It is read with
    // fromLatin1(), so it has to stay plain ASCII.
    const char *key;
    // Filled in the order id prefix, topic id, one form letter per question, four answer counts,
    // ids of false judgements. The parts have to agree: "tenses" has 30 letters of which 7 are J,
    // and 16 + 4 + 2 + 1 = 23 four-option answers make up the rest.
    BankShape shape;
};

// Returns a reference to a table built on the first call and kept for the whole run, so callers
// may hold rows without copying them. The order of rows matters to twoGaps(), which expects ids in
// table order.
const QList<BankRow> &bankTable()
{
    // When a question is added or moved, its letter, the answer counts and the list of false
    // judgements change together. In "action_verbs" the letters CFJTCFJCTC put judgements at 3 and
    // 7; only action_7 is listed, so action_3 is expected to be answered as right, and 3 + 3 + 2 +
    // 0 = 8 covers the other questions.
    static const QList<BankRow> rows{
        {"tenses", {u"tense"_qs, u"tenses"_qs, u"PFPJCFCJTFCJTFCJTFCJTFCJTFCJTF"_qs, {16, 4, 2, 1}, {u"tense_4"_qs}}},
        {"verbs_of_motion", {u"motion_verb"_qs, u"verbs_of_motion"_qs, u"CCFJCTFCJCTFCJCTFCJTFCJTFCJTFC"_qs, {11, 9, 4, 0}, {}}},
        {"prepositions", {u"prep"_qs, u"prepositions"_qs, u"CFPJCFCJTFCJTFCJTFCJTFCJTFCJTF"_qs, {7, 7, 9, 0}, {u"prep_4"_qs}}},
        {"numerals", {u"numeral"_qs, u"numerals"_qs, u"PFPJCFCJTFCJTFCJTFCJTFCJTFCJTF"_qs, {12, 5, 4, 2}, {u"numeral_4"_qs}}},
        {"pronouns", {u"pronoun"_qs, u"pronouns"_qs, u"CFCJTFCJTFCJTFCJTFCJTFCJTFCJTF"_qs, {4, 10, 6, 3}, {}}},
        {"adjective_agreement",
         {u"adj_agree"_qs, u"adjective_agreement"_qs, u"PFCJCFCJTFCJTFCJTFCJTFCJTFCJTF"_qs, {7, 15, 1, 0}, {u"adj_agree_4"_qs}}},
        {"verb_aspects", {u"verb_aspect"_qs, u"verb_aspects"_qs, u"PPFJCTFJCTFCJTFCJTFCJTFCJTFCJT"_qs, {16, 4, 2, 1}, {}}},
        {"noun_cases", {u"noun_case"_qs, u"noun_cases"_qs, u"CFCJPFCTJFCTJFCTJFCTJFCTJFCTJF"_qs, {2, 8, 11, 2}, {u"noun_case_4"_qs}}},
        {"lexical_grammar", {u"lexical"_qs, u"lexical_grammar"_qs, u"PPEPFCJTFCJCTFCJCTFCJCTFCJCTFC"_qs, {6, 6, 3, 10}, {}}},
        {"mood_modality", {u"mood"_qs, u"mood_modality"_qs, u"PPFPJCTFCJCTFCJCTFCJCTFCJCTFCJ"_qs, {16, 2, 1, 5}, {}}},
        {"complex_sentences",
         {u"complex"_qs, u"complex_sentences"_qs, u"CJTCFJCTFCJCTFCJCTFCJCTFCJCTFC"_qs, {13, 8, 2, 1},
          {u"complex_2"_qs, u"complex_26"_qs}}},
        {"action_verbs", {u"action"_qs, u"action_verbs"_qs, u"CFJTCFJCTC"_qs, {3, 3, 2, 0}, {u"action_7"_qs}}},
        {"motion_verbs", {u"motion"_qs, u"motion_verbs"_qs, u"CCFJCTFCJCTFCJC"_qs, {7, 4, 1, 0}, {}}},
        {"comprehensive", {u"comp"_qs, u"comprehensive"_qs, u"CSCTC"_qs, {3, 1, 1, 0}, {}}},
        // Both ten-question banks: every answer first, every judged sentence right.
        {"particles", {u"particles"_qs, u"particles"_qs, u"CFJCTFCJCT"_qs, {8, 0, 0, 0}, {}}},
        {"impersonal_sentences", {u"impersonal"_qs, u"impersonal_sentences"_qs, u"CFJCTFCJCT"_qs, {8, 0, 0, 0}, {}}},
    };
    return rows;
}

// Gives a new list by value on each call, so a test may change what it gets.
QList<GrammarQuestion> bankOf(const QString &key)
{
    // "comprehensive" needs its own call because getAdvancedTests() knows topic ids and answers
    // this key with an empty list, as idsWithoutABank() requires. Without the branch the
    // comprehensive row would be checked against no questions.
    return key == u"comprehensive"_qs ? GrammarTestBank::getComprehensiveTests() : GrammarTestBank::getAdvancedTests(key);
}

// The fourteen banks of 360 questions the topic tests and the comprehensive test share.
QList<GrammarQuestion> mainBanks()
{
    // Eleven banks of 30, one of 10, one of 15 and the comprehensive 5 give 330 + 10 + 15 + 5 =
    // 360.
    QList<GrammarQuestion> all;
    for (const BankRow &row : bankTable()) {
        // Compares the id prefix, not the key: for the second bank the prefix is "impersonal"
        // while the key is "impersonal_sentences". A further bank added to the table is counted
        // here unless it is named too, and then the totals change.
        if (row.shape.prefix != u"particles"_qs && row.shape.prefix != u"impersonal"_qs)
            all += bankOf(QString::fromLatin1(row.key));
    }
    return all;
}

// Searches the bank from the front and returns a copy, since the list it searches is gone when the
// function ends.
GrammarQuestion questionNamed(const QString &key, const QString &id)
{
    for (const GrammarQuestion &q : bankOf(key)) {
        if (q.id == id)
            return q;
    }
    // An unknown id gives a default-made question with no id and no options. A comparison with the
    // expected record then fails and shows the difference.
    return {};
}

// Keeps the rule names in the order reported, repeats included, so checksCatch() can compare them
// as a plain list without depending on the wording of places and details.
QStringList faultRules(const QList<GrammarChecks::Fault> &faults)
{
    QStringList rules;
    for (const GrammarChecks::Fault &fault : faults)
        rules.append(fault.rule);
    return rules;
}
} // namespace

// Qt Test runs the private slots as tests and calls a slot X once for each row that X_data() adds.
// The pairing goes by name alone, so the two have to be renamed together. Q_OBJECT in a .cpp file
// also needs the .moc include after the class.
class TestGrammarBanks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Sizes and prefixes are written out here and not taken from bankTable(), so the dispatch is
    // held to a second, separate list. "comprehensive" has no row because it is not reached by
    // topic id.
    void dispatch_data()
    {
        // QFETCH finds a column by this name and expects this type, so both have to match the
        // declarations in dispatch().
        QTest::addColumn<QString>("topicId");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        // Derives both end ids from prefix and size: "tense" with 30 gives "tense_1" and
        // "tense_30". A bank that grows therefore needs just its size changed here.
        const auto row = [](const char *topic, int size, const char *prefix) {
            QTest::newRow(topic) << QString::fromLatin1(topic) << size << QString::fromLatin1(prefix) + u"_1"_qs
                                 << QString::fromLatin1(prefix) + u'_' + QString::number(size);
        };
        row("complex_sentences", 30, "complex");
        row("mood_modality", 30, "mood");
        row("lexical_grammar", 30, "lexical");
        row("noun_cases", 30, "noun_case");
        row("verb_aspects", 30, "verb_aspect");
        row("adjective_agreement", 30, "adj_agree");
        row("pronouns", 30, "pronoun");
        row("numerals", 30, "numeral");
        row("prepositions", 30, "prep");
        row("verbs_of_motion", 30, "motion_verb");
        row("tenses", 30, "tense");
        row("action_verbs", 10, "action");
        row("motion_verbs", 15, "motion");
        row("impersonal_sentences", 10, "impersonal");
        row("particles", 10, "particles");
    }
    void dispatch()
    {
        QFETCH(QString, topicId);
        QFETCH(int, size);
        QFETCH(QString, first);
        QFETCH(QString, last);
        const QList<GrammarQuestion> bank = GrammarTestBank::getAdvancedTests(topicId);
        // The size comes first because a failed QCOMPARE leaves the function, which keeps front()
        // and back() from being called on an empty list.
        QCOMPARE(bank.size(), size);
        QCOMPARE(bank.front().id, first);
        QCOMPARE(bank.back().id, last);
        for (const GrammarQuestion &q : bank)
            QVERIFY2(q.topicId == topicId, qPrintable(q.id));
    }

    void dispatchMatchesTheNamedBanks()
    {
        // Whole questions are compared, so the dispatcher has to hand out the same texts, options
        // and answers as the named functions, in the same order.
        QCOMPARE(GrammarTestBank::getAdvancedTests(u"motion_verbs"_qs), GrammarTestBankPart2::getMotionVerbsTests());
        QCOMPARE(GrammarTestBank::getAdvancedTests(u"particles"_qs), GrammarTestBankPart2::getParticlesTests());
        QCOMPARE(GrammarTestBank::getAdvancedTests(u"impersonal_sentences"_qs),
                 GrammarTestBankPart2::getImpersonalSentencesTests());
    }

    void idsWithoutABank_data()
    {
        QTest::addColumn<QString>("topicId");
        // Mixes topics that have no bank with near misses: another case, a trailing space, the
        // prefix "motion" and no text at all. Together they require an exact match of the id. The
        // row for the empty id is named "empty" so that it can be told apart in the output.
        for (const char *id : {"phonetic_grammar", "stylistic_grammar", "voice", "conditionals", "participles", "gerunds",
                               "", "Tenses", "NOUN_CASES", "Motion_verbs", "comprehensive", "tenses ", "motion"})
            QTest::newRow(*id ? id : "empty") << QString::fromLatin1(id);
    }
    void idsWithoutABank()
    {
        QFETCH(QString, topicId);
        QVERIFY(GrammarTestBank::getAdvancedTests(topicId).isEmpty());
    }

    // The first fifteen questions of "verbs_of_motion" are those of
    // "motion_verbs" under its own ids and topic, texts and answers alike.
    void verbsOfMotionOpensWithMotionVerbs()
    {
        const QList<GrammarQuestion> motion = GrammarTestBankPart2::getMotionVerbsTests();
        const QList<GrammarQuestion> verbs = GrammarTestBank::getAdvancedTests(u"verbs_of_motion"_qs);
        // Fixes the length first, since the two loops below split "verbs_of_motion" at question
        // 15.
        QCOMPARE(motion.size(), 15);
        for (qsizetype i = 0; i < motion.size(); ++i) {
            // Changes a copy of the question in id and topic alone and then compares the whole
            // record. Any difference in text, options, right answer or explanation is therefore
            // found. Ids count from 1, so index 0 becomes "motion_verb_1".
            GrammarQuestion renamed = motion.at(i);
            renamed.id = u"motion_verb_"_qs + QString::number(i + 1);
            renamed.topicId = u"verbs_of_motion"_qs;
            QCOMPARE(verbs.at(i), renamed);
        }
        // The questions from index 15 on have to be new ones: each is compared by its text with
        // all fifteen of the shorter bank.
        for (qsizetype i = 15; i < verbs.size(); ++i) {
            for (const GrammarQuestion &q : motion)
                QVERIFY2(verbs.at(i).question != q.question, qPrintable(verbs.at(i).id));
        }
    }

    void callsGiveNewListsOfEqualContent_data()
    {
        QTest::addColumn<QString>("key");
        for (const BankRow &row : bankTable())
            QTest::newRow(row.key) << QString::fromLatin1(row.key);
    }
    void callsGiveNewListsOfEqualContent()
    {
        QFETCH(QString, key);
        // This list is changed on purpose below, while the second one stays as it came and serves
        // as the measure.
        QList<GrammarQuestion> first = bankOf(key);
        const QList<GrammarQuestion> second = bankOf(key);
        // Has to hold before front() and first[0] are used.
        QVERIFY(!first.isEmpty());
        QCOMPARE(first, second);
        const qsizetype size = first.size();
        // The changes reach three levels: the length of the list, the options inside one question
        // and the order. If a bank kept its data in a list shared with callers, at least one of
        // them would show in the next call.
        first.append(first.front());
        first[0].options.append(u"追加"_qs);
        std::reverse(first.begin(), first.end());
        // Asks for the bank once more after the changes. Comparing the two earlier lists again
        // would say nothing about what later callers get.
        QCOMPARE(bankOf(key), second);
        QCOMPARE(bankOf(key).size(), size);
    }

    void banksHaveTheirShape_data()
    {
        QTest::addColumn<QString>("key");
        for (const BankRow &row : bankTable())
            QTest::newRow(row.key) << QString::fromLatin1(row.key);
    }
    void banksHaveTheirShape()
    {
        QFETCH(QString, key);
        // The test row carries just the key, so the shape that belongs to it is looked up again
        // here.
        for (const BankRow &row : bankTable()) {
            if (QLatin1StringView(row.key) != key)
                continue;
            const QList<GrammarChecks::Fault> faults = GrammarBankChecks::checkBank(bankOf(key), row.shape);
            // All faults of a bank are collected before the test fails, so one run shows the whole
            // list and not just the first fault.
            QVERIFY2(faults.isEmpty(), qPrintable(GrammarChecks::report(faults)));
            // Leaves after the matching row; running on would reach the QFAIL below, which stands
            // there so that a key without a row cannot pass unchecked.
            return;
        }
        QFAIL("no row");
    }

    // The forms and lead-ins counted over all 360 questions.
    void totals()
    {
        const QList<GrammarQuestion> all = mainBanks();
        QCOMPARE(all.size(), 360);
        QHash<QChar, int> forms;
        QHash<QString, int> judgements;
        // Matches the three lead-ins 判断：, 判断正误： and 判断句子正误： at the start of the text, with the
        // full-width colon as part of the capture. The counts below use the captured text as their
        // key, colon included.
        static const QRegularExpression leadIn(u"^(判断(正误|句子正误)?：)"_qs);
        for (const GrammarQuestion &q : all) {
            const QChar form = GrammarBankChecks::formOf(q.question);
            ++forms[form];
            // Ties form and options both ways: a judgement has exactly two options, and a question
            // with two options is a judgement.
            QCOMPARE(q.options.size() == 2, form == u'J');
            if (form != u'J')
                continue;
            const QString lead = leadIn.match(q.question).captured(1);
            ++judgements[lead];
            // A statement put under "判断正误：" or "判断句子正误：" is always false.
            if (lead != u"判断："_qs)
                QVERIFY2(q.correctIndex == 1, qPrintable(q.id));
        }
        // The seven counts add up to all questions: 110 + 85 + 71 + 77 + 15 + 1 + 1 = 360. The
        // lead-ins add up to the judgements in the same way, 71 + 5 + 1 = 77, so no judgement has
        // a lead-in outside the three.
        QCOMPARE(forms.value(u'C'), 110);
        QCOMPARE(forms.value(u'F'), 85);
        QCOMPARE(forms.value(u'T'), 71);
        QCOMPARE(forms.value(u'J'), 77);
        QCOMPARE(forms.value(u'P'), 15);
        QCOMPARE(forms.value(u'E'), 1);
        QCOMPARE(forms.value(u'S'), 1);
        QCOMPARE(judgements.value(u"判断："_qs), 71);
        QCOMPARE(judgements.value(u"判断正误："_qs), 5);
        QCOMPARE(judgements.value(u"判断句子正误："_qs), 1);
    }

    // The nine options that speak of the others stand last, and no other option does.
    void optionsOnTheOthers()
    {
        // Each entry gives the bank, the question, the text of its fourth option and the index of
        // the right answer. In mood_11 the fourth option "A和C都对" is a wrong choice and the answer
        // is A, hence the 0.
        const QList<std::tuple<const char *, const char *, const char *, int>> expected{
            {"mood_modality", "mood_12", "A和B都对", 3},     {"mood_modality", "mood_21", "A和B都对", 3},
            {"mood_modality", "mood_11", "A和C都对", 0},     {"complex_sentences", "complex_18", "A和C都对", 3},
            {"lexical_grammar", "lexical_8", "B和C都对", 3}, {"lexical_grammar", "lexical_23", "B和C都对", 3},
            {"mood_modality", "mood_22", "B最佳", 3},        {"lexical_grammar", "lexical_30", "都对", 3},
            {"mood_modality", "mood_27", "都对", 3},
        };
        QStringList ids;
        for (const auto &[key, id, option, right] : expected) {
            const GrammarQuestion q = questionNamed(QString::fromLatin1(key), QString::fromLatin1(id));
            // Guards at(3) below, also for an id that was not found, since such a question has no
            // options.
            QVERIFY2(q.options.size() == 4, id);
            QCOMPARE(q.options.at(3), QString::fromUtf8(option));
            QCOMPARE(q.correctIndex, right);
            ids.append(q.id);
        }
        // Accepts "都对" alone, "都对" after a pair such as "A和B", and one letter with "最佳". The
        // anchors keep out longer options that merely contain these words. Such options name
        // others by letter, so the order of options in these questions cannot be changed freely.
        static const QRegularExpression others(u"^([ABCD]和[ABCD])?都对$|^[ABCD]最佳$"_qs);
        for (const GrammarQuestion &q : mainBanks()) {
            for (const QString &option : q.options) {
                if (others.match(option).hasMatch())
                    QVERIFY2(ids.contains(q.id), qPrintable(q.id + u": "_qs + option));
            }
        }
    }

    // Only "action_2" and "comp_2" have two gaps; each option fills both.
    void twoGaps()
    {
        QStringList twoGapped;
        for (const GrammarQuestion &q : mainBanks() + GrammarTestBankPart2::getParticlesTests()
                                            + GrammarTestBankPart2::getImpersonalSentencesTests()) {
            // QString::count() counts overlapping matches, so a gap has to be exactly five
            // underscores long. A run of six would count as two gaps.
            const qsizetype gaps = q.question.count(u"_____"_qs);
            QVERIFY2(gaps <= 2, qPrintable(q.id));
            if (gaps < 2)
                continue;
            twoGapped.append(q.id);
            for (const QString &option : q.options) {
                // The separator includes its spaces. "было / пошёл" gives two parts, the first for
                // the first gap and the second for the second; "было/пошёл" would give one part
                // and fail.
                const QStringList parts = option.split(u" / "_qs);
                QVERIFY2(parts.size() == 2 && !parts.at(0).trimmed().isEmpty() && !parts.at(1).trimmed().isEmpty(),
                         qPrintable(q.id + u": "_qs + option));
            }
        }
        // The ids come in the order in which the banks were joined, and "action_verbs" stands
        // before "comprehensive" in the table.
        QCOMPARE(twoGapped, (QStringList{u"action_2"_qs, u"comp_2"_qs}));
    }

    void correctTheError()
    {
        // This is the single question of form E, the third letter of the "lexical_grammar" row.
        // Its sentence is already right, so the first option says so and each of the others
        // proposes a replacement.
        const GrammarQuestion q = questionNamed(u"lexical_grammar"_qs, u"lexical_3"_qs);
        QCOMPARE(q.options.front(), u"正确"_qs);
        for (qsizetype i = 1; i < q.options.size(); ++i)
            QVERIFY(q.options.at(i).startsWith(u"应该是"_qs));
    }

    // The ten-question banks: their lead-ins by position, the answer first,
    // every judged sentence followed by its gloss in brackets.
    void tenQuestionBanks_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("firstLeadIn");
        QTest::newRow("particles") << u"particles"_qs << u"选择正确的语气词："_qs;
        QTest::newRow("impersonal") << u"impersonal_sentences"_qs << u"选择正确的形式："_qs;
    }
    void tenQuestionBanks()
    {
        QFETCH(QString, key);
        QFETCH(QString, firstLeadIn);
        const QList<GrammarQuestion> bank = GrammarTestBank::getAdvancedTests(key);
        // Lead-ins and option counts are read by position, so both lists need ten entries. The
        // twos at places 3 and 8 stand where 判断 stands.
        const QStringList leadIns{firstLeadIn, u"填空："_qs, u"判断："_qs, u"选择："_qs, u"翻译："_qs,
                                  u"填空："_qs, u"选择："_qs, u"判断："_qs, u"选择："_qs, u"翻译："_qs};
        const QList<int> optionCounts{4, 4, 2, 4, 4, 4, 4, 2, 4, 4};
        // Requires a sentence without Chinese characters, a space, and a gloss in ASCII brackets
        // that opens with a Chinese character and has no inner brackets. "判断：Меня знобит.
        // (我发冷/打寒战)" fits.
        static const QRegularExpression glossed(u"^判断：\\P{Han}+ \\(\\p{Han}[^()]*\\)$"_qs);
        QCOMPARE(bank.size(), 10);
        for (qsizetype i = 0; i < bank.size(); ++i) {
            const GrammarQuestion &q = bank.at(i);
            QVERIFY2(q.question.startsWith(leadIns.at(i)), qPrintable(q.id));
            QCOMPARE(q.options.size(), optionCounts.at(i));
            QCOMPARE(q.correctIndex, 0);
            if (q.options.size() == 2)
                QVERIFY2(glossed.match(q.question).hasMatch(), qPrintable(q.question));
        }
        // The closing words of this explanation name option A, so they hold just as long as the
        // right answer stays in first place.
        if (key == u"impersonal_sentences"_qs)
            QVERIFY(bank.at(4).explanation.endsWith(u"本题考查常用表达，A最自然。"_qs));
    }

    void quotedRows()
    {
        const QStringList tf{u"正确"_qs, u"错误"_qs};
        // The key stands beside the record because it cannot be read from the id: "tense_1" is
        // found under "tenses", "comp_2" under "comprehensive".
        const QList<std::pair<QString, GrammarQuestion>> quoted{
            {u"particles"_qs, {u"particles_4"_qs, u"particles"_qs, u"选择：Если _____ я знал!"_qs,
                               {u"бы"_qs, u"ли"_qs, u"же"_qs, u"даже"_qs}, 0, u"构成假定式，用бы。"_qs}},
            {u"particles"_qs, {u"particles_6"_qs, u"particles"_qs, u"填空：Знаешь _____ ты этот город?"_qs,
                               {u"ли"_qs, u"разве"_qs, u"неужели"_qs, u"же"_qs}, 0, u"构成一般疑问句，放在谓语后，用ли。"_qs}},
            {u"impersonal_sentences"_qs,
             {u"impersonal_2"_qs, u"impersonal_sentences"_qs, u"填空：_____ (он) грустно."_qs,
              {u"Ему"_qs, u"Он"_qs, u"Его"_qs, u"Ним"_qs}, 0, u"无人称句的主体用与格形式：Он -> Ему。"_qs}},
            {u"impersonal_sentences"_qs,
             {u"impersonal_4"_qs, u"impersonal_sentences"_qs, u"选择：Здесь _____ курить."_qs,
              {u"нельзя"_qs, u"не могу"_qs, u"не должен"_qs, u"нет"_qs}, 0, u"表示禁止，用无人称谓语нельзя。"_qs}},
            {u"impersonal_sentences"_qs,
             {u"impersonal_8"_qs, u"impersonal_sentences"_qs, u"判断：Меня знобит. (我发冷/打寒战)"_qs, tf, 0,
              u"表示生理状态的无人称动词，主体用宾格Меня，正确。"_qs}},
            {u"tenses"_qs, {u"tense_1"_qs, u"tenses"_qs, u"现在时只能用于哪种体？"_qs,
                            {u"完成体"_qs, u"未完成体"_qs, u"两者都可"_qs, u"都不可"_qs}, 1, u"俄语现在时只用于未完成体。"_qs}},
            {u"tenses"_qs, {u"tense_2"_qs, u"tenses"_qs, u"填空：Завтра я _____ (прочитать) эту статью."_qs,
                            {u"прочитываю"_qs, u"прочитал"_qs, u"прочитаю"_qs, u"буду прочитать"_qs}, 2,
                            u"完成体简单将来时：прочитаю。"_qs}},
            {u"noun_cases"_qs, {u"noun_case_7"_qs, u"noun_cases"_qs, u"选择：Он говорит о _____."_qs,
                                {u"друг"_qs, u"друга"_qs, u"другу"_qs, u"друге"_qs}, 3, u"前置词 о 支配前置格：о друге。"_qs}},
            {u"complex_sentences"_qs,
             {u"complex_13"_qs, u"complex_sentences"_qs, u"翻译：我不知道他为什么没来。"_qs,
              {u"Я не знаю, почему он не пришёл."_qs, u"Я не знаю, что он не пришёл."_qs, u"Я не знаю, когда он не пришёл."_qs,
               u"Я не знаю, где он не пришёл."_qs},
              0, u"询问原因用почему引导从句。"_qs}},
            {u"motion_verbs"_qs, {u"motion_4"_qs, u"motion_verbs"_qs, u"判断：Птицы летают на юг осенью. (鸟儿秋天飞往南方)"_qs, tf,
                                  0, u"表示一般性的、习惯性的动作，用不定向动词летать。"_qs}},
            {u"tenses"_qs, {u"tense_4"_qs, u"tenses"_qs, u"判断正误：Я буду прочитать книгу завтра."_qs, tf, 1,
                            u"未完成体用复合将来时，完成体用简单将来时；应为 Я прочитаю..."_qs}},
            {u"action_verbs"_qs,
             {u"action_2"_qs, u"action_verbs"_qs, u"填空：Сначала _____ окна, потом _____ комнату."_qs,
              {u"открывай / проветривай"_qs, u"открой / проветри"_qs, u"открываешь / проветришь"_qs, u"открыв / проветрив"_qs},
              1, u"连续行动的命令式通常使用完成体，突出步骤明确的结果。"_qs}},
            {u"lexical_grammar"_qs,
             {u"lexical_3"_qs, u"lexical_grammar"_qs, u"纠正错误：Он похож на своего отца."_qs,
              {u"正确"_qs, u"应该是похож с отцом"_qs, u"应该是похож отца"_qs, u"应该是похож к отцу"_qs}, 0,
              u"похож на кого-что是正确的搭配。"_qs}},
            {u"complex_sentences"_qs,
             {u"complex_18"_qs, u"complex_sentences"_qs, u"翻译：他住的城市很美丽。"_qs,
              {u"Город, в котором он живёт, очень красивый."_qs, u"Город, который он живёт, очень красивый."_qs,
               u"Город, где он живёт, очень красивый."_qs, u"A和C都对"_qs},
              3, u"地点从句可以用где或в котором。"_qs}},
            {u"comprehensive"_qs,
             {u"comp_2"_qs, u"comprehensive"_qs, u"完成句子：Если бы у меня _____ время, я бы _____ в театр."_qs,
              {u"есть / иду"_qs, u"было / пошёл"_qs, u"будет / пойду"_qs, u"было / пойду"_qs}, 1,
              u"虚拟条件句：если бы + 过去时，主句用бы + 过去时。"_qs}},
        };
        // Compares every field, so a changed comma in an explanation fails as surely as a changed
        // answer.
        for (const auto &[key, question] : quoted)
            QCOMPARE(questionNamed(key, question.id), question);
    }

    // The checks catch each fault on a small bank made bad on purpose.
    void checksCatch_data()
    {
        QTest::addColumn<QList<GrammarQuestion>>("bank");
        QTest::addColumn<QStringList>("rules");
        const QStringList tf{u"正确"_qs, u"错误"_qs};
        // Three questions of the forms C, J and F that fit the shape in checksCatch(). Each later
        // row starts from a fresh copy of them, so the faults it lists come from its own change.
        const QList<GrammarQuestion> good{
            {u"x_1"_qs, u"x"_qs, u"选择：Это _____ книга."_qs, {u"моя"_qs, u"мой"_qs, u"моё"_qs, u"мои"_qs}, 0,
             u"книга为阴性：моя。"_qs},
            {u"x_2"_qs, u"x"_qs, u"判断正误：Это мой книга."_qs, tf, 1, u"应为моя книга。"_qs},
            {u"x_3"_qs, u"x"_qs, u"填空：Я вижу _____ (он)."_qs, {u"его"_qs, u"ему"_qs, u"им"_qs, u"он"_qs}, 0,
             u"он的宾格是его。"_qs},
        };
        QTest::newRow("good") << good << QStringList();
        QList<GrammarQuestion> bad = good;
        bad[2].question = u"选择：Я вижу _____ (он)."_qs;
        QTest::newRow("a wrong form at a position") << bad << QStringList{u"form"_qs};
        bad = good;
        // Two rules break: the number of options is wrong, and the question drops out of the
        // four-option count, which leaves one answer at A where two are expected.
        bad[0].options.removeLast();
        QTest::newRow("three options") << bad << QStringList{u"options"_qs, u"answers"_qs};
        bad = good;
        // The second option is already "мой", so the list now holds it twice.
        bad[0].options[2] = u"мой"_qs;
        QTest::newRow("a repeated option") << bad << QStringList{u"repeated"_qs};
        bad = good;
        // Two options are not enough for a judgement; the words have to be 正确 and 错误.
        bad[1].options = {u"对"_qs, u"错"_qs};
        QTest::newRow("a judgement's other words") << bad << QStringList{u"options"_qs};
        bad = good;
        // The explanation still names the right answer "моя", but naming the wrong option "мой" as
        // well is a fault.
        bad[0].explanation = u"книга为阴性，不用мой：моя。"_qs;
        QTest::newRow("an explanation naming a wrong option") << bad << QStringList{u"explanation"_qs};
        bad = good;
        bad[1].correctIndex = 0;
        QTest::newRow("a judgement answered the other way") << bad << QStringList{u"judgements"_qs};
        bad = good;
        // The answer is now "мой" while the explanation speaks for "моя", and the counts become 1
        // at A and 1 at B in place of 2 and 0.
        bad[0].correctIndex = 1;
        QTest::newRow("the answer moved") << bad << QStringList{u"explanation"_qs, u"answers"_qs};
        bad = good;
        // The renamed question is the false judgement. It breaks the id rule, and the judgements
        // as well, because the shape expects "x_2" in that list.
        bad[1].id = u"x_5"_qs;
        bad[2].topicId = u"y"_qs;
        QTest::newRow("id and topic") << bad << QStringList{u"id"_qs, u"topic"_qs, u"judgements"_qs};
        bad = good;
        // The lost question was one of the two answered at A, so the answer counts fail along with
        // the length.
        bad.removeLast();
        QTest::newRow("one question short") << bad << QStringList{u"count"_qs, u"answers"_qs};
    }
    void checksCatch()
    {
        QFETCH(QList<GrammarQuestion>, bank);
        QFETCH(QStringList, rules);
        // Stands for the good bank: both four-option questions are answered at A, and the
        // judgement x_2 is false. The rule names are then compared in order, so faults of single
        // questions have to come before those of the counts.
        const BankShape shape{u"x"_qs, u"x"_qs, u"CJF"_qs, {2, 0, 0, 0}, {u"x_2"_qs}};
        QCOMPARE(faultRules(GrammarBankChecks::checkBank(bank, shape)), rules);
    }
};

QY_REGISTER_TEST(TestGrammarBanks);
#include "tst_grammar_banks.moc"
