#pragma once

#include <QObject>
#include <qqmlintegration.h>

class HttpUtils;

// The text check endpoints over the shared application-server client.
class TextCheckApiService : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Comes from the registry")

public:
    explicit TextCheckApiService(HttpUtils *http, QObject *parent = nullptr) : QObject(parent), m_http(http) {}

private:
    HttpUtils *m_http;
};
