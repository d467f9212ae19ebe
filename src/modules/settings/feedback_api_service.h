#pragma once

#include <QObject>
#include <qqmlintegration.h>

class HttpUtils;

// The user-feedback client over the shared application-server client.
class FeedbackApiService : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Comes from the registry")

public:
    explicit FeedbackApiService(HttpUtils *http, QObject *parent = nullptr) : QObject(parent), m_http(http) {}

private:
    HttpUtils *m_http;
};
