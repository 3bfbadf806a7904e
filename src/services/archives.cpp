#include "services/archives.h"

#include <archive.h>
#include <archive_entry.h>
#include <locale.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <system_error>

#include "platform/ascii_case.h"
#include "platform/files.h"
#include "platform/gui.h"
#include "platform/native_path.h"
#include "platform/output_file.h"
#include "support/paths.h"
#include "support/string_util.h"
#include "support/temp_files.h"

namespace kestrovane {

namespace fs = std::filesystem;

namespace {

// Unpacked archives live in their own folder of the program temp folder.
constexpr const char* UnpackFolderName = "Archives";
// The resource forks that a Mac puts beside the files of an archive it makes.
constexpr const char* MacResourceFolder = "__MACOSX";
// For an import, the archive is unpacked as it stands into one folder, and its files are then put
// side by side into another beside it.
constexpr const char* UnpackedTreeName = "tree";
constexpr const char* FlatFolderName = "files";
constexpr std::size_t ReadBlockSize = 65536;

// libarchive gives an entry's name in the character set of the current locale, and a name that
// the locale cannot spell (any name beyond ASCII in the "C" locale) as nothing at all. While an
// archive is read, the names on this thread are UTF-8, which is how this system spells file names.
class Utf8Names {
  public:
    Utf8Names() : utf8_(newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{})) {
        if (utf8_ != locale_t{})
            previous_ = uselocale(utf8_);
    }
    ~Utf8Names() {
        if (utf8_ != locale_t{}) {
            uselocale(previous_);
            freelocale(utf8_);
        }
    }
    Utf8Names(const Utf8Names&) = delete;
    Utf8Names& operator=(const Utf8Names&) = delete;

  private:
    locale_t utf8_;
    locale_t previous_ = locale_t{};
};

struct ReaderFree {
    void operator()(archive* a) const { archive_read_free(a); }
};
using ArchiveReader = std::unique_ptr<archive, ReaderFree>;

// A reader of the archive formats that CAM files come in. Zip, tar (ustar, pax and GNU), and
// behind them gzip, bzip2 and compress; `single` adds a file compressed alone, which libarchive
// reads as one entry of its "raw" format. Raw bids lowest, so that a compressed tar is read as a
// tar. Null when the file cannot be read as any of them.
ArchiveReader OpenReader(const std::string& path, bool single) {
    ArchiveReader a(archive_read_new());
    if (!a)
        return nullptr;
    archive_read_support_filter_gzip(a.get());
    archive_read_support_filter_bzip2(a.get());
    archive_read_support_filter_compress(a.get());
    archive_read_support_format_zip(a.get());
    archive_read_support_format_tar(a.get());
    if (single)
        archive_read_support_format_raw(a.get());
    if (archive_read_open_filename(a.get(), path.c_str(), ReadBlockSize) != ARCHIVE_OK)
        return nullptr;
    return a;
}

// The raw format takes any bytes at all; only behind a decompressing filter is it an archive.
bool IsCompressed(archive* a) {
    const int filters = archive_filter_count(a);
    for (int i = 0; i < filters; ++i) {
        if (archive_filter_code(a, i) != ARCHIVE_FILTER_NONE)
            return true;
    }
    return false;
}

// Zip entries may be compressed with methods (zstd, LZMA, XZ, PPMd) whose decoders take as much
// memory as the entry's own header asks for: a few bytes may ask for hundreds of megabytes, and
// that memory is taken even to skip an entry whose size is given only behind its data. CAM files
// are stored or deflated, at most compressed with bzip2, whose decoders need little memory; an
// archive with an entry of any other method is not read. libarchive names the method of the
// current zip entry only in the format's name, as in "ZIP 2.0 (deflation)".
bool HasBoundedMethod(archive* a) {
    if ((archive_format(a) & ARCHIVE_FORMAT_BASE_MASK) != ARCHIVE_FORMAT_ZIP)
        return true;
    const char* format = archive_format_name(a);
    if (format == nullptr)
        return false;
    const std::string_view name(format);
    return name.ends_with("(uncompressed)") || name.ends_with("(deflation)") || name.ends_with("(bzip)");
}

// A warning (an odd header field, say) still gives what was asked for.
bool Succeeded(int status) {
    return status == ARCHIVE_OK || status == ARCHIVE_WARN;
}

const char* EntryPathName(archive_entry* entry) {
    const char* name = archive_entry_pathname(entry);
    return name != nullptr ? name : archive_entry_pathname_utf8(entry);
}

// The pieces of an entry's name below the folder it is unpacked into. Zip files written on
// Windows separate with '\'; a drive ("C:") and the root are dropped, as are "." and empty pieces.
// A ".." piece gives nullopt: the entry is left out rather than let climb out of the folder.
std::optional<std::vector<std::string>> SafePieces(std::string_view name) {
    std::string text(name);
    std::replace(text.begin(), text.end(), '\\', '/');
    std::string_view rest = text;
    if (rest.size() >= 2 && IsAsciiLetter(rest[0]) && rest[1] == ':')
        rest.remove_prefix(2);
    std::vector<std::string> pieces;
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        const std::string_view piece = rest.substr(0, slash);
        if (piece == "..")
            return std::nullopt;
        if (!piece.empty() && piece != ".")
            pieces.emplace_back(piece);
        if (slash == std::string_view::npos)
            break;
        rest.remove_prefix(slash + 1);
    }
    if (pieces.empty())
        return std::nullopt;
    return pieces;
}

// What an entry is, as far as unpacking goes.
enum class EntryKind { Folder, File, Other };

EntryKind KindOf(archive_entry* entry) {
    switch (archive_entry_filetype(entry)) {
        case AE_IFDIR:
            return EntryKind::Folder;
        case AE_IFREG:
            // A hard link is a regular file in a tar header that names another entry's data.
            return archive_entry_hardlink(entry) == nullptr ? EntryKind::File : EntryKind::Other;
        default:
            return EntryKind::Other;
    }
}

// The name of the file that an archive of one compressed file unpacks to: the archive's name
// without its last extension ("board.gbr.gz" gives "board.gbr").
std::string SingleFileName(const std::string& archivePath) {
    std::string title = FileTitleOf(archivePath);
    if (title.empty() || title == "." || title == "..")
        return "archive";
    return title;
}

// The folder that the files of an archive are put into: the archive's name without its
// extensions ("board.tar.gz" gives "board").
std::string FolderName(const std::string& archivePath) {
    std::string name = SingleFileName(archivePath);
    if (name.size() > 4 && StartsWithNoCase(".tar", name.c_str() + name.size() - 4))
        name.resize(name.size() - 4);
    return name;
}

// The bytes that an archive of this size may unpack to.
std::uint64_t Budget(const ArchiveLimits& limits, std::uint64_t archiveSize) {
    const std::uint64_t most = std::numeric_limits<std::uint64_t>::max();
    const std::uint64_t byRatio =
        limits.maxRatio != 0 && archiveSize > most / limits.maxRatio ? most : archiveSize * limits.maxRatio;
    return std::min(limits.maxBytes, std::max(byRatio, limits.ratioFreeBytes));
}

// Unpacks the entries of one archive into a folder, within a budget of bytes.
class Unpacker {
  public:
    Unpacker(archive* a, const fs::path& folder, UnpackLayout layout, const ArchiveLimits& limits,
             std::uint64_t budget, std::string singleName)
        : a_(a),
          folder_(folder),
          layout_(layout),
          limits_(limits),
          budget_(budget),
          singleName_(std::move(singleName)) {}

    // False when the archive could not be unpacked whole.
    bool Run() {
        std::uint64_t entries = 0;
        for (;;) {
            archive_entry* entry = nullptr;
            const int status = archive_read_next_header(a_, &entry);
            if (status == ARCHIVE_EOF)
                return true;
            if (!Succeeded(status))
                return false;  // damaged
            if (++entries > limits_.maxEntries)
                return false;
            if (archive_format(a_) == ARCHIVE_FORMAT_RAW && !IsCompressed(a_))
                return false;  // not an archive at all
            if (archive_entry_is_encrypted(entry) || !HasBoundedMethod(a_))
                return false;
            if (!Unpack(entry))
                return false;
        }
    }

  private:
    bool Unpack(archive_entry* entry) {
        const EntryKind kind = KindOf(entry);
        if (kind == EntryKind::Other)
            return true;  // left out: links, devices, pipes, sockets
        std::optional<std::vector<std::string>> pieces;
        if (archive_format(a_) == ARCHIVE_FORMAT_RAW) {
            pieces = std::vector<std::string>{singleName_};
        } else {
            const char* name = EntryPathName(entry);
            if (name == nullptr)
                return true;
            pieces = SafePieces(name);
        }
        if (!pieces)
            return true;  // left out: it would land outside the folder
        if (layout_ == UnpackLayout::Files && (*pieces)[0] == MacResourceFolder)
            return true;
        fs::path target = folder_;
        for (const std::string& piece : *pieces)
            target /= piece;
        if (kind == EntryKind::Folder) {
            fs::create_directories(target);
            return true;
        }
        if (archive_entry_size_is_set(entry) &&
            (archive_entry_size(entry) < 0 ||
             static_cast<std::uint64_t>(archive_entry_size(entry)) > budget_ - unpacked_))
            return false;  // it says it is bigger than the archive may unpack to
        fs::create_directories(target.parent_path());
        return WriteData(target.string());
    }

    bool WriteData(const std::string& path) {
        std::unique_ptr<OutputFile> out = OutputFile::Open(path, OutputFile::Mode::Binary);
        if (!out)
            return false;
        std::uint64_t written = 0;
        for (;;) {
            const void* data = nullptr;
            std::size_t size = 0;
            la_int64_t offset = 0;
            const int status = archive_read_data_block(a_, &data, &size, &offset);
            if (status == ARCHIVE_EOF)
                break;
            if (!Succeeded(status) || offset < 0 || static_cast<std::uint64_t>(offset) < written)
                return false;
            // A sparse entry leaves holes between its blocks: they are counted as written.
            const std::uint64_t end = static_cast<std::uint64_t>(offset) + size;
            if (end - written > budget_ - unpacked_)
                return false;
            static constexpr char zeros[4096] = {};
            for (std::uint64_t hole = offset - written; hole > 0;) {
                const std::size_t piece =
                    static_cast<std::size_t>(std::min<std::uint64_t>(hole, sizeof zeros));
                out->Write(std::string_view(zeros, piece));
                hole -= piece;
            }
            if (size > 0)
                out->Write(std::string_view(static_cast<const char*>(data), size));
            unpacked_ += end - written;
            written = end;
            if (out->Failed())
                return false;
        }
        return out->Close();
    }

    archive* a_;
    fs::path folder_;
    UnpackLayout layout_;
    const ArchiveLimits& limits_;
    std::uint64_t budget_;
    std::string singleName_;
    std::uint64_t unpacked_ = 0;
};

// The folder below `folder` that holds the files: down through folders that hold nothing but one
// folder each.
fs::path FolderHoldingFiles(fs::path folder) {
    for (;;) {
        fs::directory_iterator it(folder), end;
        if (it == end || !it->is_directory() || it->is_symlink())
            return folder;
        const fs::path only = it->path();
        if (++it != end)
            return folder;
        folder = only;
    }
}

// ---- Files from several folders, side by side ----

// Names that the walk of an import takes for one: it finds files without regard to case.
std::string NameKey(std::string_view name) {
    return UpperCased(name);
}

// A file name of no more bytes than a folder entry may have.
constexpr std::size_t LongestName = 255;

// `name` with "-2", "-3", ... before its extension, the first that is not taken ("top-2.gbr").
std::string NumberedName(const std::string& name, const std::set<std::string>& taken) {
    const std::size_t dot = name.rfind('.');
    const std::string title = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
    const std::string extension = dot == std::string::npos || dot == 0 ? std::string() : name.substr(dot);
    for (unsigned n = 2;; ++n) {
        std::string candidate = title;
        candidate.append("-").append(std::to_string(n)).append(extension);
        if (!taken.contains(NameKey(candidate)))
            return candidate;
    }
}

struct FileToPlace {
    fs::path from;
    std::vector<std::string> folders;  // below the folder that holds the files
    std::string name;
};

// Puts every file below `holding` directly into `flat`, which is empty. A file keeps its name
// unless another file of the archive has the same one (ignoring case); then it takes the names of
// its folders in front, joined by '_' ("fab/top.gbr" and "assembly/top.gbr" become "fab_top.gbr"
// and "assembly_top.gbr"), and a file that stands directly in `holding` keeps its own. A name
// still taken, or too long, gets a number ("top-2.gbr").
void PlaceFilesSideBySide(const fs::path& holding, const fs::path& flat) {
    std::vector<FileToPlace> files;
    std::map<std::string, int> uses;
    for (auto it = fs::recursive_directory_iterator(holding); it != fs::recursive_directory_iterator();
         ++it) {
        if (!it->is_regular_file() || it->is_symlink())
            continue;
        FileToPlace file{it->path(), {}, it->path().filename().string()};
        for (const fs::path& piece : it->path().parent_path().lexically_relative(holding)) {
            if (piece != ".")
                file.folders.push_back(piece.string());
        }
        ++uses[NameKey(file.name)];
        files.push_back(std::move(file));
    }
    // In the order of their paths, whatever order the folders list them in; those that keep their
    // names first, so that a number goes to a name that had to change.
    std::sort(files.begin(), files.end(),
              [](const FileToPlace& a, const FileToPlace& b) { return a.from < b.from; });
    std::stable_partition(files.begin(), files.end(), [&uses](const FileToPlace& f) {
        return f.folders.empty() || uses[NameKey(f.name)] == 1;
    });
    std::set<std::string> taken;
    for (const FileToPlace& file : files) {
        std::string name = file.name;
        if (!file.folders.empty() && uses[NameKey(name)] > 1) {
            std::string prefixed;
            for (const std::string& folder : file.folders)
                prefixed.append(folder).append("_");
            name = prefixed.append(name);
        }
        if (taken.contains(NameKey(name)) || name.size() > LongestName)
            name = NumberedName(name.size() > LongestName ? file.name : name, taken);
        taken.insert(NameKey(name));
        fs::rename(file.from, flat / name);
    }
}

// Moves `folder` into `parent` under `name`, or under `name` and the first free number
// ("board-2"); the new path.
fs::path MoveToFolderOfItsOwn(const fs::path& folder, const fs::path& parent, const std::string& name) {
    for (unsigned n = 1;; ++n) {
        fs::path candidate = parent / (n == 1 ? name : name + "-" + std::to_string(n));
        // Making the folder claims the name; the rename then takes the place of the empty folder.
        if (fs::create_directory(candidate)) {
            try {
                fs::rename(folder, candidate);
            } catch (...) {
                std::error_code ignored;
                fs::remove(candidate, ignored);
                throw;
            }
            return candidate;
        }
    }
}

void RemoveQuietly(const std::string& folder) {
    try {
        RemoveTempTree(folder);
    } catch (...) {
        // Nothing better to do: the folder stays in the temp folder, which is the user's alone.
    }
}

}  // namespace

std::string UnpackArchive(std::string_view archivePath, UnpackLayout layout, const ArchiveLimits& limits) {
    const Utf8Names names;
    std::string root;
    try {
        if (archivePath.empty())
            return {};
        const std::string path = NativePath(archivePath);
        const std::optional<std::uint64_t> size = FileLength(path);
        if (!size)
            return {};
        ArchiveReader reader = OpenReader(path, true);
        if (!reader)
            return {};
        root = MakeUniqueTempSubfolder(UnpackFolderName);
        const fs::path base = fs::weakly_canonical(root);
        fs::path folder = base;
        if (layout == UnpackLayout::Files)
            folder = folder / UnpackedTreeName / FolderName(path);
        fs::create_directories(folder);
        Unpacker unpacker(reader.get(), folder, layout, limits, Budget(limits, *size), SingleFileName(path));
        if (!unpacker.Run()) {
            reader.reset();
            RemoveQuietly(root);
            return {};
        }
        if (layout == UnpackLayout::Files) {
            // The files come side by side into a folder of their own, named for the folder that
            // holds them, which moves out of the one it was unpacked into, so that removing it
            // leaves nothing behind.
            const fs::path holding = FolderHoldingFiles(folder);
            const fs::path flat = base / FlatFolderName;
            fs::create_directory(flat);
            PlaceFilesSideBySide(holding, flat);
            folder = MoveToFolderOfItsOwn(flat, base.parent_path(), holding.filename().string());
            RemoveQuietly(root);
        }
        return AddTrailingBackslash(folder.string());
    } catch (const fs::filesystem_error& e) {
        // Not the archive's fault (a full disk, a temp folder that is not the user's): say so.
        PrintNotice(std::string("the archive could not be unpacked: ") + e.what());
        RemoveQuietly(root);
        return {};
    } catch (...) {
        RemoveQuietly(root);
        return {};
    }
}

std::string UnzipFile(const char* archive) {
    return archive != nullptr ? UnpackArchive(archive, UnpackLayout::Files) : std::string();
}

std::string UnzipFileRaw(const char* archive) {
    return archive != nullptr ? UnpackArchive(archive, UnpackLayout::AsStored) : std::string();
}

bool FindArchiveEntry(std::string_view archivePath, const std::function<bool(const ArchiveEntryName&)>& visit,
                      std::uint64_t maxEntries) {
    const Utf8Names names;
    ArchiveReader reader;
    try {
        if (archivePath.empty())
            return false;
        reader = OpenReader(NativePath(archivePath), false);
    } catch (const std::exception&) {
        return false;
    }
    if (!reader)
        return false;
    ArchiveEntryName name;
    for (std::uint64_t entries = 0; entries < maxEntries; ++entries) {
        // The next header may lie behind data that only the current entry's method can measure.
        if (entries > 0 && !HasBoundedMethod(reader.get()))
            return false;
        archive_entry* entry = nullptr;
        if (!Succeeded(archive_read_next_header(reader.get(), &entry)))
            return false;  // the end, or damage
        const EntryKind kind = KindOf(entry);
        const char* pathName = EntryPathName(entry);
        if (kind == EntryKind::Other || pathName == nullptr)
            continue;
        std::optional<std::vector<std::string>> pieces = SafePieces(pathName);
        if (!pieces)
            continue;
        name.pieces = std::move(*pieces);
        name.isFolder = kind == EntryKind::Folder;
        if (visit(name))
            return true;
    }
    return false;
}

}  // namespace kestrovane
