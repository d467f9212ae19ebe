// The development server's answers of the text check.

#include "dev_answers.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {
// The text check grades the fixture's sentence (the page's example); any
// other text is declined with a message that names the sentence it knows.
void serveTextCheck(const DevAnswers::Context &context)
{
    FakeHttpServer &server = context.server;
    const QString path = QStringLiteral("/api/text-check/check");
    const QJsonObject graded = context.routeBody(path);
    const QString sentence
        = graded.value(QStringLiteral("data")).toObject().value(QStringLiteral("originalText")).toString();
    if (sentence.isEmpty())
        return;
    server.setMatchReply(
        path,
        [sentence](const FakeHttpServer::Request &request) {
            const QJsonObject body = QJsonDocument::fromJson(request.body).object();
            return body.value(QStringLiteral("russianText")).toString() == sentence;
        },
        FakeHttpServer::Reply::json(QJsonDocument(graded).toJson(QJsonDocument::Compact)));
    const QJsonObject declined {{QStringLiteral("success"), false},
        {QStringLiteral("message"), QString(u"开发服务器只批改示例句子：" + sentence)}, {QStringLiteral("code"), 4000},
        {QStringLiteral("data"), QJsonValue::Null}};
    server.setReply(path, FakeHttpServer::Reply::json(QJsonDocument(declined).toJson(QJsonDocument::Compact)));
}

const bool textCheckDevAnswers
    = DevAnswers::add({.serve = [](const DevAnswers::Context &context, std::shared_ptr<void> &) {
          serveTextCheck(context);
          return QString();
      }});
} // namespace
