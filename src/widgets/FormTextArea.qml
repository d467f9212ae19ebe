import QtQuick
import QtQuick.Controls

// A text area in a form: Tab and Shift+Tab leave it, as they leave every
// other field, instead of typing a tab character (one can still be pasted).
TextArea {
    id: area

    Keys.onTabPressed: event => {
        event.accepted = true
        area.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
    }
    Keys.onBacktabPressed: event => {
        event.accepted = true
        area.nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)
    }
}
