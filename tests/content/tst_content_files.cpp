/*
 * Checks the content files built into the program from both ends: the list given by the build, the
 * resource tree and the table of decoders must name the same files, and each file must decode to
 * at least one record. The table pairs a file name with a function that hides its record type, so
 * one loop can run them all; the question banks add their files from the names their owners give.
 * The other tests feed small broken texts to the parsing and decoding steps and compare the whole
 * error text, then ask for a file that does not exist.
 */
#include "base/model/content_reader.h"
#include "domain/alphabet/ruzezon_letter.h"
#include "domain/learning/pos_classified_distractor_pool.h"
#include "domain/morphology/pronoun_declension_data.h"
#include "domain/reading/related_articles.h"
#include "modules/grammar/grammar_exercises.h"
#include "modules/grammar/grammar_test_bank.h"
#include "modules/grammar/grammar_test_bank_supplement.h"
#include "modules/grammar/grammar_test_extended.h"
#include "modules/grammar/grammar_topics.h"
#include "modules/handwriting/handwriting_text.h"
#include "modules/help/help_center_controller.h"
#include "modules/listening_training/listening_training_service.h"
#include "modules/pronunciation/pronunciation_models.h"
#include "modules/quest_learning/models/quest_level_model.h"
#include "test_support.h"
#include "test_paths.h"

#include <QDirIterator>
#include <QSet>
#include <QTest>

#include <functional>

namespace {
// How many records a file holds, or why it cannot be read.
using ContentDecoder = std::function<Result<qsizetype>(const QString &name)>;

// Gives every record type the same signature, which lets the table hold readers of unrelated types
// side by side. The decoded list is dropped once it has been counted.
template<typename T>
Result<qsizetype> decodes(const QString &name)
{
    const Result<QList<T>> records = Content::read<T>(name);
    // The reader's error text is handed on unchanged, so a failing file is reported in the
    // reader's own words.
    return records ? Result<qsizetype>(records->size()) : Result<qsizetype>::failure(records.error());
}

// Every content file of the program with the record type its owner reads it as.
const QList<std::pair<QString, ContentDecoder>> contentDecoders{
    {u"domain/alphabet/letters.json"_qs, decodes<RuzezonLetter>},
    {u"domain/learning/distractor_pools.json"_qs, decodes<PosClassifiedDistractorPool::PoolRecord>},
    {u"domain/morphology/pronoun_declensions.json"_qs, decodes<PronounDeclensionData::Row>},
    {u"modules/grammar/grammar_advanced_topics.json"_qs, decodes<GrammarTopics::Entry>},
    {u"modules/grammar/grammar_builtin_questions.json"_qs, decodes<GrammarQuestion>},
    {u"modules/grammar/grammar_core_topics.json"_qs, decodes<GrammarTopics::Entry>},
    {u"modules/grammar/grammar_detailed_topics.json"_qs, decodes<GrammarTopics::Entry>},
    {u"modules/grammar/grammar_example_sets.json"_qs, decodes<GrammarSets::ExampleSetEntry>},
    {u"modules/grammar/grammar_exercises_advanced.json"_qs, decodes<GrammarExercises::Entry>},
    {u"modules/grammar/grammar_exercises_types.json"_qs, decodes<GrammarExercises::Entry>},
    {u"modules/grammar/grammar_new_topics.json"_qs, decodes<GrammarTopics::Entry>},
    {u"modules/grammar/grammar_rule_sets.json"_qs, decodes<GrammarSets::RuleSetEntry>},
    {u"modules/grammar/grammar_uncommon_topics.json"_qs, decodes<GrammarTopics::Entry>},
    {u"domain/reading/related_articles.json"_qs, decodes<RelatedArticleRecord>},
    {u"modules/handwriting/handwriting_texts.json"_qs, decodes<HandwritingTexts>},
    {u"modules/help/help_faqs.json"_qs, decodes<HelpFaqItem>},
    {u"modules/listening_training/sentence_templates.json"_qs, decodes<ListeningSentenceTemplate>},
    {u"modules/quest_learning/alphabet_levels.json"_qs, decodes<QuestLevelModel>},
    {u"modules/quest_learning/basics_levels.json"_qs, decodes<QuestLevelModel>},
    {u"modules/quest_learning/conversation_levels.json"_qs, decodes<QuestLevelModel>},
    {u"modules/quest_learning/conversation_pairs.json"_qs, decodes<QuestPairLevel>},
    {u"modules/quest_learning/vocabulary_levels.json"_qs, decodes<QuestLevelModel>},
    {u"modules/quest_learning/intro_levels.json"_qs, decodes<QuestLevelModel>},
    {u"modules/pronunciation/pronunciation_questions.json"_qs, decodes<PronunciationQuestion>},
    {u"modules/pronunciation/pronunciation_rule_examples.json"_qs, decodes<RuleExample>},
    {u"modules/pronunciation/pronunciation_rules.json"_qs, decodes<PronunciationRule>},
};

// The files above and the grammar question banks, one file a bank.
QList<std::pair<QString, ContentDecoder>> allDecoders()
{
    // Works on a copy, so the appends below leave the constant table as it is and a second call
    // does not add the banks twice.
    QList<std::pair<QString, ContentDecoder>> all = contentDecoders;
    // File names come from the same functions that list the banks and topics, so a bank added
    // there is covered without an entry in the table above.
    for (const QString &bank : GrammarBanks::names())
        all.append({GrammarBanks::fileOf(bank), decodes<GrammarQuestion>});
    for (const QString &topicId : GrammarTestExtended::topicIds())
        all.append({GrammarTestExtended::fileOf(topicId), decodes<GrammarQuestion>});
    for (const QString &topicId : GrammarTestBankSupplement::topicIds())
        all.append({GrammarTestBankSupplement::fileOf(topicId), decodes<GrammarQuestion>});
    return all;
}
} // namespace

// The content files the program ships and the one reader they share.
class TestContentFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Every file under a folder's content/ is compiled in, has its reader
    // here and decodes whole.
    void everyFileDecodes()
    {
        // The list arrives as one string joined with semicolons. Empty parts are skipped, so
        // "a;b;" gives two names and not a third, empty one that no file could match.
        const QStringList listed = QString::fromUtf8(QUEYAN_CONTENT_FILES).split(u';', Qt::SkipEmptyParts);
        // Guards the comparison below: an empty list would equal an empty resource tree.
        QVERIFY(!listed.isEmpty());
        QSet<QString> compiled;
        // The iterator yields full resource paths. Cutting the ten characters of ":/content/"
        // turns ":/content/modules/help/help_faqs.json" into "modules/help/help_faqs.json", the
        // form used in the table and by the reader.
        QDirIterator it(u":/content"_qs, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            compiled.insert(it.next().mid(QStringLiteral(":/content/").size()));
        // Sets make the order irrelevant, and the comparison fails both for a listed file that is
        // not compiled in and for a compiled file that is not listed.
        QCOMPARE(compiled, QSet<QString>(listed.cbegin(), listed.cend()));
        QSet<QString> decoded;
        // The first file that fails ends the test, so files after it in the table are not tried in
        // that run.
        for (const auto &[name, decode] : allDecoders()) {
            const Result<qsizetype> count = decode(name);
            QVERIFY2(count, qPrintable(count.error()));
            // A file whose records list is empty can decode without an error and give 0, which the
            // check before this one lets pass.
            QVERIFY2(*count > 0, qPrintable(name));
            decoded.insert(name);
        }
        // Catches a compiled file that has no entry in the table; the loop alone would never touch
        // it. A name entered twice is decoded twice but counts once here.
        QCOMPARE(decoded, compiled);
    }

    // A file that cannot be read fails whole and says where.
    void readerErrors_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("error");
        // The fault is the "]" after the trailing comma in the third line. The column counts
        // characters: four spaces and the text up to that comma make 35, so the bracket is at 36.
        // Counted in UTF-8 bytes it would be 40, as the two Chinese characters take three bytes
        // each.
        QTest::addRow("cut JSON") << QByteArray("{\n  \"records\": [\n    {\"id\": \"nouns\", \"texts\": [\"学生\",]}\n")
                                  << u"x.json 第 3 行第 36 列：JSON 格式错误"_qs;
        // Valid JSON with the wrong outer shape has no useful position, so the message names the
        // file alone.
        QTest::addRow("a list") << QByteArray("[]") << u"x.json：内容文件应为 JSON 对象"_qs;
        QTest::addRow("no records") << QByteArray("{\"_comment\": \"\"}") << u"x.json：缺少 \"records\" 列表"_qs;
        // Records are numbered from 1 in messages: the bare 3 has index 1 and is reported as
        // record 2.
        QTest::addRow("a record not an object") << QByteArray("{\"records\": [{\"id\": \"nouns\"}, 3]}")
                                                << u"x.json 第 2 条记录：记录应为 JSON 对象"_qs;
        // The first record is valid, which shows that the message points at the failing one. Its
        // id is quoted as well, since the record could be read far enough to have one.
        QTest::addRow("an unknown pool")
            << QByteArray("{\"records\": [{\"id\": \"nouns\", \"texts\": []}, {\"id\": \"verbz\", \"texts\": []}]}")
            << u"x.json 第 2 条记录（id verbz）：未知的词性 \"verbz\""_qs;
        // One wrong element spoils the whole field: the message names the field "texts" and the
        // type it needs, not the element's place in the list.
        QTest::addRow("a text that is a number")
            << QByteArray("{\"records\": [{\"id\": \"nouns\", \"texts\": [\"学生\", 2]}]}")
            << u"x.json 第 1 条记录（id nouns）：字段 \"texts\" 类型错误，应为文本列表"_qs;
    }
    void readerErrors()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, error);
        // The two steps are called apart here so that bytes can be passed in directly, without a
        // resource file behind the name "x.json".
        const Result<QList<Json>> objects = Content::parseRecords(u"x.json"_qs, bytes);
        // Takes the error from whichever step failed. Records are decoded only if parsing gave
        // some, and every row is expected to fail in one of the two.
        const QString failure =
            objects ? Content::decode<PosClassifiedDistractorPool::PoolRecord>(u"x.json"_qs, objects.value()).error()
                    : objects.error();
        QCOMPARE(failure, error);
    }

    // The same missing name goes through both ways of reading: one returns the reason, the other
    // just an empty list, so a caller that needs to tell a missing file from an empty one has to
    // use read.
    void missingFile()
    {
        const Result<QList<HelpFaqItem>> read = Content::read<HelpFaqItem>(u"modules/help/none.json"_qs);
        QVERIFY(!read);
        // Only the start is compared, which leaves the rest of the message free.
        QVERIFY2(read.error().startsWith(u"modules/help/none.json：无法读取"_qs), qPrintable(read.error()));
        QVERIFY(Content::load<HelpFaqItem>(u"modules/help/none.json"_qs).isEmpty());
    }
};

QY_REGISTER_TEST(TestContentFiles);
#include "tst_content_files.moc"
