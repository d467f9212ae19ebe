/*
 * Drives FavoriteWordButtonState against a scripted backend on a fake clock. The fixture builds
 * the clock, the fake and a toast spy for a test; open() hands the fake's lambdas to a new state,
 * and the test then moves virtual time with step() or lets the QTRY macros spin the event loop.
 * Results are read from the heart's flags, the recorded call strings and the toasts. The lambdas
 * point back into the fake, so it has to outlive the state that holds them.
 */
#include "../traditional_learning/traditional_learning_fixture.h"
#include "learning_pages_support.h"
#include "domain/learning/favorite_word_button_state.h"
#include "framework/notice_center.h"
#include "test_support.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {
// A favourites service that writes down its calls and answers as scripted;
// its answers to checks arrive after `checkMs` of virtual time.
struct FakeFavorites
{
    // One line per server or chooser call, in order of arrival, such as "check russian_word w1".
    // Tests match on the leading word, so a change of wording here has to be made there too. The
    // login question leaves no entry.
    QStringList calls;
    bool loggedIn = true;
    bool favorited = false;
    bool added = true;
    qint64 checkMs = 0;
    qint64 addMs = 0;
    // What the chooser answers, whatever list it is shown; reset to nullopt it plays a user who
    // backs out. The 7 comes back in the "add 7 …" line that toggle() looks for.
    std::optional<qint64> chosen = 7;
    FavoriteWordButtonState::Categories categories;

    // The lambdas capture `this`, so the fake must stay at its address while a state uses them.
    // They are coroutines too: their closures must survive until a suspended call ends, while the
    // by-value parameters live on in the coroutine frame.
    FavoriteWordButtonState::Backend backend()
    {
        return {
            .isWordFavorited = [this](QString type, QString id) -> QCoro::Task<bool> {
                calls.append(u"check "_qs + type + u' ' + id);
                // At 0 the call answers without touching the clock, so a test need not step time
                // to get it.
                if (checkMs > 0)
                    co_await Timers::sleep(checkMs);
                co_return favorited;
            },
            .getFavoriteCategories = [this]() -> QCoro::Task<FavoriteWordButtonState::Categories *> {
                calls.append(u"categories"_qs);
                // Lends out the fake's own list; ownership stays here.
                co_return &categories;
            },
            .chooseCategory = [this](FavoriteWordButtonState::Categories *) -> QCoro::Task<std::optional<qint64>> {
                calls.append(u"choose"_qs);
                co_return chosen;
            },
            .favoriteWord = [this](qint64 category, QString type, QString id, QString notes) -> QCoro::Task<bool> {
                // arg() binds to the first piece alone, so a percent sign in the type, id or notes
                // is never taken as a placeholder.
                calls.append(u"add %1 "_qs.arg(category) + type + u' ' + id + u' ' + notes);
                if (addMs > 0)
                    co_await Timers::sleep(addMs);
                co_return added;
            },
            .unfavoriteWordByWordId = [this](QString type, QString id) -> QCoro::Task<bool> {
                calls.append(u"remove "_qs + type + u' ' + id);
                co_return true;
            },
            .isLoggedIn = [this] { return loggedIn; },
        };
    }
    QStringList checks() const { return calls.filter(u"check "_qs); }
};

} // namespace

// The heart's state: one check per word shown, adds with a chosen category,
// and nothing without a favourites service.
class TestFavoriteWordButton : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeClock> m_clock;
    std::unique_ptr<FakeFavorites> m_fake;
    std::unique_ptr<FavoriteWordButtonState> m_state;
    std::unique_ptr<QSignalSpy> m_toasts;

    void step(qint64 ms) { LearningPages::step(*m_clock, ms); }
    // Word and source are set before start(). The reference stays valid until the next open() or
    // cleanup().
    FavoriteWordButtonState &open(const QString &wordId)
    {
        m_state = std::make_unique<FavoriteWordButtonState>(m_fake->backend());
        m_state->setWordId(wordId);
        m_state->setSource(u"传统学习"_qs);
        m_state->start();
        return *m_state;
    }

private Q_SLOTS:
    void init()
    {
        TestSupport::resetRegistry();
        // An hour after the last test's, so no toast is taken for a repeat.
        static qint64 start = 1'700'000'000'000;
        // init runs before each data row as well, so the five toggle rows alone move the start on
        // by five hours.
        start += 3'600'000;
        m_clock = std::make_unique<FakeClock>(start);
        m_fake = std::make_unique<FakeFavorites>();
        m_toasts = std::make_unique<QSignalSpy>(&NoticeCenter::instance(), &NoticeCenter::toastRequested);
    }
    void cleanup()
    {
        // The state goes first because its backend points into the fake; the clock goes last,
        // after the deferred deletes have run.
        m_state.reset();
        m_toasts.reset();
        m_fake.reset();
        TestSupport::flushDeferredDeletes();
        m_clock.reset();
    }

    // Moving on clears the heart at once; rapid moves ask once, 200 ms after the last.
    void wordChangesAreDebounced()
    {
        m_fake->favorited = true;
        FavoriteWordButtonState &state = open(u"w1"_qs);
        QTRY_VERIFY(state.isFavorited());
        QCOMPARE(m_fake->checks(), QStringList{u"check russian_word w1"_qs});
        state.setWordId(u"w2"_qs);
        QVERIFY(!state.isFavorited());
        // The pending wait for w2 is 100 ms old when w3 replaces it, so w2 must never be asked
        // about.
        step(100);
        state.setWordId(u"w3"_qs);
        step(150);
        // step() moves in whole 20 ms turns, so step(150) really moves 160: 260 ms after w2 but
        // 160 after w3. Had w3 not restarted the wait, a second check would be here by now; the
        // next 60 ms reach 220 and pass the limit.
        QCOMPARE(m_fake->checks().size(), 1);
        step(60);
        QCOMPARE(m_fake->checks().last(), u"check russian_word w3"_qs);
        QCOMPARE(m_fake->checks().size(), 2);
        QTRY_VERIFY(state.isFavorited());
    }

    // An answer for a word no longer shown leaves the heart alone.
    void lateAnswerIsDropped()
    {
        m_fake->favorited = true;
        m_fake->checkMs = 500;
        FavoriteWordButtonState &state = open(u"w1"_qs);
        state.setWordId(u"w2"_qs);
        m_fake->favorited = false;
        step(300);
        QVERIFY(!state.isFavorited());
        step(600);
        QVERIFY(!state.isFavorited());
    }

    // The rows follow the path of an add: login, categories, choice, server answer. Each of the
    // first four stops at one gate, and asksServer tells whether the add got as far as the
    // backend.
    void toggle_data()
    {
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<bool>("hasCategory");
        QTest::addColumn<bool>("chooses");
        QTest::addColumn<bool>("added");
        QTest::addColumn<bool>("favorited");
        QTest::addColumn<QStringList>("toasts");
        QTest::addColumn<bool>("asksServer");
        QTest::addRow("signed out") << false << true << true << true << false
                                    << QStringList{u"请先登录后再收藏单词"_qs} << false;
        QTest::addRow("no category") << true << false << true << true << false
                                     << QStringList{u"没有可用的收藏分类，请先创建分类"_qs} << false;
        // Backing out of the chooser is no error, hence no toast.
        QTest::addRow("cancelled") << true << true << false << true << false << QStringList{} << false;
        QTest::addRow("refused") << true << true << true << false << false
                                 << QStringList{u"收藏失败，请稍后重试"_qs} << true;
        QTest::addRow("added") << true << true << true << true << true << QStringList{u"已添加到收藏"_qs} << true;
    }
    void toggle()
    {
        QFETCH(bool, loggedIn);
        QFETCH(bool, hasCategory);
        QFETCH(bool, chooses);
        QFETCH(bool, added);
        QFETCH(bool, favorited);
        QFETCH(QStringList, toasts);
        QFETCH(bool, asksServer);
        m_fake->loggedIn = loggedIn;
        m_fake->added = added;
        // A default-constructed entry is enough: it makes the list non-empty, and the scripted
        // chooser ignores its fields.
        if (hasCategory)
            m_fake->categories.setItems({FavoriteCategoryResponse{}});
        if (!chooses)
            m_fake->chosen.reset();
        FavoriteWordButtonState &state = open(u"w1"_qs);
        // Lets the word's own check through before the tap, so the calls and the heart that follow
        // belong to the toggle.
        QTRY_COMPARE(m_fake->checks().size(), 1);
        state.toggle();
        QTRY_VERIFY(!state.isLoading());
        QCOMPARE(state.isFavorited(), favorited);
        QCOMPARE(TraditionalLearning::toastMessages(*m_toasts), toasts);
        // The whole string is matched, so category, type, id and notes are all pinned; the notes
        // are the source from open() with 收藏 appended.
        QCOMPARE(m_fake->calls.contains(u"add 7 russian_word w1 传统学习收藏"_qs), asksServer);
    }

    // A second tap while an add runs is ignored; a tap on a favourite removes it.
    void busyTapIgnoredThenRemove()
    {
        m_fake->categories.setItems({FavoriteCategoryResponse{}});
        // Keeps the add in flight across the second tap; the later step of 400 ms carries it past
        // its end.
        m_fake->addMs = 300;
        FavoriteWordButtonState &state = open(u"w1"_qs);
        state.toggle();
        QTRY_VERIFY(state.isLoading());
        state.toggle();
        step(400);
        QTRY_VERIFY(!state.isLoading());
        QCOMPARE(m_fake->calls.filter(u"add "_qs).size(), 1);
        QVERIFY(state.isFavorited());
        state.toggle();
        QTRY_VERIFY(!state.isFavorited());
        QCOMPARE(m_fake->calls.last(), u"remove russian_word w1"_qs);
        QCOMPARE(TraditionalLearning::toastMessages(*m_toasts).last(), u"已从收藏中移除"_qs);
    }

    // A learning page opened before the home shell: no service, a disabled button.
    void noServiceIsDisabled()
    {
        // Default-constructed, so it has no backend, unlike the states from open().
        FavoriteWordButtonState state;
        state.setWordId(u"w1"_qs);
        state.start();
        QVERIFY(!state.available());
        state.toggle();
        state.setWordId(u"w2"_qs);
        // Longer than the 200 ms wait, so a check queued by the new word would have had time to
        // run.
        step(300);
        QVERIFY(!state.isLoading() && !state.isFavorited());
        QVERIFY(m_toasts->isEmpty());
    }
};

QY_REGISTER_TEST(TestFavoriteWordButton);
#include "tst_favorite_word_button.moc"
