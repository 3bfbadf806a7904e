#pragma once

// The settings store: the registry of the current user, kept in one JSON file,
// $XDG_CONFIG_HOME/kestrovane/registry.json ($HOME/.config when XDG_CONFIG_HOME is unset).
//
// The file holds a tree of keys under each root, and in each key its values, each with a type:
//
//     {
//       "HKEY_CURRENT_USER": {
//         "keys": {
//           "Software": { "keys": { "Quandrivel": { "keys": { "Kestrovane Host": {
//             "keys": { "Import Directory": {
//               "values": {
//                 "Gerber units":     { "type": "REG_DWORD", "dword": 1 },
//                 "Max board size X": { "type": "REG_SZ", "string": "26" },
//                 "Layout":           { "type": "REG_BINARY", "hex": "01ff" }
//               } } } } } } } }
//         }
//       }
//     }
//
// A value's bytes are written as "dword" (four bytes, least significant first), "string" (UTF-8
// text; the bytes are the text and one NUL), "strings" (a list of texts, each with its NUL, then
// one more NUL) or "hex", whichever gives them back exactly. Key paths separate their levels with
// backslashes; each level, and each value name, is matched ignoring case and keeps the case in
// which it was first written.
//
// Every call reads the file anew, and every change writes it anew through a file beside it that
// takes its place only when it was written whole. A file that is not such a tree reads as empty
// and is set aside as registry.json.damaged-<n> before anything else happens, so that nothing
// overwrites it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

// The predefined keys under which all key paths are opened.
enum class RegistryRoot : std::uint8_t { CurrentUser, LocalMachine };

// The type of a value, with the registry's numbers.
enum class RegistryType : std::uint32_t {
    None = 0,
    String = 1,                  // REG_SZ
    ExpandString = 2,            // REG_EXPAND_SZ
    Binary = 3,                  // REG_BINARY
    DWord = 4,                   // REG_DWORD
    DWordBigEndian = 5,          // REG_DWORD_BIG_ENDIAN
    Link = 6,                    // REG_LINK
    MultiString = 7,             // REG_MULTI_SZ
    ResourceList = 8,            // REG_RESOURCE_LIST
    FullResourceDescriptor = 9,  // REG_FULL_RESOURCE_DESCRIPTOR
};

struct StoredValue {
    std::string name;
    RegistryType type = RegistryType::None;
    std::string data;  // the bytes
};

// A key with everything below it, as the file held it when it was read.
struct StoredKey {
    std::string name;
    std::vector<StoredValue> values;
    std::vector<StoredKey> subkeys;
};

class SettingsStore {
  public:
    // The store of the current user.
    SettingsStore();
    // The store in the given file.
    explicit SettingsStore(std::string path);

    // $XDG_CONFIG_HOME/kestrovane/registry.json, or $HOME/.config/kestrovane/registry.json.
    static std::string DefaultPath();
    const std::string& Path() const { return path_; }

    // An empty key path names the root itself, which always exists.
    bool KeyExists(RegistryRoot root, std::string_view key) const;
    std::optional<StoredValue> ReadValue(RegistryRoot root, std::string_view key,
                                         std::string_view name) const;
    std::optional<StoredKey> ReadKey(RegistryRoot root, std::string_view key) const;

    // Changes. Each answers false when the file could not be read or written; a failure leaves
    // the file as it was. LastError() then tells why.
    bool CreateKey(RegistryRoot root, std::string_view key);
    // Creates the key as needed.
    bool WriteValue(RegistryRoot root, std::string_view key, std::string_view name, RegistryType type,
                    std::string_view data);
    // False when the value does not exist.
    bool DeleteValue(RegistryRoot root, std::string_view key, std::string_view name);
    // Removes the key with everything below it; false when it does not exist. The root itself
    // cannot be removed.
    bool DeleteKey(RegistryRoot root, std::string_view key);

    const std::string& LastError() const { return lastError_; }

  private:
    std::string path_;
    mutable std::string lastError_;
};

}  // namespace kestrovane
