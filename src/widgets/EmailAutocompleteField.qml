import QtQuick
import QtQuick.Controls
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets

// The e-mail input of the account forms: while the user types it offers
// whole addresses in a list floating 4 below the field. It has no border:
// each form puts it in a box of its own. The form owns the text.
// Keys: Down and Up walk the list, Enter takes the marked address (and moves
// on to the next field), Esc closes the list; Enter without a marked address
// is `submitted`.
TextField {
    id: field

    property alias domains: state.domains
    property alias hintText: field.placeholderText
    readonly property alias suggestions: state.suggestions
    readonly property bool listShown: state.listShown && field.visible
    readonly property bool dark: ThemeService.isDarkMode
    readonly property color accent: DesignTokens.iconOn(FixedColors.violet48, dark)
    // Esc closes the open list rather than leaving the page.
    readonly property bool takesEscape: listShown
    // Rows the floating list shows at most.
    readonly property int visibleRows: 8

    // A suggestion was chosen (the text already holds it).
    signal suggestionChosen(string address)
    // Enter with no address marked in the list.
    signal submitted()

    function choose(address) {
        field.text = address
        field.cursorPosition = address.length
        state.close()
        field.focus = false
        suggestionChosen(address)
    }
    function chooseByKey(address) {
        const next = field.nextItemInFocusChain(true)
        choose(address)
        if (next && next !== field)
            next.forceActiveFocus(Qt.TabFocusReason)
    }

    Keys.onPressed: event => {
        if (!field.listShown)
            return
        const rows = list.count
        switch (event.key) {
        case Qt.Key_Down:
            list.currentIndex = Math.min(rows - 1, list.currentIndex + 1)
            break
        case Qt.Key_Up:
            list.currentIndex = Math.max(-1, list.currentIndex - 1)
            break
        case Qt.Key_Escape:
            state.close()
            break
        case Qt.Key_Return:
        case Qt.Key_Enter:
            if (list.currentIndex < 0)
                return
            field.chooseByKey(state.suggestions[list.currentIndex])
            break
        default:
            return
        }
        event.accepted = true
    }
    onAccepted: submitted()

    inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
    selectByMouse: true
    font.pixelSize: Ui.dp(15)
    color: AppColor.themeTextColor
    placeholderTextColor: DesignTokens.tones.placeholder
    leftPadding: Ui.dp(16)
    rightPadding: Ui.dp(16)
    topPadding: Ui.dp(14)
    bottomPadding: Ui.dp(14)
    background: Item {}

    onTextChanged: {
        list.currentIndex = -1
        state.textChanged(text, activeFocus)
    }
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
                color: AppColor.themeCardColor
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
            currentIndex: -1
            highlightFollowsCurrentItem: false
            // A new list marks no row: Enter then submits the form.
            onModelChanged: currentIndex = -1

            delegate: ItemDelegate {
                id: row

                required property string modelData
                required property int index

                objectName: "emailSuggestion_" + index
                width: ListView.view.width
                height: Ui.dp(44)
                focusPolicy: Qt.NoFocus
                readonly property bool marked: ListView.isCurrentItem
                background: Rectangle {
                    color: row.pressed || row.marked ? DesignTokens.withOpacity(field.accent, 0.08)
                                       : row.hovered ? DesignTokens.withOpacity(field.accent, 0.04) : "transparent"
                    border.width: row.marked ? 2 : 0
                    border.color: DesignTokens.themeColor
                    radius: Ui.dp(6)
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
                        textFormat: Text.PlainText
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
