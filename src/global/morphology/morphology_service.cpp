#include "morphology_service.h"

#include "logging/log_utils.h"
#include "speech/cloud_speech_http.h"
#include "widgets/toast_utils.h"

#include <QHash>
#include <QUrlQuery>

namespace {
const QString tag = QStringLiteral("MorphologyService");

QString configuredBaseUrl()
{
    const QByteArray value = qgetenv("QUEYAN_MORPHOLOGY_BASE_URL").trimmed();
    QString base = value.isEmpty() ? QStringLiteral("https://morph.queyan.example") : QString::fromUtf8(value);
    while (base.endsWith(u'/'))
        base.chop(1);
    return base;
}

const Json *path(const Json &json, std::initializer_list<const char *> keys)
{
    const Json *at = &json;
    for (const char *key : keys) {
        if (!at->is_object() || !at->contains(key))
            return nullptr;
        at = &(*at)[key];
    }
    return at;
}

QStringList texts(const Json *list)
{
    QStringList out;
    if (list && list->is_array())
        for (const Json &item : *list)
            if (item.is_string())
                out.append(QString::fromStdString(item.get<std::string>()));
    return out;
}

QString text(const Json &object, const char *key)
{
    return object.is_object() && object.contains(key) && object[key].is_string()
        ? QString::fromStdString(object[key].get<std::string>())
        : QString();
}

// The answer's object, or none after the failure's log line (and toast).
QCoro::Task<std::optional<Json>> fetch(QString operation, QString word, QString language, QString label, bool toast)
{
    QUrl url(MorphologyService::baseUrl + u"/api/morph/" + operation);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("word"), word);
    query.addQueryItem(QStringLiteral("language"), language);
    url.setQuery(query);
    LogUtils::printLog(tag, label + u"请求: " + word + u" (" + language + u")");
    const HttpAnswer answer = co_await CloudSpeechHttp::get(url, MorphologyService::timeoutMs);
    if (!answer.statusCode) {
        LogUtils::printLog(tag, label + u"异常: " + answer.statusText, tag + u'.' + operation, LogLevel::Error);
        if (toast)
            ToastUtils::showError(QStringLiteral("网络或者服务器连接失败，请检查网络设置或稍后重试，请稍后重试"));
        co_return std::nullopt;
    }
    const std::optional<Json> object = CloudSpeechHttp::objectOf(answer.bodyBytes);
    if (*answer.statusCode != 200 || !object) {
        LogUtils::printLog(tag, label + u"失败: " + QString::number(*answer.statusCode));
        if (toast)
            ToastUtils::showError(QStringLiteral("形态学分析服务暂时不可用"));
        co_return std::nullopt;
    }
    LogUtils::printLog(tag, label + u"成功: " + text(*object, "input"));
    co_return object;
}
} // namespace

QString MorphologyService::baseUrl = configuredBaseUrl();

QVariantList SmartAnalysisResult::posTagList() const
{
    QVariantList list;
    for (const MorphologyPosTag &posTag : posTags)
        list.append(QVariant::fromValue(posTag));
    return list;
}

SmartAnalysisResult SmartAnalysisResult::fromJson(const Json &json)
{
    SmartAnalysisResult result;
    result.raw = json;
    result.primaryPos = text(json, "primary_pos");
    result.normalForms = texts(path(json, {"analysis", "normal_forms", "normal_forms"}));
    if (const Json *tags = path(json, {"analysis", "pos_tagging", "pos_tags"}); tags && tags->is_array())
        for (const Json &item : *tags)
            result.posTags.append({text(item, "word"), texts(path(item, {"grammemes"}))});
    return result;
}

QVariantMap RootAspectAnalysisResult::fields() const
{
    QVariantMap map;
    if (!raw.is_object())
        return map;
    for (auto it = raw.begin(); it != raw.end(); ++it) {
        const QString key = QString::fromStdString(it.key());
        if (it->is_string())
            map.insert(key, QString::fromStdString(it->get<std::string>()));
        else if (it->is_number())
            map.insert(key, it->get<double>());
    }
    return map;
}

QCoro::Task<std::optional<SmartAnalysisResult>> MorphologyService::smartAnalysis(QString word, QString language) const
{
    const QString operation = QStringLiteral("smart-analysis");
    const QString label = QStringLiteral("智能分析");
    const std::optional<Json> object = co_await fetch(operation, word, language, label, true);
    if (!object)
        co_return std::nullopt;
    co_return SmartAnalysisResult::fromJson(*object);
}

QCoro::Task<std::optional<RootAspectAnalysisResult>> MorphologyService::rootAspectAnalysis(
    QString word, QString language) const
{
    const QString operation = QStringLiteral("root-aspect-analysis");
    const QString label = QStringLiteral("词根体分析");
    const std::optional<Json> object = co_await fetch(operation, word, language, label, false);
    if (!object)
        co_return std::nullopt;
    co_return RootAspectAnalysisResult {*object};
}

QString MorphologyTranslator::translatePos(const QString &posTag)
{
    static const QHash<QString, QString> names {
        {QStringLiteral("NOUN"), QStringLiteral("名词")},
        {QStringLiteral("ADJF"), QStringLiteral("形容词")},
        {QStringLiteral("ADJS"), QStringLiteral("短尾形容词")},
        {QStringLiteral("COMP"), QStringLiteral("比较级")},
        {QStringLiteral("VERB"), QStringLiteral("动词")},
        {QStringLiteral("INFN"), QStringLiteral("动词不定式")},
        {QStringLiteral("PRTF"), QStringLiteral("形动词")},
        {QStringLiteral("PRTS"), QStringLiteral("短尾形动词")},
        {QStringLiteral("GRND"), QStringLiteral("副动词")},
        {QStringLiteral("NUMR"), QStringLiteral("数词")},
        {QStringLiteral("ADVB"), QStringLiteral("副词")},
        {QStringLiteral("NPRO"), QStringLiteral("代词")},
        {QStringLiteral("PRED"), QStringLiteral("谓语副词")},
        {QStringLiteral("PREP"), QStringLiteral("前置词")},
        {QStringLiteral("CONJ"), QStringLiteral("连接词")},
        {QStringLiteral("PRCL"), QStringLiteral("语气词")},
        {QStringLiteral("INTJ"), QStringLiteral("感叹词")},
    };
    return names.value(posTag, posTag);
}

QString MorphologyTranslator::translateGrammeme(const QString &code)
{
    static const QHash<QString, QString> names {
        {QStringLiteral("nomn"), QStringLiteral("一格")},
        {QStringLiteral("gent"), QStringLiteral("二格")},
        {QStringLiteral("datv"), QStringLiteral("三格")},
        {QStringLiteral("accs"), QStringLiteral("四格")},
        {QStringLiteral("ablt"), QStringLiteral("五格")},
        {QStringLiteral("loct"), QStringLiteral("六格")},
        {QStringLiteral("sing"), QStringLiteral("单数")},
        {QStringLiteral("plur"), QStringLiteral("复数")},
        {QStringLiteral("masc"), QStringLiteral("阳性")},
        {QStringLiteral("femn"), QStringLiteral("阴性")},
        {QStringLiteral("neut"), QStringLiteral("中性")},
        {QStringLiteral("pres"), QStringLiteral("现在时")},
        {QStringLiteral("past"), QStringLiteral("过去时")},
        {QStringLiteral("futr"), QStringLiteral("将来时")},
        {QStringLiteral("1per"), QStringLiteral("第一人称")},
        {QStringLiteral("2per"), QStringLiteral("第二人称")},
        {QStringLiteral("3per"), QStringLiteral("第三人称")},
        {QStringLiteral("perf"), QStringLiteral("完成体")},
        {QStringLiteral("impf"), QStringLiteral("未完成体")},
    };
    return names.value(code.toLower(), code);
}
