/*
 * Reads a whole file as text, cuts it into lines with rowSplit and each line into fields with
 * fieldSplit, then stores the fields as one row. The first character of a field chooses the quoted
 * or the plain reader; both hand back the index where the field ended, and the next field starts
 * one character later. Rows and the widest width build up over several files.
 */
#include "framework/ui/GCCsvHelper.h"

#include <algorithm>

#include "storage/FileUtils.h"

using namespace k2d;

namespace {

constexpr char kQuote = '"';
constexpr char kNewline = '\n';
constexpr char kCarriageReturn = '\r';

} // namespace

bool GCCsvHelper::openAndResolveFile(const std::string& path)
{
    const FileUtils& files = FileUtils::getInstance();
    if (!files.isFileExist(path))
        return false;
    std::vector<std::string> lines;
    rowSplit(lines, files.getStringFromFile(path), kNewline);
    for (const std::string& line : lines) {
        std::vector<std::string> fields;
        fieldSplit(fields, line);
        mWidest = std::max(mWidest, static_cast<int32_t>(fields.size()));
        mRows.push_back(std::move(fields));
    }
    return true;
}

const char* GCCsvHelper::getData(uint32_t row, uint32_t col) const
{
    if (row >= mRows.size() || col >= static_cast<uint32_t>(mWidest))
        return "";
    const std::vector<std::string>& fields = mRows[row];
    return col < fields.size() ? fields[col].c_str() : "";
}

void GCCsvHelper::rowSplit(std::vector<std::string>& out, const std::string& text, char delimiter) const
{
    size_t start = text.find_first_not_of(delimiter);
    while (start != std::string::npos) {
        const size_t end = text.find(delimiter, start);
        out.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        start = end == std::string::npos ? end : text.find_first_not_of(delimiter, end);
    }
}

void GCCsvHelper::fieldSplit(std::vector<std::string>& out, std::string row) const
{
    if (!row.empty() && row.back() == kCarriageReturn)
        row.pop_back();
    const int length = static_cast<int>(row.size());
    int position = 0;
    int end = 0;
    // The text a, gives two fields: the first ends at 1, position becomes 2, and the string's
    // terminator there leads to an empty last field. Without the comma, end equals the length and
    // the loop stops.
    while (end < length) {
        std::string field;
        end = row[static_cast<size_t>(position)] == kQuote ? getFieldWithQuoted(row, field, position)
                                                           : getFieldNoQuoted(row, field, position);
        out.push_back(std::move(field));
        position = end + 1;
    }
}

int GCCsvHelper::getFieldWithQuoted(const std::string& row, std::string& field, int start) const
{
    // The row's last character closes the field when no quote comes before it.
    const size_t open = static_cast<size_t>(start);
    const size_t last = row.size() - 1;
    // For "x,y",2 the quotes are at 0 and 4, so the field is x,y and the result is 5, the index of
    // the comma. The outer max covers an opening quote that is the row's last character: close
    // equals open and the field is empty.
    const size_t close = std::max(open, std::min(row.find(kQuote, open + 1), last));
    field = close > open ? row.substr(open + 1, close - open - 1) : std::string();
    return static_cast<int>(close + 1);
}

int GCCsvHelper::getFieldNoQuoted(const std::string& row, std::string& field, int start) const
{
    const size_t from = static_cast<size_t>(start);
    const size_t separator = row.find_first_of(mSeparator, from);
    if (separator == std::string::npos) {
        // substr throws when its start lies past the end, hence the limit.
        field = row.substr(std::min(from, row.size()));
        return static_cast<int>(row.size());
    }
    field = row.substr(from, separator - from);
    return static_cast<int>(separator);
}
