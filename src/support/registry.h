#pragma once

// The registry of the current user: keys, named by paths such as
// "Software\Quandrivel\Kestrovane Host\Import Directory", that hold typed values. The values
// live in the settings store of the platform; each call reads or writes it there and keeps
// nothing open.
//
// Key paths are relative to a root (HKEY_CURRENT_USER in all the library's own uses) and match
// each level ignoring case; an empty key path is the root itself. A null or empty value name is
// the key's default value. Failures are told only by false, an empty text or the stated sentinel
// value; nothing is shown, and callers keep their defaults.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/settings_store.h"

namespace kestrovane {

using DWORD = std::uint32_t;

// The predefined keys.
inline constexpr RegistryRoot HKEY_CURRENT_USER = RegistryRoot::CurrentUser;
inline constexpr RegistryRoot HKEY_LOCAL_MACHINE = RegistryRoot::LocalMachine;

// The bytes of one value and their type. A DWORD is four bytes, least significant first; a text is
// its characters and a NUL.
class CRegistryValue {
  public:
    CRegistryValue() = default;
    explicit CRegistryValue(DWORD value);
    // REG_SZ with its NUL; a null text is one NUL byte.
    explicit CRegistryValue(const char* text);
    // A REG_BINARY copy of the bytes.
    CRegistryValue(const void* data, std::uint32_t size);

    RegistryType GetType() const { return type_; }
    void SetType(RegistryType type) { type_ = type; }
    std::uint32_t GetSize() const { return static_cast<std::uint32_t>(data_.size()); }
    // The bytes; there is always a NUL behind them, so that a text without its own NUL still ends.
    const char* Data() const { return data_.c_str(); }
    char* Data() { return data_.data(); }

    // For the text types (REG_SZ, REG_EXPAND_SZ, REG_LINK, REG_MULTI_SZ): the bytes.
    bool GetTextPointer(const char*& text) const;
    // For REG_SZ, REG_EXPAND_SZ and REG_LINK: the text up to its first NUL (or the end).
    bool GetString(std::string& text) const;
    // For REG_BINARY, REG_RESOURCE_LIST and REG_FULL_RESOURCE_DESCRIPTOR of exactly `size` bytes:
    // the bytes copied to buffer.
    bool GetBinary(void* buffer, std::uint32_t size) const;
    // For REG_DWORD and REG_DWORD_BIG_ENDIAN: the first four bytes as stored (the second is not
    // byte-swapped).
    bool GetDWord(DWORD& value) const;

    void SetDWord(DWORD value);
    void SetBinary(const void* data, std::uint32_t size);
    // REG_EXPAND_SZ when expand is set, else REG_SZ; with the NUL. A null text is one NUL byte.
    void SetString(const char* text, bool expand = false);
    // REG_MULTI_SZ: each text with its NUL, then one more NUL; two NULs for no texts.
    void SetMultiString(const char* const* texts, std::size_t count);

    // `size` zero bytes in place of the data; the type stays.
    void Allocate(std::uint32_t size);
    void Free();

  private:
    friend class CRegistry;
    std::string data_;
    RegistryType type_ = RegistryType::None;
};

class CRegistry {
  public:
    explicit CRegistry(RegistryRoot root = HKEY_CURRENT_USER) : root_(root) {}
    virtual ~CRegistry() = default;
    CRegistry(const CRegistry&) = default;
    CRegistry& operator=(const CRegistry&) = default;

    // The callbacks of Enumerate; both answer false here. Returning false ends the walk.
    virtual bool OnValue(const char* keyPath, const char* valueName, CRegistryValue& value, int depth);
    virtual bool OnKey(const char* subkeyName, int depth);

    RegistryRoot GetRoot() const { return root_; }
    // Answers the old root.
    RegistryRoot SetRoot(RegistryRoot root);
    // A null (or empty) machine name is this machine: the predefined key becomes the root. There
    // is no remote registry: another machine answers false and the root stays.
    bool Connect(const char* machineName, RegistryRoot key);

    // The value's bytes and type into the buffer; false when the key or value is missing (the
    // buffer is then untouched).
    bool QueryValue(const char* key, const char* valueName, CRegistryValue& value) const;
    static bool QueryValue(const char* key, const char* valueName, CRegistryValue& value, RegistryRoot root);

    // A getter that answers false leaves the caller's variable untouched.
    bool GetString(const char* key, const char* valueName, std::string& text) const;
    bool GetDWord(const char* key, const char* valueName, DWORD& value) const;
    bool GetDWord(const char* key, const char* valueName, std::int32_t& value) const;
    // A text value read as a decimal number: numbers are kept in the registry as text.
    bool GetDouble(const char* key, const char* valueName, double& value) const;
    bool GetBinary(const char* key, const char* valueName, void* buffer, std::uint32_t size) const;

    // Each creates the key as needed.
    bool SetValue(const char* key, const char* valueName, const CRegistryValue& value) const;
    static bool SetValue(const char* key, const char* valueName, const CRegistryValue& value,
                         RegistryRoot root);
    bool SetDWord(const char* key, const char* valueName, const DWORD& value) const;
    // REG_SZ with its NUL; a null text stores an empty text.
    bool SetString(const char* key, const char* valueName, const char* text) const;
    bool SetBinary(const char* key, const char* valueName, const void* data, std::uint32_t size) const;

    // A value name (an empty one too) deletes that value; a null value name deletes the key with
    // all its subkeys.
    bool Delete(const char* key, const char* valueName) const;
    static bool Delete(const char* key, const char* valueName, RegistryRoot root);

    // The numbers of subkeys and values directly in the key (both 0 when it is missing); true when
    // it holds at least one of them.
    bool GetKeyInfo(const char* key, DWORD& subkeys, DWORD& values) const;
    static bool GetKeyInfo(const char* key, DWORD& subkeys, DWORD& values, RegistryRoot root);

    enum EnumerateFlags : unsigned {
        EnumerateValues = 1,  // every value through OnValue
        EnumerateKeys = 2,    // every subkey's name through OnKey, before its contents
    };
    // Walks the key (the root for a null or empty key) depth first, as the store held it when the
    // walk began. A value is reported with the path of its key (relative to the root) and the
    // depth of that key, 0 for the key walked; a subkey with its own depth. False when a callback
    // ended the walk or the key is missing.
    bool Enumerate(const char* key, unsigned flags);

  private:
    RegistryRoot root_;
};

// The text value, a null value name read as the default value; "" when it is absent or not text.
std::string ReadRegistryString(RegistryRoot root, const char* key, const char* valueName);
bool WriteRegistryString(RegistryRoot root, const char* key, const char* valueName, const char* text);

bool RegistryKeyExists(RegistryRoot root, const char* key);
// The value when it is a REG_DWORD of four bytes, else 0x7FFFFFFF.
inline constexpr std::uint32_t kMissingRegistryDWord = 0x7FFFFFFF;
std::uint32_t ReadRegistryDWord(RegistryRoot root, const char* key, const char* valueName);
bool WriteRegistryDWord(RegistryRoot root, const char* key, const char* valueName, DWORD value);

// Makes sure that the key exists under HKEY_CURRENT_USER: "" when it does, else the reason why it
// could not be made (at most 500 characters).
std::string CreateUserRegistryKey(const char* key);

}  // namespace kestrovane
