/*
 * Checks how records decode from JSON and what they write back. The rules differ by field: some
 * take only one kind of JSON value, some turn whatever they get into text, and null or missing
 * fields get defaults. Two tables cover refusals and the lenient readings of a wordbook, and the
 * remaining tests cover defaults, round trips and optional parts. No test depends on another or on
 * shared state.
 */
#include "base/bean/config_bean.h"
#include "base/bean/user_info_bean.h"
#include "base/services/update_config_model.h"
#include "domain/learning/learning_record_bean.h"
#include "domain/statistics/learning_statistics_dto.h"
#include "domain/wordbook/wordbook.h"
#include "test_support.h"

#include <QTest>

namespace {
// The rows pass well-formed text throughout: what varies is the kind of value, not the syntax.
Json parse(const QByteArray &text)
{
    return Json::parse(text.toStdString());
}

// Whether fromJson of the named record accepts `json`.
bool decodes(const QString &record, const Json &json)
{
    // The table holds record names as text, and this chain maps each name to its type's decoder.
    // Only success or refusal is reported, so one table can serve unrelated types.
    if (record == u"UserInfoBean")
        return UserInfoBean::fromJson(json).ok();
    if (record == u"UserDto")
        return UserDto::fromJson(json).ok();
    if (record == u"CategoryBean")
        return CategoryBean::fromJson(json).ok();
    if (record == u"Wordbook")
        return Wordbook::fromJson(json).ok();
    if (record == u"WordbooksBean")
        return WordbooksBean::fromJson(json).ok();
    if (record == u"LearningRecordBean")
        return LearningRecordBean::fromJson(json).ok();
    if (record == u"LearningStatisticsDto")
        return LearningStatisticsDto::fromJson(json).ok();
    if (record == u"ConfigBean")
        return ConfigBean::fromJson(json).ok();
    if (record == u"UpdateConfigModel")
        return UpdateConfigModel::fromJson(json).ok();
    // A name without a branch counts as refused, so a new record type needs its branch here before
    // its rows mean anything.
    return false;
}
} // namespace

class TestRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void kindChecks_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("accepted");
        // A number is not converted for a text field here. One field of the wrong kind refuses the
        // whole record, not just that field.
        QTest::addRow("user: userId as number") << u"UserInfoBean"_qs << QByteArray(R"({"userId":42})") << false;
        // The value is whole, but it is written as a real. The way the number is written decides,
        // so 1.0 is refused where 1 would be an integer.
        QTest::addRow("user: gender as real") << u"UserInfoBean"_qs << QByteArray(R"({"gender":1.0})") << false;
        QTest::addRow("user: startDate not a date") << u"UserInfoBean"_qs << QByteArray(R"({"startDate":"soon"})") << false;
        // Null counts the same as a missing key, so it passes even for fields that are strict
        // about their kind.
        QTest::addRow("user: nulls are absent") << u"UserInfoBean"_qs << QByteArray(R"({"userId":null,"gender":null})") << true;
        QTest::addRow("dto: loginType as number") << u"UserDto"_qs << QByteArray(R"({"loginType":1})") << false;
        QTest::addRow("category: id as real") << u"CategoryBean"_qs << QByteArray(R"({"categoryId":1.5})") << false;
        // These three fields take a number, an object and a boolean without complaint. The next
        // two rows show that the same record has strict fields as well.
        QTest::addRow("wordbook: text forms accept anything") << u"Wordbook"_qs
                                                              << QByteArray(R"({"title":7,"difficulty":{"a":1},"userId":true})") << true;
        QTest::addRow("wordbook: authorName strict") << u"Wordbook"_qs << QByteArray(R"({"authorName":3})") << false;
        QTest::addRow("wordbook: wordCount strict") << u"Wordbook"_qs << QByteArray(R"({"wordCount":"3"})") << false;
        QTest::addRow("books: element no object") << u"WordbooksBean"_qs << QByteArray(R"({"wordbooks":[1]})") << false;
        QTest::addRow("books: list no list") << u"WordbooksBean"_qs << QByteArray(R"({"wordbooks":{}})") << false;
        QTest::addRow("record: learningId as text") << u"LearningRecordBean"_qs << QByteArray(R"({"learningId":"1"})") << false;
        QTest::addRow("record: reviewWordIds with a number") << u"LearningRecordBean"_qs << QByteArray(R"({"reviewWordIds":["a",2]})") << false;
        // The fault sits one level down, in an element of a list, and still refuses the outer
        // record. The userDto row below checks the same for a nested object.
        QTest::addRow("record: bad memory state") << u"LearningRecordBean"_qs << QByteArray(R"({"wordMemoryStates":[{"stage":"1"}]})") << false;
        QTest::addRow("statistics: real count") << u"LearningStatisticsDto"_qs << QByteArray(R"({"totalLearnedWords":12.0})") << false;
        // The conversion works in one direction only: an integer is accepted for a real field,
        // while the row above refuses 12.0 for an integer one.
        QTest::addRow("statistics: integer percentage") << u"LearningStatisticsDto"_qs << QByteArray(R"({"memoryCurve":[{"percentage":5}]})") << true;
        QTest::addRow("config: latestVersion as number") << u"ConfigBean"_qs << QByteArray(R"({"latestVersion":2})") << false;
        QTest::addRow("config: bad userDto") << u"ConfigBean"_qs << QByteArray(R"({"userDto":{"nickname":1}})") << false;
        QTest::addRow("update: version as number") << u"UpdateConfigModel"_qs << QByteArray(R"({"version":2})") << false;
        QTest::addRow("update: flag as text") << u"UpdateConfigModel"_qs << QByteArray(R"({"isForceUpdate":"true"})") << false;
        QTest::addRow("not an object") << u"Wordbook"_qs << QByteArray(R"([])") << false;
    }

    void kindChecks()
    {
        QFETCH(QString, record);
        QFETCH(QByteArray, json);
        QFETCH(bool, accepted);
        QCOMPARE(decodes(record, parse(json)), accepted);
    }

    void wordbookReadings_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("isAdded");
        QTest::addColumn<QStringList>("wordIds");
        QTest::addColumn<bool>("hasWordIds");
        // The ids may mix kinds and all become text: the number 3 is read as "3" and "x" stays as
        // it is.
        QTest::addRow("isAdded 1, ids as list") << QByteArray(R"({"isAdded":1,"wordIds":[3,"x"]})") << true << QStringList{"3", "x"} << true;
        // The list may also arrive inside a text. "[11,12]" is parsed a second time and gives "11"
        // and "12".
        QTest::addRow("isAdded true, ids in a text") << QByteArray(R"({"isAdded":true,"wordIds":"[11,12]"})") << true << QStringList{"11", "12"} << true;
        // "11,12" is not JSON, so no ids come out, but the list still counts as present. The next
        // row gets the same result from "{}", which is JSON but no list.
        QTest::addRow("isAdded 0, ids text not JSON") << QByteArray(R"({"isAdded":0,"wordIds":"11,12"})") << false << QStringList{} << true;
        QTest::addRow("isAdded false, ids JSON object text") << QByteArray(R"({"isAdded":false,"wordIds":"{}"})") << false << QStringList{} << true;
        // An empty text counts as no list at all, unlike the unreadable texts above. The number 2
        // is not read as true: in these rows only 1 and true are.
        QTest::addRow("isAdded 2, ids empty text") << QByteArray(R"({"isAdded":2,"wordIds":""})") << false << QStringList{} << false;
        QTest::addRow("missing both") << QByteArray(R"({})") << false << QStringList{} << false;
    }

    void wordbookReadings()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, isAdded);
        QFETCH(QStringList, wordIds);
        QFETCH(bool, hasWordIds);
        const auto book = Wordbook::fromJson(parse(json));
        QVERIFY(book);
        QCOMPARE(book->isAdded, isAdded);
        // Presence is compared apart from content, because the next line reads a missing list as
        // empty and could not tell the two apart.
        QCOMPARE(book->wordIds.has_value(), hasWordIds);
        QCOMPARE(book->wordIds.value_or(QStringList()), wordIds);
        // A missing list must be written as null. An empty list here would turn "not known" into
        // "has no words" on the next reading.
        if (!hasWordIds)
            QVERIFY(book->toJson()["wordIds"].is_null());
    }

    void textFormsAndDefaults()
    {
        const auto book = Wordbook::fromJson(parse(R"({"wordbookId":42,"coverImageUrl":{"u":1}})"));
        QCOMPARE(book->wordbookId, u"42"_qs);
        // The cover value is kept as JSON, so an object comes through whole where the id above was
        // turned into text.
        QVERIFY(book->coverImageUrl == parse(R"({"u":1})"));

        const auto record = LearningRecordBean::fromJson(parse(R"({"learnedCount":15,"wordbook":{"title":"A"}})"));
        QCOMPARE(record->learnedCount, u"15"_qs);
        // Two lists are missing from this input and they behave differently: the review ids become
        // an empty list, while the memory states stay without a value.
        QVERIFY(record->reviewWordIds.isEmpty());
        QVERIFY(!record->wordMemoryStates);
        QCOMPARE(record->wordbook->title, u"A"_qs);

        const auto statistics = LearningStatisticsDto::fromJson(Json::object());
        QVERIFY(statistics);
        // An empty object is valid input and must equal a default-constructed record, so decoding
        // adds no values of its own.
        QCOMPARE(*statistics, LearningStatisticsDto());

        const auto update = UpdateConfigModel::fromJson(Json::object());
        QCOMPARE(*update, UpdateConfigModel());
    }

    void userRecordRoundTripAndCopy()
    {
        const Json json = parse(R"({"sessionToken":"t","userId":"u","email":"e@q.example","avatar":"/a.png",
            "nickname":"小雀","phone":"123","startDate":"2024-03-01T08:00:00.000Z","continuousLearning":3,
            "wxOpenid":"wx","appleUid":"ap","isWxBound":1,"inviteCode":"QY","gender":2})");
        const auto user = UserInfoBean::fromJson(json);
        QVERIFY(user);
        // Compares decoded records, not JSON text, so a field lost or altered in either direction
        // shows up as a difference.
        QCOMPARE(UserInfoBean::fromJson(user->toJson()).value(), user.value());
        // toJson keeps the record's key order.
        QStringList keys;
        // Kept in a variable so that begin() and end() belong to the same object. Two calls of
        // toJson() could give iterators of two different ones.
        const Json written = user->toJson();
        for (auto it = written.begin(); it != written.end(); ++it)
            keys.append(QString::fromStdString(it.key()));
        // First and last key are enough to tell the record's order from an alphabetical one, where
        // "appleUid" would come first.
        QCOMPARE(keys.first(), u"sessionToken"_qs);
        QCOMPARE(keys.last(), u"gender"_qs);

        // Only the nickname is set. The fields left unset must not overwrite the user's values,
        // which the comparison of the whole record below confirms.
        UserInfoBean changes;
        changes.nickname = QStringLiteral("新名字");
        const UserInfoBean copy = user->copyWith(changes);
        QCOMPARE(copy.nickname, u"新名字"_qs);
        UserInfoBean expected = user.value();
        expected.nickname = QStringLiteral("新名字");
        QCOMPARE(copy, expected);
        QVERIFY(UserInfoBean().isEmpty());
    }

    void configToJsonWritesOptionalPartsOnlyWhenPresent()
    {
        const auto bare = ConfigBean::fromJson(parse(R"({"needUpdate":1.0})"));
        const Json written = bare->toJson();
        // The keys must be absent altogether, since a key holding null would still be contained.
        QVERIFY(!written.contains("categories") && !written.contains("userDto"));
        // The number keeps its written form: 1.0 comes back as "1.0" and not as "1".
        QCOMPARE(jsonText(written["needUpdate"]), u"1.0"_qs);
        const auto full = ConfigBean::fromJson(parse(R"({"categories":[{"categoryId":1}],"userDto":{"loginType":"email"}})"));
        QVERIFY(full->toJson().contains("categories"));
        QCOMPARE(full->userDto->loginType, u"email"_qs);
    }
};

QY_REGISTER_TEST(TestRecords);
#include "tst_records.moc"
