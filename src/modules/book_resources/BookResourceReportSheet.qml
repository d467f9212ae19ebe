import QtQuick
import QtQuick.Controls
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.BookResources

// Reporting a resource: one reason (tapping it again clears it), an
// optional description of at most 200 characters and "提交举报", disabled
// until a reason is chosen and while a report is on its way. An accepted
// report closes the sheet; any other outcome keeps what was entered.
FocusScope {
    id: sheet

    property bookResource resource

    objectName: "bookResourceReportSheet"
    implicitWidth: Ui.dp(560)
    implicitHeight: column.implicitHeight + Ui.dp(24)
    Component.onCompleted: reasons.forceActiveFocus()

    BookResourceReport {
        id: report
        resource: sheet.resource
        onAccepted: Navigator.back()
    }

    Rectangle {
        anchors.fill: parent
        radius: Ui.dp(24)
        color: DesignTokens.tones.sheet
        Rectangle {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: Ui.dp(24)
            color: parent.color
        }
    }

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight + Ui.dp(24)
        clip: true

        Column {
            id: column
            x: Ui.dp(24)
            y: Ui.dp(10)
            width: sheet.width - Ui.dp(48)
            spacing: Ui.dp(12)

            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: Ui.dp(40)
                height: Ui.dp(4)
                radius: 2
                color: DesignTokens.tones.idle
            }
            Row {
                spacing: Ui.dp(8)
                MaterialIcon { anchors.verticalCenter: parent.verticalCenter; name: "flag"; size: Ui.dp(22); color: DesignTokens.tones.errorText }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "举报资源"
                    textFormat: Text.PlainText
                    color: DesignTokens.tones.textHeading
                    font.pixelSize: Ui.sp(20)
                    font.bold: true
                }
            }
            Rectangle {
                width: parent.width
                height: titleRow.implicitHeight + Ui.dp(20)
                radius: Ui.dp(12)
                color: DesignTokens.tones.panel
                Row {
                    id: titleRow
                    x: Ui.dp(12)
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: Ui.dp(8)
                    MaterialIcon { name: "book"; size: Ui.dp(20); color: DesignTokens.readable(DesignTokens.primary, DesignTokens.tones.panel, 3) }
                    Text {
                        width: column.width - Ui.dp(52)
                        text: sheet.resource.title
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        color: DesignTokens.tones.text
                        font.pixelSize: Ui.sp(14)
                        font.weight: Font.DemiBold
                    }
                }
            }
            Text {
                topPadding: Ui.dp(12)
                text: "举报原因"
                textFormat: Text.PlainText
                color: DesignTokens.tones.textHeading
                font.pixelSize: Ui.sp(16)
                font.bold: true
            }
            Flow {
                id: reasons
                width: parent.width
                spacing: Ui.dp(8)
                Repeater {
                    model: report.reasons
                    delegate: AbstractButton {
                        id: chip
                        required property string modelData
                        readonly property bool chosen: report.selectedReason === modelData
                        objectName: "bookReportReason_" + modelData
                        focusPolicy: Qt.StrongFocus
                        implicitWidth: chipText.implicitWidth + Ui.dp(28)
                        implicitHeight: Ui.dp(36)
                        Accessible.name: modelData
                        onClicked: report.chooseReason(modelData)
                        background: Rectangle {
                            radius: height / 2
                            color: chip.chosen ? DesignTokens.withOpacity(DesignTokens.primary, 0.12) : DesignTokens.tones.chip
                            border.width: chip.chosen ? 1.5 : 0
                            border.color: DesignTokens.primary
                            FocusRing { cornerRadius: parent.radius }
                        }
                        contentItem: Text {
                            id: chipText
                            text: chip.modelData
                            textFormat: Text.PlainText
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            color: chip.chosen ? DesignTokens.readable(DesignTokens.primary, DesignTokens.tones.sheet, 4.5) : DesignTokens.tones.textMuted
                            font.bold: chip.chosen
                            font.pixelSize: Ui.sp(14)
                        }
                    }
                }
            }
            Text {
                topPadding: Ui.dp(8)
                text: "详细描述（选填）"
                textFormat: Text.PlainText
                color: DesignTokens.tones.textHeading
                font.pixelSize: Ui.sp(16)
                font.bold: true
            }
            FormTextArea {
                id: description
                objectName: "bookReportDescription"
                width: parent.width
                height: Ui.dp(110)
                placeholderText: "请详细说明举报原因..."
                wrapMode: TextEdit.Wrap
                textFormat: TextEdit.PlainText
                color: DesignTokens.tones.text
                placeholderTextColor: DesignTokens.tones.placeholder
                onTextChanged: {
                    if (text.length > report.descriptionLimit) {
                        text = text.slice(0, report.descriptionLimit)
                        cursorPosition = text.length
                    }
                    report.setDescription(text)
                }
                background: Rectangle {
                    radius: Ui.dp(12)
                    color: DesignTokens.tones.fieldFill
                    border.width: description.activeFocus ? 2 : 1
                    border.color: description.activeFocus ? DesignTokens.primary : DesignTokens.tones.fieldBorder
                }
            }
            Text {
                anchors.right: parent.right
                text: description.text.length + "/" + report.descriptionLimit
                textFormat: Text.PlainText
                color: DesignTokens.tones.textMuted
                font.pixelSize: Ui.sp(12)
            }
            AbstractButton {
                id: submit
                objectName: "bookReportSubmit"
                width: parent.width
                implicitHeight: Ui.dp(50)
                enabled: report.selectedReason !== "" && !report.isSubmitting
                focusPolicy: Qt.StrongFocus
                Accessible.name: "提交举报"
                onClicked: report.requestSubmit()
                background: Rectangle {
                    radius: Ui.dp(12)
                    color: submit.enabled ? DesignTokens.readable(DesignTokens.primary, "white", 4.5) : DesignTokens.tones.chip
                    FocusRing { cornerRadius: parent.radius }
                }
                contentItem: Item {
                    Text {
                        anchors.centerIn: parent
                        visible: !report.isSubmitting
                        text: "提交举报"
                        textFormat: Text.PlainText
                        // Greyed, yet still read as what it will do.
                        color: submit.enabled ? "white" : DesignTokens.tones.textMuted
                        font.pixelSize: Ui.sp(16)
                        font.bold: true
                    }
                    LoadingAnimation {
                        anchors.centerIn: parent
                        visible: report.isSubmitting
                        size: LoadingSize.Small
                        color: "white"
                    }
                }
            }
        }
    }
}
