// A thread-local variable of a library loaded at run time, so that each
// thread that touches it gets a dynamic block of its own.
thread_local int value = -1;

extern "C" __attribute__((visibility("default"))) int* ThreadLocalValue() { return &value; }
