# The development server's answers for this folder's area (tests/support/dev_answers.h,
# collected by cmake/shared_fakes.cmake).
set(dev_answers announcement_dev_answers.cpp)
