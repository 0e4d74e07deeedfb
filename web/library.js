// SDL 2.26's inline JavaScript calls dynCall (its audio callback), which emscripten 3.1.6 only
// links when asked for.
DEFAULT_LIBRARY_FUNCS_TO_INCLUDE.push('$dynCall');
