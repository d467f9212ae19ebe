import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets
import Queyan.Favorites

// The detail pane of the two-pane layout: the chosen word, or a hint.
Item {
    id: pane

    property FavoriteWordsController controller
    property var word
    readonly property bool hasWord: word !== undefined && word !== null

    signal play(var word)
    signal lookUp(var word)
    signal remove(var word)

    objectName: "favoriteWordDetail"

    ColumnLayout {
        objectName: "favoriteNoSelection"
        anchors.centerIn: parent
        visible: !pane.hasWord
        MaterialIcon { Layout.alignment: Qt.AlignHCenter; name: "touch_app"; size: 56; color: "grey" }
        Label { textFormat: Text.PlainText; text: "请选择一个单词查看详情"; color: AppColor.themeSecondaryTextColor; font.pixelSize: Ui.sp(15) }
    }

    Flickable {
        anchors.fill: parent
        visible: pane.hasWord
        contentHeight: column.implicitHeight + Ui.dp(48)
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            x: Ui.dp(24); y: Ui.dp(24)
            width: pane.width - Ui.dp(48)
            spacing: Ui.dp(16)

            RowLayout {
                Layout.fillWidth: true
                spacing: Ui.dp(16)
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Ui.dp(6)
                    Label {
                        textFormat: Text.PlainText
                        objectName: "favoriteDetailTitle"
                        Layout.fillWidth: true
                        text: pane.hasWord ? pane.word.wordText : ""
                        color: AppColor.themeTextColor
                        font.pixelSize: Ui.sp(32)
                        font.bold: true
                        wrapMode: Text.Wrap
                    }
                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: pane.hasWord ? pane.word.translation : ""
                        color: AppColor.themeSecondaryTextColor
                        font.pixelSize: Ui.sp(20)
                        wrapMode: Text.Wrap
                    }
                    Label {
                        textFormat: Text.PlainText
                        visible: text.length > 0
                        text: pane.hasWord ? pane.word.pronunciation : ""
                        color: AppColor.themeSecondaryTextColor
                        font.pixelSize: Ui.sp(15)
                        font.italic: true
                    }
                }
                AudioPlayButton {
                    size: Ui.dp(56)
                    onTapped: pane.play(pane.word)
                }
            }

            FavoriteInfoCard {
                Layout.fillWidth: true
                heading: "基本信息"
                rows: !pane.hasWord || !pane.controller ? [] : [
                    { icon: "category", label: "词性", value: pane.word.partOfSpeech },
                    { icon: "schedule", label: "收藏时间", value: pane.controller.formatDateTime(pane.word.createdAt) },
                    { icon: "source", label: "来源", value: pane.controller.sourceLabel(pane.word.wordType) }
                ].filter(r => r.value.length > 0)
            }
            FavoriteInfoCard {
                Layout.fillWidth: true
                visible: pane.hasWord && pane.word.categoryName.length > 0
                heading: "所属分类"
                text: pane.hasWord ? pane.word.categoryName : ""
            }
            FavoriteInfoCard {
                Layout.fillWidth: true
                visible: pane.hasWord && pane.word.notes.length > 0
                heading: "备注"
                text: pane.hasWord ? pane.word.notes : ""
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: Ui.dp(12)
                Button {
                    objectName: "favoriteDetailLookUp"
                    Layout.fillWidth: true
                    highlighted: true
                    text: "查看词典"
                    onClicked: pane.lookUp(pane.word)
                }
                Button {
                    objectName: "favoriteDetailRemove"
                    Layout.fillWidth: true
                    flat: true
                    text: "取消收藏"
                    palette.buttonText: FixedColors.red56
                    onClicked: pane.remove(pane.word)
                }
            }
        }
    }
}
