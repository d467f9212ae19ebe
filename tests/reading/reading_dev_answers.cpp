// The development server's articles: six Ruzezon articles with their
// paragraph translations (one encoded twice), search and details.

#include "dev_answers.h"
#include "fake_reading_server.h"

namespace {
const bool readingDevAnswers = DevAnswers::add({.option = u"articles"_qs,
    .optionText = u"阅读文章夹具文件"_qs,
    .defaultFixture = u"tests/reading/reading_articles.json"_qs,
    .serve = [](const DevAnswers::Context &context, std::shared_ptr<void> &keep) {
        auto articles = std::make_shared<FakeReadingServer>(context.server, context.fixture);
        const bool loaded = articles->loaded();
        keep = articles;
        return loaded ? QString() : u"无法读取阅读文章夹具文件: "_qs + context.fixture;
    }});
} // namespace
