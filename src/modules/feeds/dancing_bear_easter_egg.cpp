#include "dancing_bear_easter_egg.h"

#include "logging/log_utils.h"

void DancingBearEasterEgg::show()
{
    LogUtils::printLog(QStringLiteral("DancingBearEasterEgg"), QStringLiteral("显示跳舞狗熊彩蛋"));
}
