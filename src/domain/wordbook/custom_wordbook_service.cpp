/*
 * Posts one JSON body per call to the custom word-book endpoints and hands the answer back
 * unchanged. Each method logs its request at once, builds the body, names the envelope policy that
 * decides what counts as success, and wraps the call in one shared coroutine that logs the
 * outcome. Creating, updating and adding go through postOnce, while the reads and the removal of
 * words go through post.
 */
#include "custom_wordbook_service.h"

#include "base/model/model_factories.h"
#include "domain/wordbook/wordbook_decoders.h"
#include "logging/log_utils.h"

namespace {
const QString customWordbookServiceTag = QStringLiteral("CustomWordbookService");

void customWordbookServiceLog(const QString &message)
{
    LogUtils::printLog(customWordbookServiceTag, message);
}

// The status after the answer, or the operation's failure text when none came.
template<typename T>
QCoro::Task<ApiResult<T>> customWordbookLogged(QCoro::Task<ApiResult<T>> call, QString failure, bool logStatus)
{
    // The call and the failure text are taken by value, so they live in the coroutine frame across
    // this suspension. References to the caller's temporaries would dangle by the time the answer
    // comes.
    ApiResult<T> result = co_await std::move(call);
    // Only a missing answer is logged as a failure. A request that the server answered with a
    // refusal logs just its status, and nothing at all when logStatus is false.
    if (!result.answered())
        customWordbookServiceLog(failure + result.statusText);
    else if (logStatus)
        customWordbookServiceLog(u"响应状态: "_qs + result.statusCodeText());
    co_return result;
}

QString idCount(const QString &wordbookId, const QStringList &wordIds)
{
    // Gives the number of ids, not the ids themselves: two words for book 7 read "wordbookId=7,
    // 单词数=2".
    return u"wordbookId="_qs + wordbookId + u", 单词数="_qs + QString::number(wordIds.size());
}
} // namespace

// getWordbookWords hands this to its envelope as the decoder of the whole answer, in the place
// where the other calls name a factory's fromJson.
Result<ApiResponse<WordbookWordsResponse>> wordbookWordPageOfAnswer(const std::optional<Json> &json)
{
    return ApiResponse<WordbookWordsResponse>::dataObject(json, &WordbookWordsResponse::fromJson);
}

QCoro::Task<ApiResult<QList<CustomWordbook>>> CustomWordbookService::getMyCustomWordbooks() const
{
    customWordbookServiceLog(QStringLiteral("获取我的自定义词书"));
    // The call has no parameters; Json::object() makes the body {}, where a default Json would be
    // null.
    return customWordbookLogged(post(QStringLiteral("/api/wordbooks/myCustomWordbooks"), Json::object(),
                                     Envelope::successFlagAnd2000(&MyCustomWordbooksModelFactory::fromJson)),
                                u"获取词书失败: "_qs, true);
}

QCoro::Task<ApiResult<Ack>> CustomWordbookService::createCustomWordbook(const CreateCustomWordbookRequest &request) const
{
    customWordbookServiceLog(u"创建词书: "_qs + request.title);
    // The request is read only before this method returns: toJson makes a separate body, so the
    // caller's struct need not outlive the pending call. The strict policy goes by the code 2000
    // and does not ask for the success flag that adding words needs as well.
    return customWordbookLogged(postOnce(QStringLiteral("/api/wordbooks/create"), request.toJson(),
                                     Envelope::strict(&AckModelFactory::fromJson)),
                                u"创建词书失败: "_qs, true);
}

QCoro::Task<ApiResult<Ack>> CustomWordbookService::updateWordbook(const UpdateWordbookRequest &request) const
{
    customWordbookServiceLog(u"更新词书: "_qs + request.wordbookId);
    return customWordbookLogged(postOnce(QStringLiteral("/api/wordbooks/update"), request.toJson(),
                                     Envelope::strict(&AckModelFactory::fromJson)),
                                u"更新词书失败: "_qs, true);
}

QCoro::Task<ApiResult<QList<RuzezonWord>>> CustomWordbookService::searchRuzezonWords(
    const RuzezonWordSearchRequest &request) const
{
    customWordbookServiceLog(u"搜索单词: "_qs + request.keyword + u", chinese="_qs
                             + (request.chinese ? u"true"_qs : u"false"_qs));
    // logStatus is false, so an answer that came leaves no second log line, whatever its code;
    // only the request and a missing answer are logged.
    return customWordbookLogged(post(QStringLiteral("/api/wordbooks/search"), request.toJson(),
                                     Envelope::successFlagAnd2000(&SearchWordsModelFactory::fromJson)),
                                u"搜索单词失败: "_qs, false);
}

QCoro::Task<ApiResult<Ack>> CustomWordbookService::addWordsToWordbook(const AddWordsToWordbookRequest &request) const
{
    customWordbookServiceLog(u"添加单词: "_qs + idCount(request.wordbookId, request.wordIds));
    // Wants the success flag and 2000 together, so an answer with only one of the two does not
    // count as words added.
    return customWordbookLogged(postOnce(QStringLiteral("/api/wordbooks/addWords"), request.toJson(),
                                     Envelope::successFlagAnd2000(&AckModelFactory::fromJson)),
                                u"添加单词失败: "_qs, true);
}

QCoro::Task<ApiResult<Ack>> CustomWordbookService::removeWordsFromWordbook(
    const RemoveWordsFromWordbookRequest &request) const
{
    customWordbookServiceLog(u"删除单词: "_qs + idCount(request.wordbookId, request.wordIds));
    return customWordbookLogged(post(QStringLiteral("/api/wordbooks/removeWords"), request.toJson(),
                                     Envelope::successFlagAnd2000(&AckModelFactory::fromJson)),
                                u"删除单词失败: "_qs, true);
}

QCoro::Task<ApiResult<Ack>> CustomWordbookService::addCustomToLearn(const AddWordbookRequest &request) const
{
    customWordbookServiceLog(u"添加词书到学习计划: "_qs + request.wordbookId);
    // Takes the same body as VocabularyStoreApi::addWordbook but another path and a narrower
    // policy: the success flag as well as the code, where the store call goes by the code alone.
    return customWordbookLogged(postOnce(QStringLiteral("/api/wordbooks/addCustomToLearn"), request.toJson(),
                                     Envelope::successFlagAnd2000(&AckModelFactory::fromJson)),
                                u"添加词书到学习计划失败: "_qs, true);
}

QCoro::Task<ApiResult<WordbookWordsResponse>> CustomWordbookService::getWordbookWords(
    const WordbookWordsRequest &request) const
{
    // Only the book and the page number are logged; the page size and the keyword appear in the
    // body alone.
    customWordbookServiceLog(u"获取词书单词: wordbookId="_qs + request.wordbookId + u", page="_qs
                             + QString::number(request.page));
    return customWordbookLogged(post(QStringLiteral("/api/wordbooks/words"), request.toJson(),
                                     Envelope::successFlag(&wordbookWordPageOfAnswer)),
                                u"获取词书单词失败: "_qs, false);
}
