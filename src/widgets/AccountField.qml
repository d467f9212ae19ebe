import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets

// A label over a boxed input. `secret` hides the text with "•" unless
// `revealed`, with the eye button unless `eye` is false; `input` replaces the plain field
// (the e-mail field with its suggestions). Enter in the plain field is `submitted`.
ColumnLayout {
    id: field

    property string label
    property string hint
    property string text
    property string icon
    property bool secret
    property bool revealed
    property bool eye: secret
    property int inputHints: Qt.ImhNone
    property int maximumLength: 32767
    property real boxHeight: Ui.dp(56)
    property string fieldObjectName
    property Component input: plainInput
    readonly property Item editor: loader.item

    signal edited(string text)
    signal revealToggled()
    signal submitted()

    spacing: Ui.dp(8)

    Text {
        textFormat: Text.PlainText
        text: field.label
        color: AppColor.themeTextColor
        font.pixelSize: Ui.dp(13)
        font.weight: Font.DemiBold
    }
    Rectangle {
        Layout.fillWidth: true
        Layout.preferredHeight: field.boxHeight
        radius: Ui.dp(14)
        color: DesignTokens.tones.fieldPlain
        border.color: loader.item && loader.item.activeFocus ? DesignTokens.primary : AppColor.themeBorderColor

        RowLayout {
            anchors.fill: parent
            spacing: 0

            MaterialIcon {
                visible: field.icon !== ""
                Layout.leftMargin: Ui.dp(14)
                name: field.icon
                size: Ui.dp(20)
                color: AppColor.themeSecondaryTextColor
            }
            Loader {
                id: loader
                Layout.fillWidth: true
                Layout.fillHeight: true
                sourceComponent: field.input
            }
            MaterialIcon {
                objectName: field.fieldObjectName + "Eye"
                visible: field.eye
                Layout.rightMargin: Ui.dp(14)
                name: field.revealed ? "visibility" : "visibility_off"
                size: Ui.dp(20)
                color: AppColor.themeSecondaryTextColor

                TapArea {
                    objectName: field.fieldObjectName + "EyeTap"
                    anchors.fill: parent
                    anchors.margins: -Ui.dp(6)
                    ringRadius: Ui.dp(6)
                    onTapped: field.revealToggled()
                }
            }
        }
    }

    Component {
        id: plainInput

        TextField {
            objectName: field.fieldObjectName
            text: field.text
            placeholderText: field.hint
            echoMode: field.secret && !field.revealed ? TextInput.Password : TextInput.Normal
            passwordCharacter: "•"
            inputMethodHints: field.inputHints
            maximumLength: field.maximumLength
            selectByMouse: true
            color: AppColor.themeTextColor
            placeholderTextColor: DesignTokens.tones.placeholder
            font.pixelSize: Ui.dp(15)
            font.weight: Font.Medium
            leftPadding: Ui.dp(16)
            rightPadding: Ui.dp(16)
            verticalAlignment: TextInput.AlignVCenter
            background: Item {}
            onTextEdited: field.edited(text)
            onAccepted: field.submitted()
        }
    }
}
