#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

// The brand string that x86 processors report through the CPUID instruction
// (extended leaves 0x80000002 to 0x80000004, 16 characters each).
namespace CpuidBrand {

struct Registers
{
    quint32 eax = 0;
    quint32 ebx = 0;
    quint32 ecx = 0;
    quint32 edx = 0;
};

using Instruction = std::function<Registers(quint32 leaf)>;

// Whether this build runs on a processor that has the CPUID instruction.
bool isAvailable();

// The brand string read through the real instruction; empty where there is
// no CPUID or no brand leaf.
QString read();

// The brand string put together from what the given instruction returns:
// the brand leaves up to the highest extended leaf, each leaf's registers in
// the order EAX, EBX, ECX, EDX as little-endian bytes, up to the first zero
// byte, as UTF-8.
QString fromInstruction(const Instruction &cpuid);

} // namespace CpuidBrand
