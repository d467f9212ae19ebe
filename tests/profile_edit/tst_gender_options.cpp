/*
 * Checks gender options from the bottom up: one option's JSON, the icon names, the service's
 * answers, then the editor that shows them. Tests that need a catalogue script the reply for its
 * path before asking the service or calling Fixture::start(), because the editor loads its options
 * while starting. Results are flattened into lists of names, so one comparison covers content,
 * grouping and order.
 */
#include "profile_edit_fixture.h"

#include <QCoroTask>
#include <QTest>

using namespace ProfileEdit;

namespace {
// Gives one string per category in the order received, such as "传统性别:女,秘密" for a category with two
// options.
QStringList namesOf(const QList<GenderCategory> &categories)
{
    QStringList names;
    for (const GenderCategory &category : categories) {
        QStringList options;
        for (const GenderOptionDto &option : category.options)
            options.append(option.name);
        names.append(category.category + u':' + options.join(u','));
    }
    return names;
}

// The code is 500 even in a successful reply. That such a reply is still accepted shows that the
// success flag decides here, not the code.
FakeHttpServer::Reply catalogueReply(const Json &data, bool success = true)
{
    return FakeHttpServer::Reply::json(QByteArray::fromStdString(
        Json {{"success", success}, {"message", success ? "ok" : "维护中"}, {"code", 500}, {"data", data}}.dump()));
}
} // namespace

// The gender catalogue, its grouping and search, the icon names, and the
// editor's gender field and search.
class TestGenderOptions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Missing fields take defaults: code 0, black as the colour and empty text for the rest. A
    // field of the wrong type is not defaulted; the string "1" as a code refuses the whole option.
    void optionFromJson()
    {
        const GenderOptionDto bare = GenderOptionDto::fromJson(Json::object()).value();
        QCOMPARE(bare.code, 0);
        QCOMPARE(bare.color, u"#000000"_qs);
        // Compared as text, so the order of the keys is fixed as well as their values.
        QCOMPARE(bare.toJson().dump(),
            std::string(R"({"code":0,"name":"","description":"","category":"","icon":"","color":"#000000"})"));
        QVERIFY(!GenderOptionDto::fromJson(Json {{"code", "1"}}));
    }

    void materialIcon_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("icon");
        // Outer spaces, the "MDI-" prefix, upper case and dashes must all be seen through to reach
        // "female".
        QTest::addRow("prefix, case, dashes, spaces") << " MDI-Gender-Female " << "female";
        // An unknown name, like the empty one below, ends at "person", so there is still an icon
        // to draw.
        QTest::addRow("unknown") << "unicorn_horn" << "person";
        QTest::addRow("empty") << "" << "person";
        QTest::addRow("an alias") << "paw" << "pets";
        QTest::addRow("another icon's name") << "person_add_alt_1" << "person_add";
        QTest::addRow("non-binary") << "gender-non-binary" << "radio_button_off";
    }
    void materialIcon()
    {
        QFETCH(QString, name);
        QFETCH(QString, icon);
        QCOMPARE(GenderOptions::materialIcon(name), icon);
    }

    void catalogueAnswers_data()
    {
        QTest::addColumn<FakeHttpServer::Reply>("reply");
        QTest::addColumn<QVariant>("names"); // invalid: nothing
        const QStringList all {u"女"_qs, u"秘密"_qs, u"机器人"_qs};
        QTest::addRow("three lists, one missing") << catalogueReply(catalogue()) << QVariant(all);
        // Success without data is an empty list, which is a valid answer; the rows with an invalid
        // QVariant expect no answer at all.
        QTest::addRow("success without data") << catalogueReply(nullptr) << QVariant(QStringList());
        QTest::addRow("success false") << catalogueReply(catalogue(), false) << QVariant();
        // One bad element voids the whole answer, although the object before it is valid.
        QTest::addRow("an element that is no object")
            << catalogueReply(Json {{"traditionalGenders", Json::array({Json {{"code", 0}}, "男"})}}) << QVariant();
        // The fraction is refused, not rounded to 1 or 2.
        QTest::addRow("a code that is no integer")
            << catalogueReply(Json {{"creativeGenders", Json::array({Json {{"code", 1.5}}})}}) << QVariant();
        QTest::addRow("HTTP 500") << FakeHttpServer::Reply::json("{}", 500) << QVariant();
    }
    void catalogueAnswers()
    {
        QFETCH(FakeHttpServer::Reply, reply);
        QFETCH(QVariant, names);
        Fixture fixture;
        fixture.session.app.server.setReply(gendersPath, reply);
        const std::optional<QList<GenderOptionDto>> options = QCoro::waitFor(fixture.genders.getAllGenderOptions());
        // A valid QVariant in the row stands for an answer, even an empty one. Where none is
        // expected the test ends below, before the options are read.
        QCOMPARE(options.has_value(), names.isValid());
        if (!options)
            return;
        QStringList got;
        for (const GenderOptionDto &option : *options)
            got.append(option.name);
        QCOMPARE(got, names.toStringList());
    }

    void groupingAndSearch()
    {
        Fixture fixture;
        fixture.session.app.server.setReply(gendersPath, catalogueReply(catalogue()));
        QCOMPARE(namesOf(*QCoro::waitFor(fixture.genders.getGenderOptionsByCategory())),
            (QStringList {u"传统性别:女,秘密"_qs, u"创意性别:机器人"_qs}));
        // Runs one search to its end. A search that fails makes value() throw, so an empty result
        // here means that nothing matched.
        const auto names = [&](const QString &keyword) {
            QStringList found;
            const std::optional<QList<GenderOptionDto>> options = QCoro::waitFor(fixture.genders.searchGenderOptions(keyword));
            for (const GenderOptionDto &option : options.value())
                found.append(option.name);
            return found;
        };
        QCOMPARE(names(u"BEEP"_qs), QStringList {u"机器人"_qs}); // the description, any case
        QCOMPARE(names(u"秘"_qs), QStringList {u"秘密"_qs});
        QCOMPARE(names(u" 女"_qs), QStringList()); // not trimmed
    }

    void profileGender_data()
    {
        QTest::addColumn<QVariant>("code"); // invalid: none
        QTest::addRow("40") << QVariant(40);
        QTest::addRow("-1") << QVariant(-1);
        QTest::addRow("none") << QVariant();
    }
    void profileGender()
    {
        QFETCH(QVariant, code);
        Fixture fixture;
        UserInfoBean user = storedUser();
        // An invalid QVariant stands for a profile with no gender stored, which the plain number
        // of the other rows could not express.
        user.gender = code.isValid() ? std::optional<qint64>(code.toLongLong()) : std::nullopt;
        // Must come before start(), which fills the form from the session.
        fixture.session.users.updateLoginUserInfo(user);
        ProfileEditController *controller = fixture.start();
        QCOMPARE(controller->selectedGender(), UserGender::unknown);
        // The stored number is not kept: 40, -1 and none all become the code 3.
        QCOMPARE(controller->selectedGenderCode(), 3);
        QCOMPARE(controller->genderFieldName(), u"未知"_qs);
        QCOMPARE(controller->genderFieldIcon(), u"person"_qs);
    }

    void genderField_data()
    {
        QTest::addColumn<bool>("withCatalogue");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("icon");
        QTest::addRow("0 without a catalogue") << false << 0 << "女" << "female";
        QTest::addRow("1 without a catalogue") << false << 1 << "男" << "male";
        QTest::addRow("2 without a catalogue") << false << 2 << "其他" << "person";
        // Code 9 has no built-in name, so it shows as unknown until a catalogue supplies one, as
        // in the next row.
        QTest::addRow("9 without a catalogue") << false << 9 << "未知" << "person";
        QTest::addRow("9 from the catalogue") << true << 9 << "机器人" << "smart_toy";
        // A loaded catalogue does not hide the built-in names: code 1 is missing from it and still
        // shows "男".
        QTest::addRow("1, not in the catalogue") << true << 1 << "男" << "male";
    }
    void genderField()
    {
        QFETCH(bool, withCatalogue);
        QFETCH(int, code);
        QFETCH(QString, name);
        QFETCH(QString, icon);
        Fixture fixture;
        if (withCatalogue)
            fixture.session.app.server.setReply(gendersPath, catalogueReply(catalogue()));
        ProfileEditController *controller = fixture.start();
        QCOMPARE(controller->genderOptions().isEmpty(), !withCatalogue);
        controller->selectGenderByCode(code);
        QCOMPARE(controller->genderFieldName(), name);
        QCOMPARE(controller->genderFieldIcon(), icon);
        // This returns the catalogue's own icon name, untranslated: "robot", where the field shows
        // "smart_toy". Without a catalogue entry it is "person", even for code 0, whose field icon
        // is "female".
        QCOMPARE(controller->getGenderIcon(code), withCatalogue && code == 9 ? u"robot"_qs : u"person"_qs);
    }

    void editorSearch()
    {
        Fixture fixture;
        fixture.session.app.server.setReply(gendersPath, catalogueReply(catalogue()));
        ProfileEditController *controller = fixture.start();
        QCOMPARE(namesOf(controller->genderOptionsByCategory()), (QStringList {u"传统性别:女,秘密"_qs, u"创意性别:机器人"_qs}));
        QCoro::waitFor(controller->searchGenderOptions(u"机"_qs));
        QCOMPARE(namesOf(controller->genderOptionsByCategory()), QStringList {u"创意性别:机器人"_qs});
        QCoro::waitFor(controller->searchGenderOptions(u"没有这个"_qs));
        QVERIFY(controller->genderOptionsByCategory().isEmpty());
        // A search narrows only the grouped list; the full list keeps its three options.
        QCOMPARE(controller->genderOptions().size(), 3);
        // A failed search leaves what shows.
        fixture.session.app.server.setReply(gendersPath, FakeHttpServer::Reply::json("{}", 500));
        // The empty keyword goes to the server too. Were it answered from the loaded options, both
        // categories would be back despite the error.
        QCoro::waitFor(controller->searchGenderOptions(u""_qs));
        QVERIFY(controller->genderOptionsByCategory().isEmpty());
        fixture.session.app.server.setReply(gendersPath, catalogueReply(catalogue()));
        QCoro::waitFor(controller->searchGenderOptions(u""_qs));
        QCOMPARE(controller->genderOptionsByCategory().size(), 2);
    }

    // Each keystroke asks anew; an older answer that comes last is dropped.
    void lateOlderSearchDropped()
    {
        Fixture fixture;
        fixture.session.app.server.setReply(gendersPath, catalogueReply(catalogue()));
        ProfileEditController *controller = fixture.start();
        int asked = 0;
        // Installed after start(), so its loading does not count: the first search finds asked at
        // 0 and waits 300 ms, the second finds 1 and is answered at once.
        fixture.session.app.server.setResponder(gendersPath, [&asked](const FakeHttpServer::Request &) {
            FakeHttpServer::Reply reply = catalogueReply(catalogue());
            reply.delayMs = asked++ == 0 ? 300 : 0;
            return reply;
        });
        auto older = controller->searchGenderOptions(u"女"_qs);
        // The total includes the requests made by start(). At three the older search has reached
        // the server, so it is sure to be the one delayed.
        QTRY_COMPARE(fixture.sent(gendersPath), 3);
        QCoro::waitFor(controller->searchGenderOptions(u"机"_qs));
        // Waits for the delayed answer as well; without this the check could pass before that
        // answer had a chance to overwrite the newer one.
        QCoro::waitFor(std::move(older));
        QCOMPARE(namesOf(controller->genderOptionsByCategory()), QStringList {u"创意性别:机器人"_qs});
    }
};

QY_REGISTER_TEST(TestGenderOptions);
#include "tst_gender_options.moc"
