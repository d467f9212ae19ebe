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
// The routes' own search answer stays the answer for its headwords (мама and
// its family); a word that neither the dictionary's words nor the texts hold
// finds nothing.
const bool textWordsDevAnswers = DevAnswers::add({.option = u"text-words"_qs,
    .optionText = u"文章与例句单词夹具文件"_qs,
    .defaultFixture = u"tests/morphology/dev_text_words.json"_qs,
    .serve = [](const DevAnswers::Context &context, std::shared_ptr<void> &) {
        return FakeMorphologyWords::loadTextWords(context.server, context.fixture, context.routes)
                   ? QString()
                   : u"无法读取文章与例句单词夹具文件: "_qs + context.fixture;
    }});
const bool caseRelationsDevAnswers
    = DevAnswers::add(morphologyWordsAnswers(u"case-relations"_qs, u"动词格关系夹具文件"_qs,
        u"tests/morphology/dev_case_relations.json"_qs, &FakeMorphologyWords::loadCaseRelations));
} // namespace
