#pragma once

#include "base/api_client.h"

#include <QObject>
#include <qqmlintegration.h>

// The body of a new user feedback; absent fields are left out of the JSON.
struct FeedbackCreateRequest
{
    QString content;
    std::optional<QString> category;
    std::optional<QString> contactInfo;
    std::optional<QString> username;
    std::optional<QString> device;
    std::optional<QString> version;

    Json toJson() const;
};

// The envelope of a created feedback; its data is kept as it came.
using ResultResponseUserFeedback = ApiResponse<Json>;

// The user-feedback client over the shared application-server client. It
// shows nothing: each caller says in one toast how its feedback went.
class FeedbackApiService : public QObject, public ApiClient
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Comes from the registry")

public:
    explicit FeedbackApiService(HttpUtils *http = nullptr, QObject *parent = nullptr) : QObject(parent), ApiClient(http) {}

    // POST "/api/feedback" with the request's JSON.
    QCoro::Task<ApiResult<Json>> createFeedback(const FeedbackCreateRequest &request) const;

    // The feedback was stored: an answer whose envelope says success with
    // code 0 or 2000.
    static bool isAccepted(const ApiResult<Json> &result);
};
