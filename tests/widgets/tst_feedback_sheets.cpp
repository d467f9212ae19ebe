/*
 * Tests two feedback sheets, one for errors in a word and one for wordbook wishes, against a fake
 * HTTP server. A test sets the server's reply, opens a sheet, points its form at the fixture's
 * client, types and submits, then reads the request the server got and the toasts shown. The
 * client must be set between opening and submitting, since a form without one sends through the
 * shared client. Two tests use the wish form directly, with no sheet around it. Both kinds of
 * report go to the same path and share one table of server replies.
 */
#include "root_fixture.h"
#include "test_support.h"
#include "widgets/feedback/feedback_sheets.h"
#include "widgets/feedback/wordbook_feedback_form.h"

#include <QScopeGuard>
#include <QTest>

// Lets the arguments serve as a column of test data. The macro belongs at global scope, so it
// stands ahead of the unnamed namespace.
Q_DECLARE_METATYPE(WordFeedbackArgs)

namespace {
// The server is given replies and asked for requests by this path, so both sides must use the same
// string.
const QString feedbackPath = QStringLiteral("/api/feedback");

// Never throws: with no request it gives a null value, and with a malformed body a discarded one,
// as exceptions are switched off. Both have no keys, so textOf() then returns an empty string.
Json lastFeedback(const FakeHttpServer &server)
{
    const QList<FakeHttpServer::Request> sent = server.requestsTo(feedbackPath);
    return sent.isEmpty() ? Json() : Json::parse(sent.constLast().body.toStdString(), nullptr, false);
}

// A missing key, a value that is not a string and an empty string all compare as empty. Where the
// difference matters, a test has to ask for the key itself.
QString textOf(const Json &object, const char *key)
{
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

// Keeps the order in which the object yields its keys, so a comparison with a list checks their
// order too.
QStringList keysOf(const Json &object)
{
    QStringList keys;
    for (auto it = object.begin(); it != object.end(); ++it)
        keys.append(QString::fromStdString(it.key()));
    return keys;
}

// The open sheet's form, given the fixture's client.
void collectForms(QQuickItem *item, QList<FeedbackSheetForm *> &forms)
{
    // A form hangs below an item as a plain object, which childItems() does not list, so the
    // object children are searched here and the visual children below. Taking direct children
    // alone keeps a form from being found again from an item further up.
    forms.append(item->findChildren<FeedbackSheetForm *>(Qt::FindDirectChildrenOnly));
    for (QQuickItem *child : item->childItems())
        collectForms(child, forms);
}

// The rows for both outcome tests. A report counts as sent if the answer has a good HTTP status,
// success is true and the code is 0 or 2000; each failing row breaks one of these, and the last
// has no body to read.
void addOutcomeRows()
{
    QTest::addColumn<FakeHttpServer::Reply>("reply");
    QTest::addColumn<bool>("sent");
    using Reply = FakeHttpServer::Reply;
    QTest::addRow("success, code 0") << Reply::json(R"({"success":true,"code":0,"message":"ok"})") << true;
    QTest::addRow("success, code 2000") << Reply::json(R"({"success":true,"code":2000,"data":{"id":9}})") << true;
    QTest::addRow("success, another code") << Reply::json(R"({"success":true,"code":1000})") << false;
    QTest::addRow("code 2000 without success") << Reply::json(R"({"success":false,"code":2000})") << false;
    QTest::addRow("server error") << Reply::json(R"({"success":true,"code":2000})", 500) << false;
    QTest::addRow("empty answer") << Reply::json("") << false;
}
} // namespace

class TestFeedbackSheets : public QObject
{
    Q_OBJECT

    std::unique_ptr<RootFixture> m_fixture;

    // Sets the text as a property instead of sending keys, so the input needs no focus. The name
    // is that of the outer input; the editable area is looked up inside it.
    void typeInto(const char *input, const QString &text)
    {
        auto *area = m_fixture->item(input)->findChild<QQuickItem *>(u"feedbackInputArea"_qs);
        area->setProperty("text", text);
    }
    // The open sheet sends to the fixture's server.
    void useFixtureClient()
    {
        QList<FeedbackSheetForm *> forms;
        collectForms(m_fixture->root->window()->contentItem(), forms);
        // With more than one form, it would be unclear which sheet gets the client.
        QCOMPARE(forms.size(), 1);
        forms.constFirst()->setClient(m_fixture->http.get());
    }
    // Opens the sheet for a bare word, picks `type` and describes the error.
    void reportWord(const QString &type, const QString &detail)
    {
        // The order matters: the form can be found once the sheet is open, and it needs the client
        // before a test submits. The click and the text then make the report complete, so the
        // caller has just to press submit.
        WordFeedbackBottomSheet::show(WordFeedbackArgs{u"книга"_qs});
        QVERIFY(RootFixture::popupOpen());
        useFixtureClient();
        m_fixture->root->click(errorType(type));
        typeInto("wordFeedbackDetail", detail);
    }
    bool submitEnabled() const { return m_fixture->item("feedbackSubmit")->isEnabled(); }
    // Finds the chip by the text of its model entry, so the tests do not depend on the order of
    // the types. Gives null when no chip has that text.
    QQuickItem *errorType(const QString &text) const
    {
        for (QQuickItem *chip : m_fixture->root->items(u"wordFeedbackType"_qs)) {
            if (chip->property("modelData").toString() == text)
                return chip;
        }
        return nullptr;
    }

private Q_SLOTS:
    void init() { m_fixture = std::make_unique<RootFixture>(); }
    void cleanup() { m_fixture.reset(); }

    void wordReportLines_data()
    {
        QTest::addColumn<WordFeedbackArgs>("args");
        QTest::addColumn<QString>("content");
        // The arguments give the translation before the ID, but the report prints the ID first.
        // The extra pairs follow in the order given, one line for each.
        QTest::addRow("everything") << WordFeedbackArgs{u"книга"_qs, u"书"_qs, u"42"_qs, u"kniga"_qs,
                                                         {{u"词书"_qs, u"基础俄语"_qs}, {u"阶段"_qs, u"2"_qs}}}
                                    << u"【单词数据错误反馈】\n单词：книга\n单词ID：42\n翻译：书\n读音：kniga\n\n"
                                       "【错误类型】\n读音错误\n\n【详细说明】\n重音在第一个音节\n\n"
                                       "【附加信息】\n词书: 基础俄语\n阶段: 2\n"_qs;
        // An empty field leaves no line behind, and without extra pairs their heading is gone as
        // well.
        QTest::addRow("the word alone") << WordFeedbackArgs{u"книга"_qs}
                                        << u"【单词数据错误反馈】\n单词：книга\n\n【错误类型】\n读音错误\n\n"
                                           "【详细说明】\n重音在第一个音节\n"_qs;
    }
    void wordReportLines()
    {
        QFETCH(WordFeedbackArgs, args);
        QFETCH(QString, content);
        m_fixture->server.setReply(feedbackPath, FakeHttpServer::Reply::json(R"({"success":true,"code":2000})"));
        WordFeedbackBottomSheet::show(args);
        QVERIFY(RootFixture::popupOpen());
        useFixtureClient();
        // A chosen type is enough to enable the button: it works here before any detail is typed.
        QVERIFY(!submitEnabled());
        m_fixture->root->click(errorType(u"读音错误"_qs));
        QVERIFY(submitEnabled());
        // The spaces and line break around the detail must be trimmed, as the expected content has
        // none.
        typeInto("wordFeedbackDetail", u"  重音在第一个音节 \n"_qs);
        m_fixture->click("feedbackSubmit");
        QTRY_COMPARE(m_fixture->server.requestsTo(feedbackPath).size(), 1);
        const Json body = lastFeedback(m_fixture->server);
        // Content comes before category, which is not alphabetical, so this also needs a JSON type
        // that keeps the order of insertion.
        QCOMPARE(keysOf(body), (QStringList{u"content"_qs, u"category"_qs}));
        QCOMPARE(textOf(body, "content"), content);
        QCOMPARE(textOf(body, "category"), u"word_error"_qs);
    }

    // One toast per outcome; a refused report keeps the sheet and what was typed.
    void wordReportOutcome_data() { addOutcomeRows(); }
    void wordReportOutcome()
    {
        QFETCH(FakeHttpServer::Reply, reply);
        QFETCH(bool, sent);
        m_fixture->server.setReply(feedbackPath, reply);
        reportWord(u"翻译错误"_qs, u"应为“书”"_qs);
        m_fixture->click("feedbackSubmit");
        // Waits for the answer to come back, as the toast is shown for a refusal as well as a
        // success.
        QTRY_COMPARE(m_fixture->toasts->size(), 1);
        QCOMPARE(m_fixture->shownToasts(),
                 QStringList{sent ? u"success:感谢您的反馈，我们会尽快处理"_qs : u"error:提交失败，请稍后重试"_qs});
        if (sent) {
            QTRY_COMPARE(Navigation::instance().popupCount(), 0);
        } else {
            // The button is off while a report is on its way; once it is on again, the user can
            // retry with the text still there.
            QTRY_VERIFY(submitEnabled());
            QCOMPARE(Navigation::instance().popupCount(), 1);
            QCOMPARE(m_fixture->item("wordFeedbackDetail")->property("text").toString(), u"应为“书”"_qs);
        }
    }

    void wordSheetGuards()
    {
        WordFeedbackBottomSheet::show(WordFeedbackArgs{u"книга"_qs});
        QVERIFY(RootFixture::popupOpen());
        // Selecting the chosen type again clears the choice.
        m_fixture->root->click(errorType(u"变位错误"_qs));
        QVERIFY(submitEnabled());
        m_fixture->root->click(errorType(u"变位错误"_qs));
        QVERIFY(!submitEnabled());
        // Only spaces: a warning, nothing sent.
        m_fixture->root->click(errorType(u"其他错误"_qs));
        // The button stays enabled with a blank detail, so it is the submit step that has to
        // refuse it.
        typeInto("wordFeedbackDetail", u"   "_qs);
        m_fixture->click("feedbackSubmit");
        // Checked without waiting: the warning comes from the form itself and not from a server
        // answer.
        QCOMPARE(m_fixture->shownToasts(), QStringList{u"warning:请填写详细说明"_qs});
        QCOMPARE(m_fixture->server.requestsTo(feedbackPath).size(), 0);
        // The 501st character does not go in.
        auto *area = m_fixture->item("wordFeedbackDetail")->findChild<QQuickItem *>(u"feedbackInputArea"_qs);
        // Fills the input to its limit of 500 and puts the cursor in the middle. Were the new
        // letter let in and the end cut off, the length would still be 500; comparing the whole
        // text catches that.
        area->setProperty("text", QString(500, u'a'));
        // Key events go to the item with focus, so without this the key press would prove nothing.
        area->forceActiveFocus();
        area->setProperty("cursorPosition", 250);
        QTest::keyClick(m_fixture->root->window(), Qt::Key_B);
        QCOMPARE(area->property("length").toInt(), 500);
        QCOMPARE(area->property("text").toString(), QString(500, u'a'));
    }

    // The sheet closed while its report is on the way: the toast still comes, once.
    void closedSheetStillSaysHowItWent()
    {
        FakeHttpServer::Reply slow = FakeHttpServer::Reply::json(R"({"success":true,"code":0})");
        // Keeps the answer back long enough for the sheet to be closed first.
        slow.delayMs = 100;
        m_fixture->server.setReply(feedbackPath, slow);
        reportWord(u"例句错误"_qs, u"例句缺少翻译"_qs);
        m_fixture->click("feedbackSubmit");
        QVERIFY(m_fixture->item("feedbackSubmitRing")->isVisible());
        QVERIFY(!submitEnabled());
        // The request must have reached the server before the sheet closes, or the test would not
        // cover a report under way.
        QTRY_COMPARE(m_fixture->server.requestsTo(feedbackPath).size(), 1);
        QVERIFY(Navigation::instance().back());
        QTRY_COMPARE(Navigation::instance().popupCount(), 0);
        // The toast has to come although the sheet that sent the report is gone.
        QTRY_COMPARE(m_fixture->toasts->size(), 1);
        QCOMPARE(m_fixture->shownToasts(), QStringList{u"success:感谢您的反馈，我们会尽快处理"_qs});
    }

    void wishLines_data()
    {
        QTest::addColumn<QString>("wish");
        QTest::addColumn<QString>("contact");
        // An empty optional means that the request must have no contact key at all, not one with
        // empty text.
        QTest::addColumn<std::optional<QString>>("sentContact");
        QTest::addRow("no contact") << "ab" << "" << std::optional<QString>();
        QTest::addRow("contact of spaces: left out") << "ab" << "   " << std::optional<QString>();
        QTest::addRow("contact trimmed") << "  ab \n" << "  me@example.cn " << std::optional<QString>(u"me@example.cn"_qs);
    }
    void wishLines()
    {
        QFETCH(QString, wish);
        QFETCH(QString, contact);
        QFETCH(std::optional<QString>, sentContact);
        m_fixture->server.setReply(feedbackPath, FakeHttpServer::Reply::json(R"({"success":true,"code":0})"));
        WordbookFeedbackBottomSheet::show();
        QVERIFY(RootFixture::popupOpen());
        useFixtureClient();
        typeInto("wordbookFeedbackContact", contact);
        // Blank content leaves the button off here, whereas the word sheet accepts the click and
        // warns.
        typeInto("wordbookFeedbackContent", u"  "_qs);
        QVERIFY(!submitEnabled());
        typeInto("wordbookFeedbackContent", wish);
        QVERIFY(submitEnabled());
        m_fixture->click("feedbackSubmit");
        QTRY_COMPARE(m_fixture->server.requestsTo(feedbackPath).size(), 1);
        const Json body = lastFeedback(m_fixture->server);
        // The same content is expected for each row, so the wish with spaces and a line break
        // around it must arrive as plain "ab".
        QCOMPARE(textOf(body, "content"), u"【词书建议反馈】\n\n【建议内容】\nab\n"_qs);
        QCOMPARE(textOf(body, "category"), u"suggestion"_qs);
        // Asks for the key itself, because textOf() gives the same result for a missing key and an
        // empty value.
        QCOMPARE(body.contains("contactInfo"), sentContact.has_value());
        if (sentContact)
            QCOMPARE(textOf(body, "contactInfo"), *sentContact);
        QTRY_COMPARE(Navigation::instance().popupCount(), 0);
        QCOMPARE(m_fixture->shownToasts(), QStringList{u"success:感谢您的建议，我们会认真考虑！"_qs});
    }

    void wishOutcome_data() { addOutcomeRows(); }
    void wishOutcome()
    {
        QFETCH(FakeHttpServer::Reply, reply);
        QFETCH(bool, sent);
        m_fixture->server.setReply(feedbackPath, reply);
        // Works on the form without its sheet, so the inputs can be read after a success, when a
        // sheet would have closed.
        WordbookFeedbackForm form;
        form.setClient(m_fixture->http.get());
        form.setContent(u"旅游俄语"_qs);
        form.setContact(u"wx_id"_qs);
        // The spy is in place before submit(), so it misses no signal. A refusal must not emit
        // sent(), though it ends submitting() just as a success does.
        QSignalSpy done(&form, &FeedbackSheetForm::sent);
        form.submit();
        QTRY_VERIFY(!form.submitting());
        QCOMPARE(done.size(), sent ? 1 : 0);
        // A stored wish empties both inputs; a refused one keeps them.
        QCOMPARE(form.content(), sent ? QString() : u"旅游俄语"_qs);
        QCOMPARE(form.contact(), sent ? QString() : u"wx_id"_qs);
        QCOMPARE(m_fixture->toasts->size(), 1);
    }

    // Without a client of its own a form sends through the shared one.
    void sendsThroughTheSharedClientByDefault()
    {
        HttpUtils *shared = HttpUtils::instance();
        // The old address is captured before it is replaced and put back on leaving the function,
        // even when a check fails and returns early. The shared client outlives this test, so
        // later ones would otherwise send to a server that is gone.
        const auto restore = qScopeGuard([shared, previous = shared->baseUrl()] { shared->setBaseUrl(previous); });
        shared->setBaseUrl(m_fixture->server.baseUrl());
        m_fixture->server.setReply(feedbackPath, FakeHttpServer::Reply::json(R"({"success":true,"code":0})"));
        // No setClient() here: the request reaching the fixture's server shows that the form fell
        // back to the shared client.
        WordbookFeedbackForm form;
        form.setContent(u"医学词汇"_qs);
        form.submit();
        QTRY_VERIFY(!form.submitting());
        QCOMPARE(m_fixture->server.requestsTo(feedbackPath).size(), 1);
        QCOMPARE(m_fixture->shownToasts(), QStringList{u"success:感谢您的建议，我们会认真考虑！"_qs});
    }
};
QY_REGISTER_TEST(TestFeedbackSheets);

#include "tst_feedback_sheets.moc"
