import QtQuick
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets

// The hint under a course view's header: an information icon and one text.
Rectangle {
    id: box

    property string text

    implicitHeight: row.implicitHeight + Ui.dp(24)
    radius: Ui.dp(12)
    color: DesignTokens.tones.infoFill
    border.width: 1
    border.color: DesignTokens.tones.infoBorder

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: Ui.dp(12)
        spacing: Ui.dp(10)
        MaterialIcon {
            Layout.alignment: Qt.AlignTop
            name: "info"
            size: 20
            color: DesignTokens.readable(DesignTokens.primary, box.color, 3)
        }
        Text {
            Layout.fillWidth: true
            text: box.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            lineHeight: 1.4
            font.pixelSize: Ui.sp(14)
            color: DesignTokens.tones.text
        }
    }
}
