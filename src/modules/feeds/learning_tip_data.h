/*
 * Carries a learning tip as three strings that QML reads as a value type and that C++ compares
 * member by member.
 */
#pragma once

#include "framework/record_literal.h"

#include <QMetaType>
#include <QString>
#include <qqmlintegration.h>

// One learning tip; `icon` names a Material icon.
struct LearningTipData
{
    Q_GADGET
    QML_VALUE_TYPE(learningTipData)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString content MEMBER content)
    Q_PROPERTY(QString icon MEMBER icon)

public:
    QString title;
    QString content;
    QString icon;

    bool operator==(const LearningTipData &) const = default;
};
QY_RECORD_LITERAL(LearningTipData)
