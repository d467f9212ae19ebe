// The development server's answers of the morphology server and of the
// dictionary's words and case relations; the morphology server shares the
// development server's address (its paths start with "/api/morph/").

#include "dev_answers.h"
#include "fake_morphology_words.h"

namespace {
using MorphologyWordsLoader = bool (*)(FakeHttpServer &, const QString &);

DevAnswers morphologyWordsAnswers(
    const QString &option, const QString &text, const QString &fixture, MorphologyWordsLoader load)
{
    return {.option = option,
        .optionText = text,
        .defaultFixture = fixture,
        .serve = [text, load](const DevAnswers::Context &context, std::shared_ptr<void> &) {
            return load(context.server, context.fixture) ? QString()
                                                         : u"无法读取"_qs + text + u": "_qs + context.fixture;
        }};
}

const bool morphologyDevAnswers = DevAnswers::add(morphologyWordsAnswers(u"morphology"_qs, u"形态学夹具文件"_qs,
    u"tests/morphology/dev_morphology.json"_qs, &FakeMorphologyWords::load));
const bool dictionaryWordsDevAnswers
    = DevAnswers::add(morphologyWordsAnswers(u"dictionary-words"_qs, u"词典单词夹具文件"_qs,
        u"tests/morphology/dev_dictionary_words.json"_qs, &FakeMorphologyWords::loadDictionary));
const bool caseRelationsDevAnswers
    = DevAnswers::add(morphologyWordsAnswers(u"case-relations"_qs, u"动词格关系夹具文件"_qs,
        u"tests/morphology/dev_case_relations.json"_qs, &FakeMorphologyWords::loadCaseRelations));
} // namespace
