#pragma once

#include "base/stored_entry.h"

#include <QObject>
#include <QQuickItem>
#include <QRectF>
#include <QVariant>
#include <qqmlintegration.h>

#include <optional>

class QQmlEngine;
class QJSEngine;

// One step of the guide; `target` names the item it points at.
struct VocabularyGuideStep
{
    Q_GADGET
    QML_VALUE_TYPE(vocabularyGuideStep)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString description MEMBER description CONSTANT)
    Q_PROPERTY(QString target MEMBER target CONSTANT)
    Q_PROPERTY(int modeIndex MEMBER modeIndex CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)

public:
    QString title;
    QString description;
    QString target;
    int modeIndex = -1; // the mode tab it shows, -1 for none
    QString icon;
    bool operator==(const VocabularyGuideStep &) const = default;
};

// The steps of the word-book tab's first-use guide and where each one cuts
// its window.
class VocabularyGuide : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static VocabularyGuide *create(QQmlEngine *engine, QJSEngine *);

    static inline const StoredValue<bool> storedCompleted{"vocabulary_guide_completed", false};

    // In order.
    Q_INVOKABLE static QList<VocabularyGuideStep> steps();

    // The window for a step, in the overlay's coordinates: the target's
    // rectangle, or for a mode step its tab's, or an estimate from the tab
    // bar when that tab is not laid out. None (the window stays) when the
    // target is not laid out or has no size.
    static std::optional<QRectF> highlightFor(const std::optional<QRectF> &target, int modeIndex,
                                              const std::optional<QRectF> &tab);
    // QML: rectangles or undefined; answers a rect or undefined.
    Q_INVOKABLE static QVariant highlight(const QVariant &target, int modeIndex, const QVariant &tab);

    // Records that the guide has been completed.
    Q_INVOKABLE static void markCompleted();
    Q_INVOKABLE static bool isCompleted();
    // Unless completed: sets the page's "showGuide" after the delay, if the
    // page is still shown then.
    Q_INVOKABLE static void showAfterDelay(QQuickItem *page);
    static constexpr qint64 showDelayMs = 500;

private:
    explicit VocabularyGuide(QObject *parent) : QObject(parent) {}
};
