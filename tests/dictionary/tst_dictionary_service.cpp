/*
 * Runs word look-ups, list searches and case-relation queries against a fake HTTP server, checking
 * both the returned value and the request body the server recorded. A server test sets a canned
 * reply for a path, builds a DictionaryService on the fake's client, blocks on the returned task
 * with QCoro::waitFor, then compares. Adapter tests skip the server and pass JSON straight to
 * DictionaryEntryAdapter. The three operations judge a reply differently: a look-up scans a list
 * whatever success says, the list search rejects an explicit false, and the case query needs
 * success true and code 2000. Expectations therefore don't carry over from one table to another.
 */
#include "fake_app_server.h"
#include "domain/dictionary/dictionary_entry_adapter.h"
#include "domain/dictionary/dictionary_service.h"
#include "test_support.h"

#include <QTest>

#include <QCoroTask>

namespace {
// Look-ups and list searches both post here, so one canned reply path serves two of the test
// classes.
const QString serviceSearchPath = QStringLiteral("/api/dictionary/search");
const QString serviceCasePath = QStringLiteral("/api/ai/case-relation");

using Reply = FakeHttpServer::Reply;

// A list item with its headword, translation and an id.
Json item(const QString &headword, int id)
{
    // The id is appended to the translation, so id 1 gives "译1". The text is never empty, which
    // matters because an item without a translation is not adapted.
    return Json{{"id", id}, {"queryWord", toStdString(headword)}, {"translation", "译" + std::to_string(id)}};
}

// The success envelope around a list of items. Code 2000 is the value that the result shape and
// the case query require.
Json listBody(const Json &items)
{
    return Json{{"success", true}, {"message", "ok"}, {"code", 2000}, {"data", items}};
}

// The content of a full entry, in the server's snake-case form.
const char *content = R"({
  "type": "word", "translation": "房子；家", "original_form": "дом", "russian": "дом",
  "pronunciation": {"transcription": "[dom]"},
  "grammar": {"part_of_speech": "名词", "gender": "阳性", "case": "主格",
              "inflections": [{"case": "属格", "form": "дома"}, "", {"form": "домом"}, null, 3]},
  "usage": {"examples": [{"russian": "Мой дом.", "chinese": "我的家。"}, "其他"],
            "expressions": [{"russian": "дом отдыха"}], "contexts": "none"},
  "related_words": {"synonyms": ["жилище"], "word_family": ["домик"]},
  "etymology": "古斯拉夫语",
  "ai_explanation": {"detailed_meaning": "住所", "learning_tips": "阳性名词"},
  "sentence_analysis": {"structure": "主谓", "idioms_explained": ["у себя дома"]}
})";

// What the result cards show for that content.
DictionaryData contentEntry()
{
    // Where the item and its content both have a value, the content's is expected: "房子；家" rather
    // than the item's "房子", and "名词" rather than "n.". The id and the query come from the item,
    // since the content has neither.
    DictionaryData entry;
    entry.id = 7;
    entry.type = u"word"_qs;
    entry.query = u"дом"_qs;
    entry.originalForm = u"дом"_qs;
    entry.russian = u"дом"_qs;
    entry.translation = u"房子；家"_qs;
    entry.pronunciation.transcription = u"[dom]"_qs;
    // The content has nothing for the fourth field, so it stays absent. The five inflections
    // become three: case and form are joined as "属格：дома", a form alone stays "домом", the number
    // 3 turns into text, and the empty string and null are dropped.
    entry.grammar = Grammar{u"名词"_qs, u"阳性"_qs, u"主格"_qs, std::nullopt,
                            QStringList{u"属格：дома"_qs, u"домом"_qs, u"3"_qs}};
    // A list element that isn't an object, here "其他", becomes an empty Example instead of being
    // dropped, so the list keeps its length of two. A missing "chinese" becomes an empty string,
    // and "contexts" given as text yields an empty list.
    entry.usage = Usage{{Example{u"Мой дом."_qs, u"我的家。"_qs}, Example()}, {Example{u"дом отдыха"_qs, QString()}}, {}};
    entry.relatedWords = RelatedWords{{u"жилище"_qs}, {}, {u"домик"_qs}};
    entry.etymology = u"古斯拉夫语"_qs;
    entry.aiExplanation = AIExplanation{u"住所"_qs, QString(), u"阳性名词"_qs, QString()};
    entry.sentenceAnalysis = SentenceAnalysis{QString(), QString(), u"主谓"_qs, {u"у себя дома"_qs}};
    return entry;
}

// The entry of a look-up of `word` answered with `reply`.
std::optional<DictionaryData> lookUp(FakeAppServer &fake, const QString &word, const Reply &reply)
{
    // The reply must be set before the query is sent. The service gets a raw client pointer owned
    // by the fake, so the fake has to outlive it; waitFor finishes the task before the local
    // service goes away.
    fake.server.setReply(serviceSearchPath, reply);
    DictionaryService service(fake.http.get());
    return QCoro::waitFor(service.queryDictionaryByWord(word));
}

// The item's translation and part of speech differ from those in the content, so a test can tell
// which source won. The pronunciation can't show this: "[[dom]]" is cleaned to "[dom]", the same
// text the content has.
Json contentItem(const Json &contentJson)
{
    return Json{{"id", 7},
                {"queryWord", "дом"},
                {"translation", "房子"},
                {"partOfSpeech", "n."},
                {"pronunciation", "[[dom]]"},
                {"contentJson", contentJson}};
}
} // namespace

// The entry a look-up shows: which item is chosen and how it is adapted.
class TestDictionaryEntry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs matching() once per row. The rows fix the order of choice: an exact headword,
    // else the last headword containing the word, else the first item that adapts. Values must be
    // streamed in the order and with the types of the columns.
    void matching_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QByteArray>("items");
        QTest::addColumn<int>("chosenId"); // 0: none
        // Item 3 also contains "дом" and comes later, yet it must not replace the exact item 2.
        QTest::addRow("exact match among домик, дом, дома")
            << u"дом"_qs << QByteArray(R"([{"id":1,"queryWord":"домик","translation":"a"},{"id":2,"queryWord":"дом","translation":"b"},{"id":3,"queryWord":"дома","translation":"c"}])") << 2;
        QTest::addRow("the last containing item: домик, домой")
            << u"дом"_qs << QByteArray(R"([{"id":1,"queryWord":"домик","translation":"a"},{"id":2,"queryWord":"домой","translation":"b"}])") << 2;
        // "house" is held as the fallback until "домик" turns up; being first gives it no priority
        // over a containing item.
        QTest::addRow("a containing item beats an earlier fallback")
            << u"дом"_qs << QByteArray(R"([{"id":1,"queryWord":"house","translation":"a"},{"id":2,"queryWord":"домик","translation":"b"}])") << 2;
        QTest::addRow("the first item when nothing contains it: стол, стул")
            << u"дом"_qs << QByteArray(R"([{"id":1,"queryWord":"стол","translation":"a"},{"id":2,"queryWord":"стул","translation":"b"}])") << 1;
        // Adapting comes before matching: item 1 equals the word but has no translation, so it is
        // out and the containing item 2 is taken.
        QTest::addRow("an exact item without translation is skipped")
            << u"дом"_qs << QByteArray(R"([{"id":1,"queryWord":"дом"},{"id":2,"queryWord":"домик","translation":"b"}])") << 2;
        // Neither "дома" nor "дом" contains "Дом" with a capital, so there is no match at all and
        // the first item is the fallback. Ignoring case would give 2.
        QTest::addRow("case matters")
            << u"Дом"_qs << QByteArray(R"([{"id":1,"queryWord":"дома","translation":"a"},{"id":2,"queryWord":"дом","translation":"b"}])") << 1;
        // Three ways to fail: an element that isn't an object, an id given as text, and a
        // translation given as a number. A bad element costs just itself, and the scan goes on to
        // item 3.
        QTest::addRow("items that do not adapt are skipped")
            << u"дом"_qs << QByteArray(R"(["дом",{"id":"1","queryWord":"дом","translation":"a"},{"id":2,"queryWord":"дом","translation":5},{"id":3,"queryWord":"дома","translation":"c"}])") << 3;
        // A headword without a translation and a translation without a headword both fail, so not
        // even a fallback is left.
        QTest::addRow("no item adapts")
            << u"дом"_qs << QByteArray(R"([{"queryWord":"дом"},{"translation":"a"}])") << 0;
        QTest::addRow("empty list") << u"дом"_qs << QByteArray("[]") << 0;
        // With the trailing space, "дом " neither equals nor is contained in a headword, so the
        // fallback is item 1. A trimmed comparison would pick item 2. The request still carries
        // the trimmed word.
        QTest::addRow("the word as given, not trimmed")
            << u"дом "_qs << QByteArray(R"([{"id":1,"queryWord":"домик","translation":"a"},{"id":2,"queryWord":"дом","translation":"b"}])") << 1;
    }
    void matching()
    {
        QFETCH(QString, word);
        QFETCH(QByteArray, items);
        QFETCH(int, chosenId);
        FakeAppServer fake;
        const auto entry = lookUp(fake, word, Reply::json(QByteArray::fromStdString(
                                                  listBody(Json::parse(items.toStdString())).dump())));
        // An entry without an id counts as -1, so it can't be mistaken for 0, which means no
        // entry.
        QCOMPARE(entry ? int(entry->id.value_or(-1)) : 0, chosenId);
        QCOMPARE(fake.lastBody(serviceSearchPath).dump(),
                 Json({{"keyword", toStdString(word.trimmed())}, {"chinese", false}}).dump());
    }

    // What the dictionary pages show, whether the content comes as an object or as its text.
    void contentAsObjectOrText_data()
    {
        QTest::addColumn<bool>("asText");
        QTest::addRow("object") << false;
        QTest::addRow("text") << true;
    }
    void contentAsObjectOrText()
    {
        QFETCH(bool, asText);
        const Json contentJson = Json::parse(content);
        FakeAppServer fake;
        // "домик" comes first and contains the word, so the exact item has to win before its
        // content is looked at. For the text row, the dumped content is wrapped again as a JSON
        // string value.
        const Json items = Json::array({item(u"домик"_qs, 1), contentItem(asText ? Json(contentJson.dump()) : contentJson)});
        const auto entry = lookUp(fake, u"дом"_qs, Reply::json(QByteArray::fromStdString(listBody(items).dump())));
        QVERIFY(entry);
        // Checked twice: through toJson, and below through the type's own comparison.
        QCOMPARE(entry->toJson().dump(), contentEntry().toJson().dump());
        QVERIFY(*entry == contentEntry());
    }

    // In each row the content gives no object to read, so the entry must be built from the item's
    // own fields instead of failing.
    void itemFieldsWithoutContent_data()
    {
        QTest::addColumn<QByteArray>("contentJson");
        // The inner quotes make this a valid JSON string whose text is not JSON. Without them,
        // Json::parse in the test itself would throw before the adapter is reached.
        QTest::addRow("not JSON") << QByteArray("\"{not json\"");
        QTest::addRow("text of a list") << QByteArray("\"[1,2]\"");
        QTest::addRow("empty text") << QByteArray("\"\"");
        // The object inside the list must not be picked up: the test expects the type "word", not
        // "sentence".
        QTest::addRow("a list") << QByteArray(R"([{"type":"sentence"}])");
        QTest::addRow("missing") << QByteArray("null");
    }
    void itemFieldsWithoutContent()
    {
        QFETCH(QByteArray, contentJson);
        Json raw = Json::parse(R"({"id":4,"queryWord":"дом","translation":"房子","partOfSpeech":"n.",
                                   "pronunciation":" [[dom]] 第12个音节 ","originalForm":"дом","russian":"дом"})");
        raw["contentJson"] = Json::parse(contentJson.toStdString());
        const auto entry = DictionaryEntryAdapter::adaptApiDataToModel(raw);
        QVERIFY(entry);
        // The item has no type either, so "word" is the default.
        QCOMPARE(entry->type, u"word"_qs);
        QCOMPARE(entry->translation, u"房子"_qs);
        // The syllable marker goes, the doubled brackets become single and the outer spaces are
        // trimmed: " [[dom]] 第12个音节 " ends as "[dom]".
        QCOMPARE(entry->pronunciation.transcription, u"[dom]"_qs);
        QCOMPARE(entry->grammar.partOfSpeech, std::optional<QString>(u"n."_qs));
        // An adapted entry carries an empty Usage, not an absent one. otherShapesAndFailures uses
        // this difference to recognise an entry that was not adapted.
        QVERIFY(entry->usage == Usage());
        QVERIFY(entry->relatedWords == RelatedWords());
        QVERIFY(!entry->aiExplanation && !entry->sentenceAnalysis && !entry->tables && !entry->grammar.inflections);
    }

    // Null and a wrong kind are treated differently: a null in the content counts as absent and
    // the next source is tried, while a list, text or number in the wrong place means no entry at
    // all.
    void adaptationFallbacks()
    {
        // No base form anywhere: the headword; content values of null fall through.
        const auto bare = DictionaryEntryAdapter::adaptApiDataToModel(Json::parse(
            R"({"queryWord":"идти","translation":"走","contentJson":{"translation":null,"pronunciation":{"transcription":null}}})"));
        QVERIFY(bare);
        QCOMPARE(bare->originalForm, u"идти"_qs);
        // The content's translation is null, so the item's "走" is used.
        QCOMPARE(bare->translation, u"走"_qs);
        QVERIFY(!bare->russian && !bare->id);
        // The content's transcription is null and the item has no pronunciation, so the text ends
        // up empty.
        QCOMPARE(bare->pronunciation.transcription, QString());

        // Values of the wrong kind fail the item.
        for (const char *wrong : {R"({"queryWord":"a","translation":"b","contentJson":{"usage":[]}})",
                                  R"({"queryWord":"a","translation":"b","contentJson":{"grammar":"名词"}})",
                                  R"({"queryWord":"a","translation":"b","contentJson":{"etymology":1}})",
                                  R"({"queryWord":"a","translation":"b","contentJson":{"pronunciation":"x"}})",
                                  R"({"queryWord":"a","translation":"b","contentJson":{"related_words":{"synonyms":[1]}}})"})
            QVERIFY2(!DictionaryEntryAdapter::adaptApiDataToModel(Json::parse(wrong)), wrong);
    }

    // A marker is 第, one or more digits, then 个音节. Cleaning removes markers, halves doubled
    // brackets and trims.
    void pronunciationCleaning_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("cleaned");
        QTest::addRow("doubled brackets, two-digit marker") << u" [[mə'lokə]] 第12个音节 "_qs << u"[mə'lokə]"_qs;
        // Removing a marker leaves no gap: "до" and "м" close up to "дом".
        QTest::addRow("markers between syllables") << u"до第1个音节м第2个音节"_qs << u"дом"_qs;
        QTest::addRow("a marker without digits stays") << u"第个音节"_qs << u"第个音节"_qs;
        // Brackets are reduced once, not until single ones remain: in "[[[", the first two become
        // one and the third stays, giving "[[".
        QTest::addRow("three brackets") << u"[[[a]]]"_qs << u"[[a]]"_qs;
    }
    void pronunciationCleaning()
    {
        QFETCH(QString, text);
        QFETCH(QString, cleaned);
        QCOMPARE(DictionaryEntryAdapter::cleanPronunciation(text), cleaned);
    }

    // Besides a plain list, data may be an object with "results". That shape is accepted with
    // success true and code 2000, while a plain list is scanned whatever those two say.
    void otherShapesAndFailures_data()
    {
        QTest::addColumn<Reply>("reply");
        QTest::addColumn<QString>("query"); // of the entry; empty: none
        // The look-up is for "дом", yet "домик" is expected: the first result is taken as it
        // stands, with no search for an exact match. The headword key here is "query", not
        // "queryWord".
        QTest::addRow("result shape with 2000")
            << Reply::json(R"({"success":true,"code":2000,"data":{"results":[{"query":"домик","translation":"小房子"},{"query":"дом"}],"total_count":2}})")
            << u"домик"_qs;
        QTest::addRow("result shape with another code")
            << Reply::json(R"({"success":true,"code":2001,"data":{"results":[{"query":"дом"}]}})") << QString();
        QTest::addRow("result shape, success false")
            << Reply::json(R"({"success":false,"code":2000,"data":{"results":[{"query":"дом"}]}})") << QString();
        QTest::addRow("result shape that does not decode")
            << Reply::json(R"({"success":true,"code":2000,"data":{"results":[],"total_count":"0"}})") << QString();
        QTest::addRow("success false with a list is still scanned")
            << Reply::json(R"({"success":false,"code":5000,"data":[{"queryWord":"дом","translation":"房子"}]})") << u"дом"_qs;
        // The code is not even a number here, and the list is still used.
        QTest::addRow("code as text with a list") << Reply::json(R"({"code":"x","data":[{"queryWord":"дом","translation":"房子"}]})") << u"дом"_qs;
        QTest::addRow("data missing") << Reply::json(R"({"success":true,"code":2000})") << QString();
        // The body alone would give an entry, so it is the HTTP status that rules it out.
        QTest::addRow("server error") << Reply::json(R"({"data":[{"queryWord":"дом","translation":"房子"}]})", 500) << QString();
        QTest::addRow("empty body") << Reply::json("") << QString();
        QTest::addRow("not JSON") << Reply{.body = "<html>", .contentType = "text/html"} << QString();
        QTest::addRow("connection cut") << Reply{.cutOff = true} << QString();
    }
    void otherShapesAndFailures()
    {
        QFETCH(Reply, reply);
        QFETCH(QString, query);
        FakeAppServer fake;
        const auto entry = lookUp(fake, u"дом"_qs, reply);
        // No entry is compared as an empty string, which is why an empty query column stands for
        // none.
        QCOMPARE(entry ? entry->query : QString(), query);
        if (entry && query == u"домик")
            QVERIFY(!entry->usage); // taken as decoded, not adapted
    }

    void chineseQueryIsMarked()
    {
        FakeAppServer fake;
        // The reply has neither success nor code, which a look-up over a plain list accepts.
        const auto entry = lookUp(fake, u" 房子 "_qs,
                                 Reply::json(R"({"data":[{"queryWord":"房子","translation":"house","russian":"дом"}]})"));
        // Compared as text, so the key order counts too. The spaces around the word are gone and
        // the flag is true for Chinese characters.
        QCOMPARE(fake.lastBody(serviceSearchPath).dump(), R"({"keyword":"房子","chinese":true})");
        QVERIFY(entry); // " 房子 " is contained in no headword: the fallback
        QCOMPARE(entry->russianWord(), u"дом"_qs);
    }
};

// The list of matches for the suggestions and the result list.
class TestDictionarySearchList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The list search is more lenient about items than a look-up, needing no translation, but
    // stricter about the envelope: an explicit success false empties the list. Every failure gives
    // an empty list, so callers can't tell it from no matches.
    void list_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<Reply>("reply");
        QTest::addColumn<QStringList>("items"); // "queryWord/isChinese"
        // The flag follows the keyword: "дом" is not Chinese, so the server's true is overridden,
        // and "домик", which has no flag, gets the same false.
        QTest::addRow("marked as the query, not as the server says")
            << u"дом"_qs << Reply::json(R"({"success":true,"data":[{"queryWord":"дом","isChinese":true},{"queryWord":"домик"}]})")
            << QStringList{"дом/false", "домик/false"};
        // A reply without a success field is accepted.
        QTest::addRow("Chinese query")
            << u"房子"_qs << Reply::json(R"({"data":[{"queryWord":"房子","russian":"дом"}]})") << QStringList{"房子/true"};
        QTest::addRow("bad elements are dropped")
            << u"дом"_qs << Reply::json(R"({"data":[1,{"queryWord":5},{"queryWord":"дом"},null]})") << QStringList{"дом/false"};
        QTest::addRow("success false")
            << u"дом"_qs << Reply::json(R"({"success":false,"message":"服务繁忙","data":[{"queryWord":"дом"}]})") << QStringList{};
        QTest::addRow("data missing") << u"дом"_qs << Reply::json(R"({"success":true})") << QStringList{};
        QTest::addRow("data not a list") << u"дом"_qs << Reply::json(R"({"data":{"queryWord":"дом"}})") << QStringList{};
        QTest::addRow("server error") << u"дом"_qs << Reply::json(R"({"data":[{"queryWord":"дом"}]})", 404) << QStringList{};
        QTest::addRow("empty body") << u"дом"_qs << Reply::json("") << QStringList{};
        QTest::addRow("connection cut") << u"дом"_qs << Reply{.cutOff = true} << QStringList{};
    }
    void list()
    {
        QFETCH(QString, keyword);
        QFETCH(Reply, reply);
        QFETCH(QStringList, items);
        FakeAppServer fake;
        fake.server.setReply(serviceSearchPath, reply);
        DictionaryService service(fake.http.get());
        // Two leading spaces are added, and the body check below expects the keyword without them,
        // so this covers trimming in every row.
        const QList<SearchResultItem> found = QCoro::waitFor(service.searchDictionaryList(u"  "_qs + keyword));
        QStringList shown;
        for (const SearchResultItem &item : found)
            shown << item.queryWord + (item.isChinese ? u"/true"_qs : u"/false"_qs);
        QCOMPARE(shown, items);
        QCOMPARE(fake.lastBody(serviceSearchPath)["keyword"].get<std::string>(), toStdString(keyword));
    }

    // Order and exact spelling both count. The call is static, so no server or service is needed.
    void popularQueries()
    {
        const QStringList expected{u"привет"_qs, u"спасибо"_qs, u"здравствуйте"_qs, u"до свидания"_qs, u"извините"_qs,
                                   u"пожалуйста"_qs, u"хорошо"_qs, u"медведь"_qs, u"любовь"_qs, u"друзьями"_qs};
        QCOMPARE(DictionaryService::getPopularQueries(), expected);
    }
};

// A verb's case relations over the server.
class TestCaseRelationQuery : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The count separates two outcomes: 0 is a result with an empty list, -1 is no result at all.
    void query_data()
    {
        QTest::addColumn<Reply>("reply");
        QTest::addColumn<int>("relations"); // -1: absent
        // The bodies are glued together around this list, so each opening literal leaves its
        // braces open and the last piece closes them: one for a plain list, two under
        // caseRelations.
        const QByteArray list = R"([{"caseDescription":"+ 第三格","examples":[{"russian":"Помогать другу.","chinese":"帮助朋友。"}]}])";
        QTest::addRow("data as a list") << Reply::json(R"({"success":true,"code":2000,"data":)" + list + "}") << 1;
        QTest::addRow("data under caseRelations")
            << Reply::json(R"({"success":true,"code":2000,"data":{"caseRelations":)" + list + "}}") << 1;
        QTest::addRow("data missing: no verb") << Reply::json(R"({"success":true,"code":2000})") << 0;
        // Data that is neither a list nor an object counts like missing data: an empty result, not
        // a failure.
        QTest::addRow("data a number") << Reply::json(R"({"success":true,"code":2000,"data":3})") << 0;
        // Unlike the bare number above, an object whose relations are text gives no result.
        QTest::addRow("relations not a list") << Reply::json(R"({"success":true,"code":2000,"data":{"relations":"x"}})") << -1;
        QTest::addRow("another code") << Reply::json(R"({"success":true,"code":4000,"data":)" + list + "}") << -1;
        QTest::addRow("success false") << Reply::json(R"({"success":false,"code":2000,"data":)" + list + "}") << -1;
        // Success has to be present and true; the list search, by contrast, lets a missing one
        // pass.
        QTest::addRow("success missing") << Reply::json(R"({"code":2000,"data":)" + list + "}") << -1;
        // With status 200 this same body gives 0, so the status alone makes it -1.
        QTest::addRow("server error") << Reply::json(R"({"success":true,"code":2000})", 500) << -1;
        QTest::addRow("empty body") << Reply::json("") << -1;
        QTest::addRow("connection cut") << Reply{.cutOff = true} << -1;
    }
    void query()
    {
        QFETCH(Reply, reply);
        QFETCH(int, relations);
        FakeAppServer fake;
        fake.server.setReply(serviceCasePath, reply);
        DictionaryService service(fake.http.get());
        const auto result = QCoro::waitFor(service.queryCaseRelation(u" помогать "_qs));
        QCOMPARE(result ? int(result->caseRelations.size()) : -1, relations);
        // Checked in the failing rows too, the cut connection included: the request must have gone
        // out, with the word trimmed.
        QCOMPARE(fake.lastBody(serviceCasePath).dump(), R"({"russianWord":"помогать"})");
    }

    // The word is blank once trimmed, so the call ends without a result and no request reaches the
    // server. The second check matters, because a failed request would also give no result.
    void emptyWordSendsNothing()
    {
        FakeAppServer fake;
        DictionaryService service(fake.http.get());
        QVERIFY(!QCoro::waitFor(service.queryCaseRelation(u"  "_qs)));
        QVERIFY(fake.server.requests().isEmpty());
    }

    // The call keeps what it needs: the service may go before the answer comes.
    void serviceGoneBeforeTheAnswer()
    {
        FakeAppServer fake;
        // The delay keeps the answer pending while the service is destroyed; an immediate reply
        // might not exercise that case.
        fake.server.setReply(serviceCasePath, Reply{.body = R"({"success":true,"code":2000,"data":[]})", .delayMs = 50});
        auto service = std::make_unique<DictionaryService>(fake.http.get());
        // A QCoro task starts running at the call, so the request is under way before the next
        // line. The word is a temporary that is gone after this statement, so the coroutine can't
        // rely on it either.
        QCoro::Task<std::optional<CaseRelationResult>> task = service->queryCaseRelation(u"идти"_qs);
        service.reset();
        // The fake was declared first and still owns the client, so only the service is gone while
        // the task finishes.
        const auto result = QCoro::waitFor(std::move(task));
        QVERIFY(result);
        QVERIFY(result->caseRelations.isEmpty());
    }
};

// A new test class needs its own line here. Because Q_OBJECT classes are defined in this source
// file, the generated moc code has to be included after them.
QY_REGISTER_TEST(TestDictionaryEntry);
QY_REGISTER_TEST(TestDictionarySearchList);
QY_REGISTER_TEST(TestCaseRelationQuery);
#include "tst_dictionary_service.moc"
