#pragma once

#include <QtGlobal>

// The few places where Qt 5.15 and Qt 6 spell the same thing differently.
namespace QtCompat {

// The result argument of QAbstractNativeEventFilter::nativeEventFilter.
#if QT_VERSION_MAJOR >= 6
using NativeEventResult = qintptr;
#else
using NativeEventResult = long;
#endif

} // namespace QtCompat
