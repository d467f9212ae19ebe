// The development server's custom word books: a 45-word public book and a
// 19-word private one, to list, create, edit, search, fill, empty and add
// to the learning plan. Other books' words stay the routes' answer. The
// searches for привет, 你好 and спасибо answer with the full record (the
// pronunciation and the explanation the result cards show).

#include "dev_answers.h"
#include "fake_custom_wordbook_server.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
QJsonObject customWordbookDevWord(const char *id, const char *word, const char *translation,
                                  const char *pronunciation, const char *explanation)
{
    return {{"id", id},
            {"word", QString::fromUtf8(word)},
            {"translation", QString::fromUtf8(translation)},
            {"pronunciation", QString::fromUtf8(pronunciation)},
            {"explanation", QString::fromUtf8(explanation)},
            {"category", QString::fromUtf8("感叹词")},
            {"difficulty", QString::fromUtf8("初级")}};
}

void customWordbookDevSearch(FakeHttpServer &server, const char *keyword, const QJsonArray &words)
{
    const QString wanted = QString::fromUtf8(keyword);
    const QJsonObject body{{"success", true}, {"message", QString::fromUtf8("操作成功")}, {"code", 2000}, {"data", words}};
    server.setMatchReply(
        FakeCustomWordbookServer::searchPath,
        [wanted](const FakeHttpServer::Request &request) {
            return QJsonDocument::fromJson(request.body).object().value(QStringLiteral("keyword")).toString() == wanted;
        },
        FakeHttpServer::Reply::json(QJsonDocument(body).toJson(QJsonDocument::Compact)));
}

const bool customWordbookDevAnswers
    = DevAnswers::add({.serve = [](const DevAnswers::Context &context, std::shared_ptr<void> &keep) {
          auto fake = std::make_shared<FakeCustomWordbookServer>(context.server);
          const QJsonObject others = context.routeBody(FakeCustomWordbookServer::wordsPath);
          if (!others.isEmpty())
              fake->setOtherBooks(FakeHttpServer::Reply::json(QJsonDocument(others).toJson(QJsonDocument::Compact)));
          // The ids are the fake dictionary's, so these words can be added to a book.
          const QJsonObject privet = customWordbookDevWord("w47", "привет", "你好；嗨", "prʲɪˈvʲet",
                                                           "熟人之间打招呼的用语，比 здравствуйте 随意");
          customWordbookDevSearch(context.server, "привет", {privet});
          customWordbookDevSearch(context.server, "你好", {privet});
          customWordbookDevSearch(context.server, "спасибо",
                                  {customWordbookDevWord("w48", "спасибо", "谢谢", "spɐˈsʲibə",
                                                         "表示感谢的常用语，对方常回答 пожалуйста")});
          keep = fake;
          return QString();
      }});
} // namespace
