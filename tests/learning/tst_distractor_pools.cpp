/*
 * Pins down the fixed wrong-answer texts, which are sorted into pools by part of speech: their
 * contents, their totals, the pool a label leads to and the random draw. The tables hold exact
 * sizes and edge entries, so adding, removing or moving a text means changing the pool's row and
 * the numbers in totals together. A pool travels through the test tables as an int and is cast
 * back to the enum, with -1 for no pool. The tests share no state, and the draws are seeded where
 * their order matters.
 */
#include "domain/learning/pos_classified_distractor_pool.h"
#include "test_support.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

using Pool = PosClassifiedDistractorPool::Pool;

namespace {
// Looks only at the start, on purpose loosely: an entry with a broken second half still counts as
// two-sense and then fails the strict pattern in contents.
bool isTwoSense(const QString &text)
{
    return text.startsWith(u"1.");
}
} // namespace

// The compiled wrong-answer pools and how a label finds its pool.
class TestDistractorPools : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row gives a pool's size, the number of two-sense texts at its end, the first and last
    // of these, some texts it must hold and its last text. For the nouns, 65 of 658 have two
    // senses, so that block starts at index 593.
    void contents_data()
    {
        QTest::addColumn<int>("pool");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("twoSense");
        QTest::addColumn<QString>("firstTwoSense");
        QTest::addColumn<QString>("lastTwoSense");
        QTest::addColumn<QStringList>("named");
        QTest::addColumn<QString>("last");
        QTest::addRow("nouns") << int(Pool::Nouns) << 658 << 65 << u"1.学生 2.学习者"_qs << u"1.责任 2.义务"_qs
                               << QStringList{"学生", "老师", "医生", "城市", "图书馆", "问题", "答案", "一"}
                               << u"1.责任 2.义务"_qs;
        // 老 is expected here and among the adjectives as well; totals checks the same pair.
        QTest::addRow("verbs") << int(Pool::Verbs) << 455 << 97 << u"1.学习 2.研究"_qs << u"1.热爱 2.喜爱"_qs
                               << QStringList{"学习", "学", "教", "读", "写", "理解", "练习", "老"} << u"1.热爱 2.喜爱"_qs;
        QTest::addRow("adjectives") << int(Pool::Adjectives) << 347 << 62 << u"1.聪明的 2.智慧的"_qs
                                    << u"1.贫穷的 2.贫困的"_qs
                                    << QStringList{"好", "坏", "对", "错", "年轻", "漂亮", "老"} << u"1.贫穷的 2.贫困的"_qs;
        // A pool without two-sense texts has a count of 0 and empty first and last entries; its
        // last text is then an ordinary one.
        QTest::addRow("adverbs") << int(Pool::Adverbs) << 194 << 0 << QString() << QString()
                                 << QStringList{"总是", "经常", "常常", "已经", "马上", "非常"} << u"或者"_qs;
        QTest::addRow("pronouns") << int(Pool::Pronouns) << 89 << 0 << QString() << QString()
                                  << QStringList{"我", "你", "他", "我们", "这个", "什么", "我的", "那般的"} << u"那般的"_qs;
        // This pool holds measure words such as 个 and 张 beside the numbers, and 盘 is its last
        // text.
        QTest::addRow("numerals") << int(Pool::Numerals) << 118 << 0 << QString() << QString()
                                  << QStringList{"一", "二", "三", "四", "五", "六", "七", "八", "九", "十", "二十",
                                                 "一百", "第一", "一半", "三分之一", "个", "只", "条", "张"}
                                  << u"盘"_qs;
        QTest::addRow("prepositions") << int(Pool::Prepositions) << 127 << 45 << u"1.在 2.位于"_qs
                                      << u"1.分离 2.断开"_qs << QStringList{"在", "从", "到", "向", "关于", "根据"}
                                      << u"1.分离 2.断开"_qs;
        QTest::addRow("conjunctions") << int(Pool::Conjunctions) << 101 << 43 << u"1.和 2.与"_qs << u"1.最终 2.最后"_qs
                                      << QStringList{"和", "与", "及", "以及", "但是", "因为", "如果"}
                                      << u"1.最终 2.最后"_qs;
        QTest::addRow("interjections") << int(Pool::Interjections) << 52 << 26 << u"1.啊 2.呀"_qs << u"1.咦 2.嗯"_qs
                                       << QStringList{"啊", "呀", "哦", "哎呀", "天哪", "太棒了"} << u"1.咦 2.嗯"_qs;
        QTest::addRow("particles") << int(Pool::Particles) << 25 << 0 << QString() << QString()
                                   << QStringList{"的", "地", "得", "了", "着", "过", "呢", "吗", "吧", "嘿嘿"}
                                   << u"嘻嘻"_qs;
    }
    void contents()
    {
        QFETCH(int, pool);
        QFETCH(int, size);
        QFETCH(int, twoSense);
        QFETCH(QString, firstTwoSense);
        QFETCH(QString, lastTwoSense);
        QFETCH(QStringList, named);
        QFETCH(QString, last);
        const QStringList &texts = PosClassifiedDistractorPool::pool(Pool(pool));
        QCOMPARE(texts.size(), size);
        // No text may occur twice within one pool. The count of shared texts in totals relies on
        // this.
        QCOMPARE(QSet<QString>(texts.begin(), texts.end()).size(), size);
        QCOMPARE(texts.constLast(), last);
        for (const QString &text : named)
            QVERIFY2(texts.contains(text), qPrintable(text));

        // Two senses as the server writes them; every text Chinese.
        static const QRegularExpression twoSenseForm(QStringLiteral("^1\\.\\S+ 2\\.\\S+$"));
        // Asks for at least one Chinese character, not for nothing else, since the two-sense texts
        // also contain digits, dots and a space.
        static const QRegularExpression chinese(QStringLiteral("[\\x{4E00}-\\x{9FFF}]"));
        QStringList twoSenses;
        for (const QString &text : texts) {
            QVERIFY2(chinese.match(text).hasMatch(), qPrintable(text));
            QVERIFY2(text == text.trimmed() && !text.isEmpty(), qPrintable(text));
            if (isTwoSense(text)) {
                // Allows exactly one space, between the senses, as in "1.学生 2.学习者".
                QVERIFY2(twoSenseForm.match(text).hasMatch(), qPrintable(text));
                twoSenses << text;
            } else {
                // A space is reserved for separating two senses, so a plain text may not contain
                // one.
                QVERIFY2(!text.contains(u' '), qPrintable(text));
            }
        }
        QCOMPARE(twoSenses.size(), twoSense);
        // Guards constFirst and constLast, which must not be called on an empty list. With the
        // count already checked, a first entry at size minus twoSense means the block runs to the
        // end of the pool.
        if (twoSense > 0) {
            QCOMPARE(twoSenses.constFirst(), firstTwoSense);
            QCOMPARE(twoSenses.constLast(), lastTwoSense);
            // One block: from the first two-sense entry on, nothing else.
            QCOMPARE(texts.indexOf(firstTwoSense), size - twoSense);
        }
    }

    void totals()
    {
        const QStringList all = PosClassifiedDistractorPool::getAllPools();
        // The sum of the ten pool sizes in contents_data, with texts that several pools share
        // counted each time.
        QCOMPARE(all.size(), 2166);
        // Since a pool holds no text twice, a text's count here is the number of pools it stands
        // in.
        QHash<QString, int> pools;
        for (const QString &text : all)
            ++pools[text];
        QCOMPARE(pools.size(), 2026);
        QCOMPARE(PosClassifiedDistractorPool::distinctTexts().size(), 2026);
        int shared = 0;
        for (int count : std::as_const(pools))
            shared += count > 1 ? 1 : 0;
        // Distinct texts that stand in more than one pool. The surplus is 2166 - 2026 = 140
        // entries, more than 129, so some texts stand in three pools or more.
        QCOMPARE(shared, 129);
        // Once among the nouns and once among the numerals.
        QCOMPARE(pools.value(u"一"_qs), 2);
        QVERIFY(PosClassifiedDistractorPool::pool(Pool::Verbs).contains(u"老"_qs));
        QVERIFY(PosClassifiedDistractorPool::pool(Pool::Adjectives).contains(u"老"_qs));
        // The joined list keeps the pools in order, nouns first and particles last; the 25
        // particles start at index 2141.
        QCOMPARE(all.mid(0, 658), PosClassifiedDistractorPool::pool(Pool::Nouns));
        QCOMPARE(all.mid(2166 - 25), PosClassifiedDistractorPool::pool(Pool::Particles));
    }

    // Labels come as English words, abbreviations, Chinese terms and short tags; case and
    // surrounding spaces do not matter. A label that fits none of them gives no pool at all, not a
    // default one.
    void selection_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("pool"); // -1: none
        QTest::addRow("NOUN with spaces") << u" NOUN "_qs << int(Pool::Nouns);
        QTest::addRow("pron.") << u"pron."_qs << int(Pool::Pronouns);
        // Contains "noun", so a search for that word must not come before the pronoun check.
        QTest::addRow("pronoun before noun") << u"pronoun"_qs << int(Pool::Pronouns);
        QTest::addRow("vt.") << u"vt."_qs << int(Pool::Verbs);
        QTest::addRow("vi.") << u"VI."_qs << int(Pool::Verbs);
        QTest::addRow("a.") << u"a."_qs << int(Pool::Adjectives);
        // Contains "verb", so the adverb has to be recognised before the verb.
        QTest::addRow("adverb before verb") << u"adverb"_qs << int(Pool::Adverbs);
        QTest::addRow("adv.") << u"adv."_qs << int(Pool::Adverbs);
        QTest::addRow("adj.") << u"adj."_qs << int(Pool::Adjectives);
        QTest::addRow("名词") << u"名词"_qs << int(Pool::Nouns);
        QTest::addRow("形容词") << u"形容词"_qs << int(Pool::Adjectives);
        QTest::addRow("感叹词") << u"感叹词"_qs << int(Pool::Interjections);
        QTest::addRow("数词") << u"数词"_qs << int(Pool::Numerals);
        QTest::addRow("INFN") << u"INFN"_qs << int(Pool::Verbs);
        QTest::addRow("ADJF") << u"ADJF"_qs << int(Pool::Adjectives);
        QTest::addRow("ADJS") << u"ADJS"_qs << int(Pool::Adjectives);
        QTest::addRow("ADVB") << u"ADVB"_qs << int(Pool::Adverbs);
        QTest::addRow("NPRO") << u"NPRO"_qs << int(Pool::Pronouns);
        QTest::addRow("NUMR") << u"NUMR"_qs << int(Pool::Numerals);
        QTest::addRow("PREP") << u"PREP"_qs << int(Pool::Prepositions);
        QTest::addRow("CONJ") << u"CONJ"_qs << int(Pool::Conjunctions);
        QTest::addRow("INTJ") << u"INTJ"_qs << int(Pool::Interjections);
        QTest::addRow("PRCL") << u"PRCL"_qs << int(Pool::Particles);
        // From here on nothing matches, and the result is an empty list.
        QTest::addRow("prtf") << u"prtf"_qs << -1;
        QTest::addRow("grnd") << u"GRND"_qs << -1;
        QTest::addRow("comp") << u"COMP"_qs << -1;
        QTest::addRow("empty") << QString() << -1;
        QTest::addRow("spaces only") << u"   "_qs << -1;
    }
    void selection()
    {
        QFETCH(QString, label);
        QFETCH(int, pool);
        QStringList found = PosClassifiedDistractorPool::getPoolByPartOfSpeech(label);
        QCOMPARE(found, pool < 0 ? QStringList() : PosClassifiedDistractorPool::pool(Pool(pool)));
        if (pool >= 0) {
            // A copy: changing it leaves the pool alone.
            found.clear();
            QVERIFY(!PosClassifiedDistractorPool::pool(Pool(pool)).isEmpty());
        }
        // Uses the overload without a generator. Even the smallest pool holds 25 texts, so an
        // empty result for 5 can only mean that no pool was found.
        QCOMPARE(PosClassifiedDistractorPool::getRandomDistractors(5, QString(), label).isEmpty(), pool < 0);
    }

    // The expected number is the smaller of the count asked for and the pool without the excluded
    // text. The particles hold 25 texts: asking for 100 without 的 gives 24, and asking for 30
    // without a text that is not there gives 25.
    void randomDistractors_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("excluded");
        QTest::addColumn<int>("expected");
        QTest::addRow("a few nouns") << u"n."_qs << 5 << u"学生"_qs << 5;
        QTest::addRow("more than the pool: all of it less the excluded") << u"prcl"_qs << 100 << u"的"_qs << 24;
        QTest::addRow("half the pool") << u"prcl"_qs << 13 << u"的"_qs << 13;
        QTest::addRow("an excluded text not in the pool") << u"prcl"_qs << 30 << u"学生"_qs << 25;
        QTest::addRow("none asked") << u"n."_qs << 0 << QString() << 0;
        QTest::addRow("no pool") << u"prtf"_qs << 5 << QString() << 0;
    }
    void randomDistractors()
    {
        QFETCH(QString, label);
        QFETCH(int, count);
        QFETCH(QString, excluded);
        QFETCH(int, expected);
        const QStringList pool = PosClassifiedDistractorPool::getPoolByPartOfSpeech(label);
        // Gathers each draw as one joined text. Where more than one text is expected, the 20 seeds
        // must give at least two different results; a draw of none is the same every time.
        QSet<QString> orders;
        for (quint32 seed = 1; seed <= 20; ++seed) {
            // A fixed seed makes each draw repeatable, so a failure comes back on the next run.
            QRandomGenerator random(seed);
            const QStringList picked = PosClassifiedDistractorPool::getRandomDistractors(count, excluded, label, random);
            // Asking for too many texts shortens the result; it is never filled up with repeats or
            // the excluded text, as the next checks confirm.
            QCOMPARE(picked.size(), expected);
            QCOMPARE(QSet<QString>(picked.begin(), picked.end()).size(), expected);
            // Holds for the rows with a null exclusion too, because contents allows no empty text
            // in a pool.
            QVERIFY(!picked.contains(excluded));
            for (const QString &text : picked)
                QVERIFY(pool.contains(text));
            orders.insert(picked.join(u'|'));
        }
        // Shuffled: different seeds give different orders.
        if (expected > 1)
            QVERIFY(orders.size() > 1);
    }
};
QY_REGISTER_TEST(TestDistractorPools);

#include "tst_distractor_pools.moc"
