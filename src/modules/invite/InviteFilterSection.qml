import QtQuick
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.Invite

// The heading of the records and the three reward filters. A tap always
// chooses its filter and reloads page 1, also when it is already chosen.
Item {
    id: section

    // null (all), 0 or 1.
    property var selected: null
    readonly property bool dark: ThemeService.isDarkMode

    signal chosen(var status)

    objectName: "inviteFilterSection"
    implicitHeight: column.implicitHeight + Ui.dp(32)

    InviteCardSurface {
        anchors.fill: parent
        accent: DesignTokens.withOpacity(DesignTokens.primary, 0.3)
    }

    Column {
        id: column
        x: Ui.dp(16)
        y: Ui.dp(16)
        width: parent.width - Ui.dp(32)
        spacing: Ui.dp(14)

        Row {
            spacing: Ui.dp(10)
            Rectangle {
                width: Ui.dp(32)
                height: width
                radius: Ui.dp(9)
                color: DesignTokens.withOpacity(DesignTokens.primary, section.dark ? 0.25 : 0.12)
                MaterialIcon {
                    anchors.centerIn: parent
                    name: "history"
                    size: 18
                    color: DesignTokens.iconOn(DesignTokens.primary, section.dark)
                }
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "邀请记录"
                textFormat: Text.PlainText
                color: AppColor.themeTextColor
                font.pixelSize: Ui.sp(17)
                font.bold: true
            }
        }

        Flow {
            width: parent.width
            spacing: Ui.dp(10)

            Repeater {
                model: [
                    { name: "all", text: "全部", status: null },
                    { name: "pending", text: "待发放", status: 0 },
                    { name: "granted", text: "已发放", status: 1 }
                ]
                delegate: Item {
                    id: pill
                    required property var modelData
                    readonly property bool isSelected: section.selected === modelData.status
                                                       || (modelData.status === null
                                                           && (section.selected === null || section.selected === undefined))
                    readonly property int duration: Navigator.animated ? 200 : 0
                    width: label.implicitWidth + Ui.dp(32)
                    height: label.implicitHeight + Ui.dp(16)

                    BoxShadow {
                        anchors.fill: parent
                        anchors.margins: -margin
                        radius: height / 2
                        blurRadius: Ui.dp(10)
                        offsetY: Ui.dp(3)
                        color: DesignTokens.withOpacity(DesignTokens.primary, 0.35)
                        opacity: pill.isSelected ? 1 : 0
                        Behavior on opacity { NumberAnimation { duration: pill.duration } }
                    }
                    Rectangle {
                        anchors.fill: parent
                        radius: height / 2
                        color: DesignTokens.tones.pill
                        border.width: 1
                        border.color: DesignTokens.tones.pillBorder
                        opacity: pill.isSelected ? 0 : 1
                        Behavior on opacity { NumberAnimation { duration: pill.duration } }
                    }
                    InviteGradient {
                        anchors.fill: parent
                        radius: height / 2
                        firstColor: DesignTokens.readable(DesignTokens.primary, "white", 4.5)
                        middleColor: DesignTokens.readable(DesignTokens.primary, "white", 4.5)
                        lastColor: DesignTokens.readable(DesignTokens.secondary, "white", 4.5)
                        opacity: pill.isSelected ? 1 : 0
                        Behavior on opacity { NumberAnimation { duration: pill.duration } }
                    }
                    Text {
                        id: label
                        objectName: "inviteFilterLabel_" + pill.modelData.name
                        anchors.centerIn: parent
                        text: pill.modelData.text
                        textFormat: Text.PlainText
                        color: pill.isSelected ? "white" : DesignTokens.tones.pillText
                        font.pixelSize: Ui.sp(14)
                        font.bold: pill.isSelected
                    }
                    TapArea {
                        objectName: "inviteFilter_" + pill.modelData.name
                        anchors.fill: parent
                        ringRadius: height / 2
                        Accessible.role: Accessible.Button
                        Accessible.name: pill.modelData.text
                        Accessible.checked: pill.isSelected
                        onTapped: section.chosen(pill.modelData.status)
                    }
                }
            }
        }
    }
}
