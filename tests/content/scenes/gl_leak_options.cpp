// Leak checking off for the pictures test binary only: Mesa, EGL and dbus
// keep allocations alive until the process ends on purpose, and
// LeakSanitizer would fail every pixel test for them. Set here rather than
// through the test's ENV because only one ENV variable reaches the
// discovered tests.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
