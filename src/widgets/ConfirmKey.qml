import QtQuick

// Enter (or Return) as the view's main button, unless a Tab stop has the
// keyboard focus: a focused button or field takes its own Enter.
//   ConfirmKey { enabled: picked; onConfirmed: submit() }
Item {
    id: key

    signal confirmed()

    readonly property Item focused: Window.activeFocusItem

    Shortcut {
        sequences: ["Return", "Enter"]
        enabled: key.enabled && !(key.focused && key.focused.activeFocusOnTab)
        onActivated: key.confirmed()
    }
}
