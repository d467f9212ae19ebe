pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.Settings

// The custom colour scheme's sheet: the three colours with a preview; each
// swatch opens the colour picker. "应用配色" hands the three to the theme
// service and closes; "取消", the close button or dismissing it change nothing.
//   Navigator.showBottomSheet(Qt.resolvedUrl("CustomColorPickerDialog.qml"), {},
//                             {fitContent: true, ownBackground: true, heightFraction: 1})
FocusScope {
    id: sheet

    readonly property CustomSchemeDraft draft: CustomSchemeDraft {}
    readonly property bool dark: ThemeService.isDarkMode

    // Opens the picker on row 0 (primary), 1 or 2; its "确定" hands the colour to the draft.
    function pick(row) {
        const colors = [draft.primary, draft.secondary, draft.tertiary]
        Navigator.showDialog(Qt.resolvedUrl("SimpleColorPickerDialog.qml"),
                             { initialColor: colors[row], receiver: draft, row: row }, { ownBackground: true })
    }

    objectName: "customColorPickerSheet"
    implicitWidth: Ui.dp(520)
    implicitHeight: content.implicitHeight + Ui.dp(56)

    Component.onCompleted: Qt.callLater(() => {
        const first = rows ? rows.itemAt(0) : null
        if (first)
            first.swatch.forceActiveFocus(Qt.TabFocusReason)
    })

    Rectangle {
        anchors.fill: parent
        radius: Ui.dp(20)
        color: DesignTokens.tones.card
        Rectangle {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: Ui.dp(20)
            color: parent.color
        }
    }
    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        y: Ui.dp(10)
        width: Ui.dp(36); height: Ui.dp(4); radius: Ui.dp(2)
        color: DesignTokens.tones.handle
    }

    ColumnLayout {
        id: content
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: Ui.dp(20); topMargin: Ui.dp(28) }
        spacing: Ui.dp(16)

        ColorPickerHeader {
            Layout.fillWidth: true
            icon: "palette"
            title: "自定义主题配色"
            closeObjectName: "customColorClose"
        }

        Repeater {
            id: rows
            model: ["主色调", "次色调", "第三色调"]

            RowLayout {
                id: row
                required property string modelData
                required property int index
                readonly property color shade: index === 0 ? sheet.draft.primary
                                             : index === 1 ? sheet.draft.secondary : sheet.draft.tertiary
                readonly property alias swatch: swatch

                Layout.fillWidth: true
                spacing: Ui.dp(12)

                Text {
                    Layout.preferredWidth: Ui.dp(72)
                    text: row.modelData
                    color: AppColor.themeTextColor
                    font.pixelSize: Ui.sp(15)
                    font.bold: true
                }
                TapArea {
                    id: swatch
                    objectName: "customColorRow-" + row.index
                    Layout.fillWidth: true
                    implicitHeight: Ui.dp(48)
                    ringRadius: Ui.dp(12)
                    Accessible.name: row.modelData
                    onTapped: sheet.pick(row.index)

                    Rectangle {
                        anchors.fill: parent
                        radius: Ui.dp(12)
                        color: row.shade
                        border.width: 1
                        border.color: AppColor.themeBorderColor
                    }
                    Text {
                        objectName: "customColorHex-" + row.index
                        anchors.centerIn: parent
                        text: sheet.draft.hexTextOf(row.shade)
                        color: DesignTokens.readable("white", row.shade, 4.5)
                        font.family: "monospace"
                        font.pixelSize: Ui.sp(15)
                    }
                }
            }
        }

        Column {
            Layout.fillWidth: true
            spacing: Ui.dp(8)

            Text {
                text: "预览效果"
                color: AppColor.themeSecondaryTextColor
                font.pixelSize: Ui.sp(14)
            }
            Row {
                id: preview
                objectName: "customColorPreview"
                width: parent.width
                spacing: Ui.dp(8)

                Repeater {
                    model: ["主色调", "次色调", "第三色"]

                    Rectangle {
                        id: box
                        required property string modelData
                        required property int index
                        readonly property color shade: index === 0 ? sheet.draft.primary
                                                     : index === 1 ? sheet.draft.secondary : sheet.draft.tertiary
                        width: (preview.width - 2 * preview.spacing) / 3
                        height: Ui.dp(64)
                        radius: Ui.dp(12)
                        color: shade

                        Text {
                            anchors.centerIn: parent
                            text: box.modelData
                            color: DesignTokens.readable("white", box.shade, 4.5)
                            font.pixelSize: Ui.sp(13)
                            font.bold: true
                        }
                    }
                }
            }
        }

        ColorPickerButtons {
            id: buttons
            Layout.fillWidth: true
            answer: "应用配色"
            fill: sheet.draft.primary
            cancelObjectName: "customColorCancel"
            answerObjectName: "customColorApply"
            onAnswered: {
                sheet.draft.apply()
                Navigator.back()
            }
        }
    }
}
