#include "platform/CpuidBrand.h"

#include <QByteArray>
#include <QtEndian>

#if defined(__i386__) || defined(__x86_64__)
#include <cpuid.h>
#define LUMORA_HAS_CPUID 1
#elif defined(_MSC_VER) && (defined(_M_IX86) || defined(_M_X64))
#include <intrin.h>
#define LUMORA_HAS_CPUID 1
#else
#define LUMORA_HAS_CPUID 0
#endif

namespace {

const quint32 highestExtendedLeafQuery = 0x80000000u;
const quint32 firstBrandLeaf = 0x80000002u;
const int brandLeafCount = 3;
const int bytesPerLeaf = 16;

#if LUMORA_HAS_CPUID
CpuidBrand::Registers executeCpuid(quint32 leaf)
{
    CpuidBrand::Registers registers;
#if defined(_MSC_VER)
    int values[4] = {};
    __cpuid(values, int(leaf));
    registers.eax = quint32(values[0]);
    registers.ebx = quint32(values[1]);
    registers.ecx = quint32(values[2]);
    registers.edx = quint32(values[3]);
#else
    unsigned int eax = 0, ebx = 0, ecx = 0, edx = 0;
    // __get_cpuid_max also copes with 32-bit processors without CPUID; for
    // the query leaf itself it gives what CPUID puts in EAX.
    if (leaf == highestExtendedLeafQuery)
        eax = __get_cpuid_max(leaf, nullptr);
    else
        __cpuid(leaf, eax, ebx, ecx, edx);
    registers = {eax, ebx, ecx, edx};
#endif
    return registers;
}
#endif

} // namespace

bool CpuidBrand::isAvailable()
{
    return LUMORA_HAS_CPUID != 0;
}

QString CpuidBrand::read()
{
#if LUMORA_HAS_CPUID
    return fromInstruction(executeCpuid);
#else
    return QString();
#endif
}

QString CpuidBrand::fromInstruction(const Instruction &cpuid)
{
    // Zero-filled beyond the 48 brand bytes, so there is always an end.
    QByteArray buffer(64, '\0');
    const quint32 highestLeaf = cpuid(highestExtendedLeafQuery).eax;
    // Without extended leaves the answer is not a leaf number at all.
    if (highestLeaf & 0x80000000u) {
        for (int index = 0; index < brandLeafCount; ++index) {
            const quint32 leaf = firstBrandLeaf + quint32(index);
            if (leaf > highestLeaf)
                break;
            const Registers registers = cpuid(leaf);
            char *out = buffer.data() + index * bytesPerLeaf;
            qToLittleEndian(registers.eax, out);
            qToLittleEndian(registers.ebx, out + 4);
            qToLittleEndian(registers.ecx, out + 8);
            qToLittleEndian(registers.edx, out + 12);
        }
    }
    return QString::fromUtf8(buffer.constData());
}
