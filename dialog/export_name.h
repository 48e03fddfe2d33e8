// The default file name the export offers: "大资金流向-<what>-<period end>.csv",
// where <what> is "板块" at the block level and the open block's name at the
// stock level. GBK.
#pragma once

#include <string>

#include "hostapi/host_types.h"

// A block name (host data) as part of a file name: characters a Windows file
// name cannot hold (\ / : * ? " < > | and control bytes) become "_", so the
// name stays one file in the folder chosen; GBK characters stay whole, also
// one whose second byte is the value of "\". Empty for an empty name.
std::string FileNamePart(const std::string& gbkName);

// What names the exported list: "板块" at the block level, the block at the
// stock level ("个股" when it has no name).
std::string ExportSubject(bool atStocks, const std::string& blockName);

std::string DefaultExportName(const std::string& subject, const HostTime& periodEnd);
