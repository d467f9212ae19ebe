/*
 * Checks how dictionary records are read from the server's JSON and written back. The tests feed
 * small JSON texts to the fromJson() functions and look at three things: what missing, null and
 * empty members turn into, which wrong kinds make the reading fail, and whether toJson() gives a
 * form that reads back to an equal record. TestDictionaryRecords covers entries, search results
 * and the response envelope. TestCaseRelationRecords covers case relations, whose reader accepts
 * several shapes and is more lenient with single broken items.
 */
#include "domain/dictionary/case_relation_models.h"
#include "domain/dictionary/dictionary_data.h"
#include "domain/dictionary/dictionary_search.h"
#include "test_support.h"

#include <QTest>

namespace {
Json parse(const char *text)
{
    return Json::parse(text);
}

// An entry with every member set, in the server's own form.
const char *fullEntry = R"({
  "id": 17, "type": "word", "query": "дом", "original_form": "дом", "russian": "дом", "translation": "房子",
  "pronunciation": {"transcription": "[dom]"},
  "grammar": {"part_of_speech": "名词", "gender": "阳性", "case": "主格", "tense": null,
              "inflections": ["дома", "дому"]},
  "usage": {"examples": [{"russian": "Мой дом.", "chinese": "我的家。"}], "expressions": [],
            "contexts": [{"russian": "дома", "chinese": ""}]},
  "related_words": {"synonyms": ["жилище"], "antonyms": [], "word_family": ["домашний", "домик"]},
  "etymology": "古斯拉夫语", "cultural_notes": "",
  "ai_explanation": {"detailed_meaning": "住所", "usage_guide": "常用", "learning_tips": "", "common_mistakes": "x"},
  "sentence_analysis": {"direct_translation": "a", "grammar_analysis": "b", "structure": "c",
                        "idioms_explained": ["d"]},
  "tables": [{"title": "变格", "rows": [["主格", "дом"], ["属格", "дома"]]}, {"title": "空"}]
})";
} // namespace

// The entry and search records: defaults, kinds and round trips.
class TestDictionaryRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Sparse entries matter as much as the full one: a member that was absent must not come back
    // as an empty one, nor the reverse.
    void roundTrip_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addRow("every member") << QByteArray(fullEntry);
        QTest::addRow("query and translation only") << QByteArray(R"({"query":"дом","translation":"房子"})");
        // An empty text, list or object is a value of its own here and must not turn into null on
        // the way.
        QTest::addRow("empty texts and lists stay") << QByteArray(
            R"({"russian":"","etymology":"","usage":{},"related_words":{},"grammar":{"inflections":[]},"tables":[]})");
        QTest::addRow("id without russian") << QByteArray(R"({"id":3,"original_form":"идти"})");
    }
    void roundTrip()
    {
        QFETCH(QByteArray, json);
        const Result<DictionaryData> first = DictionaryData::fromJson(Json::parse(json.toStdString()));
        QVERIFY2(first, qPrintable(first.error()));
        const Result<DictionaryData> second = DictionaryData::fromJson(first->toJson());
        QVERIFY2(second, qPrintable(second.error()));
        // Equal records show that toJson() wrote all that was read. A member that fromJson()
        // ignores would be missing on both sides and go unnoticed here, which is why
        // fullEntryDecodes() checks single values.
        QVERIFY(*second == *first);
        QCOMPARE(second->toJson().dump(), first->toJson().dump());
    }

    void fullEntryDecodes()
    {
        const Result<DictionaryData> entry = DictionaryData::fromJson(parse(fullEntry));
        QVERIFY(entry);
        QCOMPARE(entry->id, std::optional<qint64>(17));
        // The round brackets keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(entry->grammar.inflections, std::optional<QStringList>({u"дома"_qs, u"дому"_qs}));
        // The JSON null for tense reads as absent, whereas the empty cultural_notes below reads as
        // a present, empty text.
        QVERIFY(!entry->grammar.tense);
        QCOMPARE(entry->usage->contexts.size(), 1);
        QCOMPARE(entry->relatedWords->wordFamily, QStringList({u"домашний"_qs, u"домик"_qs}));
        QCOMPARE(entry->culturalNotes, std::optional<QString>(QString()));
        QCOMPARE(entry->tables->size(), 2);
        QCOMPARE(entry->tables->at(0).rows, QList<QStringList>({{u"主格"_qs, u"дом"_qs}, {u"属格"_qs, u"дома"_qs}}));
        // The second table has a title but no "rows" member, which gives an empty list and not an
        // error.
        QVERIFY(entry->tables->at(1).rows.isEmpty());
        QCOMPARE(entry->sentenceAnalysis->idiomsExplained, QStringList{u"d"_qs});
    }

    // Two kinds of default: plain texts become empty, optional members stay unset. Readers of the
    // record can thus tell "not sent" from "sent empty" for the optional ones only.
    void minimalEntryDefaults()
    {
        const Result<DictionaryData> entry = DictionaryData::fromJson(parse(R"({"query":"дом","translation":"房子"})"));
        QVERIFY(entry);
        QCOMPARE(entry->type, QString());
        QCOMPARE(entry->originalForm, QString());
        QCOMPARE(entry->pronunciation.transcription, QString());
        QVERIFY(entry->grammar == Grammar());
        QVERIFY(!entry->id && !entry->russian && !entry->usage && !entry->relatedWords && !entry->aiExplanation
                && !entry->sentenceAnalysis && !entry->tables && !entry->etymology && !entry->culturalNotes);
        QCOMPARE(entry->russianWord(), QString());
        // Absent members are null, "id" and "russian" are left out.
        QCOMPARE(entry->toJson().dump(),
                 R"({"type":"","query":"дом","original_form":"","translation":"房子","pronunciation":{"transcription":""},)"
                 R"("grammar":{"part_of_speech":null,"gender":null,"case":null,"tense":null,"inflections":null},)"
                 R"("usage":null,"related_words":null,"etymology":null,"cultural_notes":null,"ai_explanation":null,)"
                 R"("sentence_analysis":null,"tables":null})");
    }

    // Null is accepted anywhere a member may be missing. A value of the wrong kind makes the whole
    // entry fail, however deep it sits, instead of being converted or skipped.
    void kinds_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("accepted");
        QTest::addRow("nulls are defaults") << QByteArray(R"({"query":null,"usage":null,"grammar":null,"tables":null})") << true;
        QTest::addRow("id as text") << QByteArray(R"({"id":"17"})") << false;
        QTest::addRow("translation as number") << QByteArray(R"({"translation":5})") << false;
        // One number among the texts is enough: the valid "a" before it does not save the list.
        QTest::addRow("inflection that is a number") << QByteArray(R"({"grammar":{"inflections":["a",2]}})") << false;
        QTest::addRow("grammar as text") << QByteArray(R"({"grammar":"名词"})") << false;
        QTest::addRow("usage as list") << QByteArray(R"({"usage":[]})") << false;
        QTest::addRow("example that is a text") << QByteArray(R"({"usage":{"examples":["Мой дом."]}})") << false;
        QTest::addRow("synonyms as text") << QByteArray(R"({"related_words":{"synonyms":"жилище"}})") << false;
        QTest::addRow("table row of numbers") << QByteArray(R"({"tables":[{"rows":[[1,2]]}]})") << false;
        QTest::addRow("table rows as text") << QByteArray(R"({"tables":[{"rows":"a"}]})") << false;
        QTest::addRow("not an object") << QByteArray(R"(["дом"])") << false;
    }
    void kinds()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, accepted);
        QCOMPARE(DictionaryData::fromJson(Json::parse(json.toStdString())).ok(), accepted);
    }

    void nestedReadings()
    {
        const auto usage = Usage::fromJson(parse(R"({"examples":[{"russian":"Я дома."}]})"));
        // The missing "chinese" becomes an empty text, and the example itself stays.
        QCOMPARE(usage->examples, QList<Example>({Example{u"Я дома."_qs, QString()}}));
        QVERIFY(usage->expressions.isEmpty() && usage->contexts.isEmpty());

        // One filled list out of three is enough for true; an object without any of them gives
        // false.
        QVERIFY(RelatedWords::fromJson(parse(R"({"synonyms":["жилище"]})"))->hasAnyWords());
        QVERIFY(!RelatedWords::fromJson(parse(R"({})"))->hasAnyWords());

        const auto grammar = Grammar::fromJson(parse(R"({"gender":"阳性"})"));
        QVERIFY(!grammar->inflections); // missing is absent, not empty
    }

    // The original form steps in when "russian" is empty as well as when it is absent.
    void russianWord_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("russianWord");
        QTest::addRow("russian set") << QByteArray(R"({"russian":"дом","original_form":"дома"})") << u"дом"_qs;
        QTest::addRow("russian empty") << QByteArray(R"({"russian":"","original_form":"дома"})") << u"дома"_qs;
        QTest::addRow("russian absent") << QByteArray(R"({"original_form":"дома"})") << u"дома"_qs;
    }
    void russianWord()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, russianWord);
        QCOMPARE(DictionaryData::fromJson(Json::parse(json.toStdString()))->russianWord(), russianWord);
    }

    void searchResult()
    {
        const auto result = DictionarySearchResult::fromJson(
            parse(R"({"results":[{"query":"дом","translation":"房子"}],"total_count":1,"has_more":false})"));
        QVERIFY(result);
        QCOMPARE(result->results.size(), 1);
        QCOMPARE(result->results.first().query, u"дом"_qs);
        // Both failures are total: a count sent as text, or one bad entry in the list, rejects the
        // whole search result.
        QVERIFY(!DictionarySearchResult::fromJson(parse(R"({"results":[],"total_count":"1"})")));
        QVERIFY(!DictionarySearchResult::fromJson(parse(R"({"results":[{"translation":1}]})")));

        // The extra brackets are needed because the preprocessor would otherwise split the
        // arguments at the comma inside the braces.
        QCOMPARE((DictionarySearchRequest{u"书"_qs, true}.toJson().dump()), R"({"keyword":"书","chinese":true})");
    }

    // For a Chinese query the title is the "russian" text and the subtitle is the query. The
    // translation "house" differs from both, so the row would fail if it were shown. Other queries
    // have the translation as subtitle.
    void searchItemDisplay_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("text");
        QTest::addRow("Chinese query with russian") << QByteArray(R"({"queryWord":"房子","translation":"house","russian":"дом","isChinese":true,"partOfSpeech":"名词"})")
                                                    << u"дом"_qs << u"房子"_qs
                                                    << u"SearchResultItem(displayTitle: дом, displaySubtitle: 房子, partOfSpeech: 名词, isChinese: true)"_qs;
        // With an empty "russian" the title falls back to the query, so title and subtitle are the
        // same.
        QTest::addRow("Chinese query, russian empty") << QByteArray(R"({"queryWord":"房子","translation":"house","russian":"","isChinese":true})")
                                                      << u"房子"_qs << u"房子"_qs
                                                      << u"SearchResultItem(displayTitle: 房子, displaySubtitle: 房子, partOfSpeech: null, isChinese: true)"_qs;
        // "isChinese" is missing and reads as false, which selects the translation as the
        // subtitle.
        QTest::addRow("Ruzezon query") << QByteArray(R"({"queryWord":"дом","translation":"房子","russian":"дом"})")
                                       << u"дом"_qs << u"房子"_qs
                                       << u"SearchResultItem(displayTitle: дом, displaySubtitle: 房子, partOfSpeech: null, isChinese: false)"_qs;
    }
    void searchItemDisplay()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, title);
        QFETCH(QString, subtitle);
        QFETCH(QString, text);
        const Result<SearchResultItem> item = SearchResultItem::fromJson(Json::parse(json.toStdString()));
        QVERIFY(item);
        QCOMPARE(item->displayTitle(), title);
        QCOMPARE(item->displaySubtitle(), subtitle);
        // The text form writes an absent part of speech as the word null.
        QCOMPARE(item->toString(), text);
        QVERIFY(*SearchResultItem::fromJson(item->toJson()) == *item);
    }

    // Unlike a dictionary entry, a search item writes all its members, with null for the unset
    // ones, "id" and "russian" included.
    void searchItemJson()
    {
        const auto item = SearchResultItem::fromJson(parse(R"({"queryWord":"дом"})"));
        QCOMPARE(item->toJson().dump(),
                 R"({"id":null,"queryWord":"дом","translation":"","partOfSpeech":null,"pronunciation":null,)"
                 R"("originalForm":null,"russian":null,"isChinese":false,"isSpellSuggestion":false})");
        // Neither a text in place of a boolean nor a fraction in place of a whole number is
        // converted; each makes the item fail.
        QVERIFY(!SearchResultItem::fromJson(parse(R"({"isChinese":"true"})")));
        QVERIFY(!SearchResultItem::fromJson(parse(R"({"id":1.5})")));
    }

    void dictionaryEnvelope()
    {
        // The decoder ignores its input and returns how often it has been called, so the tests can
        // see whether and how often the envelope used it.
        int decoded = 0;
        const auto decode = [&](const Json &) -> Result<int> { return ++decoded; };
        const auto noData = DictionaryApiResponse<int>::fromJson(parse(R"({"success":true,"code":2000})"), decode);
        QVERIFY(noData);
        QVERIFY(noData->success);
        QCOMPARE(noData->code, 2000);
        QVERIFY(!noData->data);
        // Without a "data" member the decoder must not run at all; the envelope is still valid and
        // its data is unset.
        QCOMPARE(decoded, 0);

        // An empty object does count as data. The decoder runs for the first time, so the value is
        // 1. "success" is missing and reads as false, even with code 2000: it is not derived from
        // the code.
        const auto withData = DictionaryApiResponse<int>::fromJson(parse(R"({"code":2000,"data":{}})"), decode);
        QCOMPARE(withData->data, std::optional<int>(1));
        QVERIFY(!withData->success);
        // A bad kind in the envelope's own members fails the reading before any question of data
        // arises.
        QVERIFY(!DictionaryApiResponse<int>::fromJson(parse(R"({"code":"2000"})"), decode));
        QVERIFY(!DictionaryApiResponse<int>::fromJson(parse(R"({"message":1})"), decode));
    }
};

// The case relations of a verb in each of the server's shapes.
class TestCaseRelationRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shapes_data()
    {
        QTest::addColumn<QByteArray>("json");
        // The second relation spells its key in snake case and has no examples, so each shape
        // below also tests both spellings and the empty default.
        const QByteArray relations = R"([{"caseDescription":"+ 第三格","meaning":"帮助某人",
            "examples":[{"russianExample":"Помогать другу.","chineseTranslation":"帮助朋友。"}]},
            {"case_description":"+ 第五格","meaning":"管理"}])";
        QTest::addRow("bare list") << relations;
        QTest::addRow("under caseRelations") << R"({"caseRelations":)" + relations + "}";
        QTest::addRow("under data") << R"({"data":)" + relations + "}";
        QTest::addRow("under relations") << R"({"relations":)" + relations + "}";
        // A null under the first key does not end the search for the list; the next key is tried.
        QTest::addRow("caseRelations null, then data") << R"({"caseRelations":null,"data":)" + relations + "}";
    }
    void shapes()
    {
        QFETCH(QByteArray, json);
        const Result<CaseRelationResult> result = CaseRelationResult::fromJson(Json::parse(json.toStdString()));
        QVERIFY2(result, qPrintable(result.error()));
        // One expectation for all rows: the shape around the list must leave no trace in the
        // result.
        const CaseRelationResult expected{{
            CaseRelation{u"+ 第三格"_qs, u"帮助某人"_qs, {CaseRelationExample{u"Помогать другу."_qs, u"帮助朋友。"_qs}}},
            CaseRelation{u"+ 第五格"_qs, u"管理"_qs, {}},
        }};
        QVERIFY(*result == expected);
        // Whatever shape toJson() writes, fromJson() has to be able to read it again.
        QVERIFY(*CaseRelationResult::fromJson(result->toJson()) == expected);
    }

    // Each expected relation is one string so that a row stays readable. "A||r>c" means
    // description A, no meaning, and one example with r and c.
    void readings_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QStringList>("relations"); // "description|meaning|russian>chinese;..."
        // Input that holds no list at all counts as "no relations" and not as an error.
        QTest::addRow("a number") << QByteArray("5") << QStringList{};
        QTest::addRow("an object without a list") << QByteArray(R"({"other":[]})") << QStringList{};
        // Without an "examples" list, example texts placed directly on the relation become its
        // single example.
        QTest::addRow("the relation is its example")
            << QByteArray(R"([{"caseDescription":"A","meaning":"m","russianExample":"r","chineseTranslation":"c"}])")
            << QStringList{"A|m|r>c"};
        QTest::addRow("text and translate")
            << QByteArray(R"([{"caseDescription":"A","examples":[{"text":"r","translate":"c"}]}])")
            << QStringList{"A||r>c"};
        // "russianExample" is null and is passed over, so "russian" gives r1 before "text" is
        // looked at. In the same way "chinese" gives c1 ahead of "translation".
        QTest::addRow("first key with a value wins")
            << QByteArray(R"([{"examples":[{"russianExample":null,"russian":"r1","text":"r2","chinese":"c1","translation":"c2"}]}])")
            << QStringList{"||r1>c1"};
        // The bad example costs its own relation, A, while B after it is still read.
        QTest::addRow("examples holding a text drop the relation")
            << QByteArray(R"([{"caseDescription":"A","examples":["r"]},{"caseDescription":"B"}])") << QStringList{"B||"};
        // The number and the bare "x" drop their items. "examples" holding a text instead of a
        // list is milder: the relation stays, without examples.
        QTest::addRow("a number where a text goes drops the relation")
            << QByteArray(R"([{"caseDescription":1},"x",{"meaning":"m","examples":"none"}])") << QStringList{"|m|"};
    }
    void readings()
    {
        QFETCH(QByteArray, json);
        QFETCH(QStringList, relations);
        const Result<CaseRelationResult> result = CaseRelationResult::fromJson(Json::parse(json.toStdString()));
        // Dropped relations do not make the result fail, so success is expected in all rows and
        // the difference shows in the list alone.
        QVERIFY(result);
        QStringList shown;
        // Puts each relation into the notation of the data rows, with several examples joined by
        // semicolons, so that a failure prints readable text.
        for (const CaseRelation &relation : result->caseRelations) {
            QStringList examples;
            for (const CaseRelationExample &example : relation.examples)
                examples << example.russian + u'>' + example.chinese;
            shown << relation.caseDescription + u'|' + relation.meaning + u'|' + examples.join(u';');
        }
        QCOMPARE(shown, relations);
    }

    // The limit of the leniency above: a known key that holds something other than a list or null
    // is an error, whereas an unknown key such as "other" just gives an empty result.
    void listOfAnotherKindFails()
    {
        QVERIFY(!CaseRelationResult::fromJson(parse(R"({"caseRelations":{"a":1}})")));
        QVERIFY(!CaseRelationResult::fromJson(parse(R"({"data":"none"})")));
    }
};

QY_REGISTER_TEST(TestDictionaryRecords);
QY_REGISTER_TEST(TestCaseRelationRecords);
#include "tst_dictionary_records.moc"
