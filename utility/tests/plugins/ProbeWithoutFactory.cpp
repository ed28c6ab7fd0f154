// A library that loads but does not export the probe factory.
extern "C" __attribute__((visibility("default"))) int probeSomethingElse() {
    return 0;
}
