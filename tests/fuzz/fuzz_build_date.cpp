// Any text in place of the compiler's build date: either a valid date whose
// long-format text is not empty, or an invalid one with an empty text.

#include "FuzzInput.h"
#include "dialogs/SystemText.h"

#include <QLocale>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    const QDate date = SystemText::buildDate(text);
    for (const QLocale &locale : {QLocale::c(), QLocale(QLocale::German), QLocale(QLocale::Japanese)}) {
        const QString shown = SystemText::buildDateText(text, locale);
        FUZZ_ASSERT(date.isValid() != shown.isEmpty());
    }
    return 0;
}
