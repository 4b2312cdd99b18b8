// The machine and build summary of the About dialog: the texts made of the
// figures, the readers of the kernel's files, the CPUID brand string, the
// shown machine identifier, and the probes on this machine.

#include "dialogs/MachineId.h"
#include "dialogs/SystemText.h"
#include "platform/CpuidBrand.h"
#include "platform/KernelText.h"
#include "platform/SystemProbe.h"

#include <QFile>
#include <QLocale>
#include <QtEndian>
#include <QtTest>

#include <sys/sysinfo.h>

namespace {

// A processor that answers CPUID with the given highest extended leaf and
// the given 48 brand bytes; it records the leaves asked for.
struct FakeProcessor
{
    // By default all three brand leaves, 0x80000002 to 0x80000004, lie below the highest leaf and
    // can be asked for.
    quint32 highestExtendedLeaf = 0x80000008u;
    QByteArray brand;
    // Holds the leaves in the order of the calls, repeats included, until a test clears it.
    QList<quint32> askedLeaves;

    // Answers as the instruction does: leaf 0x80000000 gives the highest extended leaf in eax, and
    // each brand leaf gives sixteen characters spread over eax, ebx, ecx and edx.
    CpuidBrand::Registers cpuid(quint32 leaf)
    {
        askedLeaves << leaf;
        CpuidBrand::Registers registers;
        if (leaf == 0x80000000u) {
            registers.eax = highestExtendedLeaf;
            return registers;
        }
        // Pads a short name with zeros and cuts a long one, so the reads below always find 48
        // bytes; the last one starts at 32 + 12 and ends at 48.
        const QByteArray bytes = brand.leftJustified(48, '\0', true);
        // Leaf 0x80000003 gives 16, the second part of the name. The difference becomes an int
        // before it is multiplied, so leaf 0x80000001 gives -16 and is turned away by the check
        // below.
        const int offset = int(leaf - 0x80000002u) * 16;
        if (offset < 0 || offset >= 48)
            return registers;
        // The first character sits in the lowest byte of eax. Reading the bytes as little-endian
        // keeps that true whatever the byte order of the machine running the test.
        registers.eax = qFromLittleEndian<quint32>(bytes.constData() + offset);
        registers.ebx = qFromLittleEndian<quint32>(bytes.constData() + offset + 4);
        registers.ecx = qFromLittleEndian<quint32>(bytes.constData() + offset + 8);
        registers.edx = qFromLittleEndian<quint32>(bytes.constData() + offset + 12);
        return registers;
    }
};

// An unreadable file gives an empty text rather than a failure, so a check that depends on the
// file's content is simply not made.
QString fileText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Restores the default locale a test changed.
struct DefaultLocale
{
    // The default locale belongs to the whole process and would carry over into later tests. Keep
    // the object in a named variable: a temporary would undo the change at the end of its own
    // statement.
    explicit DefaultLocale(const QLocale &locale) { QLocale::setDefault(locale); }
    // Runs also when a failed QCOMPARE returns early from the test. It sets the system's locale,
    // not the one that was the default before.
    ~DefaultLocale() { QLocale::setDefault(QLocale::system()); }
};

// The two processors have different clocks, 3192.001 and 800.000, so a reader that took the last
// one would be noticed. The flags line holds a second colon, as a value may contain the separator
// itself.
const char *const x86Cpuinfo =
    "processor\t: 0\n"
    "vendor_id\t: GenuineIntel\n"
    "model name\t: Intel(R) Core(TM) i7-8700 CPU @ 3.20GHz\n"
    "cpu MHz\t\t: 3192.001\n"
    "flags\t\t: fpu vme de pse tsc: msr\n"
    "\n"
    "processor\t: 1\n"
    "model name\t: Intel(R) Core(TM) i7-8700 CPU @ 3.20GHz\n"
    "cpu MHz\t\t: 800.000\n";

// Two names differ only in case: "Processor" holds the brand and "processor" a number. A reader
// that ignored case could take 0 for the brand. BogoMIPS is no clock, so no speed is expected from
// this text.
const char *const armCpuinfo =
    "Processor\t: ARMv7 Processor rev 10 (v7l)\n"
    "processor\t: 0\n"
    "BogoMIPS\t: 1581.05\n"
    "Hardware\t: Freescale i.MX 6Quad\n";

// The brand stands under "cpu" here. The clock line has another name and a unit attached, and the
// row that uses this text expects 0 for the speed.
const char *const powerCpuinfo =
    "processor\t: 0\n"
    "cpu\t\t: POWER9 (raw), altivec supported\n"
    "clock\t\t: 2300.000000MHz\n";

// Has only numeric codes for the maker and the part, so the expected brand is empty instead of one
// of the codes.
const char *const aarch64Cpuinfo =
    "processor\t: 0\n"
    "BogoMIPS\t: 108.00\n"
    "CPU implementer\t: 0x41\n"
    "CPU part\t: 0xd08\n";

const char *const meminfo =
    "MemTotal:       24683500 kB\n"
    "MemFree:         1234567 kB\n"
    "MemAvailable:   20000000 kB\n";

} // namespace

// Most slots feed fixed texts and figures to functions, so they give the same result on any
// machine. The exceptions are cpuidBrandOfThisProcessor and probesOfThisMachine, which look at the
// real hardware, and the compiler test, which depends on how the test was built.
class TestSysinfo : public QObject
{
    Q_OBJECT

private slots:
    void memoryText_data();
    void memoryText();
    void processorSpeedText_data();
    void processorSpeedText();
    void numbersIgnoreTheLocale();
    void processorTextIsTrimmed();
    void cpuidBrand_data();
    void cpuidBrand();
    void cpuidAsksOnlyForLeavesTheProcessorHas();
    void cpuidBrandOfThisProcessor();
    void standardText_data();
    void standardText();
    void compilerTextNamesTheStandardAndCompilerOfTheBuild();
    void buildDate_data();
    void buildDate();
    void buildDateTextFollowsTheLocale_data();
    void buildDateTextFollowsTheLocale();
    void kernelMemoryTexts_data();
    void kernelMemoryTexts();
    void memoryBlocksAreCountedByName();
    void kernelProcessorTexts_data();
    void kernelProcessorTexts();
    void clockFromCpufreq_data();
    void clockFromCpufreq();
    void nominalClock_data();
    void nominalClock();
    void machineId_data();
    void machineId();
    void probesOfThisMachine();
};

void TestSysinfo::memoryText_data()
{
    QTest::addColumn<quint64>("installedKilobytes");
    QTest::addColumn<quint64>("usableBytes");
    QTest::addColumn<QString>("text");

    // The installed memory is in kilobytes and the usable in bytes, both shown in units of 1024^3
    // bytes: 16777216 / 1048576 is 16.00, and 17086902272 / 1073741824 is about 15.913. QTest
    // checks a value's type against its column, hence the quint64 casts.
    QTest::newRow("16 GB") << quint64(16777216) << quint64(17086902272ull) << "16.00 GB (Usable 15.91 GB)";
    QTest::newRow("whole numbers") << quint64(1048576) << quint64(1073741824) << "1.00 GB (Usable 1.00 GB)";
    QTest::newRow("halves") << quint64(1572864) << quint64(536870912) << "1.50 GB (Usable 0.50 GB)";
    // The two figures lie on either side of 0.995: 1043333 / 1048576 is about 0.9949999 and rounds
    // down to 0.99, while 1068708659 / 1073741824 is about 0.9953 and rounds up to 1.00.
    QTest::newRow("rounded to nearest") << quint64(1043333) << quint64(1068708659) << "0.99 GB (Usable 1.00 GB)";
    QTest::newRow("nothing known") << quint64(0) << quint64(0) << "0.00 GB (Usable 0.00 GB)";
    QTest::newRow("no digit grouping") << (quint64(1) << 40) << (quint64(1) << 50) << "1048576.00 GB (Usable 1048576.00 GB)";
    // Kilobytes must not be turned into bytes in 64 bits on the way, as 2^64 - 1 times 1024 would
    // overflow. Divided directly, the count gives about 2^44, and the same count of bytes about
    // 2^34.
    QTest::newRow("largest counts") << ~quint64(0) << ~quint64(0) << "17592186044416.00 GB (Usable 17179869184.00 GB)";
}

void TestSysinfo::memoryText()
{
    QFETCH(quint64, installedKilobytes);
    QFETCH(quint64, usableBytes);
    QFETCH(QString, text);
    QCOMPARE(SystemText::memoryText(installedKilobytes, usableBytes), text);
}

void TestSysinfo::processorSpeedText_data()
{
    QTest::addColumn<int>("megahertz");
    QTest::addColumn<QString>("text");

    QTest::newRow("3192") << 3192 << "3.19 GHz";
    QTest::newRow("2400") << 2400 << "2.40 GHz";
    QTest::newRow("missing") << 0 << "0.00 GHz";
    // Speeds are divided by 1000, not 1024: 2096 gives 2.096, which rounds to 2.10, and the last
    // zero stays.
    QTest::newRow("rounded up") << 2096 << "2.10 GHz";
    QTest::newRow("below 1 GHz") << 800 << "0.80 GHz";
    QTest::newRow("no digit grouping") << 1234567 << "1234.57 GHz";
}

void TestSysinfo::processorSpeedText()
{
    QFETCH(int, megahertz);
    QFETCH(QString, text);
    QCOMPARE(SystemText::processorSpeedText(megahertz), text);
}

void TestSysinfo::numbersIgnoreTheLocale()
{
    const DefaultLocale german(QLocale(QLocale::German, QLocale::Germany));
    // Makes sure the German locale is in force with its decimal comma. Without that, the two
    // checks below could pass and prove nothing.
    QCOMPARE(QLocale().decimalPoint(), QLatin1Char(','));
    QCOMPARE(SystemText::memoryText(16777216, 17086902272ull), QStringLiteral("16.00 GB (Usable 15.91 GB)"));
    QCOMPARE(SystemText::processorSpeedText(3192), QStringLiteral("3.19 GHz"));
}

void TestSysinfo::processorTextIsTrimmed()
{
    // Only the ends are trimmed: the double space after "Xeon(R)" has to survive, so
    // QString::simplified() would be wrong here.
    QCOMPARE(SystemText::processorText(QStringLiteral("       Intel(R) Xeon(R)  CPU E5-2680 0 @ 2.70GHz ")),
             QStringLiteral("Intel(R) Xeon(R)  CPU E5-2680 0 @ 2.70GHz"));
    QCOMPARE(SystemText::processorText(QStringLiteral(" \t\n")), QString());
}

void TestSysinfo::cpuidBrand_data()
{
    QTest::addColumn<quint32>("highestLeaf");
    QTest::addColumn<QByteArray>("brand");
    QTest::addColumn<QString>("expected");

    // The letters are upper case in the middle sixteen characters only, so a middle leaf read out
    // of order changes the result.
    const QByteArray full = "0123456789abcdef0123456789ABCDEF0123456789abcdef";
    const QByteArray padded = "              Intel(R) Pentium(R) 4 CPU 3.00GHz";
    QTest::newRow("all 48 bytes") << 0x80000008u << full << QString::fromLatin1(full);
    // The length has to be given, because QByteArray would otherwise stop at the zero: 8
    // characters, the zero and 4 more make 13.
    QTest::newRow("ends at the first zero") << 0x80000008u << QByteArray("AMD EPYC\0junk", 13) << "AMD EPYC";
    QTest::newRow("leading spaces kept for the text to trim")
        << 0x80000004u << padded << QString::fromLatin1(padded);
    // With 0x80000003 as the highest leaf only two brand leaves exist, which is 2 * 16 = 32
    // characters.
    QTest::newRow("two brand leaves") << 0x80000003u << full << QString::fromLatin1(full.left(32));
    QTest::newRow("one brand leaf") << 0x80000002u << full << QString::fromLatin1(full.left(16));
    QTest::newRow("no brand leaf") << 0x80000001u << full << QString();
    // A highest leaf below 0x80000000 means there is no extended range at all, so the comparison
    // has to be made with unsigned numbers.
    QTest::newRow("no extended leaves") << 0x0000000du << full << QString();
    QTest::newRow("UTF-8") << 0x80000004u << QByteArray("Caf\xc3\xa9 CPU") << QString::fromUtf8("Caf\xc3\xa9 CPU");
}

void TestSysinfo::cpuidBrand()
{
    QFETCH(quint32, highestLeaf);
    QFETCH(QByteArray, brand);
    QFETCH(QString, expected);

    FakeProcessor processor;
    processor.highestExtendedLeaf = highestLeaf;
    processor.brand = brand;
    // The reader takes the instruction as a callable, so the fake can stand in for it. The capture
    // is by reference, as cpuid() records each leaf in the object.
    QCOMPARE(CpuidBrand::fromInstruction([&](quint32 leaf) { return processor.cpuid(leaf); }), expected);
}

void TestSysinfo::cpuidAsksOnlyForLeavesTheProcessorHas()
{
    FakeProcessor processor;
    processor.brand = "x";
    const auto cpuid = [&](quint32 leaf) { return processor.cpuid(leaf); };

    processor.highestExtendedLeaf = 0x80000003u;
    CpuidBrand::fromInstruction(cpuid);
    // The highest leaf is asked for first and 0x80000004 not at all, since Intel processors answer
    // a leaf beyond the highest with data of another one. The name "x" ends in the first leaf, yet
    // the second is still read.
    QCOMPARE(processor.askedLeaves, (QList<quint32>{0x80000000u, 0x80000002u, 0x80000003u}));

    // The list grows over calls, so the leaves of the first run have to go before the second is
    // checked.
    processor.askedLeaves.clear();
    processor.highestExtendedLeaf = 0x00000016u;
    CpuidBrand::fromInstruction(cpuid);
    QCOMPARE(processor.askedLeaves, QList<quint32>{0x80000000u});
}

// Every x86 processor of the last twenty years names itself; sandboxes
// rewrite /proc/cpuinfo, so the kernel's name is no reference.
void TestSysinfo::cpuidBrandOfThisProcessor()
{
    if (!CpuidBrand::isAvailable())
        QSKIP("not an x86 processor");
    const QString brand = CpuidBrand::read();
    qInfo("CPUID brand: %s", qPrintable(brand));
    QVERIFY(!SystemText::processorText(brand).isEmpty());
    QVERIFY(brand.size() <= 48);
    // Printable ASCII only: a zero or other control character left over from the registers fails
    // here.
    for (QChar character : brand)
        QVERIFY2(character.unicode() >= 0x20 && character.unicode() < 0x7f, qPrintable(brand));
    // The probe must give the CPUID brand as it was read, untrimmed, and not the name from the
    // kernel's file. Trimming is left to processorText.
    QCOMPARE(SystemProbe::processorBrand(), brand);
}

void TestSysinfo::standardText_data()
{
    QTest::addColumn<long>("cplusplus");
    QTest::addColumn<QString>("text");

    // The suffix L matters: the column is a long, and QTest does not accept an int for it.
    QTest::newRow("C++11") << 201103L << "ISO C++11";
    QTest::newRow("C++14") << 201402L << "ISO C++14";
    QTest::newRow("C++17") << 201703L << "ISO C++17";
    QTest::newRow("C++20") << 202002L << "ISO C++20";
    QTest::newRow("C++23") << 202302L << "ISO C++23";
}

void TestSysinfo::standardText()
{
    QFETCH(long, cplusplus);
    QFETCH(QString, text);

    QCOMPARE(SystemText::standardText(cplusplus), text);
}

// This test is built as the program is: the same standard and compiler.
void TestSysinfo::compilerTextNamesTheStandardAndCompilerOfTheBuild()
{
    const QString text = SystemText::compilerText();
    // The standard is written out here, so building the program with another one means changing
    // this text too.
    QVERIFY2(text.startsWith(QStringLiteral("ISO C++17 (")), qPrintable(text));
#if defined(__clang__)
    // Clang defines __GNUC__ as well, so it has to be asked about first. The dot ends the major
    // version, which keeps "Clang 1." from matching "Clang 12.".
    const QString version = QStringLiteral("Clang %1.").arg(__clang_major__);
#else
    const QString version = QStringLiteral("GCC %1.").arg(__GNUC__);
#endif
    QVERIFY2(text.contains(version), qPrintable(text));
}

void TestSysinfo::buildDate_data()
{
    QTest::addColumn<QString>("compilerDate");
    QTest::addColumn<QDate>("date");

    // The month names are those the compiler writes in __DATE__, which are English whatever the
    // locale.
    const char *const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int month = 1; month <= 12; ++month) {
        const char *const word = months[month - 1];
        // Day 28 exists in every month, so one row form serves all twelve.
        QTest::addRow("%s, two-digit day", word) << QStringLiteral("%1 28 2023").arg(QLatin1String(word))
                                                 << QDate(2023, month, 28);
        // __DATE__ pads a one-digit day with a space, so two spaces follow the month and a split
        // at single spaces would yield an empty part.
        QTest::addRow("%s, one-digit day", word) << QStringLiteral("%1  7 2024").arg(QLatin1String(word))
                                                 << QDate(2024, month, 7);
    }
    QTest::newRow("the example build") << "Aug 21 2022" << QDate(2022, 8, 21);
    QTest::newRow("leap day") << "Feb 29 2024" << QDate(2024, 2, 29);
    QTest::newRow("no such day") << "Feb 30 2024" << QDate();
    QTest::newRow("unknown month") << "Aux 21 2022" << QDate();
    // GCC writes question marks in __DATE__ when it cannot tell the date, so such a text has to
    // give an invalid date.
    QTest::newRow("day not a number") << "Aug ?? 2022" << QDate();
    QTest::newRow("year not a number") << "Aug 21 ????" << QDate();
    QTest::newRow("missing year") << "Aug 21" << QDate();
    QTest::newRow("empty") << "" << QDate();
}

void TestSysinfo::buildDate()
{
    QFETCH(QString, compilerDate);
    QFETCH(QDate, date);
    QCOMPARE(SystemText::buildDate(compilerDate), date);
}

void TestSysinfo::buildDateTextFollowsTheLocale_data()
{
    QTest::addColumn<QString>("compilerDate");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");

    const QLocale english(QLocale::English, QLocale::UnitedStates);
    QTest::newRow("United States") << "Aug 21 2022" << english << "Sunday, August 21, 2022";
    QTest::newRow("one-digit day") << "Aug  1 2022" << english << "Monday, August 1, 2022";
    QTest::newRow("German") << "Aug 21 2022" << QLocale(QLocale::German, QLocale::Germany)
                            << "Sonntag, 21. August 2022";
    // A date that cannot be read gives an empty text.
    QTest::newRow("invalid date") << "Aux 21 2022" << english << "";
}

void TestSysinfo::buildDateTextFollowsTheLocale()
{
    QFETCH(QString, compilerDate);
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    QCOMPARE(SystemText::buildDateText(compilerDate, locale), text);
}

void TestSysinfo::kernelMemoryTexts_data()
{
    QTest::addColumn<QString>("blockSizeBytes");
    QTest::addColumn<quint64>("blockSize");
    QTest::addColumn<QString>("meminfo");
    QTest::addColumn<quint64>("totalBytes");

    // The kernel writes the block size in hexadecimal without a prefix: 8000000 is 8 * 16^6 =
    // 134217728 bytes, or 128 MiB. Read as decimal it would still be a number, only a wrong one.
    QTest::newRow("a PC") << "8000000\n" << quint64(134217728) << meminfo << quint64(24683500) * 1024;
    QTest::newRow("large blocks") << "80000000" << quint64(2147483648u)
                                  << "MemFree: 1 kB\nMemTotal: 16 kB\n" << quint64(16384);
    QTest::newRow("empty files") << "" << quint64(0) << "" << quint64(0);
    // A text that is only partly a number counts as none: 12g4 gives 0 and not 0x12.
    QTest::newRow("not hexadecimal") << "12g4\n" << quint64(0) << "MemTotal: lots kB\n" << quint64(0);
    QTest::newRow("unit missing") << "1" << quint64(1) << "MemTotal: 1024\n" << quint64(0);
    QTest::newRow("other unit") << "ffffffffffffffff" << ~quint64(0) << "MemTotal: 1024 MB\n" << quint64(0);
    // Both values are one step beyond 64 bits. Seventeen hexadecimal digits make 2^64, and 2^54 kB
    // times 1024 is 2^64 bytes as well, so each is treated as unknown and gives 0.
    QTest::newRow("too large") << "10000000000000000" << quint64(0)
                               << "MemTotal: 18014398509481984 kB\n" << quint64(0);
    QTest::newRow("MemTotal only as a prefix") << "1" << quint64(1) << "MemTotalX: 5 kB\n" << quint64(0);
}

void TestSysinfo::kernelMemoryTexts()
{
    QFETCH(QString, blockSizeBytes);
    QFETCH(quint64, blockSize);
    QFETCH(QString, meminfo);
    QFETCH(quint64, totalBytes);
    QCOMPARE(KernelText::memoryBlockSize(blockSizeBytes), blockSize);
    QCOMPARE(KernelText::totalMemoryBytes(meminfo), totalBytes);
}

void TestSysinfo::memoryBlocksAreCountedByName()
{
    // Only "memory" followed by nothing but digits counts: memory0, memory12 and memory193 make 3.
    // The entries with a plus sign and a space are there because number parsers may accept both.
    // The result is the number of entries, not the highest block number.
    const QStringList entries{"auto_online_blocks", "block_size_bytes", "memory0", "memory12",
                              "memory", "memoryx", "memory+1", "memory 1", "power", "uevent", "memory193"};
    QCOMPARE(KernelText::memoryBlockCount(entries), 3);
    QCOMPARE(KernelText::memoryBlockCount({}), 0);
}

void TestSysinfo::kernelProcessorTexts_data()
{
    QTest::addColumn<QString>("cpuinfo");
    QTest::addColumn<QString>("brand");
    QTest::addColumn<int>("megahertz");

    QTest::newRow("x86, first processor's clock")
        << x86Cpuinfo << "Intel(R) Core(TM) i7-8700 CPU @ 3.20GHz" << 3192;
    QTest::newRow("older ARM") << armCpuinfo << "ARMv7 Processor rev 10 (v7l)" << 0;
    QTest::newRow("PowerPC") << powerCpuinfo << "POWER9 (raw), altivec supported" << 0;
    QTest::newRow("nothing named") << aarch64Cpuinfo << "" << 0;
    QTest::newRow("empty") << "" << "" << 0;
    QTest::newRow("clock not a number") << "cpu MHz\t: fast\n" << "" << 0;
    QTest::newRow("negative clock") << "cpu MHz\t: -5\n" << "" << 0;
    // The value is a valid double but far outside int, where a conversion would be undefined in
    // C++, so the range has to be checked first.
    QTest::newRow("absurd clock") << "cpu MHz\t: 1e300\n" << "" << 0;
    QTest::newRow("line without a line break") << "model name : Some CPU" << "Some CPU" << 0;
}

void TestSysinfo::kernelProcessorTexts()
{
    QFETCH(QString, cpuinfo);
    QFETCH(QString, brand);
    QFETCH(int, megahertz);
    QCOMPARE(KernelText::processorBrand(cpuinfo), brand);
    QCOMPARE(KernelText::processorMegahertz(cpuinfo), megahertz);
}

void TestSysinfo::clockFromCpufreq_data()
{
    QTest::addColumn<QString>("kilohertz");
    QTest::addColumn<int>("megahertz");

    QTest::newRow("3192 MHz") << "3192000\n" << 3192;
    QTest::newRow("2400 MHz") << "2400000" << 2400;
    // 2095995 kHz is 2095.995 MHz, which rounds to 2096; dropping the fraction would give 2095.
    QTest::newRow("rounded") << "2095995\n" << 2096;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("not a number") << "<unknown>\n" << 0;
    QTest::newRow("negative") << "-1" << 0;
    QTest::newRow("absurd") << "99999999999999999999" << 0;
}

void TestSysinfo::clockFromCpufreq()
{
    QFETCH(QString, kilohertz);
    QFETCH(int, megahertz);
    QCOMPARE(KernelText::megahertzFromKilohertz(kilohertz), megahertz);
}

void TestSysinfo::nominalClock_data()
{
    QTest::addColumn<QString>("baseFrequency");
    QTest::addColumn<QString>("maximumFrequency");
    QTest::addColumn<QString>("cpuinfo");
    QTest::addColumn<int>("megahertz");

    // A missing file reads as an empty text.
    QTest::newRow("boosting driver: the base, not the boost clock")
        << "3200000\n" << "4600000\n" << x86Cpuinfo << 3200;
    // The sources are tried in order: base frequency, maximum frequency, then the clock in
    // cpuinfo. The frequencies are in kHz and cpuinfo is in MHz, so 3200000 gives 3200.
    QTest::newRow("no base_frequency: the maximum") << "" << "3200000\n" << x86Cpuinfo << 3200;
    // What moves the search on is a text without a usable number, not just a missing file.
    QTest::newRow("base_frequency unreadable: the maximum") << "<unknown>\n" << "3600000\n" << x86Cpuinfo << 3600;
    QTest::newRow("no cpufreq: the first processor's current clock") << "" << "" << x86Cpuinfo << 3192;
    QTest::newRow("nothing known") << "" << "" << armCpuinfo << 0;
}

void TestSysinfo::nominalClock()
{
    QFETCH(QString, baseFrequency);
    QFETCH(QString, maximumFrequency);
    QFETCH(QString, cpuinfo);
    QFETCH(int, megahertz);
    QCOMPARE(KernelText::nominalMegahertz(baseFrequency, maximumFrequency, cpuinfo), megahertz);
}

void TestSysinfo::machineId_data()
{
    QTest::addColumn<QByteArray>("machineUniqueId");
    QTest::addColumn<QString>("shown");

    // python3 -c "import hmac,hashlib;k=bytes.fromhex('3f1c9a7e2b6d4e8f9a0b1c2d3e4f5061');
    //   m=bytes.fromhex('5021995278c4422299842caf237b49ba');
    //   d=bytearray(hmac.new(k,m,hashlib.sha256).digest()[:16]);
    //   d[6]=(d[6]&0x0F)|0x40;d[8]=(d[8]&0x3F)|0x80;print(d.hex())"
    const QString hexKeyed = QStringLiteral("5c024b47a02f47eab8a4e75fc8ca2dec");
    // The same with k=b'not-a-machine-id'.
    const QString rawKeyed = QStringLiteral("6a14566e71c8402e9bad2bd7bae7b394");

    // The hexadecimal text is decoded to 16 bytes, which key the digest. Setting the version and
    // variant bits is visible in the result: byte 6 is 47, with 4 as its first digit, and byte 8
    // is b8, whose top bits are 10.
    QTest::newRow("machine-id") << QByteArray("3f1c9a7e2b6d4e8f9a0b1c2d3e4f5061") << hexKeyed;
    QTest::newRow("with a line break") << QByteArray("3f1c9a7e2b6d4e8f9a0b1c2d3e4f5061\n") << hexKeyed;
    // Upper case and dashes do not change the decoded bytes, so the same identifier in this form
    // must show the same result.
    QTest::newRow("Windows GUID") << QByteArray("3F1C9A7E-2B6D-4E8F-9A0B-1C2D3E4F5061") << hexKeyed;
    // A text that is not hexadecimal is used as the key byte for byte.
    QTest::newRow("not hexadecimal") << QByteArray("not-a-machine-id") << rawKeyed;
    QTest::newRow("empty") << QByteArray() << QString();
}

void TestSysinfo::machineId()
{
    QFETCH(QByteArray, machineUniqueId);
    QFETCH(QString, shown);
    QCOMPARE(MachineId::applicationSpecific(machineUniqueId), shown);
}

// Figures of this machine, checked against sources the probes do not use.
void TestSysinfo::probesOfThisMachine()
{
    // The keyword struct is needed because the function sysinfo has the same name and hides the
    // type.
    struct sysinfo info = {};
    QCOMPARE(sysinfo(&info), 0);
    const quint64 usableBytes = SystemProbe::usableMemoryBytes();
    // The kernel counts memory in units of mem_unit bytes. The count is widened first, as unsigned
    // long has only 32 bits on some systems and the product could overflow.
    QCOMPARE(usableBytes, quint64(info.totalram) * info.mem_unit);

    const quint64 installedKilobytes = SystemProbe::installedMemoryKilobytes();
    // 0 means that the installed memory is not known here, and then there is nothing to compare.
    if (installedKilobytes != 0) {
        QVERIFY2(installedKilobytes * 1024 >= usableBytes,
                 qPrintable(SystemText::memoryText(installedKilobytes, usableBytes)));
        // Not more than twice what the system uses.
        QVERIFY(installedKilobytes * 1024 <= 2 * usableBytes);
    }

    const int megahertz = SystemProbe::processorMegahertz();
    // 0 is allowed for an unknown clock. The upper limit catches a mix-up of units: 3192 MHz left
    // in kHz would be 3192000.
    QVERIFY2(megahertz >= 0 && megahertz < 100000, qPrintable(QString::number(megahertz)));
    if (fileText(QStringLiteral("/proc/cpuinfo")).contains(QLatin1String("cpu MHz")))
        QVERIFY(megahertz > 0);
}

QTEST_GUILESS_MAIN(TestSysinfo)

#include "test_sysinfo.moc"
