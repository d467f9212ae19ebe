/*
 * Answers the two feedback endpoints out of one list in memory, so a feedback a client posts turns
 * up in its next listing. The constructor hooks both paths of the given server to this object. A
 * post is parsed, checked for content and put in through the same add() that takes earlier
 * entries; a listing walks the list from its front. Bodies are built as ordered JSON, so members
 * leave in the order written here.
 */
#include "fake_feedback_server.h"

#include <QDateTime>

#include <nlohmann/json.hpp>

namespace {
using FeedbackJson = nlohmann::ordered_json;

std::string feedbackUtf8(const QString &text)
{
    return text.toStdString();
}

// A missing key and a value of another kind both read as empty, so a numeric "content" is refused
// like a blank one instead of throwing.
QString feedbackText(const FeedbackJson &body, const char *key)
{
    const auto it = body.find(key);
    return it != body.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

QString categoryDescription(const QString &category)
{
    if (category == u"question")
        return QStringLiteral("问题反馈");
    if (category == u"suggestion")
        return QStringLiteral("功能建议");
    if (category == u"bug")
        return QStringLiteral("Bug 反馈");
    return QStringLiteral("其他");
}
} // namespace

FakeFeedbackServer::FakeFeedbackServer(FakeHttpServer &server)
{
    // Both responders hold a bare this: the object must outlive every request the server still
    // passes on.
    server.setResponder(QStringLiteral("/api/feedback"), [this](const FakeHttpServer::Request &request) {
        return store(request);
    });
    server.setResponder(QStringLiteral("/api/feedback/my"), [this](const FakeHttpServer::Request &) { return list(); });
}

void FakeFeedbackServer::add(Entry entry)
{
    m_entries.prepend(std::move(entry));
}

QString FakeFeedbackServer::statusDescription(const QString &status)
{
    // Letter case is ignored here, while list() sends the status as it was stored.
    const QString code = status.toLower();
    if (code == u"pending")
        return QStringLiteral("待处理");
    if (code == u"processing")
        return QStringLiteral("处理中");
    if (code == u"rejected")
        return QStringLiteral("已拒绝");
    if (code == u"completed")
        return QStringLiteral("已解决");
    return QStringLiteral("未知");
}

FakeHttpServer::Reply FakeFeedbackServer::store(const FakeHttpServer::Request &request)
{
    // With exceptions off, a malformed body parses to a discarded value; that is no object, so it
    // ends in the same refusal as empty content.
    const FeedbackJson body = FeedbackJson::parse(request.body.toStdString(), nullptr, false);
    const QString content = body.is_object() ? feedbackText(body, "content").trimmed() : QString();
    if (content.isEmpty())
        return FakeHttpServer::Reply::json(R"({"success":false,"message":"反馈内容不能为空","code":4000})");
    Entry entry{content, feedbackText(body, "category"), QStringLiteral("pending"),
                QDateTime::currentDateTimeUtc().toString(Qt::ISODate)};
    add(entry);
    const FeedbackJson data{{"objectId", "fb-" + std::to_string(m_next++)},
                            {"category", feedbackUtf8(entry.category)},
                            {"content", feedbackUtf8(entry.content)},
                            {"status", "pending"},
                            {"userId", "dev-user-1"},
                            {"createdAt", feedbackUtf8(entry.createdAt)},
                            {"updatedAt", feedbackUtf8(entry.createdAt)}};
    const FeedbackJson answer{{"success", true}, {"message", "操作成功"}, {"code", 2000}, {"data", data}};
    return FakeHttpServer::Reply::json(QByteArray::fromStdString(answer.dump()));
}

FakeHttpServer::Reply FakeFeedbackServer::list() const
{
    FeedbackJson data = FeedbackJson::array();
    // Counts down from the size, so the oldest entry is "fb-old-1" and keeps that id when newer
    // ones go in front: three entries read 3, 2, 1.
    int number = int(m_entries.size());
    for (const Entry &entry : m_entries) {
        FeedbackJson item{{"objectId", "fb-old-" + std::to_string(number--)},
                          {"category", feedbackUtf8(entry.category)},
                          {"categoryDescription", feedbackUtf8(categoryDescription(entry.category))},
                          {"content", feedbackUtf8(entry.content)},
                          {"status", feedbackUtf8(entry.status)},
                          {"statusDescription", feedbackUtf8(statusDescription(entry.status))},
                          {"userId", "dev-user-1"},
                          {"createdAt", feedbackUtf8(entry.createdAt)},
                          {"updatedAt", feedbackUtf8(entry.createdAt)}};
        item["adminReply"] = entry.adminReply.isEmpty() ? FeedbackJson(nullptr) : FeedbackJson(feedbackUtf8(entry.adminReply));
        data.push_back(std::move(item));
    }
    const FeedbackJson answer{{"success", true}, {"message", "操作成功"}, {"code", 2000}, {"extra", nullptr}, {"data", data}};
    return FakeHttpServer::Reply::json(QByteArray::fromStdString(answer.dump()));
}
