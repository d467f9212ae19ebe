/*
 * Gives a FakeHttpServer its answers for the stress endpoints, either one fixed reply for one word
 * or generated replies from a JSON file of words. The file is read once by load(), which leaves
 * two responders behind, one for single words and one for batches. Both look words up through the
 * same function, so a word gets the same answer either way.
 */
#include "fake_stress_words.h"

#include <QFile>
#include <nlohmann/json.hpp>

namespace {
using StressJson = nlohmann::ordered_json;

// Parses without exceptions and by length, so the bytes need no closing zero. Bad input gives a
// discarded value, which fails is_object(); callers must test that before reading fields.
StressJson stressRequestBody(const QByteArray &body)
{
    return StressJson::parse(body.constData(), body.constData() + body.size(), nullptr, false);
}

// The answer for `word` as sent: from the file by its lower case, else found without a stress.
StressJson stressAnswerFor(const StressJson &words, const QString &word)
{
    // Only the lookup uses lower case, so the file's keys must be lower case to be found. The
    // answer still repeats the word as it was sent.
    const std::string key = word.toLower().toStdString();
    if (!words.contains(key))
        return {{"success", true}, {"original_word", word.toStdString()}, {"stressed_word", word.toStdString()},
            {"has_stress", false}, {"confidence", 0.0}, {"source", "dev"}, {"alternatives", StressJson::array()}};
    StressJson answer = words.at(key);
    QString stressed = QString::fromStdString(answer.value("stressed_word", std::string()));
    // Only the first letter's case is carried over: if the file maps "abc" to "abc", "Abc" returns
    // "Abc", and so does "ABC". The empty checks guard the access to the first character.
    if (!word.isEmpty() && word.at(0).isUpper() && !stressed.isEmpty())
        stressed[0] = stressed.at(0).toUpper();
    answer["original_word"] = word.toStdString();
    answer["stressed_word"] = stressed.toStdString();
    return answer;
}
} // namespace

namespace FakeStressWords {

// Matches the word exactly as sent, case included, unlike the file lookup. The wanted text is
// captured by value because the matcher runs after this call has returned.
void answer(FakeHttpServer &server, const QString &word, FakeHttpServer::Reply reply)
{
    const std::string wanted = word.toStdString();
    server.setMatchReply(
        QStringLiteral("/api/stress"),
        [wanted](const FakeHttpServer::Request &request) {
            const StressJson body = stressRequestBody(request.body);
            return body.is_object() && body.value("word", std::string()) == wanted;
        },
        std::move(reply));
}

// Returns false before any responder is set when the file cannot be opened or is not a JSON
// object, so a failed load leaves the server as it was.
bool load(FakeHttpServer &server, const QString &file)
{
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly))
        return false;
    const StressJson words = stressRequestBody(input.readAll());
    if (!words.is_object())
        return false;
    // Each responder keeps its own copy of the words, since it outlives this function.
    server.setResponder(QStringLiteral("/api/stress"), [words](const FakeHttpServer::Request &request) {
        const StressJson body = stressRequestBody(request.body);
        // The order of the checks matters: indexing a const object with a missing key is not
        // allowed, so contains() has to come first.
        if (!body.is_object() || !body.contains("word") || !body["word"].is_string())
            return FakeHttpServer::Reply::json(R"({"success":false,"error":"缺少单词"})", 400);
        const QString word = QString::fromStdString(body["word"].get<std::string>());
        return FakeHttpServer::Reply::json(QByteArray::fromStdString(stressAnswerFor(words, word).dump()));
    });
    server.setResponder(QStringLiteral("/api/stress/batch"), [words](const FakeHttpServer::Request &request) {
        const StressJson body = stressRequestBody(request.body);
        if (!body.is_object() || !body.contains("words") || !body["words"].is_array())
            return FakeHttpServer::Reply::json(R"({"success":false,"error":"缺少单词列表"})", 400);
        StressJson results = StressJson::array();
        // An entry that is not a string is looked up as an empty word instead of being skipped, so
        // results match the request one to one and in order, and both counts equal its length.
        for (const StressJson &word : body["words"])
            results.push_back(
                stressAnswerFor(words, QString::fromStdString(word.is_string() ? word.get<std::string>() : "")));
        const StressJson answer {{"success", true}, {"total_count", results.size()},
            {"processed_count", results.size()}, {"results", results}, {"error", nullptr}};
        return FakeHttpServer::Reply::json(QByteArray::fromStdString(answer.dump()));
    });
    return true;
}

} // namespace FakeStressWords
