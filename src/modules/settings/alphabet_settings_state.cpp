#include "alphabet_settings_state.h"

#include "base/sp_service.h"
#include "framework/registry.h"

#include <QMetaMethod>
#include <QMetaProperty>

namespace {
const QString alphabetSettingsHuman = QStringLiteral("human");
const QString alphabetSettingsMarck = QStringLiteral("MarckScript");
} // namespace

AlphabetSettingsState::AlphabetSettingsState(QObject *parent)
    : AlphabetSettingsState(Registry::instance().find(controllerName), parent)
{
}

AlphabetSettingsState::AlphabetSettingsState(QObject *controller, QObject *parent)
    : QObject(parent), m_controller(controller)
{
    if (!m_controller)
        return;
    // The controller's own changes (its screens choose too) redraw the chips.
    const QMetaObject *type = m_controller->metaObject();
    const QMetaMethod redraw = metaObject()->method(metaObject()->indexOfSignal("choicesChanged()"));
    for (const char *name : {"pronunciationType", "handwritingFont"}) {
        const QMetaProperty property = type->property(type->indexOfProperty(name));
        if (property.hasNotifySignal())
            connect(m_controller, property.notifySignal(), this, redraw);
    }
}

QString AlphabetSettingsState::pronunciationType() const
{
    return current("pronunciationType", pronunciationKey, alphabetSettingsHuman);
}

QString AlphabetSettingsState::handwritingFont() const
{
    return current("handwritingFont", fontKey, alphabetSettingsMarck);
}

void AlphabetSettingsState::choosePronunciationType(const QString &type)
{
    choose("setPronunciationType", pronunciationKey, type);
}

void AlphabetSettingsState::chooseHandwritingFont(const QString &font)
{
    choose("setHandwritingFont", fontKey, font);
}

QString AlphabetSettingsState::current(const char *property, const QString &key, const QString &fallback) const
{
    QString value;
    if (m_controller) {
        value = m_controller->property(property).toString();
    } else if (const SpService *store = SpService::to()) {
        value = store->getString(key);
    }
    return value.isEmpty() ? fallback : value;
}

void AlphabetSettingsState::choose(const char *setter, const QString &key, const QString &value)
{
    if (m_controller) {
        QMetaObject::invokeMethod(m_controller, setter, Q_ARG(QString, value));
    } else if (SpService *store = SpService::to()) {
        store->setString(key, value);
    }
    Q_EMIT choicesChanged();
}
