#pragma once

#include "domain/morphology/morphology_service.h"
#include "fake_http_server.h"
#include "fake_morphology_words.h"
#include "test_paths.h"

#include <QTest>

// A fake morphology server that every MorphologyService asks while it lives.
// `loadWords()` gives it the development server's words.
struct FakeMorphologyServer
{
    FakeMorphologyServer()
    {
        QVERIFY(server.start());
        MorphologyService::baseUrl = server.baseUrl();
    }
    ~FakeMorphologyServer() { MorphologyService::baseUrl = configured; }

    bool loadWords() { return FakeMorphologyWords::load(server, QStringLiteral(QUEYAN_MORPHOLOGY_FIXTURES)); }
    void answer(const QString &operation, const QString &word, FakeHttpServer::Reply reply)
    {
        FakeMorphologyWords::answer(server, operation, word, std::move(reply));
    }

    const QString configured = MorphologyService::baseUrl;
    FakeHttpServer server;
};
