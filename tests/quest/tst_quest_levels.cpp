/*
 * Compares the levels of the first two providers with tables typed out here, then checks the
 * catalogue the shared manager assembles from its providers. Most checks read the written levels,
 * whose options are still in data order; the shuffle and JSON tests build levels from a seeded
 * generator instead. The catalogue tests share one manager and depend on running in declared
 * order: the first needs an empty cache, and the later ones write to shared level records and then
 * clear the cache.
 */
#include "modules/quest_learning/data/quest_data_provider.h"
#include "modules/quest_learning/quest_data_manager.h"
#include "test_support.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {
// Index 0 holds levels 0 to 2 and index 1 holds levels 3 and 4. The caller gets a reference, not a
// copy, so the provider has to stay in place while a test uses it.
const QuestDataProvider &providerAt(qsizetype index)
{
    // Run on each lookup, so no test relies on another having set up the providers. Repeated calls
    // must leave references from earlier lookups usable.
    QuestDataManager::instance().initialize();
    return QuestDataManager::instance().providers().at(index);
}

// The intro and alphabet levels as written, by level number.
const QuestLevelModel &writtenLevel(int number)
{
    // The second provider starts at level 3, hence the shift: level 4 is its entry 1. Numbers
    // outside 0 to 4 have no entry here; 5 would ask for index 2 of a list of two.
    return number < 3 ? providerAt(0).writtenLevels().at(number) : providerAt(1).writtenLevels().at(number - 3);
}

// A point as the course states it: id, title, content, Russian of the examples.
struct PointRow
{
    // Compared through QString::fromUtf16 without a length, so the text must end in a null
    // character, as a u"" literal does.
    const char16_t *id;
    const char16_t *title;
    const char16_t *content;
    // Order counts: levelRows gathers the examples in data order and compares the two lists whole.
    QStringList russian;
};

// The outer index is the level number and the inner one the place of the point, so
// pointRows.at(3).at(0) is kp_3_1. levelRows looks rows up by position, not by id, so an inserted
// or moved row shifts what the following points are compared with.
const QList<QList<PointRow>> pointRows{
    {
        {u"kp_0_1", u"俄语简介",
         u"俄语是斯拉夫语族中使用人数最多的语言，是俄罗斯、白俄罗斯、哈萨克斯坦等国家的官方语言。全球约有2.6亿人使用俄语。",
         {u"Русский язык"_qs, u"Россия"_qs, u"Москва"_qs}},
        {u"kp_0_2", u"俄语字母系统",
         u"俄语使用西里尔字母（Кириллица），共有33个字母。包括10个元音字母、21个辅音字母和2个符号（软音符号Ь和硬音符号Ъ）。",
         {u"А Б В Г Д"_qs, u"а, о, у, э, ы"_qs, u"я, ю, е, ё, и"_qs}},
        {u"kp_0_3", u"学习俄语的好处",
         u"学习俄语可以：1) 了解俄罗斯丰富的文化和文学 2) 拓展职业发展机会 3) 与俄语国家的人交流 4) 学习其他斯拉夫语言更容易",
         {u"культура"_qs, u"литература"_qs, u"общение"_qs}},
        {u"kp_0_4", u"俄语学习建议",
         u"学习俄语的建议：1) 从字母开始，掌握发音 2) 多听多说，练习口语 3) 学习基础语法规则 4) 积累常用词汇 5) 坚持每天练习",
         {u"практика"_qs, u"грамматика"_qs, u"словарь"_qs}},
    },
    {
        {u"kp_1_1", u"字母表顺序",
         u"俄语字母表按固定顺序排列：А Б В Г Д Е Ё Ж З И Й К Л М Н О П Р С Т У Ф Х Ц Ч Ш Щ Ъ Ы Ь Э Ю Я。记住字母顺序有助于查字典。",
         {u"А Б В Г Д"_qs, u"Е Ё Ж З И"_qs, u"Й К Л М Н"_qs}},
        {u"kp_1_2", u"字母的大小写", u"俄语字母有大写和小写两种形式。句首、专有名词首字母、缩写等使用大写。",
         {u"А а"_qs, u"Б б"_qs, u"Москва"_qs}},
        {u"kp_1_3", u"字母的印刷体和手写体",
         u"俄语字母有印刷体和手写体两种形式。印刷体用于印刷和电脑显示，手写体用于手写。有些字母的两种形式差异较大。",
         {u"А (印刷) а (手写)"_qs, u"Д (印刷) д (手写)"_qs, u"Т (印刷) т (手写)"_qs}},
        {u"kp_1_4", u"字母分类记忆",
         u"可以将字母分类记忆：元音（10个）、浊辅音、清辅音、永远硬音、永远软音、符号等。分类记忆有助于掌握发音规律。",
         {u"元音：а о у э ы"_qs, u"元音：я ю е ё и"_qs, u"浊辅音：б в г д ж з"_qs}},
    },
    {
        {u"kp_2_1", u"元音字母发音",
         u"俄语有10个元音字母：А [a]、О [o]、У [u]、Э [ɛ]、Ы [ɨ]、И [i]、Е [je]、Ё [jo]、Ю [ju]、Я [ja]。元音可以单独成音节。",
         {u"А [a]"_qs, u"О [o]"_qs, u"У [u]"_qs, u"И [i]"_qs, u"Я [ja]"_qs}},
        {u"kp_2_2", u"辅音字母发音", u"辅音不能单独成音节，必须与元音组合。辅音分清辅音和浊辅音，有些成对出现。",
         {u"Б [b]"_qs, u"П [p]"_qs, u"М [m]"_qs, u"Н [n]"_qs}},
        {u"kp_2_3", u"硬元音和软元音", u"元音分为硬元音（а о у ы э）和软元音（я ю е ё и）。软元音前的辅音会软化，发软音。",
         {u"ма"_qs, u"мя"_qs, u"та"_qs, u"тя"_qs}},
        {u"kp_2_4", u"字母组合发音",
         u"某些字母组合有特殊发音：ЖИ/ШИ中的И读作[ы]，ЧА/ЩА中的А读作[а]，ЧУ/ЩУ中的У读作[у]。",
         {u"жить"_qs, u"широкий"_qs, u"часы"_qs, u"щука"_qs}},
    },
    {
        {u"kp_3_1", u"元音字母 А, О, У", u"这三个是最基础的元音。А [a] 类似\"啊\"，О [o] 类似\"噢\"，У [u] 类似\"乌\"",
         {u"мама"_qs, u"папа"_qs, u"окно"_qs, u"утро"_qs, u"урок"_qs}},
        {u"kp_3_2", u"元音字母 Е, И, Ы", u"Е [je] 类似“耶”，И [i] 类似“衣”，Ы [ɨ] 是汉语中没有的元音",
         {u"еда"_qs, u"имя"_qs, u"мы"_qs, u"ты"_qs, u"сын"_qs}},
        {u"kp_3_3", u"元音字母 Э, Ю, Я, Ё",
         u"Э [ɛ] 类似“诶”，Ю [ju] 类似“优”，Я [ja] 类似“呀”，Ё [jo] 类似“哟”",
         {u"это"_qs, u"юг"_qs, u"я"_qs, u"ёлка"_qs, u"ёж"_qs}},
    },
    {
        {u"kp_4_1", u"常用辅音 Б, В, Г, Д", u"Б [b]、Г [g]、Д [d] 分别类似“波”“哥”“的”，但发音时声带振动；В [v] 是汉语中没有的音（上齿轻触下唇，声带振动）",
         {u"брат"_qs, u"вода"_qs, u"город"_qs, u"дом"_qs, u"день"_qs}},
        {u"kp_4_2", u"常用辅音 К, Л, М, Н", u"К [k] 类似“克”但不送气，Л [l] 类似“勒”，М [m] 类似“姆”，Н [n] 类似“呢”",
         {u"кот"_qs, u"лампа"_qs, u"молоко"_qs, u"нос"_qs, u"ночь"_qs}},
        {u"kp_4_3", u"特殊符号 Ь, Ъ", u"Ь（软音符号）和 Ъ（硬音符号）本身不发音：Ь 使前面的辅音软化，Ъ 起分隔作用，使后面的 е、ё、ю、я 带 [j] 音",
         {u"мать"_qs, u"объект"_qs, u"семь"_qs, u"день"_qs}},
    },
};

// The glosses the course gives word for word: (level, point, example) → text.
struct GlossRow
{
    // All three count from 0, while the ids count points from 1. {4, 0, 4} is the fifth example of
    // kp_4_1, and {4, 2, 3} is the same word in kp_4_3 with a shorter gloss.
    int level, point, example;
    const char16_t *chinese;
};
// A selection: for the other examples levelRows asks just that the gloss is not blank.
const QList<GlossRow> glossRows{
    {0, 1, 0, u"前5个字母"}, {0, 1, 1, u"硬元音"}, {0, 1, 2, u"软元音"},
    {2, 3, 0, u"生活（жи读[жы]）"}, {2, 3, 1, u"宽的（ши读[шы]）"}, {2, 3, 2, u"钟表（ча读[ча]）"}, {2, 3, 3, u"狗鱼（щу读[щу]）"},
    {3, 2, 0, u"这个"}, {3, 2, 1, u"南方"}, {3, 2, 2, u"我"}, {3, 2, 3, u"圣诞树"}, {3, 2, 4, u"刺猬"},
    {4, 0, 4, u"天；日子"},
    {4, 2, 0, u"母亲（Ь使т软化）"}, {4, 2, 1, u"对象（Ъ分隔音节）"}, {4, 2, 2, u"七"}, {4, 2, 3, u"天"},
};

// A question checked in full, looked up by its id and not by its position.
struct QuestionRow
{
    int level;
    const char16_t *id;
    const char16_t *question;
    // In the written order, before a build shuffles them; verbatimRows compares the list with
    // order included.
    QStringList options;
    const char16_t *correct;
};
// The answer is the first option in these rows except q_4_21, where it is the third, in line with
// the exception in levelRows.
const QList<QuestionRow> questionRows{
    {0, u"q_0_4", u"\"Русский язык\"的中文意思是？", {u"俄语"_qs, u"俄罗斯"_qs, u"俄语人"_qs, u"俄语书"_qs}, u"俄语"},
    {1, u"q_1_8", u"字母\"Ц\"在字母表中的位置是？", {u"第24个"_qs, u"第23个"_qs, u"第25个"_qs, u"第26个"_qs}, u"第24个"},
    {2, u"q_2_12", u"\"ЖИ\"中的\"И\"应该读作？", {u"[ы]"_qs, u"[и]"_qs, u"[а]"_qs, u"[о]"_qs}, u"[ы]"},
    {3, u"q_3_24", u"\"да\"的中文意思是？", {u"是；对"_qs, u"不"_qs, u"也许"_qs, u"为什么"_qs}, u"是；对"},
    {3, u"q_3_16", u"字母“Ю”的发音类似？",
     {u"汉语拼音的you"_qs, u"汉语拼音的yu"_qs, u"汉语拼音的yo"_qs, u"汉语拼音的wu"_qs}, u"汉语拼音的you"},
    {4, u"q_4_21", u"字母“Ц”的发音类似？",
     {u"汉语拼音的ch"_qs, u"汉语拼音的s"_qs, u"汉语拼音的c"_qs, u"汉语拼音的q"_qs}, u"汉语拼音的c"},
};

// Searches from the front and returns a pointer into level.questions, valid while that list is
// neither changed nor destroyed. An unknown id gives nullptr, so callers verify the pointer before
// using it.
const QuestionModel *questionOf(const QuestLevelModel &level, const QString &id)
{
    // Iterates by reference: the address returned must be that of the list element, not of a loop
    // copy that dies with the loop.
    for (const QuestionModel &question : level.questions) {
        if (question.questionId == id)
            return &question;
    }
    return nullptr;
}

// Compares two lists regardless of order. The parameters are copies, so sorting leaves the
// caller's lists alone. Repeats still count: {x, x, y} and {x, y, y} differ here, though as sets
// they would be equal.
bool sameTexts(QStringList a, QStringList b)
{
    a.sort();
    b.sort();
    return a == b;
}
} // namespace

// The intro and alphabet levels as their content files write them.
class TestQuestLevels : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test finds this by the _data suffix and runs levelRows once per row. The column names and
    // types have to match the QFETCH and QTEST uses there.
    void levelRows_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::addColumn<int>("iconCode");
        QTest::addColumn<quint32>("color");
        QTest::addColumn<int>("accuracy");
        QTest::addColumn<bool>("unlocked");
        // One number per knowledge point, so the length is the expected point count too: {5, 4, 4,
        // 4} means four points, the first with five examples.
        QTest::addColumn<QList<int>>("examples");
        QTest::addColumn<int>("questions");
        QTest::addRow("level_0") << 0 << u"俄语入门"_qs << u"了解俄语的基本特点和入门知识"_qs << 58214 << 0xFF2196F3u
                                 << 60 << true << QList<int>{3, 3, 3, 3} << 15;
        QTest::addRow("level_1") << 1 << u"字母基础"_qs << u"认识俄语字母表，学习字母的名称和基本发音"_qs << 984246
                                 << 0xFF4F7CFFu << 65 << true << QList<int>{3, 3, 3, 3} << 15;
        QTest::addRow("level_2") << 2 << u"字母进阶"_qs << u"学习字母的基本发音，了解元音和辅音的区别"_qs << 59077
                                 << 0xFF00BCD4u << 65 << true << QList<int>{5, 4, 4, 4} << 15;
        QTest::addRow("level_3") << 3 << u"俄语字母：元音"_qs << u"深入学习俄语10个元音字母的发音和用法"_qs << 58953
                                 << 0xFF4F7CFFu << 70 << true << QList<int>{5, 5, 5} << 25;
        // The one level of the five that is written as locked.
        QTest::addRow("level_4") << 4 << u"俄语字母：辅音"_qs << u"深入学习俄语21个辅音字母的发音和分类"_qs << 984246
                                 << 0xFF5BA3D4u << 70 << false << QList<int>{5, 5, 4} << 25;
    }
    // The level row, its points word for word and the shape of its test:
    // runs of ids, four distinct options, the answer where the data puts it.
    void levelRows()
    {
        QFETCH(int, number);
        // The written level rather than a built one: the check on the answer's position further
        // down holds just while the options are unshuffled.
        const QuestLevelModel &level = writtenLevel(number);
        QCOMPARE(level.levelId, u"level_"_qs + QString::number(number));
        QTEST(level.levelName, "name");
        QTEST(level.description, "description");
        QTEST(level.iconCode, "iconCode");
        QTEST(level.color, "color");
        QCOMPARE(level.order, number);
        QTEST(level.requiredAccuracy, "accuracy");
        QTEST(level.isUnlocked, "unlocked");
        // Written data carries no progress. The score must be empty, not zero: a stored 0 would
        // fail here as well.
        QVERIFY(!level.isCompleted && !level.score && !level.completedAt);

        QFETCH(QList<int>, examples);
        const QList<PointRow> &points = pointRows.at(number);
        // Both sizes are checked before the loop. A failed QCOMPARE leaves the function, so the
        // at(i) calls on the three lists below stay in range.
        QCOMPARE(level.knowledgePoints.size(), examples.size());
        QCOMPARE(points.size(), examples.size());
        for (qsizetype i = 0; i < points.size(); ++i) {
            const KnowledgePointModel &point = *level.knowledgePoints.at(i);
            QCOMPARE(point.pointId, QString::fromUtf16(points.at(i).id));
            // With the line above this also tests the table: a row put under the wrong level or in
            // the wrong place breaks the pattern even if the data has the same mistake.
            QCOMPARE(point.pointId, u"kp_%1_%2"_qs.arg(number).arg(i + 1));
            QCOMPARE(point.title, QString::fromUtf16(points.at(i).title));
            QCOMPARE(point.content, QString::fromUtf16(points.at(i).content));
            QCOMPARE(point.type, u"text"_qs);
            QVERIFY(!point.audioUrl && !point.imageUrl && !point.videoUrl);
            QStringList russian;
            for (const ExampleModel &example : point.examples) {
                russian.append(example.russian);
                QVERIFY2(!example.chinese.trimmed().isEmpty(), qPrintable(point.pointId));
                QVERIFY(!example.audioUrl);
            }
            // The texts come from pointRows and the count below from the data row, so a new
            // example has to be entered in both tables.
            QCOMPARE(russian, points.at(i).russian);
            QCOMPARE(point.examples.size(), examples.at(i));
        }

        QFETCH(int, questions);
        QCOMPARE(level.questions.size(), questions);
        for (qsizetype i = 0; i < level.questions.size(); ++i) {
            const QuestionModel &question = level.questions.at(i);
            // Numbered from 1 without gaps, so 25 questions in level 3 are q_3_1 to q_3_25. This
            // also rules out duplicate ids, which questionOf would hide by returning the first
            // match.
            QCOMPARE(question.questionId, u"q_%1_%2"_qs.arg(number).arg(i + 1));
            QVERIFY(question.type == QuestionType::Choice);
            QVERIFY2(!question.question.trimmed().isEmpty(), qPrintable(question.questionId));
            QCOMPARE(question.options.size(), 4);
            // A set drops repeats, so two equal options would leave 3. Distinct texts matter
            // because the answer is identified by its text, not by an index.
            QCOMPARE(QSet<QString>(question.options.cbegin(), question.options.cend()).size(), 4);
            for (const QString &option : question.options)
                QVERIFY2(!option.trimmed().isEmpty(), qPrintable(question.questionId));
            // The written data puts the answer first, except in q_4_21, where it is third. A
            // question written with its answer elsewhere needs its own case here.
            const qsizetype answerAt = question.questionId == u"q_4_21" ? 2 : 0;
            QVERIFY2(question.options.at(answerAt) == question.correctAnswer, qPrintable(question.questionId));
            QVERIFY(!question.audioUrl && !question.imageUrl && !question.hint);
            // Before an answer isCorrect is empty, which is not the same as false; recordJson
            // expects null for it.
            QVERIFY(!question.userAnswer && !question.isCorrect);
        }
    }

    // The glosses and questions the course gives in full, and the repeated
    // questions it names.
    void verbatimRows()
    {
        for (const GlossRow &row : glossRows) {
            const KnowledgePointModel &point = *writtenLevel(row.level).knowledgePoints.at(row.point);
            QCOMPARE(point.examples.at(row.example).chinese, QString::fromUtf16(row.chinese));
        }
        for (const QuestionRow &row : questionRows) {
            const QuestionModel *question = questionOf(writtenLevel(row.level), QString::fromUtf16(row.id));
            // Stops at a missing id before the pointer is used below.
            QVERIFY(question);
            QCOMPARE(question->question, QString::fromUtf16(row.question));
            QCOMPARE(question->options, row.options);
            QCOMPARE(question->correctAnswer, QString::fromUtf16(row.correct));
        }
        // Asked twice: same options in another order, or other wrong options.
        struct Repeat
        {
            int levelA;
            const char16_t *a;
            int levelB;
            const char16_t *b;
            // True when both questions offer the same four texts, false when at least one wrong
            // option differs.
            bool sameOptions;
        };
        // A pair may cross levels, as q_0_3 and q_2_1 do, so both sides name their level.
        const QList<Repeat> repeats{
            {0, u"q_0_3", 2, u"q_2_1", true},
            {3, u"q_3_11", 3, u"q_3_22", true},
            {3, u"q_3_3", 3, u"q_3_23", false},
            {4, u"q_4_3", 4, u"q_4_24", false},
        };
        for (const Repeat &row : repeats) {
            const QuestionModel *a = questionOf(writtenLevel(row.levelA), QString::fromUtf16(row.a));
            const QuestionModel *b = questionOf(writtenLevel(row.levelB), QString::fromUtf16(row.b));
            QVERIFY(a && b);
            QCOMPARE(a->question, b->question);
            QCOMPARE(a->correctAnswer, b->correctAnswer);
            // Order counts in this comparison, so it holds for both kinds of pair; the order-free
            // one below tells them apart.
            QVERIFY2(a->options != b->options, qPrintable(a->questionId));
            QCOMPARE(sameTexts(a->options, b->options), row.sameOptions);
        }
        // Positions count from 0, so these four are q_0_3, q_3_3, q_3_11 and q_4_3, the first
        // halves of the pairs above. The loop has shown that both halves agree, so pinning one
        // text pins the other.
        QCOMPARE(writtenLevel(0).questions.at(2).question, u"俄语有多少个元音字母？"_qs);
        QCOMPARE(writtenLevel(3).questions.at(2).question, u"\"мама\"的中文意思是？"_qs);
        QCOMPARE(writtenLevel(3).questions.at(10).question, u"字母“Ы”是汉语中没有的元音吗？"_qs);
        QCOMPARE(writtenLevel(4).questions.at(2).question, u"\"вода\"的中文意思是？"_qs);
    }

    // Each build shuffles every question's options on its own, keeps the
    // answer by its text and shares the points.
    void shuffles()
    {
        for (qsizetype p = 0; p < 2; ++p) {
            const QuestDataProvider &provider = providerAt(p);
            // The fixed seed makes the run repeatable, so the counts checked at the end cannot
            // vary by chance. Both builds draw from this one generator; restarting it with the
            // same seed for the second build would repeat the first build's orders and leave
            // reordered at 0.
            QRandomGenerator random(99);
            const QList<QuestLevelPtr> first = provider.getLevels(&random);
            const QList<QuestLevelPtr> second = provider.getLevels(&random);
            const QList<QuestLevelModel> &written = provider.writtenLevels();
            QCOMPARE(first.size(), written.size());
            int reordered = 0;
            int answerMoved = 0;
            for (qsizetype l = 0; l < written.size(); ++l) {
                // Compares pointers: each build has level objects of its own.
                QVERIFY(first.at(l) != second.at(l));
                QVERIFY(first.at(l)->knowledgePoints == written.at(l).knowledgePoints); // the same point objects
                QVERIFY(second.at(l)->knowledgePoints == written.at(l).knowledgePoints);
                QCOMPARE(first.at(l)->levelId, written.at(l).levelId);
                for (qsizetype q = 0; q < written.at(l).questions.size(); ++q) {
                    const QuestionModel &data = written.at(l).questions.at(q);
                    for (const QuestLevelPtr &build : {first.at(l), second.at(l)}) {
                        const QuestionModel &built = build->questions.at(q);
                        QCOMPARE(built.questionId, data.questionId);
                        QCOMPARE(built.question, data.question);
                        QCOMPARE(built.correctAnswer, data.correctAnswer);
                        QVERIFY(sameTexts(built.options, data.options));
                        // Adds 1 when the answer has another index than in the data, over both
                        // builds. The options were just found to hold the same texts, so an answer
                        // present in the data is present here too.
                        answerMoved += built.options.indexOf(built.correctAnswer) != data.options.indexOf(data.correctAnswer);
                    }
                    // Counted once per question, as it compares the two builds with each other and
                    // not with the data.
                    reordered += first.at(l)->questions.at(q).options != second.at(l)->questions.at(q).options;
                }
            }
            // A total is tested rather than each question, because four options have just 24
            // orders and a proper shuffle may well give the same one twice.
            QVERIFY(reordered > 0);
            QVERIFY(answerMoved > 0);
            // Emptying a list in one build must not reach the other, so questions are separate per
            // build although the points are shared.
            first.at(0)->questions.first().options.clear();
            QCOMPARE(second.at(0)->questions.first().options.size(), 4);
        }
    }

    // The JSON of a record: its field names in order, empty fields null.
    void recordJson()
    {
        QRandomGenerator random(1);
        // Entry 1 of the second provider is level_4. Dereferencing copies the record, so the cuts
        // below do not touch the built level.
        QuestLevelModel level = *providerAt(1).getLevels(&random).at(1);
        // Keeps index 20 alone, which is q_4_21; the next line keeps index 2, which is kp_4_3.
        // Both are then at index 0 in the JSON.
        level.questions = level.questions.mid(20, 1);
        level.knowledgePoints = level.knowledgePoints.mid(2, 1);
        const Json json = level.toJson();
        QStringList keys;
        // Collects the keys in iteration order, so a moved field fails as surely as a renamed one.
        // A Json type that sorts its keys would not pass, since color would come before levelId.
        for (auto it = json.begin(); it != json.end(); ++it)
            keys.append(toQString(it.key()));
        QCOMPARE(keys, (QStringList{u"levelId"_qs, u"levelName"_qs, u"description"_qs, u"iconCode"_qs, u"color"_qs,
                                    u"order"_qs, u"requiredAccuracy"_qs, u"isUnlocked"_qs, u"isCompleted"_qs,
                                    u"score"_qs, u"completedAt"_qs, u"knowledgePoints"_qs, u"questions"_qs}));
        // Read as unsigned because the value is above the largest signed 32-bit number.
        QCOMPARE(json["color"].get<quint32>(), 0xFF5BA3D4u);
        QVERIFY(json["score"].is_null() && json["completedAt"].is_null());
        const Json &question = json["questions"][0];
        QCOMPARE(toQString(question["questionId"].get<std::string>()), u"q_4_21"_qs);
        QCOMPARE(toQString(question["type"].get<std::string>()), u"choice"_qs);
        QVERIFY(question["userAnswer"].is_null() && question["isCorrect"].is_null());
        const Json &point = json["knowledgePoints"][0];
        QCOMPARE(toQString(point["pointId"].get<std::string>()), u"kp_4_3"_qs);
        QCOMPARE(toQString(point["examples"][3]["chinese"].get<std::string>()), u"天"_qs);
        QVERIFY(point["examples"][3]["audioUrl"].is_null());
    }
};

// The catalogue: one list in map order, kept and shared, and its counts.
class TestQuestCatalogue : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs first: nothing has built the catalogue yet.
    void statisticsBeforeAnyLoad()
    {
        // The manager lives as long as the process, so this fails if an earlier test has asked it
        // for the levels. The tests above go through the providers for that reason to hold.
        QVERIFY(!QuestDataManager::instance().hasCachedLevels());
        // Has to load the catalogue by itself, which the cache check after it confirms.
        const Json statistics = QuestDataManager::instance().getStatistics();
        QVERIFY(QuestDataManager::instance().hasCachedLevels());
        // The total equals the provider counts below: 3 + 2 + 4 + 9 + 15. Levels 0 to 4 supply 95
        // of the questions (3 × 15 + 2 × 25) and 18 of the points, so changing their tables
        // changes these totals too.
        QCOMPARE(statistics["totalLevels"].get<int>(), 33);
        QCOMPARE(statistics["totalQuestions"].get<int>(), 675);
        QCOMPARE(statistics["totalKnowledgePoints"].get<int>(), 64);
        QCOMPARE(statistics["providers"].get<int>(), 5);
        QStringList descriptions;
        QList<int> counts;
        for (const Json &detail : statistics["providerDetails"]) {
            descriptions.append(toQString(detail["description"].get<std::string>()));
            counts.append(detail["levelCount"].get<int>());
        }
        QCOMPARE(descriptions, (QStringList{u"入门关卡（0-2关）"_qs, u"字母关卡（3-4关）"_qs, u"基础知识关卡（5-8关）"_qs,
                                            u"词汇关卡（9-17关）"_qs, u"会话关卡（18-32关）"_qs}));
        QCOMPARE(counts, (QList<int>{3, 2, 4, 9, 15}));
    }

    void levelsInMapOrderAndShared()
    {
        QuestDataManager &manager = QuestDataManager::instance();
        const QList<QuestLevelPtr> &levels = manager.getAllLevels();
        QStringList ids;
        for (const QuestLevelPtr &level : levels)
            ids.append(level->levelId);
        QStringList expected;
        for (int n = 0; n <= 32; ++n)
            expected.append(u"level_"_qs + QString::number(n));
        QCOMPARE(ids, expected);
        const QList<QuestLevelPtr> &again = manager.getAllLevels();
        // Compares addresses: a second call must return the same list object, not an equal copy.
        QCOMPARE(&again, &levels);
        QVERIFY(again == levels);
        // The list is const but the levels behind its pointers are not, so this writes to the
        // record that all holders share. The mark outlasts this test and goes when the cache is
        // cleared.
        again.at(2)->isCompleted = true;
        QVERIFY(levels.at(2)->isCompleted);
        QVERIFY(manager.getAllLevels().at(2)->isCompleted);
    }

    // The cache clearing drops the catalogue's list only: a level a page
    // holds stays whole, the next request builds the catalogue anew.
    void clearingKeepsHeldRecords()
    {
        QuestDataManager &manager = QuestDataManager::instance();
        // Copies the pointer itself and so shares ownership. A reference to the list would not do,
        // as clearCache empties it.
        const QuestLevelPtr held = manager.getAllLevels().at(3);
        // A mark that fresh data lacks, used below to tell the held record from the rebuilt one.
        held->score = 80;
        const Json before = held->toJson();
        manager.clearCache();
        QVERIFY(!manager.hasCachedLevels());
        // Comparing the dumped text covers the whole record, with its questions and points, in one
        // check.
        QCOMPARE(toQString(held->toJson().dump()), toQString(before.dump()));
        QCOMPARE(held->questions.size(), 25);
        QCOMPARE(held->knowledgePoints.at(0)->examples.size(), 5);
        const QuestLevelPtr rebuilt = manager.getAllLevels().at(3);
        QVERIFY(rebuilt != held);
        QVERIFY(!rebuilt->score);
        // The points belong to the written data, so old and new builds refer to the same objects
        // even across a clearing.
        QVERIFY(rebuilt->knowledgePoints == held->knowledgePoints);
    }
};

// Both classes use Q_OBJECT inside a .cpp file, so the moc output included at the end is needed
// for them to link.
QY_REGISTER_TEST(TestQuestLevels);
QY_REGISTER_TEST(TestQuestCatalogue);
#include "tst_quest_levels.moc"
