#pragma once

#include "fake_http_server.h"

#include <QString>

// The answers about single words, for the tests and the development server:
// the morphology server's by operation and word (a request whose "word" is not
// scripted gets the path's own script, else 404), and the dictionary's
// search by keyword and its case relations by verb.
namespace FakeMorphologyWords {

// `reply` for "/api/morph/<operation>" asked about `word` exactly; the
// operation "analyze" is the declension query's POST "/api/analyze" {"word"}.
void answer(FakeHttpServer &server, const QString &operation, const QString &word, FakeHttpServer::Reply reply);

// Every answer of a file {"<word>": {"<operation>": <answer>}}, each with
// status 200. False when the file cannot be read.
bool load(FakeHttpServer &server, const QString &file);

// The dictionary search's answer for each keyword of a file {"<keyword>": <answer>}.
// False when the file cannot be read.
bool loadDictionary(FakeHttpServer &server, const QString &file);
// The case relations' answer for each verb of a file {"<word>": <answer>}.
bool loadCaseRelations(FakeHttpServer &server, const QString &file);

} // namespace FakeMorphologyWords
