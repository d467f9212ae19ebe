/*
 * Checks how recordings, and the answers that list them, are read from JSON and written back. Most
 * tests come in pairs: a _data function fills the rows, and the test of the same name runs once
 * per row. Records go through WordPronunciationModel::fromJson and are judged by the text of
 * toJson, by the name and time shown, or by what copyWith keeps. List answers go through
 * decodeList for three list kinds, and outcome folds each result into one short string, so that a
 * row can state it whole.
 */
#include "domain/recordings/word_pronunciation_api.h"
#include "json_rows.h"
#include "recordings_fixture.h"

#include <QTest>

namespace {
using WordPronunciationAnswers::ListKind;

// Decodes without error; it serves the list rows in which the number of records matters and not
// their content.
const Json sampleRecord{{"id", 1}, {"wordId", "w"}, {"userId", "u-2"}, {"audioUrl", "/a.m4a"}};

// "success|message|code|records/total", "-" for an absent part, "fail" for a failed decoding.
QString outcome(const Result<WordPronunciationAnswers::ListEnvelope> &decoded)
{
    // Only a Result without a value is "fail". An envelope whose success is false was still
    // decoded and is spelled out below.
    if (!decoded)
        return QStringLiteral("fail");
    const auto &envelope = decoded.value();
    // The flag has three states: a missing success prints "-", so it cannot be mistaken for one
    // that was sent as false.
    const QString success = envelope.success ? (*envelope.success ? u"true"_qs : u"false"_qs) : u"-"_qs;
    // The two numbers have different sources: one record with a stated total of 5 prints "1/5".
    // Absent data prints "-", while data that is present but empty prints "0/0".
    const QString data = envelope.data ? QString::number(envelope.data->pronunciations.size()) + u'/'
                                             + QString::number(envelope.data->totalCount)
                                       : u"-"_qs;
    return success + u'|' + envelope.message.value_or(u"-"_qs) + u'|'
           + (envelope.code ? envelope.code->toString() : u"-"_qs) + u'|' + data;
}

// Lets a Json column stand for a missing body as well: the null that Json() makes becomes nullopt,
// and any other value is passed on as it is.
std::optional<Json> bodyOf(const Json &json)
{
    return json.is_null() ? std::nullopt : std::optional<Json>(json);
}
} // namespace

// The recording records and the list answers: every key the server spells,
// the uploader's object, the name shown, times that are no times, and the
// three list decoders side by side.
class TestPronunciationRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row pairs an object as received with the complete object the record must write, so a
    // key that is to be dropped is left out of the second one. wordId and audioUrl stand in every
    // expected object, empty when nothing was sent.
    void recordKeys_data()
    {
        QTest::addColumn<Json>("json");
        QTest::addColumn<Json>("written");
        // A time sent without a zone stays without one: it comes back with a T and milliseconds,
        // but no offset.
        QTest::addRow("snake case keys")
            << Json{{"id", 7},          {"word_id", "w1"},           {"user_id", "u1"},     {"user_name", "login1"},
                    {"user_nickname", "小王"}, {"user_avatar", "/p.png"}, {"audio_url", "/a.m4a"}, {"duration", 3},
                    {"upload_time", "2026-03-05 14:07:00"}, {"is_approved", true}, {"is_mine", false},
                    {"word_text", "книга"}}
            << Json{{"id", 7},          {"wordId", "w1"},   {"userId", "u1"},     {"username", "login1"},
                    {"nickname", "小王"}, {"avatar", "/p.png"}, {"audioUrl", "/a.m4a"}, {"duration", 3},
                    {"uploadTime", "2026-03-05T14:07:00.000"}, {"isApproved", true}, {"isMine", false},
                    {"wordText", "книга"}};
        // Null counts as not present, so username is passed over and userName gives "b" before
        // user_name is reached. For nickname and avatar the key with the user prefix goes before
        // the plain one, hence "m" and "/y".
        QTest::addRow("first present key wins")
            << Json{{"username", nullptr}, {"userName", "b"}, {"user_name", "c"}, {"nickname", "n"},
                    {"userNickname", "m"}, {"avatar", "/x"}, {"userAvatar", "/y"}, {"wordId", "w"}, {"word_id", "v"}}
            << Json{{"wordId", "w"}, {"username", "b"}, {"nickname", "m"}, {"avatar", "/y"}, {"audioUrl", ""}};
        QTest::addRow("only userNickname names both")
            << Json{{"userNickname", "昵称"}}
            << Json{{"wordId", ""}, {"username", "昵称"}, {"nickname", "昵称"}, {"audioUrl", ""}};
        // The id inside the user object serves as userId, while the record's own id stays 7.
        QTest::addRow("user object fills what is absent")
            << Json{{"id", 7}, {"audio_url", "/a.mp3"}, {"user", {{"id", "u-3"}, {"nickname", "小王"}}}}
            << Json{{"id", 7}, {"wordId", ""}, {"userId", "u-3"}, {"nickname", "小王"}, {"audioUrl", "/a.mp3"}};
        // The outer userId beats both ids inside the object, yet the avatar is still taken from
        // there: the choice is made field by field.
        QTest::addRow("top level before the user object")
            << Json{{"userId", "top"}, {"user", {{"userId", "inner"}, {"id", "id"}, {"avatar", "/p.png"}}}}
            << Json{{"wordId", ""}, {"userId", "top"}, {"avatar", "/p.png"}, {"audioUrl", ""}};
        // A user of another kind is ignored and is no error; its text is not taken for a userId.
        QTest::addRow("user that is no object")
            << Json{{"user", "u-5"}} << Json{{"wordId", ""}, {"audioUrl", ""}};
        QTest::addRow("word as the word text") << Json{{"word", "дом"}}
                                               << Json{{"wordId", ""}, {"audioUrl", ""}, {"wordText", "дом"}};
        // The first key present decides even when its value cannot be read: the valid upload_time
        // beside it is not tried.
        QTest::addRow("upload time that is no date")
            << Json{{"uploadTime", "yesterday"}, {"upload_time", "2026-01-01"}} << Json{{"wordId", ""}, {"audioUrl", ""}};
        // A number is not converted to a time. It is dropped, and the record still decodes.
        QTest::addRow("upload time that is a number")
            << Json{{"uploadTime", 1700000000}} << Json{{"wordId", ""}, {"audioUrl", ""}};
        // The offset is kept as sent, with no conversion to local time or UTC.
        QTest::addRow("upload time with its zone")
            << Json{{"uploadTime", "2026-03-05T14:07:00+08:00"}}
            << Json{{"wordId", ""}, {"audioUrl", ""}, {"uploadTime", "2026-03-05T14:07:00.000+08:00"}};
        QTest::addRow("upload date alone")
            << Json{{"upload_time", "2026-03-05"}}
            << Json{{"wordId", ""}, {"audioUrl", ""}, {"uploadTime", "2026-03-05T00:00:00.000"}};
    }
    void recordKeys()
    {
        QFETCH(Json, json);
        QFETCH(Json, written);
        const Result<WordPronunciationModel> record = WordPronunciationModel::fromJson(json);
        QVERIFY2(record, qPrintable(record.error()));
        // Comparing the dumped text catches a surplus or missing key as well as a wrong value.
        QCOMPARE(QString::fromStdString(record->toJson().dump()), QString::fromStdString(written.dump()));
    }

    // A value of the wrong kind in one of these fields fails the whole record, unlike an
    // unreadable upload time, which is merely left out.
    void wrongKinds_data()
    {
        QTest::addColumn<Json>("json");
        QTest::addRow("numeric userId") << Json{{"userId", 7}};
        QTest::addRow("numeric name") << Json{{"username", 12}};
        QTest::addRow("text id") << Json{{"id", "7"}};
        // 2.5 is neither rounded nor cut to a whole number.
        QTest::addRow("real duration") << Json{{"duration", 2.5}};
        QTest::addRow("text isMine") << Json{{"isMine", "true"}};
        // The check reaches into the user object: user itself may be of another kind, but a
        // nickname inside it may not.
        QTest::addRow("numeric nickname of the user") << Json{{"user", {{"nickname", 3}}}};
    }
    void wrongKinds()
    {
        QFETCH(Json, json);
        QVERIFY(!WordPronunciationModel::fromJson(json));
    }

    void displayName_data()
    {
        QTest::addColumn<Json>("json");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("time");
        QTest::addRow("nickname") << Json{{"nickname", "小王"}, {"username", "wang"}} << u"小王"_qs << QString();
        // An empty nickname counts as missing, so the username is next; when that is empty too,
        // the placeholder of the following rows appears.
        QTest::addRow("empty nickname") << Json{{"nickname", ""}, {"username", "wang"}} << u"wang"_qs << QString();
        QTest::addRow("both empty") << Json{{"nickname", ""}, {"username", ""}} << u"匿名用户"_qs << QString();
        QTest::addRow("neither") << Json::object() << u"匿名用户"_qs << QString();
        // The time is shown in the zone it was sent with, so this row gives 06:07 whatever the
        // zone of the machine running the test.
        QTest::addRow("time in its own zone")
            << Json{{"uploadTime", "2026-03-05T06:07:00Z"}} << u"匿名用户"_qs << u"03-05 06:07"_qs;
        // A conversion to UTC would show 15:59, and one to +09:00 would move the day to 1 January;
        // the digits must stay as sent.
        QTest::addRow("time of another zone")
            << Json{{"uploadTime", "2026-12-31T23:59:00+08:00"}} << u"匿名用户"_qs << u"12-31 23:59"_qs;
    }
    void displayName()
    {
        QFETCH(Json, json);
        const Result<WordPronunciationModel> record = WordPronunciationModel::fromJson(json);
        QVERIFY(record);
        // QTEST compares with the current row's column of that name, so shown and time need no
        // QFETCH.
        QTEST(record->displayName(), "shown");
        QTEST(record->uploadTimeText(), "time");
    }

    // The rows must be spelled just as the record writes them, because the test compares its
    // output with the row's own text.
    void roundTrip_data()
    {
        QTest::addColumn<Json>("json");
        // isApproved is false here and must still be written: false is a value, not an absent
        // field.
        QTest::addRow("every field")
            << Json{{"id", 12},          {"wordId", "65f1"}, {"userId", "u-1"},        {"username", "wang"},
                    {"nickname", "小王"}, {"avatar", "/p"},   {"audioUrl", "http://h/a.m4a"}, {"duration", 4},
                    {"uploadTime", "2026-03-05T14:07:09.123+08:00"}, {"isApproved", false}, {"isMine", true},
                    {"wordText", "книга"}};
        // The smallest record: these two keys are written even when empty, and absent fields are
        // left out instead of being written as null.
        QTest::addRow("fields only") << Json{{"wordId", ""}, {"audioUrl", ""}};
    }
    // Reads, writes and reads again. The two records being equal shows that writing loses nothing;
    // the comparison with the row also catches a field that both readings would drop alike.
    void roundTrip()
    {
        QFETCH(Json, json);
        const Result<WordPronunciationModel> first = WordPronunciationModel::fromJson(json);
        QVERIFY(first);
        const Result<WordPronunciationModel> again = WordPronunciationModel::fromJson(first->toJson());
        QVERIFY(again);
        QVERIFY(again.value() == first.value());
        QCOMPARE(QString::fromStdString(first->toJson().dump()), QString::fromStdString(json.dump()));
    }

    // nullopt means "keep", so userName stays "a" and isMine stays false instead of becoming
    // absent.
    void copyWithKeepsWhatIsNotGiven()
    {
        const WordPronunciationModel record =
            WordPronunciationModel::fromJson(Json{{"id", 3}, {"username", "a"}, {"nickname", "b"}, {"isMine", false}})
                .value();
        const WordPronunciationModel copy = record.copyWith(std::nullopt, u"新"_qs, u"/n.png"_qs, std::nullopt);
        QCOMPARE(copy.userName, std::optional<QString>(u"a"_qs));
        QCOMPARE(copy.userNickname, std::optional<QString>(u"新"_qs));
        QCOMPARE(copy.userAvatar, std::optional<QString>(u"/n.png"_qs));
        QCOMPARE(copy.isMine, std::optional<bool>(false));
        QCOMPARE(copy.id, record.id);
    }

    // "my/list" (A) keeps an object answer's envelope as sent; the two
    // queries (B, C) fill in success, message and code, and call a data of
    // an unknown kind a format error. A record that cannot be read fails the
    // decoding outside an envelope and leaves the data absent inside one.
    void listDecoders_data()
    {
        QTest::addColumn<Json>("body");
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("bc");
        // Cannot be decoded, for the reason the first row of wrongKinds tests.
        const Json bad{{"userId", 7}};
        // The answer made up for a missing body still holds data, though empty, so it ends in
        // "0/0" and not in "-".
        QTest::addRow("absent") << Json() << u"false|数据为空|-1|0/0"_qs << u"false|数据为空|-1|0/0"_qs;
        // The same record twice counts as two: equal ids are not merged, and the total is the
        // length of the list.
        QTest::addRow("bare list") << Json::array({sampleRecord, sampleRecord}) << u"true|查询成功|2000|2/2"_qs
                                   << u"true|查询成功|2000|2/2"_qs;
        QTest::addRow("data list") << Json{{"code", 2000}, {"data", Json::array({sampleRecord})}}
                                   << u"-|-|2000|1/1"_qs << u"true|查询成功|2000|1/1"_qs;
        // Status parts are filled in only where they are missing; the false and the 5000 that were
        // sent stay for all three kinds.
        QTest::addRow("data list with status")
            << Json{{"success", false}, {"message", "忙"}, {"code", 5000}, {"data", Json::array()}}
            << u"false|忙|5000|0/0"_qs << u"false|忙|5000|0/0"_qs;
        QTest::addRow("data object holding data")
            << Json{{"success", true}, {"message", "ok"}, {"code", 2000},
                    {"data", {{"data", Json::array({sampleRecord, sampleRecord})}}}}
            << u"true|ok|2000|2/2"_qs << u"true|ok|2000|2/2"_qs;
        // A stated total goes before the number of records: one is read, five are reported.
        QTest::addRow("data object with pronunciations")
            << Json{{"code", 2000}, {"data", {{"pronunciations", Json::array({sampleRecord})}, {"totalCount", 5}}}}
            << u"-|-|2000|1/5"_qs << u"-|-|2000|1/5"_qs;
        QTest::addRow("data object with list")
            << Json{{"code", 2000}, {"data", {{"list", Json::array({sampleRecord})}, {"total_count", 9}}}}
            << u"-|-|2000|1/9"_qs << u"-|-|2000|1/9"_qs;
        // count is not read as the total, or this would end in "0/3". With an object as data, B
        // and C add no success or message either.
        QTest::addRow("data object without records")
            << Json{{"code", 2000}, {"data", {{"count", 3}}}} << u"-|-|2000|0/0"_qs << u"-|-|2000|0/0"_qs;
        QTest::addRow("no data") << Json{{"message", "没有"}} << u"-|没有|-|0/0"_qs << u"true|没有|2000|0/0"_qs;
        QTest::addRow("null data") << Json{{"code", 2000}, {"data", nullptr}} << u"-|-|2000|0/0"_qs
                                   << u"true|查询成功|2000|0/0"_qs;
        // B and C replace even the code that was sent, 2000 becoming -1, while A keeps it beside
        // an empty list.
        QTest::addRow("other data") << Json{{"code", 2000}, {"data", "文本"}} << u"-|-|2000|0/0"_qs
                                    << u"false|数据格式错误|-1|0/0"_qs;
        QTest::addRow("other body") << Json("<html>") << u"false|数据格式错误|-1|0/0"_qs
                                    << u"false|数据格式错误|-1|0/0"_qs;
        QTest::addRow("numeric userId in a bare list") << Json::array({bad}) << u"fail"_qs << u"fail"_qs;
        // One unreadable record spoils the whole list: the good one before it is not kept.
        QTest::addRow("numeric userId in a data list")
            << Json{{"code", 2000}, {"data", Json::array({sampleRecord, bad})}} << u"-|-|2000|-"_qs << u"fail"_qs;
        QTest::addRow("numeric userId in a data object")
            << Json{{"code", 2000}, {"data", {{"pronunciations", Json::array({bad})}}}} << u"-|-|2000|-"_qs
            << u"-|-|2000|-"_qs;
        QTest::addRow("item that is no object") << Json::array({1}) << u"fail"_qs << u"fail"_qs;
        // The text "3" is not converted, and the data is lost although its list could be read.
        QTest::addRow("total that is no integer")
            << Json{{"code", 2000}, {"data", {{"list", Json::array()}, {"totalCount", "3"}}}} << u"-|-|2000|-"_qs
            << u"-|-|2000|-"_qs;
        // An unreadable code fails the decoding for all three kinds, even with a valid list beside
        // it.
        QTest::addRow("code as text") << Json{{"code", "2000"}, {"data", Json::array()}} << u"fail"_qs << u"fail"_qs;
    }
    // Sends the same body through each kind. The two queries share one column, so a row cannot let
    // them differ.
    void listDecoders()
    {
        QFETCH(Json, body);
        QTEST(outcome(WordPronunciationAnswers::decodeList(ListKind::MyAll, bodyOf(body))), "a");
        QTEST(outcome(WordPronunciationAnswers::decodeList(ListKind::MyQuery, bodyOf(body))), "bc");
        QTEST(outcome(WordPronunciationAnswers::decodeList(ListKind::WordQuery, bodyOf(body))), "bc");
    }
};

QY_REGISTER_TEST(TestPronunciationRecords);

#include "tst_recording_records.moc"
