#include "../design/qml_window.h"
#include "accounts_fixture.h"
#include "base/session/session_events.h"
#include "base/sp_service.h"
#include "fake_feedback_server.h"
#include "modules/account/delete_account_flow.h"
#include "modules/account/account_feature.h"

#include <QTest>

// The account deletion: the entry tile, each step's gate, answers kept
// going back, and the request, which signs the user out only once the
// makers accepted it.
class TestDeleteAccount : public QObject
{
    Q_OBJECT

    std::unique_ptr<AccountsFixture> m_fixture;

    DeleteAccountFlow *flow() const
    {
        QQuickItem *page = m_fixture->navigation->page();
        return page ? page->property("flow").value<DeleteAccountFlow *>() : nullptr;
    }
    QQuickItem *item(const char *name) const { return m_fixture->navigation->item(QString::fromLatin1(name)); }
    void click(const char *name) const { m_fixture->navigation->click(item(name)); }
    // The bar's buttons are tap areas: their own "enabled", not the item's, says whether they take a press.
    bool enabled(const char *name) const { return item(name)->property("enabled").toBool(); }
    bool nextEnabled() const { return enabled("deleteAccountNext"); }
    // The bar shows the buttons of the current step where they belong (a
    // click before the next frame would find them all at its left).
    bool barLaidOut() const
    {
        QQuickItem *forward = item(flow()->isLastStep() ? "deleteAccountSubmit" : "deleteAccountNext");
        return forward->x() > item("deleteAccountPrevious")->width();
    }
    // Signed in on the page's first step, over "/home".
    bool open()
    {
        m_fixture->auth->login(QStringLiteral("token-1"));
        if (!m_fixture->navigation->startAt(QStringLiteral("/about")))
            return false;
        m_fixture->navigation->open(QStringLiteral("/delete-account-flow"));
        return NavigationFixture::settle() && flow() != nullptr;
    }
    // Every step's answer given, on the last step.
    void answerAll()
    {
        DeleteAccountFlow *f = flow();
        f->setDataLossAcknowledged(true);
        f->setBackupMade(true);
        f->setIrreversibilityUnderstood(true);
        f->next();
        f->setSelectedReason(1);
        f->setReasonConfirmed(true);
        f->next();
        f->setConfirmationText(u"确认注销"_qs);
        f->next();
        f->setNoRecoveryAcknowledged(true);
        f->setPaidItemsAcknowledged(true);
        f->setReloginCancelsAcknowledged(true);
        f->next();
        f->setSatisfaction(5);
        f->setSuggestion(u"希望增加离线词典"_qs);
        f->next();
        f->next();
        f->setCoolingOffAgreed(true);
        f->next();
        f->setRisksAccepted(true);
        f->setDecisionIsFinal(true);
    }
    bool pending() const { return m_fixture->navigation->store()->getBool(DeleteAccountFlow::storedPending.key()); }

private Q_SLOTS:
    void init() { m_fixture = std::make_unique<AccountsFixture>(QString::fromLatin1(QTest::currentTestFunction())); }
    void cleanup()
    {
        SessionEvents::instance()->setHooks({}, {});
        m_fixture.reset();
    }

    // The account section's tile opens the steps, from its button and from the card.
    void entryTile_data()
    {
        QTest::addColumn<QByteArray>("target");
        QTest::addRow("button") << QByteArray("deleteAccountStart");
        QTest::addRow("card") << QByteArray("deleteAccountBadge");
    }
    void entryTile()
    {
        QFETCH(QByteArray, target);
        QVERIFY(m_fixture->navigation->startAt(QStringLiteral("/about")));
        QmlWindow section("Window { width: 420; height: 240; AccountSettingsWidget { x: 16; y: 16; width: 388 } }");
        QVERIFY(section.ok());
        section.click(section.find(target.constData()));
        QTRY_COMPARE(Navigation::instance().currentRoute(), u"/delete-account-flow"_qs);
    }

    // Each step holds the bottom bar until its requirement is met, and the
    // bar follows every change at once.
    void stepGates()
    {
        QVERIFY(open());
        DeleteAccountFlow *f = flow();
        QVERIFY(!enabled("deleteAccountPrevious"));
        QVERIFY(!nextEnabled());
        click("dataLossTile");
        click("backupTile");
        QVERIFY(!nextEnabled());
        click("irreversibleTile");
        QVERIFY(nextEnabled());
        click("backupTile");
        QVERIFY(!nextEnabled());
        click("backupTile");
        click("deleteAccountNext");
        QCOMPARE(item("deleteAccountProgressText")->property("text").toString(), u"步骤 2 / 8"_qs);

        click("reasonConfirmTile");
        QVERIFY(!nextEnabled()); // confirmed, but no reason chosen
        click("reasonChoice2");
        QCOMPARE(f->selectedReason(), 2);
        QVERIFY(nextEnabled());
        f->next();

        for (const auto &[typed, accepted] : {std::pair{u"  确认注销 "_qs, true}, std::pair{u"确认 注销"_qs, false},
                 std::pair{u"确认注销了"_qs, false}, std::pair{QString(), false}}) {
            f->setConfirmationText(typed);
            QCOMPARE(nextEnabled(), accepted);
        }
        f->setConfirmationText(u"确认注销"_qs);
        f->next();

        QVERIFY(!nextEnabled());
        f->setNoRecoveryAcknowledged(true);
        f->setPaidItemsAcknowledged(true);
        QVERIFY(!nextEnabled());
        f->setReloginCancelsAcknowledged(true);
        QVERIFY(nextEnabled());
        f->next();

        // The feedback and the final notice never hold; the slider starts at 3.
        QCOMPARE(item("satisfactionLabel")->property("text").toString(), u"3"_qs);
        QVERIFY(nextEnabled());
        f->next();
        QVERIFY(nextEnabled());
        f->next();

        QVERIFY(!nextEnabled());
        f->setCoolingOffAgreed(true);
        QVERIFY(nextEnabled());
        f->next();
        f->next(); // the last step has no step after it
        QCOMPARE(f->currentStep(), 7);

        QVERIFY(!item("deleteAccountNext")->isVisible());
        QVERIFY(!enabled("deleteAccountSubmit"));
        f->setRisksAccepted(true);
        QVERIFY(!enabled("deleteAccountSubmit"));
        f->setDecisionIsFinal(true);
        QVERIFY(enabled("deleteAccountSubmit"));
    }

    // By keyboard alone: Tab reaches each tile and the bar, Space ticks, Enter goes on.
    void keyboard()
    {
        QVERIFY(open());
        NavigationFixture &root = *m_fixture->navigation;
        for (const char *tile : {"dataLossTile", "backupTile", "irreversibleTile"}) {
            QVERIFY2(root.tabTo(QString::fromLatin1(tile)), tile);
            root.key(Qt::Key_Space);
        }
        QVERIFY(flow()->canProceed());
        QVERIFY(root.tabTo(QStringLiteral("deleteAccountNext")));
        root.key(Qt::Key_Return);
        QCOMPARE(flow()->currentStep(), 1);
        root.key(Qt::Key_Return); // still focused, now held by the reason step
        QCOMPARE(flow()->currentStep(), 1);
        QVERIFY(root.tabTo(QStringLiteral("deleteAccountPrevious")));
        root.key(Qt::Key_Return);
        QCOMPARE(flow()->currentStep(), 0);
    }

    // Back from the last step to the first keeps every answer, shown again.
    void backKeepsAnswers()
    {
        QVERIFY(open());
        answerAll();
        DeleteAccountFlow *f = flow();
        QCOMPARE(f->currentStep(), 7);
        for (int step = 7; step > 0; --step) {
            QTRY_VERIFY(barLaidOut());
            click("deleteAccountPrevious");
        }
        QCOMPARE(f->currentStep(), 0);
        for (const char *tile : {"dataLossTile", "backupTile", "irreversibleTile"})
            QVERIFY2(item(tile)->property("checked").toBool(), tile);
        QVERIFY(nextEnabled());
        f->next();
        QVERIFY(item("reasonChoice1")->property("checked").toBool());
        QVERIFY(item("reasonConfirmTile")->property("checked").toBool());
        f->next();
        QCOMPARE(item("confirmationInput")->property("text").toString(), u"确认注销"_qs);
        f->next();
        f->next();
        QCOMPARE(item("satisfactionSlider")->property("value").toDouble(), 5.0);
        QCOMPARE(item("suggestionInput")->property("text").toString(), u"希望增加离线词典"_qs);
        for (int step = 4; step < 7; ++step)
            f->next();
        QVERIFY(enabled("deleteAccountSubmit"));
    }

    // An accepted request reaches the makers as a feedback, marks the
    // account, signs out and leaves the sign-in page alone; signing in
    // again withdraws the mark.
    void submitAccepted()
    {
        FakeFeedbackServer feedback(m_fixture->server.server);
        QVERIFY(open());
        answerAll();
        QTRY_VERIFY(barLaidOut());
        click("deleteAccountSubmit");
        QTRY_COMPARE(Navigation::instance().currentRoute(), u"/login"_qs);
        QCOMPARE(Navigation::instance().stack().size(), 1);
        QVERIFY(pending());
        QVERIFY(!m_fixture->auth->isLoggedIn());
        QCOMPARE(m_fixture->lastToast(), u"你的账号将在7个工作日内完成注销。在此期间重新登录将自动取消注销申请。"_qs);
        QCOMPARE(feedback.entries().size(), 1);
        QCOMPARE(feedback.entries().first().category, u"account_deletion"_qs);
        QCOMPARE(feedback.entries().first().content, u"注销原因：担心隐私/数据安全\n满意度：5/5\n建议：希望增加离线词典"_qs);

        SessionEvents::instance()->setHooks({accountFeature().onSignIn}, {});
        m_fixture->auth->login(QStringLiteral("token-2"));
        QTRY_VERIFY(!m_fixture->navigation->store()->contains(DeleteAccountFlow::storedPending.key()));
    }

    // A refused or failed request keeps the user signed in on the last step.
    void submitRefused_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("cutOff");
        QTest::addRow("refused") << QByteArray(R"({"success":false,"message":"服务繁忙","code":5000})") << false;
        QTest::addRow("cut connection") << QByteArray(R"({"success":true,"code":2000})") << true;
    }
    void submitRefused()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, cutOff);
        m_fixture->answer(QStringLiteral("/api/feedback"), body, cutOff);
        QVERIFY(open());
        answerAll();
        QTRY_VERIFY(barLaidOut());
        click("deleteAccountSubmit");
        QTRY_COMPARE(m_fixture->lastToast(), u"提交失败，请稍后重试"_qs);
        QVERIFY(!flow()->isSubmitting());
        QCOMPARE(Navigation::instance().currentRoute(), u"/delete-account-flow"_qs);
        QCOMPARE(flow()->currentStep(), 7);
        QVERIFY(m_fixture->auth->isLoggedIn());
        QVERIFY(!m_fixture->navigation->store()->contains(DeleteAccountFlow::storedPending.key()));
        QVERIFY(enabled("deleteAccountSubmit"));
    }
};

QY_REGISTER_TEST(TestDeleteAccount);
#include "tst_delete_account.moc"
