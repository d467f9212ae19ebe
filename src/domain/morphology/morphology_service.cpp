#include "morphology_service.h"

#include "base/plain_http.h"
#include "logging/log_utils.h"
#include "widgets/toast_utils.h"

#include <QHash>
#include <QLocale>
#include <QMap>
#include <QUrlQuery>

#include <cmath>

namespace {
const QString morphologyServiceTag = QStringLiteral("MorphologyService");

QString configuredBaseUrl()
{
    const QByteArray value = qgetenv("QUEYAN_MORPHOLOGY_BASE_URL").trimmed();
    QString base = value.isEmpty() ? QStringLiteral("https://morph.queyan.example") : QString::fromUtf8(value);
    while (base.endsWith(u'/'))
        base.chop(1);
    return base;
}

// As the listing showed numbers before: whole ones without a fraction.
QString numberText(double value)
{
    if (std::isfinite(value) && value == std::trunc(value) && std::abs(value) < 1e15)
        return QString::number(qint64(value));
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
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

std::optional<QString> optionalText(const Json &object, const char *key)
{
    if (!object.is_object() || !object.contains(key) || !object[key].is_string())
        return std::nullopt;
    return QString::fromStdString(object[key].get<std::string>());
}

const Json *cellsOf(const Json *changes, const char *table)
{
    const Json *cells = changes ? path(*changes, {table, "cells"}) : nullptr;
    return cells && cells->is_array() ? cells : nullptr;
}

std::optional<QList<DeclensionCell>> declension(const Json *changes, const char *table)
{
    const Json *cells = cellsOf(changes, table);
    if (!cells)
        return std::nullopt;
    QList<DeclensionCell> out;
    for (const Json &cell : *cells)
        out.append({optionalText(cell, "case"), optionalText(cell, "number"), optionalText(cell, "gender"),
                    text(cell, "form")});
    return out;
}

std::optional<QList<ConjugationCell>> conjugation(const Json *changes)
{
    const Json *cells = cellsOf(changes, "verb_conjugation");
    if (!cells)
        return std::nullopt;
    QList<ConjugationCell> out;
    for (const Json &cell : *cells)
        out.append({optionalText(cell, "tense"), optionalText(cell, "person"), optionalText(cell, "number"),
                    optionalText(cell, "gender"), text(cell, "form")});
    return out;
}

// Suggestions come as texts or as objects naming the word.
QStringList suggestionsOf(const Json *list)
{
    QStringList out;
    if (!list || !list->is_array())
        return out;
    for (const Json &item : *list) {
        QString word = item.is_string() ? QString::fromStdString(item.get<std::string>()) : text(item, "word");
        if (word.isEmpty())
            word = text(item, "suggestion");
        if (!word.isEmpty())
            out.append(word);
    }
    return out;
}

// The answer's object, or none after the failure's log line (and toast).
QCoro::Task<std::optional<Json>> fetch(QString operation, QString word, QString language, QString label, bool toast)
{
    QUrl url(MorphologyService::baseUrl + u"/api/morph/" + operation);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("word"), word);
    query.addQueryItem(QStringLiteral("language"), language);
    url.setQuery(query);
    LogUtils::printLog(morphologyServiceTag, label + u"请求: " + word + u" (" + language + u")");
    const HttpAnswer answer = co_await PlainHttp::get(url, MorphologyService::timeoutMs);
    if (!answer.statusCode) {
        LogUtils::printLog(morphologyServiceTag, label + u"异常: " + answer.statusText,
            morphologyServiceTag + u'.' + operation, LogLevel::Error);
        if (toast)
            ToastUtils::showError(QStringLiteral("网络或者服务器连接失败，请检查网络设置或稍后重试，请稍后重试"));
        co_return std::nullopt;
    }
    const std::optional<Json> object = PlainHttp::objectOf(answer.bodyBytes);
    if (*answer.statusCode != 200 || !object) {
        LogUtils::printLog(morphologyServiceTag, label + u"失败: " + QString::number(*answer.statusCode));
        if (toast)
            ToastUtils::showError(QStringLiteral("形态学分析服务暂时不可用"));
        co_return std::nullopt;
    }
    LogUtils::printLog(morphologyServiceTag, label + u"成功: " + text(*object, "input"));
    co_return object;
}
} // namespace

QString MorphologyService::baseUrl = configuredBaseUrl();

SmartAnalysisResult SmartAnalysisResult::fromJson(const Json &json)
{
    SmartAnalysisResult result;
    result.raw = json;
    result.primaryPos = text(json, "primary_pos");
    result.normalForms = texts(path(json, {"analysis", "normal_forms", "normal_forms"}));
    if (const Json *tags = path(json, {"analysis", "pos_tagging", "pos_tags"}); tags && tags->is_array())
        for (const Json &item : *tags)
            result.posTags.append({text(item, "word"), texts(path(item, {"grammemes"}))});
    const Json *changes = path(json, {"analysis", "comprehensive_changes"});
    result.nounDeclension = declension(changes, "noun_declension");
    result.adjectiveDeclension = declension(changes, "adjective_declension");
    result.verbConjugation = conjugation(changes);
    if (const Json *lexemes = path(json, {"analysis", "stem_lexeme", "lexemes"}); lexemes && lexemes->is_array())
        for (const Json &item : *lexemes) {
            Lexeme lexeme{text(item, "word"), {}};
            if (const Json *forms = path(item, {"lexeme_forms"}); forms && forms->is_array())
                for (const Json &form : *forms)
                    lexeme.lexemeForms.append(text(form, "word"));
            result.lexemes.append(lexeme);
        }
    return result;
}

QList<AnalysisField> RootAspectAnalysisResult::fields() const
{
    QMap<QString, QString> byName;
    if (raw.is_object()) {
        for (auto it = raw.begin(); it != raw.end(); ++it) {
            const QString key = QString::fromStdString(it.key());
            if (it->is_string())
                byName.insert(key, QString::fromStdString(it->get<std::string>()));
            else if (it->is_number())
                byName.insert(key, numberText(it->get<double>()));
        }
    }
    QList<AnalysisField> list;
    for (auto it = byName.cbegin(); it != byName.cend(); ++it)
        list.append({it.key(), it.value()});
    return list;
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

QCoro::Task<std::optional<SpellCheckResult>> MorphologyService::checkSpelling(QString text, QString language) const
{
    const QString operation = QStringLiteral("spell-check");
    const QString label = QStringLiteral("拼写检查");
    const std::optional<Json> object = co_await fetch(operation, text, language, label, false);
    if (!object)
        co_return std::nullopt;
    const Json *known = path(*object, {"is_known"});
    co_return SpellCheckResult{known && known->is_boolean() && known->get<bool>(), suggestionsOf(path(*object, {"suggestions"}))};
}

QCoro::Task<StressResult> StressService::getStress(QString)
{
    co_return StressResult{};
}
