#pragma once
// Readable failure messages: GoogleTest prints QString (and so QStringList) as text, not as bytes.

#include <QString>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
