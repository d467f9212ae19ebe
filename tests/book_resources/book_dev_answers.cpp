// The development server's book resources: 45 approved resources over three
// pages, with a PDF and an EPUB to download.

#include "dev_answers.h"
#include "fake_book_server.h"

namespace {
const bool bookDevAnswers
    = DevAnswers::add({.serve = [](const DevAnswers::Context &context, std::shared_ptr<void> &keep) {
          keep = std::make_shared<FakeBookServer>(context.server);
          return QString();
      }});
} // namespace
