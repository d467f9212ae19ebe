#pragma once

#include "base/model/api_response.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <qqmlintegration.h>

#include <array>
#include <optional>

// The categories the feedback form offers, in its order; other callers send
// codes of their own ("word_error", "图书资源举报").
struct FeedbackCategory
{
    QString code;
    QString label;

    static const std::array<FeedbackCategory, 4> &all();
};

// A feedback as the server stores it: the data of a stored submission. Every
// member that is there must be a string; another kind fails the answer.
struct UserFeedback
{
    QString objectId;
    QString category;
    std::optional<QString> contactInfo;
    QString content;
    std::optional<QString> username;
    std::optional<QString> adminReply;
    QString status;
    QString userId;
    std::optional<QString> device;
    std::optional<QString> version;
    QString createdAt;
    QString updatedAt;
    std::optional<QString> adminReplyAt;

    static Result<UserFeedback> fromJson(const Json &json);
    Json toJson() const;
};

// One entry of the user's own feedback list: the stored feedback and the
// server's texts for its category and status, which the pages show.
struct FeedbackResponseDto : UserFeedback
{
    Q_GADGET
    QML_VALUE_TYPE(feedbackResponse)
    Q_PROPERTY(QString objectId READ id CONSTANT)
    Q_PROPERTY(QString content READ text CONSTANT)
    Q_PROPERTY(QString status READ statusCode CONSTANT)
    Q_PROPERTY(QString statusDescription READ statusText CONSTANT)
    Q_PROPERTY(QString createdAt READ created CONSTANT)
    // Empty when there is none.
    Q_PROPERTY(QString adminReply READ reply CONSTANT)
    Q_PROPERTY(bool hasReply READ hasReply CONSTANT)

public:
    QString categoryDescription;
    QString statusDescription;

    static Result<FeedbackResponseDto> fromJson(const Json &json);
    // The members of UserFeedback, each description after its code.
    Json toJson() const;

    QString id() const { return objectId; }
    QString text() const { return content; }
    QString statusCode() const { return status; }
    QString statusText() const { return statusDescription; }
    QString created() const { return createdAt; }
    QString reply() const { return adminReply.value_or(QString()); }
    bool hasReply() const { return adminReply && !adminReply->isEmpty(); }
};

// The envelope of both feedback answers, read strictly from the top level:
// "success" a boolean, "code" an integer, "message" a string, "extra" an
// object or null (not kept), "data" what `readData` takes. Any other kind
// fails the whole answer. JSON null or a blank body is the empty answer
// (code -1, "响应数据为空").
namespace FeedbackEnvelope {
Result<ApiResponse<UserFeedback>> feedback(const std::optional<Json> &json);
Result<ApiResponse<QList<FeedbackResponseDto>>> feedbackList(const std::optional<Json> &json);
} // namespace FeedbackEnvelope
