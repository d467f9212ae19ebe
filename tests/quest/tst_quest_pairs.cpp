/*
 * Checks how multiple-choice levels grow out of prompt–answer pairs, in two ways. Hand-made tables
 * go through pairLevel() into buildPairLevel(), where the exact options, examples and ids can be
 * written down beforehand. The course's own levels come from one provider through conversation(),
 * and are tested by rules that hold for whatever is drawn, by rows copied out word for word, and
 * by lookup; broken JSON records go straight to the reader. Random generators have constant seeds,
 * so a run repeats exactly, and one generator is passed through several builds where different
 * draws are wanted.
 */
#include "modules/quest_learning/data/quest_data_provider.h"
#include "modules/quest_learning/quest_data_manager.h"
#include "test_support.h"

#include <QHash>
#include <QSet>
#include <QTest>

namespace {
// A level record around the given pairs, with no sameMeaning groups; a test that needs groups sets
// them on the returned record. The order (40) and the point number (38) differ on purpose for the
// ids: a generator that took one for the other would produce kp_40_1 or q_38_1 and be noticed.
QuestPairLevel pairLevel(const QList<QuestPromptPair> &pairs)
{
    QuestPairLevel level;
    level.levelId = u"level_40"_qs;
    level.levelName = u"测试场景"_qs;
    level.iconCode = 58873;
    level.color = 0xFF123456u;
    level.order = 40;
    level.requiredAccuracy = 70;
    level.pointNumber = 38;
    level.pairs = pairs;
    return level;
}

// Makes two option lists comparable whatever order the generator put them in. The list is taken by
// value, so the caller's order stays. Unlike a set, it keeps duplicates, so an option offered
// twice still shows as a difference.
QStringList sortedOptions(QStringList list)
{
    list.sort();
    return list;
}

// Every wrong option any of `builds` builds offers for each answer.
QHash<QString, QSet<QString>> offeredWrong(const QList<QList<QuestLevelPtr>> &builds)
{
    // Keyed by the answer text alone, not by level: an answer that occurs in two levels gets the
    // wrong options of both in one set. An answer without wrong options has no entry, and value()
    // then gives an empty set.
    QHash<QString, QSet<QString>> offered;
    for (const QList<QuestLevelPtr> &levels : builds) {
        for (const QuestLevelPtr &level : levels) {
            for (const QuestionModel &question : level->questions) {
                for (const QString &option : question.options) {
                    if (option != question.correctAnswer)
                        offered[question.correctAnswer].insert(option);
                }
            }
        }
    }
    return offered;
}

// The provider whose levels the course tests read. It is picked by position, so another order of
// the providers would point all of those tests at other content.
const QuestDataProvider &conversation()
{
    // Done at each use, so every test function can run alone or in any order without a setup step
    // of its own.
    QuestDataManager::instance().initialize();
    return QuestDataManager::instance().providers().at(4);
}
} // namespace

// Levels built from prompt–answer pairs: the generator on small tables and
// the course's generated levels.
class TestQuestPairs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The expected sets show that fillers come in a set order, 单词, 短语, 表达, 翻译, and only as many as
    // are needed for four options. One pair has no other answers and takes three fillers; three
    // pairs give two others and take one.
    void fillers_data()
    {
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QList<QStringList>>("options"); // each question's, sorted
        QTest::addRow("one pair") << QStringList{u"你好"_qs}
                                  << QList<QStringList>{sortedOptions({u"你好"_qs, u"单词"_qs, u"短语"_qs, u"表达"_qs})};
        // The answer 短语 is itself the second filler. Taking it again would show the same text
        // twice, so it is passed over and the fourth filler, 翻译, comes in.
        QTest::addRow("answer is a filler")
            << QStringList{u"短语"_qs} << QList<QStringList>{sortedOptions({u"短语"_qs, u"单词"_qs, u"表达"_qs, u"翻译"_qs})};
        QTest::addRow("three pairs") << QStringList{u"甲"_qs, u"乙"_qs, u"丙"_qs}
                                     << QList<QStringList>{sortedOptions({u"甲"_qs, u"乙"_qs, u"丙"_qs, u"单词"_qs}),
                                                           sortedOptions({u"甲"_qs, u"乙"_qs, u"丙"_qs, u"单词"_qs}),
                                                           sortedOptions({u"甲"_qs, u"乙"_qs, u"丙"_qs, u"单词"_qs})};
    }
    // Too few other answers are eked out with fillers not yet among the options.
    void fillers()
    {
        QFETCH(QStringList, answers);
        QFETCH(QList<QStringList>, options);
        QList<QuestPromptPair> pairs;
        // All prompts are alike here and in sameMeaning(): options depend on the answers, so the
        // prompt's text doesn't matter.
        for (const QString &answer : answers)
            pairs.append({u"\"слово\"的中文意思是？"_qs, answer});
        // The seed has no influence on the sorted result: with at most two other answers there is
        // nothing to choose between, and only the order of the options can vary.
        QRandomGenerator random(5);
        const QuestLevelModel level = buildPairLevel(pairLevel(pairs), random);
        QCOMPARE(level.questions.size(), answers.size());
        // Question i must come from pair i: options are shuffled, questions are not.
        for (qsizetype i = 0; i < answers.size(); ++i) {
            const QuestionModel &question = level.questions.at(i);
            QCOMPARE(question.correctAnswer, answers.at(i));
            QCOMPARE(sortedOptions(question.options), options.at(i));
        }
    }

    // Each row asks one question of a small table. Where `always` names four texts, it fixes the
    // whole option set, since there are exactly four options; where it names only the answer, the
    // other three are left to the draw.
    void sameMeaning_data()
    {
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QList<QStringList>>("groups");
        QTest::addColumn<int>("asked");          // the question looked at
        QTest::addColumn<QStringList>("never");  // never among its options
        QTest::addColumn<QStringList>("always"); // among its options in every build
        const QStringList clinic{u"药"_qs, u"药片"_qs, u"医生"_qs, u"医院"_qs, u"护士"_qs, u"咳嗽"_qs};
        // The two rows that follow ask both members of this one group, since the exclusion has to
        // work in both directions.
        const QList<QStringList> pills{{u"药"_qs, u"药片"_qs}};
        // Without 药片 four other answers remain for three places, so no filler is needed. Were it
        // not excluded, an even draw of three from five would leave it out in 4 of 10 builds, and
        // in all 40 builds practically never.
        QTest::addRow("medicine, not the pill") << clinic << pills << 0 << QStringList{u"药片"_qs} << QStringList{u"药"_qs};
        QTest::addRow("pill, not the medicine") << clinic << pills << 1 << QStringList{u"药"_qs} << QStringList{u"药片"_qs};
        // Leaving out 药片 leaves 医生 alone, so two fillers follow. The count of usable answers has
        // to be taken after the exclusion: counted before, it would be two and bring only one
        // filler.
        QTest::addRow("too few left for three")
            << QStringList{u"药"_qs, u"药片"_qs, u"医生"_qs} << pills << 0 << QStringList{u"药片"_qs}
            << QStringList{u"药"_qs, u"医生"_qs, u"单词"_qs, u"短语"_qs};
        // Question 2 is 最好的朋友, which stands second in its group: membership counts, not position.
        // Both other members drop out and exactly three answers are left, so all of them appear in
        // every build.
        QTest::addRow("a group of three")
            << QStringList{u"朋友"_qs, u"女性朋友"_qs, u"最好的朋友"_qs, u"家庭"_qs, u"邻居"_qs, u"父母"_qs}
            << QList<QStringList>{{u"朋友"_qs, u"最好的朋友"_qs, u"女性朋友"_qs}} << 2
            << QStringList{u"朋友"_qs, u"女性朋友"_qs} << QStringList{u"最好的朋友"_qs, u"家庭"_qs, u"邻居"_qs, u"父母"_qs};
        // 钱 and 现金 mean the same but may stand side by side as wrong options for 晚上. Only likeness
        // to the asked answer excludes a text, not likeness between two wrong options.
        QTest::addRow("two groups, the other one free")
            << QStringList{u"晚上"_qs, u"夜晚"_qs, u"钱"_qs, u"现金"_qs, u"雨"_qs}
            << QList<QStringList>{{u"晚上"_qs, u"夜晚"_qs}, {u"钱"_qs, u"现金"_qs}} << 0 << QStringList{u"夜晚"_qs}
            << QStringList{u"晚上"_qs, u"钱"_qs, u"现金"_qs, u"雨"_qs};
        // 戊 is in the group but is no answer of the level. It must neither be offered nor take one
        // of the three places away from 乙, 丙 and 丁.
        QTest::addRow("a group naming no other answer")
            << QStringList{u"甲"_qs, u"乙"_qs, u"丙"_qs, u"丁"_qs} << QList<QStringList>{{u"甲"_qs, u"戊"_qs}} << 0
            << QStringList{u"戊"_qs} << QStringList{u"甲"_qs, u"乙"_qs, u"丙"_qs, u"丁"_qs};
        // 公交车 is contained in 公交车站, yet without a group both are offered. Sameness comes from the
        // groups alone and is not derived from the text.
        QTest::addRow("sharing characters is no sameness")
            << QStringList{u"公交车"_qs, u"公交车站"_qs, u"火车"_qs, u"火车站"_qs} << QList<QStringList>() << 0 << QStringList()
            << QStringList{u"公交车"_qs, u"公交车站"_qs, u"火车"_qs, u"火车站"_qs};
    }
    // An answer of the same meaning would be a second right option: it is
    // never drawn, and fillers make up for it where too few answers are left.
    void sameMeaning()
    {
        QFETCH(QStringList, answers);
        QFETCH(QList<QStringList>, groups);
        QFETCH(int, asked);
        QFETCH(QStringList, never);
        QFETCH(QStringList, always);
        QList<QuestPromptPair> pairs;
        for (const QString &answer : answers)
            pairs.append({u"\"слово\"的中文意思是？"_qs, answer});
        QuestPairLevel level = pairLevel(pairs);
        level.sameMeaning = groups;
        // One generator serves all 40 builds and moves on with each, so they are 40 different
        // draws. Created inside the loop, it would repeat the first draw 40 times.
        QRandomGenerator random(17);
        for (int build = 0; build < 40; ++build) {
            const QStringList options = buildPairLevel(level, random).questions.at(asked).options;
            QCOMPARE(options.size(), 4);
            for (const QString &text : never)
                QVERIFY2(!options.contains(text), qPrintable(options.join(u' ')));
            for (const QString &text : always)
                QVERIFY2(options.contains(text), qPrintable(options.join(u' ')));
        }
    }

    // The expected texts show two ways. If some prompt has a quoted phrase, each such prompt gives
    // one example, up to six, and the others are skipped. If none has, the first prompts are used
    // by position, up to four.
    void examples_data()
    {
        QTest::addColumn<QStringList>("prompts");
        QTest::addColumn<QStringList>("russian");
        // Five prompts but four examples, as the limit without quotes is lower. The Russian side
        // then holds a numbered text, 例句1 to 例句4, and not the prompt.
        QTest::addRow("no quotes") << QStringList{u"第一问"_qs, u"第二问"_qs, u"第三问"_qs, u"第四问"_qs, u"第五问"_qs}
                                   << QStringList{u"例句1"_qs, u"例句2"_qs, u"例句3"_qs, u"例句4"_qs};
        QTest::addRow("two quoted phrases") << QStringList{u"\"Да\"还是\"Нет\"？"_qs} << QStringList{u"Да"_qs};
        // The second prompt has no quotes and is skipped without using up a place: the six
        // examples come from prompts 1 and 3 to 7, and \"ж\" is the seventh phrase, over the
        // limit.
        QTest::addRow("seven quoted, six taken")
            << QStringList{u"\"а\"？"_qs, u"没有引号"_qs, u"\"б\"？"_qs, u"\"в\"？"_qs, u"\"г\"？"_qs, u"\"д\"？"_qs,
                           u"\"е\"？"_qs, u"\"ж\"？"_qs}
            << QStringList{u"а"_qs, u"б"_qs, u"в"_qs, u"г"_qs, u"д"_qs, u"е"_qs};
        // A lone quote mark does not make a quoted phrase, otherwise 丙 would have been skipped and
        // 乙 would stand alone. The first prompt still gives the text after its mark, and the
        // second gets 例句2 by its position.
        QTest::addRow("only unbalanced quotes") << QStringList{u"甲\"乙"_qs, u"丙"_qs} << QStringList{u"乙"_qs, u"例句2"_qs};
    }
    // The point's examples: the first quoted phrases, else the prompts themselves.
    void examples()
    {
        QFETCH(QStringList, prompts);
        QFETCH(QStringList, russian);
        QList<QuestPromptPair> pairs;
        for (qsizetype i = 0; i < prompts.size(); ++i)
            pairs.append({prompts.at(i), u"答%1"_qs.arg(i)});
        QRandomGenerator random(3);
        const QuestLevelModel level = buildPairLevel(pairLevel(pairs), random);
        QCOMPARE(level.knowledgePoints.size(), 1);
        const KnowledgePointModel &point = *level.knowledgePoints.first();
        // 38 is the point number, while the question ids further down carry the level's 40.
        QCOMPARE(point.pointId, u"kp_38_1"_qs);
        QCOMPARE(point.title, u"测试场景常用词汇"_qs);
        // The doubled 场景 is expected: the level name ends in 场景 and the sentence adds its own. The
        // description below does the same.
        QCOMPARE(point.content, u"掌握测试场景场景中最常用的俄语词汇和短语"_qs);
        QStringList got;
        for (const ExampleModel &example : point.examples)
            got.append(example.russian);
        QCOMPARE(got, russian);
        QCOMPARE(level.description, u"学习测试场景场景的常用表达"_qs);
        QCOMPARE(level.levelId, u"level_40"_qs);
        QCOMPARE(level.color, 0xFF123456u);
        QCOMPARE(level.questions.last().questionId, u"q_40_%1"_qs.arg(prompts.size()));
    }

    // The course's generated levels: six examples from the first six pairs,
    // wrong options three other answers of the level, and each build draws anew.
    void courseLevels()
    {
        const QuestDataProvider &provider = conversation();
        const QList<QuestPairLevel> &data = provider.pairLevels();
        QCOMPARE(data.size(), 10);
        QRandomGenerator random(11);
        const QList<QuestLevelPtr> first = provider.getLevels(&random);
        const QList<QuestLevelPtr> second = provider.getLevels(&random);
        // Generated levels stand at the end of the provider's list, after the written ones, so
        // record l is found at offset + l.
        const qsizetype offset = first.size() - data.size();
        int drawnApart = 0;
        for (qsizetype l = 0; l < data.size(); ++l) {
            const QuestPairLevel &written = data.at(l);
            // The ten records are levels 23 to 32, and their point numbers run two behind, from 21
            // to 30.
            const int number = 23 + int(l);
            QCOMPARE(written.levelId, u"level_%1"_qs.arg(number));
            QCOMPARE(written.order, number);
            QCOMPARE(written.pointNumber, number - 2);
            QCOMPARE(written.requiredAccuracy, 70);
            QVERIFY(!written.isUnlocked);
            QCOMPARE(written.pairs.size(), 20);
            QStringList answers;
            for (const QuestPromptPair &pair : written.pairs) {
                // Exactly two quote marks, one at the very start, make the quoted phrase
                // unambiguous; the examples are compared below by putting the prompt together
                // again around that phrase.
                QVERIFY2(pair.prompt.startsWith(u'"') && pair.prompt.endsWith(u"\"的中文意思是？"_qs)
                             && pair.prompt.count(u'"') == 2,
                         qPrintable(pair.prompt));
                answers.append(pair.answer);
            }
            // Equal answers to two prompts could put the right text among the wrong options, so
            // all twenty have to differ.
            QCOMPARE(QSet<QString>(answers.cbegin(), answers.cend()).size(), 20);

            const QuestLevelModel &level = *first.at(offset + l);
            QCOMPARE(level.levelId, written.levelId);
            QCOMPARE(level.description, u"学习" + written.levelName + u"场景的常用表达");
            const KnowledgePointModel &point = *level.knowledgePoints.first();
            QCOMPARE(point.examples.size(), 6);
            for (qsizetype e = 0; e < 6; ++e) {
                QCOMPARE(u'"' + point.examples.at(e).russian + u"\"的中文意思是？", written.pairs.at(e).prompt);
                QCOMPARE(point.examples.at(e).chinese, written.pairs.at(e).answer);
            }
            // Compares the pointers, not the contents, which are alike: each build has to create
            // its own points instead of handing out those of an earlier one.
            QVERIFY(second.at(offset + l)->knowledgePoints.first() != level.knowledgePoints.first());
            QCOMPARE(level.questions.size(), 20);
            for (qsizetype q = 0; q < 20; ++q) {
                const QuestionModel &question = level.questions.at(q);
                QCOMPARE(question.questionId, u"q_%1_%2"_qs.arg(number).arg(q + 1));
                QCOMPARE(question.question, written.pairs.at(q).prompt);
                QCOMPARE(question.correctAnswer, written.pairs.at(q).answer);
                QCOMPARE(question.options.size(), 4);
                QCOMPARE(QSet<QString>(question.options.cbegin(), question.options.cend()).size(), 4);
                for (const QString &option : question.options)
                    QVERIFY2(answers.contains(option), qPrintable(option));
                // Sorted first, so that only a different choice of options counts and not a mere
                // reshuffling. One difference among the 200 questions is enough, as single
                // questions may well draw the same three twice.
                drawnApart += sortedOptions(question.options) != sortedOptions(second.at(offset + l)->questions.at(q).options);
            }
        }
        QVERIFY(drawnApart > 0);
    }

    // No generated question offers a wrong option that means what its answer
    // means, and the answers that only share characters still meet.
    void courseWrongOptionsDifferInMeaning()
    {
        const QuestDataProvider &provider = conversation();
        const QList<QuestPairLevel> &data = provider.pairLevels();
        // A teacher's list, kept apart from the content's own groups.
        const QList<std::pair<QString, QString>> nearSynonyms{
            {u"药"_qs, u"药片"_qs},       {u"晚上"_qs, u"夜晚"_qs},     {u"朋友"_qs, u"女性朋友"_qs},
            {u"朋友"_qs, u"最好的朋友"_qs}, {u"女性朋友"_qs, u"最好的朋友"_qs}, {u"钱"_qs, u"现金"_qs},
            {u"消息"_qs, u"留言"_qs},     {u"大学"_qs, u"学校"_qs},     {u"休假"_qs, u"寒暑假"_qs},
            {u"对不起"_qs, u"劳驾"_qs},     {u"地铁"_qs, u"地铁站"_qs}, // "Как пройти к метро?": the station
        };
        const QList<std::pair<QString, QString>> distinct{
            {u"公交车"_qs, u"公交车站"_qs}, {u"火车"_qs, u"火车站"_qs}, {u"钱"_qs, u"取钱"_qs}, {u"天气"_qs, u"天气预报"_qs}};

        // For an answer found in several levels the last one wins. The map only serves to show
        // that the two texts of a pair meet in one level.
        QHash<QString, QString> levelOf; // answer → its level
        for (const QuestPairLevel &level : data) {
            QStringList answers;
            for (const QuestPromptPair &pair : level.pairs)
                answers.append(pair.answer);
            for (const QString &answer : answers)
                levelOf.insert(answer, level.levelId);
            // Within a level a text may be in one group only, and each grouped text must be one of
            // its answers. A misspelt entry would otherwise exclude nothing without anyone
            // noticing.
            QSet<QString> grouped;
            for (const QStringList &group : level.sameMeaning) {
                for (const QString &text : group) {
                    QVERIFY2(answers.contains(text), qPrintable(level.levelId + u' ' + text));
                    QVERIFY2(!grouped.contains(text), qPrintable(level.levelId + u' ' + text));
                    grouped.insert(text);
                }
            }
        }
        // Without this the checks below could pass for nothing: two texts that are not in the same
        // level can't be offered for each other anyway.
        for (const auto &[one, other] : nearSynonyms + distinct)
            QVERIFY2(levelOf.contains(one) && levelOf.value(one) == levelOf.value(other), qPrintable(one + u' ' + other));

        QRandomGenerator random(23);
        QList<QList<QuestLevelPtr>> builds;
        // The written levels are cut off from the front, as their options do not come from pairs.
        for (int build = 0; build < 40; ++build)
            builds.append(provider.getLevels(&random).mid(provider.writtenLevels().size()));
        const QHash<QString, QSet<QString>> offered = offeredWrong(builds);
        for (const auto &[one, other] : nearSynonyms) {
            QVERIFY2(!offered.value(one).contains(other), qPrintable(one + u" ← " + other));
            QVERIFY2(!offered.value(other).contains(one), qPrintable(other + u" ← " + one));
        }
        // This needs many builds. With 19 other answers and an even draw, a given one stays out of
        // a single question in 16 of 19 cases, and out of all 40 in about one of a thousand. Fewer
        // builds or another seed could therefore fail by chance.
        for (const auto &[one, other] : distinct)
            QVERIFY2(offered.value(one).contains(other) && offered.value(other).contains(one), qPrintable(one + u' ' + other));
        for (const QuestPairLevel &level : data) {
            for (const QuestPromptPair &pair : level.pairs) {
                // The same test against the content's own groups, which also covers groups that
                // the teacher's list does not name.
                for (const QString &option : offered.value(pair.answer))
                    QVERIFY2(!level.meansTheSame(pair.answer, option), qPrintable(pair.answer + u" ← " + option));
            }
        }
    }

    // The rows the course gives word for word.
    void verbatimPairs()
    {
        const QList<QuestPairLevel> &data = conversation().pairLevels();
        // A flat list, two rows for each level in level order: row p of level l is at 2 * l + p,
        // so 银行, the second pair of the fourth level, is at 7.
        const QList<std::pair<QString, QString>> firstTwo{
            {u"Бронирование"_qs, u"预订"_qs}, {u"Свободный номер"_qs, u"空房间"_qs},
            {u"Автобус"_qs, u"公交车"_qs},    {u"Метро"_qs, u"地铁"_qs},
            {u"Врач"_qs, u"医生"_qs},         {u"Болит"_qs, u"疼痛"_qs},
            {u"Почта"_qs, u"邮局"_qs},        {u"Банк"_qs, u"银行"_qs},
            {u"Алло"_qs, u"喂"_qs},           {u"Кто говорит?"_qs, u"谁在说话？"_qs},
            {u"Погода"_qs, u"天气"_qs},       {u"Солнечно"_qs, u"晴天"_qs},
            {u"Хобби"_qs, u"爱好"_qs},        {u"Читать"_qs, u"读书"_qs},
            {u"Работа"_qs, u"工作"_qs},       {u"Учёба"_qs, u"学习"_qs},
            {u"Семья"_qs, u"家庭"_qs},        {u"Родители"_qs, u"父母"_qs},
            {u"Понимать"_qs, u"理解"_qs},     {u"Объяснить"_qs, u"解释"_qs},
        };
        const QStringList names{u"住宿与酒店"_qs, u"交通出行"_qs, u"医院看病"_qs, u"邮局与银行"_qs, u"电话交流"_qs,
                                u"天气与时间"_qs, u"爱好与运动"_qs, u"工作与学习"_qs, u"家庭与朋友"_qs, u"综合应用"_qs};
        const QList<quint32> colours{0xFF9C27B0u, 0xFF00BCD4u, 0xFFF44336u, 0xFF4CAF50u, 0xFFFF9800u,
                                     0xFFFFEB3Bu, 0xFF009688u, 0xFF673AB7u, 0xFFE91E63u, 0xFFFFD700u};
        for (qsizetype l = 0; l < data.size(); ++l) {
            QCOMPARE(data.at(l).levelName, names.at(l));
            QCOMPARE(data.at(l).color, colours.at(l));
            for (qsizetype p = 0; p < 2; ++p) {
                const auto &[russian, chinese] = firstTwo.at(2 * l + p);
                QCOMPARE(data.at(l).pairs.at(p).prompt, u'"' + russian + u"\"的中文意思是？");
                QCOMPARE(data.at(l).pairs.at(p).answer, chinese);
            }
        }
        QStringList levelSix;
        for (qsizetype p = 0; p < 6; ++p)
            levelSix.append(data.first().pairs.at(p).prompt);
        QCOMPARE(levelSix, (QStringList{u"\"Бронирование\"的中文意思是？"_qs, u"\"Свободный номер\"的中文意思是？"_qs,
                                        u"\"Паспорт, пожалуйста\"的中文意思是？"_qs, u"\"На сколько ночей?\"的中文意思是？"_qs,
                                        u"\"Завтрак включён?\"的中文意思是？"_qs, u"\"Ключ от номера\"的中文意思是？"_qs}));
        // Gathered over all levels in course order, so the comparison also fails if one of the two
        // prompts turns up a second time or their order changes.
        QStringList twoSenses;
        for (const QuestPairLevel &level : data) {
            for (const QuestPromptPair &pair : level.pairs) {
                if (pair.prompt == u"\"Посадка\"的中文意思是？" || pair.prompt == u"\"Бабушка\"的中文意思是？")
                    twoSenses.append(pair.answer);
            }
        }
        QCOMPARE(twoSenses, (QStringList{u"登机；上车"_qs, u"奶奶；外婆"_qs}));
    }

    // A level of pairs that cannot be read fails whole and says why.
    void badRecords_data()
    {
        // The column holds the raw end of a JSON object, with its leading comma, to be put behind
        // fields that are in order. Empty bytes therefore give a record without the field at all.
        QTest::addColumn<QByteArray>("pairs");
        QTest::addColumn<QString>("error");
        QTest::addRow("no pairs") << QByteArray() << u"缺少字段 \"pairs\""_qs;
        QTest::addRow("not a list") << QByteArray(", \"pairs\": {\"q\": \"x\", \"a\": \"y\"}") << u"pairs"_qs;
        // The error has to name the key with its quote marks; a bare a could be found in almost
        // any message.
        QTest::addRow("no answer") << QByteArray(", \"pairs\": [{\"q\": \"Да\"}]") << u"\"a\""_qs;
        QTest::addRow("empty prompt") << QByteArray(", \"pairs\": [{\"q\": \"\", \"a\": \"是\"}]") << u"\"q\""_qs;
        // A pair list that can be read, so that in the rows below only sameMeaning is left to
        // fail.
        const QByteArray onePair = ", \"pairs\": [{\"q\": \"Да\", \"a\": \"是\"}]";
        QTest::addRow("groups not a list") << onePair + ", \"sameMeaning\": \"是\"" << u"sameMeaning"_qs;
        // A group of one says nothing, as there is no second text it could mean the same as; it is
        // refused and not ignored.
        QTest::addRow("a group of one") << onePair + ", \"sameMeaning\": [[\"是\"]]" << u"sameMeaning"_qs;
        QTest::addRow("a group not of texts") << onePair + ", \"sameMeaning\": [[\"是\", 1]]" << u"sameMeaning"_qs;
        QTest::addRow("a group not a list") << onePair + ", \"sameMeaning\": [\"是\"]" << u"sameMeaning"_qs;
    }
    void badRecords()
    {
        QFETCH(QByteArray, pairs);
        QFETCH(QString, error);
        const QByteArray text = "{\"id\": \"level_40\", \"levelName\": \"测试\", \"iconCode\": 1, \"color\": \"0xFF000000\", "
                                "\"order\": 40, \"requiredAccuracy\": 70, \"pointNumber\": 38"
                                + pairs + "}";
        const Result<QuestPairLevel> read = QuestPairLevel::fromJson(Json::parse(text.constData()));
        QVERIFY(!read);
        QVERIFY2(read.error().contains(error), qPrintable(read.error()));
    }

    // 33 is the first number after the generated levels, which end at 32. The error has to name
    // the number asked for; 25 shows that a generated level is found by its number.
    void unknownLevel()
    {
        const Result<QuestLevelPtr> missing = conversation().getLevel(33);
        QVERIFY(!missing);
        QVERIFY(missing.error().contains(u"33"));
        const Result<QuestLevelPtr> found = conversation().getLevel(25);
        QVERIFY(found);
        QCOMPARE(found.value()->levelId, u"level_25"_qs);
    }
};

QY_REGISTER_TEST(TestQuestPairs);
#include "tst_quest_pairs.moc"
