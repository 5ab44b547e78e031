// Mesa, EGL and dbus keep allocations alive until the process ends on
// purpose; LeakSanitizer would fail every pixel test for them. This binary
// alone turns leak checking off (the logic tests keep it on). It is set here
// rather than through the test's ENV because only one ENV variable reaches
// the discovered tests.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
