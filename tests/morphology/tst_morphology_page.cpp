/*
 * Loads the morphology page in a QML window and checks what is visible for a given window size and
 * controller state. Registration puts a real controller with scripted Answers into the registry,
 * the window is built over it, and analyze starts a run whose outcome is read from the visible
 * items. Registration must be declared before the window: locals are destroyed in reverse order,
 * so the page goes before the controller it uses. A Hold keeps a run loading until the test
 * releases it.
 */
#include "../widgets/widget_test.h"
#include "framework/registry.h"
#include "modules/morphology/morphology_analysis_controller.h"
#include "test_support.h"

#include <QCoroSignal>
#include <QPointer>
#include <QTest>

namespace MorphologyPageTest {

class Hold : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    void release();
};

// Answers every word as `pos`; a verb also has its conjugation and its
// aspect partner. While `hold` is set a smart analysis waits for it.
struct Answers : MorphologyService
{
    QString pos;
    QPointer<Hold> hold;
    std::shared_ptr<QStringList> asked = std::make_shared<QStringList>();

    QCoro::Task<Shared<SmartAnalysisResult>> smartAnalysis(QString word, QString) const override
    {
        asked->append(word);
        // Read before the wait, so the resumed coroutine needs no member of an Answers that may be
        // gone.
        const std::string tag = pos.toStdString();
        if (hold)
            co_await qCoro(hold.data(), &Hold::release);
        co_return std::make_shared<const SmartAnalysisResult>(
            SmartAnalysisResult::fromJson({{"input", word.toStdString()}, {"primary_pos", tag}}));
    }
    QCoro::Task<Shared<VerbConjugationResult>> verbConjugation(QString word, QString) const override
    {
        co_return std::make_shared<const VerbConjugationResult>(
            VerbConjugationResult::fromJson({{"normal_form", word.toStdString()}, {"pos", "INFN"}}));
    }
    QCoro::Task<Shared<RootAspectAnalysisResult>> rootAspectAnalysis(QString, QString) const override
    {
        co_return std::make_shared<const RootAspectAnalysisResult>(RootAspectAnalysisResult::fromJson(
            {{"root_analysis", Json::array({{{"root", "дел"}, {"aspect", "impf"},
                                             {"aspect_pair", {{"aspect", "perf"}, {"word", "сделать"}}}}})}}));
    }
    QCoro::Task<Shared<DeclensionResult>> declension(QString, QString, std::optional<QString>) const override
    {
        // An empty result counts as a failed request, which leaves a noun with nothing but its
        // smart analysis.
        co_return {};
    }
};

} // namespace MorphologyPageTest

using namespace MorphologyPageTest;

// The morphology page: its two layouts, what each shows for the controller's
// state, the copy button, the note card and a tapped word analysed next.
class TestMorphologyPage : public WidgetTest
{
    Q_OBJECT

    // The page's controller over scripted answers, registered while it lives.
    struct Registration
    {
        Registration(TestMorphologyPage *test, const QString &pos, Hold *hold) : test(test)
        {
            auto answers = std::make_unique<Answers>();
            answers->pos = pos;
            answers->hold = hold;
            // The answers are moved into the controller below, so the test keeps a plain pointer
            // to read the words asked.
            test->m_answers = answers.get();
            test->m_controller = Registry::instance().put<MorphologyAnalysisController>(new MorphologyAnalysisController);
            test->m_controller->setService(std::move(answers));
        }
        // Takes the controller out of the registry and clears both borrowed pointers, so the next
        // test starts without either.
        ~Registration()
        {
            Registry::instance().remove<MorphologyAnalysisController>();
            test->m_controller = nullptr;
            test->m_answers = nullptr;
        }
        TestMorphologyPage *test;
    };

    MorphologyAnalysisController *m_controller = nullptr;
    Answers *m_answers = nullptr;

    static QmlWindow pageWindow(int width, int height)
    {
        return QmlWindow("import Queyan.Morphology\nWindow { width: " + QByteArray::number(width) + "; height: "
                         + QByteArray::number(height) + "\nMorphologyAnalysisPage { anchors.fill: parent } }");
    }
    static bool shown(const QmlWindow &window, const char *name)
    {
        // isVisible is false when a parent is hidden, and a missing item counts as not shown too,
        // so an expected false holds whether a view was hidden or not created.
        const QQuickItem *item = window.find(name);
        return item && item->isVisible();
    }
    // Returns without waiting, because the loading phase has to be seen; callers that need the
    // result wait for isLoading themselves.
    void analyze(const QString &word)
    {
        m_controller->updateQuery(word);
        m_controller->analyze();
    }

private Q_SLOTS:
    // Width and shape both count: 800×900 is as wide as the tablet case but taller than wide, and
    // 600×400 is wider than tall but too narrow, so both get the phone layout.
    void layoutBySize_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("tablet");
        QTest::addRow("800×600: two panes") << 800 << 600 << true;
        QTest::addRow("800×900: phone") << 800 << 900 << false;
        QTest::addRow("600×400: narrow") << 600 << 400 << false;
    }
    void layoutBySize()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(bool, tablet);
        const Registration registration(this, u"ADVB"_qs, nullptr);
        const QmlWindow window = pageWindow(width, height);
        QVERIFY(window.ok());
        QCOMPARE(shown(window, "morphologyTabletLayout"), tablet);
        QCOMPARE(shown(window, "morphologyPhoneLayout"), !tablet);
    }

    // The shownViews list is complete for the six views that the test goes through: a view not
    // listed in a row must be hidden.
    void stateTable_data()
    {
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<QString>("phase"); // idle, loading, result
        QTest::addColumn<QStringList>("shownViews");
        QTest::addRow("phone, idle") << false << u"idle"_qs << QStringList{u"morphologyInitialView"_qs};
        QTest::addRow("phone, loading") << false << u"loading"_qs
                                        << QStringList{u"morphologyLoading"_qs, u"morphologySearchLoading"_qs};
        QTest::addRow("phone, result") << false << u"result"_qs << QStringList{u"morphologyResultView"_qs};
        QTest::addRow("tablet, idle") << true << u"idle"_qs
                                      << QStringList{u"morphologyFeatureSection"_qs, u"morphologyEmptyView"_qs};
        QTest::addRow("tablet, loading") << true << u"loading"_qs
                                         << QStringList{u"morphologyLoading"_qs, u"morphologySearchLoading"_qs};
        QTest::addRow("tablet, result") << true << u"result"_qs << QStringList{u"morphologyResultView"_qs};
    }
    void stateTable()
    {
        QFETCH(bool, tablet);
        QFETCH(QString, phase);
        QFETCH(QStringList, shownViews);
        Hold hold;
        // `hold` is declared before the registration and so outlives it. Only the loading phase
        // passes it on; in the others the run can end by itself.
        const Registration registration(this, u"ADVB"_qs, phase == u"loading" ? &hold : nullptr);
        const QmlWindow window = pageWindow(800, tablet ? 600 : 900);
        QVERIFY(window.ok());
        if (phase != u"idle")
            analyze(u"быстро"_qs);
        if (phase == u"result")
            QTRY_VERIFY(!m_controller->isLoading());
        const QStringList views = {u"morphologyInitialView"_qs, u"morphologyLoading"_qs, u"morphologyResultView"_qs,
                                   u"morphologyEmptyView"_qs, u"morphologyFeatureSection"_qs, u"morphologySearchLoading"_qs};
        for (const QString &view : views) {
            const bool expected = shownViews.contains(view);
            // Retried, since a view may follow the controller's state only after some turns of the
            // event loop.
            QTRY_COMPARE_WITH_TIMEOUT(shown(window, view.toLatin1().constData()), expected, TestSupport::patienceMs);
        }
        QCOMPARE(shown(window, "morphologyCopyButton"), phase == u"result");
        // Lets a held run finish while the controller is still registered. In the idle and result
        // phases nothing is waiting, so the signal has no effect.
        Q_EMIT hold.release();
        QTRY_VERIFY(!m_controller->isLoading());
    }

    // The note is expected exactly in the rows that expect no cards. The verb goes without it
    // because Answers gives it both a conjugation and a root analysis.
    void noteCard_data()
    {
        QTest::addColumn<QString>("pos");
        QTest::addColumn<bool>("note");
        QTest::addColumn<QStringList>("cards");
        QTest::addRow("an adverb has only the smart analysis") << u"ADVB"_qs << true << QStringList();
        QTest::addRow("a noun whose declension failed") << u"NOUN"_qs << true << QStringList();
        QTest::addRow("a verb: conjugation and root cards")
            << u"INFN"_qs << false << QStringList{u"verbConjugationResultCard"_qs, u"rootAspectResultCard"_qs};
    }
    void noteCard()
    {
        QFETCH(QString, pos);
        QFETCH(bool, note);
        QFETCH(QStringList, cards);
        const Registration registration(this, pos, nullptr);
        const QmlWindow window = pageWindow(800, 900);
        analyze(u"слово"_qs);
        QTRY_VERIFY(!m_controller->isLoading());
        // The panel is waited for once; the note and the cards are then read without a retry.
        QTRY_VERIFY(shown(window, "morphologyPanelCard"));
        QCOMPARE(shown(window, "onlySmartAnalysisNoteCard"), note);
        // Checks the five result cards in both directions, so a card that should be hidden fails
        // the row as well, and the message names it.
        for (const char *card : {"declensionResultCard", "adjectiveDeclensionResultCard", "verbConjugationResultCard",
                                 "rootAspectResultCard", "comprehensiveChangesResultCard"})
            QVERIFY2(shown(window, card) == cards.contains(QString::fromLatin1(card)), card);
    }

    void tappedPartnerIsAnalysedNext()
    {
        const Registration registration(this, u"INFN"_qs, nullptr);
        const QmlWindow window = pageWindow(800, 900);
        analyze(u"делать"_qs);
        QTRY_VERIFY(!m_controller->isLoading());
        QQuickItem *card = nullptr;
        // The lookup is repeated on each try, as the card may appear only some time after loading
        // ends.
        QTRY_VERIFY((card = window.find("rootAspectResultCard")) && card->isVisible());
        QQuickItem *search = QmlWindow::itemsNamed(card, u"aspectPartnerSearch"_qs).value(0);
        QVERIFY(search);
        // Focus and the Space key take the place of a tap, so the test needs no coordinates and
        // covers keyboard use.
        search->forceActiveFocus();
        QTest::keyClick(window.window(), Qt::Key_Space);
        QTRY_COMPARE(m_controller->query(), u"сделать"_qs);
        // The query alone would not prove that a new run began; the last word asked of the service
        // does.
        QTRY_COMPARE(m_answers->asked->last(), u"сделать"_qs);
    }

    void helpDialogOpensAndCloses()
    {
        const Registration registration(this, u"ADVB"_qs, nullptr);
        const QmlWindow window = pageWindow(800, 600);
        QQuickItem *help = window.find("morphologyHelpButton");
        QVERIFY(help && help->isVisible());
        QVERIFY(!shown(window, "morphologyCopyButton"));
        // Looked up as a plain QObject and opened by calling its method, so this part does not
        // depend on a click on the help button.
        QObject *dialog = window.find<QObject>("morphologyHelpDialog");
        QVERIFY(dialog);
        QMetaObject::invokeMethod(dialog, "open");
        QTRY_VERIFY(dialog->property("visible").toBool());
        QTest::keyClick(window.window(), Qt::Key_Escape);
        QTRY_VERIFY(!dialog->property("visible").toBool());
    }
};

QY_REGISTER_TEST(TestMorphologyPage);
#include "tst_morphology_page.moc"
