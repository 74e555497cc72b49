#pragma once
// A temporary path a test has to itself: under GoogleTest's temporary folder, named after the
// running test and the process, so the release and sanitizer suites (and other checkouts) can run
// the same case at the same moment. Whatever was made at the path is removed with it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace ff::testing {

class ScratchPath {
public:
    // `stem` ends the name ("shot.png", "content"); nothing is created.
    explicit ScratchPath(std::string_view stem) : _path(Unique(stem)) { Remove(); }
    ~ScratchPath() { Remove(); }
    ScratchPath(const ScratchPath&) = delete;
    ScratchPath& operator=(const ScratchPath&) = delete;

    const std::filesystem::path& path() const { return _path; }
    std::string string() const { return _path.string(); }
    std::filesystem::path operator/(std::string_view name) const { return _path / name; }
    operator const std::filesystem::path&() const { return _path; }

private:
    static std::filesystem::path Unique(std::string_view stem) {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = "fistfall-";
        if (test)
            name += std::string(test->test_suite_name()) + "." + test->name() + "-";
        name += std::to_string(::getpid()) + "-" + std::string(stem);
        // Parameterised tests carry slashes in their names.
        std::replace(name.begin(), name.end(), '/', '_');
        return std::filesystem::path(::testing::TempDir()) / name;
    }
    void Remove() const {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }

    std::filesystem::path _path;
};

}  // namespace ff::testing
