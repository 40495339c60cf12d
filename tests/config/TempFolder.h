/*
 * Test helpers over the file system. TempFolder owns one folder for its lifetime and builds paths
 * inside it. WriteBytes puts exact bytes in a file, and TestDataFile names a file under the
 * MORIVO_TEST_DATA_DIR folder.
 */
#pragma once
// A fresh folder under the system's temporary folder, removed with its
// contents at the end of the test.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace morivo::test {

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "morivo-config-XXXXXX").string();
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        // mkdtemp replaces the XXXXXX with a unique name and creates the folder; if it fails,
        // path_ stays empty.
        if (::mkdtemp(name.data()) != nullptr) path_ = name.data();
    }
    ~TempFolder() {
        std::error_code ignored;
        // Owner permissions are restored first, so contents a test made read-only can still be
        // removed; errors are ignored.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::string File(std::string_view name) const { return path_ + "/" + std::string(name); }

private:
    std::string path_;
};

inline void WriteBytes(const std::string& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string TestDataFile(std::string_view name) {
    return std::string(MORIVO_TEST_DATA_DIR) + "/" + std::string(name);
}

}  // namespace morivo::test
