/*
 * Builds filter texts separated by bars and turns such texts into the name filters of a Qt file
 * dialog. BuildFileDialogFilter writes the pairs that FileDialogNameFilters later splits, so both
 * must agree on the bar after each part and on the extra one at the end.
 */
#include "support/controls/file_dialog_filter.h"

#include "support/string_util.h"

namespace kestrovane {

namespace {

constexpr std::string_view AllFilesEntry = "All Files (*.*)|*.*|";

// A pattern that matches names whatever their case: "*.txt" becomes "*.[tT][xX][tT]".
std::string CaseBlindPattern(std::string_view pattern) {
    // As a wildcard "*.*" would miss names without a dot, such as "README".
    if (pattern == "*.*")
        return "*";
    std::string blind;
    for (const char c : pattern) {
        if (IsAsciiLetter(c)) {
            const char upper = UpperAscii(c);
            const char lower = static_cast<char>(upper - 'A' + 'a');
            blind += '[';
            blind += lower;
            blind += upper;
            blind += ']';
        } else {
            // Digits, dots, stars and other characters that are not ASCII letters pass unchanged.
            blind += c;
        }
    }
    return blind;
}

}  // namespace

std::string BuildFileDialogFilter(int allFiles, std::initializer_list<FileFilterEntry> entries) {
    std::string filter;
    if (allFiles > 0)
        filter += AllFilesEntry;
    for (const FileFilterEntry& entry : entries) {
        if (entry.description == nullptr)
            break;
        std::string patterns;
        for (const std::string& token :
             StringUtil::Split(entry.extensions != nullptr ? entry.extensions : "", ';')) {
            if (token.empty())
                continue;
            if (!patterns.empty())
                patterns += ';';
            // "tgz;tar;gz" becomes "*.tgz;*.tar;*.gz", while "*.gbr" has a dot and is kept.
            patterns += token.find('.') == std::string::npos ? "*." + token : token;
        }
        // "Zip Files (*.zip)|*.zip|"
        filter.append(entry.description).append(" (").append(patterns);
        filter.append(")|").append(patterns).append("|");
    }
    if (allFiles < 0)
        filter += AllFilesEntry;
    // Follows the bar of the last pair, which makes the closing "||".
    filter += '|';
    return filter;
}

std::vector<std::string> FileDialogNameFilters(std::string_view filter) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start < filter.size()) {
        const std::size_t bar = filter.find('|', start);
        if (bar == std::string_view::npos) {
            parts.emplace_back(filter.substr(start));
            break;
        }
        parts.emplace_back(filter.substr(start, bar - start));
        start = bar + 1;
    }
    std::vector<std::string> nameFilters;
    // "Zip Files (*.zip)|*.zip||" splits into three parts, the last one empty. It has no partner,
    // so the loop ends after the first pair.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].empty() && parts[i + 1].empty())
            break;  // the final "||"
        std::string patterns;
        for (const std::string& token : StringUtil::Split(parts[i + 1], ';')) {
            if (token.empty())
                continue;
            if (!patterns.empty())
                patterns += ' ';
            patterns += CaseBlindPattern(token);
        }
        // A pair without patterns matches every name. "Text Files (*.txt)" with "*.txt" becomes
        // "Text Files (*.txt) (*.[tT][xX][tT])".
        nameFilters.push_back(TrimString(parts[i]) + " (" + (patterns.empty() ? "*" : patterns) + ")");
    }
    return nameFilters;
}

}  // namespace kestrovane
