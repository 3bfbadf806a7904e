#pragma once

// The host product that loaded the library, its version, and the registry root of its settings:
//
//     Software\<company>\<display name>        e.g. Software\Quandrivel\Kestrovane Host
//
// The company is "Quandrivel", except for the products that were sold under the former name
// "Orvenda". Also here: reading a file's version resource, the versioned keys of a product and
// the address of its update check.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/version_resource.h"
#include "support/registry.h"

namespace kestrovane {

// major.minor.build; a version whose major number is 0 is invalid.
struct ProductVersion {
    std::uint32_t major = 0;
    std::uint32_t minor = 0;
    std::uint32_t build = 0;

    bool IsValid() const { return major != 0; }
    friend bool operator==(const ProductVersion&, const ProductVersion&) = default;
};

// One host product that the library knows. The display name is also the last level of the
// product's registry root; the executable title is its program's file name without folder and
// extension.
struct ProductTableRow {
    const char* displayName;
    const char* baseName;
    const char* exeTitle;
    std::int32_t id;
};

// A table of products; it ends at its last row or at a row whose display name is null.
using ProductRows = std::span<const ProductTableRow>;

// The products that the library knows: the command-line host, "Kestrovane Host" (base name
// "Kestrovane", program "kestrovane", id 40).
ProductRows ProductTable();
inline constexpr std::int32_t kCommandLineHostId = 40;

struct ProductInfo {
    std::string baseName;
    std::string exeTitle;
    std::string displayName;
    ProductVersion version;
    std::int32_t id = 0;
};

// Legacy product names and the names of their current editions.
struct EditionName {
    const char* legacyName;
    const char* currentName;
};
using EditionNames = std::span<const EditionName>;
// The built-in pairs: none, since every product of the table carries its current name.
EditionNames CurrentEditions();

// ---- Versions ----

// The text trimmed and split at '.': up to three numbers read as decimal integers, a missing one 0.
// A major number of 0, or any number above 99 (taken as unsigned, so -1 counts as above), makes
// the major number 0: "10" is 10.0.0; "0.5.1" and "5.100.0" are invalid.
ProductVersion ParseProductVersion(const char* text);
bool IsVersionLess(const ProductVersion& a, const ProductVersion& b);
// -1, 0 or 1 on (major, minor, build).
int CompareProductVersions(const ProductVersion& a, const ProductVersion& b);
// Two or three numbers separated by '.', each at most 99 (compared unsigned).
bool IsValidVersionText(const char* text);
std::string VersionText(const ProductVersion& version);     // "%d.%d.%d"
std::string MajorMinorText(const ProductVersion& version);  // "%d.%d"

// ---- Version resources ----

class CFileVersionInfo {
  public:
    CFileVersionInfo() = default;
    ~CFileVersionInfo() { Free(); }
    CFileVersionInfo(const CFileVersionInfo&) = delete;
    CFileVersionInfo& operator=(const CFileVersionInfo&) = delete;

    // Reads the file's version resource; false, and nothing loaded, when it has none.
    bool Load(const char* path);
    void Free();
    bool IsLoaded() const { return data_ != nullptr; }
    // language << 16 | code page of the strings.
    std::uint32_t Translation() const { return translation_; }

    // A named string ("FileVersion", "ProductName", ...) of the given translation, the loaded one
    // when 0; "" when it is missing or nothing is loaded.
    std::string GetString(const char* name, std::uint32_t translation = 0) const;
    bool GetFixedInfo(FixedVersionInfo& info) const;
    // "%u,%u,%u,%u" of the four 16-bit numbers; "" when nothing is loaded.
    std::string GetFileVersionNumbers() const;
    std::string GetProductVersionNumbers() const;

  private:
    std::unique_ptr<VersionResource> data_;
    std::uint32_t translation_ = 0;
};

// The "FileVersion" of a file's version resource; "?" when the file has none.
std::string GetFileVersionString(const char* path);
// A named string of a file's version resource; "?" when the file has none.
std::string GetFileVersionValue(const char* name, const char* path);
std::string GetHostFileVersion();  // the host executable's "FileVersion", or "?"
std::string GetHostProductName();  // its "ProductName", or "?"
// name, ".......Version: " and version.
std::string ModuleVersionLine(std::string_view name, std::string_view version);
// The version line of a module and its path in parentheses. The module is the loaded one of that
// name, else the file of that name beside the host executable; a module is never loaded for this.
// The name and "?" when there is no version resource.
std::pair<std::string, std::string> ModuleVersionReport(const char* moduleName);

// ---- The host product ----

// The full path of a loaded module; with a null name, of the host executable. "" when it is not
// loaded or the path cannot be read.
std::string GetModulePath(const char* moduleName);

// By executable: the file title of the path (no folder, no extension) against the executable
// titles, ignoring case; the version from the file's version resource. Otherwise the name against
// the display names, ignoring case, and version 0.0.0. An empty record when nothing matches.
ProductInfo LookupProduct(const char* name, bool byExecutable, ProductRows rows = ProductTable());
// The product whose display name is the host executable's "ProductName", with the version of the
// host executable's "FileVersion".
ProductInfo GetHostProductInfo(ProductRows rows = ProductTable());
// The row with the id, by display name; id 0 finds nothing.
ProductInfo ProductInfoById(std::int32_t id, ProductRows rows = ProductTable());
// The id of the row whose executable title matches, ignoring case; 0 when none.
std::int32_t ProductIdByExeTitle(const char* title, ProductRows rows = ProductTable());
// The first row whose program is in the folder, with that program's version.
ProductInfo FindInstalledProduct(const char* folder, ProductRows rows = ProductTable());
// The current name of a legacy product name; null for any other name.
const char* CurrentEditionName(const char* name, EditionNames editions = CurrentEditions());

// "Orvenda" for products 12 and 30, and for 20 to 24 below version 10.0.0; else "Quandrivel".
const char* ProductCompanyName(const ProductInfo& product);
// "Software\<company>\<display name>"; it ends in a backslash for a product that is not known.
std::string ProductRegistryRoot(const ProductInfo& product, std::string_view displayName);
std::string ProductRegistryRoot(const ProductInfo& product);

// The product's id as "%02d".
std::string ProductIdText(const ProductInfo& product);
std::string ProductIdText();

// ---- Versioned keys of the host product ----

// The registry root, a backslash and MajorMinorText.
std::string VersionedUserKey(const ProductInfo& product);
std::string VersionedUserKey();
// The registry root, a blank and MajorMinorText; the plain root for products 8, 13, 18 and 19.
std::string VersionedMachineKey(const ProductInfo& product);
std::string VersionedMachineKey();
// A text value under the versioned key; "???" when it is empty.
std::string GetUserProductString(const char* valueName);
std::string GetMachineProductString(const char* valueName);
bool SetUserProductString(const char* valueName, const char* text);
bool SetMachineProductString(const char* valueName, const char* text);
// Deletes Software\<company>\<name> with all below it under HKEY_CURRENT_USER for every name;
// true when every deletion succeeded.
bool DeleteProductKeys(const std::vector<std::string>& names, const ProductInfo& product);
bool DeleteProductKeys(const std::vector<std::string>& names);

// ---- Update check ----

// The address of the update service for the product:
// https://updates.example/Updates/GetUpdates.aspx?p=<display name>&v=<version>, both in Base64
// and escaped for the address. From major version 12 on a legacy name is sent as its current one.
// Nothing here contacts the service.
std::string UpdateCheckAddress(const ProductInfo& product, EditionNames editions = CurrentEditions());
std::string UpdateCheckAddress();
// Where the latest version of a product comes from; the built-in source knows none ("").
using LatestVersionSource = std::function<std::string(const ProductInfo& product)>;
// -1 when the latest version is not known ("" or "?"); 1 when the product's version is below it;
// else 0.
int CompareWithLatestVersion(const ProductInfo& product, const LatestVersionSource& source = nullptr);
int CompareWithLatestVersion();

// ---- Texts ----

// Base64 of RFC 4648 with '=' padding and a CR LF after every 76 characters.
bool Base64EncodeText(std::string& text);
// The bytes of a Base64 text; characters outside the alphabet (line breaks too) are skipped.
// False, and the text unchanged, when the characters do not make whole bytes.
bool Base64DecodeText(std::string& text);
std::string JoinStrings(const std::vector<std::string>& texts, std::string_view separator);

}  // namespace kestrovane
