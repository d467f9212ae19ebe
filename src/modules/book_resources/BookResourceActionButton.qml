import QtQuick
import QtQuick.Controls
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.BookResources

// The detail page's one button: "download", "open", "cancel" or "checking" (disabled).
AbstractButton {
    id: button

    property string kind: "download"
    readonly property bool dark: ThemeService.isDarkMode
    readonly property color fill: kind === "open" ? DesignTokens.readable(FixedColors.teal56, "white", 4.5)
                                : kind === "cancel" ? "transparent"
                                : kind === "checking" ? DesignTokens.tones.idle : DesignTokens.readable(DesignTokens.primary, "white", 4.5)
    readonly property color ink: kind === "cancel" ? DesignTokens.tones.errorText : "white"

    enabled: kind !== "checking"
    focusPolicy: Qt.StrongFocus
    implicitHeight: row.implicitHeight + Ui.dp(32)
    Accessible.name: label.text

    background: Rectangle {
        radius: Ui.dp(16)
        color: button.fill
        border.width: button.kind === "cancel" ? 1.5 : 0
        border.color: button.ink
        FocusRing { cornerRadius: parent.radius }
    }
    contentItem: Item {
        Row {
            id: row
            anchors.centerIn: parent
            spacing: Ui.dp(8)
            MaterialIcon {
                anchors.verticalCenter: parent.verticalCenter
                visible: button.kind !== "checking"
                name: button.kind === "open" ? "open_in_new" : button.kind === "cancel" ? "close" : "download"
                size: Ui.dp(20)
                color: button.ink
            }
            LoadingAnimation {
                anchors.verticalCenter: parent.verticalCenter
                visible: button.kind === "checking"
                size: LoadingSize.Small
            }
            Text {
                id: label
                anchors.verticalCenter: parent.verticalCenter
                visible: button.kind !== "checking"
                text: button.kind === "open" ? "打开文件" : button.kind === "cancel" ? "取消下载" : "阅读资源"
                textFormat: Text.PlainText
                color: button.ink
                font.pixelSize: Ui.sp(16)
                font.bold: true
            }
        }
    }
}
