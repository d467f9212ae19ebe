# The environment the tests run in, read by tools/test.sh and
# tools/stress-tests.sh: offscreen, software rendering, and the sanitizers'
# options unless the caller set their own. The sanitizer runtime of this
# compiler misreads some dynamic-TLS blocks as an old glibc's and its leak
# check's tracer then dies at exit after every test has passed ("Tracer
# caught signal 11"): its __tls_get_addr interception stays off.
export QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software QTWEBENGINE_DISABLE_SANDBOX=1
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:strict_string_checks=1:intercept_tls_get_addr=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp}
