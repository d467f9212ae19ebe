import QtQuick
import QtQuick.Controls
import Queyan.Framework
import Queyan.Platform
import Queyan.Base
import Queyan.Design
import Queyan.Widgets
Window {
    width: 300; height: 200
    LoadingAnimation { objectName: "theme"; text: "加载中..." }
    ButtonLoading { objectName: "given"; color: "#FF5252" }
}
