import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Queyan.Design
import Queyan.Widgets
import Queyan.Settings

// The settings page's marketing poster switch: through the poster service,
// shown after the service stored the choice; "已关闭" while off. Without the
// service it shows on and does nothing.
SettingsPageRow {
    id: widget

    MarketingPosterToggleState { id: state }

    objectName: "marketingPosterToggle"
    icon: "campaign"
    label: "营销海报"
    chevron: false
    tappable: state.serviceAvailable
    onTapped: state.toggle()

    Rectangle {
        objectName: "marketingPosterOffTag"
        anchors.verticalCenter: parent.verticalCenter
        visible: !state.shown
        implicitWidth: offText.implicitWidth + Ui.dp(12)
        implicitHeight: offText.implicitHeight + Ui.dp(4)
        radius: Ui.dp(6)
        color: DesignTokens.withOpacity(FixedColors.violet43, widget.dark ? 0.28 : 0.12)
        Text {
            id: offText
            anchors.centerIn: parent
            text: "已关闭"
            textFormat: Text.PlainText
            color: DesignTokens.textOn(FixedColors.violet43, widget.dark)
            font.pixelSize: Ui.sp(11)
            font.bold: true
        }
    }
    Switch {
        objectName: "marketingPosterSwitch"
        anchors.verticalCenter: parent.verticalCenter
        checked: state.shown
        enabled: state.serviceAvailable
        Material.accent: FixedColors.violet43
        Accessible.name: "营销海报"
        // The switch only reports; what shows is the stored choice.
        onToggled: {
            const wanted = checked
            checked = Qt.binding(() => state.shown)
            state.setEnabled(wanted)
        }
    }
}
