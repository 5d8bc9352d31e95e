// Script access to the file helpers. Every path a script gives is confined by the helpers
// themselves (see ScriptPath): a path outside the data folders is refused with an error.

#include <fstream>
#include <memory>
#include <string>
#include <utility>

#include "framework/codec/byte_processor.h"
#include "framework/file/file_utility.h"
#include "platform/engine/errors.h"
#include "platform/script/binding.h"

namespace {

using MirelFramework::FileUtility;

// The text writer GetWriter hands to scripts: appends UTF-8 text until it is closed (or collected).
class ScriptFileWriter {
public:
    // Takes over the stream; a null one gives a writer that already counts as closed.
    explicit ScriptFileWriter(std::unique_ptr<std::ofstream> out) : out_(std::move(out)) {}

    void Write(const std::string& text) {
        // Open comes first, so a closed writer gives InvalidOperationError rather than a null
        // dereference. The text may only reach the stream's buffer here, in which case a disk
        // error surfaces at a later write, Flush or Close.
        Open() << text;
        Check("write");
    }
    void WriteLine(const std::string& text) {
        // Ends the line with '\n' instead of std::endl, so that a line does not force a flush.
        Open() << text << '\n';
        Check("write");
    }
    void Flush() {
        // Pushes buffered text out to the file now, so that a failure is reported here and not at
        // Close.
        Open().flush();
        Check("flush");
    }
    // Closing twice does nothing.
    void Close() {
        if (!out_) {
            return;
        }
        // Closing writes out what is still buffered, so this can be the first place where a full
        // disk shows.
        out_->close();
        // The stream's failure state is not cleared anywhere, so an earlier failed write makes
        // Close throw too. It must be read before reset destroys the stream.
        const bool failed = out_->fail();
        // Dropped before the throw, so the writer counts as closed even after a failure and a
        // second Close returns quietly.
        out_.reset();
        if (failed) {
            throw engine::IoError("FileWriter: cannot close the file");
        }
    }

private:
    // Gateway for the writing methods: they reach the stream through it, which keeps the closed
    // check in one place.
    std::ofstream& Open() {
        if (!out_) {
            throw engine::InvalidOperationError("FileWriter: the writer is closed");
        }
        return *out_;
    }
    // Turns the stream's silent failure state into an IoError. Call it only after Open, since it
    // dereferences out_ without a check; what completes the message, as in "cannot write the
    // file".
    void Check(const char* what) const {
        if (out_->fail()) {
            throw engine::IoError(std::string("FileWriter: cannot ") + what + " the file");
        }
    }

    // Null means closed. If the writer is destroyed without Close, the stream's destructor still
    // closes the file but reports no error.
    std::unique_ptr<std::ofstream> out_;
};

} // namespace

NIB_SCRIPT_BINDINGS(RegisterFileBindings) {
    using MirelFramework::ByteProcessor;
    // Dispose is bound to Close, so calling both is harmless. WriteLine without an argument writes
    // an empty line.
    script::Class<ScriptFileWriter>("MirelFramework.FileWriter")
        .Method("Write", &ScriptFileWriter::Write)
        .Method("WriteLine", &ScriptFileWriter::WriteLine, script::Defaults(std::string()))
        .Method("Flush", &ScriptFileWriter::Flush)
        .Method("Close", &ScriptFileWriter::Close)
        .Method("Dispose", &ScriptFileWriter::Close);

    // The two processor properties return the address of a function-local static, so a script gets
    // the same object each time. WriteFile is overloaded in C++, so each form is bound through a
    // lambda whose parameter type selects the text or the byte version.
    script::Class<FileUtility>("MirelFramework.FileUtility")
        .StaticProperty("XXProcessor", [] { return &FileUtility::XXProcessor(); })
        .StaticProperty("StringProcessor", [] { return &FileUtility::StringProcessor(); })
        .StaticMethod("GetFiles", &FileUtility::GetFiles)
        .StaticMethod("IsFileExist", &FileUtility::IsFileExist)
        .StaticMethod("isDirExist", &FileUtility::isDirExist)
        .StaticMethod("ReadFile", &FileUtility::ReadFile)
        .StaticMethod("ReadFileDecode", &FileUtility::ReadFileDecode)
        .StaticMethod("ReadFileBytes", &FileUtility::ReadFileBytes)
        .StaticMethod("WriteFile", [](const std::string& path,
                                      const std::string& content) { FileUtility::WriteFile(path, content); })
        .StaticMethod("WriteFile", [](const std::string& path,
                                      const script::Bytes& buffer) { FileUtility::WriteFile(path, buffer); })
        .StaticMethod(
            "WriteFileEncode",
            [](const std::string& path, const std::string& content, const ByteProcessor* processor) {
                // A null processor is passed on, and WriteFileEncode then writes the plain text.
                FileUtility::WriteFileEncode(path, content, processor);
            })
        .StaticMethod(
            "GetWriter",
            [](const std::string& path, int mode) {
                // The unique_ptr from GetWriter moves into the shared wrapper, which becomes the
                // stream's sole owner.
                return std::make_shared<ScriptFileWriter>(FileUtility::GetWriter(path, mode));
            },
            script::Defaults(0))
        .StaticMethod("CreateFile",
                      [](const std::string& path, const std::string& content) {
                          FileUtility::CreateFile(path, content);
                      })
        .StaticMethod("CreateFileDirectory", &FileUtility::CreateFileDirectory)
        .StaticMethod("CreateDirectory", &FileUtility::CreateDirectory)
        .StaticMethod("EnsureDirectoryExist", &FileUtility::EnsureDirectoryExist)
        .StaticMethod("EmptyFolder", &FileUtility::EmptyFolder)
        // The filter, a script function of the file path, is optional: without it every file is copied.
        .StaticMethod("Copy", [](const std::string& src, const std::string& dest,
                                 FileUtility::Filter filter) { FileUtility::Copy(src, dest, filter); })
        .StaticMethod("CopyFromStream", &FileUtility::CopyFromStream)
        .StaticMethod("DeleteDirectory", &FileUtility::DeleteDirectory)
        .StaticMethod("DeleteFile", &FileUtility::DeleteFile)
        .StaticMethod("GetRelativePath", &FileUtility::GetRelativePath);
}
