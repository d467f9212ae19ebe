#pragma once

#include "base/api_client.h"

#include <QObject>
#include <qqmlintegration.h>

// The text check endpoints over the shared application-server client.
class TextCheckApiService : public QObject, public ApiClient
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Comes from the registry")

public:
    explicit TextCheckApiService(HttpUtils *http = nullptr, QObject *parent = nullptr) : QObject(parent), ApiClient(http) {}
};
