# Proves that tools/check_floors.cmake catches what it is there for: each
# case plants one violation in a scratch copy of src/ and expects the check
# to fail, naming that file and why.
#
#   cmake -DSOURCE_DIR=<checkout> -DWORK_DIR=<scratch folder> -P tools/check_floors_planted.cmake

cmake_minimum_required(VERSION 3.24)

if(NOT SOURCE_DIR OR NOT WORK_DIR)
    message(FATAL_ERROR "SOURCE_DIR and WORK_DIR are needed")
endif()

# file | line appended to it ("<semi>" for a semicolon) | words the check's report must contain
set(cases
    "base/routes.cpp|#include \"widgets/toast_utils.h\"|include reaches a floor above its own"
    "modules/feeds/feeds_controller.cpp|#include \"modules/vocabulary/vocabulary_controller.h\"|include reaches another feature"
    "widgets/CardFrame.qml|import Queyan.Shell|import reaches a floor above its own"
    "modules/feeds/FeedsPage.qml|import Queyan.Vocabulary|import reaches another feature"
    "modules/feeds/LearningGrid.qml|    readonly property var words: Registry.find(\"VocabularyController\")|look-up of VocabularyController reaches another feature"
    "domain/dictionary/CaseRelationCard.qml|    readonly property var tab: Registry.find(\"HomeController\")|look-up of HomeController reaches a floor above its own"
    "domain/morphology/morphology_translator.cpp|#include \"domain/favorites/favorite_word_service.h\"|which domain/morphology/CMakeLists.txt does not link"
    "modules/learning_record/learning_record_controller.cpp|#include \"domain/wordbook/wordbook.h\"|which modules/learning_record/CMakeLists.txt does not link"
    "domain/announcements/AnnouncementCard.qml|import Queyan.Domain.Learning|which domain/announcements/CMakeLists.txt does not link"
    "shell/app_badge_service.cpp|static QObject *planted = Registry::instance().put<QObject>(new QObject)<semi>|registers outside a descriptor or binding"
    "widgets/SectionTitle.qml|    readonly property color planted: dark ? \"#101018\" : \"white\"|theme colour written as a light/dark pair"
    "modules/feeds/FeedsPage.qml|    readonly property color planted: \"#123456\"|colour written as a literal"
    "widgets/TtsChoiceSheet.qml|    readonly property color planted: ThemeService.isDarkMode ? DesignTokens.withOpacity(\"white\", 0.3) : \"#D0D0D8\"|theme colour written as a light/dark pair"
    "widgets/FrostedPanel.qml|    readonly property color planted: ThemeService.isDarkMode ? \"black\" : \"white\"|theme colour written as a light/dark pair"
    "modules/stress/StressPage.qml|    readonly property color planted: dark ? Qt.rgba(1, 1, 1, 0.1) : Qt.rgba(0, 0, 0, 0.1)|theme colour written as a light/dark pair"
    "modules/settings/SettingsPage.qml|    readonly property color planted: page.dark ? AppColor.themeCardColor : \"white\"|theme colour written as a light/dark pair"
    "widgets/ClickableText.qml|    readonly property color planted: isDarkMode ? \"white\"\n        : DesignTokens.tones.text|theme colour written as a light/dark pair"
    "modules/morphology/MorphologyFeatureList.qml|    readonly property color planted: DesignTokens.withOpacity(\"white\", dark ? 0.05 : 0.8)|theme colour written as a light/dark pair"
    "modules/invite/InviteStatsSection.qml|    readonly property color planted: Qt.rgba(0, 0, 0, section.dark ? 0.3 : 0.08)|theme colour written as a light/dark pair"
    "widgets/AppToolTip.qml|    readonly property color planted: DesignTokens.withOpacity(tip.darkMode ? \"white\" : \"black\", 0.03)|theme colour written as a light/dark pair"
    "modules/reading/ReadingFilterPanel.qml|    readonly property color planted: dark ? Qt.lighter(\"grey\", 1.2) : Qt.hsla(0.5, 0.2, 0.4, 1)|theme colour written as a light/dark pair"
    "modules/feeds/feeds_controller.cpp|static auto *planted = NoticeCenter::ensure()<semi>|ensure() outside its documented users"
    "modules/invite/invite_views.h|class Planted : public QObject { Q_OBJECT Q_PROPERTY(QVariantList rows READ rows) }<semi>|hands QML a variant list or map"
    "domain/statistics/learning_milestone.h|struct PlantedGadget { Q_GADGET public: Q_INVOKABLE QVariantMap fields() const<semi> }<semi>|hands QML a variant list or map"
)
set(endpoint_cases "")
if(EXISTS ${SOURCE_DIR}/tools/check_endpoints_planted.cmake)
    include(${SOURCE_DIR}/tools/check_endpoints_planted.cmake)
endif()

# The cases of one group are planted together in one scratch copy and checked
# in one run: each must still be named with its own reason (no two cases of a
# group share a file and a reason). The endpoint shape is checked only once
# the floors hold, so its cases are a group of their own.
set(failures 0)
function(check_group group)
    file(REMOVE_RECURSE ${WORK_DIR})
    file(COPY ${SOURCE_DIR}/src ${SOURCE_DIR}/tools DESTINATION ${WORK_DIR})
    set(planted "")
    foreach(entry IN LISTS ${group})
        string(REPLACE "|" ";" parts "${entry}")
        list(GET parts 0 file)
        list(GET parts 1 line)
        string(REPLACE "<semi>" ";" line "${line}")
        if(NOT EXISTS ${WORK_DIR}/src/${file})
            message(NOTICE "planted case names a file that is gone: src/${file}")
            math(EXPR failures "${failures} + 1")
            continue()
        endif()
        file(APPEND ${WORK_DIR}/src/${file} "\n${line}\n")
        list(APPEND planted "${entry}")
    endforeach()
    execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${WORK_DIR} -P ${WORK_DIR}/tools/check_floors.cmake
                    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    string(REPLACE ";" "<semi>" output "${output}")
    string(REGEX MATCHALL "[^\n]+" reports "${output}")
    foreach(entry IN LISTS planted)
        string(REPLACE "|" ";" parts "${entry}")
        list(GET parts 0 file)
        list(GET parts 1 line)
        list(GET parts 2 expected)
        set(caught FALSE)
        foreach(report IN LISTS reports)
            string(FIND "${report}" "src/${file}: " named)
            string(FIND "${report}" "${expected}" explained)
            if(NOT named EQUAL -1 AND NOT explained EQUAL -1)
                set(caught TRUE)
            endif()
        endforeach()
        if(result EQUAL 0 OR NOT caught)
            message(NOTICE "not caught: src/${file} + ${line}\n  expected: ${expected}\n  got: ${output}")
            math(EXPR failures "${failures} + 1")
        endif()
    endforeach()
    set(failures ${failures} PARENT_SCOPE)
endfunction()

check_group(cases)
check_group(endpoint_cases)
file(REMOVE_RECURSE ${WORK_DIR})

list(LENGTH cases count)
list(LENGTH endpoint_cases endpoint_count)
math(EXPR count "${count} + ${endpoint_count}")
if(failures GREATER 0)
    message(FATAL_ERROR "${failures} of ${count} planted violations went through")
endif()
message(STATUS "All ${count} planted violations caught")
