/*
 * Plays the custom word-book server in memory: a fixed dictionary, and two starting books that
 * requests can list, edit, search, fill and empty. The constructor installs one responder for each
 * path, and they all lead to handle(), which parses the JSON body, picks the branch for the path
 * and answers in a common envelope. Books hold word ids only; texts are looked up in the
 * dictionary when an answer is built. Changes stay in m_books, so a later request sees what an
 * earlier one did.
 */
#include "fake_custom_wordbook_server.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace {
using CustomBooksFakeJson = nlohmann::ordered_json;

// Plain UTF-8 literals; they need QString::fromUtf8 before they are compared with request text.
struct DictionaryWord
{
    const char *word;
    const char *translation;
    const char *partOfSpeech;
};

// The position is the id: entry 0 is "w1" and "привет", the 47th, is "w47". Inserting or
// reordering entries shifts the ids and the content of the starting books, which take the first 45
// and the first 19 words, so new words belong at the end.
const DictionaryWord customBooksDictionary[] = {
    {"дом", "房子", "名词"},        {"дорога", "道路", "名词"},     {"друг", "朋友", "名词"},
    {"дерево", "树", "名词"},       {"день", "白天", "名词"},       {"дверь", "门", "名词"},
    {"девушка", "姑娘", "名词"},    {"дождь", "雨", "名词"},        {"доктор", "医生", "名词"},
    {"душа", "灵魂", "名词"},       {"книга", "书", "名词"},        {"окно", "窗户", "名词"},
    {"вода", "水", "名词"},         {"время", "时间", "名词"},      {"город", "城市", "名词"},
    {"улица", "街道", "名词"},      {"школа", "学校", "名词"},      {"работа", "工作", "名词"},
    {"семья", "家庭", "名词"},      {"мать", "母亲", "名词"},       {"отец", "父亲", "名词"},
    {"брат", "兄弟", "名词"},       {"сестра", "姐妹", "名词"},     {"мальчик", "男孩", "名词"},
    {"солнце", "太阳", "名词"},     {"море", "大海", "名词"},       {"река", "河", "名词"},
    {"гора", "山", "名词"},         {"лес", "森林", "名词"},        {"поле", "田野", "名词"},
    {"хлеб", "面包", "名词"},       {"молоко", "牛奶", "名词"},     {"чай", "茶", "名词"},
    {"сахар", "糖", "名词"},        {"яблоко", "苹果", "名词"},     {"стол", "桌子", "名词"},
    {"стул", "椅子", "名词"},       {"машина", "汽车", "名词"},     {"поезд", "火车", "名词"},
    {"автобус", "公共汽车", "名词"}, {"музыка", "音乐", "名词"},     {"песня", "歌曲", "名词"},
    {"язык", "语言", "名词"},       {"слово", "单词", "名词"},      {"вопрос", "问题", "名词"},
    {"ответ", "回答", "名词"},      {"привет", "你好", "感叹词"},   {"спасибо", "谢谢", "感叹词"},
    {"утро", "早晨", "名词"},       {"вечер", "晚上", "名词"},      {"ночь", "夜晚", "名词"},
    {"праздник", "节日", "名词"},
};
// The loops and range checks below use dictionarySize as the array's bound; a mismatch would read
// past the end or hide words.
static_assert(std::size(customBooksDictionary) == FakeCustomWordbookServer::dictionarySize);

// A missing key and a value that is not a string both give a null QString. A caller that must tell
// "not sent" from "sent empty" has to look at the body itself, as the update branch does.
QString customBooksText(const CustomBooksFakeJson &body, const char *key)
{
    const auto it = body.find(key);
    return it != body.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

// Only JSON integers count; "2" as a string, 2.0 or true give the fallback.
int customBooksNumber(const CustomBooksFakeJson &body, const char *key, int fallback)
{
    const auto it = body.find(key);
    return it != body.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

// Entries that are not strings are skipped, and a missing or malformed list is treated as an empty
// one.
QStringList customBooksIds(const CustomBooksFakeJson &body)
{
    QStringList ids;
    const auto it = body.find("wordIds");
    if (it == body.end() || !it->is_array())
        return ids;
    for (const CustomBooksFakeJson &id : *it) {
        if (id.is_string())
            ids.append(QString::fromStdString(id.get<std::string>()));
    }
    return ids;
}

// Turns an id into a dictionary index: "w47" loses its first letter, 47 is in range, and the
// result is 46. "w0", "w53", "x3" and "w" all give -1, which callers must check before they index
// the array.
int customBooksIndexOf(const QString &wordId)
{
    bool ok = false;
    const int n = wordId.mid(1).toInt(&ok);
    return ok && wordId.startsWith(u'w') && n >= 1 && n <= FakeCustomWordbookServer::dictionarySize ? n - 1 : -1;
}

// Either the word or its translation may contain the keyword, so "до" finds both "дом" and
// "дорога". An empty keyword would match everything; the callers handle that case themselves.
bool customBooksMatches(int index, const QString &keyword)
{
    const DictionaryWord &w = customBooksDictionary[index];
    return QString::fromUtf8(w.word).contains(keyword, Qt::CaseInsensitive)
        || QString::fromUtf8(w.translation).contains(keyword);
}

// The same entry has two shapes: a page of a book names its fields wordId and partOfSpeech, a
// search result names them id and category.
CustomBooksFakeJson customBooksWordJson(int index, bool asPage)
{
    const DictionaryWord &w = customBooksDictionary[index];
    CustomBooksFakeJson word{{asPage ? "wordId" : "id", "w" + std::to_string(index + 1)},
                             {"word", w.word},
                             {"translation", w.translation}};
    word[asPage ? "partOfSpeech" : "category"] = w.partOfSpeech;
    word["difficulty"] = "初级";
    return word;
}

// `success` is derived from the code, so each code other than 2000 is reported as a failure.
// Passing nullptr as data gives a JSON null.
FakeHttpServer::Reply customBooksEnvelope(const CustomBooksFakeJson &data, int code = 2000,
                                          const char *message = "操作成功")
{
    const CustomBooksFakeJson body{{"success", code == 2000}, {"message", message}, {"code", code}, {"data", data}};
    return FakeHttpServer::Reply::json(QByteArray::fromStdString(body.dump()));
}
} // namespace

FakeCustomWordbookServer::FakeCustomWordbookServer(FakeHttpServer &server)
{
    // firstWords(3) gives w1, w2, w3, counting from 1 as the ids do.
    const auto firstWords = [](int count) {
        QStringList ids;
        for (int i = 1; i <= count; ++i)
            ids.append(u"w"_qs + QString::number(i));
        return ids;
    };
    // The sizes put the books on either side of the plan's minimum of 20 words, and 45 words fill
    // three pages of 20. The second book has no description, and the two creation times are
    // written in different formats, so clients meet both variants.
    m_books = {
        {u"cb-45"_qs, u"日常俄语四十五词"_qs, u"从家到街道的常用词"_qs, u"初级"_qs, u"日常用语"_qs, 1,
         u"2026-12-01T08:30:00.123456+08:00"_qs, firstWords(45)},
        {u"cb-19"_qs, u"旅行小词本"_qs, QString(), u"中级"_qs, u"旅游用语"_qs, 0, u"2026-12-02T09:00:00Z"_qs,
         firstWords(19)},
    };
    // The responders capture `this`, so the object must stay at its address for as long as the
    // server may call them. The path is captured by value because the loop variable is gone by
    // then.
    for (const QString &path : paths())
        server.setResponder(path, [this, path](const FakeHttpServer::Request &request) { return handle(path, request); });
}

QStringList FakeCustomWordbookServer::paths()
{
    return {listPath, createPath, updatePath, searchPath, addWordsPath, removeWordsPath, planPath, wordsPath};
}

// `n` counts from 1 like the ids and must lie between 1 and dictionarySize; it is not checked
// here.
QString FakeCustomWordbookServer::wordText(int n)
{
    return QString::fromUtf8(customBooksDictionary[n - 1].word);
}

// Points into m_books, so the result must not be kept across an append, which may move the books.
// An unknown id gives null.
FakeCustomWordbookServer::Book *FakeCustomWordbookServer::find(const QString &id)
{
    const auto it = std::find_if(m_books.begin(), m_books.end(), [&id](const Book &book) { return book.id == id; });
    return it == m_books.end() ? nullptr : &*it;
}

// An unknown book and a book without words both give an empty list.
QStringList FakeCustomWordbookServer::wordIdsOf(const QString &bookId) const
{
    for (const Book &book : m_books) {
        if (book.id == bookId)
            return book.wordIds;
    }
    return {};
}

// first() must not be asked for more than there is, hence the minimum: a count above the book's
// size leaves it as it is. An unknown book is ignored.
void FakeCustomWordbookServer::keepFirstWords(const QString &bookId, int count)
{
    if (Book *book = find(bookId))
        book->wordIds = book->wordIds.first(std::min<qsizetype>(count, book->wordIds.size()));
}

bool FakeCustomWordbookServer::isPublic(const QString &bookId) const
{
    for (const Book &book : m_books) {
        if (book.id == bookId)
            return book.isPublic == 1;
    }
    return false;
}

// The order of the branches matters: replaced answers come first, then paths that need no existing
// book, then the check for the book, and after it the paths that rely on `book` not being null.
// What is left at the end is a page of words.
FakeHttpServer::Reply FakeCustomWordbookServer::handle(const QString &path, const FakeHttpServer::Request &request)
{
    // A replaced answer is sent without looking at the body, so the request changes no book and
    // gets no keyword delay.
    if (m_replaced.contains(path))
        return m_replaced.value(path);
    // Parsing does not throw; broken JSON gives a discarded value, which is not an object and so
    // ends in the same 4000 answer as an array or a number.
    const CustomBooksFakeJson body = CustomBooksFakeJson::parse(request.body.toStdString(), nullptr, false);
    if (!body.is_object())
        return customBooksEnvelope(nullptr, 4000, "请求格式错误");
    const QString keyword = customBooksText(body, "keyword");
    // The delay belongs to the keyword, so a test can make the answer for one search arrive after
    // that for a later one. Only the search and the page of words apply it.
    const int delay = m_delays.value(keyword, 0);
    const auto delayed = [delay](FakeHttpServer::Reply reply) {
        reply.delayMs = delay;
        return reply;
    };

    if (path == listPath) {
        CustomBooksFakeJson books = CustomBooksFakeJson::array();
        for (const Book &book : std::as_const(m_books)) {
            CustomBooksFakeJson entry{{"wordbookId", book.id.toStdString()}, {"title", book.title.toStdString()}};
            // Left out altogether when empty, so the client has to cope with a missing key.
            if (!book.description.isEmpty())
                entry["description"] = book.description.toStdString();
            entry["difficulty"] = book.difficulty.toStdString();
            entry["category"] = book.category.toStdString();
            entry["isPublic"] = book.isPublic;
            entry["userId"] = "u-1";
            entry["createdAt"] = book.createdAt.toStdString();
            entry["updatedAt"] = book.createdAt.toStdString();
            // Taken from the book's current ids, so the list reflects words added or removed
            // since.
            entry["wordCount"] = book.wordIds.size();
            books.push_back(std::move(entry));
        }
        return customBooksEnvelope(books);
    }
    if (path == createPath) {
        const QString title = customBooksText(body, "title");
        // Trimming serves the check only: a title of blanks is refused, while an accepted one is
        // stored with the spaces it came with.
        if (title.trimmed().isEmpty())
            return customBooksEnvelope(nullptr, 4000, "词书标题不能为空");
        // The counter only grows, so new books become cb-new-1, cb-new-2 and so on. They start
        // without words.
        m_books.append({u"cb-new-"_qs + QString::number(++m_created), title, customBooksText(body, "description"),
                        customBooksText(body, "difficulty"), customBooksText(body, "category"),
                        customBooksNumber(body, "isPublic", 0), u"2026-12-18T10:00:00Z"_qs, {}});
        return customBooksEnvelope(nullptr);
    }
    // Looked up after the create branch, whose append could have made the pointer invalid. It may
    // be null up to the check below; the search never uses it.
    Book *book = find(customBooksText(body, "wordbookId"));
    if (path == searchPath) {
        CustomBooksFakeJson words = CustomBooksFakeJson::array();
        // An empty keyword stops the loop at once, so it finds nothing rather than the whole
        // dictionary.
        for (int i = 0; i < dictionarySize && !keyword.isEmpty(); ++i) {
            if (customBooksMatches(i, keyword))
                words.push_back(customBooksWordJson(i, false));
        }
        return delayed(customBooksEnvelope(words));
    }
    // Has to come before the check for an unknown book, which would otherwise answer 4004 for
    // books that are not kept here.
    if (path == wordsPath && !book && m_otherBooks)
        return *m_otherBooks;
    if (!book)
        return customBooksEnvelope(nullptr, 4004, "词书不存在");
    if (path == updatePath) {
        // Each pair ties a JSON key to the Book member it fills. Only keys present in the body are
        // written, so fields not sent keep their value, while a sent empty string clears one.
        for (const auto &[key, field] : {std::pair{"title", &Book::title}, std::pair{"description", &Book::description},
                                         std::pair{"difficulty", &Book::difficulty},
                                         std::pair{"category", &Book::category}}) {
            if (body.contains(key))
                (*book).*field = customBooksText(body, key);
        }
        // The present value serves as the fallback, so leaving the field out does not change who
        // can see the book.
        book->isPublic = customBooksNumber(body, "isPublic", book->isPublic);
        return customBooksEnvelope(nullptr);
    }
    if (path == addWordsPath) {
        for (const QString &id : customBooksIds(body)) {
            // Unknown ids and ids already in the book are passed over in silence; the request
            // succeeds even if nothing was added. New ids go to the end, which sets their place in
            // the pages.
            if (customBooksIndexOf(id) >= 0 && !book->wordIds.contains(id))
                book->wordIds.append(id);
        }
        return customBooksEnvelope(nullptr);
    }
    if (path == removeWordsPath) {
        for (const QString &id : customBooksIds(body))
            book->wordIds.removeAll(id);
        return customBooksEnvelope(nullptr);
    }
    if (path == planPath) {
        // 19 words are refused and 20 accepted. Acceptance is only an answer; nothing about the
        // plan is stored.
        if (book->wordIds.size() < 20)
            return customBooksEnvelope(nullptr, 4000, "词书需要至少20个单词");
        return customBooksEnvelope(nullptr);
    }
    // A page of the book's words.
    QList<int> listed;
    // Filtering comes before paging, so the totals below count the matches and not the whole book.
    for (const QString &id : std::as_const(book->wordIds)) {
        const int index = customBooksIndexOf(id);
        if (index >= 0 && (keyword.isEmpty() || customBooksMatches(index, keyword)))
            listed.append(index);
    }
    // Page 0 or a negative one becomes 1, and a page size below 1 becomes 1, which also keeps the
    // division below from dividing by zero.
    const int page = std::max(1, customBooksNumber(body, "page", 1));
    const int pageSize = std::max(1, customBooksNumber(body, "pageSize", 20));
    const int total = int(listed.size());
    // Rounds up: 45 words at 20 a page give 64 / 20 = 3. No words give 19 / 20 = 0, raised to 1,
    // so there is always one page.
    const int pages = std::max(1, (total + pageSize - 1) / pageSize);
    CustomBooksFakeJson words = CustomBooksFakeJson::array();
    // Page 3 of 45 words at 20 a page runs from index 40 to 44. A page past the end starts beyond
    // the total and stays empty, with its number still reported as currentPage.
    for (int i = (page - 1) * pageSize; i < std::min(total, page * pageSize); ++i)
        words.push_back(customBooksWordJson(listed.at(i), true));
    // With a keyword, totalCount and the wordCount in wordbookInfo both give the number of
    // matches, unlike the wordCount of the book list.
    const CustomBooksFakeJson data{
        {"words", words},
        {"totalCount", total},
        {"currentPage", page},
        {"pageSize", pageSize},
        {"totalPages", pages},
        {"hasNext", page < pages},
        {"hasPrevious", page > 1},
        {"wordbookInfo",
         {{"wordbookId", book->id.toStdString()}, {"title", book->title.toStdString()}, {"wordCount", total}}},
    };
    return delayed(customBooksEnvelope(data));
}
