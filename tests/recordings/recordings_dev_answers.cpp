// The development server's word recordings: a server with state, seeded.

#include "dev_answers.h"
#include "fake_recordings_server.h"
#include "fake_speech_servers.h"

namespace {
// Learners' recordings of the first learned word and of a word of the learning batch,
// speaking the word clip; the signed-in user of the fixtures ("dev-user-1") has one of them.
void seedRecordings(FakeRecordingsServer &recordings, const QString &clips)
{
    const QByteArray clip = FakeSpeechServers::clip(clips, QStringLiteral("word.mp3"));
    if (clip.isEmpty())
        return;
    const struct
    {
        const char *wordId, *userId, *nickname, *avatar, *time;
        int duration;
        const char *wordText;
    } seeds[] = {
        {"lw1", "dev-user-7", "莫斯科的雪", "", "2026-12-10T08:30:00+08:00", 2, "книга"},
        {"lw1", "dev-user-1", "开发测试用户", "/static/avatar/default.png", "2026-12-12T20:15:00+08:00", 1, "книга"},
        {"lw1", "dev-user-9", "", "", "2026-12-14T12:05:00+08:00", 3, "книга"},
        {"w-2", "dev-user-7", "莫斯科的雪", "", "2026-12-11T09:40:00+08:00", 2, "читать"},
        {"w-2", "dev-user-9", "小熊", "", "2026-12-13T18:22:00+08:00", 1, "читать"},
        // The signed-in user's own, one of them of a word the server does not name.
        {"w-2", "dev-user-1", "开发测试用户", "/static/avatar/default.png", "2026-12-15T07:48:00+08:00", 2, "читать"},
        {"w-9", "dev-user-1", "开发测试用户", "/static/avatar/default.png", "2026-12-16T21:03:00+08:00", 0, ""},
    };
    for (const auto &seed : seeds) {
        recordings.add({.wordId = QString::fromLatin1(seed.wordId),
                           .userId = QString::fromLatin1(seed.userId),
                           .nickname = QString::fromUtf8(seed.nickname),
                           .avatar = QString::fromLatin1(seed.avatar),
                           .duration = seed.duration > 0 ? std::optional<qint64>(seed.duration) : std::nullopt,
                           .uploadTime = QString::fromLatin1(seed.time),
                           .wordText = QString::fromUtf8(seed.wordText)},
            clip);
    }
}

const bool recordingsDevAnswers
    = DevAnswers::add({.serve = [](const DevAnswers::Context &context, std::shared_ptr<void> &keep) {
          auto recordings = std::make_shared<FakeRecordingsServer>(context.server);
          seedRecordings(*recordings, context.clips);
          keep = recordings;
          return QString();
      }});
} // namespace
