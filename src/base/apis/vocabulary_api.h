#pragma once

#include <QObject>

class HttpUtils;

// Word-book and learning endpoints of the application server.
class VocabularyApi : public QObject
{
    Q_OBJECT

public:
    explicit VocabularyApi(HttpUtils *http, QObject *parent = nullptr) : QObject(parent), m_http(http) {}

private:
    HttpUtils *m_http;
};
