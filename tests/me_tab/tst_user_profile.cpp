/*
 * Checks how gender codes become enum values with a label, icon and colour, how a user's record
 * becomes a profile and then JSON, and which feature entries are offered. These tests call static
 * functions with tables of values. The last test goes through the service instead: it sets a
 * server reply, brings the session into one of three states, waits for the profile and counts the
 * statistics requests that were sent.
 */
#include "design/material_icons.h"
#include "me_tab_fixture.h"
#include "domain/account/user_gender.h"
#include "domain/account/user_profile.h"

#include <QCoroTask>
#include <QTest>

using namespace MeTab;

namespace {
// `waitFor` runs a nested event loop until the task is done, so a test can stay an ordinary
// function while the request is answered.
std::optional<UserProfile> sessionProfile(UserProfileService &service, bool skipStatistics)
{
    return QCoro::waitFor(service.getUserProfile(skipStatistics));
}

// The text must be a record that can be read: the result is unwrapped without a check.
UserInfoBean recordFrom(const char *json)
{
    return UserInfoBean::fromJson(Json::parse(json)).value();
}
} // namespace

// The gender codes, the profile made of the user's record, and the feature entries.
class TestUserProfile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void genderOfCode_data()
    {
        // A QVariant can hold a number or nothing, which an int column could not express.
        QTest::addColumn<QVariant>("code"); // invalid: none
        QTest::addColumn<UserGender>("gender");
        QTest::addRow("0") << QVariant(0) << UserGender::female;
        // Code 3 is the table's own entry for unknown. 36, -1 and no code at all arrive at the
        // same value as a fallback.
        QTest::addRow("3 is unknown itself") << QVariant(3) << UserGender::unknown;
        QTest::addRow("35 is the last") << QVariant(35) << UserGender::genderHarmony;
        QTest::addRow("36") << QVariant(36) << UserGender::unknown;
        QTest::addRow("-1") << QVariant(-1) << UserGender::unknown;
        QTest::addRow("none") << QVariant() << UserGender::unknown;
    }
    void genderOfCode()
    {
        QFETCH(QVariant, code);
        QFETCH(UserGender, gender);
        // Turns the invalid QVariant into an empty optional; a valid one is passed on as a 64-bit
        // number.
        QCOMPARE(UserGenders::fromCode(code.isValid() ? std::optional(code.toLongLong()) : std::nullopt), gender);
    }

    void genderCodesRoundTrip()
    {
        // If two codes gave the same value, one of them would come back as the other. A code that
        // fell through to unknown would come back as 3.
        for (int code = 0; code < UserGenders::count; ++code)
            QCOMPARE(UserGenders::code(UserGenders::fromCode(code)), code);
        QCOMPARE(UserGenders::name(UserGender::genderHarmony), u"genderHarmony"_qs);
        QCOMPARE(UserGenders::name(UserGender::attackHelicopter), u"attackHelicopter"_qs);
    }

    // Rows read off the table at its ends, around unknown and where two values
    // share an icon, so a shifted or swapped row shows.
    void genderLook_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QRgb>("color");
        QTest::addRow("female") << 0 << u"女"_qs << u"female"_qs << QRgb(0xFFE91E63);
        QTest::addRow("other") << 2 << u"其他"_qs << u"person"_qs << QRgb(0xFF9C27B0);
        QTest::addRow("unknown") << 3 << u"未设置"_qs << u"help_outline"_qs << QRgb(0xFF9E9E9E);
        QTest::addRow("attackHelicopter") << 4 << u"武装直升机"_qs << u"airplanemode_active"_qs << QRgb(0xFF795548);
        QTest::addRow("ninja") << 11 << u"忍者"_qs << u"sports_martial_arts"_qs << QRgb(0xFF212121);
        // Dragon and phoenix share an icon, so their label and colour tell the two rows apart.
        QTest::addRow("dragon") << 16 << u"龙"_qs << u"local_fire_department"_qs << QRgb(0xFFF44336);
        QTest::addRow("phoenix") << 18 << u"凤凰"_qs << u"local_fire_department"_qs << QRgb(0xFFFF5722);
        // Has the same colour as codes 2 and 35, so here the label and the icon show a mix-up.
        QTest::addRow("nonBinary") << 25 << u"非二元性别"_qs << u"person_add_alt_1"_qs << QRgb(0xFF9C27B0);
        QTest::addRow("genderNeutral") << 32 << u"性别中立"_qs << u"public"_qs << QRgb(0xFF673AB7);
        QTest::addRow("genderHarmony") << 35 << u"性别和谐"_qs << u"favorite"_qs << QRgb(0xFF9C27B0);
        // Codes outside the table are not pulled to its nearest end: 36 looks like 3, not like 35,
        // and -1 looks like 3, not like 0.
        QTest::addRow("36 reads as unknown") << 36 << u"未设置"_qs << u"help_outline"_qs << QRgb(0xFF9E9E9E);
        QTest::addRow("-1 reads as unknown") << -1 << u"未设置"_qs << u"help_outline"_qs << QRgb(0xFF9E9E9E);
    }
    void genderLook()
    {
        QFETCH(int, code);
        QFETCH(QString, label);
        QFETCH(QString, icon);
        QFETCH(QRgb, color);
        QCOMPARE(GenderTable::label(code), label);
        QCOMPARE(GenderTable::icon(code), icon);
        // Compared as a packed number, so the alpha byte FF counts as well as the three colours.
        QCOMPARE(GenderTable::color(code).rgba(), color);
    }

    // A misspelt icon name draws nothing; every value needs a label of its own.
    void everyGenderHasAnIconAndALabel()
    {
        // A set drops duplicates, so its size reaches the number of genders only when no two
        // labels are equal.
        QSet<QString> labels;
        for (int code = 0; code < UserGenders::count; ++code) {
            const UserGender gender = UserGenders::fromCode(code);
            // The message carries the icon's name, as the loop would otherwise not tell which
            // gender failed.
            QVERIFY2(MaterialIcons::codepoint(UserGenders::icon(gender)) != 0, qPrintable(UserGenders::icon(gender)));
            labels.insert(UserGenders::label(gender));
        }
        QCOMPARE(labels.size(), UserGenders::count);
    }

    void profileOfRecord_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QString>("username");
        QTest::addColumn<UserGender>("gender");
        QTest::addColumn<bool>("isWxBound");
        QTest::addColumn<qint64>("continuousLearning");
        // The record holds the WeChat binding as a number, and the profile turns 1 into true.
        QTest::addRow("complete") << QByteArray(R"({"userId":"u-1","nickname":"小明","gender":35,"isWxBound":1,
            "continuousLearning":4})")
                                  << u"小明"_qs << UserGender::genderHarmony << true << qint64(4);
        // Only the gender is replaced by unknown, and the rest of the record is still read. A
        // binding of 2 counts as not bound, and the absent `continuousLearning` becomes 0.
        QTest::addRow("gender 36, bound 2") << QByteArray(R"({"userId":"u-1","nickname":"小明","gender":36,
            "isWxBound":2})") << u"小明"_qs << UserGender::unknown
                                            << false << qint64(0);
        QTest::addRow("gender -1") << QByteArray(R"({"userId":"u-1","gender":-1})") << u"用户"_qs << UserGender::unknown
                                   << false << qint64(0);
        // The id alone is enough for a profile; the name then becomes the general word for a user.
        QTest::addRow("nothing but the id")
            << QByteArray(R"({"userId":"u-1"})") << u"用户"_qs << UserGender::unknown << false << qint64(0);
    }
    void profileOfRecord()
    {
        QFETCH(QByteArray, record);
        QFETCH(QString, username);
        QFETCH(UserGender, gender);
        QFETCH(bool, isWxBound);
        QFETCH(qint64, continuousLearning);
        // The second argument is the statistics, left empty here so that the record alone decides
        // the result.
        const UserProfile profile = UserProfile::fromUser(recordFrom(record.constData()), {});
        QCOMPARE(profile.id, u"u-1"_qs);
        QCOMPARE(profile.username, username);
        QCOMPARE(profile.gender, gender);
        QCOMPARE(profile.isWxBound, isWxBound);
        QCOMPARE(profile.continuousLearning, continuousLearning);
    }

    void profileJson()
    {
        // The three statistics have different values, so two swapped fields would show in the
        // JSON.
        const UserProfile profile = UserProfile::fromUser(recordFrom(R"({"userId":"u-1","nickname":"小明",
            "avatar":"/static/a.png","gender":1,"inviteCode":"QY1","isWxBound":1,"wxOpenid":"wx"})"),
            {.wordsLearned = 30, .wordsToReview = 4, .consecutiveDays = 2});
        // Values the record lacks are written as null instead of being left out. Gender code 1
        // becomes the name "male", the binding becomes a boolean, and the avatar path stays as it
        // came.
        const Json expected = Json::parse(R"({"id":"u-1","username":"小明","avatar":"/static/a.png","email":null,
            "phone":null,"gender":"male","bio":null,"location":null,"birthday":null,
            "learningStatistics":{"wordsLearned":30,"wordsToReview":4,"consecutiveDays":2},"unreadMessages":0,
            "unreadNotifications":0,"continuousLearning":0,"inviteCode":"QY1","isWxBound":true,"wxOpenid":"wx",
            "appleUid":null})");
        // Compared as text, so the order of the keys counts too.
        QCOMPARE(QString::fromStdString(profile.toJson().dump()), QString::fromStdString(expected.dump()));
    }

    void featureEntries()
    {
        // Taken as a copy that can be changed, since the end of the test edits it.
        QList<FeatureService> entries = UserProfileService::getFeatureServices();
        QStringList ids;
        QStringList hidden;
        for (const FeatureService &entry : entries) {
            ids.append(entry.id);
            if (entry.isHidden)
                hidden.append(entry.id);
        }
        // Compares the order as well as the content, as the grid places entries in list order.
        QCOMPARE(ids,
            QStringList({u"study_record"_qs, u"study_settings"_qs, u"favorite_words"_qs, u"invite_friends"_qs,
                u"help_center"_qs, u"my_wordbook"_qs, u"about_us"_qs, u"customer_service"_qs, u"rate_app"_qs}));
        // The hidden entry is still in the list; leaving it out is the work of
        // `MineRules::serviceRows`. Nine entries less this one fill two rows of four.
        QCOMPARE(hidden, QStringList({u"rate_app"_qs}));
        QCOMPARE(entries.at(7).title, u"联系客服"_qs);
        QCOMPARE(entries.at(7).color, QColor::fromRgba(0xFF07C160));
        // Each call gives a list of its own.
        entries.removeLast();
        entries[0].title = u"改过"_qs;
        // The removal and the new title above must not reach a later call: it still gives nine
        // entries, with the first title unchanged.
        QCOMPARE(UserProfileService::getFeatureServices().size(), 9);
        QCOMPARE(UserProfileService::getFeatureServices().constFirst().title, u"学习记录"_qs);
    }

    // The profile of the signed-in user, with the statistics summary unless skipped.
    void profileOfSession_data()
    {
        // Being signed in and having a user id are separate: "noUserId" has a token but nobody to
        // make a profile of.
        QTest::addColumn<QString>("session"); // "signedOut", "noUserId" or "signedIn"
        QTest::addColumn<bool>("skipStatistics");
        QTest::addColumn<int>("statisticsStatus");
        QTest::addColumn<bool>("hasProfile");
        QTest::addColumn<qint64>("wordsToReview");
        QTest::addColumn<qsizetype>("statisticsRequests");
        // Without a user no statistics are asked for, although they were not skipped.
        QTest::addRow("signed out") << u"signedOut"_qs << false << 200 << false << qint64(0) << qsizetype(0);
        QTest::addRow("no user id") << u"noUserId"_qs << false << 200 << false << qint64(0) << qsizetype(0);
        QTest::addRow("with statistics") << u"signedIn"_qs << false << 200 << true << qint64(4) << qsizetype(1);
        QTest::addRow("statistics skipped") << u"signedIn"_qs << true << 200 << true << qint64(0) << qsizetype(0);
        // A failed summary does not cost the profile: it is still made, with its numbers at zero.
        QTest::addRow("statistics fail") << u"signedIn"_qs << false << 500 << true << qint64(0) << qsizetype(1);
    }
    void profileOfSession()
    {
        QFETCH(QString, session);
        QFETCH(bool, skipStatistics);
        QFETCH(int, statisticsStatus);
        QFETCH(bool, hasProfile);
        QFETCH(qint64, wordsToReview);
        QFETCH(qsizetype, statisticsRequests);
        Fixture fixture;
        // The reply is set in each row, also where no request is expected, so that a needless
        // request shows in the count alone.
        fixture.app.server.setReply(statisticsPath,
            envelope(Json {{"totalLearnedWords", 31}, {"totalReviewWords", 4}, {"continuousLearningDays", 3}}, 2000,
                statisticsStatus));
        if (session == u"signedIn")
            fixture.signIn(u"u-1"_qs);
        else if (session == u"noUserId")
            fixture.auth.login(u"token"_qs);

        const std::optional<UserProfile> profile = sessionProfile(fixture.profiles, skipStatistics);
        QCOMPARE(profile.has_value(), hasProfile);
        // Checked before the early return, so the rows without a profile also prove that nothing
        // was sent.
        QCOMPARE(fixture.sent(statisticsPath), statisticsRequests);
        // The checks below read inside the optional, which is empty in the first two rows.
        if (!profile)
            return;
        QCOMPARE(profile->learningStatistics.wordsToReview, wordsToReview);
        // `wordsToReview` also tells whether the summary arrived: with 4 the other numbers are 31
        // and 3, with 0 they are 0 too.
        QCOMPARE(profile->learningStatistics.wordsLearned, wordsToReview ? 31 : 0);
        QCOMPARE(profile->learningStatistics.consecutiveDays, wordsToReview ? 3 : 0);
    }
};

QY_REGISTER_TEST(TestUserProfile);
#include "tst_user_profile.moc"
