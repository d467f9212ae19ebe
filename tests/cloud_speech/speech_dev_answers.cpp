// The development server's speech: the two cloud speech servers and the
// application server's speech endpoints share its address (their paths do
// not meet), speaking the clips the build made.

#include "dev_answers.h"
#include "fake_speech_servers.h"

namespace {
const bool speechDevAnswers
    = DevAnswers::add({.serve = [](const DevAnswers::Context &context, std::shared_ptr<void> &) {
          const bool scripted = FakeSpeechServers::scriptFirstServer(context.server, context.clips)
              && FakeSpeechServers::scriptSecondServer(context.server, context.clips)
              && FakeSpeechServers::scriptApplicationServer(context.server, context.clips);
          return scripted ? QString() : u"没有找到语音片段: "_qs + context.clips;
      }});
} // namespace
