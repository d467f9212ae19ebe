#pragma once

#include "base/api_client.h"

#include <QObject>
#include <qqmlintegration.h>

// The user-feedback client over the shared application-server client.
class FeedbackApiService : public QObject, public ApiClient
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Comes from the registry")

public:
    explicit FeedbackApiService(HttpUtils *http = nullptr, QObject *parent = nullptr) : QObject(parent), ApiClient(http) {}
};
