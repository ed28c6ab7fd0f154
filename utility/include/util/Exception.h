#pragma once

#include <exception>
#include <filesystem>
#include <string>

namespace util {

// Base of every error the system raises: one English message, formatted once
// when the exception is made.
class Exception : public std::exception {
public:
    Exception() = default;
    explicit Exception(const std::string& message);
    ~Exception() override;

    const char* what() const noexcept override;

protected:
    void setMessage(const std::string& message);

private:
    std::string m_message;
};

// An error reported by the CMake-based build, passed on unchanged.
class CMakeException : public Exception {
public:
    explicit CMakeException(const std::string& message);
};

class DirectoryNotFoundException : public Exception {
public:
    explicit DirectoryNotFoundException(const std::filesystem::path& directory);
    std::filesystem::path getDirectory() const;

private:
    std::filesystem::path m_directory;
};

class ErrorCreatingDirectory : public Exception {
public:
    ErrorCreatingDirectory(const std::filesystem::path& path, const std::string& reason);
};

class ErrorWritingToFile : public Exception {
public:
    ErrorWritingToFile(const std::filesystem::path& path, const std::string& reason);
};

// 8-bit text, a file name say, that is not valid in the encoding it is read in.
class ErrorConvertingTextException : public Exception {
public:
    ErrorConvertingTextException(const std::string& text, const std::string& encoding);
};

class ErrorFetchingAttributeException : public Exception {
public:
    explicit ErrorFetchingAttributeException(const std::string& name);
};

class ErrorFetchingChildElementException : public Exception {
public:
    explicit ErrorFetchingChildElementException(const std::string& name = std::string());
};

class ErrorFetchingElementContentsException : public Exception {
public:
    explicit ErrorFetchingElementContentsException(const std::string& name = std::string());
};

class ErrorInitializingXmlParserException : public Exception {
public:
    explicit ErrorInitializingXmlParserException(const std::string& reason);
};

class ErrorLoadingXmlFileException : public Exception {
public:
    ErrorLoadingXmlFileException(const std::filesystem::path& path, const std::string& reason);
};

class ErrorSavingXmlFileException : public Exception {
public:
    ErrorSavingXmlFileException(const std::filesystem::path& path, const std::string& reason);
};

} // namespace util
