/*
 * Describes the learning record to the app: its name, its two routes and what happens on sign-out.
 * Both routes use one binding, so the list and detail pages work with the same controller type.
 */
#include "learning_record_feature.h"

#include "framework/registry.h"
#include "modules/learning_record/learning_record_controller.h"

Feature learningRecordFeature()
{
    Feature feature(QStringLiteral("Queyan.LearningRecord"));
    const BindingPtr learningRecordBinding = makeBinding({bind::lazy<LearningRecordController>()});
    feature.routes = {
        feature.route(
            QStringLiteral("/learning-record"), QStringLiteral("学习记录"), QStringLiteral("LearningRecordPage"), {learningRecordBinding}),
        feature.route(
            QStringLiteral("/learning-record/detail"), QStringLiteral("单词详情"), QStringLiteral("WordDetailPage"), {learningRecordBinding}),
    };
    // Removing the controller drops its words, filters and position, so they do not carry over to
    // the next sign-in.
    feature.onSignOut = [] { Registry::instance().remove<LearningRecordController>(); };
    return feature;
}
