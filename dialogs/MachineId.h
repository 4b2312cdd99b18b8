#pragma once

#include <QByteArray>
#include <QString>

// The machine identifier as the About dialog shows it. The raw identifier
// (/etc/machine-id on Linux) is confidential and is never shown: what is shown
// is an identifier for this program derived from it the way systemd derives
// application-specific machine identifiers, which cannot be traced back to
// the raw one nor matched with another program's.
namespace MachineId {

// HMAC-SHA256 keyed by the raw 16-byte identifier over the program's own
// identifier, its first 16 bytes marked as a version-4 UUID, as 32
// lower-case hex digits. The raw identifier is given as QSysInfo returns it:
// 32 hex digits, or a GUID with hyphens; any other form keys the HMAC with
// its bytes as they are. Empty for an empty identifier.
QString applicationSpecific(const QByteArray &machineUniqueId);

} // namespace MachineId
