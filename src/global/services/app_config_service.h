#pragma once

#include "framework/controller.h"

class HttpUtils;

// The application configuration fetched from the server.
class AppConfigService : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("App-wide service")

public:
    explicit AppConfigService(HttpUtils *http, QObject *parent = nullptr) : Controller(parent), m_http(http) {}

private:
    HttpUtils *m_http;
};
