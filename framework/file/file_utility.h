#pragma once
// FileUtility: whole-file reads and writes (plain or through the local-data encoding), folders,
// copies, deletes and relative paths, for the scripts and the game shell. Synchronous, on the calling
// thread (the main thread); nothing stays open between calls except the writer GetWriter returns.
//
// Every path is confined (see ScriptPath): writes, deletes and copy targets to the persistent-data
// folder, reads also to streaming assets; a path outside throws engine::ArgumentError. Writes replace
// files atomically. Other file-system failures throw engine::IoError.

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/codec/base64_processor.h"
#include "framework/codec/byte_processor.h"
#include "framework/codec/bytes.h"

namespace MirelFramework {

class FileUtility {
public:
    // Decides whether Copy copies the file at a path.
    using Filter = std::function<bool(const std::string& filePath)>;

    // The byte encoding scripts pass to the encoded read and write.
    static const ByteProcessor& XXProcessor();
    // The text form of the same encoding.
    static const Base64Processor& StringProcessor();

    // Paths of the folder's own files whose names match parttern ('*' and '?'), in the file system's
    // order; throws engine::IoError for a missing folder.
    static std::vector<std::string> GetFiles(const std::string& dir, const std::string& parttern);
    // True when a file exists at filePath.
    static bool IsFileExist(const std::string& filePath);
    // True when a folder exists at dirPath.
    static bool isDirExist(const std::string& dirPath);

    // The file as UTF-8 text without a leading byte-order mark; empty when it does not exist.
    static std::string ReadFile(const std::string& filePath);
    // With no processor ReadFile; otherwise the file's bytes through processor->AfterDeserialize as
    // text, empty when the file does not exist. Plain files come back as they are.
    static std::string ReadFileDecode(const std::string& filePath, const ByteProcessor* processor);
    // The whole file; empty when it does not exist.
    static ByteArray ReadFileBytes(const std::string& filePath);

    // Replaces the file with the text as UTF-8, creating its folder when missing.
    static void WriteFile(const std::string& filePath, std::string_view content);
    // With no processor WriteFile; otherwise replaces the file with processor->BeforeSerialize of the
    // text's bytes, creating its folder when missing.
    static void WriteFileEncode(const std::string& filePath, std::string_view content,
                                const ByteProcessor* processor);
    // Replaces the file with the buffer's bytes, creating its folder when missing.
    static void WriteFile(const std::string& filePath, ByteSpan buffer);
    // A UTF-8 text writer appending to the file (created when missing); the caller closes it. The mode
    // is accepted and ignored.
    static std::unique_ptr<std::ofstream> GetWriter(const std::string& filePath, int mode = 0);
    // Writes the text like WriteFile.
    static void CreateFile(const std::string& filePath, std::string_view content);

    // Creates the folder part of filePath when missing.
    static void CreateFileDirectory(const std::string& filePath);
    // Create the folder, with any missing parents, when it does not exist.
    static void CreateDirectory(const std::string& directory);
    static void EnsureDirectoryExist(const std::string& path);
    // Deletes every file, then every subfolder, of an existing folder; the folder stays.
    static void EmptyFolder(const std::string& directory);

    // Copies the file src to dest when filter (or no filter) accepts it; copies a folder tree file by
    // file, creating a destination folder only when a file lands in it. A missing src does nothing.
    // Throws engine::ArgumentError when dest lies inside the folder src.
    static void Copy(const std::string& src, const std::string& dest, const Filter& filter = {});
    // Reads the whole resource at src (a path or a "file://" address) and writes it to dest, whose
    // folder must exist. A failed read writes nothing, leaves dest as it was and returns false.
    static bool CopyFromStream(const std::string& src, const std::string& dest);

    // False when the folder does not exist; otherwise deletes it with its content and returns true.
    static bool DeleteDirectory(const std::string& directory);
    // False when the file does not exist; otherwise deletes it and returns true.
    static bool DeleteFile(const std::string& filePath);

    // The path of toPath relative to fromPath (a file unless it ends with a separator), with the URI
    // reference rules of RFC 3986; toPath unchanged when their schemes differ. Looks at no file.
    // Throws engine::ArgumentError naming "fromPath" or "toPath" when one is empty.
    static std::string GetRelativePath(const std::string& fromPath, const std::string& toPath);
};

} // namespace MirelFramework
