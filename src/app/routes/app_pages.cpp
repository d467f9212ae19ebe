/*
 * Builds the route table from one literal list, pairing each route name with a page and the
 * bindings it needs. route() looks for the page's QML file among the program's resources and falls
 * back to the placeholder, so a page that gains its file is picked up with no change to the list.
 * rootRoute() and idAs() add what a few routes need beyond that. The list is built once, at the
 * first call of pages(), and table() joins it with the entry for unmatched names.
 */
#include "app_pages.h"

#include "modules/alphabet/alphabet_binding.h"
#include "modules/announcement/announcement_binding.h"
#include "modules/announcement/announcement_detail_binding.h"
#include "modules/auth/auth_binding.h"
#include "modules/book_resources/book_resources_binding.h"
#include "modules/declension/declension_query_binding.h"
#include "modules/dev/dev_binding.h"
#include "modules/dialect_map/dialect_map_binding.h"
#include "modules/dictionary/dictionary_binding.h"
#include "modules/favorites/favorites_binding.h"
#include "modules/feeds/feeds_binding.h"
#include "modules/grammar/grammar_binding.h"
#include "modules/handwriting/handwriting_binding.h"
#include "modules/handwriting/handwriting_practice_binding.h"
#include "modules/home/home_binding.h"
#include "modules/invite/invite_binding.h"
#include "modules/learning_record/learning_record_binding.h"
#include "modules/listening_training/listening_training_selection_binding.h"
#include "modules/mine/change_email_binding.h"
#include "modules/mine/learning_statistics_binding.h"
#include "modules/mine/mine_binding.h"
#include "modules/mine/my_audio_binding.h"
#include "modules/mine/profile_edit_binding.h"
#include "modules/morphology/morphology_analysis_binding.h"
#include "modules/pronunciation/pronunciation_binding.h"
#include "modules/quest_learning/quest_learning_binding.h"
#include "modules/quest_learning/quest_map_binding.h"
#include "modules/reading/reading_binding.h"
#include "modules/reading/reading_detail_binding.h"
#include "modules/settings/about_binding.h"
#include "modules/settings/help_center_binding.h"
#include "modules/settings/settings_binding.h"
#include "modules/settings/study_settings_binding.h"
#include "modules/splash/splash_binding.h"
#include "modules/stress/stress_binding.h"
#include "modules/switch_language/language_binding.h"
#include "modules/terms/terms_agreement_binding.h"
#include "modules/text_check/text_check_binding.h"
#include "modules/tts_text_reader/tts_text_reader_binding.h"
#include "modules/vocabulary/custom_wordbook_manage_words_binding.h"
#include "modules/vocabulary/flashcard_learning_binding.h"
#include "modules/vocabulary/progressive_learning_binding.h"
#include "modules/vocabulary/traditional_learning_binding.h"
#include "modules/vocabulary/vocabulary_binding.h"
#include "modules/vocabulary/vocabulary_store_binding.h"
#include "modules/vocabulary/wordbook_words_binding.h"
#include "modules/walkman/walkman_binding.h"

#include <QFile>

namespace {
using PageValues = std::function<QVariantMap(const RouteInstance &)>;

// A resource path for QFile, without the "qrc" scheme; route() puts the scheme in front when it
// needs a URL.
const QString modulePath = QStringLiteral(":/qt/qml/Queyan/");
const QUrl placeholderPage(QStringLiteral("qrc:/qt/qml/Queyan/PlaceholderPage.qml"));

// The page named `page`, or the placeholder that names it while it is not built.
RouteEntry route(const QString &name, const QString &page, QList<BindingPtr> bindings = {},
                 PageValues values = {})
{
    // Members not named here keep their defaults, `rootNavigator` among them. C++ requires the
    // named ones to stand in the order RouteEntry declares them.
    RouteEntry entry{.name = name, .bindings = std::move(bindings)};
    // For the page "GrammarPage" this gives ":/qt/qml/Queyan/GrammarPage.qml". The page name must
    // therefore match the QML file's name exactly, case included; a misspelt one raises no error
    // and ends at the placeholder.
    const QString file = modulePath + page + u".qml";
    if (QFile::exists(file)) {
        // The path already begins with ":/", so putting "qrc" before it gives
        // "qrc:/qt/qml/Queyan/GrammarPage.qml".
        entry.page = QUrl(u"qrc" + file);
        // Moving is fine because this branch returns at once; the placeholder branch below still
        // finds `values` untouched. With no `values` given, `pageProperties` stays an empty
        // function.
        entry.pageProperties = std::move(values);
        return entry;
    }
    entry.page = placeholderPage;
    // Captures copies, since the function runs when a page is opened, long after the arguments of
    // route() are gone. `values` may be empty and is tested before the call, as calling an empty
    // std::function throws. Its result goes under "pageValues" instead of being merged, so the
    // placeholder need not have the real page's properties.
    entry.pageProperties = [page, values](const RouteInstance &opened) {
        QVariantMap properties{{QStringLiteral("pageName"), page}};
        if (values)
            properties.insert(QStringLiteral("pageValues"), values(opened));
        return properties;
    };
    return entry;
}

// Takes no page values, so a root page that is not built yet gives the placeholder its name alone.
RouteEntry rootRoute(const QString &name, const QString &page, QList<BindingPtr> bindings)
{
    // The flag is set on whatever route() returns, so a root route keeps it with the placeholder
    // too.
    RouteEntry entry = route(name, page, std::move(bindings));
    entry.rootNavigator = true;
    return entry;
}

// The page is built with the route's "id" ("" when absent) under `property`.
PageValues idAs(const QString &property)
{
    // `property` is captured by value: callers pass a temporary string, and the function outlives
    // it.
    return [property](const RouteInstance &opened) {
        // For "/pronunciation/rule/:id", declared with idAs("ruleId"), opening it with the id 12
        // builds the page with `ruleId` set to "12". The name given to idAs() must be a property
        // of that page.
        return QVariantMap{{property, opened.parameter(QStringLiteral("id"))}};
    };
}

// Each call creates a new binding. Routes that are to share one must be given the same pointer, as
// buildPages() does with its local variables.
template<typename T>
BindingPtr make()
{
    return std::make_shared<T>();
}

QList<RouteEntry> buildPages()
{
    // These five bindings are made ahead of the list because more than one route uses each: `auth`
    // serves sign-in, registration and password recovery, `dictionary` serves "/home" and its own
    // page, and `grammar` its list, detail and test pages. The entries hold copies of the pointer,
    // so the binding lives on after this function returns.
    const BindingPtr auth = make<AuthBinding>();
    const BindingPtr dictionary = make<DictionaryBinding>();
    const BindingPtr grammar = make<GrammarBinding>();
    const BindingPtr pronunciation = make<PronunciationBinding>();
    const BindingPtr learningRecord = make<LearningRecordBinding>();

    // The order here is the order of the table handed to RouteTable. "/home" carries the bindings
    // of its tabs' modules besides its own, since one page holds them all. "/delete-account-flow"
    // and "/completeInfo" have no binding. Of the routes with a parameter, only "/grammarTest/:id"
    // and "/pronunciation/rule/:id" pass it on as a page property; the others declare no page
    // values here.
    return {
        rootRoute(QStringLiteral("/splash"), QStringLiteral("SplashPage"), {make<SplashBinding>()}),
        route(QStringLiteral("/text-tts-reader"), QStringLiteral("TtsTextReaderPage"), {make<TtsTextReaderBinding>()}),
        route(QStringLiteral("/walkman"), QStringLiteral("WalkmanPage"), {make<WalkmanBinding>()}),
        rootRoute(QStringLiteral("/terms-agreement"), QStringLiteral("TermsAgreementPage"),
                  {make<TermsAgreementBinding>()}),
        rootRoute(QStringLiteral("/home"), QStringLiteral("HomePage"),
                  {make<HomeBinding>(), make<FeedsBinding>(), make<ReadingBinding>(), make<VocabularyBinding>(),
                   dictionary, make<MineBinding>()}),
        route(QStringLiteral("/grammar"), QStringLiteral("GrammarPage"), {grammar}),
        route(QStringLiteral("/dev"), QStringLiteral("DevPage"), {make<DevBinding>()}),
        route(QStringLiteral("/settings"), QStringLiteral("SettingsPage"), {make<SettingsBinding>()}),
        route(QStringLiteral("/study-settings"), QStringLiteral("StudySettingsPage"), {make<StudySettingsBinding>()}),
        route(QStringLiteral("/delete-account-flow"), QStringLiteral("DeleteAccountFlowPage")),
        route(QStringLiteral("/switchLanguage"), QStringLiteral("LanguagePage"), {make<LanguageBinding>()}),
        route(QStringLiteral("/announcementDetail/:id"), QStringLiteral("AnnouncementDetailPage"),
              {make<AnnouncementDetailBinding>()}),
        route(QStringLiteral("/announcement"), QStringLiteral("AnnouncementPage"), {make<AnnouncementBinding>()}),
        route(QStringLiteral("/vocabulary/store"), QStringLiteral("VocabularyStorePage"),
              {make<VocabularyStoreBinding>()}),
        route(QStringLiteral("/grammarDetail/:id"), QStringLiteral("GrammarDetailPage"), {grammar}),
        route(QStringLiteral("/grammarTest/:id"), QStringLiteral("GrammarTestPage"), {grammar},
              idAs(QStringLiteral("topicId"))),
        route(QStringLiteral("/traditionalLearning"), QStringLiteral("TraditionalLearningPage"),
              {make<TraditionalLearningBinding>()}),
        route(QStringLiteral("/flashcardLearning"), QStringLiteral("FlashcardLearningPage"),
              {make<FlashcardLearningBinding>()}),
        route(QStringLiteral("/progressive-learning/:vocabularyBookId"), QStringLiteral("ProgressiveLearningPage"),
              {make<ProgressiveLearningBinding>()}),
        route(QStringLiteral("/wordbook-words"), QStringLiteral("WordbookWordsPage"), {make<WordbookWordsBinding>()}),
        route(QStringLiteral("/handwriting"), QStringLiteral("HandwritingPage"), {make<HandwritingBinding>()}),
        route(QStringLiteral("/handwriting/practice"), QStringLiteral("HandwritingPracticePage"),
              {make<HandwritingPracticeBinding>()}),
        route(QStringLiteral("/stress"), QStringLiteral("StressPage"), {make<StressBinding>()}),
        route(QStringLiteral("/declension"), QStringLiteral("DeclensionQueryPage"), {make<DeclensionQueryBinding>()}),
        route(QStringLiteral("/morphology-analysis"), QStringLiteral("MorphologyAnalysisPage"),
              {make<MorphologyAnalysisBinding>()}),
        route(QStringLiteral("/dialect-map"), QStringLiteral("DialectMapPage"), {make<DialectMapBinding>()}),
        route(QStringLiteral("/alphabet"), QStringLiteral("AlphabetPage"), {make<AlphabetBinding>()}),
        route(QStringLiteral("/listening-training"), QStringLiteral("ListeningWordbookSelectionPage"),
              {make<ListeningTrainingSelectionBinding>()}),
        route(QStringLiteral("/reading/detail"), QStringLiteral("ReadingDetailPage"), {make<ReadingDetailBinding>()}),
        route(QStringLiteral("/dictionary"), QStringLiteral("DictionaryPage"), {dictionary}),
        route(QStringLiteral("/mine/profile-edit"), QStringLiteral("ProfileEditPage"), {make<ProfileEditBinding>()}),
        route(QStringLiteral("/change-email"), QStringLiteral("ChangeEmailPage"), {make<ChangeEmailBinding>()}),
        route(QStringLiteral("/about"), QStringLiteral("AboutPage"), {make<AboutBinding>()}),
        route(QStringLiteral("/help"), QStringLiteral("HelpCenterPage"), {make<HelpCenterBinding>()}),
        route(QStringLiteral("/invite"), QStringLiteral("InvitePage"), {make<InviteBinding>()}),
        route(QStringLiteral("/my-audio"), QStringLiteral("MyAudioPage"), {make<MyAudioBinding>()}),
        route(QStringLiteral("/learning-statistics"), QStringLiteral("LearningStatisticsPage"),
              {make<LearningStatisticsBinding>()}),
        route(QStringLiteral("/login"), QStringLiteral("LoginPage"), {auth}),
        route(QStringLiteral("/register"), QStringLiteral("RegisterPage"), {auth}),
        route(QStringLiteral("/retrievePw"), QStringLiteral("ForgotPasswordPage"), {auth}),
        route(QStringLiteral("/completeInfo"), QStringLiteral("CompleteInfoPage")),
        route(QStringLiteral("/favorites"), QStringLiteral("FavoriteWordsPage"), {make<FavoritesBinding>()}),
        route(QStringLiteral("/customWordbookManageWords"), QStringLiteral("CustomWordbookManageWordsPage"),
              {make<CustomWordbookManageWordsBinding>()}),
        route(QStringLiteral("/pronunciation"), QStringLiteral("PronunciationPage"), {pronunciation}),
        route(QStringLiteral("/pronunciation/combination"), QStringLiteral("PronunciationCombinationPage"),
              {pronunciation}),
        route(QStringLiteral("/pronunciation/rules"), QStringLiteral("PronunciationRulesPage"), {pronunciation}),
        route(QStringLiteral("/pronunciation/practice"), QStringLiteral("PronunciationPracticePage"), {pronunciation}),
        route(QStringLiteral("/pronunciation/rule/:id"), QStringLiteral("PronunciationRuleDetailPage"),
              {pronunciation}, idAs(QStringLiteral("ruleId"))),
        route(QStringLiteral("/learning-record"), QStringLiteral("LearningRecordPage"), {learningRecord}),
        route(QStringLiteral("/learning-record/detail"), QStringLiteral("WordDetailPage"), {learningRecord}),
        route(QStringLiteral("/book-resources"), QStringLiteral("BookResourcesPage"), {make<BookResourcesBinding>()}),
        route(QStringLiteral("/quest-map"), QStringLiteral("QuestMapPage"), {make<QuestMapBinding>()}),
        route(QStringLiteral("/quest-learning"), QStringLiteral("QuestLearningPage"), {make<QuestLearningBinding>()}),
        route(QStringLiteral("/text-check"), QStringLiteral("TextCheckPage"), {make<TextCheckBinding>()}),
    };
}
} // namespace

const QList<RouteEntry> &AppPages::pages()
{
    // A local static is initialised once, even if two threads make the first call together. The
    // check for each page's file thus runs a single time, and the returned reference stays valid
    // until the program's statics are destroyed.
    static const QList<RouteEntry> pages = buildPages();
    return pages;
}

const RouteEntry &AppPages::unknownRoute()
{
    // Kept out of pages(), so going through that list does not meet "/404". It passes through
    // route() like the rest, and so would show the placeholder if NotFoundPage had no file.
    static const RouteEntry unknown = route(QString::fromLatin1(notFound), QStringLiteral("NotFoundPage"));
    return unknown;
}

RouteTable AppPages::table()
{
    // Each call makes a new RouteTable from the same two stored values; the page list itself is
    // not rebuilt.
    return RouteTable(pages(), unknownRoute());
}
