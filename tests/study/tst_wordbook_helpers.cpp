/*
 * Tests the helpers around word books: the mapping of free-text categories to colours, enum
 * values, review states and icons, the shortening of titles, the search field's filter with its
 * cursor, and the request that adds a book. The first three classes are pure tables, where a _data
 * method lists inputs with results and its partner makes one call per row. The last class sends a
 * real request to a fake server and records callbacks, toasts and the request body. Its rows share
 * a clock that only moves forward, because repeated toasts are suppressed by time.
 */
#include "fake_app_server.h"
#include "fake_clock.h"
#include "domain/wordbook/vocabulary_api_utils.h"
#include "domain/wordbook/vocabulary_mapper_utils.h"
#include "domain/wordbook/wordbook_covers.h"
#include "domain/wordbook/wordbook_input_formatter.h"
#include "framework/notice_center.h"
#include "test_support.h"

#include <QSignalSpy>
#include <QTest>

namespace {
// Turns an invalid QVariant, the tables' sign for an absent field, into nullopt. A valid but empty
// string stays a value, so absent and empty remain distinct.
std::optional<QString> absentOr(const QVariant &value)
{
    return value.isValid() ? std::optional<QString>(value.toString()) : std::nullopt;
}
} // namespace

// The fixed values and colours of the server's free-text categories.
class TestWordbookMapping : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Several categories contain more than one keyword, so the order of the rules decides. The
    // colour is compared as QColor::name() gives it, a lower-case #rrggbb.
    void pageColour_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("colour");
        QTest::addRow("基础 + 俄语") << "大学基础俄语" << "#5c6bc0"; // rule 1 before rule 4
        // Contains 俄语 as well, but has to get the colour of 高中, not the #3f51b5 that 俄语 gets on
        // its own.
        QTest::addRow("高中") << "高中俄语" << "#ff9800";
        QTest::addRow("外贸") << "外贸口语" << "#9c27b0";
        QTest::addRow("大学 + 俄语") << "大学俄语四级" << "#1565c0";
        QTest::addRow("等级考试") << "对外等级考试" << "#ffb300";
        QTest::addRow("预科") << "俄语预科" << "#bb66b4";
        QTest::addRow("用户分享") << "用户分享" << "#00897b";
        QTest::addRow("Other, capitalised") << "Other" << "#607d8b";
        // The blanks around the word must be ignored, and the Chinese word shares its colour with
        // the English "Other" above.
        QTest::addRow("其它") << " 其它 " << "#607d8b";
        QTest::addRow("basicRussian") << "basicRussian" << "#5c6bc0";
        QTest::addRow("business, blanks around") << "  Business " << "#9c27b0";
        QTest::addRow("juniorHigh") << "juniorHigh" << "#ff9800";
        QTest::addRow("college") << "college" << "#1565c0";
        // Upper case on purpose: the English keywords match in any case.
        QTest::addRow("test") << "TEST" << "#ffb300";
        QTest::addRow("prep") << "prep" << "#66bb6a";
        QTest::addRow("生活") << "日常生活" << "#2196f3";
        QTest::addRow("动物") << "动物" << "#4caf50";
        QTest::addRow("植物") << "植物" << "#009688";
        QTest::addRow("IT") << "IT" << "#0d47a1";
        // The letters "it" must not match inside "item", which therefore gets #5c6bc0, the same
        // colour as an empty category.
        QTest::addRow("it inside a word is no match") << "item" << "#5c6bc0";
        QTest::addRow("影视") << "影视" << "#e91e63";
        QTest::addRow("课堂") << "课堂用语" << "#ff5722";
        QTest::addRow("形容词") << "形容词" << "#673ab7";
        QTest::addRow("语法") << "语法" << "#3f51b5";
        QTest::addRow("重点") << "重点词" << "#ffc107";
        QTest::addRow("听说") << "听说" << "#f44336";
        QTest::addRow("教材") << "新视线" << "#5c6bc0";
        // The general rule for 俄语 applies only when no narrower one does: 大学俄语四级, 俄语预科 and 高中俄语
        // contain the word too and keep their own colours.
        QTest::addRow("俄语 alone") << "俄语歌曲" << "#3f51b5";
        QTest::addRow("词汇") << "词汇" << "#00bcd4";
        QTest::addRow("教程") << "教程" << "#ff9800";
        // An empty category is valid input and gets the fallback colour.
        QTest::addRow("empty") << "" << "#5c6bc0";
    }
    void pageColour()
    {
        QFETCH(QString, category);
        QFETCH(QString, colour);
        QCOMPARE(mapThemeColor(category).name(), colour);
    }

    // The selector has a mapping of its own with other results than the page: 基础俄语 gives #6c5ce7
    // here, and the fallback is #2196f3 instead of #5c6bc0.
    void selectorColourAndCategory_data()
    {
        QTest::addColumn<QVariant>("category"); // invalid: absent
        QTest::addColumn<QString>("colour");
        QTest::addColumn<int>("mapped");
        QTest::addRow("基础俄") << QVariant("基础俄语") << "#6c5ce7" << int(VocabularyCategory::basicRuzezon);
        QTest::addRow("商业") << QVariant(" 商业俄语 ") << "#9c27b0" << int(VocabularyCategory::business);
        // 高中 and 初中 share one enum value and one colour, so they cannot be told apart after the
        // mapping.
        QTest::addRow("高中") << QVariant("高中") << "#ff9800" << int(VocabularyCategory::juniorHigh);
        QTest::addRow("初中") << QVariant("初中") << "#ff9800" << int(VocabularyCategory::juniorHigh);
        // No English keywords here.
        QTest::addRow("business") << QVariant("business") << "#2196f3" << int(VocabularyCategory::other);
        QTest::addRow("absent") << QVariant() << "#2196f3" << int(VocabularyCategory::other);
    }
    void selectorColourAndCategory()
    {
        QFETCH(QVariant, category);
        QFETCH(QString, colour);
        QFETCH(int, mapped);
        // The two functions take absence differently: the colour gets an empty string, since
        // toString() of an invalid QVariant is empty, while the category gets nullopt.
        QCOMPARE(VocabularyMapperUtils::mapThemeColor(category.toString()).name(), colour);
        QCOMPARE(int(VocabularyMapperUtils::mapCategory(absentOr(category))), mapped);
    }

    // Only a few words count as approved, after trimming and in any case. Everything else in the
    // table, an unknown word or no value included, falls back to pending, so an unexpected status
    // does not pass as approved.
    void reviewStatus_data()
    {
        QTest::addColumn<QVariant>("status");
        QTest::addColumn<QString>("normalised");
        QTest::addRow("APPROVED with blanks") << QVariant("  APPROVED ") << "approved";
        QTest::addRow("已审核") << QVariant("已审核") << "approved";
        QTest::addRow("通过") << QVariant("通过") << "approved";
        QTest::addRow("1") << QVariant("1") << "approved";
        QTest::addRow("Passed") << QVariant("Passed") << "approved";
        QTest::addRow("0") << QVariant("0") << "pending";
        QTest::addRow("another word") << QVariant("rejected") << "pending";
        QTest::addRow("absent") << QVariant() << "pending";
    }
    void reviewStatus()
    {
        QFETCH(QVariant, status);
        QFETCH(QString, normalised);
        QCOMPARE(VocabularyMapperUtils::normalizeReviewStatus(absentOr(status)), normalised);
        // Ties the yes-or-no answer to the normalised text, so the two functions cannot drift
        // apart for any row.
        QCOMPARE(VocabularyMapperUtils::isReviewed(absentOr(status)), normalised == u"approved");
    }

    void safeToString()
    {
        // Absence becomes the word for "other", so callers always have a category text to show; a
        // present value is only trimmed.
        QCOMPARE(VocabularyMapperUtils::safeToString(std::nullopt), u"其它"_qs);
        QCOMPARE(VocabularyMapperUtils::safeToString(u"  商务 "_qs), u"商务"_qs);
    }
};

// The small cover of the selector: icon and short title.
class TestWordbookCovers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void icon_data()
    {
        QTest::addColumn<QVariant>("category");
        QTest::addColumn<QString>("icon");
        // The keywords stand in the opposite order to 基础俄语, so the rule asks whether both are
        // contained, not for a fixed phrase.
        QTest::addRow("基础 + 俄语") << QVariant("俄语基础") << "school";
        QTest::addRow("初中") << QVariant("初中") << "school";
        QTest::addRow("高中") << QVariant("高中必修") << "school";
        QTest::addRow("大学 + 俄语") << QVariant("大学俄语") << "school";
        // 大学 without 俄语 is not enough for the school icon and falls through to the book.
        QTest::addRow("大学 alone") << QVariant("大学") << "book";
        QTest::addRow("商务") << QVariant("商务") << "business_center";
        QTest::addRow("外贸") << QVariant("外贸") << "business_center";
        QTest::addRow("用户 + 分享") << QVariant("用户分享") << "share";
        QTest::addRow("basicRussian") << QVariant("BasicRussian") << "school";
        QTest::addRow("juniorhigh") << QVariant("juniorhigh") << "school";
        // Unlike the selector's colour mapping, the icon does know English keywords, in any case
        // and with blanks around them.
        QTest::addRow("business, any case, blanks") << QVariant("  BUSINESS ") << "business_center";
        QTest::addRow("absent: 其它") << QVariant() << "book";
        QTest::addRow("anything else") << QVariant("电影") << "book";
    }
    void icon()
    {
        QFETCH(QVariant, category);
        QFETCH(QString, icon);
        QCOMPARE(WordbookCovers::icon(category), icon);
    }

    // Up to six characters stay as they are; a longer title is cut to its first six and gets three
    // dots. The shortened text can thus be longer than the title: seven letters become six plus
    // three dots.
    void shortTitle_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("shown");
        QTest::addRow("ten Chinese characters") << "一二三四五六七八九十" << "一二三四五六...";
        QTest::addRow("six characters") << "一二三四五六" << "一二三四五六";
        QTest::addRow("seven") << "Словарь" << "Словар...";
        // A family emoji is one character of several code units.
        QTest::addRow("emoji counts as one") << u"👨‍👩‍👧词书一二三四"_qs << u"👨‍👩‍👧词书一二三..."_qs;
        // The emoji is three code points joined by two joiners, eight UTF-16 units in all. With
        // five more characters the QString length is 13, yet only six characters are counted and
        // nothing is cut.
        QTest::addRow("emoji, six in all") << u"👨‍👩‍👧一二三四五"_qs << u"👨‍👩‍👧一二三四五"_qs;
        QTest::addRow("empty") << "" << "";
    }
    void shortTitle()
    {
        QFETCH(QString, title);
        QFETCH(QString, shown);
        QCOMPARE(WordbookCovers::shortTitle(title), shown);
    }

    void absentCategoryIsOther()
    {
        // The cover replaces an absent category with the word for "other", and its colour is the
        // selector's fallback.
        QCOMPARE(WordbookCovers::category(QVariant()), u"其它"_qs);
        QCOMPARE(WordbookCovers::color(QVariant()).name(), u"#2196f3"_qs);
    }
};

// The word search field's filter, with the cursor.
class TestWordbookInputFormatter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A space after a space, a hyphen after a hyphen and a hyphen at the start are dropped, and so
    // is any character that is not an allowed letter, ideograph, space or hyphen.
    void filter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kept");
        // Traced: "ab" and the first space stay, the second space and the 1 go, the first hyphen
        // stays, the second goes, then " cd" stays, which gives "ab - cd".
        QTest::addRow("letters, spaces, digit, hyphens") << "ab  1-- cd" << "ab - cd";
        QTest::addRow("double hyphen") << "a--b" << "a-b";
        QTest::addRow("leading hyphen") << "-abc" << "abc";
        QTest::addRow("leading space stays") << " abc" << " abc";
        QTest::addRow("hyphen after a space") << "a -b" << "a -b";
        QTest::addRow("Cyrillic and Chinese") << "кто-то 谁" << "кто-то 谁";
        // This ideograph takes two UTF-16 units, so the filter must judge whole code points; taken
        // one by one, the halves are not letters.
        QTest::addRow("Extension B ideograph") << u"𠀀a"_qs << u"𠀀a"_qs;
        // Being a letter is not enough: the Greek letters go, while Cyrillic in the row above
        // stays.
        QTest::addRow("punctuation, emoji, other scripts") << u"a,b!😀αβ"_qs << "ab";
        QTest::addRow("all dropped") << "123" << "";
    }
    void filter()
    {
        QFETCH(QString, text);
        QFETCH(QString, kept);
        QCOMPARE(WordbookInputFormatter::filter(text), kept);
    }

    // The new cursor equals the length of what the filter keeps of the text before the old one, in
    // UTF-16 units.
    void cursor_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("shownCursor");
        // Before the cursor stands "аб1", of which two characters are kept, so 3 becomes 2.
        QTest::addRow("digit typed in the middle") << "аб1в" << 3 << "абв" << 2;
        QTest::addRow("digit typed at the end") << "абв1" << 4 << "абв" << 3;
        // A cursor of 9 in a text of four units is treated as the end of the text, which gives 3
        // after filtering.
        QTest::addRow("cursor past the end") << "абв1" << 9 << "абв" << 3;
        QTest::addRow("text that passes is left alone") << "дом" << 1 << "дом" << 1;
        QTest::addRow("empty text") << "" << 0 << "" << 0;
        // Before the cursor stands "a  b", which becomes "a b", so 4 becomes 3. The digit behind
        // the cursor is dropped too but does not count.
        QTest::addRow("a dropped extra space moves the cursor back") << "a  b1c" << 4 << "a bc" << 3;
        // The ideograph counts as two units and the dropped digit as one, so 3 becomes 2, which is
        // just behind the surrogate pair and not inside it.
        QTest::addRow("supplementary before the cursor") << u"𠀀1b"_qs << 3 << u"𠀀b"_qs << 2;
        // A position of -1 does not survive a changed text; it comes out as 0.
        QTest::addRow("no cursor") << "1a" << -1 << "a" << 0;
    }
    void cursor()
    {
        QFETCH(QString, text);
        QFETCH(int, cursor);
        QFETCH(QString, shown);
        QFETCH(int, shownCursor);
        // The first edit value is left at its defaults in every row, so the expected results
        // depend on the new text and cursor alone.
        const WordbookInputFormatter::EditValue result =
            WordbookInputFormatter::formatEditUpdate({}, {text, cursor});
        QCOMPARE(result.text, shown);
        QCOMPARE(result.cursor, shownCursor);
    }
};

// Adding a store book: one hideLoading, one toast and the result, whatever happens.
class TestAddWordbook : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void outcome_data()
    {
        using Reply = FakeHttpServer::Reply;
        QTest::addColumn<Reply>("reply");
        QTest::addColumn<bool>("added");
        QTest::addColumn<QString>("message"); // of the toast and onError
        // The toast shows a fixed text, not the server's "ok"; the server's own message is used
        // only for a refusal, as in the next row.
        QTest::addRow("added") << Reply::json(R"({"code":2000,"message":"ok"})") << true << "词书已添加到我的词书";
        QTest::addRow("refused with a message") << Reply::json(R"({"code":4001,"message":"词书已存在"})") << false
                                                << "词书已存在";
        // A refusal without a message and a reply that cannot be used have different texts: only
        // the latter asks the user to try again later.
        QTest::addRow("refused without a message") << Reply::json(R"({"code":4001})") << false << "添加词书失败";
        QTest::addRow("empty answer") << Reply::json("") << false << "添加词书失败，请稍后重试";
        QTest::addRow("no answer") << Reply{.cutOff = true} << false << "添加词书失败，请稍后重试";
    }
    void outcome()
    {
        using Reply = FakeHttpServer::Reply;
        QFETCH(Reply, reply);
        QFETCH(bool, added);
        QFETCH(QString, message);
        // Rows apart in time: a toast like the last one within 5 s is not shown again.
        static qint64 now = 1'700'000'000'000;
        // The static time survives from row to row and grows by 60 s before each one, well beyond
        // the 5 s window. Without that, two neighbouring rows with the same text would show only
        // one toast and the second would fail.
        FakeClock clock(now += 60'000);
        FakeAppServer fake;
        // The reply must be in place before the request is sent.
        fake.server.setReply(QStringLiteral("/api/wordbooks/add"), reply);
        QStringList calls;
        // NoticeCenter is a shared instance, so the spy is made anew in each row and counts only
        // that row's toasts.
        QSignalSpy toasts(&NoticeCenter::instance(), &NoticeCenter::toastRequested);
        // The callbacks write into a local list by reference; waitFor keeps this function waiting
        // until the task has finished, so the list is still there when they run.
        const bool result = QCoro::waitFor(VocabularyApiUtils::addWordbook(
            QStringLiteral("wb-9"),
            {.hideLoading = [&] { calls << u"hide"_qs; },
             .onError = [&](const QString &text) { calls << u"error " + text; },
             .onSuccess = [&] { calls << u"success"_qs; },
             .showLoading = [&](const QString &text) { calls << u"show " + text; }},
            fake.http.get()));
        QCOMPARE(result, added);
        // One list fixes the whole sequence: loading is shown, then hidden, and only then comes
        // the result. Exactly one of onSuccess and onError is called, and hide comes once on
        // either path.
        const QStringList expected{u"show 添加中..."_qs, u"hide"_qs, added ? u"success"_qs : u"error " + message};
        QCOMPARE(calls, expected);
        QCOMPARE(toasts.size(), 1);
        // The toast's only checked argument is a map; its text has to equal the one passed to
        // onError, and its kind follows the result.
        QCOMPARE(toasts.at(0).at(0).toMap().value(QStringLiteral("message")).toString(), message);
        QCOMPARE(toasts.at(0).at(0).toMap().value(QStringLiteral("kind")).toString(), added ? u"success"_qs : u"error"_qs);
        // The whole body is compared as text, so an additional field in the request would fail
        // here too.
        QCOMPARE(fake.lastBody(QStringLiteral("/api/wordbooks/add")).dump(), R"({"wordbookId":"wb-9"})");
    }
};

// Each of the four classes is registered by itself, and all of them rely on the one moc include at
// the end because they are defined in this source file.
QY_REGISTER_TEST(TestWordbookMapping);
QY_REGISTER_TEST(TestWordbookCovers);
QY_REGISTER_TEST(TestWordbookInputFormatter);
QY_REGISTER_TEST(TestAddWordbook);
#include "tst_wordbook_helpers.moc"
