/*
 * Turns JSON fixture files into scripted replies of a FakeHttpServer, chosen by the word a request
 * asks about. load() registers one reply per operation and word through answer(), while
 * loadDictionary() and loadCaseRelations() share answerEachWord(). loadTextWords() instead gathers
 * its answers in one table and installs a single responder for the dictionary path. The matchers
 * run when requests arrive, long after loading, so they capture their words by value.
 */
#include "fake_morphology_words.h"

#include <QFile>
#include <QHash>
#include <QUrl>

#include <nlohmann/json.hpp>

namespace {
using Words = nlohmann::ordered_json;

// The file's object, or null when it cannot be read as one.
Words objectOf(const QString &file)
{
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly))
        return nullptr;
    const QByteArray bytes = input.readAll();
    // With exceptions turned off, broken JSON gives a discarded value. That is no object, so it
    // ends as null, just like a file that cannot be opened.
    Words words = Words::parse(bytes.constData(), bytes.constData() + bytes.size(), nullptr, false);
    return words.is_object() ? words : Words(nullptr);
}

// `request`'s body as JSON; discarded when it is none.
Words morphologyRequestBody(const FakeHttpServer::Request &request)
{
    return Words::parse(request.body.constData(), request.body.constData() + request.body.size(), nullptr, false);
}

// `key` of the body of `request`, lower-cased when `anyCase`; empty when there is none.
QString askedWord(const FakeHttpServer::Request &request, const char *key, bool anyCase)
{
    const Words body = morphologyRequestBody(request);
    // The checks must come in this order, since at() throws on a missing key; a malformed request
    // just yields an empty word.
    if (!body.is_object() || !body.contains(key) || !body.at(key).is_string())
        return {};
    const QString asked = QString::fromStdString(body.at(key).get<std::string>());
    return anyCase ? asked.toLower() : asked;
}

// Each answer of a file {"<word>": <answer>} for a POST to `path` whose body's
// `key` is that word (in any case when `anyCase`).
bool answerEachWord(FakeHttpServer &server, const QString &file, const QString &path, const char *key, bool anyCase)
{
    const Words words = objectOf(file);
    if (words.is_null())
        return false;
    // ordered_json keeps the file's order, so the replies are registered in the order in which
    // they are written.
    for (auto word = words.begin(); word != words.end(); ++word) {
        const QString asked = QString::fromStdString(word.key());
        // `key` is captured as a bare pointer and must outlive the server's replies; the callers
        // pass string literals.
        server.setMatchReply(
            path,
            [asked, key, anyCase](const FakeHttpServer::Request &request) {
                // With anyCase only the asked word is lower-cased, so the file's keys must be in
                // lower case: "дом" answers "Дом", but a key "Дом" would match nothing.
                return askedWord(request, key, anyCase) == asked;
            },
            FakeHttpServer::Reply::json(QByteArray::fromStdString(word->dump())));
    }
    return true;
}

const QString dictionaryPath = QStringLiteral("/api/dictionary/search");

// The body a fixture file of routes answers `path` with; null when there is none.
Words routeAnswer(const QString &routes, const QString &path)
{
    const Words fixtures = routes.isEmpty() ? Words(nullptr) : objectOf(routes);
    // end() stands for no route, also when the fixtures are null, so the test below must compare
    // with it before it looks into the route.
    const auto route = fixtures.is_object() ? fixtures.find(path.toStdString()) : fixtures.end();
    if (route == fixtures.end() || !route->is_object() || !route->contains("body"))
        return nullptr;
    return route->at("body");
}

Words dictionaryAnswer(Words items)
{
    // nlohmann makes an object of a list whose elements are all pairs starting with a string;
    // `items` should be an array, as a search result is a list.
    return Words{{"success", true}, {"message", "操作成功"}, {"code", 2000}, {"data", std::move(items)}};
}
} // namespace

namespace FakeMorphologyWords {

void answer(FakeHttpServer &server, const QString &operation, const QString &word, FakeHttpServer::Reply reply)
{
    // This operation carries its word in a JSON body, the others in the query string, so the two
    // need different matchers.
    if (operation == u"analyze") {
        const std::string wanted = word.toStdString();
        server.setMatchReply(
            QStringLiteral("/api/analyze"),
            [wanted](const FakeHttpServer::Request &request) {
                const Words body = morphologyRequestBody(request);
                return body.is_object() && body.value("word", std::string()) == wanted;
            },
            std::move(reply));
        return;
    }
    server.setMatchReply(
        u"/api/morph/" + operation,
        [word](const FakeHttpServer::Request &request) {
            // Cyrillic arrives percent-encoded, so it is fully decoded before it is compared with
            // the plain word.
            return request.query.queryItemValue(QStringLiteral("word"), QUrl::FullyDecoded) == word;
        },
        std::move(reply));
}

bool load(FakeHttpServer &server, const QString &file)
{
    const Words words = objectOf(file);
    if (words.is_null())
        return false;
    for (auto word = words.begin(); word != words.end(); ++word) {
        // An entry that is no object is passed over, and the load still counts as a success.
        if (!word->is_object())
            continue;
        for (auto operation = word->begin(); operation != word->end(); ++operation)
            answer(server, QString::fromStdString(operation.key()), QString::fromStdString(word.key()),
                   FakeHttpServer::Reply::json(QByteArray::fromStdString(operation->dump())));
    }
    return true;
}

bool loadDictionary(FakeHttpServer &server, const QString &file)
{
    return answerEachWord(server, file, dictionaryPath, "keyword", true);
}

bool loadTextWords(FakeHttpServer &server, const QString &file, const QString &routes)
{
    // Null without a routes file or a matching route; then only the forms of `file` find anything.
    const Words standing = routeAnswer(routes, dictionaryPath);
    const Words fixture = objectOf(file);
    if (fixture.is_null() || !fixture.contains("words") || !fixture.at("words").is_object())
        return false;
    QHash<QString, QByteArray> answers;
    const Words &words = fixture.at("words");
    // Each form gets a complete search answer with a list of one item. The lookup lower-cases the
    // asked word, so the forms must be in lower case.
    for (auto word = words.begin(); word != words.end(); ++word)
        answers.insert(QString::fromStdString(word.key()),
                       QByteArray::fromStdString(dictionaryAnswer(Words::array({*word})).dump()));
    if (standing.is_object() && standing.contains("data") && standing.at("data").is_array()) {
        const QByteArray whole = QByteArray::fromStdString(standing.dump());
        // Each headword gets the whole answer, not just its own item. Being inserted later, it
        // replaces a form of the same spelling.
        for (const Words &item : standing.at("data"))
            if (item.is_object() && item.contains("queryWord") && item.at("queryWord").is_string())
                answers.insert(QString::fromStdString(item.at("queryWord").get<std::string>()).toLower(), whole);
    }
    // The table is captured by value because it is local to this function. "Книгу" is looked up as
    // "книгу", and a word without an entry gets the empty result.
    server.setResponder(dictionaryPath, [answers](const FakeHttpServer::Request &request) {
        return FakeHttpServer::Reply::json(answers.value(askedWord(request, "keyword", true), dictionaryNotFound()));
    });
    return true;
}

QByteArray dictionaryNotFound()
{
    // Finding nothing is still a successful answer with code 2000, only with an empty list as its
    // data.
    return QByteArray::fromStdString(dictionaryAnswer(Words::array()).dump());
}

bool loadCaseRelations(FakeHttpServer &server, const QString &file)
{
    // Unlike the dictionary search, this one compares the verb exactly, with its case.
    return answerEachWord(server, file, QStringLiteral("/api/ai/case-relation"), "russianWord", false);
}

} // namespace FakeMorphologyWords
