import QtQuick
import Queyan.Design
import Queyan.Domain.Statistics
import Queyan.Widgets
import Queyan.Statistics

// One row of the stage or time-slot distribution: the name, a thin bar
// filled to `percentage` (0 to 100 %, held to the bar) in the row's colour,
// and the words with the share at the right.
Item {
    id: row

    required property string name
    required property int nameLines
    required property real nameWidth
    required property real wordCount
    required property real percentage
    required property color tone

    readonly property bool dark: ThemeService.isDarkMode
    readonly property real fill: StatisticsViews.barFill(percentage)

    implicitHeight: Math.max(nameText.implicitHeight, figures.implicitHeight)

    Text {
        id: nameText
        objectName: "shareRowName"
        anchors.verticalCenter: parent.verticalCenter
        width: row.nameWidth
        text: row.name
        textFormat: Text.PlainText
        color: AppColor.themeSecondaryTextColor
        font.pixelSize: Ui.sp(13)
        wrapMode: row.nameLines > 1 ? Text.Wrap : Text.NoWrap
        maximumLineCount: row.nameLines
        elide: Text.ElideRight
    }

    Rectangle {
        id: track
        anchors.left: nameText.right
        anchors.leftMargin: Ui.dp(10)
        anchors.right: figures.left
        anchors.rightMargin: Ui.dp(10)
        anchors.verticalCenter: parent.verticalCenter
        height: Ui.dp(8)
        radius: height / 2
        color: DesignTokens.withOpacity(AppColor.themeSecondaryTextColor, 0.15)

        Rectangle {
            objectName: "shareRowFill"
            width: track.width * row.fill
            height: parent.height
            radius: parent.radius
            visible: width > 0
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: row.tone }
                GradientStop { position: 1; color: DesignTokens.withOpacity(row.tone, 0.7) }
            }
        }
    }

    Column {
        id: figures
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(words.implicitWidth, share.implicitWidth)
        Text {
            id: words
            anchors.right: parent.right
            text: row.wordCount + "词"
            textFormat: Text.PlainText
            color: AppColor.themeTextColor
            font.pixelSize: Ui.sp(13)
            font.bold: true
        }
        Text {
            id: share
            anchors.right: parent.right
            text: row.percentage.toFixed(1) + "%"
            textFormat: Text.PlainText
            color: StatisticsViews.readableOn(row.tone, row.dark)
            font.pixelSize: Ui.sp(12)
        }
    }
}
