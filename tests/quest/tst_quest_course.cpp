/*
 * Compares the course's written levels 5 to 22 with expected values kept here: level rows, points,
 * examples, and selected glosses and questions. The lookups go through the QuestDataManager
 * singleton and initialize it themselves, so a test does not depend on another having run first.
 * The checks on written data rely on its fixed order, with the answer as first option. The last
 * two tests build levels with getLevels() and check that shuffling changes nothing but the order
 * of options, and that the icon codes are the expected ones.
 */
#include "design/material_icons.h"
#include "modules/quest_learning/data/quest_data_provider.h"
#include "modules/quest_learning/quest_data_manager.h"
#include "modules/quest_learning/utils/quest_icon_mapper.h"
#include "test_support.h"

#include <QSet>
#include <QTest>

namespace {
// The levels 5 to 22 as written, by level number.
const QuestLevelModel &courseLevel(int number)
{
    // Runs on each lookup. Callers keep a returned reference while they look up more, as
    // namedQuestions() does with first and second, so a repeated call must leave the written
    // levels where they are.
    QuestDataManager::instance().initialize();
    const QString id = u"level_"_qs + QString::number(number);
    for (const QuestDataProvider &provider : QuestDataManager::instance().providers()) {
        for (const QuestLevelModel &level : provider.writtenLevels()) {
            if (level.levelId == id)
                return level;
        }
    }
    // qFatal ends the whole test program, so no return is needed after it. A level that is not
    // found is therefore not an ordinary test failure.
    qFatal("no written level %d", number);
}

// The number in the ids of a level's points and questions.
int pointNumber(int level)
{
    // Levels 5 and 7 use 7, levels 6 and 8 use 8, and from level 9 on it is the level less 2: 9
    // gives 7, 10 gives 8, 22 gives 20. So "kp_7_1" occurs in levels 5, 7 and 9, and a point id is
    // unique only within its level.
    return level == 5 || level == 7 ? 7 : level == 6 || level == 8 ? 8 : level - 2;
}
int questionNumber(int level)
{
    // Up to level 8 questions share the number of the points, so level 5 has "q_7_1". From level 9
    // on they use the level itself: level 9 has "q_9_1" although its points start with "kp_7_".
    return level <= 8 ? pointNumber(level) : level;
}

// Needs the level as well as the id, because levels 5 and 7 both have a "q_7_4", and levels 6 and
// 8 share "q_8_" ids in the same way. As with courseLevel(), an id that is not found ends the
// program.
const QuestionModel &courseQuestion(int level, const QString &id)
{
    for (const QuestionModel &question : courseLevel(level).questions) {
        if (question.questionId == id)
            return question;
    }
    qFatal("no question %s", qPrintable(id));
}

// One expected knowledge point. The texts are plain UTF-16 literals, turned into QString where
// they are compared, while the Russian examples are listed in the order the point gives them.
struct CoursePoint
{
    // Selects the rows of a level. The id alone would not do, since it repeats across levels.
    int level;
    const char16_t *id;
    const char16_t *title;
    const char16_t *content;
    QStringList russian;
};
const QList<CoursePoint> coursePoints{
    {5, u"kp_7_1", u"俄语字母表概况",
     u"俄语使用西里尔字母，共33个字母：10个元音、21个辅音、2个符号（Ь, Ъ）",
     {u"元音"_qs, u"辅音"_qs, u"符号"_qs}},
    {5, u"kp_7_2", u"清浊辅音配对",
     u"俄语辅音分清辅音和浊辅音，有些成对出现",
     {u"Б - П"_qs, u"В - Ф"_qs, u"Г - К"_qs, u"Д - Т"_qs, u"Ж - Ш"_qs, u"З - С"_qs}},
    {5, u"kp_7_3", u"硬辅音与软辅音",
     u"大部分辅音有硬音和软音两种读法，通过后面的元音或软音符号决定",
     {u"ма"_qs, u"мя"_qs, u"мать"_qs}},
    {6, u"kp_8_1", u"重音的重要性",
     u"俄语单词只有一个重音，重音位置改变可能导致词义不同。重音元音读得清晰、响亮、时值长",
     {u"за\u0301мок"_qs, u"замо\u0301к"_qs, u"му\u0301ка"_qs, u"мука\u0301"_qs}},
    {6, u"kp_8_2", u"元音弱化现象",
     u"非重音元音要弱化。О和А在非重音位置读得短促模糊，Е在非重音位置接近И",
     {u"молоко\u0301"_qs, u"хорошо\u0301"_qs, u"пятно\u0301"_qs}},
    {6, u"kp_8_3", u"浊辅音清化",
     u"成对的浊辅音在词尾或清辅音前要清化，读成对应的清辅音",
     {u"хлеб"_qs, u"сказка"_qs, u"год"_qs}},
    {7, u"kp_7_1", u"重音的位置",
     u"俄语重音位置不固定，可以在任何音节上。同一个词在不同的格、数、时态中，重音可能移动",
     {u"рука\u0301"_qs, u"ру\u0301ки"_qs, u"вода\u0301"_qs, u"во\u0301ды"_qs}},
    {7, u"kp_7_2", u"重音符号",
     u"俄语正式文本中通常不标注重音，但学习材料和字典中会用 \u0301（锐音符）标注",
     {u"вода\u0301"_qs, u"вода"_qs}},
    {7, u"kp_7_3", u"字母Ё永远重读",
     u"字母Ё是特殊的，它所在的音节永远是重音音节",
     {u"ёлка"_qs, u"ёж"_qs, u"всё"_qs}},
    {8, u"kp_8_1", u"俄语的变格系统",
     u"俄语名词、形容词、代词有6个格：主格、生格、与格、宾格、工具格、前置格。格的变化表示词在句中的作用",
     {u"студент"_qs, u"студента"_qs, u"студенту"_qs}},
    {8, u"kp_8_2", u"俄语的性、数",
     u"俄语名词有三个性（阳性、阴性、中性）和两个数（单数、复数）。形容词要与名词性、数保持一致",
     {u"новый дом"_qs, u"новая книга"_qs, u"новое окно"_qs}},
    {8, u"kp_8_3", u"动词变位",
     u"俄语动词根据人称、数、时态（现在时、过去时、将来时）进行变位",
     {u"я работаю"_qs, u"ты работаешь"_qs, u"он работает"_qs}},
    {8, u"kp_8_4", u"俄语的词序",
     u"俄语词序相对自由，但一般是\"主语-谓语-宾语\"。通过格变化而不是词序来表示语法关系",
     {u"Студент читает книгу"_qs, u"Книгу читает студент"_qs}},
    {9, u"kp_7_1", u"基本问候",
     u"最常用的问候语",
     {u"Здравствуйте"_qs, u"Привет"_qs, u"Доброе утро"_qs, u"Добрый день"_qs, u"Добрый вечер"_qs, u"Спокойной ночи"_qs}},
    {9, u"kp_7_2", u"礼貌用语",
     u"常用的礼貌表达",
     {u"Спасибо"_qs, u"Большое спасибо"_qs, u"Пожалуйста"_qs, u"Извините"_qs, u"Простите"_qs}},
    {10, u"kp_8_1", u"数字1-10",
     u"基础数字",
     {u"один"_qs, u"два"_qs, u"три"_qs, u"четыре"_qs, u"пять"_qs, u"шесть"_qs, u"семь"_qs, u"восемь"_qs, u"девять"_qs, u"десять"_qs}},
    {10, u"kp_8_2", u"数字11-20",
     u"11到20的数字",
     {u"одиннадцать"_qs, u"двенадцать"_qs, u"тринадцать"_qs, u"четырнадцать"_qs, u"пятнадцать"_qs, u"двадцать"_qs}},
    {11, u"kp_9_1", u"整十数",
     u"20、30、40等整十数",
     {u"двадцать"_qs, u"тридцать"_qs, u"сорок"_qs, u"пятьдесят"_qs, u"сто"_qs}},
    {11, u"kp_9_2", u"星期表达",
     u"一周七天的俄语表达",
     {u"понедельник"_qs, u"вторник"_qs, u"среда"_qs, u"четверг"_qs, u"пятница"_qs, u"суббота"_qs, u"воскресенье"_qs}},
    {12, u"kp_10_1", u"第一、二人称",
     u"我、你、我们、你们",
     {u"я"_qs, u"ты"_qs, u"мы"_qs, u"вы"_qs}},
    {12, u"kp_10_2", u"第三人称",
     u"他、她、它、他们",
     {u"он"_qs, u"она"_qs, u"оно"_qs, u"они"_qs}},
    {13, u"kp_11_1", u"家庭成员",
     u"基本的家庭成员称呼",
     {u"отец"_qs, u"мать"_qs, u"сын"_qs, u"дочь"_qs, u"брат"_qs, u"сестра"_qs}},
    {13, u"kp_11_2", u"日常物品",
     u"常见的日常用品",
     {u"стол"_qs, u"стул"_qs, u"книга"_qs, u"ручка"_qs}},
    {14, u"kp_12_1", u"复数规则",
     u"阳性名词复数通常加-ы或-и",
     {u"студент → студенты"_qs, u"стол → столы"_qs, u"друг → друзья"_qs}},
    {14, u"kp_12_2", u"阴性名词复数",
     u"阴性名词复数通常把词尾-а、-я换成-ы或-и",
     {u"книга → книги"_qs, u"школа → школы"_qs}},
    {15, u"kp_13_1", u"常用动词",
     u"最基本的日常动词",
     {u"говорить"_qs, u"читать"_qs, u"писать"_qs, u"работать"_qs, u"учиться"_qs}},
    {15, u"kp_13_2", u"第一人称变位",
     u"动词的第一人称单数形式",
     {u"я говорю"_qs, u"я читаю"_qs, u"я пишу"_qs}},
    {16, u"kp_14_1", u"基础形容词",
     u"常用的描述性形容词",
     {u"большой"_qs, u"маленький"_qs, u"хороший"_qs, u"новый"_qs, u"старый"_qs}},
    {16, u"kp_14_2", u"形容词的性",
     u"形容词要与名词的性保持一致",
     {u"новый дом (м)"_qs, u"новая книга (ж)"_qs}},
    {17, u"kp_15_1", u"主系表结构",
     u"最基本的\"是\"句型（俄语现在时中省略\"быть\"）",
     {u"Я студент"_qs, u"Это книга"_qs, u"Он врач"_qs}},
    {17, u"kp_15_2", u"主谓宾结构",
     u"带动词和宾语的句子",
     {u"Я читаю книгу"_qs, u"Он пишет письмо"_qs}},
    {18, u"kp_16_1", u"基本信息",
     u"介绍姓名、年龄、职业",
     {u"Меня зовут..."_qs, u"Мне 20 лет"_qs, u"Я студент"_qs, u"Я из Китая"_qs}},
    {19, u"kp_17_1", u"询问近况",
     u"问候和询问对方情况",
     {u"Как дела?"_qs, u"Хорошо, спасибо"_qs, u"Неплохо"_qs, u"А у вас?"_qs}},
    {20, u"kp_18_1", u"询问价格",
     u"购物时询问商品价格",
     {u"Сколько стоит?"_qs, u"Это дорого"_qs, u"Это дёшево"_qs, u"У вас есть...?"_qs}},
    {21, u"kp_19_1", u"问路表达",
     u"如何礼貌地询问路线",
     {u"Где находится...?"_qs, u"Как пройти к...?"_qs, u"Извините, подскажите..."_qs, u"Это далеко?"_qs}},
    {22, u"kp_20_1", u"点餐用语",
     u"在餐厅点餐的基本表达",
     {u"Меню, пожалуйста"_qs, u"Я хочу заказать..."_qs, u"Что вы посоветуете?"_qs, u"Принесите, пожалуйста"_qs}},
};

// Takes the list by value, so the caller's order is untouched. Two sorted lists are equal when
// they hold the same texts equally often, in whatever order.
QStringList sortedTexts(QStringList list)
{
    list.sort();
    return list;
}
} // namespace

// The basics, vocabulary and written conversation levels as their content
// files write them.
class TestQuestCourse : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The examples column holds one count per knowledge point, so its length is also the number of
    // points: {3, 6, 3} for level 5 means three points with 3, 6 and 3 examples. Each streamed
    // value must have exactly the type of its column, which is why the lists are spelled
    // QList<int> and the colours are unsigned.
    void levelRows_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::addColumn<int>("iconCode");
        QTest::addColumn<quint32>("color");
        QTest::addColumn<QList<int>>("examples");
        QTest::addColumn<int>("questions");
        QTest::addRow("level_5") << 5 << u"基础知识：字母表系统"_qs << u"了解俄语字母表的构成和分类"_qs << 58040 << 0xFFFF6B6Bu
            << QList<int>{3, 6, 3} << 25;
        QTest::addRow("level_6") << 6 << u"基础知识：发音规则"_qs << u"掌握俄语基本发音规则"_qs << 58640 << 0xFF9B59B6u
            << QList<int>{4, 3, 3} << 25;
        QTest::addRow("level_7") << 7 << u"基础知识：重音系统"_qs << u"深入理解俄语重音系统"_qs << 58083 << 0xFFE67E22u
            << QList<int>{4, 2, 3} << 25;
        QTest::addRow("level_8") << 8 << u"基础知识：语法概览"_qs << u"了解俄语语法的基本特点"_qs << 58713 << 0xFF2ECC71u
            << QList<int>{3, 3, 3, 2} << 25;
        // From here on a level has 20 questions. The four basics levels above have 25.
        QTest::addRow("level_9") << 9 << u"问候与礼貌"_qs << u"学习日常问候和礼貌用语"_qs << 59238 << 0xFF4A9BCBu
            << QList<int>{6, 5} << 20;
        QTest::addRow("level_10") << 10 << u"数字1-20"_qs << u"学习俄语数字1到20"_qs << 58368 << 0xFF26A69Au
            << QList<int>{10, 6} << 20;
        QTest::addRow("level_11") << 11 << u"数字与星期"_qs << u"学习整十数和星期表达"_qs << 59701 << 0xFF6B46C1u
            << QList<int>{5, 7} << 20;
        QTest::addRow("level_12") << 12 << u"人称代词"_qs << u"学习俄语的人称代词"_qs << 58513 << 0xFFF57C00u
            << QList<int>{4, 4} << 20;
        QTest::addRow("level_13") << 13 << u"基础名词：单数"_qs << u"学习常用名词的单数形式"_qs << 58740 << 0xFFE91E63u
            << QList<int>{6, 4} << 20;
        QTest::addRow("level_14") << 14 << u"基础名词：复数"_qs << u"学习名词的复数形式"_qs << 58819 << 0xFF00BCD4u
            << QList<int>{3, 2} << 20;
        QTest::addRow("level_15") << 15 << u"基础动词"_qs << u"学习常用动词及其变位"_qs << 58726 << 0xFF8BC34Au
            << QList<int>{5, 3} << 20;
        QTest::addRow("level_16") << 16 << u"形容词"_qs << u"学习常用形容词及其性数变化"_qs << 59525 << 0xFFFF5722u
            << QList<int>{5, 2} << 20;
        QTest::addRow("level_17") << 17 << u"简单句型"_qs << u"学习基本的俄语句子结构"_qs << 57924 << 0xFF795548u
            << QList<int>{3, 2} << 20;
        // From here on a level has a single point with four examples.
        QTest::addRow("level_18") << 18 << u"自我介绍"_qs << u"学习如何用俄语介绍自己"_qs << 60007 << 0xFF607D8Bu
            << QList<int>{4} << 20;
        QTest::addRow("level_19") << 19 << u"日常对话"_qs << u"学习常用的日常交流用语"_qs << 57683 << 0xFFFF4081u
            << QList<int>{4} << 20;
        QTest::addRow("level_20") << 20 << u"购物场景"_qs << u"学习购物时的常用对话"_qs << 58780 << 0xFFFF6F00u
            << QList<int>{4} << 20;
        QTest::addRow("level_21") << 21 << u"问路指路"_qs << u"学习如何问路和指路"_qs << 59514 << 0xFFFFEB3Bu
            << QList<int>{4} << 20;
        QTest::addRow("level_22") << 22 << u"餐厅点餐"_qs << u"学习在餐厅用餐的常用对话"_qs << 58674 << 0xFF3F51B5u
            << QList<int>{4} << 20;
    }
    // The level row, its points word for word and the shape of its test:
    // ids by the level's numbers, four distinct options, the answer first.
    void levelRows()
    {
        QFETCH(int, number);
        // The reference stays in use to the end of the test, beside the rows picked from
        // coursePoints.
        const QuestLevelModel &level = courseLevel(number);
        QTEST(level.levelName, "name");
        QTEST(level.description, "description");
        QTEST(level.iconCode, "iconCode");
        QTEST(level.color, "color");
        // The place in the course is the level number itself.
        QCOMPARE(level.order, number);
        QCOMPARE(level.requiredAccuracy, 70);
        // Written levels carry no progress: locked, not completed, with neither a score nor a
        // completion time.
        QVERIFY(!level.isUnlocked && !level.isCompleted && !level.score && !level.completedAt);

        QFETCH(QList<int>, examples);
        // Collects this level's expected points in table order.
        QList<CoursePoint> rows;
        for (const CoursePoint &row : coursePoints) {
            if (row.level == number)
                rows.append(row);
        }
        // Both sizes are checked before the loop, because at(i) is then used on the level's
        // points, on the rows and on the counts, and an index past the end would stop the program
        // instead of failing the test.
        QCOMPARE(level.knowledgePoints.size(), examples.size());
        QCOMPARE(rows.size(), examples.size());
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const KnowledgePointModel &point = *level.knowledgePoints.at(i);
            // The id is checked twice, by the numbering rule and by the table. For level 9 and i =
            // 0 the rule gives "kp_7_1", which must also be what the row says, so a slip in either
            // one shows up.
            QCOMPARE(point.pointId, u"kp_%1_%2"_qs.arg(pointNumber(number)).arg(i + 1));
            QCOMPARE(point.pointId, QString::fromUtf16(rows.at(i).id));
            QCOMPARE(point.title, QString::fromUtf16(rows.at(i).title));
            QCOMPARE(point.content, QString::fromUtf16(rows.at(i).content));
            QCOMPARE(point.type, u"text"_qs);
            // The Russian texts are gathered and compared as one list, so a missing, extra or
            // moved example fails. The Chinese side only has to be non-blank here, and
            // verbatimRows() checks selected glosses exactly.
            QStringList russian;
            for (const ExampleModel &example : point.examples) {
                russian.append(example.russian);
                QVERIFY2(!example.chinese.trimmed().isEmpty(), qPrintable(point.pointId));
            }
            QCOMPARE(russian, rows.at(i).russian);
            // Ties the count in the data row to the point, so the table and the row cannot drift
            // apart.
            QCOMPARE(point.examples.size(), examples.at(i));
        }

        QFETCH(int, questions);
        QCOMPARE(level.questions.size(), questions);
        for (qsizetype i = 0; i < level.questions.size(); ++i) {
            const QuestionModel &question = level.questions.at(i);
            // Numbered from 1 without gaps: the third question of level 12 is "q_12_3", the first
            // of level 5 "q_7_1".
            QCOMPARE(question.questionId, u"q_%1_%2"_qs.arg(questionNumber(number)).arg(i + 1));
            QVERIFY2(!question.question.trimmed().isEmpty(), qPrintable(question.questionId));
            QCOMPARE(question.options.size(), 4);
            // A set drops duplicates, so a size of 4 proves that the four options differ.
            QCOMPARE(QSet<QString>(question.options.cbegin(), question.options.cend()).size(), 4);
            // Stray spaces around an option fail too, since the text must equal its trimmed form.
            for (const QString &option : question.options)
                QVERIFY2(!option.trimmed().isEmpty() && option == option.trimmed(), qPrintable(question.questionId));
            // Holds for the written data only. The levels built by getLevels() have their options
            // shuffled, so code that uses those must go by correctAnswer and not by position.
            QVERIFY2(question.options.first() == question.correctAnswer, qPrintable(question.questionId));
        }
    }

    // The glosses and the questions the course gives in full.
    void verbatimRows()
    {
        struct Gloss
        {
            // The level is its number, but point and example count from 0. So {14, 0, 2} is the
            // third example of level 14's first point, "друг → друзья".
            int level, point, example;
            const char16_t *chinese;
        };
        const QList<Gloss> glosses{
            {5, 0, 0, u"А Е Ё И О У Ы Э Ю Я"}, {5, 0, 1, u"Б В Г Д Ж З Й К Л М Н П Р С Т Ф Х Ц Ч Ш Щ"}, {5, 0, 2, u"Ь Ъ"},
            {5, 1, 0, u"浊-清（брат - папа）"},
            {6, 0, 0, u"城堡（重音在第一音节）"}, {6, 0, 1, u"锁（重音在第二音节）"}, {6, 0, 2, u"面粉"}, {6, 0, 3, u"折磨"},
            {7, 2, 0, u"圣诞树（ё永远重读）"}, {7, 2, 1, u"刺猬（ё永远重读）"}, {7, 2, 2, u"一切（ё永远重读）"},
            {14, 0, 0, u"学生 → 学生们"}, {14, 0, 1, u"桌子 → 多张桌子"}, {14, 0, 2, u"朋友 → 朋友们（不规则）"},
            {16, 1, 0, u"新房子（阳性）"},
            {17, 0, 0, u"我是学生"}, {17, 0, 1, u"这是书"}, {17, 0, 2, u"他是医生"},
            {18, 0, 0, u"我叫……"}, {18, 0, 1, u"我20岁"}, {18, 0, 2, u"我是学生"}, {18, 0, 3, u"我来自中国"},
            {19, 0, 0, u"怎么样？（近况如何）"},
        };
        for (const Gloss &row : glosses) {
            // The indices are used unchecked, so a row must name a point and an example that
            // exist.
            const KnowledgePointModel &point = *courseLevel(row.level).knowledgePoints.at(row.point);
            QCOMPARE(point.examples.at(row.example).chinese, QString::fromUtf16(row.chinese));
        }
        // A question in full, with its options in written order and the answer first, so the
        // answer needs no field of its own.
        struct Row
        {
            int level;
            const char16_t *id;
            const char16_t *question;
            QStringList options;
        };
        const QList<Row> rows{
            {5, u"q_7_4", u"字母\"Б\"的清辅音配对是？", {u"П"_qs, u"Ф"_qs, u"К"_qs, u"Т"_qs}},
            {6, u"q_8_20", u"词尾\"-его\"中的\"г\"会读成？", {u"в"_qs, u"к"_qs, u"г"_qs, u"х"_qs}},
            {8, u"q_8_9", u"俄语的六个格包括哪些？",
             {u"主格、生格、与格、宾格、工具格、前置格"_qs, u"主格、宾格、所有格、方位格"_qs, u"主格、宾格、与格、处所格"_qs,
              u"主格、生格、宾格、工具格"_qs}},
            {10, u"q_10_1", u"\"три\"是数字几？", {u"3"_qs, u"2"_qs, u"4"_qs, u"5"_qs}},
            {9, u"q_9_5", u"\"Пожалуйста\"可以表示什么？", {u"请；不客气"_qs, u"只表示请"_qs, u"只表示不客气"_qs, u"对不起"_qs}},
            {14, u"q_14_11", u"“сестра”的复数主格是？", {u"сёстры"_qs, u"сестру"_qs, u"сестри"_qs, u"сестр"_qs}},
            {17, u"q_17_3", u"俄语现在时\"是\"句中，动词\"быть\"怎么处理？",
             {u"省略"_qs, u"必须使用"_qs, u"可有可无"_qs, u"变位使用"_qs}},
            {18, u"q_18_1", u"\"Меня зовут...\"的中文意思是？", {u"我叫……"_qs, u"你叫……"_qs, u"他叫……"_qs, u"我是……"_qs}},
            {18, u"q_18_2", u"如何用俄语问\"您叫什么名字？\"",
             {u"Как вас зовут?"_qs, u"Кто вы?"_qs, u"Где вы?"_qs, u"Что вы?"_qs}},
            {19, u"q_19_7", u"\"Не могли бы вы...?\"是什么语气？", {u"礼貌请求"_qs, u"命令"_qs, u"质问"_qs, u"抱怨"_qs}},
        };
        for (const Row &row : rows) {
            const QuestionModel &question = courseQuestion(row.level, QString::fromUtf16(row.id));
            QCOMPARE(question.question, QString::fromUtf16(row.question));
            // Compared in order, so moving an option fails even when the texts stay the same.
            QCOMPARE(question.options, row.options);
            QCOMPARE(question.correctAnswer, row.options.first());
        }
    }

    // The texts the course names, each in its level, with its answer where named.
    void namedQuestions()
    {
        // Level, question text, and the answer or nullptr. With nullptr only the presence of the
        // question in that level is checked. The text must match the course exactly, down to the
        // kind of quotation marks: level 14 uses “ ” where many others use plain ones.
        const QList<std::tuple<int, const char16_t *, const char16_t *>> named{
            {5, u"浊辅音\"З\"的清辅音对应是？", u"С"},
            {6, u"\"год\"中的\"д\"应该读成？", u"т"},
            {6, u"\"за\u0301мок\"和\"замо\u0301к\"的区别是什么？", nullptr},
            {7, u"\"рука\u0301\"和\"ру\u0301ки\"的重音有什么不同？", nullptr},
            {7, u"\"сло\u0301во\"的重音在第几个音节？", u"第一个"},
            {8, u"“новая книга”是什么性？", u"阴性"},
            {9, u"\"Спасибо\"是什么意思？", u"谢谢"},
            {9, u"\"早上好\"用俄语怎么说？", u"Доброе утро"},
            {9, u"\"晚安\"用俄语怎么说？", u"Спокойной ночи"},
            {10, u"数字\"5\"用俄语怎么说？", u"пять"},
            {11, u"\"понедельник\"是星期几？", u"星期一"},
            {11, u"星期五用俄语怎么说？", u"пятница"},
            {12, u"\"я\"的中文意思是？", u"我"},
            {12, u"俄语中\"他们\"怎么说？", u"они"},
            {13, u"\"отец\"的中文意思是？", u"父亲"},
            {13, u"俄语中\"母亲\"怎么说？", u"мать"},
            {14, u"“студент”的复数主格是？", u"студенты"},
            {14, u"“друг”（朋友）的复数主格是？", u"друзья"},
            {15, u"\"я говорю\"的中文意思是？", u"我说"},
            {16, u"\"большой\"的中文意思是？", u"大的"},
            {17, u"\"Я студент\"的中文意思是？", u"我是学生"},
            {18, u"\"Откуда вы?\"的中文意思是？", nullptr},
            {18, u"\"Рад познакомиться\"的意思是？", nullptr},
            {18, u"如何用俄语问\"您多大了？\"", u"Сколько вам лет?"},
            {18, u"\"Я студентка\"表示说话者是？", u"女学生"},
            {19, u"\"Как дела?\"的中文意思是？", nullptr},
            {19, u"\"Пока\"是什么意思？", nullptr},
            {19, u"如何用俄语说\"还不错\"？", u"Неплохо"},
            {19, u"回答\"Как дела?\"时，如何说\"很好\"？", u"Хорошо"},
            {20, u"\"Сколько стоит?\"的中文意思是？", nullptr},
            {21, u"\"Идите прямо\"的中文意思是？", nullptr},
            {22, u"\"Счёт, пожалуйста\"的中文意思是？", nullptr},
            {22, u"在餐厅问\"我要付多少？\"怎么说？", u"Сколько с меня?"},
        };
        for (const auto &[number, text, answer] : named) {
            const QString question = QString::fromUtf16(text);
            // The loop does not stop at a match, so for a text that is asked twice the later
            // question is the one whose answer is compared.
            const QuestionModel *found = nullptr;
            for (const QuestionModel &q : courseLevel(number).questions) {
                if (q.question == question)
                    found = &q;
            }
            // Returns from the test when no question matched, so the pointer is not null below.
            QVERIFY2(found, qPrintable(question));
            if (answer)
                QCOMPARE(found->correctAnswer, QString::fromUtf16(answer));
        }
        // Asked twice: the same options in another order or the same, or other wrong ones.
        const QList<std::tuple<int, const char16_t *, const char16_t *, bool, bool>> repeats{
            {5, u"q_7_10", u"q_7_16", true, false},  {8, u"q_8_5", u"q_8_17", true, true},
            {10, u"q_10_6", u"q_10_18", true, true}, {10, u"q_10_7", u"q_10_16", false, false},
            {14, u"q_14_2", u"q_14_13", true, false}, {14, u"q_14_4", u"q_14_14", true, false},
        };
        for (const auto &[number, a, b, sameTexts, sameOrder] : repeats) {
            const QuestionModel &first = courseQuestion(number, QString::fromUtf16(a));
            const QuestionModel &second = courseQuestion(number, QString::fromUtf16(b));
            // Question and answer agree in each pair, even where the wrong options differ.
            QCOMPARE(first.question, second.question);
            QCOMPARE(first.correctAnswer, second.correctAnswer);
            // The outcome is compared with the flag, so a pair listed as different also fails if
            // its options become alike.
            QCOMPARE(sortedTexts(first.options) == sortedTexts(second.options), sameTexts);
            QCOMPARE(first.options == second.options, sameOrder);
        }
        // Number options are digit strings.
        for (const QuestionModel &question : courseLevel(10).questions) {
            // The other questions of this level may have words as options, so only those that ask
            // for the number are looked at.
            if (!question.question.endsWith(u"是数字几？"))
                continue;
            for (const QString &option : question.options) {
                bool digits = false;
                option.toUInt(&digits);
                // The round trip rejects what merely parses: "03" reads as 3 but prints as "3", so
                // it would fail.
                QVERIFY2(digits && option == QString::number(option.toUInt()), qPrintable(option));
            }
        }
    }

    // The forms the course writes on purpose stay byte for byte.
    void specialForms()
    {
        // The combining acute accent. It is a character of its own that follows its letter, so a
        // stressed vowel takes two places in the string.
        const QChar acute(0x0301);
        // The stressed o of the reduction examples is a Cyrillic о with the mark,
        // not the Latin ó that looks the same but is another letter.
        const KnowledgePointModel &reduction = *courseLevel(6).knowledgePoints.at(1);
        QCOMPARE(reduction.examples.at(0).russian, u"молоко\u0301"_qs);
        // Each of these words ends in a stressed о, so the last two characters must be the letter
        // and the mark. The second check finds the single-character ó anywhere in the word.
        for (const ExampleModel &example : reduction.examples)
            QVERIFY(example.russian.endsWith(u"о\u0301") && !example.russian.contains(QChar(0x00F3)));
        QVERIFY(courseQuestion(6, u"q_8_13"_qs).question.contains(u"молоко\u0301"));
        // Here the mark stands after a space with no letter to carry it, because the text shows
        // the sign itself.
        QVERIFY(courseLevel(7).knowledgePoints.at(1)->content.contains(u"会用 \u0301（锐音符）"));
        const QString q15 = courseQuestion(7, u"q_7_15"_qs).question;
        const qsizetype mark = q15.indexOf(acute);
        // The mark must follow a Chinese character. 0x4E00 is where the main block of Chinese
        // characters starts, while Cyrillic letters lie near 0x0400. Requiring mark > 0 rules out
        // a text without the mark, where indexOf gives -1, and keeps mark - 1 in range.
        QVERIFY(mark > 0 && q15.at(mark - 1).unicode() >= 0x4E00);
        // The answer begins with the bare mark, so there is no letter before it. Cutting the mark
        // off or joining it to something else would break this.
        QVERIFY(courseQuestion(7, u"q_7_4"_qs).correctAnswer.startsWith(acute));
        QCOMPARE(courseLevel(7).knowledgePoints.at(0)->examples.at(0).russian, u"рука\u0301"_qs);
        const KnowledgePointModel &alphabet = *courseLevel(5).knowledgePoints.at(0);
        QCOMPARE(alphabet.examples.at(0).russian, u"元音"_qs);
        // Ten vowels here and 21 consonants below, the numbers named in the point's own text. With
        // the two signs they make up the 33 letters. A doubled space would add an empty part and
        // spoil the count.
        QCOMPARE(alphabet.examples.at(0).chinese.split(u' ').size(), 10);
        QCOMPARE(alphabet.examples.at(1).chinese.split(u' ').size(), 21);
    }

    // Each build shuffles every question's options on its own and keeps the points.
    void shuffles()
    {
        QuestDataManager::instance().initialize();
        // A fixed seed makes the run repeatable. Both builds draw from this one generator, so the
        // second goes on where the first stopped. Seeding it afresh between them could give the
        // same order twice and leave reordered at 0.
        QRandomGenerator random(21);
        // Covers the providers at positions 2, 3 and 4.
        for (qsizetype p = 2; p < 5; ++p) {
            const QuestDataProvider &provider = QuestDataManager::instance().providers().at(p);
            const QList<QuestLevelPtr> first = provider.getLevels(&random);
            const QList<QuestLevelPtr> second = provider.getLevels(&random);
            const QList<QuestLevelModel> &written = provider.writtenLevels();
            // A build returns the written levels and the pair levels together. The loop below
            // compares by position, so the written ones must come first and in their own order.
            QCOMPARE(first.size(), written.size() + provider.pairLevels().size());
            int reordered = 0;
            for (qsizetype l = 0; l < written.size(); ++l) {
                // The lists hold shared pointers, so this compares addresses: a built level has to
                // share the very point objects of the written one. Copying the points would fail
                // here even with equal texts.
                QVERIFY(first.at(l)->knowledgePoints == written.at(l).knowledgePoints);
                QVERIFY(second.at(l)->knowledgePoints == written.at(l).knowledgePoints);
                for (qsizetype q = 0; q < written.at(l).questions.size(); ++q) {
                    const QuestionModel &data = written.at(l).questions.at(q);
                    // The answer is stored as text and not as an index, so shuffling the options
                    // does not touch it.
                    QCOMPARE(first.at(l)->questions.at(q).correctAnswer, data.correctAnswer);
                    QCOMPARE(sortedTexts(first.at(l)->questions.at(q).options), sortedTexts(data.options));
                    // Adds 1 when the two builds order the options differently. Four options have
                    // 24 orders, so one question can come out the same twice by chance. Hence only
                    // the total for a provider has to be above 0.
                    reordered += first.at(l)->questions.at(q).options != second.at(l)->questions.at(q).options;
                }
            }
            QVERIFY(reordered > 0);
        }
    }

    // Only the glyphs the icon table has are its keys; the others are the
    // bundled font's own code points.
    void icons()
    {
        // Built here, not through the catalogue, which another test must find unbuilt.
        QuestDataManager::instance().initialize();
        // Five null entries take the places 0 to 4, so that the first level appended lands at
        // index 5 and the index equals the level number. They must not be dereferenced, which is
        // why the loop below starts at 5.
        QList<QuestLevelPtr> levels(5);
        for (qsizetype p = 2; p < 5; ++p)
            levels += QuestDataManager::instance().providers().at(p).getLevels();
        // The 5 placeholders and 28 built levels, numbered 5 to 32. If a provider returned more or
        // fewer, the level numbers used below would shift.
        QCOMPARE(levels.size(), 33);
        // The level numbers whose icon code QuestIconMapper knows.
        const QSet<int> keyed{8, 12, 19, 20, 22, 23, 24, 27, 28, 29, 30, 31, 32};
        QList<int> found;
        for (qsizetype n = 5; n < levels.size(); ++n) {
            if (QuestIconMapper::getIcon(levels.at(n)->iconCode) != QuestIconMapper::unknownIcon)
                found.append(int(n));
        }
        // Checked in both directions: a listed level that the mapper does not know fails, and so
        // does an unlisted one that it does. Levels 5, 6 and 7 are neither here nor in the list
        // below, so for them this shows only that the mapper has no entry.
        QCOMPARE(QSet<int>(found.cbegin(), found.cend()), keyed);
        // Level number and glyph name, for levels that are not among the keyed ones.
        const QList<std::pair<int, const char *>> fontGlyphs{
            {9, "waving_hand"}, {10, "looks_one"},     {11, "calendar_today"}, {13, "category"},
            {14, "apps"},       {15, "directions_run"}, {16, "grade"},          {17, "format_quote"},
            {18, "badge"},      {21, "explore"},        {25, "local_hospital"}, {26, "account_balance"},
        };
        // Ties the bare numbers of levelRows_data() to glyph names: the 59238 given there for
        // level 9 has to be the code point of "waving_hand". The cast brings the stored code to
        // the type the comparison needs.
        for (const auto &[number, name] : fontGlyphs)
            QCOMPARE(char32_t(levels.at(number)->iconCode), MaterialIcons::codepoint(QString::fromLatin1(name)));
    }
};

QY_REGISTER_TEST(TestQuestCourse);
#include "tst_quest_course.moc"
