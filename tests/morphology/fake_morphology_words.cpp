#include "fake_morphology_words.h"

#include <QFile>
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
    Words words = Words::parse(bytes.constData(), bytes.constData() + bytes.size(), nullptr, false);
    return words.is_object() ? words : Words(nullptr);
}

// `request`'s body as JSON; discarded when it is none.
Words morphologyRequestBody(const FakeHttpServer::Request &request)
{
    return Words::parse(request.body.constData(), request.body.constData() + request.body.size(), nullptr, false);
}

// Each answer of a file {"<word>": <answer>} for a POST to `path` whose body's
// `key` is that word.
bool answerEachWord(FakeHttpServer &server, const QString &file, const QString &path, const char *key)
{
    const Words words = objectOf(file);
    if (words.is_null())
        return false;
    for (auto word = words.begin(); word != words.end(); ++word) {
        const std::string asked = word.key();
        server.setMatchReply(
            path,
            [asked, key](const FakeHttpServer::Request &request) {
                const Words body = morphologyRequestBody(request);
                return body.is_object() && body.value(key, std::string()) == asked;
            },
            FakeHttpServer::Reply::json(QByteArray::fromStdString(word->dump())));
    }
    return true;
}
} // namespace

namespace FakeMorphologyWords {

void answer(FakeHttpServer &server, const QString &operation, const QString &word, FakeHttpServer::Reply reply)
{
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
    return answerEachWord(server, file, QStringLiteral("/api/dictionary/search"), "keyword");
}

bool loadCaseRelations(FakeHttpServer &server, const QString &file)
{
    return answerEachWord(server, file, QStringLiteral("/api/ai/case-relation"), "russianWord");
}

} // namespace FakeMorphologyWords
