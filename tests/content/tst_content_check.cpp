/*
 * Feeds texts to a ContentCheck::Checker and compares the rules of the faults it reports: first on
 * small made-up texts, then on the files named in a table of file sets. For that last test textsOf
 * turns a set into a list of Text, the allow-lists are read from JSON beside this test, and one
 * Checker takes it all before finish() is asked for the faults. The table-driven tests build a new
 * Checker for each row, because a Checker gathers faults and marks of used allow-list entries from
 * one check() to the next.
 */
#include "base/model/content_reader.h"
#include "content_check.h"
#include "test_paths.h"
#include "test_support.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>

using namespace ContentCheck;

namespace {
// Says where a set is read from and how: Content and Json files are both parsed as JSON, but
// Content comes from the Qt resources and Json from the source tree. Source files also come from
// the tree and give their string literals.
enum class Kind { Content, Json, Source };

// Every set of shipped texts the check reads. A folder's content files join
// by being compiled in; another set of files is one more row.
struct FileSet
{
    // Put before the error when the set cannot be read, so that the failure says which row is at
    // fault.
    const char *name;
    Kind kind;
    const char *folder; // below the source tree; the resources for content files
    // Wildcards for the file names, matched in the folder and in its subfolders.
    QStringList patterns;
    // Handed on to jsonTexts; sourceTexts takes no such flag, so in a Source row the value is not
    // read.
    bool typeset;
};

// Must stay above fileSets: globals of one source file are initialised in the order they are
// defined, and the rows below copy this list.
const QStringList sourcePatterns{u"*.qml"_qs, u"*.cpp"_qs, u"*.h"_qs};

// The order of the rows is the order of checking, and so of the faults printed. Two rows that
// covered the same file would check its texts twice.
const QList<FileSet> fileSets{
    {"content files", Kind::Content, ":/content", {u"*.json"_qs}, true},
    {"development server fixtures", Kind::Json, "tools/dev_server/fixtures", {u"*.json"_qs}, true},
    {"development server articles", Kind::Json, "tests/reading", {u"*.json"_qs}, true},
    {"development server words", Kind::Json, "tests/morphology", {u"*.json"_qs}, true},
    {"dialect map", Kind::Json, "assets/dialect_map", {u"*.json"_qs}, true},
    {"learning views", Kind::Source, "src/domain/learning", sourcePatterns, false},
    {"four-choice mode", Kind::Source, "src/modules/traditional_learning", sourcePatterns, false},
    {"progressive mode", Kind::Source, "src/modules/progressive_learning", sourcePatterns, false},
    {"flash cards", Kind::Source, "src/modules/flashcard_learning", sourcePatterns, false},
    {"listening training", Kind::Source, "src/modules/listening_training", sourcePatterns, false},
    {"quests", Kind::Source, "src/modules/quest_learning", sourcePatterns, false},
    {"grammar", Kind::Source, "src/modules/grammar", sourcePatterns, false},
    {"alphabet", Kind::Source, "src/modules/alphabet", sourcePatterns, false},
    {"pronunciation", Kind::Source, "src/modules/pronunciation", sourcePatterns, false},
    {"reading", Kind::Source, "src/modules/reading", sourcePatterns, false},
    {"learning record", Kind::Source, "src/modules/learning_record", sourcePatterns, false},
    {"handwriting", Kind::Source, "src/modules/handwriting", sourcePatterns, false},
};

// Root for the Json and Source folders and for the allow-lists. File names are made relative to
// it, so an allow-list id does not depend on where the tree lies on disk.
const QString sourceDir = QStringLiteral(QUEYAN_SOURCE_DIR);

// A file that cannot be opened gives empty bytes, just as an empty file does. For a JSON file
// textsOf then reports "not JSON", since empty input does not parse.
QByteArray readFileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Reads a JSON list in two steps, bytes to records and records to T, and stops at the first that
// fails. The name is relative to the source tree and also goes to both steps. A parse error has to
// be wrapped anew because the two steps return different Result types.
template<typename T>
Result<QList<T>> readList(const QString &name)
{
    const Result<QList<Json>> objects = Content::parseRecords(name, readFileBytes(sourceDir + u'/' + name));
    if (!objects)
        return Result<QList<T>>::failure(objects.error());
    return Content::decode<T>(name, objects.value());
}

// The texts of one set, or the first file that cannot be read.
Result<QList<Text>> textsOf(const FileSet &set)
{
    const bool inResources = set.kind == Kind::Content;
    // A resource folder is already a full path; the others are joined to the source tree.
    const QString root = inResources ? QString::fromLatin1(set.folder) : sourceDir + u'/' + QString::fromLatin1(set.folder);
    QList<Text> texts;
    QDirIterator it(root, set.patterns, QDir::Files, QDirIterator::Subdirectories);
    QStringList files;
    while (it.hasNext())
        files.append(it.next());
    // QDirIterator promises no order. Sorting keeps the order of the faults, and which unreadable
    // file is named first, the same from run to run.
    files.sort();
    // An empty set is an error: after a folder is moved or renamed the check would otherwise pass
    // without having read anything.
    if (files.isEmpty())
        return Result<QList<Text>>::failure(u"no file in "_qs + root);
    for (const QString &path : files) {
        // This name is the file part of an allow-list id, so moving a file means changing its
        // entries. For resources the root and the slash after it are cut: ":/content" has 9
        // characters, so mid(10) turns ":/content/a/b.json" into "a/b.json".
        const QString name = inResources ? path.mid(root.size() + 1) : QDir(sourceDir).relativeFilePath(path);
        const QByteArray bytes = readFileBytes(path);
        if (set.kind == Kind::Source) {
            texts += sourceTexts(name, QString::fromUtf8(bytes));
            continue;
        }
        // The last argument turns exceptions off: bad input comes back as a discarded value, which
        // the next step turns into an error with the file's name.
        const Json document = Json::parse(bytes.constData(), bytes.constData() + bytes.size(), nullptr, false);
        if (document.is_discarded())
            return Result<QList<Text>>::failure(name + u": not JSON"_qs);
        texts += jsonTexts(name, document, set.typeset);
    }
    return texts;
}

// Keeps order and repeats, so a test that compares the result also pins how many faults there are
// and which comes first.
QStringList rulesOf(const QList<Fault> &faults)
{
    QStringList rules;
    for (const Fault &fault : faults)
        rules.append(fault.rule);
    return rules;
}

} // namespace

// The language check: each rule on a small bad text and its mend, the
// allow-list, and every text the program ships.
class TestContentCheck : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The dictionary loads here, once for the run.
    void initTestCase()
    {
        // Started before the first call of ruRu() so that the loading time is counted. If this
        // function fails, Qt Test runs none of the tests, which could say little without a
        // dictionary.
        QElapsedTimer timer;
        timer.start();
        QVERIFY2(Speller::ruRu().isLoaded(), "the ru_RU Hunspell dictionary (hunspell-ru) is missing");
        qInfo("dictionary loaded in %lld ms", qlonglong(timer.elapsed()));
    }

    // Each row gives a text, whether it is typeset, and the exact rules expected in order; an
    // empty list means no fault. Most bad rows are followed by a mended one, so a rule that is too
    // strict shows up as well as one that is too lax.
    void rules_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("typeset");
        QTest::addColumn<QStringList>("rules");
        const QStringList none;
        QTest::addRow("misspelt form") << u"Я пью малако."_qs << false << QStringList{"spelling"};
        QTest::addRow("misspelt form mended") << u"Я пью молоко."_qs << false << none;
        QTest::addRow("stress on a consonant") << u"мол\u0301око"_qs << false << QStringList{"stress"};
        QTest::addRow("two stresses") << u"мо\u0301локо\u0301"_qs << false << QStringList{"stress"};
        QTest::addRow("stress mended") << u"молоко\u0301, Москва\u0301-река\u0301"_qs << false << none;
        // Here the mark follows a blank after a Russian word and is a fault. In the next row it
        // stands among Chinese, where the text is showing the mark itself, and passes.
        QTest::addRow("a lone stress mark") << u"дом \u0301"_qs << false << QStringList{"stress"};
        QTest::addRow("the mark shown and named") << u"用 \u0301（锐音符）标注，符号\u0301表示重音"_qs << false << none;
        QTest::addRow("ё for е") << u"тёлефон"_qs << false << QStringList{"yo"};
        QTest::addRow("ё mended") << u"телефон, ещё, всё"_qs << false << none;
        // One fault only: a word with a foreign letter is reported for its script and not a second
        // time for its spelling.
        QTest::addRow("a Latin o") << u"мoлоко"_qs << false << QStringList{"script"};
        QTest::addRow("a Latin ó for the stress") << u"молокó"_qs << false << QStringList{"script"};
        // Square brackets spare a form the dictionary, as [малако́] shows further down, but not
        // the script rule.
        QTest::addRow("a Latin c in a transcription") << u"读作 [малакo\u0301]"_qs << false << QStringList{"script"};
        QTest::addRow("a Latin c in a part of a word") << u"后缀 -cк-"_qs << false << QStringList{"script"};
        QTest::addRow("script mended") << u"молоко\u0301，读作 [малако\u0301]，后缀 -ск-，Wi-Fi"_qs << false << none;
        QTest::addRow("a phonetic letter in a transcription") << u"南方读作 [ɣара\u0301]"_qs << false << none;
        QTest::addRow("a phonetic letter in a word") << u"ɣора"_qs << false << QStringList{"script"};
        QTest::addRow("hyphenated forms") << u"кто-нибудь, что-то"_qs << false << none;
        QTest::addRow("hyphenated misspelling") << u"кто-нибуть"_qs << false << QStringList{"spelling"};
        QTest::addRow("letters, parts and transcriptions") << u"字母 ц，后缀 -ск-，词根 рус-，读作 [малако\u0301]"_qs << false
                                                           << none;
        QTest::addRow("words written into Chinese") << u"否定词не紧贴动词，如читаю，词尾-ее/-ей"_qs << false << none;
        // No blank parts the word from the Chinese around it, yet it must still be found and
        // looked up.
        QTest::addRow("misspelling written into Chinese") << u"如малако的重音"_qs << false << QStringList{"spelling"};
        QTest::addRow("letters beside Chinese") << u"软音符号Ь和硬音符号Ъ，Ь使т软化"_qs << false << none;
        QTest::addRow("a misspelling beside Chinese") << u"读作малако吗"_qs << false << QStringList{"spelling"};
        // The one fault is пх; the single letters о and а pass, as Ь, Ъ and т do two rows above.
        QTest::addRow("a letter inside Chinese") << u"非重读的о发а音，不是пх"_qs << false << QStringList{"spelling"};
        QTest::addRow("stress in a transcription") << u"[мал\u0301ако]"_qs << false << QStringList{"stress"};
        // From here the rows turn typesetting on, except the last one.
        QTest::addRow("ASCII comma") << u"我喜欢读书,也喜欢写字。"_qs << true << QStringList{"punctuation"};
        QTest::addRow("ASCII comma mended") << u"我喜欢读书，也喜欢写字。"_qs << true << none;
        QTest::addRow("ASCII bracket") << u"名词(阴性)"_qs << true << QStringList{"punctuation"};
        // ASCII marks pass where they belong to a number or to Latin: the dots after 1 and 2, the
        // brackets round TTS.
        QTest::addRow("ASCII beside Latin") << u"1.学生 2.学习者 (TTS)"_qs << true << none;
        QTest::addRow("unbalanced 「") << u"他说「你好。"_qs << true << QStringList{"balance"};
        QTest::addRow("unbalanced “") << u"他说“你好。"_qs << true << QStringList{"balance"};
        QTest::addRow("stray ”") << u"他说你好”。"_qs << true << QStringList{"balance"};
        QTest::addRow("numbered items") << u"匹配：\n1) в (方向) 2) к"_qs << true << none;
        QTest::addRow("numbered items after a colon") << u"建议：1) 从字母开始 2) 多听多说"_qs << true << none;
        // In the rows above, 1) and 2) open list items and need no partner. This 12) stands in
        // mid-sentence, so its bracket counts as unbalanced.
        QTest::addRow("a stray bracket after a number") << u"共有 12) 项"_qs << true << QStringList{"balance"};
        // Each bracket has its partner by count; only the wrong nesting raises the two faults.
        QTest::addRow("crossed brackets") << u"「《书」》"_qs << true << QStringList{"balance", "balance"};
        QTest::addRow("quotes mended") << u"他说「你好」，又说“再见”。"_qs << true << none;
        QTest::addRow("odd ASCII quotes") << u"Say \"hi"_qs << true << QStringList{"balance"};
        // Two quotes balance each other, so there is no balance fault, but each of them is a
        // punctuation fault beside Chinese.
        QTest::addRow("ASCII quotes in Chinese") << u"进入\"设置\"。"_qs << true
                                                 << QStringList{"punctuation", "punctuation"};
        QTest::addRow("ASCII quotes mended") << u"进入“设置”。"_qs << true << none;
        QTest::addRow("blank between Chinese") << u"我 喜欢"_qs << true << QStringList{"blank"};
        QTest::addRow("blank mended") << u"我喜欢 TTS 引擎"_qs << true << none;
        // The comma, the blank and the open 「 would each break a typesetting rule; with the flag
        // off none is reported.
        QTest::addRow("not typeset") << u"我喜欢读书,也 喜欢「"_qs << false << none;
    }
    void rules()
    {
        QFETCH(QString, text);
        QFETCH(bool, typeset);
        QFETCH(QStringList, rules);
        Checker checker({});
        // The fields go in the order of Text; verbatim is left out and stays false.
        checker.check({u"x.json"_qs, u"1"_qs, u"text"_qs, text, typeset});
        const QList<Fault> faults = checker.finish();
        QCOMPARE(rulesOf(faults), rules);
    }

    // A fault names the file, the id, the place and the word.
    void faultText()
    {
        Checker checker({});
        checker.check({u"a/b.json"_qs, u"q7"_qs, u"records[0].text"_qs, u"Я пью малако."_qs, false});
        const QList<Fault> faults = checker.finish();
        // QCOMPARE leaves the function when it fails, so first() is never called on an empty list.
        QCOMPARE(faults.size(), 1);
        // Positions count from 1: Я is 1, пью is 3 to 5 and the blank after it 6, so малако starts
        // at 7.
        QCOMPARE(faults.first().toString(),
                 u"a/b.json  q7  records[0].text  @7  spelling: \"малако\" is not a Russian word form"_qs);
    }

    // An allowed word passes only in the text of its id; an allowed word
    // that no text of its id uses fails.
    void allowList_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("rules");
        QTest::addRow("used") << u"малако"_qs << u"x.json#q1"_qs << u"Не пишите «малако»."_qs << QStringList();
        // The entry is for q2 and the text is q1, so the word is a fault. The entry then stays
        // unused and adds a second fault, which finish() puts after those of the texts.
        QTest::addRow("in another text") << u"малако"_qs << u"x.json#q2"_qs << u"Не пишите «малако»."_qs
                                         << QStringList{"spelling", "allow-list"};
        QTest::addRow("no longer used") << u"малако"_qs << u"x.json#q1"_qs << u"Пишите «молоко»."_qs
                                        << QStringList{"allow-list"};
        // A Latin look-alike is never on purpose: the entry itself fails.
        QTest::addRow("Latin letter not allowable") << u"молокó"_qs << u"x.json#q1"_qs << u"Не «молокó»."_qs
                                                    << QStringList{"script", "allow-list"};
    }
    void allowList()
    {
        QFETCH(QString, word);
        QFETCH(QString, id);
        QFETCH(QString, text);
        QFETCH(QStringList, rules);
        Checker checker({{word, id, u"the form the question shows"_qs}});
        checker.check({u"x.json"_qs, u"q1"_qs, u"records[0].text"_qs, text, false});
        QCOMPARE(rulesOf(checker.finish()), rules);
    }

    // Texts of a content file: ids from the records, notes left out, and the
    // texts of a record marked verbatim marked so, down to its nested objects.
    void jsonTextsOfAFile()
    {
        const Json document = Json::parse(R"({"_comment": "注释,不查", "records": [
            {"id": "a", "answer": "读书,写字"},
            {"id": "b", "verbatim": true, "lines": [{"text": "读书,写字"}]},
            {"lines": [{"text": "малако"}]}]})");
        // The "_comment" holds an ASCII comma between Chinese, so reading it by mistake would show
        // both as a fourth text and as another fault.
        const QList<Text> texts = jsonTexts(u"x.json"_qs, document, true);
        QCOMPARE(texts.size(), 3);
        QCOMPARE(texts.at(0).id, u"a"_qs);
        QCOMPARE(texts.at(0).where, u"records[0].answer"_qs);
        QVERIFY(!texts.at(0).verbatim);
        // The text sits in a nested object without an id and takes that of the record around it,
        // as it takes the verbatim mark.
        QCOMPARE(texts.at(1).id, u"b"_qs);
        QVERIFY(texts.at(1).verbatim);
        QVERIFY(texts.at(1).typeset);
        // A record without an id goes by its number from 1, while the path in `where` counts from
        // 0: "3" and records[2] are the same record.
        QCOMPARE(texts.at(2).id, u"3"_qs);
        QCOMPARE(texts.at(2).where, u"records[2].lines[0].text"_qs);
        QVERIFY(!texts.at(2).verbatim);
        Checker checker({});
        for (const Text &text : texts)
            checker.check(text);
        const QList<Fault> faults = checker.finish();
        // The first two faults are the ASCII commas of records a and b; b is verbatim but on no
        // list. The extra parentheses keep the preprocessor from splitting the macro's argument at
        // the commas in the braces.
        QCOMPARE(rulesOf(faults), (QStringList{"punctuation", "punctuation", "spelling"}));
        QCOMPARE(faults.at(1).id, u"b"_qs);
    }

    // Marking a record verbatim forgives no ASCII punctuation beside Chinese:
    // only a record on the list of allowed verbatim records keeps it, and a
    // listed record that has nothing to forgive, or is not verbatim, fails.
    void verbatimRecords_data()
    {
        QTest::addColumn<bool>("verbatim");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("allowed");
        QTest::addColumn<QStringList>("rules");
        // Two straight quotes beside Chinese, hence two punctuation faults wherever they are not
        // forgiven.
        const QString ascii = u"单词\"мама\"的中文意思是？"_qs;
        const QStringList listed{u"x.json#q1"_qs};
        QTest::addRow("verbatim, not listed") << true << ascii << QStringList() << QStringList{"punctuation", "punctuation"};
        QTest::addRow("verbatim, listed") << true << ascii << listed << QStringList();
        QTest::addRow("verbatim, another record listed") << true << ascii << QStringList{u"x.json#q2"_qs}
                                                         << QStringList{"punctuation", "punctuation", "allow-list"};
        // Being listed does nothing for a record that is not verbatim: both quotes are reported,
        // and the entry counts as unused.
        QTest::addRow("listed but not verbatim") << false << ascii << listed
                                                 << QStringList{"punctuation", "punctuation", "allow-list"};
        QTest::addRow("listed, mended") << true << u"单词“мама”的中文意思是？"_qs << listed << QStringList{"allow-list"};
        // The list forgives typesetting only: a misspelling still fails.
        QTest::addRow("listed, misspelt") << true << u"单词\"малако\"的中文意思是？"_qs << listed
                                          << QStringList{"spelling"};
    }
    void verbatimRecords()
    {
        QFETCH(bool, verbatim);
        QFETCH(QString, text);
        QFETCH(QStringList, allowed);
        QFETCH(QStringList, rules);
        QList<AllowedVerbatim> list;
        // An empty column means no entry at all rather than an entry without ids.
        if (!allowed.isEmpty())
            list.append({allowed, u"the course prints the question with straight quotes"_qs});
        Checker checker({}, list);
        checker.check({u"x.json"_qs, u"q1"_qs, u"records[0].question"_qs, text, true, verbatim});
        QCOMPARE(rulesOf(checker.finish()), rules);
    }

    // Covers what the reader of literals must tell apart: a comma inside a string, a quoted word
    // in a comment, which is skipped, single quotes, and escaped quotes.
    void sourceTextsOfAFile()
    {
        const QString qml = u"Text { text: \"Привет, мир\" } // \"малако\"\nLabel { text: 'книга' + \"\\\"дом\\\"\" }\n"_qs;
        const QList<Text> texts = sourceTexts(u"Page.qml"_qs, qml);
        QCOMPARE(texts.size(), 3);
        QCOMPARE(texts.at(0).text, u"Привет, мир"_qs);
        QCOMPARE(texts.at(1).where, u"line 2"_qs);
        // Escapes are resolved, so the text holds plain quotes without backslashes.
        QCOMPARE(texts.at(2).text, u"\"дом\""_qs);
        // Single quotes make a string in QML but a character in C++, so this ы gives no text.
        QCOMPARE(sourceTexts(u"a.cpp"_qs, u"QChar c = u'ы';"_qs).size(), 0);
    }

    // Every text the program ships, with the allow-list; prints the time.
    void shippedTextsPass()
    {
        QElapsedTimer timer;
        timer.start();
        const Result<QList<AllowedWord>> allowed = readList<AllowedWord>(u"tests/content/allowed_words.json"_qs);
        QVERIFY2(allowed, qPrintable(allowed.error()));
        const Result<QList<AllowedVerbatim>> verbatim =
            readList<AllowedVerbatim>(u"tests/content/allowed_verbatim.json"_qs);
        QVERIFY2(verbatim, qPrintable(verbatim.error()));
        // One Checker for all the sets: whether an allow-list entry is used is known only after
        // the last text. With a Checker for each set, entries meant for the other sets would be
        // reported as unused.
        Checker checker(allowed.value(), verbatim.value());
        qsizetype count = 0;
        for (const FileSet &set : fileSets) {
            const Result<QList<Text>> texts = textsOf(set);
            // An unreadable set ends the test here, before any faults found so far are printed.
            QVERIFY2(texts, qPrintable(QString::fromLatin1(set.name) + u": " + texts.error()));
            for (const Text &text : texts.value())
                checker.check(text);
            count += texts->size();
        }
        const QList<Fault> faults = checker.finish();
        qInfo("checked %lld texts in %lld ms", qlonglong(count), qlonglong(timer.elapsed()));
        // The faults are printed before the verdict because QVERIFY2 returns at once when it
        // fails; its message gives only their number.
        for (const Fault &fault : faults)
            qWarning("%s", qPrintable(fault.toString()));
        QVERIFY2(faults.isEmpty(), qPrintable(QString::number(faults.size()) + u" faults, listed above"_qs));
    }
};

QY_REGISTER_TEST(TestContentCheck);
#include "tst_content_check.moc"
