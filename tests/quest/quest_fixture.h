#pragma once

#include "base/sp_service.h"
#include "framework/clock.h"
#include "modules/quest_learning/models/quest_level_model.h"
#include "modules/quest_learning/quest_learning_controller.h"
#include "../speech_facade/fake_speech.h"
#include "modules/quest_learning/services/quest_progress_service.h"

#include <QCoroTask>
#include <QRandomGenerator>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace QuestFixture {

// A store in a temporary folder and a progress service over it.
struct Progress
{
    Progress() { reopen(); }

    // As a later run would find it: a fresh store on the same file, a fresh service.
    void reopen()
    {
        service.reset();
        store.reset();
        store = std::make_unique<SpService>(dir.filePath(u"preferences.sqlite"_qs));
        QVERIFY(store->init().ok());
    }
    QuestProgressService &start()
    {
        service = std::make_unique<QuestProgressService>(store.get());
        service->start();
        return *service;
    }
    Json stored() const { return Json::parse(toStdString(store->getString(QuestProgressService::recordsEntry.key()))); }

    QTemporaryDir dir;
    std::unique_ptr<SpService> store;
    std::unique_ptr<QuestProgressService> service;
};


// Question n asks "第n问" with the options "对n" (the answer, first) and three wrong ones.
inline QuestionModel question(int n)
{
    QuestionModel q;
    q.questionId = u"q%1"_qs.arg(n);
    q.question = u"第%1问"_qs.arg(n);
    q.correctAnswer = u"对%1"_qs.arg(n);
    q.options = {q.correctAnswer, u"错%1甲"_qs.arg(n), u"错%1乙"_qs.arg(n), u"错%1丙"_qs.arg(n)};
    return q;
}

inline QuestLevelPtr level(int points, int questions, int passMark, const QString &id = u"level_7"_qs)
{
    auto level = std::make_shared<QuestLevelModel>();
    level->levelId = id;
    level->levelName = u"测试关卡"_qs;
    level->requiredAccuracy = passMark;
    level->color = 0xFF2196F3;
    for (int i = 0; i < points; ++i) {
        auto point = std::make_shared<KnowledgePointModel>();
        point->pointId = u"kp%1"_qs.arg(i);
        point->title = u"要点%1"_qs.arg(i + 1);
        point->content = u"内容%1"_qs.arg(i + 1);
        point->examples = {{u"Привет"_qs, u"你好"_qs, std::nullopt}, {u"Пока"_qs, u"再见"_qs, std::nullopt}};
        level->knowledgePoints.append(point);
    }
    for (int i = 0; i < questions; ++i)
        level->questions.append(question(i));
    return level;
}

// Answers the attempt's questions in order: the first `right` correctly, the rest wrongly.
inline void answer(QuestLearningController &controller, int right)
{
    const int total = int(controller.testQuestions().size());
    for (int i = 0; i < total; ++i) {
        const QuestionModel &q = controller.testQuestions().at(i);
        controller.selectAnswer(i < right ? q.correctAnswer : q.options.at(1));
        controller.nextQuestion();
    }
}

} // namespace QuestFixture
