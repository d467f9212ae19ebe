import QtQuick
import QtQuick.Controls
import Queyan.Design
import Queyan.Widgets

// The one search input: a rounded field with a magnifier, a hint and up to
// three action buttons, which grows a little and glows while it has the focus.
// The owner does the searching; the bar reports what the user typed.
//
//   UnifiedSearchBar {
//       initialText: controller.keyword
//       hintText: "搜索..."
//       onChanged: text => controller.setKeyword(text)
//       onSearch: controller.search()
//   }
Item {
    id: bar

    // The owner's query; a new value different from the field replaces the text.
    property string initialText
    property string hintText
    property bool showClearButton: true
    property bool showSearchButton: false
    property bool showRefreshButton: false
    property real horizontalMargin: Ui.dp(20)
    property real verticalMargin: Ui.dp(12)
    property real barHeight: Ui.dp(56)
    // Edit filters applied in order to what the user types: objects with
    // `apply(field)`, which set the field's text and cursor themselves
    // (`DictionaryInputFormatter`, `WordbookInputFormatter`), so the caret
    // stays where the user typed.
    property list<QtObject> inputFormatters

    readonly property alias text: field.text
    readonly property alias inputFocused: field.activeFocus
    readonly property bool dark: ThemeService.isDarkMode
    readonly property color primary: ThemeService.primaryColor
    // 0 → 1 over 200 ms as the field gains the focus, back as it loses it.
    property real focusProgress: field.activeFocus ? 1 : 0
    Behavior on focusProgress {
        NumberAnimation { duration: 200; easing.type: Easing.InOutQuad }
    }

    // The text as the user has it, never while an input method composes.
    signal changed(string text)
    signal search()
    signal clear()
    signal refresh()

    function submit() {
        bar.forward(field.text)
        field.focus = false
        bar.search()
    }

    // Puts the keyboard in the field (a page whose first act is typing).
    function focusInput() {
        field.forceActiveFocus()
    }

    function clearText() {
        field.clear()
        bar.clear()
        bar.forward("")
    }

    // What the user typed, once no composition is in progress.
    function forwardTyped() {
        if (field.preeditText === "" && field.text !== lastForwarded)
            forward(field.text)
    }

    function forward(text) {
        lastForwarded = text
        bar.changed(text)
    }

    property string lastForwarded: initialText
    property string previousInitialText: initialText

    objectName: "unifiedSearchBar"
    implicitWidth: Ui.dp(320) + 2 * horizontalMargin
    implicitHeight: barHeight + 2 * verticalMargin

    Component.onCompleted: field.text = initialText

    onInitialTextChanged: {
        const previous = previousInitialText
        previousInitialText = initialText
        if (initialText === previous || initialText === field.text)
            return
        const start = field.selectionStart
        const end = field.selectionEnd
        field.text = initialText
        lastForwarded = initialText
        if (field.activeFocus)
            field.select(Math.min(start, initialText.length), Math.min(end, initialText.length))
        else
            field.cursorPosition = initialText.length
    }

    Item {
        id: face
        x: bar.horizontalMargin
        y: bar.verticalMargin
        width: bar.width - 2 * bar.horizontalMargin
        height: bar.barHeight
        scale: 1 + 0.02 * bar.focusProgress

        BoxShadow {
            anchors.fill: parent
            anchors.margins: -margin
            radius: Ui.dp(20)
            blurRadius: Ui.dp(16)
            offsetY: Ui.dp(4)
            color: DesignTokens.withOpacity(FixedColors.black, bar.dark ? 0.15 : 0.08)
        }
        BoxShadow {
            objectName: "searchGlow"
            anchors.fill: parent
            anchors.margins: -margin
            visible: bar.focusProgress > 0
            radius: Ui.dp(20)
            blurRadius: Ui.dp(20)
            offsetY: Ui.dp(6)
            color: DesignTokens.withOpacity(bar.primary, 0.2 * bar.focusProgress)
        }
        BoxShadow {
            anchors.fill: parent
            anchors.margins: -margin
            radius: Ui.dp(20)
            blurRadius: Ui.dp(8)
            offsetY: -Ui.dp(2)
            color: DesignTokens.tones.glassFill
        }

        Rectangle {
            anchors.fill: parent
            radius: Ui.dp(20)
            border.width: field.activeFocus ? Ui.dp(2) : Ui.dp(1)
            border.color: field.activeFocus ? DesignTokens.withOpacity(bar.primary, 0.3)
                                            : DesignTokens.withOpacity(DesignTokens.tones.idle, bar.dark ? 0.1 : 0.2)
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop {
                    position: 0
                    color: DesignTokens.withOpacity(DesignTokens.tones.card, 0.95)
                }
                GradientStop {
                    position: 1
                    color: DesignTokens.withOpacity(DesignTokens.tones.card, 0.9)
                }
            }
        }

        Row {
            anchors.fill: parent

            Item {
                width: Ui.dp(22) + 2 * Ui.dp(16)
                height: parent.height
                MaterialIcon {
                    anchors.centerIn: parent
                    name: "search"
                    size: 22
                    color: field.activeFocus ? bar.primary : DesignTokens.tones.hint
                    Behavior on color {
                        ColorAnimation { duration: 200 }
                    }
                }
            }

            TextField {
                id: field
                objectName: "searchField"
                width: parent.width - x - actions.width
                height: parent.height
                placeholderText: bar.hintText
                placeholderTextColor: DesignTokens.tones.placeholder
                color: DesignTokens.tones.text
                font.pixelSize: Ui.sp(16)
                font.weight: Font.Medium
                topPadding: Ui.dp(16)
                bottomPadding: Ui.dp(16)
                leftPadding: 0
                rightPadding: Ui.dp(8)
                verticalAlignment: TextInput.AlignVCenter
                inputMethodHints: Qt.ImhNoPredictiveText
                selectByMouse: true
                background: null

                onTextEdited: {
                    for (let i = 0; i < bar.inputFormatters.length; ++i)
                        bar.inputFormatters[i].apply(field)
                    bar.forwardTyped()
                }
                // The composed characters arrive as one committed edit.
                onPreeditTextChanged: bar.forwardTyped()
                onAccepted: bar.submit()
            }

            Row {
                id: actions
                height: parent.height

                SearchActionButton {
                    objectName: "searchClearButton"
                    visible: bar.showClearButton && field.text !== ""
                    icon: "clear"
                    tint: FixedColors.grey49
                    onTapped: bar.clearText()
                }
                SearchActionButton {
                    objectName: "searchSubmitButton"
                    visible: bar.showSearchButton
                    icon: "search"
                    tint: bar.primary
                    filled: true
                    onTapped: bar.submit()
                }
                SearchActionButton {
                    objectName: "searchRefreshButton"
                    visible: bar.showRefreshButton
                    icon: "refresh"
                    tint: bar.primary
                    onTapped: bar.refresh()
                }
            }
        }
    }

    component SearchActionButton: Item {
        id: button

        property string icon
        property color tint
        property bool filled: false

        signal tapped()

        width: Ui.dp(18) + 2 * Ui.dp(10) + Ui.dp(8)
        height: parent.height

        Rectangle {
            id: buttonFace
            anchors.verticalCenter: parent.verticalCenter
            width: Ui.dp(18) + 2 * Ui.dp(10)
            height: width
            radius: Ui.dp(12)
            color: button.filled ? button.tint : DesignTokens.withOpacity(button.tint, tap.pressed ? 0.2 : 0.1)
            border.width: button.filled ? 0 : Ui.dp(1)
            border.color: DesignTokens.withOpacity(button.tint, 0.3)
            Behavior on color {
                ColorAnimation { duration: 200 }
            }

            MaterialIcon {
                anchors.centerIn: parent
                name: button.icon
                size: 18
                color: button.filled ? "white" : button.tint
            }

            TapHandler {
                id: tap
                onTapped: button.tapped()
            }
        }
    }
}
