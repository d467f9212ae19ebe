#pragma once

#include <QObject>
#include <QString>

// The kinds of the learning modes' empty page. QML reads enumerators only
// when they start with a capital, so the page's `type` takes the kind's name
// ("completed", "noContent", "noReview"), which name() gives.
namespace EmptyStateType {
Q_NAMESPACE

enum Value { completed, noContent, noReview };
Q_ENUM_NS(Value)

QString name(Value type);
// "EmptyStateType.completed", …
QString text(Value type);
} // namespace EmptyStateType
