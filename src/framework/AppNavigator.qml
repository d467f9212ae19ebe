import QtQuick
import QtQuick.Controls
import Queyan.Framework

// The one navigator of the program. Navigation (C++) decides what it shows and
// calls the functions below; pages never push onto it directly.
StackView {
    id: view
    objectName: "appNavigator"

    // The page on top has the keyboard: its keys (scrolling, Tab from its
    // first control) work without a click first.
    focus: true
    onCurrentItemChanged: if (currentItem) currentItem.focus = true

    // The style's own transitions, for routes that bring none of their own.
    property Transition stylePushEnter
    property Transition stylePushExit
    property Transition stylePopEnter
    property Transition stylePopExit

    readonly property Transition fadeEnter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 220; easing.type: Easing.OutCubic }
    }
    readonly property Transition fadeExit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 220; easing.type: Easing.InCubic }
    }
    readonly property Transition slideLeftEnter: Transition {
        XAnimator { from: view.width; to: 0; duration: 300; easing.type: Easing.OutCubic }
    }
    readonly property Transition slideLeftExit: Transition {
        XAnimator { from: 0; to: -view.width * 0.3; duration: 300; easing.type: Easing.OutCubic }
    }
    readonly property Transition slideRightEnter: Transition {
        XAnimator { from: -view.width * 0.3; to: 0; duration: 300; easing.type: Easing.OutCubic }
    }
    readonly property Transition slideRightExit: Transition {
        XAnimator { from: 0; to: view.width; duration: 300; easing.type: Easing.OutCubic }
    }
    readonly property Transition slideUpEnter: Transition {
        YAnimator { from: view.height; to: 0; duration: 300; easing.type: Easing.OutCubic }
    }
    readonly property Transition slideDownExit: Transition {
        YAnimator { from: 0; to: view.height; duration: 300; easing.type: Easing.InCubic }
    }
    readonly property Transition stay: Transition {}
    // The page beneath stays in view while the new one slides over it.
    readonly property Transition fromRightEnter: Transition {
        XAnimator { from: view.width; to: 0; duration: 350; easing.type: Easing.OutCubic }
    }
    readonly property Transition fromRightExit: Transition {
        XAnimator { from: 0; to: view.width; duration: 350; easing.type: Easing.InCubic }
    }
    readonly property Transition holdBeneath: Transition {
        PauseAnimation { duration: 350 }
    }

    function operation(kind, animated) {
        return kind === PageTransition.None || !Navigator.animated ? StackView.Immediate : animated
    }

    function prepare(kind, popping) {
        let enter, exit
        switch (kind) {
        case PageTransition.Fade:
            enter = fadeEnter; exit = fadeExit; break
        case PageTransition.SlideLeft:
            enter = popping ? slideRightEnter : slideLeftEnter
            exit = popping ? slideRightExit : slideLeftExit
            break
        case PageTransition.SlideUp:
            enter = popping ? stay : slideUpEnter
            exit = popping ? slideDownExit : stay
            break
        case PageTransition.SlideFromRight:
            enter = popping ? holdBeneath : fromRightEnter
            exit = popping ? fromRightExit : holdBeneath
            break
        default:
            enter = popping ? stylePopEnter : stylePushEnter
            exit = popping ? stylePopExit : stylePushExit
        }
        if (popping) {
            view.popEnter = enter
            view.popExit = exit
        } else {
            view.pushEnter = enter
            view.pushExit = exit
        }
    }

    function pushPage(item, kind) {
        prepare(kind, false)
        view.push(item, {}, operation(kind, StackView.PushTransition))
    }

    function replaceTop(item, kind) {
        view.replace(view.currentItem, item, {}, operation(kind, StackView.ReplaceTransition))
    }

    function replaceAll(item, kind) {
        view.replace(null, item, {}, operation(kind, StackView.ReplaceTransition))
    }

    function popTop(item, kind) {
        prepare(kind, true)
        view.pop(operation(kind, StackView.PopTransition))
    }

    Component.onCompleted: {
        stylePushEnter = pushEnter
        stylePushExit = pushExit
        stylePopEnter = popEnter
        stylePopExit = popExit
        Navigator.attach(view)
    }
}
