import QtQuick
import Queyan.Design

// One toast: a floating bar tinted by its kind that slides in from the top,
// stays for its time and slides out again; a horizontal swipe takes it away.
Item {
    id: toast

    property string title
    property string message
    property string kind: "info"
    property int durationMs: 3000

    readonly property var looks: ({
        // tint: the colour at 15 % opacity
        "success": { color: FixedColors.green64, tint: DesignTokens.withOpacity(FixedColors.green64, 0.15), dark: FixedColors.green35, icon: "\ue86c" },
        "error": { color: FixedColors.red56, tint: DesignTokens.withOpacity(FixedColors.red56, 0.15), dark: FixedColors.red40, icon: "\ue000" },
        "warning": { color: FixedColors.orange72, tint: DesignTokens.withOpacity(FixedColors.orange72, 0.15), dark: FixedColors.orange41, icon: "\ue002" },
        "info": { color: FixedColors.blue60, tint: DesignTokens.withOpacity(FixedColors.blue60, 0.15), dark: FixedColors.blue42, icon: "\ue88e" },
        "loading": { color: FixedColors.purple41, tint: DesignTokens.withOpacity(FixedColors.purple41, 0.15), dark: FixedColors.purple34, icon: "\ue88b" }
    })
    readonly property var look: looks[kind] !== undefined ? looks[kind] : looks["info"]
    property bool leaving: false

    objectName: "toastBar"
    width: parent ? parent.width : 0
    height: bar.height + 16
    clip: true

    // Shows `toast` ({title, message, kind, durationMs}) in place of what it
    // says, for its whole time; false once it is on its way out.
    function retell(toast) {
        if (leaving)
            return false
        title = toast.title
        message = toast.message
        kind = toast.kind
        durationMs = toast.durationMs
        stay.restart()
        return true
    }

    function leave() {
        if (leaving)
            return
        leaving = true
        slideOut.start()
    }

    Rectangle {
        id: bar
        x: 16 + swipe.dx
        y: -height - 8
        width: toast.width - 32
        height: row.implicitHeight + 32
        radius: 16
        objectName: "toastBase"
        // Opaque under the kind's tint: the text reads on any page, dark ones too.
        color: FixedColors.white

        Rectangle {
            objectName: "toastTint"
            anchors.fill: parent
            radius: parent.radius
            color: toast.look.tint
        }

        Row {
            id: row
            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; leftMargin: 20; rightMargin: 20 }
            spacing: 12

            Text {
                textFormat: Text.PlainText
                id: icon
                objectName: "toastIcon"
                anchors.verticalCenter: parent.verticalCenter
                text: toast.look.icon
                font.family: "Material Icons"
                font.pixelSize: 24
                color: toast.look.dark

                SequentialAnimation on scale {
                    loops: Animation.Infinite
                    NumberAnimation { from: 1; to: 1.15; duration: 600; easing.type: Easing.InOutSine }
                    NumberAnimation { from: 1.15; to: 1; duration: 600; easing.type: Easing.InOutSine }
                }
            }

            Column {
                width: row.width - icon.width - row.spacing
                spacing: 2

                Text {
                    objectName: "toastTitle"
                    width: parent.width
                    text: toast.title
                    textFormat: Text.PlainText
                    color: toast.look.dark
                    font.bold: true
                    font.pixelSize: Ui.sp(15)
                    elide: Text.ElideRight
                }
                Text {
                    objectName: "toastMessage"
                    width: parent.width
                    text: toast.message
                    textFormat: Text.PlainText
                    color: toast.look.dark
                    font.pixelSize: Ui.sp(14)
                    wrapMode: Text.Wrap
                    visible: text.length > 0
                }
            }
        }

        // Watches a horizontal swipe without taking the press: over the app
        // bar a click still reaches the button beneath.
        PointHandler {
            id: swipe
            property real dx: 0
            onTranslationChanged: if (active) dx = translation.x
            onActiveChanged: {
                if (active)
                    return
                if (Math.abs(dx) > bar.width / 3)
                    toast.destroy()
                dx = 0
            }
        }
    }

    NumberAnimation {
        id: slideIn
        target: bar
        property: "y"
        to: 8
        duration: 600
        easing.type: Easing.OutBack
        easing.overshoot: 1.2
    }

    SequentialAnimation {
        id: slideOut
        NumberAnimation {
            target: bar
            property: "y"
            to: -bar.height - 8
            duration: 600
            easing.type: Easing.InBack
            easing.overshoot: 1.2
        }
        ScriptAction { script: toast.destroy() }
    }

    Timer {
        id: stay
        interval: toast.durationMs
        running: true
        onTriggered: toast.leave()
    }

    Component.onCompleted: slideIn.start()
}
