# The fakes of this folder that the development server builds, and its
# answers for custom word books (cmake/shared_fakes.cmake, tests/support/dev_answers.h).
set(shared_fakes fake_custom_wordbook_server.h fake_custom_wordbook_server.cpp)
set(dev_answers custom_wordbook_dev_answers.cpp)
