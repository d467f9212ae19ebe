# The fakes of this folder that the development server builds, and its
# answers for it (cmake/shared_fakes.cmake, tests/support/dev_answers.h).
set(shared_fakes fake_book_server.h fake_book_server.cpp)
set(dev_answers book_dev_answers.cpp)
