# What the test folders share: each tests/<area>/fakes.cmake names the fakes
# of its area that other areas' tests (through the test support) and the
# development server build (`shared_fakes`), and the development server's
# answers for the area (`dev_answers`, see tests/support/dev_answers.h). A
# folder that goes online adds that file; nothing shared is edited.
function(queyan_collect_fakes out_fakes out_answers out_dirs)
    file(GLOB lists CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/*/fakes.cmake)
    set(fakes "")
    set(answers "")
    set(dirs "")
    foreach(list_file IN LISTS lists)
        get_filename_component(dir ${list_file} DIRECTORY)
        set(shared_fakes "")
        set(dev_answers "")
        include(${list_file})
        list(TRANSFORM shared_fakes PREPEND ${dir}/)
        list(TRANSFORM dev_answers PREPEND ${dir}/)
        list(APPEND fakes ${shared_fakes})
        list(APPEND answers ${dev_answers})
        if(shared_fakes)
            list(APPEND dirs ${dir})
        endif()
    endforeach()
    set(${out_fakes} ${fakes} PARENT_SCOPE)
    set(${out_answers} ${answers} PARENT_SCOPE)
    set(${out_dirs} ${dirs} PARENT_SCOPE)
endfunction()
