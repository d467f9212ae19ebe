#pragma once

#include "fake_http_server.h"

#include <QByteArray>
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

// The dictionary search's answer for each keyword of a file {"<keyword>": <answer>},
// whatever the keyword's case (a tapped word starts a sentence). False when the
// file cannot be read.
bool loadDictionary(FakeHttpServer &server, const QString &file);
// Every other dictionary search: a word form of the file {"words": {"<form>": <list item>}}
// finds its one item, whatever its case; a headword of the search answer of the
// fixture file `routes` (FakeHttpServer::loadFixtures) gets that answer; anything
// else finds nothing, as the real server says it. False when `file` cannot be read.
bool loadTextWords(FakeHttpServer &server, const QString &file, const QString &routes = {});
// The search's answer that finds nothing.
QByteArray dictionaryNotFound();
// The case relations' answer for each verb of a file {"<word>": <answer>}.
bool loadCaseRelations(FakeHttpServer &server, const QString &file);

} // namespace FakeMorphologyWords
