// The development server's answers of the leaderboard's later pages.

#include "dev_answers.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

namespace {
// Pages 2 and 3 of the leaderboard after the fixture's first page: 57
// learners in all, some without a picture, so the tab loads more as it
// scrolls and ends with its end card.
void serveLeaderboardPages(const DevAnswers::Context &context)
{
    FakeHttpServer &server = context.server;
    const QString path = QStringLiteral("/api/leaderboard");
    // The fixture's first page is the template for the later ones. Without it no replies are
    // added.
    const QJsonObject first = context.routeBody(path);
    if (first.isEmpty())
        return;
    const QJsonObject data = first.value(QStringLiteral("data")).toObject();
    // The fallback values count only when the fixture's field is absent or not a number.
    const int total = data.value(QStringLiteral("totalUsers")).toInt(57);
    const int size = data.value(QStringLiteral("pageSize")).toInt(20);
    // Rounds up: 57 learners at 20 a page give 76 / 20, which is 3 pages.
    const int pages = (total + size - 1) / size;
    const QStringList names {u"白桦"_qs, u"塔尼娅"_qs, u"许晨"_qs, u"季马"_qs, u"高远"_qs, u"柳芭"_qs, u"何苗"_qs,
        u"瓦洛佳"_qs, u"秦川"_qs, u"叶莲娜"_qs};
    for (int page = 2; page <= pages; ++page) {
        QJsonArray rows;
        // Ranks run on across pages: page 2 holds 21 to 40, and page 3 stops at 57 instead of 60.
        for (int rank = (page - 1) * size + 1; rank <= std::min(page * size, total); ++rank) {
            // The values are worked out from the rank, so they fall steadily down the list. At
            // rank 57 they are still positive: 920 words, 3 days and a score of 936.5.
            rows.append(QJsonObject {{QStringLiteral("userid"), QStringLiteral("rank-%1").arg(rank)},
                {QStringLiteral("nickname"), names.at(rank % names.size())},
                {QStringLiteral("avatar"), rank % 3 == 0 ? QString() : u"/static/avatar/default.png"_qs},
                {QStringLiteral("rank"), rank}, {QStringLiteral("totalWordsLearned"), 3200 - rank * 40},
                {QStringLiteral("continuousLearningDays"), std::max(1, 60 - rank)},
                {QStringLiteral("score"), 9800.0 - rank * 155.5}, {QStringLiteral("isCurrentUser"), false}});
        }
        // A copy, so fields that are not replaced below keep the first page's values.
        QJsonObject answer = data;
        answer.insert(QStringLiteral("topUsers"), rows);
        answer.insert(QStringLiteral("currentPage"), page);
        answer.insert(QStringLiteral("totalPages"), pages);
        answer.insert(QStringLiteral("hasMore"), page < pages);
        QJsonObject body = first;
        body.insert(QStringLiteral("data"), answer);
        // Held by value in the matcher, which is called after this loop has ended.
        const QString wanted = QString::number(page);
        server.setMatchReply(
            path,
            [wanted](const FakeHttpServer::Request &request) {
                return request.query.queryItemValue(QStringLiteral("page")) == wanted;
            },
            FakeHttpServer::Reply::json(QJsonDocument(body).toJson(QJsonDocument::Compact)));
    }
}

// The constant exists for its initialiser, which registers the answers during static
// initialisation.
const bool leaderboardDevAnswers
    = DevAnswers::add({.serve = [](const DevAnswers::Context &context, std::shared_ptr<void> &) {
          serveLeaderboardPages(context);
          return QString();
      }});
} // namespace
