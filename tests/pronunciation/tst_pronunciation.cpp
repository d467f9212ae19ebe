/*
 * Compares what PronunciationService returns, and the paths PronunciationAudioMapper derives from
 * a text, with literals written out here, so a change to a compared text has to be made in both
 * places. The service is asked afresh in each test that needs it, and callsAreApart checks that
 * changes to a returned list don't reach later calls. Rule explanations are plain text whose
 * structure lies in their line breaks, so ruleShape splits them into lines and sectionHeadings
 * picks out the headings. Recordings are looked up as Qt resources under :/assets/, which the test
 * program therefore needs.
 */
#include "modules/pronunciation/pronunciation_service.h"
#include "modules/pronunciation/pronunciation_syllables.h"
#include "test_support.h"

#include <QFile>
#include <QTest>

// The course's content as it ships: the rules in their shape, the syllables
// and their recordings, the quiz.
class TestPronunciationContent : public QObject
{
    Q_OBJECT

    PronunciationService m_service;

    // A heading is whatever follows an empty line, so bullets need no parsing: the lines
    // "opening", "", "A", "- x", "", "B", "- y" give A and B. The search starts at 1 because the
    // opening line is no heading, and stops one short of the end so that a trailing empty line
    // can't lead past the list. Two empty lines in a row would yield an empty heading, which no
    // row of ruleShape expects.
    static QStringList sectionHeadings(const QString &content)
    {
        QStringList headings;
        const QStringList lines = content.split(u'\n');
        for (qsizetype i = 1; i + 1 < lines.size(); ++i) {
            if (lines.at(i).isEmpty())
                headings.append(lines.at(i + 1));
        }
        return headings;
    }

private Q_SLOTS:
    void rules()
    {
        const QList<PronunciationRule> rules = m_service.getPronunciationRules();
        QCOMPARE(rules.size(), 10);
        QMap<RuleCategory, int> categories;
        int examples = 0;
        for (int i = 0; i < rules.size(); ++i) {
            const PronunciationRule &rule = rules.at(i);
            // The id is the position counted from 1, written as text: index 0 has id "1".
            QCOMPARE(rule.id, QString::number(i + 1));
            ++categories[rule.category];
            examples += int(rule.examples.size());
            // Rules 1 to 8 carry three examples each, rules 9 and 10 carry none: 8 × 3 gives the
            // 24 counted below and the 24 rows of examplesVerbatim.
            QCOMPARE(rule.examples.size(), i < 8 ? 3 : 0);
            // Comparing the two conditions checks both directions: rule 10 must have difficulty 5,
            // and another rule with difficulty 5 fails too.
            QCOMPARE(rule.difficulty == 5, rule.id == u"10");
        }
        // 5 + 3 + 2 makes up the ten rules, so a rule moved to some other category leaves one of
        // these counts short.
        QCOMPARE(categories.value(RuleCategory::basic), 5);
        QCOMPARE(categories.value(RuleCategory::advanced), 3);
        QCOMPARE(categories.value(RuleCategory::special), 2);
        QCOMPARE(examples, 24);
        QCOMPARE(ruleCategoryText(RuleCategory::advanced), u"RuleCategory.advanced"_qs);
        QCOMPARE(rules.at(3).title, u"硬软音符号作用"_qs);
        QCOMPARE(rules.at(3).description, u"硬音符号(ъ)和软音符号(ь)的作用"_qs);
        QCOMPARE(rules.at(6).categoryName, u"进阶规则"_qs);
    }

    // Each explanation: its opening line, a blank line, sections of a heading
    // and bullets; 250 to 600 characters.
    void ruleShape_data()
    {
        QTest::addColumn<QString>("opening");
        QTest::addColumn<QStringList>("headings");
        // The row name is more than a label: ruleShape reads it back to pick the rule, so it has
        // to stay a plain integer from 1 to 10.
        QTest::addRow("1") << u"俄语有10个元音字母，分为硬元音和软元音："_qs
                           << QStringList{u"硬元音：а, о, у, ы, э"_qs, u"软元音：я, ё, е, ю, и"_qs};
        QTest::addRow("2") << u"俄语辅音字母分为清辅音和浊辅音："_qs
                           << QStringList{u"清辅音：п, т, к, ф, с, ш, х, ц, ч, щ"_qs, u"浊辅音：б, д, г, в, з, ж, л, м, н, р, й"_qs};
        QTest::addRow("3") << u"辅音字母在软元音(я, ё, е, ю, и)前会软化（ж, ш, ц 总读硬音，不软化）："_qs
                           << QStringList{u"1. 唇音软化：п, б, ф, в, м"_qs, u"2. 齿音软化：т, д, с, з, н, л"_qs,
                                          u"3. 后舌音软化：к, г, х"_qs, u"例子："_qs};
        QTest::addRow("4") << u"硬音符号(ъ)和软音符号(ь)是俄语中的特殊符号："_qs
                           << QStringList{u"1. 软音符号(ь)的作用："_qs, u"2. 硬音符号(ъ)的作用："_qs, u"3. 使用规则："_qs, u"例子："_qs};
        QTest::addRow("5") << u"俄语元音字母除了发音外，还有指示前面辅音硬软的功能："_qs
                           << QStringList{u"1. 硬元音指示功能："_qs, u"2. 软元音指示功能："_qs, u"3. 特殊情况："_qs, u"例子："_qs};
        QTest::addRow("6") << u"俄语中清浊音的变化规律："_qs
                           << QStringList{u"1. 词尾清化："_qs, u"2. 清浊音同化："_qs, u"例子："_qs};
        QTest::addRow("7") << u"俄语重音的基本规律："_qs
                           << QStringList{u"1. 重音的作用："_qs, u"2. 重音位置："_qs, u"3. 重音变化规律："_qs, u"例子："_qs};
        QTest::addRow("8") << u"俄语中的音变现象："_qs
                           << QStringList{u"1. 元音弱化："_qs, u"2. 辅音同化："_qs, u"3. 音位交替："_qs, u"4. 历史音变："_qs, u"例子："_qs};
        QTest::addRow("9") << u"俄语中外来词的发音特点："_qs
                           << QStringList{u"1. 外来词的特点："_qs, u"2. 常见外来音："_qs, u"3. 外来词重音："_qs, u"4. 外来词同化："_qs, u"例子："_qs};
        QTest::addRow("10") << u"俄语不同方言的发音差异："_qs
                            << QStringList{u"1. 主要方言："_qs, u"2. 北方方言特点："_qs, u"3. 南方方言特点："_qs,
                                           u"4. 标准俄语："_qs, u"5. 方言影响："_qs, u"例子："_qs};
    }
    void ruleShape()
    {
        QFETCH(QString, opening);
        // Row "6" becomes index 5. A name that is no number would convert to 0 and give index -1,
        // which at() doesn't accept.
        const QString content = m_service.getPronunciationRules().at(QString::fromLatin1(QTest::currentDataTag()).toInt() - 1).content;
        const QStringList lines = content.split(u'\n');
        QCOMPARE(lines.at(0), opening);
        QCOMPARE(lines.at(1), QString());
        QTEST(sectionHeadings(content), "headings");
        for (qsizetype i = 2; i < lines.size(); ++i) {
            const bool heading = lines.at(i - 1).isEmpty();
            const bool blank = lines.at(i).isEmpty();
            QVERIFY2(heading || blank || lines.at(i).startsWith(u"- "), qPrintable(lines.at(i)));
            QVERIFY2(!(blank && lines.at(i - 1).isEmpty()), "two blank lines");
            // A bare "- " has size 2, so a longer line has text after its mark.
            if (!blank && !heading)
                QVERIFY2(lines.at(i).size() > 2, qPrintable(lines.at(i)));
        }
        // Text ending in a line break would leave an empty last entry after the split.
        QVERIFY(!lines.last().isEmpty());
        // size() counts UTF-16 units, of which the Cyrillic and Chinese letters here take one
        // each, so the limits are in characters and not in bytes.
        QVERIFY2(content.size() >= 250 && content.size() <= 600, qPrintable(QString::number(content.size())));
    }

    // contains() accepts the passage anywhere; that it is the first section follows from row 6 of
    // ruleShape, which lists this heading first. The two line breaks at its end close the section,
    // so a further bullet after нож would fail.
    void ruleSixOpensWithWordEndDevoicing()
    {
        const QString content = m_service.getPronunciationRules().at(5).content;
        QVERIFY(content.contains(u"1. 词尾清化：\n- 成对的浊辅音在词尾变为清辅音\n- б → п: хлеб [xlʲep] (面包)\n- д → т: сад [sat] (花园)\n"
                                 u"- г → к: снег [snʲek] (雪)\n- в → ф: кров [krof] (屋顶)\n- з → с: глаз [glas] (眼睛)\n"
                                 u"- ж → ш: нож [noʂ] (刀)\n\n"_qs));
    }

    void examplesVerbatim()
    {
        // One row per example in course order, with its rule's id in front. With three examples in
        // each of rules 1 to 8, example k of rule r, both counted from 1, stands at (r - 1) * 3 +
        // k - 1: the third example of rule 3 is row 8.
        QStringList rows;
        for (const PronunciationRule &rule : m_service.getPronunciationRules()) {
            for (const RuleExample &example : rule.examples)
                rows.append(rule.id + u"|" + example.label + u"|" + example.text + u"|" + example.transcription + u"|" + example.meaning);
        }
        QCOMPARE(rows.size(), 24);
        // The а after the stress is reduced to [ə] here as in every other transcription.
        QCOMPARE(rows.at(0), u"1|硬元音示例|мама [mamə]|[mamə]|妈妈"_qs);
        // The back-tongue example must soften к, г or х; "соль" stood here and has none of them.
        QCOMPARE(rows.at(8), u"3|后舌音软化|кино [kʲino]|[kʲino]|电影"_qs);
        QCOMPARE(rows.at(14), u"5|对比示例|мал [mal] vs мел [mʲel]|[mal] vs [mʲel]|小 vs 粉笔"_qs);
        // The unstressed а after the stress is reduced, as in сказка [skaskə].
        QCOMPARE(rows.at(17), u"6|同化示例|сделать [zdʲelətʲ]|[zdʲelətʲ]|做"_qs);
        // ч is written ʨ, as in the consonant table above it; ъ is the 硬音符号.
        QCOMPARE(rows.at(5), u"2|特殊音示例|чай [ʨaj]|[ʨaj]|茶"_qs);
        QCOMPARE(rows.at(10), u"4|硬音符号示例|съесть [sjestʲ]|[sjestʲ]|吃掉"_qs);
        QCOMPARE(rows.at(20), u"7|重音变化|дом [dom] → дома [dama]|[dom] → [dama]|房子 → 房子（复数）"_qs);
        QCOMPARE(rows.at(22), u"8|音位交替|друг [druk] → друзья [druzʲja]|[druk] → [druzʲja]|朋友 → 朋友们"_qs);
        // я is [ja]: [y] would be the vowel of the pinyin yu.
        QCOMPARE(rows.at(1), u"1|软元音示例|я [ja]|[ja]|我"_qs);
        // The historical example keeps an old reading; снег only devoices by today's rule.
        QCOMPARE(rows.at(23), u"8|历史音变|что [ʂto]|[ʂto]|什么"_qs);
    }

    void syllables()
    {
        const QList<PronunciationCombination> syllables = m_service.getPronunciationCombinations();
        QStringList order;
        for (const PronunciationCombination &s : syllables)
            order.append(s.combination);
        // The order matters as well as the content, because play-all is expected to go through the
        // syllables as listed. Nine consonants with seven vowels and five with five make 63 + 25 =
        // 88, the count the controller's test relies on.
        QCOMPARE(order.join(u' '),
                 u"ба бо бу бы бэ бя бё да до ду ды дэ дя дё са со су сы сэ ся сё ка ко ку кы кэ кя кё "
                 u"ма мо му мы мэ мя мё на но ну ны нэ ня нё ра ро ру ры рэ ря рё ла ло лу лы лэ ля лё "
                 u"ва во ву вы вэ вя вё ца цо цу цы цэ жа жо жу жи жэ ча чо чу чи чэ ша шо шу ши шэ ща що щу щи ще"_qs);
        // Covers cases where spelling and sound part: жи and ши are written with и but are hard
        // with [ɨ], while ча is written with а but is soft. Each value joins transcription and
        // softness, so one comparison checks both.
        const QHash<QString, QString> telling{{u"ба"_qs, u"[ba] hard"_qs},   {u"бя"_qs, u"[bʲa] soft"_qs},
                                              {u"вё"_qs, u"[vʲo] soft"_qs},  {u"ца"_qs, u"[tsa] hard"_qs},
                                              {u"жи"_qs, u"[ʐɨ] hard"_qs},   {u"ча"_qs, u"[ʨa] soft"_qs},
                                              {u"ша"_qs, u"[ʂa] hard"_qs},   {u"щи"_qs, u"[ɕːi] soft"_qs},
                                              {u"ще"_qs, u"[ɕːe] soft"_qs},  {u"бы"_qs, u"[bɨ] hard"_qs},
                                              {u"цы"_qs, u"[tsɨ] hard"_qs},  {u"ши"_qs, u"[ʂɨ] hard"_qs},
                                              {u"чи"_qs, u"[ʨi] soft"_qs}};
        int told = 0;
        for (const PronunciationCombination &s : syllables) {
            QCOMPARE(s.consonant + s.vowel, s.combination);
            // Every syllable has its recording, and the mapper knows it.
            const QStringList paths = PronunciationAudioMapper::getAudioPaths(s.combination);
            // The size comes first, as at(0) is invalid on the empty list an unknown syllable
            // gives. The file check covers the first path, the one tried before the other.
            QCOMPARE(paths.size(), 2);
            QVERIFY2(QFile::exists(u":/assets/"_qs + paths.at(0)), qPrintable(paths.at(0)));
            if (telling.contains(s.combination)) {
                QCOMPARE(s.transcription + (s.isSoft ? u" soft" : u" hard"), telling.value(s.combination));
                ++told;
            }
        }
        // Without this count, a misspelt key in telling would match no syllable and pass
        // unnoticed.
        QCOMPARE(told, telling.size());
    }

    void audioPaths_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("paths");
        // The order of the paths is the order in which they are tried. It differs by syllable: ба
        // has its mp3 first, вё its wav.
        QTest::addRow("ба") << u"ба"_qs << QStringList{u"rupd/б/ba.mp3"_qs, u"rupd/б/ba.wav"_qs};
        QTest::addRow("вё") << u"вё"_qs << QStringList{u"rupd/в/vyo.wav"_qs, u"rupd/в/vyo.mp3"_qs};
        QTest::addRow("щи") << u"щи"_qs << QStringList{u"rupd/щ/shchi.wav"_qs, u"rupd/щ/shchi.mp3"_qs};
        QTest::addRow("ще") << u"ще"_qs << QStringList{u"rupd/щ/shche.wav"_qs, u"rupd/щ/shche.mp3"_qs};
        QTest::addRow("БА") << u"БА"_qs << QStringList{u"rupd/б/ba.mp3"_qs, u"rupd/б/ba.wav"_qs};
        QTest::addRow("жи") << u"жи"_qs << QStringList{u"rupd/ж/zhi.wav"_qs, u"rupd/ж/zhi.mp3"_qs};
        // Combinations outside the table get an empty list and not a path built from their
        // letters. A trailing blank isn't trimmed, so "ба " is unknown too, although upper case is
        // accepted.
        QTest::addRow("щы") << u"щы"_qs << QStringList();
        QTest::addRow("жы") << u"жы"_qs << QStringList();
        QTest::addRow("empty") << QString() << QStringList();
        QTest::addRow("with a blank") << u"ба "_qs << QStringList();
        QTest::addRow("a sentence") << u"以下哪个字母组合的发音是[pa]?"_qs << QStringList();
    }
    void audioPaths()
    {
        QFETCH(QString, text);
        QTEST(PronunciationAudioMapper::getAudioPaths(text), "paths");
    }

    // The course finds the alphabet's recordings of Ё and Й under their names.
    void letterPaths()
    {
        // Here both paths have to exist, whereas syllables() looks for the first file alone.
        for (const QString &letter : {u"Ё"_qs, u"Й"_qs, u"А"_qs}) {
            const QStringList paths = PronunciationAudioMapper::letterPaths(letter);
            QCOMPARE(paths.size(), 2);
            for (const QString &path : paths)
                QVERIFY2(QFile::exists(u":/assets/"_qs + path), qPrintable(path));
        }
        QCOMPARE(PronunciationAudioMapper::letterPaths(u"Ё"_qs).at(0), u"audio/fayingtwo/E_diaeresis.m4a"_qs);
        QVERIFY(PronunciationAudioMapper::letterPaths(u"ба"_qs).isEmpty());
    }

    void questions()
    {
        const QList<PronunciationQuestion> questions = m_service.getPracticeQuestions();
        QCOMPARE(questions.size(), 20);
        for (int i = 0; i < questions.size(); ++i) {
            const PronunciationQuestion &question = questions.at(i);
            QCOMPARE(question.id, QString::number(i + 1));
            QVERIFY(question.difficulty >= 1 && question.difficulty <= 4);
            QString ids;
            QString correct;
            // The ids are joined in order, so "ABCD" checks number, order and uniqueness of the
            // options at once. The right ones are joined likewise: two of them would give
            // something like "AB" and none an empty string, so a match also proves there is
            // exactly one.
            for (const QuestionOption &option : question.options) {
                ids += option.id;
                if (option.isCorrect)
                    correct += option.id;
            }
            QCOMPARE(ids, u"ABCD"_qs);
            QCOMPARE(correct, i < 17 ? u"A"_qs : u"B"_qs);
        }
        QCOMPARE(questions.at(0).question, u"以下哪个字母组合的发音是[pa]?"_qs);
        QCOMPARE(questions.at(17).question, u"单词\"вода\"的重音在哪个音节?"_qs);
        QCOMPARE(questions.at(19).options.at(1).text, u"发и音"_qs);
        QCOMPARE(questions.at(8).question, u"单词“мама”的发音是？"_qs);
        QCOMPARE(questions.at(8).options.at(0).text, u"[mamə]"_qs);
        QCOMPARE(questions.at(9).options.at(0).text, u"[papə]"_qs);
    }

    // Each call hands out lists of its own.
    void callsAreApart()
    {
        // Writing through rules[0] detaches the list from data it may share, so the new title
        // stays in this copy. After removeLast() it holds nine rules, while the next call must
        // still return ten.
        QList<PronunciationRule> rules = m_service.getPronunciationRules();
        rules[0].title = u"changed"_qs;
        rules.removeLast();
        QCOMPARE(m_service.getPronunciationRules().size(), 10);
        QCOMPARE(m_service.getPronunciationRules().at(0).title, u"元音字母基本发音"_qs);
        QList<PronunciationQuestion> questions = m_service.getPracticeQuestions();
        questions.clear();
        QCOMPARE(m_service.getPracticeQuestions().size(), 20);
    }
};

QY_REGISTER_TEST(TestPronunciationContent);
#include "tst_pronunciation.moc"
