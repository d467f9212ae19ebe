import QtQuick
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.BookResources

// The "详细信息" card: the description when there is one (whole), the file type and the upload date.
Rectangle {
    id: section

    required property var resource

    objectName: "bookResourceDetailSection"
    implicitHeight: column.implicitHeight + Ui.dp(40)
    radius: Ui.dp(16)
    color: DesignTokens.tones.card

    Column {
        id: column
        x: Ui.dp(20)
        y: Ui.dp(20)
        width: parent.width - Ui.dp(40)
        spacing: Ui.dp(16)

        Row {
            spacing: Ui.dp(8)
            Rectangle {
                width: Ui.dp(32)
                height: width
                radius: Ui.dp(8)
                color: DesignTokens.withOpacity(DesignTokens.primary, 0.12)
                MaterialIcon { anchors.centerIn: parent; name: "info"; size: Ui.dp(18); color: DesignTokens.primary }
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "详细信息"
                textFormat: Text.PlainText
                color: DesignTokens.tones.textHeading
                font.pixelSize: Ui.sp(18)
                font.bold: true
            }
        }
        Repeater {
            model: [
                { icon: "description", label: "简介", value: section.resource.description, wrap: true },
                { icon: "insert_drive_file", label: "文件类型", value: section.resource.fileType.toUpperCase(), wrap: false },
                { icon: "schedule", label: "上传时间", value: BookResourceViews.uploadDate(section.resource.createdAt), wrap: false }
            ]
            delegate: Row {
                required property var modelData
                visible: modelData.value !== ""
                width: column.width
                spacing: Ui.dp(12)
                Rectangle {
                    width: Ui.dp(32)
                    height: width
                    radius: Ui.dp(8)
                    color: DesignTokens.tones.chip
                    MaterialIcon { anchors.centerIn: parent; name: modelData.icon; size: Ui.dp(18); color: DesignTokens.tones.textMuted }
                }
                Column {
                    width: parent.width - Ui.dp(44)
                    spacing: Ui.dp(2)
                    Text {
                        text: modelData.label
                        textFormat: Text.PlainText
                        color: DesignTokens.tones.textMuted
                        font.pixelSize: Ui.sp(13)
                    }
                    Text {
                        width: parent.width
                        text: modelData.value
                        textFormat: Text.PlainText
                        wrapMode: modelData.wrap ? Text.Wrap : Text.NoWrap
                        elide: modelData.wrap ? Text.ElideNone : Text.ElideRight
                        lineHeight: 1.4
                        color: DesignTokens.tones.text
                        font.pixelSize: Ui.sp(15)
                        font.weight: Font.DemiBold
                    }
                }
            }
        }
    }
}
