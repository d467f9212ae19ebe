#pragma once

#include "base/api_client.h"

#include <QObject>
#include <qqmlintegration.h>

// Favourite-word endpoints of the application server.
class FavoriteWordApi : public QObject, public ApiClient
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Comes from the registry")

public:
    explicit FavoriteWordApi(HttpUtils *http = nullptr, QObject *parent = nullptr) : QObject(parent), ApiClient(http) {}
};
