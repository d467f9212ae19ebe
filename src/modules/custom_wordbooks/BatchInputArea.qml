import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Wordbook
import Queyan.CustomWordbooks

// The batch input of the word search page: up to 50 words, one a line, in
// the controller's batch text (kept while the results page is open); the
// button checks the lines and opens the results page for the book.
ColumnLayout {
    id: area

    required property CustomWordbookController controller
    required property customWordbookRow wordbook
    property bool isTablet: false

    readonly property bool dark: ThemeService.isDarkMode
    readonly property real gap: Ui.dp(isTablet ? 16 : 12)

    spacing: gap

    WordSearchFlows { id: flows }

    component Notice: Rectangle {
        id: notice
        property string icon: "info_outline"
        property string label
        property color tone
        Layout.fillWidth: true
        implicitHeight: noticeRow.implicitHeight + Ui.dp(20)
        radius: Ui.dp(10)
        color: DesignTokens.withOpacity(tone, 0.1)
        border.width: 1
        border.color: DesignTokens.withOpacity(tone, 0.3)
        RowLayout {
            id: noticeRow
            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: Ui.dp(12) }
            spacing: Ui.dp(8)
            MaterialIcon { Layout.alignment: Qt.AlignTop; name: notice.icon; size: 18; color: DesignTokens.iconOn(notice.tone, area.dark) }
            Text {
                Layout.fillWidth: true
                text: notice.label
                textFormat: Text.PlainText
                color: DesignTokens.textOn(notice.tone, area.dark)
                font.pixelSize: Ui.sp(area.isTablet ? 14 : 13)
                wrapMode: Text.Wrap
            }
        }
    }

    Notice {
        objectName: "batchInstruction"
        label: "支持批量输入：每行一个单词，支持俄语和中文"
        tone: DesignTokens.primary
    }

    ScrollView {
        id: inputScroll
        Layout.fillWidth: true
        Layout.preferredHeight: Math.min(Ui.dp(150), Math.max(Ui.dp(100), batchField.implicitHeight))
        clip: true
        FormTextArea {
            id: batchField
            objectName: "batchInputField"
            placeholderText: "推荐输入俄语单词，每行一个（最多50个）：\nпривет\nспасибо"
            placeholderTextColor: DesignTokens.tones.placeholder
            color: AppColor.themeTextColor
            wrapMode: TextEdit.Wrap
            textFormat: TextEdit.PlainText
            font.pixelSize: Ui.sp(15)
            text: area.controller ? area.controller.batchInput : ""
            onTextChanged: if (area.controller && area.controller.batchInput !== text) area.controller.batchInput = text
            KeyNavigation.priority: KeyNavigation.BeforeItem
            KeyNavigation.tab: searchButton
            background: Rectangle {
                radius: Ui.dp(12)
                color: DesignTokens.tones.fieldFill
                border.width: batchField.activeFocus ? 2 : 1
                border.color: batchField.activeFocus ? DesignTokens.primary : AppColor.themeBorderColor
            }
        }
    }

    Notice {
        objectName: "batchLimitHint"
        label: "单次最多支持 50 个单词，超过将自动处理前 50 个"
        tone: FixedColors.orange49
    }

    Button {
        id: searchButton
        objectName: "batchSearchButton"
        Layout.fillWidth: true
        Layout.preferredHeight: Ui.dp(area.isTablet ? 52 : 48)
        background: Rectangle { radius: Ui.dp(12); color: DesignTokens.primary }
        contentItem: Item {
            implicitHeight: buttonRow.implicitHeight
            Row {
                id: buttonRow
                anchors.centerIn: parent
                spacing: Ui.dp(8)
                MaterialIcon { anchors.verticalCenter: parent.verticalCenter; name: "search"; size: 20; color: "white" }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "批量搜索"
                    textFormat: Text.PlainText
                    color: "white"
                    font.pixelSize: Ui.sp(15)
                    font.bold: true
                }
            }
        }
        onClicked: flows.startBatchSearch(area.wordbook)
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
        FocusRing { shown: parent.visualFocus; cornerRadius: Ui.dp(12) }
    }
}
