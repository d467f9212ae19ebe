/*
 * Reads and changes two alphabet choices through a controller when there is one, else directly
 * through their store keys. The controller is looked up once, at construction; each getter and
 * setter tests the pointer again, and both setters end with the signal that makes QML read the two
 * properties anew.
 */
#include "alphabet_settings_state.h"

#include "base/sp_service.h"
#include "domain/alphabet/alphabet_controller.h"
#include "framework/registry.h"

namespace {
// Wraps both sources, so an empty value held by the controller falls back just as an empty stored
// one does.
QString alphabetSettingOr(const QString &value, const QString &fallback)
{
    return value.isEmpty() ? fallback : value;
}

} // namespace

AlphabetSettingsState::AlphabetSettingsState(QObject *parent)
    : AlphabetSettingsState(Registry::instance().find<AlphabetController>(), parent)
{
}

AlphabetSettingsState::AlphabetSettingsState(AlphabetController *controller, QObject *parent)
    : QObject(parent), m_controller(controller)
{
    if (!m_controller)
        return;
    // The controller's own changes (its screens choose too) redraw the chips.
    connect(m_controller, &AlphabetController::pronunciationTypeChanged, this, &AlphabetSettingsState::choicesChanged);
    connect(m_controller, &AlphabetController::handwritingFontChanged, this, &AlphabetSettingsState::choicesChanged);
}

QString AlphabetSettingsState::pronunciationType() const
{
    // A QPointer turns null when its controller is destroyed, so from then on the store answers.
    return alphabetSettingOr(m_controller ? m_controller->pronunciationType()
                                          : RuzezonLetters::storedPronunciationType.read(SpService::to()),
                             RuzezonLetters::humanType);
}

QString AlphabetSettingsState::handwritingFont() const
{
    return alphabetSettingOr(m_controller ? m_controller->handwritingFont()
                                          : RuzezonLetters::storedHandwritingFont.read(SpService::to()),
                             RuzezonLetters::defaultFont);
}

void AlphabetSettingsState::choosePronunciationType(const QString &type)
{
    if (m_controller)
        m_controller->setPronunciationType(type);
    else
        RuzezonLetters::storedPronunciationType.write(SpService::to(), type);
    Q_EMIT choicesChanged();
}

void AlphabetSettingsState::chooseHandwritingFont(const QString &font)
{
    if (m_controller)
        m_controller->setHandwritingFont(font);
    else
        RuzezonLetters::storedHandwritingFont.write(SpService::to(), font);
    // Emitted on both paths, since no connection here would announce a write to the store.
    Q_EMIT choicesChanged();
}
