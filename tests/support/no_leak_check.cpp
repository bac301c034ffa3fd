// Linked into sanitizer builds of test binaries that open a graphics context: the system's GL
// driver keeps allocations alive when SDL unloads it at exit, and the leak checker would
// report them as ours. Address and undefined-behaviour checks stay on.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
