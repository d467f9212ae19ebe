import QtQuick
import QtQuick.Controls
import Queyan.Framework
import Queyan.Platform
import Queyan.Base
import Queyan.Design
import Queyan.Widgets
Window {
    width: 400; height: 300
    property var home: AppBarFactory.home(contentItem, {})
    property var standard: AppBarFactory.standard(contentItem, "标准")
}
