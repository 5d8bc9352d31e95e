/*
 * Carries out file work on paths that ScriptPath has confined. The public methods resolve the
 * script's text with ForRead or ForWrite, then pass the result to local helpers or the standard
 * file-system calls. Those helpers do not check confinement, so give them only resolved paths.
 * Standard calls use their error_code forms, and failures that matter are rethrown as engine
 * errors, while a missing file usually reads as empty. Apart from the two lazily built processors,
 * no state is kept between calls.
 */
#include "framework/file/file_utility.h"

#include <system_error>

#include "framework/file/script_path.h"
#include "framework/log/flog.h"
#include "platform/engine/errors.h"
#include "platform/engine/file_io.h"

namespace MirelFramework {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kFileScheme = "file://";

[[noreturn]] void Fail(const std::string& what, const fs::path& path, const std::error_code& ec) {
    throw engine::IoError(what + " '" + path.string() + "': " + ec.message());
}

void Write(const fs::path& path, std::string_view bytes) {
    std::string error;
    if (!engine::WriteFileAtomic(path, bytes, &error)) {
        throw engine::IoError(error);
    }
}

void MakeFolder(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        Fail("cannot create folder", folder, ec);
    }
}

std::optional<std::string> Read(const fs::path& path) {
    return engine::ReadFileBytes(path);
}

// '*' matches any run of characters, '?' any one character.
bool Matches(std::string_view name, std::string_view pattern) {
    // Greedy match that remembers only the latest '*'. On a mismatch, that star takes one more
    // character of name and the pattern resumes just after it. The comparison is case-sensitive.
    std::size_t n = 0;
    std::size_t p = 0;
    std::size_t starP = std::string_view::npos;
    std::size_t starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            // For "a.b.txt" against "*.txt", the star first tries to end at the first dot, fails
            // on 'b' against 't', and grows until it covers "a.b".
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // Stars left over match nothing, so "log*" accepts "log".
    while (p < pattern.size() && pattern[p] == '*') {
        ++p;
    }
    return p == pattern.size();
}

// The entries directly in folder: files first, then folders, each in the file system's order.
void List(const fs::path& folder, std::vector<fs::path>& files, std::vector<fs::path>& folders) {
    std::error_code ec;
    // The error_code forms end the loop on failure instead of throwing, and ec keeps the reason
    // for the check below.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        // Has its own code, so an entry that cannot be classified does not stop the listing; it
        // lands in files. That list therefore holds whatever is not a folder, not just regular
        // files.
        std::error_code kind;
        if (it->is_directory(kind)) {
            folders.push_back(it->path());
        } else {
            files.push_back(it->path());
        }
    }
    if (ec) {
        Fail("cannot list folder", folder, ec);
    }
}

bool IsInside(const fs::path& path, const fs::path& folder) {
    auto p = path.begin();
    // Compares whole path components, so "/data/ab" is not inside "/data/a". A path equal to
    // folder counts as inside.
    for (auto f = folder.begin(); f != folder.end(); ++f, ++p) {
        if (p == path.end() || *p != *f) {
            return false;
        }
    }
    return true;
}

void CopyTree(const fs::path& src, const fs::path& dest, const FileUtility::Filter& filter) {
    std::error_code ec;
    if (fs::is_regular_file(src, ec)) {
        // The filter sees the full source path of a file; it is not asked about folders, so it
        // cannot skip a subtree in one step.
        if (filter && !filter(src.string())) {
            return;
        }
        const std::optional<std::string> bytes = Read(src);
        if (!bytes) {
            throw engine::IoError("cannot read '" + src.string() + "'");
        }
        Write(dest, *bytes);
        return;
    }
    // Ends quietly for a missing source and for special entries such as sockets.
    if (!fs::is_directory(src, ec)) {
        return;
    }
    std::vector<fs::path> files;
    std::vector<fs::path> folders;
    // The listing is complete before the first copy, so files written meanwhile cannot disturb the
    // iteration.
    List(src, files, folders);
    for (const fs::path& file : files) {
        // Only the last name is carried over at each level, which rebuilds the tree: "x.txt" in
        // subfolder "a" of src ends up as dest/a/x.txt.
        CopyTree(file, dest / file.filename(), filter);
    }
    for (const fs::path& folder : folders) {
        CopyTree(folder, dest / folder.filename(), filter);
    }
}

} // namespace

const ByteProcessor& FileUtility::XXProcessor() {
    static const ByteProcessor processor;
    return processor;
}

const Base64Processor& FileUtility::StringProcessor() {
    // Calling XXProcessor() here makes sure it is built first, and therefore destroyed after this
    // object.
    static const Base64Processor processor(XXProcessor());
    return processor;
}

std::vector<std::string> FileUtility::GetFiles(const std::string& dir, const std::string& parttern) {
    const fs::path folder = ScriptPath::ForRead(dir);
    std::vector<fs::path> files;
    std::vector<fs::path> folders;
    std::error_code ec;
    // A path that names a file instead of a folder is reported as missing too.
    if (!fs::is_directory(folder, ec)) {
        Fail("cannot list folder", folder, std::make_error_code(std::errc::no_such_file_or_directory));
    }
    List(folder, files, folders);
    std::vector<std::string> paths;
    for (const fs::path& file : files) {
        // The pattern is tested against the bare file name, but the whole resolved path is
        // returned.
        if (Matches(file.filename().string(), parttern)) {
            paths.push_back(file.string());
        }
    }
    return paths;
}

bool FileUtility::IsFileExist(const std::string& filePath) {
    std::error_code ec;
    return fs::is_regular_file(ScriptPath::ForRead(filePath), ec);
}

bool FileUtility::isDirExist(const std::string& dirPath) {
    std::error_code ec;
    return fs::is_directory(ScriptPath::ForRead(dirPath), ec);
}

std::string FileUtility::ReadFile(const std::string& filePath) {
    // A missing file and an empty one give the same result; callers that must tell them apart need
    // IsFileExist.
    std::string text = Read(ScriptPath::ForRead(filePath)).value_or(std::string());
    if (std::string_view(text).starts_with(kByteOrderMark)) {
        text.erase(0, kByteOrderMark.size());
    }
    return text;
}

std::string FileUtility::ReadFileDecode(const std::string& filePath, const ByteProcessor* processor) {
    if (processor == nullptr) {
        return ReadFile(filePath);
    }
    // Takes the raw bytes rather than ReadFile's text, because removing a byte-order mark could
    // alter the processor's input.
    const std::optional<std::string> bytes = Read(ScriptPath::ForRead(filePath));
    if (!bytes) {
        return {};
    }
    // Copied into a string within this expression, while the processor's result is still alive.
    return std::string(AsText(processor->AfterDeserialize(AsBytes(*bytes))));
}

ByteArray FileUtility::ReadFileBytes(const std::string& filePath) {
    const std::optional<std::string> bytes = Read(ScriptPath::ForRead(filePath));
    if (!bytes) {
        return {};
    }
    const ByteSpan view = AsBytes(*bytes);
    // The view points into bytes, which ends with this function, so the result needs its own copy.
    return ByteArray(view.begin(), view.end());
}

void FileUtility::WriteFile(const std::string& filePath, std::string_view content) {
    Write(ScriptPath::ForWrite(filePath), content);
}

void FileUtility::WriteFileEncode(const std::string& filePath, std::string_view content,
                                  const ByteProcessor* processor) {
    if (processor == nullptr) {
        WriteFile(filePath, content);
        return;
    }
    // Resolved before encoding, so a refused path fails before the processor runs.
    const fs::path path = ScriptPath::ForWrite(filePath);
    Write(path, AsText(processor->BeforeSerialize(AsBytes(content))));
}

void FileUtility::WriteFile(const std::string& filePath, ByteSpan buffer) {
    Write(ScriptPath::ForWrite(filePath), AsText(buffer));
}

std::unique_ptr<std::ofstream> FileUtility::GetWriter(const std::string& filePath, int mode) {
    (void)mode; // the writer always appends
    const fs::path path = ScriptPath::ForWrite(filePath);
    // Binary mode keeps '\n' as written on every platform. Opening a stream creates the file but
    // not its folder, so unlike WriteFile this fails when the folder is missing. Text is appended
    // in place, without the atomic replacement of the other writes.
    auto writer = std::make_unique<std::ofstream>(path, std::ios::binary | std::ios::app);
    if (!writer->is_open()) {
        throw engine::IoError("cannot open '" + path.string() + "' for appending");
    }
    return writer;
}

void FileUtility::CreateFile(const std::string& filePath, std::string_view content) {
    WriteFile(filePath, content);
}

void FileUtility::CreateFileDirectory(const std::string& filePath) {
    const fs::path path = ScriptPath::ForWrite(filePath);
    if (path.has_parent_path()) {
        MakeFolder(path.parent_path());
    }
}

void FileUtility::CreateDirectory(const std::string& directory) {
    MakeFolder(ScriptPath::ForWrite(directory));
}

void FileUtility::EnsureDirectoryExist(const std::string& path) {
    MakeFolder(ScriptPath::ForWrite(path));
}

void FileUtility::EmptyFolder(const std::string& directory) {
    const fs::path folder = ScriptPath::ForWrite(directory);
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        return;
    }
    std::vector<fs::path> files;
    std::vector<fs::path> folders;
    List(folder, files, folders);
    for (const fs::path& file : files) {
        // remove returns false with a clear ec when the file has already gone, which is accepted;
        // only a real error throws. Entries deleted before that stay deleted.
        if (!fs::remove(file, ec) && ec) {
            Fail("cannot delete", file, ec);
        }
    }
    for (const fs::path& sub : folders) {
        // remove_all reports failure as the largest uintmax_t value. It does not follow symbolic
        // links, so a link to a folder, which List puts among the folders, is removed without
        // touching its target.
        if (fs::remove_all(sub, ec) == static_cast<std::uintmax_t>(-1) || ec) {
            Fail("cannot delete", sub, ec);
        }
    }
}

void FileUtility::Copy(const std::string& src, const std::string& dest, const Filter& filter) {
    // The source may lie in either readable folder, while the target must be writable.
    const fs::path from = ScriptPath::ForRead(src);
    const fs::path to = ScriptPath::ForWrite(dest);
    std::error_code ec;
    // Checked before anything is written, because the copy would otherwise add files to the tree
    // it is reading. Copying a folder onto itself is refused as well.
    if (fs::is_directory(from, ec) && IsInside(to, from)) {
        throw engine::ArgumentError("cannot copy folder '" + from.string() + "' into itself ('" +
                                    to.string() + "')");
    }
    CopyTree(from, to, filter);
}

bool FileUtility::CopyFromStream(const std::string& src, const std::string& dest) {
    std::string_view address = src;
    if (address.starts_with(kFileScheme)) {
        address.remove_prefix(kFileScheme.size());
    } else if (address.find("://") != std::string_view::npos) {
        FLog::W("CopyFromStream: cannot read '{0}': only files can be read", src);
        return false;
    }
    const fs::path from = ScriptPath::ForRead(address);
    const fs::path to = ScriptPath::ForWrite(dest);
    // The whole content is in memory before dest is touched, so a failed read leaves dest
    // unchanged.
    const std::optional<std::string> bytes = Read(from);
    if (!bytes) {
        FLog::W("CopyFromStream: cannot read '{0}'", src);
        return false;
    }
    std::error_code ec;
    // Write would create a missing folder; this check makes its absence an error. It follows the
    // read, so an unreadable source returns false even when the folder is missing too.
    if (to.has_parent_path() && !fs::is_directory(to.parent_path(), ec)) {
        Fail("cannot write", to, std::make_error_code(std::errc::no_such_file_or_directory));
    }
    Write(to, *bytes);
    return true;
}

bool FileUtility::DeleteDirectory(const std::string& directory) {
    const fs::path folder = ScriptPath::ForWrite(directory);
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        return false;
    }
    // A failure partway through throws, but what was already deleted is not restored.
    if (fs::remove_all(folder, ec) == static_cast<std::uintmax_t>(-1) || ec) {
        Fail("cannot delete", folder, ec);
    }
    return true;
}

bool FileUtility::DeleteFile(const std::string& filePath) {
    const fs::path path = ScriptPath::ForWrite(filePath);
    std::error_code ec;
    // A folder at this path also gives false; use DeleteDirectory for those.
    if (!fs::is_regular_file(path, ec)) {
        return false;
    }
    if (!fs::remove(path, ec)) {
        Fail("cannot delete", path, ec);
    }
    return true;
}

} // namespace MirelFramework
