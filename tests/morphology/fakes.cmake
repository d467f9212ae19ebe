# The fakes of this folder that other folders' tests and the development
# server build, and the development server's answers for it
# (cmake/shared_fakes.cmake, tests/support/dev_answers.h).
# fake_morphology_server.h needs the morphology domain: the tests only.
set(shared_fakes fake_morphology_words.h fake_morphology_words.cpp)
set(dev_answers morphology_dev_answers.cpp)
