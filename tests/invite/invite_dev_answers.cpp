// The development server's invitations: 23 invited friends and the counters
// (in an error envelope that carries data).

#include "dev_answers.h"
#include "fake_invite_server.h"

namespace {
const bool inviteDevAnswers
    = DevAnswers::add({.serve = [](const DevAnswers::Context &context, std::shared_ptr<void> &keep) {
          keep = std::make_shared<FakeInviteServer>(context.server);
          return QString();
      }});
} // namespace
