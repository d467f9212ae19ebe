import QtQuick
import QtQuick.Controls
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets

// The e-mail input of the account forms: while the user types it offers
// whole addresses in a list floating 4 below the field. It has no border:
// each form puts it in a box of its own. The form owns the text.
TextField {
    id: field

    property alias domains: state.domains
    property alias hintText: field.placeholderText
    readonly property alias suggestions: state.suggestions
    readonly property bool listShown: state.listShown && field.visible
    readonly property bool dark: ThemeService.isDarkMode
    readonly property color accent: "#6C5CE7"
    // Rows the floating list shows at most.
    readonly property int visibleRows: 8

    // A suggestion was chosen (the text already holds it).
    signal suggestionChosen(string address)

    function choose(address) {
        field.text = address
        field.cursorPosition = address.length
        state.close()
        field.focus = false
        suggestionChosen(address)
    }

    inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
    selectByMouse: true
    font.pixelSize: Ui.dp(15)
    color: AppColor.themeTextColor
    placeholderTextColor: DesignTokens.withOpacity(AppColor.themeSecondaryTextColor, 0.5)
    leftPadding: Ui.dp(16)
    rightPadding: Ui.dp(16)
    topPadding: Ui.dp(14)
    bottomPadding: Ui.dp(14)
    background: Item {}

    onTextChanged: state.textChanged(text, activeFocus)
    onActiveFocusChanged: state.focusChanged(activeFocus)
    onVisibleChanged: state.setOnScreen(visible)

    EmailAutocomplete {
        id: state
    }

    Popup {
        id: floating

        objectName: "emailSuggestionList"
        parent: field
        y: field.height + Ui.dp(4)
        width: field.width > 0 ? field.width : 0
        height: Math.min(Ui.dp(240), list.contentHeight + Ui.dp(8))
        padding: 0
        focus: false
        modal: false
        closePolicy: Popup.NoAutoClose
        visible: field.listShown

        background: Item {
            BoxShadow {
                anchors.fill: parent
                radius: Ui.dp(12)
                blurRadius: Ui.dp(16)
                offsetY: Ui.dp(4)
                color: Qt.rgba(0, 0, 0, 0.08)
            }
            Rectangle {
                anchors.fill: parent
                radius: Ui.dp(12)
                color: field.dark ? AppColor.themeCardColor : "white"
                border.width: 1
                border.color: DesignTokens.withOpacity(AppColor.themeBorderColor, 0.3)
            }
        }

        contentItem: ListView {
            id: list

            clip: true
            topMargin: Ui.dp(4)
            bottomMargin: Ui.dp(4)
            boundsBehavior: Flickable.StopAtBounds
            model: state.suggestions.slice(0, field.visibleRows)

            delegate: ItemDelegate {
                id: row

                required property string modelData
                required property int index

                objectName: "emailSuggestion_" + index
                width: ListView.view.width
                height: Ui.dp(44)
                focusPolicy: Qt.NoFocus
                background: Rectangle {
                    color: row.pressed ? DesignTokens.withOpacity(field.accent, 0.08)
                                       : row.hovered ? DesignTokens.withOpacity(field.accent, 0.04) : "transparent"
                }
                contentItem: Row {
                    spacing: Ui.dp(12)
                    leftPadding: Ui.dp(16)

                    MaterialIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "alternate_email"
                        size: Ui.dp(18)
                        color: field.accent
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        width: row.width - Ui.dp(62)
                        text: row.modelData
                        color: AppColor.themeTextColor
                        font.pixelSize: Ui.dp(14)
                        font.weight: Font.Medium
                        font.letterSpacing: 0.2
                        elide: Text.ElideRight
                    }
                }
                onClicked: field.choose(row.modelData)

                Rectangle {
                    visible: row.index > 0
                    x: Ui.dp(48)
                    width: parent.width - Ui.dp(64)
                    height: 0.5
                    color: DesignTokens.withOpacity(AppColor.themeBorderColor, 0.2)
                }
            }
        }
    }
}
