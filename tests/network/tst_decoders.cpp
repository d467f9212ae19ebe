/*
 * Feeds JSON texts straight to the model factories, without a network, and checks what each
 * decoder makes of them. A result has two layers: it fails as a whole when the envelope cannot be
 * read, whereas a readable envelope with a bad payload keeps its status fields and loses its data.
 * The tests therefore look at the result first and at data second. answer() builds the factories'
 * input, with nullopt for an answer that was null.
 */
#include "base/model/model_factories.h"
#include "domain/learning/learning_decoders.h"
#include "domain/reading/article_decoders.h"
#include "domain/wordbook/wordbook_decoders.h"
#include "test_support.h"

#include <QTest>

namespace {
// "absent" stands for an answer whose JSON is null.
std::optional<Json> answer(const QByteArray &text)
{
    // The word is no JSON text, so it has to be caught before the parser sees it.
    if (text == "absent")
        return std::nullopt;
    return Json::parse(text.toStdString());
}

QStringList wordbookIds(const QList<LearningRecordBean> &records)
{
    QStringList ids;
    // A record without an id is shown as a question mark, so a lost id fails the comparison
    // visibly instead of shortening the list.
    for (const LearningRecordBean &record : records)
        ids.append(record.wordbookId.value_or(u"?"_qs));
    return ids;
}
} // namespace

class TestDecoders : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void statusFields_data()
    {
        // The failing rows carry 0.0 and an empty text as fillers, which statusFields() does not
        // compare. The code column is a double so that one check serves both 2000 and 2000.0.
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("decodes");
        QTest::addColumn<double>("code");
        QTest::addColumn<QString>("message");
        QTest::addRow("absent answer") << QByteArray("absent") << true << -1.0 << u"响应数据为空"_qs;
        QTest::addRow("success") << QByteArray(R"({"success":true,"message":"好","code":2000})") << true << 2000.0 << u"好"_qs;
        QTest::addRow("real code equals integer") << QByteArray(R"({"code":2000.0})") << true << 2000.0 << QString();
        QTest::addRow("other server code passed on") << QByteArray(R"({"code":4001,"message":"参数错误"})") << true << 4001.0 << u"参数错误"_qs;
        QTest::addRow("text under success fails") << QByteArray(R"({"success":"yes","code":2000})") << false << 0.0 << QString();
        QTest::addRow("text code fails") << QByteArray(R"({"code":"2000"})") << false << 0.0 << QString();
        QTest::addRow("list answer fails") << QByteArray(R"([1,2])") << false << 0.0 << QString();
        QTest::addRow("text answer fails") << QByteArray(R"("oops")") << false << 0.0 << QString();
    }

    void statusFields()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, decodes);
        QFETCH(double, code);
        QFETCH(QString, message);
        const auto response = HintModelFactory::fromJson(answer(json));
        QCOMPARE(response.ok(), decodes);
        // A failed result holds no value, so the test has to stop before the dereferences below.
        if (!decodes)
            return;
        QVERIFY(response->hasCode(code));
        QCOMPARE(response->message.value_or(QString()), message);
    }

    void objectPayload()
    {
        const auto user = UserModelFactory::fromJson(
            answer(R"({"success":true,"code":2000,"data":{"userId":"u1","nickname":"小雀","gender":1}})"));
        // Each operand guards the next one: the result before its status, and data before its
        // fields are read.
        QVERIFY(user && user->isSuccess() && user->data);
        QCOMPARE(user->data->nickname, u"小雀"_qs);
        QCOMPARE(user->data->gender, 1);

        // No "data": the envelope itself becomes the record, whose fields are then absent.
        const auto config = AppConfigModelFactory::fromJson(answer(R"({"success":false,"message":"无","code":4001})"));
        // The envelope serves as the record even for a refusal, so data being set says nothing
        // about success; the code has to be asked separately.
        QVERIFY(config && config->data);
        QVERIFY(config->hasCode(4001));
        QVERIFY(!config->data->latestVersion && !config->data->userDto && !config->data->categories);

        // A strict field of the wrong kind: the record is dropped, the status stays.
        const auto broken = UserModelFactory::fromJson(answer(R"({"code":2000,"message":"m","data":{"userId":42}})"));
        // The userId is the number 42 where the decoder wants text. A caller can thus meet
        // isSuccess() without a record and must test data as well.
        QVERIFY(broken);
        QVERIFY(broken->isSuccess());
        QVERIFY(!broken->data);
    }

    void listPayload_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<double>("code");
        // A wordbookId may be a number or a text and comes out as text: 1 gives "1" and "3" stays
        // "3". An element that cannot be read is left out without failing its neighbours, and the
        // order is kept.
        QTest::addRow("bad middle element dropped")
            << QByteArray(R"({"code":2000,"data":[{"wordbookId":1},{"learningId":"x"},{"wordbookId":"3"}]})")
            << QStringList{"1", "3"} << 2000.0;
        QTest::addRow("element that is no object dropped")
            << QByteArray(R"({"code":2000,"data":[7,{"wordbookId":"b"}]})") << QStringList{"b"} << 2000.0;
        QTest::addRow("object under data: empty list") << QByteArray(R"({"code":2000,"data":{}})") << QStringList{} << 2000.0;
        QTest::addRow("missing data: empty list") << QByteArray(R"({"code":2000})") << QStringList{} << 2000.0;
        QTest::addRow("absent answer: empty list") << QByteArray("absent") << QStringList{} << -1.0;
    }

    void listPayload()
    {
        QFETCH(QByteArray, json);
        QFETCH(QStringList, ids);
        QFETCH(double, code);
        const auto response = LearningRecordsModelFactory::fromJson(answer(json));
        QVERIFY(response);
        QVERIFY(response->data); // a list for every answer
        QCOMPARE(wordbookIds(*response->data), ids);
        QVERIFY(response->hasCode(code));
    }

    void plainPayloads_data()
    {
        // hasData tells a decoded false from no value at all. Where it is false, the value column
        // is a filler that is not compared.
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("hasData");
        QTest::addColumn<bool>("value");
        QTest::addRow("true") << QByteArray(R"({"code":2000,"data":true})") << true << true;
        QTest::addRow("false") << QByteArray(R"({"code":2000,"data":false})") << true << false;
        QTest::addRow("text true is no bool") << QByteArray(R"({"code":2000,"data":"true"})") << false << false;
        QTest::addRow("missing data") << QByteArray(R"({"code":2000})") << false << false;
        QTest::addRow("number is no bool") << QByteArray(R"({"code":2000,"data":1})") << false << false;
    }

    void plainPayloads()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, hasData);
        QFETCH(bool, value);
        const auto response = BoolModelFactory::fromJson(answer(json));
        QVERIFY(response);
        QCOMPARE(response->data.has_value(), hasData);
        if (hasData)
            QCOMPARE(*response->data, value);
        // The text converter does not depend on the row; it is checked again with each one.
        const auto text = StringModelFactory::fromJson(answer(R"({"code":2000,"data":"/uploads/a.png"})"));
        QCOMPARE(text->data, u"/uploads/a.png"_qs);
    }

    void plainFailureShowsNoCredential()
    {
        // No "data": the plain converter gets the whole answer, which it quotes.
        const TestSupport::LogMark log;
        const auto response = BoolModelFactory::fromJson(
            answer(R"({"code":2000,"sessionToken":"tok-LEAK","user":{"password":"pw-LEAK"}})"));
        QVERIFY(response);
        QVERIFY(!response->data);
        // The failure is told twice, in dataError and in the log, and both must give the reason.
        QVERIFY(response->dataError.startsWith(u"数据类型不匹配: "_qs));
        QVERIFY2(log.text().contains(u"数据类型不匹配: "_qs), qPrintable(log.text()));
        // The code must still be quoted, which shows that the answer was not simply left out. Of
        // the two secrets one sits at the top level and one inside user, so masking has to reach
        // nested objects too.
        for (const QString &text : {response->dataError, log.text()}) {
            QVERIFY(text.contains(u"\"code\":2000"_qs));
            QVERIFY(!text.contains(u"tok-LEAK"_qs));
            QVERIFY(!text.contains(u"pw-LEAK"_qs));
        }
    }

    void hintKeepsRawData()
    {
        // The keys b and a are out of alphabetical order and 1.0 stands beside 1, so sorting the
        // keys or normalising the numbers would change the text.
        const auto response = HintModelFactory::fromJson(answer(R"({"code":2000,"data":{"b":1.0,"a":1}})"));
        QVERIFY(response && response->data);
        QCOMPARE(jsonText(*response->data), u"{\"b\":1.0,\"a\":1}"_qs); // key order and 1.0 kept
        // Without "data" the hint has no payload, unlike the configuration record above, which
        // falls back to the envelope.
        QVERIFY(!HintModelFactory::fromJson(answer(R"({"code":2000})"))->data);
    }

    void fallbackDecoders()
    {
        // A batch may come as a bare list of words.
        const auto words = LearningWordsModelFactory::fromJson(
            answer(R"({"code":2000,"data":[{"wordId":"w1","word":"мир"},{"id":"2","word":"дом"},{"id":3},{"word":5}]})"));
        QVERIFY(words && words->data);
        // A numeric id and a numeric word are of the wrong kind: those words are left out.
        QCOMPARE(words->data->words.size(), 2);
        // Of four elements the first two are left. The second has its id under "id" instead of
        // "wordId", and both keys are accepted.
        QCOMPARE(words->data->words.at(1).id, u"2"_qs);
        // Counters come from the value holding "data", not from inside it.
        const auto nested = LearningWordsModelFactory::fromJson(
            answer(R"({"code":2000,"data":{"data":{"words":[{"wordId":"w"}],"totalCount":9},"total":4}})"));
        // The words lie one "data" deeper, yet the 9 beside them is passed over and the 4 next to
        // the inner "data" is taken.
        QCOMPARE(nested->data->words.size(), 1);
        QCOMPARE(nested->data->totalCount, 4);
        // The fallbacks check the status fields as strictly as the envelope.
        QVERIFY(!LearningWordsModelFactory::fromJson(answer(R"({"code":"x"})")));
        // A list has no status fields to check, so the answer fails as a whole.
        QVERIFY(!ArticlePageModelFactory::fromJson(answer(R"([])")));

        // Just "records" is given, so the page number and the page size take their defaults, 1 and
        // 30.
        const auto page = ArticlePageModelFactory::fromJson(answer(R"({"code":2000,"data":{"records":[{"id":1}]}})"));
        QCOMPARE(page->data->records.size(), 1);
        QCOMPARE(page->data->current, 1);
        QCOMPARE(page->data->size, 30);
        // A text under "total" costs the page but not the envelope. The same goes for a list where
        // the article detail is expected, below.
        const auto badPage = ArticlePageModelFactory::fromJson(answer(R"({"code":2000,"data":{"total":"many"}})"));
        QVERIFY(badPage && !badPage->data);
        const auto detail = ArticleDetailModelFactory::fromJson(answer(R"({"code":2000,"data":[1]})"));
        QVERIFY(detail && !detail->data);
    }

    void envelopeToJson()
    {
        ApiResponse<UserInfoBean> response;
        response.success = true;
        // ofReal marks the number as a real one, so it is written as 2000.0 and not shortened to
        // 2000.
        response.code = JsonNumber::ofReal(2000.0);
        UserInfoBean user;
        user.nickname = QStringLiteral("小雀");
        response.data = user;
        const Json json = response.toJson();
        QCOMPARE(jsonText(json["code"]), u"2000.0"_qs);
        QVERIFY(json["message"].is_null());
        QVERIFY(json["data"] == user.toJson());
        // Missing data leaves its key out altogether, whereas the missing message above is written
        // as null.
        ApiResponse<UserInfoBean> empty;
        QVERIFY(!empty.toJson().contains("data"));
    }
};

QY_REGISTER_TEST(TestDecoders);
#include "tst_decoders.moc"
