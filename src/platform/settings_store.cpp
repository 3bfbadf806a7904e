#include "platform/settings_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "platform/ascii_case.h"
#include "platform/files.h"

namespace kestrovane {

namespace {

using Json = nlohmann::ordered_json;

// Deeper trees are not settings: the registry itself stops at 512 levels.
constexpr int kMaxDepth = 512;

constexpr std::pair<RegistryType, const char*> kTypeNames[] = {
    {RegistryType::None, "REG_NONE"},
    {RegistryType::String, "REG_SZ"},
    {RegistryType::ExpandString, "REG_EXPAND_SZ"},
    {RegistryType::Binary, "REG_BINARY"},
    {RegistryType::DWord, "REG_DWORD"},
    {RegistryType::DWordBigEndian, "REG_DWORD_BIG_ENDIAN"},
    {RegistryType::Link, "REG_LINK"},
    {RegistryType::MultiString, "REG_MULTI_SZ"},
    {RegistryType::ResourceList, "REG_RESOURCE_LIST"},
    {RegistryType::FullResourceDescriptor, "REG_FULL_RESOURCE_DESCRIPTOR"},
};

const char* RootName(RegistryRoot root) {
    return root == RegistryRoot::LocalMachine ? "HKEY_LOCAL_MACHINE" : "HKEY_CURRENT_USER";
}

bool IsUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        std::uint32_t code = 0;
        if (c < 0x80) {
            ++i;
            continue;
        }
        if ((c & 0xE0) == 0xC0) {
            length = 2;
            code = c & 0x1Fu;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3;
            code = c & 0x0Fu;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4;
            code = c & 0x07u;
        } else {
            return false;
        }
        if (i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3Fu);
        }
        const std::uint32_t smallest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
        if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

// The levels of a key path; empty levels ("a\\b", a leading or closing backslash) are skipped.
std::vector<std::string_view> KeyLevels(std::string_view key) {
    std::vector<std::string_view> levels;
    std::size_t start = 0;
    while (start <= key.size()) {
        std::size_t end = key.find('\\', start);
        if (end == std::string_view::npos)
            end = key.size();
        if (end > start)
            levels.push_back(key.substr(start, end - start));
        start = end + 1;
    }
    return levels;
}

// ---- Values as the file writes them ----

std::string HexText(std::string_view data) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(data.size() * 2);
    for (const char c : data) {
        const auto byte = static_cast<unsigned char>(c);
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::optional<std::string> HexBytes(std::string_view text) {
    if (text.size() % 2 != 0)
        return std::nullopt;
    std::string bytes;
    bytes.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = HexDigit(text[i]);
        const int low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes += static_cast<char>(high * 16 + low);
    }
    return bytes;
}

// The texts of a list of NUL-terminated texts ended by one more NUL; nullopt when the bytes are
// not such a list of UTF-8 texts. Two NULs are the empty list.
std::optional<std::vector<std::string>> MultiStringTexts(std::string_view data) {
    if (data == std::string_view("\0\0", 2))
        return std::vector<std::string>();
    if (data.size() < 2 || data[data.size() - 1] != '\0' || data[data.size() - 2] != '\0')
        return std::nullopt;
    std::vector<std::string> texts;
    std::string_view rest = data.substr(0, data.size() - 1);
    while (!rest.empty()) {
        const std::size_t nul = rest.find('\0');
        const std::string_view text = rest.substr(0, nul);
        if (text.empty() || !IsUtf8(text))
            return std::nullopt;
        texts.emplace_back(text);
        rest.remove_prefix(nul + 1);
    }
    return texts;
}

Json ValueJson(RegistryType type, std::string_view data) {
    Json value = Json::object();
    const char* typeName = nullptr;
    for (const auto& [known, name] : kTypeNames) {
        if (known == type)
            typeName = name;
    }
    if (typeName != nullptr)
        value["type"] = typeName;
    else
        value["type"] = static_cast<std::uint32_t>(type);

    const bool isText =
        type == RegistryType::String || type == RegistryType::ExpandString || type == RegistryType::Link;
    if ((type == RegistryType::DWord || type == RegistryType::DWordBigEndian) && data.size() == 4) {
        std::uint32_t number = 0;
        for (int i = 3; i >= 0; --i)
            number = (number << 8) | static_cast<unsigned char>(data[static_cast<std::size_t>(i)]);
        value["dword"] = number;
    } else if (isText && !data.empty() && data.find('\0') == data.size() - 1 &&
               IsUtf8(data.substr(0, data.size() - 1))) {
        value["string"] = std::string(data.substr(0, data.size() - 1));
    } else if (const auto texts = type == RegistryType::MultiString ? MultiStringTexts(data) : std::nullopt) {
        value["strings"] = *texts;
    } else {
        value["hex"] = HexText(data);
    }
    return value;
}

std::optional<RegistryType> ValueType(const Json& value) {
    const auto found = value.find("type");
    if (found == value.end())
        return std::nullopt;
    if (found->is_string()) {
        const auto& text = found->get_ref<const std::string&>();
        for (const auto& [known, name] : kTypeNames) {
            if (text == name)
                return known;
        }
        return std::nullopt;
    }
    if (found->is_number_unsigned() && found->get<std::uint64_t>() <= 0xFFFFFFFFu)
        return static_cast<RegistryType>(found->get<std::uint32_t>());
    return std::nullopt;
}

// The bytes of a value object; nullopt when it is not one.
std::optional<std::string> ValueBytes(const Json& value) {
    if (!value.is_object())
        return std::nullopt;
    int forms = 0;
    std::optional<std::string> bytes;
    if (const auto dword = value.find("dword"); dword != value.end()) {
        ++forms;
        if (!dword->is_number_unsigned() || dword->get<std::uint64_t>() > 0xFFFFFFFFu)
            return std::nullopt;
        std::uint32_t number = dword->get<std::uint32_t>();
        std::string data(4, '\0');
        for (char& c : data) {
            c = static_cast<char>(number & 0xFF);
            number >>= 8;
        }
        bytes = std::move(data);
    }
    if (const auto text = value.find("string"); text != value.end()) {
        ++forms;
        if (!text->is_string())
            return std::nullopt;
        bytes = text->get<std::string>() + '\0';
    }
    if (const auto texts = value.find("strings"); texts != value.end()) {
        ++forms;
        if (!texts->is_array())
            return std::nullopt;
        std::string data;
        for (const Json& text : *texts) {
            if (!text.is_string())
                return std::nullopt;
            data += text.get<std::string>();
            data += '\0';
        }
        data += '\0';
        if (texts->empty())
            data += '\0';
        bytes = std::move(data);
    }
    if (const auto hex = value.find("hex"); hex != value.end()) {
        ++forms;
        if (!hex->is_string())
            return std::nullopt;
        bytes = HexBytes(hex->get_ref<const std::string&>());
    }
    if (forms != 1 || !ValueType(value))
        return std::nullopt;
    return bytes;
}

// ---- The tree ----

bool IsValidNode(const Json& node, int depth) {
    if (!node.is_object() || depth > kMaxDepth)
        return false;
    if (const auto keys = node.find("keys"); keys != node.end()) {
        if (!keys->is_object())
            return false;
        for (const auto& [name, child] : keys->items()) {
            if (!IsValidNode(child, depth + 1))
                return false;
        }
    }
    if (const auto values = node.find("values"); values != node.end()) {
        if (!values->is_object())
            return false;
        for (const auto& [name, value] : values->items()) {
            if (!ValueBytes(value))
                return false;
        }
    }
    return true;
}

bool IsValidDocument(const Json& document) {
    if (!document.is_object())
        return false;
    for (const RegistryRoot root : {RegistryRoot::CurrentUser, RegistryRoot::LocalMachine}) {
        const auto node = document.find(RootName(root));
        if (node != document.end() && !IsValidNode(*node, 0))
            return false;
    }
    return true;
}

// The member of an object whose name equals `name` ignoring case.
template <typename Object>
auto FindNoCase(Object& object, std::string_view name) -> decltype(object.begin()) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (EqualNoCase(it.key(), name))
            return it;
    }
    return object.end();
}

// The node of a key; nullptr when it does not exist. An absent root is an empty one.
// `storedName` receives the name of the key's last level as the file spells it.
Json* FindNode(Json& document, RegistryRoot root, std::string_view key, std::string* storedName = nullptr) {
    const std::vector<std::string_view> levels = KeyLevels(key);
    auto top = document.find(RootName(root));
    if (top == document.end()) {
        if (!levels.empty())
            return nullptr;
        top = document.emplace(RootName(root), Json::object()).first;
    }
    Json* node = &top.value();
    for (const std::string_view level : levels) {
        const auto keys = node->find("keys");
        if (keys == node->end())
            return nullptr;
        const auto child = FindNoCase(*keys, level);
        if (child == keys->end())
            return nullptr;
        if (storedName != nullptr)
            *storedName = child.key();
        node = &child.value();
    }
    return node;
}

// The node of a key, made with every level that is missing.
Json& MakeNode(Json& document, RegistryRoot root, std::string_view key) {
    Json* node = &document[RootName(root)];
    if (node->is_null())
        *node = Json::object();
    for (const std::string_view level : KeyLevels(key)) {
        Json& keys = (*node)["keys"];
        if (keys.is_null())
            keys = Json::object();
        auto child = FindNoCase(keys, level);
        if (child == keys.end())
            node = &(keys[std::string(level)] = Json::object());
        else
            node = &child.value();
    }
    return *node;
}

StoredKey CopyKey(const Json& node, std::string name) {
    StoredKey key;
    key.name = std::move(name);
    if (!node.is_object())
        return key;
    if (const auto values = node.find("values"); values != node.end()) {
        for (const auto& [valueName, value] : values->items()) {
            key.values.push_back({valueName, *ValueType(value), *ValueBytes(value)});
        }
    }
    if (const auto keys = node.find("keys"); keys != node.end()) {
        for (const auto& [keyName, child] : keys->items())
            key.subkeys.push_back(CopyKey(child, keyName));
    }
    return key;
}

std::string ErrorText(int error) {
    return std::generic_category().message(error);
}

enum class ReadResult { Read, Missing, Failed };

ReadResult ReadWholeFile(const std::string& path, std::string& text, std::string& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return ReadResult::Missing;
        error = "cannot read " + path + ": " + ErrorText(errno);
        return ReadResult::Failed;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        error = "cannot read " + path + ": not a regular file";
        return ReadResult::Failed;
    }
    char block[65536];
    for (;;) {
        const ssize_t n = ::read(fd, block, sizeof block);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error = "cannot read " + path + ": " + ErrorText(errno);
            ::close(fd);
            return ReadResult::Failed;
        }
        text.append(block, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return ReadResult::Read;
}

// The document of the file: empty when there is no file, or when it was damaged and has been set
// aside; nullopt when it cannot be read (it is then left alone, and nothing may replace it).
std::optional<Json> LoadDocument(const std::string& path, std::string& error) {
    std::string text;
    switch (ReadWholeFile(path, text, error)) {
        case ReadResult::Missing:
            return Json::object();
        case ReadResult::Failed:
            return std::nullopt;
        case ReadResult::Read:
            break;
    }
    Json document = Json::parse(text, nullptr, false);
    if (!document.is_discarded() && IsValidDocument(document))
        return document;

    // Set aside under the first free name, so that the next write cannot destroy what a person
    // may still want to rescue.
    for (int n = 1; n < 10000; ++n) {
        const std::string aside = path + ".damaged-" + std::to_string(n);
        struct stat info {};
        if (::lstat(aside.c_str(), &info) == 0)
            continue;
        if (std::rename(path.c_str(), aside.c_str()) == 0)
            return Json::object();
        error = "cannot set aside the damaged " + path + ": " + ErrorText(errno);
        return std::nullopt;
    }
    error = "cannot set aside the damaged " + path;
    return std::nullopt;
}

bool SaveDocument(const std::string& path, const Json& document, std::string& error) {
    std::string text;
    try {
        text = document.dump(2) + "\n";
    } catch (const Json::exception& e) {
        error = std::string("cannot write the settings: ") + e.what();
        return false;
    }
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code ec;
    if (!folder.empty() && !std::filesystem::exists(folder, ec)) {
        std::filesystem::create_directories(folder, ec);
        if (!ec) {
            // The registry of a user is the user's alone.
            std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::replace, ec);
        }
        if (ec) {
            error = "cannot create " + folder.string() + ": " + ec.message();
            return false;
        }
    }
    const bool replaced = ReplaceFile(
        path,
        [&text](OutputFile& out) {
            out.Write(text);
            return !out.Failed();
        },
        OutputFile::Mode::Binary);
    if (!replaced) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

bool AreNames(std::string_view key, std::string_view name, std::string& error) {
    bool text = IsUtf8(name);
    for (const std::string_view level : KeyLevels(key))
        text = text && IsUtf8(level);
    if (!text)
        error = "a key or value name is not UTF-8 text";
    return text;
}

}  // namespace

SettingsStore::SettingsStore() : path_(DefaultPath()) {}

SettingsStore::SettingsStore(std::string path) : path_(std::move(path)) {}

std::string SettingsStore::DefaultPath() {
    std::string folder;
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && config[0] != '\0') {
        folder = config;
    } else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
        folder = std::string(home) + "/.config";
    } else {
        folder = ".config";
    }
    if (folder.back() != '/')
        folder += '/';
    return folder + "kestrovane/registry.json";
}

bool SettingsStore::KeyExists(RegistryRoot root, std::string_view key) const {
    std::optional<Json> document = LoadDocument(path_, lastError_);
    return document && FindNode(*document, root, key) != nullptr;
}

std::optional<StoredValue> SettingsStore::ReadValue(RegistryRoot root, std::string_view key,
                                                    std::string_view name) const {
    std::optional<Json> document = LoadDocument(path_, lastError_);
    const Json* node = document ? FindNode(*document, root, key) : nullptr;
    if (node == nullptr)
        return std::nullopt;
    const auto values = node->find("values");
    if (values == node->end())
        return std::nullopt;
    const auto value = FindNoCase(*values, name);
    if (value == values->end())
        return std::nullopt;
    return StoredValue{value.key(), *ValueType(*value), *ValueBytes(*value)};
}

std::optional<StoredKey> SettingsStore::ReadKey(RegistryRoot root, std::string_view key) const {
    std::optional<Json> document = LoadDocument(path_, lastError_);
    std::string name;
    const Json* node = document ? FindNode(*document, root, key, &name) : nullptr;
    if (node == nullptr)
        return std::nullopt;
    return CopyKey(*node, name);
}

bool SettingsStore::CreateKey(RegistryRoot root, std::string_view key) {
    if (!AreNames(key, "", lastError_))
        return false;
    std::optional<Json> document = LoadDocument(path_, lastError_);
    if (!document)
        return false;
    if (FindNode(*document, root, key) != nullptr)
        return true;
    MakeNode(*document, root, key);
    return SaveDocument(path_, *document, lastError_);
}

bool SettingsStore::WriteValue(RegistryRoot root, std::string_view key, std::string_view name,
                               RegistryType type, std::string_view data) {
    if (!AreNames(key, name, lastError_))
        return false;
    std::optional<Json> document = LoadDocument(path_, lastError_);
    if (!document)
        return false;
    Json& values = MakeNode(*document, root, key)["values"];
    if (values.is_null())
        values = Json::object();
    const auto existing = FindNoCase(values, name);
    if (existing != values.end())
        existing.value() = ValueJson(type, data);
    else
        values[std::string(name)] = ValueJson(type, data);
    return SaveDocument(path_, *document, lastError_);
}

bool SettingsStore::DeleteValue(RegistryRoot root, std::string_view key, std::string_view name) {
    std::optional<Json> document = LoadDocument(path_, lastError_);
    if (!document)
        return false;
    Json* node = FindNode(*document, root, key);
    const auto values = node != nullptr ? node->find("values") : Json::iterator();
    if (node == nullptr || values == node->end() || FindNoCase(*values, name) == values->end()) {
        lastError_ = "no such value";
        return false;
    }
    const std::string stored = FindNoCase(*values, name).key();
    values->erase(stored);
    return SaveDocument(path_, *document, lastError_);
}

bool SettingsStore::DeleteKey(RegistryRoot root, std::string_view key) {
    const std::vector<std::string_view> levels = KeyLevels(key);
    if (levels.empty()) {
        lastError_ = "the root cannot be removed";
        return false;
    }
    std::optional<Json> document = LoadDocument(path_, lastError_);
    if (!document)
        return false;
    std::string stored;
    if (FindNode(*document, root, key, &stored) == nullptr) {
        lastError_ = "no such key";
        return false;
    }
    std::string parentKey;
    for (std::size_t i = 0; i + 1 < levels.size(); ++i)
        parentKey.append(levels[i]).append(1, '\\');
    Json* parent = FindNode(*document, root, parentKey);
    (*parent)["keys"].erase(stored);
    return SaveDocument(path_, *document, lastError_);
}

}  // namespace kestrovane
