# The fakes of this folder that other folders' tests and the development
# server build, and the development server's answers for it
# (cmake/shared_fakes.cmake, tests/support/dev_answers.h).
set(shared_fakes fake_recordings_server.h fake_recordings_server.cpp)
set(dev_answers recordings_dev_answers.cpp)
