#pragma once

#include <QObject>
#include <qqmlintegration.h>

class HttpUtils;

// Favourite-word endpoints of the application server.
class FavoriteWordApi : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Comes from the registry")

public:
    explicit FavoriteWordApi(HttpUtils *http, QObject *parent = nullptr) : QObject(parent), m_http(http) {}

private:
    HttpUtils *m_http;
};
