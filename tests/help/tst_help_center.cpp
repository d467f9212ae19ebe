/*
 * Drives the help centre, the feedback form and the progress page through a window, and checks
 * both what they show and what reaches the server. The built-in questions are tested apart from
 * that, as plain data. For the page tests init() stacks a clock, an app server, a feedback server
 * with state on top of it and the navigation fixture; cleanup() goes the opposite way. Clicks and
 * keys enter through the fixture, and results are read from item properties, the registered
 * controllers, the current route and the recorded requests.
 */
#include "base/configured_links.h"
#include "fake_app_server.h"
#include "help_fixture.h"
#include "fake_feedback_server.h"
#include "framework/navigation.h"
#include "framework/registry.h"
#include "modules/help/feedback_controller.h"
#include "modules/help/help_center_controller.h"
#include "navigation_fixture.h"
#include "platform/screen_utils.h"
#include "test_support.h"
#include "toast_log.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTest>

// The built-in questions of the help centre.
class TestHelpFaqs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The checks below pick answers by index, so a question moved or put in between shifts them. A
    // change in their number also touches the 16 that openHelp() and faqEntries() expect.
    void sixteenInOrder()
    {
        const QList<HelpFaqItem> faqs = HelpCenterController::builtInFaqs();
        const QStringList questions{
            u"如何登录和注册？"_qs, u"有哪些学习模式？"_qs, u"如何设置每日学习目标？"_qs, u"单词发音怎么切换？"_qs,
            u"觉得单词发音不准确或语速太快？"_qs, u"如何查看学习进度？"_qs, u"什么是复习模式？"_qs,
            u"如何使用词典功能？"_qs, u"如何收藏单词？"_qs, u"阅读功能如何使用？"_qs, u"如何切换暗黑模式？"_qs,
            u"学习进度会同步吗？"_qs, u"无法播放单词发音？"_qs, u"内容加载缓慢怎么办？"_qs, u"如何提交意见反馈？"_qs,
            u"如何联系客服？"_qs};
        QStringList read;
        for (const HelpFaqItem &faq : faqs)
            read.append(faq.question);
        QCOMPARE(read, questions);

        // Answers as written; those that name a page or control name the program's own.
        QCOMPARE(faqs[0].answer, u"在登录页输入邮箱和密码即可登录。还没有账号时，点击登录页的“立即注册”，填写昵称、邮箱、验证码和密码即可创建账号。"_qs);
        QCOMPARE(faqs[1].answer, u"雀言坊提供三种学习模式：\n1. 传统学习模式：经典的四选一测试\n2. 闪卡模式：分为单词闪卡和句子闪卡，通过翻卡片学习单词和句子\n"
                                 "3. 渐进式学习：包含单词预览、四选一、拼写、对对碰等多个阶段的综合学习"_qs);
        QCOMPARE(faqs[2].answer, u"进入“学习设置”，在“每日学习目标”中拖动滑块，可设为每天5到400个单词。"_qs);
        // The review answer gives the six stages the algorithm card beside it shows.
        QCOMPARE(faqs[6].answer, u"复习模式基于艾宾浩斯遗忘曲线，单词按记忆阶段安排复习，间隔依次为1天、2天、4天、7天、15天和30天："
                                 "答对进入下一个阶段，答错退回上一个阶段，帮助巩固记忆。"_qs);
        QCOMPARE(faqs[14].answer, u"在\"帮助中心\"点击\"提交反馈\"按钮，填写问题描述并提交。你可以在\"反馈进度\"中查看处理状态和"
                                  "管理员回复。"_qs);
        // The address is taken from the configuration and not written out, so the test holds
        // whatever address is set.
        QCOMPARE(faqs[15].answer, u"发送邮件至 "_qs + ConfiguredLinks::supportEmail()
                                      + u"，我们会尽快回复。也可以加入QQ群或关注小红书、抖音、B站主页获取最新信息。"_qs);

        // Every entry Chinese, ending as a sentence or a question; no placeholder left.
        static const QRegularExpression chinese(u"[\\x{4E00}-\\x{9FFF}]"_qs);
        // Each check prints the text it failed on, since the loop itself does not tell which entry
        // it was.
        for (const HelpFaqItem &faq : faqs) {
            QVERIFY2(faq.question.endsWith(u'？'), qPrintable(faq.question));
            // One Chinese character is enough, so an answer may also hold digits and Latin
            // letters.
            QVERIFY2(faq.answer.contains(chinese), qPrintable(faq.answer));
            QVERIFY2(!faq.answer.contains(u'{'), qPrintable(faq.answer));
            // The second ending is for the answer on learning modes, which closes with a list item
            // and has no full stop.
            QVERIFY2(faq.answer.endsWith(u'。') || faq.answer.endsWith(u"学习"_qs), qPrintable(faq.answer));
        }
    }
};
QY_REGISTER_TEST(TestHelpFaqs);

// The help centre and the two feedback pages on the real window, over a
// feedback server with state.
class TestHelpCenterPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeClock> m_clock;
    std::unique_ptr<FakeAppServer> m_app;
    std::unique_ptr<FakeFeedbackServer> m_feedback;
    std::unique_ptr<NavigationFixture> m_nav;

    QQuickItem *item(const QString &name) const { return m_nav->item(name); }
    // An item that does not exist counts as not shown, so this also works for parts that are built
    // only when needed.
    bool shown(const QString &name) const
    {
        QQuickItem *found = item(name);
        return found && found->isVisible();
    }
    HelpCenterController *helpCenter() const { return Registry::instance().find<HelpCenterController>(); }
    // Null while no controller is registered, which the tests use to see whether one has been
    // made.
    FeedbackController *feedback() const { return Registry::instance().find<FeedbackController>(); }
    void resize(int width, int height)
    {
        m_nav->window()->resize(width, height);
        // The layout goes by the width ScreenUtils reports, so the test goes on only when the new
        // width has arrived there.
        QTRY_COMPARE(ScreenUtils::instance()->width(), qreal(width));
    }
    void openHelp()
    {
        QVERIFY(m_nav->startAt(u"/help"_qs));
        QTRY_VERIFY(item(u"helpCenterPage"_qs));
        // The later questions (and, in one column, what stands under them)
        // come with the frame after the first, and stand in place with the
        // frame after that: clicks wait for it.
        QTRY_COMPARE(m_nav->items(u"helpFaqEntry"_qs).size(), 16);
        // Grabbing renders the window at once, which gives that further frame; the image itself is
        // not used.
        m_nav->window()->grabWindow();
    }
    // For taps that change the page: the next check must not run before the transition has ended.
    void tapAndSettle(const QString &name)
    {
        m_nav->click(item(name));
        QVERIFY(NavigationFixture::settle());
    }
    // Sends one key click per char, so it suits ASCII only; submitAndFollow() sets its Chinese
    // text through the property instead.
    void typeText(const char *text) const
    {
        for (const char *c = text; *c; ++c)
            QTest::keyClick(m_nav->window(), *c);
    }
    // An empty name when there is no page, so a comparison fails instead of crashing.
    QString currentPage() const { return m_nav->page() ? m_nav->page()->objectName() : QString(); }

private Q_SLOTS:
    void init()
    {
        // Called before the fixtures are built, so it covers warnings from their setup too.
        failOnAnyWarning();
        m_clock = HelpFixture::laterClock();
        m_app = std::make_unique<FakeAppServer>();
        // The pages here are not handed a client, so the shared one has to lead to this server
        // before the first page exists.
        m_app->serveSharedClient();
        m_feedback = std::make_unique<FakeFeedbackServer>(m_app->server);
        m_nav = std::make_unique<NavigationFixture>();
    }
    void cleanup()
    {
        // The pages go first, as they are what sends the requests; the feedback server must last
        // until then, because the responders point at it.
        m_nav.reset();
        m_feedback.reset();
        m_app.reset();
        m_clock.reset();
    }

    void layout_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("twoColumns");
        QTest::addColumn<qreal>("columnWidth"); // one column: its width
        // In one column the width is that of the window less 32, at most 800: a window of 900
        // leaves 868 and gets 800, one of 500 gets 468, one of 800 gets 768.
        QTest::addRow("900×1000: one column, at most 800") << 900 << 1000 << false << qreal(800);
        // The column width is not read when there are two columns, so 0 only fills the place.
        QTest::addRow("1300×700: two columns") << 1300 << 700 << true << qreal(0);
        QTest::addRow("500 wide: the whole width") << 500 << 900 << false << qreal(500 - 32);
        QTest::addRow("a square tablet window: one column") << 800 << 800 << false << qreal(768);
    }
    void layout()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(bool, twoColumns);
        QFETCH(qreal, columnWidth);
        resize(width, height);
        openHelp();
        QCOMPARE(shown(u"helpCenterRightColumn"_qs), twoColumns);
        QCOMPARE(shown(u"helpCenterDivider"_qs), twoColumns);
        if (twoColumns) {
            const qreal left = item(u"helpCenterMainScroll"_qs)->width();
            const qreal right = item(u"helpCenterSideScroll"_qs)->width();
            // The left column takes three parts and the right one two; the tolerance leaves room
            // for rounding.
            QVERIFY(qAbs(left / right - 1.5) < 0.01);
            // Searched from the right column, so the grid has to be inside it and not merely
            // somewhere on the page.
            QVERIFY(item(u"helpCenterRightColumn"_qs)->findChild<QQuickItem *>(u"helpCommunityGrid"_qs));
        } else {
            QCOMPARE(item(u"helpCenterColumn"_qs)->width(), columnWidth);
            QVERIFY(shown(u"helpCommunityGrid"_qs));
        }
        QVERIFY(shown(u"ebbinghausCard"_qs));
        // The community cards: six, each 1.5 times as wide as high.
        const QList<QQuickItem *> cards = m_nav->items(u"helpCommunityCard"_qs);
        QCOMPARE(cards.size(), 6);
        QVERIFY(qAbs(cards.constFirst()->width() / cards.constFirst()->height() - 1.5) < 0.01);
    }

    // Sixteen closed entries; two may be open at once.
    void faqEntries()
    {
        openHelp();
        QList<QQuickItem *> entries = m_nav->items(u"helpFaqEntry"_qs);
        QCOMPARE(entries.size(), 16);
        for (QQuickItem *entry : entries)
            QVERIFY(!entry->property("open").toBool());
        // Opened with the focus and Return, so no entry has to be scrolled into view for a click.
        // The first must stay open when the fourth opens.
        for (int index : {0, 3}) {
            auto *toggle = entries[index]->findChild<QQuickItem *>(u"helpFaqToggle"_qs);
            toggle->forceActiveFocus();
            m_nav->key(Qt::Key_Return);
        }
        QVERIFY(entries[0]->property("open").toBool());
        QVERIFY(entries[3]->property("open").toBool());
        QVERIFY(entries[0]->findChild<QQuickItem *>(u"helpFaqAnswer"_qs)->isVisible());
        QVERIFY(!entries[1]->property("open").toBool());
        // Only an open answer is built.
        QVERIFY(!entries[1]->findChild<QQuickItem *>(u"helpFaqAnswer"_qs));
        m_nav->key(Qt::Key_Return); // the focus is still on the fourth
        QVERIFY(!entries[3]->property("open").toBool());
        // The flag changes at once, but the answer item may go a little later, hence the wait.
        QTRY_VERIFY(!entries[3]->findChild<QQuickItem *>(u"helpFaqAnswer"_qs));
    }

    // No application takes the mail address: the info toast, nothing opens.
    void noMailApplication()
    {
        openHelp();
        QList<QUrl> asked;
        // Takes the place of the system's mail handling: it notes the address asked for and
        // reports failure, so no real mail program is started.
        helpCenter()->setMailOpener([&asked](const QUrl &url) {
            asked.append(url);
            return false;
        });
        TestSupport::ToastLog toasts;
        const QList<QQuickItem *> cards = m_nav->items(u"helpCommunityCard"_qs);
        // The mail card is the last of the community cards.
        m_nav->click(cards.constLast());
        QCOMPARE(asked, QList<QUrl>{QUrl(u"mailto:"_qs + ConfiguredLinks::supportEmail())});
        QCOMPARE(toasts.byKind(), QStringList{u"info:无法打开邮箱应用"_qs});
        QCOMPARE(currentPage(), u"helpCenterPage"_qs);
    }

    // About's feedback card (a wide window shows it; a tall one, without a
    // scroll) opens the form by its route, whose controller loads the list
    // and goes when the form is left.
    void aboutFeedbackCardOpensTheForm()
    {
        resize(900, 2400);
        QVERIFY(m_nav->startAt(u"/about"_qs));
        QTRY_COMPARE(m_nav->items(u"aboutFeatureCard"_qs).size(), 7);
        // Renders a frame before the click, as openHelp() does, so that the cards stand in place.
        m_nav->window()->grabWindow();
        QQuickItem *card = m_nav->items(u"aboutFeatureCard"_qs).at(4);
        // Guards the index: if the cards were reordered, this fails before the wrong one is
        // clicked.
        QCOMPARE(card->property("title").toString(), u"意见反馈"_qs);
        m_nav->click(card->findChild<QQuickItem *>(u"helpCommunityTap"_qs));
        QVERIFY(NavigationFixture::settle());
        QCOMPARE(Navigation::instance().currentRoute(), u"/feedback"_qs);
        QCOMPARE(currentPage(), u"feedbackPage"_qs);
        // A QPointer turns null when its object is destroyed, which is what the last check of this
        // test waits for.
        QPointer<FeedbackController> controller = feedback();
        QVERIFY(controller);
        QTRY_COMPARE(m_app->server.requestsTo(u"/api/feedback/my"_qs).size(), 1);
        QVERIFY(Navigation::instance().back());
        QVERIFY(NavigationFixture::settle());
        QCOMPARE(Navigation::instance().currentRoute(), u"/about"_qs);
        QTRY_VERIFY(!controller);
    }

    // The feedback buttons register the controller when none is, reuse one
    // that is, and share it between both pages; it goes with the help centre.
    void feedbackButtonsShareTheController()
    {
        openHelp();
        // Opening the help centre alone registers no controller; the first feedback button does.
        QVERIFY(!feedback());
        tapAndSettle(u"helpSubmitFeedback"_qs);
        QCOMPARE(currentPage(), u"feedbackPage"_qs);
        QPointer<FeedbackController> first = feedback();
        QVERIFY(first);
        QTRY_COMPARE(m_app->server.requestsTo(u"/api/feedback/my"_qs).size(), 1);
        // The draft is there to show that what was typed outlives the page it was typed on.
        first->setContent(u"草稿"_qs);
        QVERIFY(Navigation::instance().back());
        QVERIFY(NavigationFixture::settle());
        QCOMPARE(feedback(), first.data());
        tapAndSettle(u"helpFeedbackProgress"_qs);
        QCOMPARE(currentPage(), u"feedbackProgressPage"_qs);
        QCOMPARE(feedback(), first.data());
        QCOMPARE(first->content(), u"草稿"_qs);
        // No second load for the second page.
        QCOMPARE(m_app->server.requestsTo(u"/api/feedback/my"_qs).size(), 1);
        QVERIFY(Navigation::instance().back());
        QVERIFY(NavigationFixture::settle());
        // Leaves the help centre itself, and only that ends the shared controller; going back from
        // a feedback page did not.
        QVERIFY(m_nav->startAt(u"/about"_qs));
        QTRY_VERIFY(!first);
    }

    // From the help centre: a feedback sent, then followed on the progress
    // page with the counts, the status and the reply.
    void submitAndFollow()
    {
        // Both are added before the page opens, so the first load already holds them. The second
        // names no category and takes the default "question"; it has no reply either.
        m_feedback->add({.content = u"闪卡偶尔不能翻面"_qs, .category = u"bug"_qs, .status = u"completed"_qs,
                         .createdAt = u"2025-03-07T09:05:00"_qs, .adminReply = u"已在新版本修复"_qs});
        m_feedback->add({.content = u"希望支持导入"_qs, .status = u"rejected"_qs, .createdAt = u"2025-03-08T10:00:00"_qs});
        openHelp();
        tapAndSettle(u"helpSubmitFeedback"_qs);
        QTRY_VERIFY(!feedback()->isLoadingFeedbacks());
        QCOMPARE(m_nav->items(u"feedbackRecordCard"_qs).size(), 2);

        // The category from its menu, then the texts.
        m_nav->click(item(u"feedbackCategory"_qs));
        // The menu items may not exist until the menu is open, so each try looks the item up anew
        // and tests for null first.
        QTRY_VERIFY(item(u"feedbackCategoryItem1"_qs) && item(u"feedbackCategoryItem1"_qs)->isVisible());
        m_nav->click(item(u"feedbackCategoryItem1"_qs));
        QCOMPARE(item(u"feedbackCategoryText"_qs)->property("text").toString(), u"功能建议"_qs);
        // Both text fields use the same inner name, so the search starts from the content field.
        auto *content = item(u"feedbackContent"_qs)->findChild<QQuickItem *>(u"feedbackInputArea"_qs);
        content->setProperty("text", u"希望增加听力练习"_qs);
        TestSupport::ToastLog toasts;
        m_nav->click(item(u"feedbackSubmit"_qs));
        QTRY_COMPARE(toasts.byKind(), QStringList{u"success:反馈提交成功，我们会尽快处理"_qs});
        // The newest entry stands first on the server, so this is the one just sent. Item 1 of the
        // menu went out as its code, not as the text shown.
        QCOMPARE(m_feedback->entries().constFirst().category, u"suggestion"_qs);
        QCOMPARE(content->property("text").toString(), QString());
        QCOMPARE(item(u"feedbackCategoryText"_qs)->property("text").toString(), u"请选择反馈分类"_qs);
        QTRY_COMPARE(m_nav->items(u"feedbackRecordCard"_qs).size(), 3);

        QVERIFY(Navigation::instance().back());
        QVERIFY(NavigationFixture::settle());
        tapAndSettle(u"helpFeedbackProgress"_qs);
        // Three entries: the new one is pending, the other two are completed and rejected. The
        // last three tiles add up to 2, so one entry counts in the total alone.
        QCOMPARE(item(u"feedbackStat0"_qs)->property("count").toInt(), 3);
        QCOMPARE(item(u"feedbackStat1"_qs)->property("count").toInt(), 1);
        QCOMPARE(item(u"feedbackStat2"_qs)->property("count").toInt(), 0);
        QCOMPARE(item(u"feedbackStat3"_qs)->property("count").toInt(), 1);
        const QList<QQuickItem *> cards = m_nav->items(u"feedbackRecordCard"_qs);
        QCOMPARE(cards.size(), 3);
        // The reply shows only where there is one.
        int replies = 0;
        for (QQuickItem *card : cards) {
            auto *box = card->findChild<QQuickItem *>(u"feedbackReplyBox"_qs);
            auto *mark = card->findChild<QQuickItem *>(u"feedbackReplyMark"_qs);
            QCOMPARE(mark->isVisible(), box->isVisible());
            if (box->isVisible()) {
                ++replies;
                QCOMPARE(box->findChild<QQuickItem *>(u"feedbackReplyText"_qs)->property("text").toString(),
                         u"已在新版本修复"_qs);
                // The stored time names no zone, so it is shown without a shift, less its seconds.
                QCOMPARE(card->findChild<QQuickItem *>(u"feedbackCreatedAt"_qs)->property("text").toString(),
                         u"2025-03-07 09:05"_qs);
            }
        }
        // Without this count, a page that showed no reply at all would pass the loop.
        QCOMPARE(replies, 1);
    }

    // By keyboard: the category menu, both fields and the submit button.
    void formByKeyboard()
    {
        resize(900, 1400);
        openHelp();
        QVERIFY(m_nav->tabTo(u"helpSubmitFeedbackTap"_qs));
        m_nav->key(Qt::Key_Return);
        QVERIFY(NavigationFixture::settle());
        QCOMPARE(currentPage(), u"feedbackPage"_qs);
        QVERIFY(m_nav->tabTo(u"feedbackCategoryTap"_qs));
        m_nav->key(Qt::Key_Space);
        QTRY_VERIFY(item(u"feedbackCategoryItem0"_qs) && item(u"feedbackCategoryItem0"_qs)->isVisible());
        // Two steps down end on item 1, so the first one has to land on item 0.
        m_nav->key(Qt::Key_Down);
        m_nav->key(Qt::Key_Down);
        m_nav->key(Qt::Key_Return);
        QTRY_COMPARE(feedback()->selectedCategory(), 1);
        QVERIFY(m_nav->tabTo(u"feedbackInputArea"_qs));
        typeText("me@queyan.example");
        m_nav->key(Qt::Key_Tab);
        // The contact and the content field share this name, so the focus alone cannot tell them
        // apart; the two texts read from the controller below do.
        QCOMPARE(m_nav->focused(), u"feedbackInputArea"_qs);
        typeText("Tab moves on");
        m_nav->key(Qt::Key_Tab);
        QCOMPARE(m_nav->focused(), u"feedbackSubmitTap"_qs);
        QCOMPARE(feedback()->contactInfo(), u"me@queyan.example"_qs);
        // The exact text also shows that Tab left the field without putting a tab character into
        // it.
        QCOMPARE(feedback()->content(), u"Tab moves on"_qs);
        TestSupport::ToastLog toasts;
        m_nav->key(Qt::Key_Return);
        QTRY_COMPARE(toasts.byKind(), QStringList{u"success:反馈提交成功，我们会尽快处理"_qs});
        QCOMPARE(m_feedback->entries().constFirst().content, u"Tab moves on"_qs);
    }

    // No feedback yet: zero counts and the button back to the help centre.
    void emptyProgress()
    {
        resize(900, 1400);
        openHelp();
        tapAndSettle(u"helpFeedbackProgress"_qs);
        // The counts would be zero before the list has arrived as well, so they are read only
        // after the load.
        QTRY_VERIFY(!feedback()->isLoadingFeedbacks());
        for (int tile = 0; tile < 4; ++tile)
            QCOMPARE(item(u"feedbackStat"_qs + QString::number(tile))->property("count").toInt(), 0);
        QVERIFY(shown(u"feedbackEmptyButton"_qs));
        tapAndSettle(u"feedbackEmptyButton"_qs);
        QCOMPARE(currentPage(), u"helpCenterPage"_qs);
    }
};
QY_REGISTER_TEST(TestHelpCenterPage);

#include "tst_help_center.moc"
