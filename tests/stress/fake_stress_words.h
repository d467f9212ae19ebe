#pragma once

#include "fake_http_server.h"

#include <QString>

// The stress server's answers by word, for the tests and the development
// server: "/api/stress" by the request's "word", and "/api/stress/batch"
// made word by word from the same answers.
namespace FakeStressWords {

// `reply` for "/api/stress" asked about `word` exactly.
void answer(FakeHttpServer &server, const QString &word, FakeHttpServer::Reply reply);

// Every answer of a file {"<word>": <answer>} for single look-ups, and the
// batch answered from them: a word is matched in lower case (its first
// capital kept in the stressed form), an unknown one is answered as found
// without a stress. False when the file cannot be read.
bool load(FakeHttpServer &server, const QString &file);

} // namespace FakeStressWords
