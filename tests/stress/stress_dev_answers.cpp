// The development server's answers of the stress server ("/api/stress" and
// "/api/stress/batch" on the development server's address).

#include "dev_answers.h"
#include "fake_stress_words.h"

namespace {
const bool stressDevAnswers = DevAnswers::add({.option = u"stress"_qs,
    .optionText = u"重音夹具文件"_qs,
    .defaultFixture = u"tools/dev_server/fixtures/stress.json"_qs,
    .serve = [](const DevAnswers::Context &context, std::shared_ptr<void> &) {
        return FakeStressWords::load(context.server, context.fixture) ? QString()
                                                                      : u"无法读取重音夹具文件: "_qs + context.fixture;
    }});
} // namespace
