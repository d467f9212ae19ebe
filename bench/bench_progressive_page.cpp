// The progressive page at 1300×800 offscreen over a local fake server: from a
// rating in the word preview, and from a four-choice answer's advance (the
// end of its designed pause), to the frame that shows the next word (budget
// 50 ms). Speech is silent and the card's own look-ups (declension,
// recordings) fail fast against the fake server, so they stay out of the
// figure. Sessions of 20 words are opened until each kind has 30 moves; each
// page stands half a second before its first rating, as a learner's would.
#include "base/session/user_manager.h"
#include "learning_page_bench.h"
#include "modules/progressive_learning/progressive_learning_controller.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>

namespace {

constexpr int progressivePageWords = 20; // the largest group: one group a session
constexpr int progressivePageMoves = 30;

QByteArray progressivePageBatch()
{
    QJsonArray words;
    for (int i = 0; i < progressivePageWords; ++i) {
        const QString n = QString::number(i);
        const QString meaning = u"释义"_qs + n;
        words.append(QJsonObject {{u"id"_qs, QString(u"w"_qs + n)}, {u"word"_qs, QString(u"слово"_qs + n)},
            {u"translation"_qs, meaning}, {u"partOfSpeech"_qs, u"名词"_qs}, {u"pronunciation"_qs, u"slo-va"_qs},
            {u"description"_qs, QString(u"描述："_qs + meaning)},
            {u"examples"_qs, QString(u"Это слово"_qs + n + u" в тексте."_qs)},
            {u"exampleTranslation"_qs, QString(u"这是课文里的"_qs + meaning + u"。"_qs)}});
    }
    const QJsonObject body {{u"success"_qs, true}, {u"message"_qs, u"操作成功"_qs}, {u"code"_qs, 2000},
        {u"data"_qs, QJsonObject {{u"words"_qs, words}}}};
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

struct ProgressivePageFigures
{
    QList<double> ratings;
    QList<double> picks;
};

// One session: every rating but the last, the listening stage skipped (only
// ratings and four-choice answers are measured), every four-choice answer
// but the last.
bool progressivePageSession(HttpUtils &http, QQmlEngine &engine, ProgressivePageFigures &figures)
{
    ProgressiveLearningController::Parts parts;
    parts.http = &http;
    parts.speech = std::make_shared<LearningPageBench::SilentSpeech>();
    auto *controller = Registry::instance().put<ProgressiveLearningController>(
        new ProgressiveLearningController(false, u"b1"_qs, std::move(parts)));
    controller->start();
    if (!LearningPageBench::settle(
            [controller] { return !controller->isLoading() && controller->view().body == u"stage"; })) {
        std::fprintf(stderr, "the session did not load\n");
        return false;
    }

    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport Queyan.ProgressiveLearning\n"
                      "Window { width: 1300; height: 800; visible: true\n"
                      "  ProgressiveLearningPage { anchors.fill: parent } }",
        QUrl(QStringLiteral("qrc:/bench/ProgressivePage.qml")));
    std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow *>(component.create()));
    if (!window) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return false;
    }
    window->grabWindow();
    // The first word as a learner meets it: its autoplay and late parts done.
    LearningPageBench::settle([] { return false; }, 500);
    window->grabWindow();

    QElapsedTimer timer;
    bool timedFromAdvance = false;
    // An answer's advance starts its measurement; this runs before the
    // page's own handlers, connected later.
    const QMetaObject::Connection advance
        = QObject::connect(&controller->session(), &ProgressiveLearningSession::currentWordIndexChanged, [&] {
              if (timedFromAdvance)
                  timer.start();
          });
    const auto shown = [&](int index) {
        QCoreApplication::processEvents();
        window->grabWindow();
        return controller->session().currentWordIndex() == index;
    };

    bool ok = true;
    while (ok && controller->session().currentStage() == LearningStage::wordDetail) {
        const int next = controller->session().currentWordIndex() + 1;
        const bool last = next == progressivePageWords;
        timer.start();
        controller->rateWord(int(UserChoice::unknown)); // a known word skips the later stages
        if (last)
            break;
        ok = shown(next);
        figures.ratings.append(double(timer.nsecsElapsed()) / 1e6);
        // The next rating comes as a learner's would, not on the frame's heels.
        LearningPageBench::settle([] { return false; }, 60);
    }
    ok = ok && LearningPageBench::settle([controller] {
        return controller->session().currentStage() != LearningStage::wordDetail;
    });
    ok = ok && LearningPageBench::settle([controller] {
        if (controller->session().currentStage() == LearningStage::multipleChoice)
            return true;
        controller->skipCurrentWord();
        return false;
    });
    window->grabWindow();
    timedFromAdvance = true;
    while (ok && controller->session().currentStage() == LearningStage::multipleChoice) {
        const std::optional<MultipleChoiceQuestion> &question = controller->answers()->multipleChoiceQuestion();
        if (!question) {
            ok = false;
            break;
        }
        const int next = controller->session().currentWordIndex() + 1;
        controller->answers()->handleMultipleChoiceAnswer(question->correctIndex);
        window->grabWindow(); // the answer's own look
        if (next == progressivePageWords)
            break;
        ok = LearningPageBench::settle([&] { return controller->session().currentWordIndex() == next; });
        ok = ok && shown(next);
        figures.picks.append(double(timer.nsecsElapsed()) / 1e6);
    }
    ok = ok && !figures.picks.isEmpty();
    if (!ok)
        std::fprintf(stderr, "the session stopped at word %d of stage %d\n", controller->session().currentWordIndex(),
            controller->stageValue());
    QObject::disconnect(advance);
    window.reset();
    controller->close();
    Registry::instance().remove<ProgressiveLearningController>({}, true);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return ok;
}

void progressivePagePrint(const char *kind, QList<double> ms)
{
    const double median = LearningPageBench::median(ms);
    std::printf("%-44s %6lld %10.1f %10.1f\n", kind, qlonglong(ms.size()), median, ms.constLast());
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);
    LearningPageBench::Stage stage;
    if (!stage.start(progressivePageBatch()))
        return 1;
    HttpUtils &http = *stage.http;
    UserManager *users = UserManager::instance();
    SpService::to()->setInt(
        (users ? users->getUserid() : QString()) + u"progressiveWordsPerGroup"_qs, progressivePageWords);

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    ProgressivePageFigures figures;
    while (figures.ratings.size() < progressivePageMoves || figures.picks.size() < progressivePageMoves) {
        if (!progressivePageSession(http, engine, figures))
            return 1;
    }
    std::printf("%-44s %6s %10s %10s\n", "progressive page, to the next word's frame", "moves", "median ms", "max ms");
    progressivePagePrint("rating in the word preview", figures.ratings);
    progressivePagePrint("four-choice answer, after its pause", figures.picks);
    std::printf("budget 50 ms\n");
    return 0;
}
