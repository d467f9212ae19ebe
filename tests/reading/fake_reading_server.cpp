/*
 * Answers article page, search and detail requests from a JSON list held in memory, which the
 * constructor loads from the fixture and addGenerated extends. The constructor registers three
 * responders that capture this, so the object has to stay alive and in place while the server can
 * still call them. Each request reads the current list, replaced answers and delays, so a change
 * made between two requests shows in the second. Page and search share one path: filter the stored
 * articles, convert each candidate with wireArticle, cut out the asked page and wrap it with
 * pageBody. Detail finds one article by id and wraps the same wire form.
 */
#include "fake_reading_server.h"

#include <QFile>
#include <QUrlQuery>

namespace {
using ReadingFakeJson = nlohmann::ordered_json;

// A missing key, a value of another kind and a body that failed to parse all give the empty
// string, which page() takes as "no filter". The contains() check has to come first: operator[] on
// a const object must not be given an absent key.
std::string readingFakeText(const ReadingFakeJson &body, const char *key)
{
    return body.is_object() && body.contains(key) && body[key].is_string() ? body[key].get<std::string>()
                                                                           : std::string();
}

// Only JSON integers count; "2" as text or 2.0 gives the fallback.
int readingFakeNumber(const ReadingFakeJson &body, const char *key, int fallback)
{
    return body.is_object() && body.contains(key) && body[key].is_number_integer() ? body[key].get<int>()
                                                                                   : fallback;
}

// Goes through QString because the texts are UTF-8: lowering byte by byte would leave Cyrillic
// letters as they are.
std::string readingFakeLower(const std::string &text)
{
    return QString::fromStdString(text).toLower().toStdString();
}

// addGenerated indexes these with % 4 and % 3, so a changed length needs a changed divisor there.
const char *const readingFakeCategories[] = {"culture", "story", "life", "news"};
const char *const readingFakeLevels[] = {"beginner", "intermediate", "advanced"};
} // namespace

FakeReadingServer::FakeReadingServer(FakeHttpServer &server, const QString &fixture)
{
    QFile file(fixture);
    if (!fixture.isEmpty() && file.open(QIODevice::ReadOnly)) {
        // With exceptions turned off, malformed text gives a discarded value that is no object.
        // The list then stays the empty array and loaded() returns false.
        const ReadingFakeJson parsed = ReadingFakeJson::parse(file.readAll().toStdString(), nullptr, false);
        if (parsed.is_object() && parsed.contains("records") && parsed["records"].is_array())
            m_articles = parsed["records"];
    }
    server.setResponder(pagePath, [this](const FakeHttpServer::Request &r) { return page(r, false); });
    server.setResponder(searchPath, [this](const FakeHttpServer::Request &r) { return page(r, true); });
    server.setResponder(detailPath, [this](const FakeHttpServer::Request &r) { return detail(r); });
}

void FakeReadingServer::addGenerated(int count)
{
    for (int i = 0; i < count; ++i) {
        // The counter runs on over calls: addGenerated(2) and then addGenerated(3) make gen_1 to
        // gen_5, so ids stay unique.
        const int n = ++m_generated;
        const std::string number = std::to_string(n);
        ReadingFakeJson paragraphs = ReadingFakeJson::array();
        paragraphs.push_back({{"text", "Это короткая заметка номер " + number + ". Она рассказывает о жизни в большом городе."},
            {"translation", "这是第" + number + "篇短文。它讲述大城市里的生活。"}});
        paragraphs.push_back({{"text", "Утром люди спешат на работу, а вечером гуляют по набережной."},
            {"translation", "早上人们赶着去上班，晚上在河岸边散步。"}});
        // Number 6, for example, takes category index 5 % 4 = 1 (story) and level index 5 % 3 = 2
        // (advanced), and being even it is sent with its paragraphs encoded twice. The pairs of
        // category and level repeat after 12 articles.
        m_articles.push_back({{"id", "gen_" + number}, {"title", "Заметка номер " + number},
            {"titleTranslation", "第" + number + "篇短文"}, {"category", readingFakeCategories[(n - 1) % 4]},
            {"level", readingFakeLevels[(n - 1) % 3]}, {"createdAt", "2026-12-01T08:00:00"},
            {"doubleEncoded", n % 2 == 0}, {"paragraphs", paragraphs}});
    }
}

// The counter is left alone, so articles generated later continue the numbering.
void FakeReadingServer::keepGeneratedOnly()
{
    ReadingFakeJson kept = ReadingFakeJson::array();
    for (const ReadingFakeJson &article : m_articles)
        if (readingFakeText(article, "id").rfind("gen_", 0) == 0)
            kept.push_back(article);
    m_articles = kept;
}

// Turns a stored article into the server's shape: "id" becomes "articleId", and the paragraph
// texts are joined into one "content". The argument must be an object, since value() throws on
// other kinds.
FakeReadingServer::Articles FakeReadingServer::wireArticle(const Articles &fixture)
{
    std::string content;
    ReadingFakeJson paragraphs = ReadingFakeJson::array();
    std::string translation;
    for (const ReadingFakeJson &paragraph : fixture.value("paragraphs", ReadingFakeJson::array())) {
        const std::string text = readingFakeText(paragraph, "text");
        const std::string translated = readingFakeText(paragraph, "translation");
        // The separator goes in only once there is text before it, so "A" and "B" give "A\n\nB"
        // with no blank line at either end.
        content += (content.empty() ? "" : "\n\n") + text;
        translation += (translation.empty() ? "" : "\n\n") + translated;
        paragraphs.push_back({{"content", text}, {"translation", translated}});
    }
    ReadingFakeJson wire = {{"articleId", fixture.value("id", "")}, {"title", fixture.value("title", "")},
        {"titleTranslation", fixture.value("titleTranslation", "")}, {"content", content},
        {"category", fixture.value("category", "")}, {"level", fixture.value("level", "")},
        {"status", "published"}, {"createdAt", fixture.value("createdAt", "")},
        {"updatedAt", fixture.value("createdAt", "")}};
    // Copied only when present, so an article without an author is sent without the key.
    if (fixture.contains("author"))
        wire["author"] = fixture["author"];
    // The translation travels in one of two forms: as a single joined text, or per paragraph
    // inside "paragraphs". An article carries one of the two keys, not both.
    if (fixture.value("translationsIn", "") == "content") {
        wire["contentTranslation"] = translation;
    } else {
        const std::string text = paragraphs.dump();
        // "paragraphs" is a string holding JSON, not a JSON list. Encoded twice, the first parse
        // gives another string and only the second gives the list.
        wire["paragraphs"] = fixture.value("doubleEncoded", false) ? ReadingFakeJson(text).dump() : text;
    }
    return wire;
}

QByteArray FakeReadingServer::pageBody(const Articles &records, int total, int current, int size)
{
    // Rounds up: 31 records at size 30 give (31 + 29) / 30 = 2 pages, and 0 records give 0. A size
    // of 0 gives 0 pages instead of a division by zero.
    const int pages = size > 0 ? (total + size - 1) / size : 0;
    const ReadingFakeJson body = {{"success", true}, {"message", "操作成功"}, {"code", 2000},
        {"data", {{"records", records}, {"total", total}, {"current", current}, {"size", size}, {"pages", pages}}}};
    return QByteArray::fromStdString(body.dump());
}

FakeHttpServer::Reply FakeReadingServer::page(const FakeHttpServer::Request &request, bool search) const
{
    const QString path = search ? searchPath : pagePath;
    const ReadingFakeJson body = ReadingFakeJson::parse(request.body.toStdString(), nullptr, false);
    const std::string keyword = readingFakeLower(readingFakeText(body, "keyword"));
    FakeHttpServer::Reply reply;
    // A replaced answer skips filtering and paging but still gets the delay below.
    if (m_replaced.contains(path)) {
        reply = m_replaced.value(path);
    } else {
        const std::string category = readingFakeText(body, "category");
        const std::string level = readingFakeText(body, "level");
        // Page numbers count from 1; zero and negative values are raised to 1, which also keeps
        // the window below from starting before the first match.
        const int current = std::max(1, readingFakeNumber(body, "current", 1));
        const int size = std::max(1, readingFakeNumber(body, "size", 30));
        ReadingFakeJson records = ReadingFakeJson::array();
        int matched = 0;
        for (const ReadingFakeJson &article : m_articles) {
            if (!category.empty() && readingFakeText(article, "category") != category)
                continue;
            if (!level.empty() && readingFakeText(article, "level") != level)
                continue;
            // Converted before the keyword test because the joined "content" is built by
            // wireArticle.
            const ReadingFakeJson wire = wireArticle(article);
            if (search && !keyword.empty()
                && readingFakeLower(readingFakeText(wire, "title")).find(keyword) == std::string::npos
                && readingFakeLower(readingFakeText(wire, "content")).find(keyword) == std::string::npos)
                continue;
            // Page 2 of size 30 takes the matches counted 30 to 59. The loop runs on after the
            // page is full, since matched also becomes the total.
            if (matched >= (current - 1) * size && matched < current * size)
                records.push_back(wire);
            ++matched;
        }
        reply = FakeHttpServer::Reply::json(pageBody(records, matched, current, size));
    }
    // Added to the delay the reply already has. The keyword is looked up as it was sent, not
    // lowered, so delayKeyword needs the same letter case as the request. The reply is a copy, so
    // a stored replacement does not grow slower with each request.
    reply.delayMs += search ? m_keywordDelays.value(QString::fromStdString(readingFakeText(body, "keyword")), 0)
                            : m_pageDelay;
    return reply;
}

FakeHttpServer::Reply FakeReadingServer::detail(const FakeHttpServer::Request &request) const
{
    // Replaced answers return here at once, and neither the page delay nor a keyword delay applies
    // to details.
    if (m_replaced.contains(detailPath))
        return m_replaced.value(detailPath);
    // The id as asked: in the body, as text or a number, or else in the query.
    const ReadingFakeJson body = ReadingFakeJson::parse(request.body.toStdString(), nullptr, false);
    std::string id = readingFakeText(body, "articleId");
    // A numeric id is compared by its JSON text, so 42 finds the article stored as "42".
    if (id.empty() && body.is_object() && body.contains("articleId") && body["articleId"].is_number())
        id = body["articleId"].dump();
    if (id.empty())
        id = request.query.queryItemValue(QStringLiteral("articleId"), QUrl::FullyDecoded).toStdString();
    for (const ReadingFakeJson &article : m_articles) {
        if (readingFakeText(article, "id") == id) {
            const ReadingFakeJson answer
                = {{"success", true}, {"message", "操作成功"}, {"code", 2000}, {"data", wireArticle(article)}};
            return FakeHttpServer::Reply::json(QByteArray::fromStdString(answer.dump()));
        }
    }
    // The failure shows twice: as HTTP status 404 and as code 404 in the body, with null data.
    return FakeHttpServer::Reply::json(R"({"success":false,"message":"文章不存在","code":404,"data":null})", 404);
}
