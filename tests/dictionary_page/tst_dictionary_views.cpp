/*
 * Checks the rules that turn a dictionary entry into what the user sees: which cards appear and in
 * what order, and how texts become bullets, tappable runs, links, tag colours and parts of speech.
 * Apart from the link test, each test is a pair: the _data method fills a table and the method of
 * the same name runs once per row. The functions are called directly with plain values, so no
 * page, server or registry is set up.
 */
#include "domain/dictionary/dictionary_result_cards.h"
#include "domain/dictionary/dictionary_text_rules.h"
#include "test_support.h"

#include <QTest>
#include <QUrl>

using namespace DictionaryTextRules;
using Card = DictionaryResultCards::Card;

// Test columns pass their values through Qt's meta-type system, which this opens to a list of
// cards. The macro has to stand at global scope, ahead of the first addColumn that uses the type.
Q_DECLARE_METATYPE(QList<DictionaryResultCards::Card>)

// Which cards an entry shows, and the texts the cards are made of.
class TestDictionaryCards : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void visibility_data()
    {
        QTest::addColumn<DictionaryData>("entry");
        QTest::addColumn<QList<Card>>("cards");

        DictionaryData chinese;
        chinese.query = u"房子"_qs;
        chinese.type = u"word"_qs;
        QTest::addRow("Chinese headword: the main card") << chinese << QList<Card>{Card::Main};

        // The query is now in the other script, but originalForm is still empty, so the entry gets
        // no more than the main card.
        DictionaryData queryOnly = chinese;
        queryOnly.query = u"дом"_qs;
        QTest::addRow("a Ruzezon query without a word") << queryOnly << QList<Card>{Card::Main};

        DictionaryData caseOnly = chinese;
        caseOnly.grammar.grammaticalCase = u"主格"_qs;
        QTest::addRow("one grammar field") << caseOnly << QList<Card>{Card::Main, Card::Grammar};

        // Being set is not enough for every optional part: relatedWords, sentenceAnalysis and
        // etymology are present but empty, and their cards are missing below. An empty
        // aiExplanation does bring its card. In usage the first and third lists have an item,
        // which gives Examples and Contexts; the empty middle one gives no Expressions.
        DictionaryData word = chinese;
        word.originalForm = u"дом"_qs;
        word.usage = Usage{{Example{}}, {}, {Example{}}};
        word.relatedWords = RelatedWords{};
        word.sentenceAnalysis = SentenceAnalysis{};
        word.etymology = QString();
        word.culturalNotes = u"注"_qs;
        word.aiExplanation = AIExplanation{};
        QTest::addRow("a Ruzezon word")
            << word << QList<Card>{Card::Main, Card::CaseRelation, Card::Morphology, Card::Examples, Card::Contexts,
                                   Card::Cultural, Card::Explanation};

        // The copy keeps the word, the empty sentence analysis and the cultural notes. The
        // sentence type is what brings the Sentence card, usage now fills just its middle list, so
        // Expressions replaces Examples and Contexts, and the reset explanation takes its card
        // away.
        DictionaryData sentence = word;
        sentence.type = u"sentence"_qs;
        sentence.usage = Usage{{}, {Example{}}, {}};
        sentence.relatedWords = RelatedWords{{}, {u"新"_qs}, {}};
        sentence.etymology = u"源"_qs;
        sentence.aiExplanation.reset();
        QTest::addRow("a sentence")
            << sentence << QList<Card>{Card::Main, Card::CaseRelation, Card::Morphology, Card::Expressions,
                                       Card::Sentence, Card::Related, Card::Etymology, Card::Cultural};
    }
    void visibility()
    {
        QFETCH(DictionaryData, entry);
        QFETCH(QList<Card>, cards);
        QCOMPARE(DictionaryResultCards::visibleCards(entry), cards);
    }

    void bullets_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("bullets");
        // The full stop, carriage return and line feed stand side by side before the fourth item,
        // and they must not leave empty bullets between the third and the fourth.
        QTest::addRow("every separator") << u"第一；第二;第三。\r\n第四"_qs
                                         << QStringList{u"第一"_qs, u"第二"_qs, u"第三"_qs, u"第四"_qs};
        QTest::addRow("runs and spaces") << u"  甲 。。；\n\n 乙 "_qs << QStringList{u"甲"_qs, u"乙"_qs};
        QTest::addRow("nothing but separators") << u"。；\r"_qs << QStringList();
        QTest::addRow("commas stay") << u"一，二"_qs << QStringList{u"一，二"_qs};
    }
    void bullets()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, bullets);
        QCOMPARE(splitToBullets(text), bullets);
    }

    void tappableRuns_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("runs"); // "R:" Ruzezon, "C:" Chinese, "P:" plain
        QTest::addRow("mixed line") << u"Я люблю 中文!"_qs
                                    << QStringList{u"R:Я"_qs, u"P: "_qs, u"R:люблю"_qs, u"P: "_qs, u"C:中文"_qs, u"P:!"_qs};
        // A combining stress mark belongs to a run when it follows a letter of that run. After a
        // space it has no word to join and becomes a plain span of its own.
        QTest::addRow("stress stays in its word") << u"ма\u0301ма \u0301"_qs
                                                  << QStringList{u"R:ма\u0301ма"_qs, u"P: "_qs, u"P:\u0301"_qs};
        // Plain characters are not merged: the digit and the Latin letter come out as two spans,
        // while neighbouring letters of a word form one.
        QTest::addRow("hyphen, digits, Latin") << u"кто-то 2a"_qs
                                               << QStringList{u"R:кто"_qs, u"P:-"_qs, u"R:то"_qs, u"P: "_qs, u"P:2"_qs, u"P:a"_qs};
        QTest::addRow("other Cyrillic is plain") << u"її"_qs << QStringList{u"P:ї"_qs, u"P:ї"_qs};
    }
    void tappableRuns()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, runs);
        QStringList seen;
        // The span kind is used as an index into "PRC", so the enum values must stay 0 for plain,
        // 1 for Ruzezon and 2 for Chinese. Reordering them changes the prefixes and fails the
        // rows.
        for (const TextSpan &span : clickableSpans(text))
            seen.append(QString(QChar(u"PRC"[span.kind])) + u':' + span.text);
        QCOMPARE(seen, runs);
    }

    // The link of a stressed word looks the word up without its mark.
    void stressedLinkLooksUpBareWord()
    {
        const QString html = clickableHtml(u"го\u0301род"_qs, u"#000000"_qs, u"#111111"_qs);
        // The target is percent-encoded UTF-8, so г appears as %D0%B3. The result is pure ASCII,
        // which is why fromLatin1 loses nothing.
        QVERIFY2(html.contains(u"href=\"word:" + QString::fromLatin1(QUrl::toPercentEncoding(u"город"_qs)) + u'"'),
                 qPrintable(html));
        // One link means the mark did not split the word into го and род; the visible text still
        // carries it.
        QCOMPARE(html.count(u"<a "_qs), 1);
        QVERIFY(html.contains(u">го\u0301род</a>"_qs));
    }

    void tagColours_data()
    {
        QTest::addColumn<QString>("partOfSpeech");
        QTest::addColumn<QString>("colour");
        QTest::addRow("名词") << u"名词"_qs << "#4CAF50";
        QTest::addRow("阴性名词") << u"阴性名词"_qs << "#4CAF50";
        QTest::addRow("n.") << u"n."_qs << "#4CAF50";
        QTest::addRow("动词") << u"动词"_qs << "#F44336";
        QTest::addRow("vt.") << u"vt."_qs << "#F44336";
        QTest::addRow("形容词") << u"形容词"_qs << "#2196F3";
        QTest::addRow("adj") << u"adj"_qs << "#2196F3";
        QTest::addRow("副词") << u"副词"_qs << "#FF9800";
        // This label has a v in it, as "vt." does, so the adverb has to be told apart from the
        // verb abbreviations.
        QTest::addRow("adv is no verb") << u"adv"_qs << "#FF9800";
        // It ends in the same "n." that makes a noun two groups above, yet it must get the grey of
        // unmatched labels.
        QTest::addRow("pron.") << u"pron."_qs << "#9E9E9E";
        QTest::addRow("连词") << u"连词"_qs << "#9E9E9E";
        QTest::addRow("empty") << QString() << "#9E9E9E";
    }
    void tagColours()
    {
        QFETCH(QString, partOfSpeech);
        QFETCH(QString, colour);
        QCOMPARE(posTagColor(partOfSpeech), colour);
    }

    void verbTest_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("verb");
        QTest::addRow("verb") << u"Verb"_qs << true;
        QTest::addRow("动词") << u"及物动词"_qs << true;
        // The test looks for the text inside the label, so an adverb passes as well. Code that
        // needs the difference has to rule out adverbs itself.
        QTest::addRow("adverb holds verb") << u"adverb"_qs << true;
        QTest::addRow("noun") << u"noun"_qs << false;
        QTest::addRow("empty") << QString() << false;
        QTest::addRow("INFN") << u"INFN"_qs << true;
    }
    void verbTest()
    {
        QFETCH(QString, text);
        QFETCH(bool, verb);
        QCOMPARE(isVerb(text), verb);
    }

    void morphologyTags_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("partOfSpeech");
        QTest::addRow("VERB") << u"VERB"_qs << u"verb"_qs;
        QTest::addRow("infn") << u"infn"_qs << u"verb"_qs;
        QTest::addRow("NPRO") << u"NPRO"_qs << u"noun"_qs;
        QTest::addRow("ADJS") << u"ADJS"_qs << u"adjective"_qs;
        // A tag that matches no rule comes back unchanged, here PRCL, although it starts with the
        // same two letters as PRO.
        QTest::addRow("PRCL holds no PRO") << u"PRCL"_qs << u"PRCL"_qs;
        QTest::addRow("ADVB") << u"ADVB"_qs << u"adverb"_qs;
    }
    void morphologyTags()
    {
        QFETCH(QString, tag);
        QFETCH(QString, partOfSpeech);
        QCOMPARE(convertMorphologyPosToPartOfSpeech(tag), partOfSpeech);
    }
};

QY_REGISTER_TEST(TestDictionaryCards);
#include "tst_dictionary_views.moc"
