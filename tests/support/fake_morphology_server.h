#pragma once

#include "fake_http_server.h"
#include "domain/morphology/morphology_service.h"

#include <QTest>

// A fake morphology server that every MorphologyService asks while it lives.
struct FakeMorphologyServer
{
    FakeMorphologyServer()
    {
        QVERIFY(server.start());
        MorphologyService::baseUrl = server.baseUrl();
    }
    ~FakeMorphologyServer() { MorphologyService::baseUrl = configured; }

    const QString configured = MorphologyService::baseUrl;
    FakeHttpServer server;
};
