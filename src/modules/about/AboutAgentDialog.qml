import QtQuick
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.About

// The agent recruitment card: the header on a coral gradient, three
// benefits, "稍后了解" and the wider "立即申请", which leads to the same chat
// as business cooperation.
FocusScope {
    id: dialog

    readonly property bool ownBackground: true
    readonly property bool dark: ThemeService.isDarkMode
    readonly property color coral: DesignTokens.readable(FixedColors.coral64, "white", 4.5)

    objectName: "aboutAgentDialog"
    implicitWidth: Ui.dp(380)
    implicitHeight: card.implicitHeight
    Component.onCompleted: Qt.callLater(() => { if (applyButton) applyButton.forceActiveFocus(Qt.TabFocusReason) })

    Rectangle {
        id: card
        anchors.fill: parent
        implicitHeight: header.height + body.implicitHeight + Ui.dp(24)
        radius: Ui.dp(20)
        color: AppColor.themeCardColor
        border.width: 1
        border.color: AppColor.themeBorderColor

        Rectangle {
            id: header
            width: parent.width
            height: headerColumn.implicitHeight + Ui.dp(40)
            radius: card.radius
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: dialog.coral }
                GradientStop { position: 1; color: DesignTokens.readable(FixedColors.coral70, "white", 4.5) }
            }
            ColumnLayout {
                id: headerColumn
                anchors.centerIn: parent
                width: parent.width - Ui.dp(40)
                spacing: Ui.dp(6)
                MaterialIcon {
                    Layout.alignment: Qt.AlignHCenter
                    name: "work"
                    size: 36
                    color: "white"
                }
                Text {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: "招募代理"
                    textFormat: Text.PlainText
                    color: "white"
                    font.pixelSize: Ui.sp(20)
                    font.bold: true
                }
                Text {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: "一起推广雀言坊，赚取丰厚收益"
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: "white"
                    font.pixelSize: Ui.sp(13)
                }
            }
        }

        ColumnLayout {
            id: body
            anchors { left: parent.left; right: parent.right; top: header.bottom; margins: Ui.dp(20) }
            spacing: Ui.dp(14)

            Repeater {
                model: [
                    { icon: "paid", title: "丰厚收益", text: "代理推广可获得高额佣金，多劳多得" },
                    { icon: "rocket_launch", title: "零门槛加入", text: "无需任何费用，只需推广即可开始赚钱" },
                    { icon: "support_agent", title: "专业支持", text: "提供完整的推广素材和培训支持" }
                ]
                delegate: RowLayout {
                    id: benefit
                    required property var modelData
                    Layout.fillWidth: true
                    spacing: Ui.dp(12)
                    Rectangle {
                        implicitWidth: Ui.dp(40)
                        implicitHeight: Ui.dp(40)
                        radius: Ui.dp(12)
                        id: tile
                        color: DesignTokens.withOpacity(FixedColors.coral64, dialog.dark ? 0.24 : 0.12)
                        MaterialIcon {
                            anchors.centerIn: parent
                            name: benefit.modelData.icon
                            size: 22
                            color: DesignTokens.readable(FixedColors.coral64, Qt.tint(AppColor.themeCardColor, tile.color), 3)
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Ui.dp(2)
                        Text {
                            Layout.fillWidth: true
                            text: benefit.modelData.title
                            textFormat: Text.PlainText
                            color: AppColor.themeTextColor
                            font.pixelSize: Ui.sp(15)
                            font.bold: true
                        }
                        Text {
                            Layout.fillWidth: true
                            text: benefit.modelData.text
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: AppColor.themeSecondaryTextColor
                            font.pixelSize: Ui.sp(13)
                        }
                    }
                }
            }

            RowLayout {
                Layout.fillWidth: true
                Layout.topMargin: Ui.dp(4)
                spacing: Ui.dp(12)
                DialogButton {
                    objectName: "aboutAgentLater"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    text: "稍后了解"
                    onTapped: Navigator.back()
                }
                TapArea {
                    id: applyButton
                    objectName: "aboutAgentApply"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 2
                    implicitHeight: Ui.dp(44)
                    ringRadius: Ui.dp(12)
                    Accessible.name: "立即申请"
                    onTapped: {
                        Navigator.back()
                        const about = Registry.find("AboutController")
                        if (about)
                            about.openBusinessCooperation()
                    }
                    Rectangle {
                        anchors.fill: parent
                        radius: Ui.dp(12)
                        color: applyButton.pressed ? Qt.darker(dialog.coral, 1.15) : dialog.coral
                    }
                    Text {
                        anchors.centerIn: parent
                        text: "立即申请"
                        textFormat: Text.PlainText
                        color: "white"
                        font.pixelSize: Ui.sp(15)
                        font.bold: true
                    }
                }
            }
        }
    }
}
