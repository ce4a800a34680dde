// The sanitizers' defaults in the fuzz build, so that a harness run by hand behaves as under the
// runner: the first report ends the run (libFuzzer then keeps the input), with its stack, and
// the undefined-behaviour checks read the project's suppressions. UBSAN_OPTIONS and
// ASAN_OPTIONS set in the environment still override these.
extern "C" const char* __ubsan_default_options() {
    return "halt_on_error=1:print_stacktrace=1:suppressions=" TORVI_UBSAN_SUPPRESSIONS;
}

extern "C" const char* __asan_default_options() {
    return "detect_leaks=1";
}
