// The development server's answers of an announcement's detail.

#include "dev_answers.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
// Each announcement of the page fixture answers the detail endpoint for its own id.
void serveAnnouncementDetails(const DevAnswers::Context &context)
{
    FakeHttpServer &server = context.server;
    const QString detail = QStringLiteral("/api/announcements/modelId");
    // The answers are built from the list's own records, so a detail shows the same data as its
    // row. A missing list gives an empty array, and no reply is registered.
    const QJsonArray records
        = context.routeBody(QStringLiteral("/api/announcements/page")).value(QStringLiteral("records")).toArray();
    // Going through a variant turns the number 7 and the string "7" into the same text, whichever
    // form the request or the fixture uses.
    const auto idOf
        = [](const QJsonObject &object) { return object.value(QStringLiteral("modelId")).toVariant().toString(); };
    for (const QJsonValue &record : records) {
        const QString id = idOf(record.toObject());
        server.setMatchReply(
            detail,
            [id, idOf](const FakeHttpServer::Request &request) {
                // A body that is not JSON parses to an empty object and so to an empty id.
                return idOf(QJsonDocument::fromJson(request.body).object()) == id;
            },
            FakeHttpServer::Reply::json(QJsonDocument(record.toObject()).toJson(QJsonDocument::Compact)));
    }
}

// Initialising this constant is what registers the answers.
const bool announcementDevAnswers
    = DevAnswers::add({.serve = [](const DevAnswers::Context &context, std::shared_ptr<void> &) {
          serveAnnouncementDetails(context);
          return QString();
      }});
} // namespace
