#include "support/product_info.h"

#include <algorithm>

#include "platform/files.h"
#include "support/numbers.h"
#include "support/paths.h"
#include "support/separated_list.h"
#include "support/string_util.h"

namespace kestrovane {

namespace {

constexpr ProductTableRow kProducts[] = {
    {"Kestrovane Host", "Kestrovane", "kestrovane", kCommandLineHostId},
};

constexpr char kCurrentCompany[] = "Quandrivel";
constexpr char kFormerCompany[] = "Orvenda";
constexpr char kUpdateService[] = "https://updates.example/Updates/GetUpdates.aspx";

std::string_view Text(const char* text) {
    return text != nullptr ? std::string_view(text) : std::string_view();
}

// The rows up to the end of the table or its first row without a display name.
template <typename Visit>
const ProductTableRow* FindRow(ProductRows rows, Visit matches) {
    for (const ProductTableRow& row : rows) {
        if (row.displayName == nullptr)
            break;
        if (matches(row))
            return &row;
    }
    return nullptr;
}

ProductInfo RecordOf(const ProductTableRow& row) {
    ProductInfo info;
    info.displayName = row.displayName;
    info.baseName = Text(row.baseName);
    info.exeTitle = Text(row.exeTitle);
    info.id = row.id;
    return info;
}

std::uint32_t NumberOf(const std::string& token) {
    return static_cast<std::uint32_t>(AtoI(token.c_str()));
}

// The characters that an address carries as they are; all others are written %XX.
std::string EscapeForAddress(std::string_view text) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string escaped;
    for (const char c : text) {
        if (IsAsciiLetter(c) || IsAsciiDigit(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            escaped += c;
        } else {
            const auto byte = static_cast<unsigned char>(c);
            escaped += '%';
            escaped += digits[byte >> 4];
            escaped += digits[byte & 15];
        }
    }
    return escaped;
}

std::string Base64Of(std::string text) {
    Base64EncodeText(text);
    return text;
}

std::string ProductString(RegistryRoot root, const std::string& key, const char* valueName) {
    std::string text = ReadRegistryString(root, key.c_str(), valueName);
    return text.empty() ? "???" : text;
}

}  // namespace

ProductRows ProductTable() {
    return kProducts;
}

EditionNames CurrentEditions() {
    return {};
}

// ---- Versions ----

ProductVersion ParseProductVersion(const char* text) {
    SeparatedList numbers(Separator{"."});
    numbers.text = TrimString(Text(text));
    std::string token;
    ProductVersion version;
    version.major = NumberOf(numbers.NextToken(token));
    version.minor = NumberOf(numbers.NextToken(token));
    version.build = NumberOf(numbers.NextToken(token));
    if (version.major == 0 || version.major > 99 || version.minor > 99 || version.build > 99)
        version.major = 0;
    return version;
}

bool IsVersionLess(const ProductVersion& a, const ProductVersion& b) {
    return CompareProductVersions(a, b) < 0;
}

int CompareProductVersions(const ProductVersion& a, const ProductVersion& b) {
    if (a.major != b.major)
        return a.major < b.major ? -1 : 1;
    if (a.minor != b.minor)
        return a.minor < b.minor ? -1 : 1;
    if (a.build != b.build)
        return a.build < b.build ? -1 : 1;
    return 0;
}

bool IsValidVersionText(const char* text) {
    SeparatedList numbers(Separator{"."});
    numbers.text = Text(text);
    const int count = numbers.CountTokens();
    if (count != 2 && count != 3)
        return false;
    std::string token;
    for (int i = 0; i < count; ++i) {
        if (NumberOf(numbers.NextToken(token)) > 99)
            return false;
    }
    return true;
}

std::string VersionText(const ProductVersion& version) {
    return FormatString("%d.%d.%d", version.major, version.minor, version.build);
}

std::string MajorMinorText(const ProductVersion& version) {
    return FormatString("%d.%d", version.major, version.minor);
}

// ---- Version resources ----

bool CFileVersionInfo::Load(const char* path) {
    Free();
    std::optional<VersionResource> resource = ReadVersionResource(Text(path));
    if (!resource)
        return false;
    translation_ = resource->translation;
    data_ = std::make_unique<VersionResource>(std::move(*resource));
    return true;
}

void CFileVersionInfo::Free() {
    data_.reset();
    translation_ = 0;
}

std::string CFileVersionInfo::GetString(const char* name, std::uint32_t translation) const {
    if (!data_ || (translation != 0 ? translation : translation_) != data_->translation)
        return {};
    for (const auto& [key, value] : data_->strings) {
        if (EqualNoCase(key, Text(name)))
            return value;
    }
    return {};
}

bool CFileVersionInfo::GetFixedInfo(FixedVersionInfo& info) const {
    if (!data_)
        return false;
    info = data_->fixed;
    return true;
}

std::string CFileVersionInfo::GetFileVersionNumbers() const {
    if (!data_)
        return {};
    const FixedVersionInfo& f = data_->fixed;
    return FormatString("%u,%u,%u,%u", f.fileVersionMS >> 16, f.fileVersionMS & 0xFFFF, f.fileVersionLS >> 16,
                        f.fileVersionLS & 0xFFFF);
}

std::string CFileVersionInfo::GetProductVersionNumbers() const {
    if (!data_)
        return {};
    const FixedVersionInfo& f = data_->fixed;
    return FormatString("%u,%u,%u,%u", f.productVersionMS >> 16, f.productVersionMS & 0xFFFF,
                        f.productVersionLS >> 16, f.productVersionLS & 0xFFFF);
}

std::string GetFileVersionValue(const char* name, const char* path) {
    CFileVersionInfo info;
    if (!info.Load(path))
        return "?";
    return info.GetString(name);
}

std::string GetFileVersionString(const char* path) {
    return GetFileVersionValue("FileVersion", path);
}

std::string GetHostFileVersion() {
    return GetFileVersionString(GetModulePath(nullptr).c_str());
}

std::string GetHostProductName() {
    return GetFileVersionValue("ProductName", GetModulePath(nullptr).c_str());
}

std::string ModuleVersionLine(std::string_view name, std::string_view version) {
    std::string line(name);
    line += ".......Version: ";
    line += version;
    return line;
}

std::pair<std::string, std::string> ModuleVersionReport(const char* moduleName) {
    const std::string name(Text(moduleName));
    std::string path = GetModulePath(moduleName);
    if (path.empty())
        path = HostExecutableFolder() + name;
    const std::string version = GetFileVersionString(path.c_str());
    if (version == "?")
        return {name, "?"};
    return {ModuleVersionLine(name, version), Parenthesize(path)};
}

// ---- The host product ----

std::string GetModulePath(const char* moduleName) {
    std::string executable = ExecutablePath();
    if (moduleName == nullptr)
        return executable;
    // The executable is a module too.
    if (!executable.empty() &&
        (EqualNoCase(FileNameOf(executable), moduleName) || EqualNoCase(FileTitleOf(executable), moduleName)))
        return executable;
    return LoadedModulePath(moduleName);
}

ProductInfo LookupProduct(const char* name, bool byExecutable, ProductRows rows) {
    if (name == nullptr)
        return {};
    if (!byExecutable) {
        const ProductTableRow* row =
            FindRow(rows, [name](const ProductTableRow& r) { return EqualNoCase(r.displayName, name); });
        return row != nullptr ? RecordOf(*row) : ProductInfo();
    }
    const std::string title = FileTitleOf(name);
    const ProductTableRow* row = FindRow(rows, [&title](const ProductTableRow& r) {
        return r.exeTitle != nullptr && EqualNoCase(r.exeTitle, title);
    });
    if (row == nullptr)
        return {};
    ProductInfo info = RecordOf(*row);
    info.version = ParseProductVersion(GetFileVersionString(name).c_str());
    return info;
}

ProductInfo GetHostProductInfo(ProductRows rows) {
    ProductInfo info = LookupProduct(GetHostProductName().c_str(), false, rows);
    info.version = ParseProductVersion(GetHostFileVersion().c_str());
    return info;
}

ProductInfo ProductInfoById(std::int32_t id, ProductRows rows) {
    if (id == 0)
        return {};
    const ProductTableRow* row = FindRow(rows, [id](const ProductTableRow& r) { return r.id == id; });
    return row != nullptr ? RecordOf(*row) : ProductInfo();
}

std::int32_t ProductIdByExeTitle(const char* title, ProductRows rows) {
    const ProductTableRow* row = FindRow(rows, [title](const ProductTableRow& r) {
        return r.exeTitle != nullptr && EqualNoCase(r.exeTitle, Text(title));
    });
    return row != nullptr ? row->id : 0;
}

ProductInfo FindInstalledProduct(const char* folder, ProductRows rows) {
    // Programs here carry no extension: the program of a product is its executable title.
    std::string program;
    const ProductTableRow* row = FindRow(rows, [&](const ProductTableRow& r) {
        if (r.exeTitle == nullptr || r.exeTitle[0] == '\0')
            return false;
        program = AddTrailingBackslash(Text(folder)) + r.exeTitle;
        const std::optional<FileAttributes> attributes = GetFileAttributes(program);
        return attributes && !attributes->isFolder;
    });
    if (row == nullptr)
        return {};
    ProductInfo info = LookupProduct(row->displayName, false, rows);
    info.version = ParseProductVersion(GetFileVersionString(program.c_str()).c_str());
    return info;
}

const char* CurrentEditionName(const char* name, EditionNames editions) {
    for (const EditionName& edition : editions) {
        if (edition.legacyName != nullptr && EqualNoCase(edition.legacyName, Text(name)))
            return edition.currentName;
    }
    return nullptr;
}

const char* ProductCompanyName(const ProductInfo& product) {
    if (product.id == 12 || product.id == 30)
        return kFormerCompany;
    if (product.id >= 20 && product.id <= 24 && IsVersionLess(product.version, ProductVersion{10, 0, 0}))
        return kFormerCompany;
    return kCurrentCompany;
}

std::string ProductRegistryRoot(const ProductInfo& product, std::string_view displayName) {
    return FormatString("Software\\%s\\%s", ProductCompanyName(product), std::string(displayName));
}

std::string ProductRegistryRoot(const ProductInfo& product) {
    return ProductRegistryRoot(product, product.displayName);
}

std::string ProductIdText(const ProductInfo& product) {
    return FormatString("%02d", product.id);
}

std::string ProductIdText() {
    return ProductIdText(GetHostProductInfo());
}

// ---- Versioned keys ----

std::string VersionedUserKey(const ProductInfo& product) {
    return ProductRegistryRoot(product) + "\\" + MajorMinorText(product.version);
}

std::string VersionedUserKey() {
    return VersionedUserKey(GetHostProductInfo());
}

std::string VersionedMachineKey(const ProductInfo& product) {
    const std::int32_t id = product.id;
    if (id == 8 || id == 13 || id == 18 || id == 19)
        return ProductRegistryRoot(product);
    return ProductRegistryRoot(product) + " " + MajorMinorText(product.version);
}

std::string VersionedMachineKey() {
    return VersionedMachineKey(GetHostProductInfo());
}

std::string GetUserProductString(const char* valueName) {
    return ProductString(HKEY_CURRENT_USER, VersionedUserKey(), valueName);
}

std::string GetMachineProductString(const char* valueName) {
    return ProductString(HKEY_LOCAL_MACHINE, VersionedMachineKey(), valueName);
}

bool SetUserProductString(const char* valueName, const char* text) {
    return WriteRegistryString(HKEY_CURRENT_USER, VersionedUserKey().c_str(), valueName, text);
}

bool SetMachineProductString(const char* valueName, const char* text) {
    return WriteRegistryString(HKEY_LOCAL_MACHINE, VersionedMachineKey().c_str(), valueName, text);
}

bool DeleteProductKeys(const std::vector<std::string>& names, const ProductInfo& product) {
    const CRegistry registry(HKEY_CURRENT_USER);
    bool all = true;
    for (const std::string& name : names) {
        const std::string key = std::string("Software\\") + ProductCompanyName(product) + "\\" + name;
        all = registry.Delete(key.c_str(), nullptr) && all;
    }
    return all;
}

bool DeleteProductKeys(const std::vector<std::string>& names) {
    return DeleteProductKeys(names, GetHostProductInfo());
}

// ---- Update check ----

std::string UpdateCheckAddress(const ProductInfo& product, EditionNames editions) {
    std::string name = product.displayName;
    if (product.version.major >= 12) {
        if (const char* current = CurrentEditionName(name.c_str(), editions))
            name = current;
    }
    return std::string(kUpdateService) + "?p=" + EscapeForAddress(Base64Of(name)) +
           "&v=" + EscapeForAddress(Base64Of(VersionText(product.version)));
}

std::string UpdateCheckAddress() {
    return UpdateCheckAddress(GetHostProductInfo());
}

int CompareWithLatestVersion(const ProductInfo& product, const LatestVersionSource& source) {
    const std::string latest = source ? source(product) : std::string();
    if (latest.empty() || latest == "?")
        return -1;
    return IsVersionLess(product.version, ParseProductVersion(latest.c_str())) ? 1 : 0;
}

int CompareWithLatestVersion() {
    return CompareWithLatestVersion(GetHostProductInfo());
}

// ---- Texts ----

bool Base64EncodeText(std::string& text) {
    static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string encoded;
    encoded.reserve((text.size() + 2) / 3 * 4 + text.size() / 57 * 2 + 2);
    int lineLength = 0;
    const auto put = [&](char c) {
        encoded += c;
        if (++lineLength == 76) {
            encoded += "\r\n";
            lineLength = 0;
        }
    };
    for (std::size_t i = 0; i < text.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, text.size() - i);
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 3; ++k)
            group = group << 8 | (k < n ? static_cast<unsigned char>(text[i + k]) : 0u);
        put(alphabet[group >> 18 & 63]);
        put(alphabet[group >> 12 & 63]);
        put(n > 1 ? alphabet[group >> 6 & 63] : '=');
        put(n > 2 ? alphabet[group & 63] : '=');
    }
    text = std::move(encoded);
    return true;
}

bool Base64DecodeText(std::string& text) {
    std::string decoded;
    decoded.reserve(text.size() / 4 * 3 + 3);
    std::uint32_t group = 0;
    int count = 0;
    for (const char c : text) {
        int value = -1;
        if (c >= 'A' && c <= 'Z')
            value = c - 'A';
        else if (c >= 'a' && c <= 'z')
            value = c - 'a' + 26;
        else if (c >= '0' && c <= '9')
            value = c - '0' + 52;
        else if (c == '+')
            value = 62;
        else if (c == '/')
            value = 63;
        if (value < 0)
            continue;
        group = group << 6 | static_cast<std::uint32_t>(value);
        if (++count == 4) {
            decoded += static_cast<char>(group >> 16 & 0xFF);
            decoded += static_cast<char>(group >> 8 & 0xFF);
            decoded += static_cast<char>(group & 0xFF);
            group = 0;
            count = 0;
        }
    }
    // Two characters make one byte, three make two; a single one makes none.
    if (count == 1)
        return false;
    if (count == 2) {
        decoded += static_cast<char>(group >> 4 & 0xFF);
    } else if (count == 3) {
        decoded += static_cast<char>(group >> 10 & 0xFF);
        decoded += static_cast<char>(group >> 2 & 0xFF);
    }
    text = std::move(decoded);
    return true;
}

std::string JoinStrings(const std::vector<std::string>& texts, std::string_view separator) {
    std::string joined;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i > 0)
            joined += separator;
        joined += texts[i];
    }
    return joined;
}

}  // namespace kestrovane
