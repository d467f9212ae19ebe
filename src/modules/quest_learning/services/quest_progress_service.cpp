/*
 * Keeps the unlocked ids, completed ids and level records in memory and mirrors them to the
 * key-value store. Loading fills the three from the store, seeding the first level when no
 * unlocked list is found. Each change is made in memory first, then written, then announced with
 * update(). Entries that fail to parse travel beside the good ones and are merged back on each
 * save. A failed write is only logged, so memory can run ahead of the store until a later save
 * succeeds.
 */
#include "modules/quest_learning/services/quest_progress_service.h"

#include "framework/clock.h"
#include "logging/log_utils.h"

#include <QRegularExpression>

namespace {
const QString questProgressTag = QStringLiteral("QuestProgressService");
const QString questLoadSection = QStringLiteral("QuestProgressService.loadProgress");
const QString questSaveSection = QStringLiteral("QuestProgressService.saveProgress");
const QString firstLevelId = QStringLiteral("level_1");
} // namespace

// Fails as a whole only when the value is no object; a single bad entry is logged and set aside
// while the others still load.
Result<QuestProgressService::Records> QuestProgressService::Records::fromJson(const Json &json)
{
    if (!json.is_object())
        return Result<Records>::failure(u"闯关进度不是 JSON 对象"_qs);
    Records records;
    for (auto it = json.begin(); it != json.end(); ++it) {
        const QString levelId = toQString(it.key());
        Result<LevelProgressData> record = it.value().is_object()
            ? LevelProgressData::fromJson(it.value())
            : Result<LevelProgressData>::failure(QStringLiteral("记录应为 JSON 对象"));
        // An entry under "level_2" whose record says "level_3" would be saved under "level_3",
        // since toJson files records by their own id. Treating it as unreadable keeps it under its
        // stored key.
        if (record && record->levelId != levelId)
            record = Result<LevelProgressData>::failure(u"记录的 levelId 与键不符: "_qs + record->levelId);
        if (!record) {
            records.unreadable[it.key()] = it.value();
            LogUtils::printErrorStack(u"无法读取关卡 "_qs + levelId + u" 的进度: " + record.error(), {},
                                      questLoadSection);
            continue;
        }
        records.read.append(std::move(record.value()));
    }
    return records;
}

Json QuestProgressService::Records::toJson() const
{
    Json json = Json::object();
    for (const LevelProgressData &record : read)
        json[toStdString(record.levelId)] = record.toJson();
    // Written last, so an unreadable entry would win over a record with the same id; putRecord
    // prevents that by erasing the entry when it stores a record.
    for (auto it = unreadable.begin(); it != unreadable.end(); ++it)
        json[it.key()] = it.value();
    return json;
}

QuestProgressService::QuestProgressService(SpService *store, QObject *parent) : Controller(parent), m_store(store)
{
}

SpService *QuestProgressService::store() const
{
    // Resolved on each call: the QPointer turns null when the given store is destroyed, and the
    // registered one is used from then on.
    return m_store ? m_store.data() : SpService::to();
}

std::optional<LevelProgressData> QuestProgressService::progressOf(const QString &levelId) const
{
    const qsizetype index = indexOf(levelId);
    return index < 0 ? std::nullopt : std::optional<LevelProgressData>(m_records.at(index));
}

qsizetype QuestProgressService::indexOf(const QString &levelId) const
{
    for (qsizetype i = 0; i < m_records.size(); ++i) {
        if (m_records.at(i).levelId == levelId)
            return i;
    }
    return -1;
}

void QuestProgressService::putRecord(const LevelProgressData &record)
{
    // Replacing in place keeps the level's position in the list; only a new id goes to the end.
    const qsizetype index = indexOf(record.levelId);
    if (index < 0)
        m_records.append(record);
    else
        m_records[index] = record;
    // A readable record now stands for the level.
    m_unreadable.erase(toStdString(record.levelId));
}

void QuestProgressService::loadProgress()
{
    SpService *sp = store();
    if (!sp) {
        LogUtils::printErrorStack(QStringLiteral("没有可用的存储，闯关进度未加载"), {}, questLoadSection);
        return;
    }
    const QStringList unlocked = unlockedLevelsEntry.read(sp);
    // An empty list counts as none stored: the ids in memory stay, the first level is added if
    // missing, and the result is written back.
    if (!unlocked.isEmpty()) {
        m_unlocked = unlocked;
    } else {
        if (!m_unlocked.contains(firstLevelId))
            m_unlocked.append(firstLevelId);
        writeList(unlockedLevelsEntry, m_unlocked, "QuestProgressService.loadProgress");
    }
    const QStringList completed = completedLevelsEntry.read(sp);
    if (!completed.isEmpty())
        m_completed = completed;
    if (earlierBrokenEntry.isStored(sp))
        sp->keepAside(earlierBrokenEntry.key(), u"早前无法读取的闯关进度"_qs);
    // Without a result the records already in memory stay as they are.
    if (std::optional<Records> records = recordsEntry.read(sp)) {
        m_records = std::move(records->read);
        m_unreadable = std::move(records->unreadable);
    }
    LogUtils::printLog(questProgressTag, u"进度加载完成 - 已解锁: "_qs + QString::number(m_unlocked.size())
                                             + u", 已完成: " + QString::number(m_completed.size()));
    update();
}

void QuestProgressService::writeList(const StoredValue<QStringList> &entry, const QStringList &list,
                                     const char *section)
{
    if (!entry.write(store(), list))
        LogUtils::printErrorStack(u"无法写入 "_qs + entry.key(), {}, QString::fromUtf8(section));
}

void QuestProgressService::saveProgress()
{
    writeList(unlockedLevelsEntry, m_unlocked, "QuestProgressService.saveProgress");
    writeList(completedLevelsEntry, m_completed, "QuestProgressService.saveProgress");
    if (!recordsEntry.write(store(), Records{m_records, m_unreadable}))
        LogUtils::printErrorStack(u"无法写入 "_qs + recordsEntry.key(), {}, questSaveSection);
    LogUtils::printLog(questProgressTag, QStringLiteral("进度已保存"));
}

void QuestProgressService::markLevelAsVisited(const QString &levelId)
{
    // A record of any kind ends the visit here, so reopening a completed level keeps its score and
    // attempts.
    if (indexOf(levelId) >= 0)
        return;
    putRecord(LevelProgressData{levelId, false, 0, 0, 0, std::nullopt, 0});
    saveProgress();
    LogUtils::printLog(questProgressTag, u"标记关卡为已访问: "_qs + levelId);
    update();
}

void QuestProgressService::completeLevel(const QString &levelId, int score, int correctCount, int totalCount)
{
    if (!m_completed.contains(levelId))
        m_completed.append(levelId);
    // Read before putRecord replaces the record. A visited level has 0 attempts, so its first pass
    // stores 1 and the next one 2.
    const std::optional<LevelProgressData> earlier = progressOf(levelId);
    const int attempts = (earlier ? earlier->attempts : 0) + 1;
    putRecord(LevelProgressData{levelId, true, score, correctCount, totalCount, Clock::current().now(), attempts});
    // unlockLevel may call update() itself, so the completed list and the record are changed
    // before it.
    if (const std::optional<QString> next = nextLevelId(levelId))
        unlockLevel(*next);
    saveProgress();
    // No questions counts as none right, not as a division by zero.
    const double accuracy = totalCount > 0 ? correctCount * 100.0 / totalCount : 0.0;
    // The accuracy serves this log line alone: 7 right of 9 prints 77.8%. The stored score is the
    // caller's value.
    LogUtils::printLog(questProgressTag, u"完成关卡: "_qs + levelId + u", 得分: " + QString::number(score)
                                             + u", 正确率: " + QString::number(accuracy, 'f', 1) + u"%");
    update();
}

// Returns whether the id was new and leaves update() to the caller, so a batch can announce itself
// once.
bool QuestProgressService::addUnlocked(const QString &levelId)
{
    if (m_unlocked.contains(levelId))
        return false;
    m_unlocked.append(levelId);
    writeList(unlockedLevelsEntry, m_unlocked, "QuestProgressService.saveProgress");
    LogUtils::printLog(questProgressTag, u"解锁关卡: "_qs + levelId);
    return true;
}

void QuestProgressService::unlockLevel(const QString &levelId)
{
    if (addUnlocked(levelId))
        update();
}

void QuestProgressService::unlockAllLevels()
{
    bool added = false;
    // addUnlocked must stay left of ||: on the right it would be skipped once added is true, and
    // only the first missing level would be unlocked.
    for (int n = 1; n <= 30; ++n)
        added = addUnlocked(u"level_"_qs + QString::number(n)) || added;
    LogUtils::printLog(questProgressTag, QStringLiteral("已解锁所有30个关卡"));
    if (added)
        update();
}

void QuestProgressService::resetAllProgress()
{
    m_unlocked = {firstLevelId};
    m_completed.clear();
    m_records.clear();
    // Cleared too, or the save below would write the old unreadable entries back.
    m_unreadable = Json::object();
    saveProgress();
    LogUtils::printLog(questProgressTag, QStringLiteral("已重置所有进度"));
    update();
}

std::optional<QString> QuestProgressService::nextLevelId(const QString &levelId)
{
    // Not anchored and without an upper limit: "level_30" gives "level_31", and "level_07" gives
    // "level_8" because the number drops its leading zero.
    static const QRegularExpression pattern(QStringLiteral("level_(\\d+)"));
    const QRegularExpressionMatch match = pattern.match(levelId);
    if (!match.hasMatch())
        return std::nullopt;
    bool ok = false;
    const qulonglong number = match.captured(1).toULongLong(&ok);
    // Digits too large for 64 bits fail the conversion, and the largest value is refused because
    // adding 1 would wrap to 0.
    if (!ok || number == std::numeric_limits<qulonglong>::max())
        return std::nullopt;
    return u"level_"_qs + QString::number(number + 1);
}
