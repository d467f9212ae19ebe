// The flashcard page at 1300×800 offscreen over a local fake server: the
// frames of a fling (a drag of 20 px a frame until it flies, then the next
// card's first frame, timed from the move to it) and of a turn to the back
// and again to the front, each frame timed from the change to the drawn
// picture (goal: none over 16 ms).
// The deck has 9,999 cards, as a review's largest; speech is silent and the
// card's look-ups fail fast against the fake server.
#include "learning_page_bench.h"
#include "modules/flashcard_learning/flashcard_card_state.h"
#include "modules/flashcard_learning/flashcard_controller.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

namespace {

constexpr int flashcardPageCards = 9999;
constexpr int flashcardPageFlings = 20;

QByteArray flashcardPageBatch()
{
    QJsonArray words;
    for (int i = 0; i < flashcardPageCards; ++i) {
        const QString n = QString::number(i);
        words.append(QJsonObject{{u"wordId"_qs, QString(u"w"_qs + n)}, {u"word"_qs, QString(u"слово"_qs + n)},
            {u"translation"_qs, QString(u"释义"_qs + n)}, {u"partOfSpeech"_qs, u"名词"_qs},
            {u"examples"_qs, QString(u"Это слово"_qs + n + u"."_qs)}, {u"description"_qs, u"描述"_qs}});
    }
    const QJsonObject body{{u"success"_qs, true}, {u"message"_qs, u"操作成功"_qs}, {u"code"_qs, 2000},
        {u"data"_qs, QJsonObject{{u"words"_qs, words}}}};
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

void flashcardPagePrint(const char *kind, QList<double> ms)
{
    const double median = LearningPageBench::median(ms);
    const qsizetype n = ms.size();
    const qsizetype over = std::count_if(ms.cbegin(), ms.cend(), [](double v) { return v > 16; });
    std::printf("%-40s %7lld %10.2f %10.2f %8lld\n", kind, qlonglong(n), median, ms.constLast(), qlonglong(over));
}

QQuickItem *flashcardPageItem(QQuickItem *root, const QString &name)
{
    if (root->objectName() == name)
        return root;
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *found = flashcardPageItem(child, name))
            return found;
    }
    return nullptr;
}

// The current card's own state (the card view's child).
FlashcardCardState *flashcardPageState(QQuickWindow &window)
{
    QQuickItem *card = flashcardPageItem(window.contentItem(), QStringLiteral("currentCard"));
    return card ? card->findChild<FlashcardCardState *>() : nullptr;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);
    LearningPageBench::Stage stage;
    if (!stage.start(flashcardPageBatch()))
        return 1;

    FlashcardParts parts{stage.http.get(), std::make_shared<LearningPageBench::SilentSpeech>(), {}};
    auto *controller = Registry::instance().put<FlashcardController>(
        new FlashcardController(true, false, u"b1"_qs, std::move(parts)));
    controller->start();
    if (!LearningPageBench::settle([controller] { return controller->body() == u"cards"; }, 20000)) {
        std::fprintf(stderr, "the deck did not load\n");
        return 1;
    }

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport Queyan.FlashcardLearning\n"
                      "Window { width: 1300; height: 800; visible: true\n"
                      "  FlashcardLearningPage { anchors.fill: parent } }",
        QUrl(QStringLiteral("qrc:/bench/FlashcardPage.qml")));
    std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow *>(component.create()));
    if (!window) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }
    window->grabWindow();
    LearningPageBench::settle([] { return false; }, 500);
    window->grabWindow();

    QElapsedTimer timer;
    const auto frame = [&](QList<double> &into) {
        QCoreApplication::processEvents();
        window->grabWindow();
        into.append(double(timer.nsecsElapsed()) / 1e6);
    };
    QList<double> drags;
    QList<double> arrivals;
    QList<double> turns;
    QList<double> backs;
    for (int fling = 0; fling < flashcardPageFlings; ++fling) {
        const int index = controller->currentIndex();
        FlashcardCardState *state = flashcardPageState(*window);
        if (!state) {
            std::fprintf(stderr, "no card at %d\n", index);
            return 1;
        }
        // The turn there and back through its 600 ms, a frame every 16 ms as
        // a display would ask; the first frame builds the back.
        for (int side = 0; side < 2; ++side) {
            QElapsedTimer turning;
            turning.start();
            timer.start();
            state->tap();
            frame(side == 0 ? backs : turns);
            for (qint64 next = 16; turning.elapsed() < 700; next += 16) {
                LearningPageBench::settle([&] { return turning.elapsed() >= next; }, 20);
                timer.start();
                frame(turns);
            }
        }
        state->panStart();
        for (int step = 0; step < 14; ++step) {
            timer.start();
            state->panUpdate(20, 2);
            frame(drags);
        }
        // Timed from the move to the next card (after the session's own 50 ms step).
        const QMetaObject::Connection moved
            = QObject::connect(controller, &FlashcardController::currentIndexChanged, [&] { timer.start(); });
        state->panEnd(0, 1300);
        const bool movedOn = LearningPageBench::settle([&] { return controller->currentIndex() != index; }, 5000);
        QObject::disconnect(moved);
        if (!movedOn) {
            std::fprintf(stderr, "the fling did not move on from %d\n", index);
            return 1;
        }
        frame(arrivals);
        LearningPageBench::settle([] { return false; }, 100);
    }
    std::printf("flashcard page, %d cards, 1300x800 offscreen (software)\n", flashcardPageCards);
    std::printf("%-40s %7s %10s %10s %8s\n", "frame", "frames", "median ms", "max ms", ">16 ms");
    flashcardPagePrint("drag, a move to its frame", drags);
    flashcardPagePrint("fling, the next card's first frame", arrivals);
    flashcardPagePrint("turn, the tap's frame (builds the back)", backs);
    flashcardPagePrint("turn, each later frame", turns);
    std::printf("goal: none over 16 ms\n");
    window.reset();
    controller->close();
    Registry::instance().remove<FlashcardController>({}, true);
    return 0;
}
