/*
 * Feeds small hand-written JSON objects to the decoders and checks what comes out. Most tests take
 * the same path: ApiArticle::fromJson reads the record, then toArticle turns it into an Article
 * with recordsNow as the present moment. The page and detail factories are tested on whole
 * envelopes, where a failure in the data is kept apart from a failure of the answer. Age texts,
 * kind tables and the built-in related articles are checked directly.
 */
#include "base/model/content_reader.h"
#include "domain/reading/api_article.h"
#include "domain/reading/article.h"
#include "domain/reading/article_decoders.h"
#include "domain/reading/related_articles.h"
#include "json_rows.h"
#include "test_support.h"

#include <QTest>

namespace ArticleRecordsTest {

// A fixed local time handed in as "now", so fallback dates and ages do not depend on the day the
// tests run.
const QDateTime recordsNow = QDateTime(QDate(2026, 12, 18), QTime(12, 0));

// Each paragraph gets the same text, since only the translations matter to the callers.
Json paragraphList(std::initializer_list<const char *> translations)
{
    Json list = Json::array();
    for (const char *translation : translations)
        list.push_back({{"content", "Текст."}, {"translation", translation}});
    return list;
}

} // namespace ArticleRecordsTest

using namespace ArticleRecordsTest;

// The article records: the server's article read and converted, the page
// and detail answers, the relative age and the built-in related articles.
class TestArticleRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Set anew for each test function and data row, so even input that is meant to fall back must
    // do so without a matching warning.
    void init() { QTest::failOnWarning(TestSupport::anyOwnWarning()); }

    void excerptAndWords_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("excerpt");
        QTest::addColumn<int>("words");
        const QString hundred(100, u'я');
        // The limit is 100 UTF-16 units: at exactly 100 the text stays whole, and at 101 the first
        // 100 are kept and "..." is added.
        QTest::addRow("100 units are their own excerpt") << hundred << hundred << 1;
        QTest::addRow("101 units are cut") << hundred + u'б' << hundred + u"..." << 1;
        // Words are the pieces between runs of blanks. A blank at either end adds an empty piece,
        // so two words count as 2 + 2 = 4.
        QTest::addRow("blanks at both ends") << u" два слова "_qs << u" два слова "_qs << 4;
        // Splitting an empty text still leaves one piece, hence a count of 1.
        QTest::addRow("empty") << QString() << QString() << 1;
        // A run such as two line breaks, or a tab and a space, separates once, so this gives 3.
        QTest::addRow("runs of blanks") << u"Я\n\nчитаю\t книгу"_qs << u"Я\n\nчитаю\t книгу"_qs << 3;
    }
    void excerptAndWords()
    {
        QFETCH(QString, content);
        QFETCH(QString, excerpt);
        QFETCH(int, words);
        Result<ApiArticle> read = ApiArticle::fromJson(Json {{"content", content.toStdString()}});
        // Checked before read is dereferenced below, and the decoder's message is shown on
        // failure.
        QVERIFY2(read, qPrintable(read.error()));
        const Article article = read->toArticle(recordsNow);
        QCOMPARE(article.excerpt, excerpt);
        QCOMPARE(article.wordCount, words);
    }

    void translation_data()
    {
        QTest::addColumn<Json>("paragraphs");
        QTest::addColumn<QString>("expected");
        const Json two = paragraphList({"第一段。", "第二段。"});
        // The outer Json makes a string value of the dumped list, because the field is text that
        // holds JSON.
        QTest::addRow("a list") << Json(two.dump()) << u"第一段。\n\n第二段。"_qs;
        // Here the string holds another encoded string, so the list appears only after a second
        // parse.
        QTest::addRow("encoded twice") << Json(Json(two.dump()).dump()) << u"第一段。\n\n第二段。"_qs;
        // A readable list without a single translation falls back to contentTranslation, just as
        // the unreadable values below do.
        QTest::addRow("without translations") << Json(Json::array({{{"content", "Текст."}}}).dump()) << u"整篇译文"_qs;
        QTest::addRow("not JSON") << Json("[{") << u"整篇译文"_qs;
        QTest::addRow("not a list") << Json(R"({"translation":"x"})") << u"整篇译文"_qs;
        QTest::addRow("empty") << Json("") << u"整篇译文"_qs;
        // A null row tells translation() to leave the key out.
        QTest::addRow("missing") << Json() << u"整篇译文"_qs;
        // The skipped paragraph must not leave a blank line in front of the remaining one.
        QTest::addRow("null translations skipped")
            << Json(Json::array({{{"translation", nullptr}}, {{"translation", "唯一一段。"}}}).dump()) << u"唯一一段。"_qs;
    }
    void translation()
    {
        QFETCH(Json, paragraphs);
        QFETCH(QString, expected);
        Json json = {{"content", "Текст."}, {"contentTranslation", "整篇译文"}};
        // Null stands for "missing" here, so the record is read without the key and not with a
        // null value.
        if (!paragraphs.is_null())
            json["paragraphs"] = paragraphs;
        Result<ApiArticle> read = ApiArticle::fromJson(json);
        QVERIFY2(read, qPrintable(read.error()));
        QCOMPARE(read->toArticle(recordsNow).translationText(), expected);
    }

    void classification_data()
    {
        QTest::addColumn<Json>("json");
        QTest::addColumn<int>("category");
        QTest::addColumn<int>("difficulty");
        // Letter case does not matter, for the category or for the level.
        QTest::addRow("NEWS") << Json {{"category", "NEWS"}, {"level", "Advanced"}} << int(ArticleCategory::News)
                              << int(ArticleDifficulty::Advanced);
        // An unknown word is no error: it becomes the same default as a missing key, Culture and
        // Beginner.
        QTest::addRow("unknown") << Json {{"category", "x"}, {"level", "x"}} << int(ArticleCategory::Culture)
                                 << int(ArticleDifficulty::Beginner);
        QTest::addRow("missing") << Json::object() << int(ArticleCategory::Culture)
                                 << int(ArticleDifficulty::Beginner);
        // ArticleCategory::All exists as a value, yet an article that claims "all" gets the
        // defaults.
        QTest::addRow("all is no article's") << Json {{"category", "all"}, {"level", "all"}}
                                             << int(ArticleCategory::Culture) << int(ArticleDifficulty::Beginner);
    }
    void classification()
    {
        QFETCH(Json, json);
        QFETCH(int, category);
        QFETCH(int, difficulty);
        const Article article = ApiArticle::fromJson(json)->toArticle(recordsNow);
        QCOMPARE(article.categoryIndex(), category);
        QCOMPARE(article.difficultyIndex(), difficulty);
    }

    void fieldsAsSent()
    {
        // The numeric id must come out as text, and a status other than "published" must not fail
        // the record.
        const Json json = {{"articleId", 42}, {"title", "Кот"}, {"titleTranslation", "猫"},
            {"createdAt", "2026-12-01T08:30:00"}, {"status", "draft"}, {"author", "Анна"}};
        const Article article = ApiArticle::fromJson(json)->toArticle(recordsNow);
        QCOMPARE(article.id, u"42"_qs);
        QCOMPARE(article.title, u"Кот"_qs);
        QCOMPARE(article.titleTranslation, std::optional<QString>(u"猫"_qs));
        // With neither "paragraphs" nor "contentTranslation" the translation is absent, which
        // differs from an empty one.
        QCOMPARE(article.translation, std::nullopt);
        // No zone: local time.
        QCOMPARE(article.publishDate, QDateTime(QDate(2026, 12, 1), QTime(8, 30)));
        // An unreadable date does not fail the record; the moment passed to toArticle takes its
        // place.
        const Article unreadable = ApiArticle::fromJson(Json {{"createdAt", "вчера"}})->toArticle(recordsNow);
        QCOMPARE(unreadable.publishDate, recordsNow);
        QCOMPARE(unreadable.id, QString());
    }

    // Unknown words are tolerated, but a value of the wrong JSON kind fails the record, even in a
    // field such as "status".
    void wrongKindFailsTheRecord_data()
    {
        QTest::addColumn<Json>("json");
        QTest::addRow("title 5") << Json {{"title", 5}};
        // The list is accepted only as encoded text, so a bare JSON list is refused.
        QTest::addRow("paragraphs as a list") << Json {{"paragraphs", Json::array()}};
        QTest::addRow("status 1") << Json {{"status", 1}};
        QTest::addRow("author list") << Json {{"author", Json::array()}};
        QTest::addRow("not an object") << Json::array();
    }
    void wrongKindFailsTheRecord()
    {
        QFETCH(Json, json);
        QVERIFY(!ApiArticle::fromJson(json));
        // In a page, the whole data fails and the envelope keeps its code.
        const Json body = {{"success", true}, {"code", 2000}, {"data", {{"records", Json::array({json})}}}};
        Result<ApiResponse<ArticlePageResponse>> page = ArticlePageModelFactory::fromJson(body);
        // The envelope itself is read successfully. The error sits in dataError, so a caller has
        // to check data as well as the result.
        QVERIFY(page);
        QVERIFY(!page->data);
        QVERIFY(!page->dataError.isEmpty());
        QVERIFY(page->hasCode(2000));
    }

    void answersWithoutData()
    {
        // Without "data" the whole envelope is the data object: a page without records.
        Result<ApiResponse<ArticlePageResponse>> page
            = ArticlePageModelFactory::fromJson(Json {{"success", true}, {"code", 2000}});
        QVERIFY(page && page->data);
        QVERIFY(page->data->records.isEmpty());
        // The page size is 30 when the answer gives none.
        QCOMPARE(page->data->size, 30);
        Result<ApiResponse<ArticleDetailResponse>> detail
            = ArticleDetailModelFactory::fromJson(Json {{"success", true}, {"code", 2000}});
        QVERIFY(detail && detail->data);
        const Article article = detail->data->article.toArticle(recordsNow);
        // Missing content counts like empty content: one piece, so one word.
        QCOMPARE(article.wordCount, 1);
        QCOMPARE(article.title, QString());
    }

    void timeAgo_data()
    {
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("text");
        QTest::addRow("0") << 0 << u"今天"_qs;
        QTest::addRow("1") << 1 << u"昨天"_qs;
        QTest::addRow("6") << 6 << u"6天前"_qs;
        // Weeks are whole sevens: 8 / 7 = 1, and 29 / 7 = 4 below.
        QTest::addRow("8") << 8 << u"1周前"_qs;
        QTest::addRow("29") << 29 << u"4周前"_qs;
        // From 30 days on the unit is the month of 30 days, so 65 gives 2.
        QTest::addRow("30") << 30 << u"1个月前"_qs;
        QTest::addRow("65") << 65 << u"2个月前"_qs;
        // A server clock ahead of ours.
        QTest::addRow("-1") << -1 << u"今天"_qs;
    }
    void timeAgo()
    {
        QFETCH(int, days);
        QFETCH(QString, text);
        // Half a day more: whole days are counted towards zero.
        const QDateTime published = recordsNow.addDays(-days).addSecs(days >= 0 ? -12 * 3600 : 0);
        // For 6 the article dates from 12 December 00:00, which is 6.5 days before recordsNow and
        // still reads as 6. For -1 it lies exactly one day ahead, without the half day.
        QCOMPARE(Article::timeAgo(published, recordsNow), text);
    }

    void kindTables()
    {
        QCOMPARE(ArticleKinds::displayName(ArticleCategory::All), u"全部"_qs);
        QCOMPARE(ArticleKinds::displayName(ArticleCategory::News), u"新闻"_qs);
        QCOMPARE(ArticleKinds::displayName(ArticleDifficulty::Advanced), u"高级"_qs);
        QCOMPARE(ArticleKinds::colour(ArticleDifficulty::Intermediate), QColor(u"#FF9800"_qs));
        // All has no wire value, while its valueName is "all"; the two must not be swapped.
        QCOMPARE(ArticleKinds::wire(ArticleCategory::All), QString());
        QCOMPARE(ArticleKinds::valueName(ArticleCategory::All), u"all"_qs);
        // An index out of range gives All, unlike an unknown word in an article, which gives
        // Culture.
        QCOMPARE(ArticleKinds::categoryAt(9), ArticleCategory::All);
    }

    void relatedArticlesContent()
    {
        const Result<QList<RelatedArticleRecord>> records
            = Content::read<RelatedArticleRecord>(RelatedArticleRecord::contentName);
        QVERIFY2(records, qPrintable(records.error()));
        // Has to come before the loop: a failed QCOMPARE leaves the function, so at(i) cannot run
        // past the five expected entries.
        QCOMPARE(records->size(), 5);
        const QStringList ids {u"related_1"_qs, u"related_2"_qs, u"related_3"_qs, u"related_4"_qs, u"related_5"_qs};
        const QList<int> words {350, 280, 420, 500, 320};
        // Ages in days, counted back from the moment passed in: related_1 comes out as 16 December
        // 2026, 12:00.
        const QList<int> days {2, 5, 1, 3, 4};
        for (qsizetype i = 0; i < records->size(); ++i) {
            const Article article = records->at(i).toArticle(recordsNow);
            QCOMPARE(article.id, ids.at(i));
            QCOMPARE(article.wordCount, words.at(i));
            QCOMPARE(article.publishDate, recordsNow.addDays(-days.at(i)));
            // For these records the translated title and text read the same as the originals.
            QCOMPARE(article.titleTranslationText(), article.title);
            QCOMPARE(article.translationText(), article.content);
        }
        // The lists above do not cover the kinds, so one category and one difficulty are checked
        // by position: related_3 and related_4.
        QCOMPARE(records->at(2).category, ArticleCategory::Story);
        QCOMPARE(records->at(3).difficulty, ArticleDifficulty::Advanced);
    }
};

QY_REGISTER_TEST(TestArticleRecords);
#include "tst_article_records.moc"
