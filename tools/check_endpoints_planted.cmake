# The endpoint shape's planted cases for tools/check_floors_planted.cmake
# ("<semi>" stands for a semicolon, which a CMake list cannot hold).
list(APPEND endpoint_cases
    "domain/morphology/morphology_service.cpp|#include <QNetworkAccessManager>|QNetworkAccessManager outside the clients"
    "base/apis/mine_api.h|class PlantedApi : public QObject, public ApiClient { }<semi>|API class that is a QObject"
    "base/apis/mine_api.h|class PlantedApi : public ApiClient { public: QCoro::Task<QList<int>> words() const<semi> }<semi>|API method that returns no QCoro::Task<ApiResult<...>>"
    "domain/favorites/favorite_answers.cpp|static const bool planted = Json::object().value(\"code\", 0) == 2000<semi>|envelope field read by hand"
    "modules/feeds/feeds_controller.cpp|static const bool planted = ApiResult<Ack>().statusCode == 200<semi>|success code read by hand"
    "domain/learning/learning_slash.cpp|static const bool planted = ApiResult<Ack>().hasCode(2000)<semi>|success code read by hand"
)
