# Sourced by scripts/test and scripts/test-fuzz: configures the one build that
# the sanitizer tests and the fuzz targets share. Clang, with AddressSanitizer,
# UndefinedBehaviorSanitizer and the fuzzer's coverage on every library and
# test; libFuzzer is linked into the fuzz targets only. Without the web engine.
#   sanitize_configure BUILD_DIR
sanitize_configure() {
  cmake -S . -B "$1" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTARVIK_FUZZ=ON -DTARVIK_WEB=OFF -DTARVIK_BUILD_BENCH=OFF >/dev/null
}
