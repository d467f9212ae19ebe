import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets
import Queyan.LearningRecord

// The word count and the three quick chips over the learned-word list.
Item {
    id: bar

    property LearningRecordController controller

    readonly property bool mastered: controller !== null && controller.masteredOnly
    readonly property bool review: controller !== null && controller.reviewOnly

    objectName: "learningRecordFilterBar"
    implicitHeight: column.implicitHeight + Ui.dp(24)

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: Ui.dp(12)
        spacing: Ui.dp(10)

        RowLayout {
            spacing: Ui.dp(8)
            Rectangle { implicitWidth: Ui.dp(4); implicitHeight: Ui.dp(16); radius: Ui.dp(2); color: DesignTokens.primary }
            Label { textFormat: Text.PlainText; text: "筛选"; font.bold: true; font.pixelSize: Ui.sp(16); color: AppColor.themeTextColor }
            Item { Layout.fillWidth: true }
            Label {
                textFormat: Text.PlainText
                objectName: "learningRecordCount"
                text: "共 " + (bar.controller ? bar.controller.totalCount : 0) + " 个单词"
                font.pixelSize: Ui.sp(13)
                color: AppColor.themeSecondaryTextColor
            }
        }

        Flickable {
            Layout.fillWidth: true
            Layout.preferredHeight: Ui.dp(36)
            contentWidth: chips.implicitWidth
            flickableDirection: Flickable.HorizontalFlick
            clip: true
            Row {
                id: chips
                spacing: Ui.dp(8)
                Repeater {
                    model: [
                        { key: "all", label: "全部", tint: DesignTokens.primary },
                        { key: "mastered", label: "已掌握", tint: FixedColors.green64 },
                        { key: "review", label: "需复习", tint: FixedColors.orange72 }
                    ]
                    delegate: Rectangle {
                        id: chip
                        required property var modelData
                        readonly property bool selected: modelData.key === "all" ? !bar.mastered && !bar.review
                                                         : modelData.key === "mastered" ? bar.mastered : bar.review
                        objectName: "learningRecordChip-" + modelData.key
                        height: Ui.dp(36)
                        width: chipRow.implicitWidth + Ui.dp(28)
                        radius: height / 2
                        color: selected ? modelData.tint : AppColor.themeCardColor
                        border.width: selected ? 0 : 1
                        border.color: DesignTokens.withOpacity(AppColor.themeTextColor, 0.15)
                        Behavior on color { ColorAnimation { duration: 200 } }
                        Row {
                            id: chipRow
                            anchors.centerIn: parent
                            spacing: Ui.dp(6)
                            Rectangle {
                                visible: chip.selected
                                anchors.verticalCenter: parent.verticalCenter
                                width: Ui.dp(16); height: width; radius: width / 2
                                color: "white"
                                MaterialIcon { anchors.centerIn: parent; name: "check"; size: 12; color: chip.modelData.tint }
                            }
                            Label {
                                textFormat: Text.PlainText
                                anchors.verticalCenter: parent.verticalCenter
                                text: chip.modelData.label
                                font.pixelSize: Ui.sp(14)
                                font.weight: chip.selected ? Font.DemiBold : Font.Normal
                                color: chip.selected ? "white" : AppColor.themeTextColor
                            }
                        }
                        TapArea {
                            anchors.fill: parent
                            onTapped: {
                                const c = bar.controller
                                if (!c)
                                    return
                                if (chip.modelData.key === "all") {
                                    c.setMasteredOnly(false)
                                    c.setReviewOnly(false)
                                } else if (chip.modelData.key === "mastered") {
                                    c.setMasteredOnly(!c.masteredOnly)
                                } else {
                                    c.setReviewOnly(!c.reviewOnly)
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
