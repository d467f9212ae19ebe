// The development server's custom word books: a 45-word public book and a
// 19-word private one, to list, create, edit, search, fill, empty and add
// to the learning plan. Other books' words stay the routes' answer.

#include "dev_answers.h"
#include "fake_custom_wordbook_server.h"

#include <QJsonDocument>

namespace {
const bool customWordbookDevAnswers
    = DevAnswers::add({.serve = [](const DevAnswers::Context &context, std::shared_ptr<void> &keep) {
          auto fake = std::make_shared<FakeCustomWordbookServer>(context.server);
          const QJsonObject others = context.routeBody(FakeCustomWordbookServer::wordsPath);
          if (!others.isEmpty())
              fake->setOtherBooks(FakeHttpServer::Reply::json(QJsonDocument(others).toJson(QJsonDocument::Compact)));
          keep = fake;
          return QString();
      }});
} // namespace
