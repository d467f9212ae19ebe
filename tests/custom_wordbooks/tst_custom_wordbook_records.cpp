/*
 * Decodes hand-written JSON into word-book and word records and compares their fields, the JSON
 * they write back and the bodies that request objects produce; no window or server takes part.
 * Decoding returns a Result that tests as false on failure, so it is checked before value() is
 * read. A wrong kind of value fails a single record as a whole, whereas a list answer loses only
 * the failing element. The tests share no state.
 */
#include "design/design_tokens.h"
#include "domain/wordbook/custom_wordbook.h"
#include "domain/wordbook/custom_wordbook_requests.h"
#include "domain/wordbook/wordbook_decoders.h"
#include "fake_clock.h"
#include "json_rows.h"
#include "test_support.h"

#include <QTest>

// The custom word book's records as the server sends them, and the bodies
// its endpoints take.
class TestCustomWordbookRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // What a book without its optional keys becomes: the dates are the
    // moment of decoding, and what it writes decodes to the same book.
    void bookDefaults()
    {
        // The clock is fixed before decoding, because missing dates take the current time at that
        // moment. The 250 ms show that the default is not cut to whole seconds.
        FakeClock clock;
        clock.setDateTime(QDateTime(QDate(2026, 12, 18), QTime(9, 30, 15, 250)));
        const Result<CustomWordbook> book = CustomWordbook::fromJson(Json{{"id", "b1"}, {"title", "T"}});
        QVERIFY(book);
        const CustomWordbook &b = book.value();
        QCOMPARE(b.id, u"b1"_qs);
        QCOMPARE(b.title, u"T"_qs);
        QVERIFY(!b.description && !b.coverImageUrl && !b.words);
        QCOMPARE(b.difficulty, u"初级"_qs);
        // The decoder's default category is 其它, not the 用户分享 that a new form starts with.
        QCOMPARE(b.category, u"其它"_qs);
        QCOMPARE(b.isPublic, qint64(0));
        QCOMPARE(b.userId, QString());
        QCOMPARE(b.wordCount, qint64(0));
        QCOMPARE(b.createdAtTime(), clock.now());
        QCOMPARE(b.updatedAtTime(), clock.now());
        QCOMPARE(b.categoryColor(), QColor(0x95, 0xA5, 0xA6));

        const Json written = b.toJson();
        // Missing optional values are left out instead of being written as null. The wordbookId
        // key is not written either, although decoding prefers it to id.
        QVERIFY(!written.contains("words") && !written.contains("description") && !written.contains("wordbookId"));
        const Result<CustomWordbook> again = CustomWordbook::fromJson(written);
        QVERIFY(again);
        QCOMPARE(again.value().toJson().dump(), written.dump());
    }

    void bookIds_data()
    {
        QTest::addColumn<Json>("json");
        QTest::addColumn<QString>("id");
        // wordbookId wins when both keys are present. A null one counts as missing and falls back
        // to id, but an empty text counts as present, so that book ends up with an empty id
        // instead of x.
        QTest::addRow("wordbookId over id") << Json{{"wordbookId", "w9"}, {"id", "x"}} << u"w9"_qs;
        QTest::addRow("wordbookId null") << Json{{"wordbookId", nullptr}, {"id", "x"}} << u"x"_qs;
        QTest::addRow("wordbookId empty") << Json{{"wordbookId", ""}, {"id", "x"}} << QString();
        // A book without either key still decodes; its id is just empty.
        QTest::addRow("neither") << Json{{"title", "T"}} << QString();
    }
    void bookIds()
    {
        QFETCH(Json, json);
        const Result<CustomWordbook> book = CustomWordbook::fromJson(json);
        QVERIFY(book);
        QTEST(book.value().id, "id");
    }

    // A value of another kind fails the record: ids are texts, never read as their text form.
    void wrongKinds_data()
    {
        QTest::addColumn<Json>("book");
        // The number 7 is refused and not turned into the text "7".
        QTest::addRow("numeric wordbookId") << Json{{"wordbookId", 7}};
        QTest::addRow("text isPublic") << Json{{"id", "b"}, {"isPublic", "1"}};
        QTest::addRow("date that does not parse") << Json{{"id", "b"}, {"createdAt", "昨天"}};
        // One bad word fails the whole book. Nested braces that hold key and value pairs become an
        // object, and the extra pair around it makes the array.
        QTest::addRow("word that fails") << Json{{"id", "b"}, {"words", {{{"wordId", 7}}}}};
        QTest::addRow("word that is no object") << Json{{"id", "b"}, {"words", {"дом"}}};
    }
    void wrongKinds()
    {
        QFETCH(Json, book);
        QVERIFY(!CustomWordbook::fromJson(book));
    }

    // The six optional texts stay out of what a bare word writes.
    void wordToJson()
    {
        const Result<RuzezonWord> word = RuzezonWord::fromJson(Json{{"id", "7"}, {"word", "привет"}});
        QVERIFY(word);
        // translation is not optional: when missing it reads as an empty text and is written as
        // "", while the six optional fields leave no key.
        QCOMPARE(word.value().translation, QString());
        QVERIFY(!word.value().pronunciation && !word.value().explanation && !word.value().exampleSentence
                && !word.value().exampleTranslation && !word.value().category && !word.value().difficulty);
        QCOMPARE(word.value().toJson().dump(), (Json{{"id", "7"}, {"word", "привет"}, {"translation", ""}}).dump());
        // As with books, the longer key wins: w1 is taken and x ignored.
        const Result<RuzezonWord> byWordId = RuzezonWord::fromJson(Json{{"wordId", "w1"}, {"id", "x"}});
        QCOMPARE(byWordId.value().id, u"w1"_qs);
    }

    // An embedded empty list stays a list; a date keeps every digit of its fraction.
    void wordsAndDatesRoundTrip()
    {
        // The two dates use different forms, one with a fraction and an offset, the other with a
        // space and neither; both must decode.
        const Json sent{{"wordbookId", "cb"},  {"title", "T"},
                        {"isPublic", 2},       {"createdAt", "2026-12-01T08:30:00.123456+08:00"},
                        {"updatedAt", "2026-12-02 10:00:00"}, {"words", Json::array()}};
        const Result<CustomWordbook> book = CustomWordbook::fromJson(sent);
        QVERIFY(book);
        // A list that was sent empty is present but empty, which differs from the missing list in
        // bookDefaults.
        QVERIFY(book.value().words && book.value().words->isEmpty());
        QVERIFY(!book.value().isPublicBook());
        const Json written = book.value().toJson();
        QCOMPARE(written["words"].dump(), std::string("[]"));
        QCOMPARE(written["createdAt"].get<std::string>(), std::string("2026-12-01T08:30:00.123456+08:00"));
        // The 2 is written back unchanged even though the book does not count as public; it is not
        // reduced to 0.
        QCOMPARE(written["isPublic"].get<int>(), 2);
        // The written text keeps all six digits and the offset, while the time value holds
        // milliseconds: 08:30 at +08:00 is 00:30 UTC, and .123456 becomes 123 ms.
        QCOMPARE(book.value().createdAtTime(), QDateTime(QDate(2026, 12, 1), QTime(0, 30, 0, 123), Qt::UTC));
    }

    void categoryColor_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QColor>("colour");
        // Compared with the design token and not a fixed colour, so the row follows a change of
        // the primary colour.
        QTest::addRow("shared") << u"用户分享"_qs << DesignTokens::primary();
        QTest::addRow("daily") << u"日常用语"_qs << QColor(u"#3498DB"_qs);
        QTest::addRow("business") << u"商务用语"_qs << QColor(u"#9B59B6"_qs);
        QTest::addRow("academic") << u"学术用语"_qs << QColor(u"#34495E"_qs);
        QTest::addRow("travel") << u"旅游用语"_qs << QColor(u"#16A085"_qs);
        QTest::addRow("other") << u"其它"_qs << QColor(u"#95A5A6"_qs);
        // The category must match exactly. The leading space is not trimmed, so the text gets the
        // same grey as 其它.
        QTest::addRow("near miss") << u" 日常用语"_qs << QColor(u"#95A5A6"_qs);
    }
    void categoryColor()
    {
        QFETCH(QString, category);
        QTEST(CustomWordbook::categoryColor(category), "colour");
    }

    // One element of another kind is left out; the others arrive.
    void listsDropBadElements()
    {
        // The numeric wordId fails the first word only, so w2 moves up to index 0.
        const Json answer{{"success", true}, {"code", 2000},
                          {"data", {{{"wordId", 7}, {"word", "дом"}}, {{"id", "w2"}, {"word", "друг"}}}}};
        const auto words = SearchWordsModelFactory::fromJson(answer);
        QVERIFY(words);
        QCOMPARE(words.value().data->size(), 1);
        QCOMPARE(words.value().data->at(0).id, u"w2"_qs);
        // The bad word sits inside b1 and fails that book, so the list drops all of b1, not just
        // the word.
        const Json books{{"success", true}, {"code", 2000},
                         {"data", {{{"id", "b1"}, {"words", {{{"wordId", 7}}}}}, {{"id", "b2"}}}}};
        const auto listed = MyCustomWordbooksModelFactory::fromJson(books);
        QVERIFY(listed);
        QCOMPARE(listed.value().data->size(), 1);
        QCOMPARE(listed.value().data->at(0).id, u"b2"_qs);
    }

    void bodies_data()
    {
        QTest::addColumn<Json>("body");
        QTest::addColumn<Json>("expected");
        // Only the id is set, yet the body also has isPublic with 0: that field is written even at
        // its default, while the unset texts leave no key.
        UpdateWordbookRequest visibility;
        visibility.wordbookId = u"cb"_qs;
        QTest::addRow("visibility only") << visibility.toJson() << Json{{"wordbookId", "cb"}, {"isPublic", 0}};
        // The nullopt is the description, which is why the expected body has no such key.
        const UpdateWordbookRequest full{u"cb"_qs, u"T"_qs, std::nullopt, u"中级"_qs, u"日常用语"_qs, 1};
        QTest::addRow("update") << full.toJson()
                                << Json{{"wordbookId", "cb"}, {"title", "T"}, {"difficulty", "中级"},
                                        {"category", "日常用语"}, {"isPublic", 1}};
        const CreateCustomWordbookRequest create{u"T"_qs, std::nullopt, u"初级"_qs, u"用户分享"_qs, 0};
        QTest::addRow("create without description")
            << create.toJson() << Json{{"title", "T"}, {"difficulty", "初级"}, {"category", "用户分享"}, {"isPublic", 0}};
        QTest::addRow("search") << RuzezonWordSearchRequest{u"дом"_qs, false}.toJson()
                                << Json{{"keyword", "дом"}, {"chinese", false}};
        QTest::addRow("remove") << RemoveWordsFromWordbookRequest{u"cb"_qs, {u"w1"_qs, u"w2"_qs}}.toJson()
                                << Json{{"wordbookId", "cb"}, {"wordIds", {"w1", "w2"}}};
        // An empty keyword and a missing one give the same body without the key, so clearing a
        // search asks for the plain page.
        QTest::addRow("page, empty keyword") << WordbookWordsRequest{u"cb"_qs, 2, 20, QString()}.toJson()
                                             << Json{{"wordbookId", "cb"}, {"page", 2}, {"pageSize", 20}};
        QTest::addRow("page, no keyword") << WordbookWordsRequest{u"cb"_qs, 1, 20, std::nullopt}.toJson()
                                          << Json{{"wordbookId", "cb"}, {"page", 1}, {"pageSize", 20}};
        QTest::addRow("page, keyword") << WordbookWordsRequest{u"cb"_qs, 1, 20, u"дом"_qs}.toJson()
                                       << Json{{"wordbookId", "cb"}, {"page", 1}, {"pageSize", 20}, {"keyword", "дом"}};
        QTest::addRow("plan") << AddWordbookRequest{u"cb"_qs}.toJson() << Json{{"wordbookId", "cb"}};
    }
    void bodies()
    {
        QFETCH(Json, body);
        QFETCH(Json, expected);
        QCOMPARE(body.dump(), expected.dump()); // key order too
    }
};

// As the class is declared in this .cpp, the .moc include below has to stay for its slots to be
// found.
QY_REGISTER_TEST(TestCustomWordbookRecords);
#include "tst_custom_wordbook_records.moc"
