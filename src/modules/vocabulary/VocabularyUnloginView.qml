import QtQuick
import QtQuick.Controls
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets

// What the word-book tab shows while nobody is signed in: a smiling book and
// a card that leads to the sign-in page.
Flickable {
    id: view

    readonly property bool dark: ThemeService.isDarkMode
    readonly property color primary: DesignTokens.primary

    objectName: "vocabularyUnloginView"
    contentWidth: width
    contentHeight: column.implicitHeight + Ui.dp(80)
    boundsBehavior: Flickable.DragAndOvershootBounds
    flickableDirection: Flickable.VerticalFlick
    clip: true

    Column {
        id: column
        x: Ui.dp(24)
        y: Ui.dp(40) + Math.max(0, (view.height - implicitHeight - Ui.dp(80)) / 2)
        width: view.width - Ui.dp(48)
        spacing: Ui.dp(40)

        Canvas {
            id: picture
            objectName: "cuteBook"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Ui.dp(240)
            height: Ui.dp(240)
            property color primary: view.primary
            property bool dark: view.dark
            onPrimaryChanged: requestPaint()
            onDarkChanged: requestPaint()

            function rgba(c, a) { return Qt.rgba(c.r, c.g, c.b, a) }
            function bookPath(ctx, lift, shrink) {
                // Cover (shrink 0) or pages (shrink 1), in design units.
                const w = shrink ? 64 : 70, b = shrink ? 32 : 40, c = shrink ? 38 : 40
                const top = shrink ? -56 : -50, bottom = shrink ? 4 : 10, mid = shrink ? -28 : -20
                ctx.beginPath()
                ctx.moveTo(0, b + lift)
                ctx.quadraticCurveTo(-c, b + lift, -w, bottom + lift)
                ctx.lineTo(-w, top + lift)
                ctx.quadraticCurveTo(-c, mid + lift, 0, mid + lift)
                ctx.quadraticCurveTo(c, mid + lift, w, top + lift)
                ctx.lineTo(w, bottom + lift)
                ctx.quadraticCurveTo(c, b + lift, 0, b + lift)
                ctx.closePath()
            }
            function drawText(ctx, letter, x, y, size, color) {
                ctx.save()
                ctx.translate(x, y)
                ctx.rotate(x > 0 ? 0.2617993877991494 : -0.2617993877991494)
                ctx.font = "bold " + size + "px Roboto"
                ctx.fillStyle = color
                ctx.textAlign = "center"
                ctx.textBaseline = "middle"
                ctx.fillText(letter, 0, 0)
                ctx.restore()
            }
            function drawStar(ctx, x, y, r, alpha) {
                ctx.beginPath()
                for (let i = 0; i < 5; ++i) {
                    const a = (i * 144 - 90) * Math.PI / 180
                    const px = x + r * Math.cos(a), py = y + r * Math.sin(a)
                    if (i === 0) ctx.moveTo(px, py); else ctx.lineTo(px, py)
                }
                ctx.closePath()
                ctx.fillStyle = Qt.rgba(1, 0.757, 0.027, alpha)
                ctx.fill()
            }

            onPaint: {
                const ctx = getContext("2d")
                const W = width, H = height
                ctx.reset()
                ctx.fillStyle = rgba(primary, 0.08)
                ctx.beginPath(); ctx.arc(W / 2, H / 2, W / 2, 0, 2 * Math.PI); ctx.fill()
                ctx.fillStyle = rgba(primary, 0.12)
                ctx.beginPath(); ctx.arc(W / 2, H / 2, 0.7 * W / 2, 0, 2 * Math.PI); ctx.fill()
                ctx.save()
                ctx.translate(W / 2, H / 2)
                ctx.scale(W / 200, W / 200)
                bookPath(ctx, 8, 0); ctx.fillStyle = Qt.rgba(0, 0, 0, 0.15); ctx.fill()
                bookPath(ctx, 0, 0); ctx.fillStyle = DesignTokens.tonesFor(dark).bookCover; ctx.fill()
                bookPath(ctx, 0, 1); ctx.fillStyle = DesignTokens.tonesFor(dark).bookPage; ctx.fill()
                const spine = ctx.createLinearGradient(-5, 0, 5, 0)
                spine.addColorStop(0, Qt.rgba(0, 0, 0, 0))
                spine.addColorStop(0.5, Qt.rgba(0, 0, 0, 0.1))
                spine.addColorStop(1, Qt.rgba(0, 0, 0, 0))
                ctx.fillStyle = spine
                ctx.fillRect(-5, 2 - 35, 10, 70)
                // The face.
                const face = FixedColors.grey22
                ctx.fillStyle = face
                ctx.beginPath(); ctx.arc(-25, -5, 5, 0, 2 * Math.PI); ctx.fill()
                ctx.beginPath(); ctx.arc(25, -5, 5, 0, 2 * Math.PI); ctx.fill()
                ctx.strokeStyle = face
                ctx.lineWidth = 2
                ctx.beginPath(); ctx.arc(-25, -5, 9, 0, 2 * Math.PI); ctx.stroke()
                ctx.beginPath(); ctx.arc(25, -5, 9, 0, 2 * Math.PI); ctx.stroke()
                ctx.beginPath(); ctx.moveTo(-16, -5); ctx.lineTo(16, -5); ctx.stroke()
                ctx.fillStyle = Qt.rgba(1, 0.557, 0.557, 0.6)
                ctx.beginPath(); ctx.ellipse(-40, 2, 10, 6); ctx.fill()
                ctx.beginPath(); ctx.ellipse(30, 2, 10, 6); ctx.fill()
                ctx.lineCap = "round"
                ctx.beginPath(); ctx.moveTo(-5, 5); ctx.quadraticCurveTo(0, 10, 5, 5); ctx.stroke()
                // Letters and stars.
                drawText(ctx, "А", -50, -60, 20, primary)
                drawText(ctx, "Я", 50, -50, 16, rgba(primary, 0.7))
                drawStar(ctx, 0, -70, 8, 1)
                drawStar(ctx, 60, 20, 5, 0.6)
                drawStar(ctx, -60, 30, 6, 0.8)
                ctx.restore()
            }
        }

        Rectangle {
            width: parent.width
            height: cardColumn.implicitHeight + Ui.dp(64)
            radius: Ui.dp(24)
            color: DesignTokens.tonesFor(view.dark).surfacePlain

            BoxShadow {
                z: -1
                anchors.fill: parent
                anchors.margins: -margin
                radius: parent.radius
                blurRadius: Ui.dp(20)
                offsetY: Ui.dp(10)
                color: DesignTokens.withOpacity(FixedColors.black, view.dark ? 0.3 : 0.05)
            }

            Column {
                id: cardColumn
                x: Ui.dp(32)
                y: Ui.dp(32)
                width: parent.width - Ui.dp(64)
                spacing: 0

                Text {
                    textFormat: Text.PlainText
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: "开启学习之旅"
                    color: AppColor.themeTextColor
                    font.pixelSize: Ui.sp(24)
                    font.bold: true
                    font.letterSpacing: 0.5
                }
                Item { width: 1; height: Ui.dp(16) }
                Text {
                    textFormat: Text.PlainText
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: "登录后即可创建专属学习计划\n记录每一个进步瞬间"
                    color: AppColor.themeSecondaryTextColor
                    font.pixelSize: Ui.sp(15)
                    lineHeight: 1.6
                    wrapMode: Text.Wrap
                }
                Item { width: 1; height: Ui.dp(32) }
                Rectangle {
                    objectName: "loginButton"
                    width: parent.width
                    height: Ui.dp(56)
                    radius: Ui.dp(16)
                    color: view.primary

                    BoxShadow {
                        z: -1
                        anchors.fill: parent
                        anchors.margins: -margin
                        radius: parent.radius
                        blurRadius: Ui.dp(8)
                        offsetY: Ui.dp(4)
                        color: DesignTokens.withOpacity(view.primary, 0.4)
                    }
                    Row {
                        anchors.centerIn: parent
                        spacing: Ui.dp(8)
                        Text {
                            textFormat: Text.PlainText
                            anchors.verticalCenter: parent.verticalCenter
                            text: "立即登录"
                            color: "white"
                            font.pixelSize: Ui.sp(18)
                            font.bold: true
                            font.letterSpacing: 1.0
                        }
                        MaterialIcon { anchors.verticalCenter: parent.verticalCenter; name: "arrow_forward"; size: 20; color: "white" }
                    }
                    TapArea {
                        anchors.fill: parent
                        ringRadius: parent.radius
                        onTapped: Navigator.toNamed("/login")
                    }
                }
            }
        }
    }
}
