#include "http_utils.h"

HttpUtils *HttpUtils::instance()
{
    static HttpUtils *shared = new HttpUtils;
    return shared;
}
