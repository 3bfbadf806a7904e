/*
 * Turns a list of entries into an archive on disk, with the container format and the compression
 * chosen separately. Entry names, types and link targets are passed to libarchive as given, so a
 * test can store paths and file kinds that an ordinary packer would avoid. The helpers fill in the
 * common cases, and a test changes single fields of the result for the rest.
 */
#pragma once

// Small archives made in a test, hostile ones included, with libarchive's writer.

#include <archive.h>
#include <archive_entry.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace kestrovane::testing {

// One entry as it will be stored. Setting a link target alone does not change the type: a symbolic
// link needs AE_IFLNK as well, while a hard link stays a regular file.
struct TestEntry {
    std::string name;
    std::string data;
    // AE_IFREG, AE_IFDIR, AE_IFLNK, AE_IFCHR, ...
    unsigned type = AE_IFREG;
    unsigned perm = 0644;
    // The target of a symbolic link (AE_IFLNK) or of a hard link (a regular file that sets it).
    std::string symlink;
    std::string hardlink;
};

// A file entry.
inline TestEntry File(std::string name, std::string data) {
    TestEntry entry;
    entry.name = std::move(name);
    entry.data = std::move(data);
    return entry;
}
// A folder entry.
inline TestEntry Folder(std::string name) {
    TestEntry entry = File(std::move(name), {});
    entry.type = AE_IFDIR;
    // Folders need the execute bits to be entered, hence 0755 and not the 0644 of files.
    entry.perm = 0755;
    return entry;
}

// Single holds the bare bytes of one file without any container, so the entry's name is not
// stored.
enum class TestFormat { Zip, Tar, Single };
enum class TestFilter { None, Gzip, Bzip2, Compress };

// The ASSERT macros return from this function only, which is why it returns void; the calling test
// records the failure but goes on.
inline void WriteTestArchive(const std::filesystem::path& path, TestFormat format, TestFilter filter,
                             const std::vector<TestEntry>& entries) {
    archive* a = archive_write_new();
    switch (format) {
        case TestFormat::Zip:
            archive_write_set_format_zip(a);
            break;
        case TestFormat::Tar:
            archive_write_set_format_pax_restricted(a);
            break;
        case TestFormat::Single:
            archive_write_set_format_raw(a);
            break;
    }
    // A filter compresses the finished stream as a whole, so tar with Gzip gives a .tgz.
    switch (filter) {
        case TestFilter::None:
            break;
        case TestFilter::Gzip:
            archive_write_add_filter_gzip(a);
            break;
        case TestFilter::Bzip2:
            archive_write_add_filter_bzip2(a);
            break;
        case TestFilter::Compress:
            archive_write_add_filter_compress(a);
            break;
    }
    ASSERT_EQ(archive_write_open_filename(a, path.c_str()), ARCHIVE_OK) << archive_error_string(a);
    for (const TestEntry& e : entries) {
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, e.name.c_str());
        archive_entry_set_filetype(entry, e.type);
        archive_entry_set_perm(entry, e.perm);
        // A fixed time keeps the headers independent of when the test runs.
        archive_entry_set_mtime(entry, 1700000000, 0);
        if (!e.symlink.empty())
            archive_entry_set_symlink(entry, e.symlink.c_str());
        if (!e.hardlink.empty())
            archive_entry_set_hardlink(entry, e.hardlink.c_str());
        if (e.type == AE_IFCHR)
            archive_entry_set_rdev(entry, 0x0103);
        // The size must be set before the header is written, as tar stores it there. A hard link
        // carries no data of its own, so it gets none.
        if (e.type == AE_IFREG && e.hardlink.empty())
            archive_entry_set_size(entry, static_cast<la_int64_t>(e.data.size()));
        // ARCHIVE_WARN is below ARCHIVE_OK, so this accepts warnings and stops at real errors.
        ASSERT_GE(archive_write_header(a, entry), ARCHIVE_WARN) << archive_error_string(a);
        if (!e.data.empty()) {
            ASSERT_EQ(archive_write_data(a, e.data.data(), e.data.size()),
                      static_cast<la_ssize_t>(e.data.size()))
                << archive_error_string(a);
        }
        archive_entry_free(entry);
    }
    // Closing writes the end of the archive and can still fail, so it is checked before the handle
    // is freed.
    ASSERT_EQ(archive_write_close(a), ARCHIVE_OK) << archive_error_string(a);
    archive_write_free(a);
}

}  // namespace kestrovane::testing
