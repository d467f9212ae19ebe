/*
 * Pins down what counts as success under each policy listed in decoderOf(), and how much of an
 * answer each of them reads. answered() runs a decoder on a JSON text with no network involved;
 * ProbeApi sends requests to a fake server where the HTTP status or an unreadable body matters;
 * requests without an answer are built by hand as an ApiResult. The payload readers are kept
 * trivial, so that a row's result comes from the policy and not from the model. A new policy needs
 * a case in decoderOf() and rows of its own in rules_data().
 */
#include "base/api_client.h"
#include "base/model/model_factories.h"
#include "fake_app_server.h"
#include "test_support.h"

#include <QTest>

#include <QCoroTask>

// The test tables keep their cells as meta-types; these declarations let the enums be columns for
// addColumn and QFETCH.
Q_DECLARE_METATYPE(ApiPolicy)
Q_DECLARE_METATYPE(ApiOutcome)
Q_DECLARE_METATYPE(NetworkErrorKind)

namespace {
// A payload reader of the lenient policies: any object or list reads, other
// bodies do not.
Result<int> shapeOf(const Json &body)
{
    // The numbers merely tell the two shapes apart; the tests ask whether a payload was read, not
    // which number came out.
    if (body.is_object())
        return 1;
    if (body.is_array())
        return 2;
    return Result<int>::failure(QStringLiteral("no shape"));
}

// Builds the decoder that an endpoint of the given policy would use. The policies fall into two
// groups: five take a converter of the whole envelope and get strictCode, and three take a reader
// of the payload and get shapeOf.
ApiDecoder<int> decoderOf(ApiPolicy policy)
{
    // The payload converter accepts whatever it is given, so when this one fails, the status
    // fields are the cause.
    const auto strictCode = [](const std::optional<Json> &json) {
        return ApiResponse<int>::fromJson(json, [](const Json &) -> Result<int> { return 1; });
    };
    // There is no default case, so a compiler that warns of unhandled enum values points here when
    // a policy is added.
    switch (policy) {
    case ApiPolicy::Strict:
        return Envelope::strict(strictCode);
    case ApiPolicy::SuccessFlag:
        return Envelope::successFlag(strictCode);
    case ApiPolicy::SuccessFlagAnd2000:
        return Envelope::successFlagAnd2000(strictCode);
    case ApiPolicy::SuccessFlagAnd0Or2000:
        return Envelope::successFlagAnd0Or2000(strictCode);
    case ApiPolicy::CodeZeroOr2000:
        return Envelope::codeZeroOr2000(strictCode);
    case ApiPolicy::ZeroOr2000:
        return Envelope::zeroOr2000(&shapeOf);
    case ApiPolicy::Lenient:
        return Envelope::lenient(&shapeOf);
    case ApiPolicy::WholeBody:
        return Envelope::wholeBody(&shapeOf);
    }
    return {};
}

// A 200 answer with `body`, read as the endpoint of `policy` reads it.
ApiResult<int> answered(ApiPolicy policy, const QByteArray &body)
{
    const ApiDecoder<int> decoder = decoderOf(policy);
    ApiResult<int> result;
    // Taken from the decoder and not from the parameter, so a factory that sets another policy on
    // its decoder shows up in the rows below.
    result.policy = decoder.policy;
    result.statusCode = 200;
    // Either the body or decodeError is filled, not both, which lets a test tell an unreadable
    // answer from one that was read and says no.
    Result<ApiResponse<int>> read = decoder.read(Json::parse(body.toStdString()));
    if (read)
        result.body = read.value();
    else
        result.decodeError = read.error();
    return result;
}

// Endpoints of a fake server, one per policy that reads the answers of an error status differently.
class ProbeApi : public ApiClient
{
public:
    using ApiClient::ApiClient;

    // The three endpoints share one path and an empty body. One scripted reply serves them all,
    // and a difference in the result comes from the envelope alone.
    QCoro::Task<ApiResult<Ack>> strict() const
    {
        return post(QStringLiteral("/probe"), Json::object(), Envelope::strict(&AckModelFactory::fromJson));
    }
    QCoro::Task<ApiResult<int>> lenient() const
    {
        return post(QStringLiteral("/probe"), Json::object(), Envelope::lenient(&shapeOf));
    }
    QCoro::Task<ApiResult<int>> wholeBody() const
    {
        return post(QStringLiteral("/probe"), Json::object(), Envelope::wholeBody(&shapeOf));
    }
};
} // namespace

// Each policy's rule for what success is, and what it reads of the answer.
class TestEnvelopePolicies : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rules_data()
    {
        // Each row goes through answered(), so the HTTP status is 200 throughout and the result
        // rests on body and policy.
        QTest::addColumn<ApiPolicy>("policy");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("success");
        // addRow takes a printf format, so the name is passed through %s; a percent sign in it
        // would otherwise be read as a placeholder.
        const auto row = [](const char *name, ApiPolicy policy, const char *body, bool success) {
            QTest::addRow("%s", name) << policy << QByteArray(body) << success;
        };
        using P = ApiPolicy;
        // Strict goes by the code alone, as an integer or a real number. A 0 is refused even with
        // a true flag, and a text code makes the envelope unreadable.
        row("strict: 2000", P::Strict, R"({"code":2000})", true);
        row("strict: 2000.0", P::Strict, R"({"code":2000.0})", true);
        row("strict: the flag is not consulted", P::Strict, R"({"success":false,"code":2000})", true);
        row("strict: 0", P::Strict, R"({"success":true,"code":0})", false);
        row("strict: a text code fails the answer", P::Strict, R"({"code":"2000"})", false);
        // The flag alone decides: 4001 does no harm beside a true flag, and 2000 does not help
        // when the flag is missing.
        row("flag: true, any code", P::SuccessFlag, R"({"success":true,"code":4001})", true);
        row("flag: none", P::SuccessFlag, R"({"code":2000})", false);
        // Flag and code must both agree; either one saying no is enough for a refusal.
        row("flag and 2000", P::SuccessFlagAnd2000, R"({"success":true,"code":2000})", true);
        row("flag and 2000: false", P::SuccessFlagAnd2000, R"({"success":false,"code":2000})", false);
        row("flag and 2000: another code", P::SuccessFlagAnd2000, R"({"success":true,"code":400})", false);
        // A code of 0 is accepted as well, but the flag stays compulsory: 2000 without it fails.
        row("flag and 0 or 2000: 0", P::SuccessFlagAnd0Or2000, R"({"success":true,"code":0})", true);
        row("flag and 0 or 2000: 2000", P::SuccessFlagAnd0Or2000, R"({"success":true,"code":2000})", true);
        row("flag and 0 or 2000: another code", P::SuccessFlagAnd0Or2000, R"({"success":true,"code":1000})", false);
        row("flag and 0 or 2000: no flag", P::SuccessFlagAnd0Or2000, R"({"code":2000})", false);
        // The code decides and the flag is ignored both ways: false does not spoil 2000, and true
        // does not rescue 4001 or a missing code.
        row("code 0 or 2000: 0", P::CodeZeroOr2000, R"({"code":0})", true);
        row("code 0 or 2000: 2000", P::CodeZeroOr2000, R"({"success":false,"code":2000})", true);
        row("code 0 or 2000: the flag alone", P::CodeZeroOr2000, R"({"success":true,"code":4001})", false);
        row("code 0 or 2000: no code", P::CodeZeroOr2000, R"({"success":true})", false);
        // When "success" is present, it must be true and the code is ignored: true with 500
        // passes, while false, a text or null fails beside 2000. Without that key the code
        // decides, 0 or 2000 passing. A body that is no object has neither, so its reader has the
        // last word.
        row("0 or 2000: 0", P::ZeroOr2000, R"({"code":0})", true);
        row("0 or 2000: 2000", P::ZeroOr2000, R"({"code":2000})", true);
        row("0 or 2000: the flag decides", P::ZeroOr2000, R"({"success":true,"code":500})", true);
        row("0 or 2000: a false flag beats 2000", P::ZeroOr2000, R"({"success":false,"code":2000})", false);
        row("0 or 2000: a text flag says no", P::ZeroOr2000, R"({"success":"true","code":2000})", false);
        row("0 or 2000: a null flag says no", P::ZeroOr2000, R"({"success":null,"code":2000})", false);
        row("0 or 2000: a text code", P::ZeroOr2000, R"({"code":"2000"})", false);
        row("0 or 2000: neither", P::ZeroOr2000, R"({"message":"ok"})", false);
        row("0 or 2000: a list its reader takes", P::ZeroOr2000, R"([1])", true);
        row("0 or 2000: a text its reader refuses", P::ZeroOr2000, R"("true")", false);
        // A missing code passes, so {} is a success, whereas the policy above refuses an object
        // with neither field. A code that is present must be the number 2000.
        row("lenient: no code", P::Lenient, R"({})", true);
        row("lenient: 2000", P::Lenient, R"({"code":2000})", true);
        row("lenient: the flag is not consulted", P::Lenient, R"({"success":false,"code":2000})", true);
        row("lenient: another code", P::Lenient, R"({"code":4001})", false);
        row("lenient: a text code", P::Lenient, R"({"code":"2000"})", false);
        row("lenient: a list its reader takes", P::Lenient, R"([1])", true);
        row("lenient: a number its reader refuses", P::Lenient, R"(3)", false);
        // The status fields are just part of the payload here: 4001 with a false flag passes
        // because shapeOf takes any object.
        row("whole body: no status consulted", P::WholeBody, R"({"success":false,"code":4001})", true);
        row("whole body: its reader refuses", P::WholeBody, R"("oops")", false);
    }
    void rules()
    {
        QFETCH(ApiPolicy, policy);
        QFETCH(QByteArray, body);
        QFETCH(bool, success);
        QCOMPARE(answered(policy, body).isSuccess(), success);
    }

    // The lenient policies read no payload of an envelope that says no (a
    // refusal is told by its message, not by a reader's failure); the strict
    // ones read "data" all the same, for the callers that use a refusal's data.
    void payloadOfARefusal_data()
    {
        QTest::addColumn<ApiPolicy>("policy");
        QTest::addColumn<bool>("read");
        QTest::addRow("strict") << ApiPolicy::Strict << true;
        QTest::addRow("0 or 2000") << ApiPolicy::ZeroOr2000 << false;
        QTest::addRow("lenient") << ApiPolicy::Lenient << false;
    }
    void payloadOfARefusal()
    {
        QFETCH(ApiPolicy, policy);
        QFETCH(bool, read);
        // The empty object under "data" is something both readers would take. A payload that is
        // missing was therefore left unread by the policy, which the empty dataError() confirms.
        const ApiResult<int> result = answered(policy, R"({"success":false,"code":4001,"message":"拒绝","data":{}})");
        QVERIFY(!result.isSuccess());
        QCOMPARE(result.data() != nullptr, read);
        QVERIFY(result.dataError().isEmpty());
        QCOMPARE(result.message(), u"拒绝"_qs);
        QVERIFY(result.hasCode(4001));
    }

    // Lenient status fields of another kind fail nothing and stand for no.
    void lenientFieldsOfAnotherKind()
    {
        // The same text code under Strict makes the envelope unreadable. Here the body is still
        // read, and the numeric message counts as empty.
        const ApiResult<int> result = answered(ApiPolicy::Lenient, R"({"code":"x","message":7,"data":1})");
        QVERIFY(result.body);
        QVERIFY(result.decodeError.isEmpty());
        QVERIFY(!result.isSuccess());
        QVERIFY(result.code()); // a code came, and it is none that succeeds
        QVERIFY(result.message().isEmpty());
    }

    // What of an answer each policy reads, over the wire.
    void readingByStatus_data()
    {
        QTest::addColumn<FakeHttpServer::Reply>("reply");
        QTest::addColumn<bool>("strictBody");
        QTest::addColumn<bool>("lenientBody");
        QTest::addColumn<bool>("wholeBody");
        using Reply = FakeHttpServer::Reply;
        QTest::addRow("200") << Reply::json(R"({"code":2000,"message":"好"})") << true << true << true;
        // An error page's envelope still says why; it is nobody's whole-body payload.
        QTest::addRow("500") << Reply::json(R"({"code":5000,"message":"服务繁忙"})", 500) << true << true << false;
        // JSON null is the strict envelope's empty answer, and no body to the others.
        QTest::addRow("null") << Reply::json("null") << true << false << false;
        // An empty body is not the same as JSON null: even the strict envelope has nothing to
        // read.
        QTest::addRow("empty") << Reply::json("") << false << false << false;
    }
    void readingByStatus()
    {
        QFETCH(FakeHttpServer::Reply, reply);
        QFETCH(bool, strictBody);
        QFETCH(bool, lenientBody);
        QFETCH(bool, wholeBody);
        FakeAppServer fake;
        // This one reply answers all three requests made below.
        fake.server.setReply(QStringLiteral("/probe"), reply);
        const ProbeApi api(fake.http.get());
        const ApiResult<Ack> strict = QCoro::waitFor(api.strict());
        // has_value() asks whether the body was read, not whether it reports success: in the row
        // with status 500 the strict body is there and isSuccess() is false.
        QCOMPARE(strict.body.has_value(), strictBody);
        QCOMPARE(QCoro::waitFor(api.lenient()).body.has_value(), lenientBody);
        const ApiResult<int> whole = QCoro::waitFor(api.wholeBody());
        QCOMPARE(whole.body.has_value(), wholeBody);
        // The policy has to come back with the result; answered() sets it by hand, while here the
        // request path must do so.
        QCOMPARE(whole.policy, ApiPolicy::WholeBody);
        if (reply.status == 500) {
            QVERIFY(!strict.isSuccess());
            // The server's own message takes precedence over the fallback text passed in.
            QCOMPARE(strict.failureText(u"失败"_qs), u"服务繁忙"_qs);
        }
    }

    // What callers switch on, from the answers that came.
    void outcomeOfAnAnswer_data()
    {
        QTest::addColumn<FakeHttpServer::Reply>("reply");
        QTest::addColumn<ApiOutcome>("outcome");
        using Reply = FakeHttpServer::Reply;
        QTest::addRow("accepted") << Reply::json(R"({"code":2000,"data":{"x":1}})") << ApiOutcome::Success;
        // Refused takes a readable envelope that says no without an error status; under status 500
        // a similar envelope becomes Server.
        QTest::addRow("refused") << Reply::json(R"({"code":4001,"message":"不行"})") << ApiOutcome::Refused;
        // These codes are kept apart from other refusals as SessionEnded. The real 2004.0 shows
        // that the code is compared by value.
        QTest::addRow("2001") << Reply::json(R"({"code":2001})") << ApiOutcome::SessionEnded;
        QTest::addRow("2004") << Reply::json(R"({"code":2004.0})") << ApiOutcome::SessionEnded;
        // An error status gives Server with or without an envelope. The last two rows have no
        // error status and end there because their body could not be read.
        QTest::addRow("error status") << Reply::json(R"({"code":5000})", 500) << ApiOutcome::Server;
        QTest::addRow("error status without envelope") << Reply::json("oops", 502) << ApiOutcome::Server;
        QTest::addRow("unreadable envelope") << Reply::json(R"({"code":"2000"})") << ApiOutcome::Server;
        QTest::addRow("no JSON") << Reply::json("<html>") << ApiOutcome::Server;
    }
    void outcomeOfAnAnswer()
    {
        QFETCH(FakeHttpServer::Reply, reply);
        QFETCH(ApiOutcome, outcome);
        FakeAppServer fake;
        fake.server.setReply(QStringLiteral("/probe"), reply);
        // The temporary ProbeApi lives until the end of the whole expression, so until waitFor has
        // returned. Keeping the task in a variable first would destroy it while the request is
        // under way.
        const ApiResult<Ack> result = QCoro::waitFor(ProbeApi(fake.http.get()).strict());
        QCOMPARE(result.outcome(), outcome);
        QCOMPARE(result.isSuccess(), outcome == ApiOutcome::Success);
    }

    // And from the requests that got none.
    void outcomeWithoutAnswer_data()
    {
        QTest::addColumn<NetworkErrorKind>("error");
        QTest::addColumn<ApiOutcome>("outcome");
        // The time-out has an outcome of its own; the other kinds, a cancel included, fall
        // together as Network. A caller that must recognise its own cancel has to look at the
        // error itself.
        QTest::addRow("time-out") << NetworkErrorKind::Timeout << ApiOutcome::Timeout;
        QTest::addRow("connection") << NetworkErrorKind::ConnectionFailed << ApiOutcome::Network;
        QTest::addRow("refused redirect") << NetworkErrorKind::RefusedRedirect << ApiOutcome::Network;
        QTest::addRow("own cancel") << NetworkErrorKind::Cancelled << ApiOutcome::Network;
    }
    void outcomeWithoutAnswer()
    {
        QFETCH(NetworkErrorKind, error);
        QFETCH(ApiOutcome, outcome);
        // No status code and no body are set, as for a request that got no answer, so the error
        // alone decides.
        ApiResult<Ack> result;
        result.error = error;
        QCOMPARE(result.outcome(), outcome);
    }
};

QY_REGISTER_TEST(TestEnvelopePolicies);
#include "tst_envelope.moc"
