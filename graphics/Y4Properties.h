// The property text of a graphic object: KEY=VALUE pairs.
//
//   MIN=0 MAX=100 VALUE=42 LABEL="Tank level" COLOR=#00A000
//
// Pairs are separated by blanks, tabs, line ends or semicolons. A value in
// double quotes may hold any of those; two double quotes inside stand for
// one. Keys are case-insensitive; a later pair replaces an earlier one of the
// same key. A word without "=" and a pair with an empty key are skipped.
//
// Colours are written #RRGGBB, R,G,B or as a decimal COLORREF; numbers in the
// C locale's decimal notation. The keys each object reads are listed with
// the object; unknown keys are kept and ignored.
#pragma once

#include "win32/Win32.h"

#include <map>
#include <string>

class CY4Properties
{
public:
    // Apply modes: 1 merges the pairs into the current ones, 2 replaces them.
    static constexpr int kMerge = 1;
    static constexpr int kReplace = 2;

    void Apply(const std::string& text, int mode);
    void Clear() { m_values.clear(); }

    bool Has(const std::string& key) const;
    std::string Text(const std::string& key, const std::string& fallback = std::string()) const;
    double Number(const std::string& key, double fallback) const;
    COLORREF Color(const std::string& key, COLORREF fallback) const;
    // "1", "ON", "TRUE" and "YES" in any case are true; any other value false.
    bool Flag(const std::string& key, bool fallback) const;

    std::size_t Count() const { return m_values.size(); }

private:
    std::map<std::string, std::string> m_values; // upper-cased key -> value
};
