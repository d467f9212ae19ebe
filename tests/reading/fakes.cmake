# The fakes of this folder that other folders' tests and the development
# server build, and the development server's answers for it
# (cmake/shared_fakes.cmake, tests/support/dev_answers.h).
set(shared_fakes fake_reading_server.h fake_reading_server.cpp)
set(dev_answers reading_dev_answers.cpp)
