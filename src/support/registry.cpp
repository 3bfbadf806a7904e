#include "support/registry.h"

#include <cstring>

#include "support/numbers.h"

namespace kestrovane {

namespace {

std::string_view Text(const char* text) {
    return text != nullptr ? std::string_view(text) : std::string_view();
}

bool IsStringType(RegistryType type) {
    return type == RegistryType::String || type == RegistryType::ExpandString || type == RegistryType::Link;
}

bool IsBinaryType(RegistryType type) {
    return type == RegistryType::Binary || type == RegistryType::ResourceList ||
           type == RegistryType::FullResourceDescriptor;
}

std::string DWordBytes(DWORD value) {
    std::string bytes(4, '\0');
    for (char& c : bytes) {
        c = static_cast<char>(value & 0xFF);
        value >>= 8;
    }
    return bytes;
}

}  // namespace

// ---- CRegistryValue ----

CRegistryValue::CRegistryValue(DWORD value) {
    SetDWord(value);
}

CRegistryValue::CRegistryValue(const char* text) {
    SetString(text, false);
}

CRegistryValue::CRegistryValue(const void* data, std::uint32_t size) {
    SetBinary(data, size);
}

bool CRegistryValue::GetTextPointer(const char*& text) const {
    if (!IsStringType(type_) && type_ != RegistryType::MultiString)
        return false;
    text = data_.c_str();
    return true;
}

bool CRegistryValue::GetString(std::string& text) const {
    if (!IsStringType(type_))
        return false;
    text = data_.substr(0, data_.find('\0'));
    return true;
}

bool CRegistryValue::GetBinary(void* buffer, std::uint32_t size) const {
    if (!IsBinaryType(type_) || GetSize() != size)
        return false;
    if (size > 0)
        std::memcpy(buffer, data_.data(), size);
    return true;
}

bool CRegistryValue::GetDWord(DWORD& value) const {
    if ((type_ != RegistryType::DWord && type_ != RegistryType::DWordBigEndian) || data_.size() < 4)
        return false;
    DWORD number = 0;
    for (int i = 3; i >= 0; --i)
        number = number << 8 | static_cast<unsigned char>(data_[static_cast<std::size_t>(i)]);
    value = number;
    return true;
}

void CRegistryValue::SetDWord(DWORD value) {
    Free();
    data_ = DWordBytes(value);
    type_ = RegistryType::DWord;
}

void CRegistryValue::SetBinary(const void* data, std::uint32_t size) {
    Free();
    if (size > 0)
        data_.assign(static_cast<const char*>(data), size);
    type_ = RegistryType::Binary;
}

void CRegistryValue::SetString(const char* text, bool expand) {
    Free();
    data_ = Text(text);
    data_ += '\0';
    type_ = expand ? RegistryType::ExpandString : RegistryType::String;
}

void CRegistryValue::SetMultiString(const char* const* texts, std::size_t count) {
    Free();
    for (std::size_t i = 0; i < count; ++i) {
        data_ += Text(texts[i]);
        data_ += '\0';
    }
    data_ += '\0';
    if (count == 0)
        data_ += '\0';
    type_ = RegistryType::MultiString;
}

void CRegistryValue::Allocate(std::uint32_t size) {
    Free();
    data_.assign(size, '\0');
}

void CRegistryValue::Free() {
    data_.clear();
    data_.shrink_to_fit();
}

// ---- CRegistry ----

bool CRegistry::OnValue(const char*, const char*, CRegistryValue&, int) {
    return false;
}

bool CRegistry::OnKey(const char*, int) {
    return false;
}

RegistryRoot CRegistry::SetRoot(RegistryRoot root) {
    const RegistryRoot old = root_;
    root_ = root;
    return old;
}

bool CRegistry::Connect(const char* machineName, RegistryRoot key) {
    if (machineName != nullptr && machineName[0] != '\0')
        return false;
    root_ = key;
    return true;
}

bool CRegistry::QueryValue(const char* key, const char* valueName, CRegistryValue& value) const {
    return QueryValue(key, valueName, value, root_);
}

bool CRegistry::QueryValue(const char* key, const char* valueName, CRegistryValue& value, RegistryRoot root) {
    std::optional<StoredValue> stored = SettingsStore().ReadValue(root, Text(key), Text(valueName));
    if (!stored)
        return false;
    value.Free();
    value.data_ = std::move(stored->data);
    value.type_ = stored->type;
    return true;
}

bool CRegistry::GetString(const char* key, const char* valueName, std::string& text) const {
    CRegistryValue value;
    return QueryValue(key, valueName, value) && value.GetString(text);
}

bool CRegistry::GetDWord(const char* key, const char* valueName, DWORD& value) const {
    CRegistryValue stored;
    return QueryValue(key, valueName, stored) && stored.GetDWord(value);
}

bool CRegistry::GetDWord(const char* key, const char* valueName, std::int32_t& value) const {
    DWORD number = 0;
    if (!GetDWord(key, valueName, number))
        return false;
    value = static_cast<std::int32_t>(number);
    return true;
}

bool CRegistry::GetDouble(const char* key, const char* valueName, double& value) const {
    std::string text;
    if (!GetString(key, valueName, text))
        return false;
    value = AtoF(text.c_str());
    return true;
}

bool CRegistry::GetBinary(const char* key, const char* valueName, void* buffer, std::uint32_t size) const {
    CRegistryValue value;
    return QueryValue(key, valueName, value) && value.GetBinary(buffer, size);
}

bool CRegistry::SetValue(const char* key, const char* valueName, const CRegistryValue& value) const {
    return SetValue(key, valueName, value, root_);
}

bool CRegistry::SetValue(const char* key, const char* valueName, const CRegistryValue& value,
                         RegistryRoot root) {
    return SettingsStore().WriteValue(root, Text(key), Text(valueName), value.type_, value.data_);
}

bool CRegistry::SetDWord(const char* key, const char* valueName, const DWORD& value) const {
    return SetValue(key, valueName, CRegistryValue(value));
}

bool CRegistry::SetString(const char* key, const char* valueName, const char* text) const {
    return SetValue(key, valueName, CRegistryValue(text));
}

bool CRegistry::SetBinary(const char* key, const char* valueName, const void* data,
                          std::uint32_t size) const {
    return SetValue(key, valueName, CRegistryValue(data, size));
}

bool CRegistry::Delete(const char* key, const char* valueName) const {
    return Delete(key, valueName, root_);
}

bool CRegistry::Delete(const char* key, const char* valueName, RegistryRoot root) {
    SettingsStore store;
    if (valueName != nullptr)
        return store.DeleteValue(root, Text(key), valueName);
    return store.DeleteKey(root, Text(key));
}

bool CRegistry::GetKeyInfo(const char* key, DWORD& subkeys, DWORD& values) const {
    return GetKeyInfo(key, subkeys, values, root_);
}

bool CRegistry::GetKeyInfo(const char* key, DWORD& subkeys, DWORD& values, RegistryRoot root) {
    subkeys = 0;
    values = 0;
    const std::optional<StoredKey> stored = SettingsStore().ReadKey(root, Text(key));
    if (!stored)
        return false;
    subkeys = static_cast<DWORD>(stored->subkeys.size());
    values = static_cast<DWORD>(stored->values.size());
    return subkeys > 0 || values > 0;
}

bool CRegistry::Enumerate(const char* key, unsigned flags) {
    const std::optional<StoredKey> stored = SettingsStore().ReadKey(root_, Text(key));
    if (!stored)
        return false;
    // Depth first, with the path of each key relative to the root.
    struct Walk {
        CRegistry& registry;
        unsigned flags;
        bool Visit(const StoredKey& node, const std::string& path, int depth) {
            if ((flags & EnumerateValues) != 0) {
                for (const StoredValue& stored : node.values) {
                    CRegistryValue value;
                    value.data_ = stored.data;
                    value.type_ = stored.type;
                    if (!registry.OnValue(path.c_str(), stored.name.c_str(), value, depth))
                        return false;
                }
            }
            for (const StoredKey& subkey : node.subkeys) {
                if ((flags & EnumerateKeys) != 0 && !registry.OnKey(subkey.name.c_str(), depth + 1))
                    return false;
                const std::string subpath = path.empty() ? subkey.name : path + '\\' + subkey.name;
                if (!Visit(subkey, subpath, depth + 1))
                    return false;
            }
            return true;
        }
    };
    return Walk{*this, flags}.Visit(*stored, std::string(Text(key)), 0);
}

// ---- One value at a time ----

std::string ReadRegistryString(RegistryRoot root, const char* key, const char* valueName) {
    std::string text;
    CRegistry(root).GetString(key, valueName != nullptr ? valueName : "", text);
    return text;
}

bool WriteRegistryString(RegistryRoot root, const char* key, const char* valueName, const char* text) {
    return CRegistry(root).SetString(key, valueName, text);
}

bool RegistryKeyExists(RegistryRoot root, const char* key) {
    return SettingsStore().KeyExists(root, Text(key));
}

std::uint32_t ReadRegistryDWord(RegistryRoot root, const char* key, const char* valueName) {
    CRegistryValue value;
    DWORD number = 0;
    if (!CRegistry::QueryValue(key, valueName, value, root) || value.GetType() != RegistryType::DWord ||
        value.GetSize() != 4 || !value.GetDWord(number))
        return kMissingRegistryDWord;
    return number;
}

bool WriteRegistryDWord(RegistryRoot root, const char* key, const char* valueName, DWORD value) {
    return CRegistry(root).SetDWord(key, valueName, value);
}

std::string CreateUserRegistryKey(const char* key) {
    SettingsStore store;
    if (store.KeyExists(HKEY_CURRENT_USER, Text(key)) || store.CreateKey(HKEY_CURRENT_USER, Text(key)))
        return {};
    std::string reason = store.LastError();
    if (reason.empty())
        reason = "The key cannot be created.";
    if (reason.size() > 500)
        reason.resize(500);
    return reason;
}

}  // namespace kestrovane
