// GCCsvHelper: a comma-separated text file read through the engine's search paths into a
// table of strings, with cell lookups by row and column. Rows may differ in length;
// empty lines give no row. A field that starts with a double quote runs to the next
// double quote (separators inside belong to it, a quote cannot be escaped) and the
// character after the closing quote is taken as its separator.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class GCCsvHelper {
public:
    // Appends the rows of the file; false, with nothing changed, when it is missing.
    bool openAndResolveFile(const std::string& path);
    // The cell's text, or "" outside the table or beyond a short row. The characters stay
    // valid until the next openAndResolveFile or the reader's end.
    const char* getData(uint32_t row, uint32_t col) const;

    // The pieces of text between runs of the delimiter.
    void rowSplit(std::vector<std::string>& out, const std::string& text, char delimiter) const;
    // The fields of one row (a carriage return at its end is dropped).
    void fieldSplit(std::vector<std::string>& out, std::string row) const;
    // One field from `start`; each returns the index where the field ended.
    int getFieldWithQuoted(const std::string& row, std::string& field, int start) const;
    int getFieldNoQuoted(const std::string& row, std::string& field, int start) const;

    [[nodiscard]] size_t getRowCount() const { return mRows.size(); }
    [[nodiscard]] int getWidest() const { return mWidest; }

private:
    std::string mSeparator = ",";
    std::vector<std::vector<std::string>> mRows;
    int32_t mWidest = 0;
};
