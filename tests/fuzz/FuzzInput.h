#pragma once

#include <QStringList>

#include <cstddef>
#include <cstdint>

// The fuzzer's bytes as a command line: NUL-separated arguments, decoded as
// the local 8-bit encoding the way Qt decodes argv.
QStringList argumentsFromBytes(const uint8_t *data, size_t size);

// Stops the fuzzer with a crash report when a property does not hold.
#define FUZZ_ASSERT(condition) \
    do { if (!(condition)) __builtin_trap(); } while (false)
