// The development server's feedback: a server with state, seeded.

#include "dev_answers.h"
#include "fake_feedback_server.h"

namespace {
// Earlier feedback of the signed-in user, one of each status, two with a reply.
void seedFeedback(FakeFeedbackServer &feedback)
{
    const struct
    {
        const char *content, *category, *status, *time, *reply;
    } seeds[] = {
        {"希望增加俄语动词变位的专项练习", "suggestion", "completed", "2026-11-20T10:15:00Z",
            "感谢建议！动词变位练习已在新版本的渐进式学习中上线。"},
        {"闪卡模式偶尔不能翻面", "bug", "processing", "2026-12-02T08:40:00Z", ""},
        {"能否支持导入自己的单词表？", "question", "rejected", "2026-12-05T13:05:00Z",
            "目前暂不支持导入文件，您可以在自定义词书中逐个或批量添加单词。"},
        {"听写训练的语速能再慢一点吗", "other", "pending", "2026-12-12T02:30:00Z", ""},
    };
    // Runs from the oldest to the newest, since add() puts each one in front: the listing opens
    // with the pending entry and ends with the completed one.
    for (const auto &seed : seeds)
        feedback.add({.content = QString::fromUtf8(seed.content),
            .category = QString::fromLatin1(seed.category),
            .status = QString::fromLatin1(seed.status),
            .createdAt = QString::fromLatin1(seed.time),
            .adminReply = QString::fromUtf8(seed.reply)});
}

// The initializer does the registering, as part of setting up this file's statics. The feedback
// server is handed to keep because its responders point back at it: owned by the lambda alone, it
// would be gone before the first request.
const bool feedbackDevAnswers
    = DevAnswers::add({.serve = [](const DevAnswers::Context &context, std::shared_ptr<void> &keep) {
          auto feedback = std::make_shared<FakeFeedbackServer>(context.server);
          seedFeedback(*feedback);
          keep = feedback;
          return QString();
      }});
} // namespace
