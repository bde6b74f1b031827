/*
 * Gives a test its own uniquely named directory: the constructor creates it, the helpers resolve
 * file names against the stored path, and the destructor deletes the whole tree, so paths handed
 * out are only useful while the object lives.
 */
#pragma once

#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace testing_support {

// A fresh folder under the system's temporary directory, removed with everything in it when
// the object goes. Tests that touch files (saves, analytics logs) work inside one.
class TempFolder {
public:
    TempFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "bricktrack-XXXXXX").string();
        // mkdtemp replaces the X's inside pattern itself, so the real name can be stored only
        // after this call.
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::filesystem::filesystem_error(
                "mkdtemp", std::error_code(errno, std::generic_category()));
        }
        _path = pattern;
    }
    ~TempFolder() {
        // Passing an error_code keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    // Two copies would share one folder, and the first destroyed would delete it under the other.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    std::string File(const std::string& name) const { return (_path / name).string(); }
    bool Exists(const std::string& name) const { return std::filesystem::exists(_path / name); }

    // A file that cannot be opened reads as an empty string.
    std::string Read(const std::string& name) const {
        std::ifstream in(_path / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(_path / name, std::ios::binary | std::ios::trunc) << bytes;
    }

private:
    std::filesystem::path _path;
};

}  // namespace testing_support
