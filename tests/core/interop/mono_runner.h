// Builds Interop.cs with Debian's mono compiler into a temporary folder and
// runs it, for the tests that check our files against .NET's own
// BinaryFormatter. Available() is false (with the reason) where mcs or mono
// is not installed, and the tests skip.
#pragma once

#include "tests/platform/io/temp_folder.h"

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

class MonoRunner {
public:
    // Compiled once per test program.
    static MonoRunner& Get() {
        static MonoRunner runner;
        return runner;
    }

    bool Available() const { return reason_.empty(); }
    const std::string& reason() const { return reason_; }
    std::string Path(const std::string& name) const { return dir_.File(name); }

    // Runs the program with the given arguments; true on exit status 0.
    bool Run(const std::string& args) const {
        std::string cmd = "'" + mono_ + "' '" + dir_.File("Assembly-CSharp.exe") + "' " + args + " 2>'" + dir_.File("stderr.txt") + "'";
        return std::system(cmd.c_str()) == 0;
    }
    std::string LastError() const {
        auto bytes = TempFolder::ReadBytes(dir_.File("stderr.txt"));
        return std::string(bytes.begin(), bytes.end());
    }

private:
    MonoRunner() {
        std::string mcs = Find("mcs");
        mono_ = Find("mono");
        if (mcs.empty() || mono_.empty()) {
            reason_ = "mono is not installed (Debian packages mono-mcs and mono-runtime provide mcs and mono)";
            return;
        }
        // The assembly must be named Assembly-CSharp: the files name that library.
        std::string cmd = "'" + mcs + "' -nologo -out:'" + dir_.File("Assembly-CSharp.exe") + "' '" INTEROP_SOURCE "' >'" +
                          dir_.File("mcs.txt") + "' 2>&1";
        if (std::system(cmd.c_str()) != 0) {
            auto log = TempFolder::ReadBytes(dir_.File("mcs.txt"));
            reason_ = "mcs failed: " + std::string(log.begin(), log.end());
        }
    }

    static std::string Find(const char* program) {
        const char* path = std::getenv("PATH");
        std::string paths = path ? path : "/usr/bin:/bin";
        size_t start = 0;
        while (start <= paths.size()) {
            size_t end = paths.find(':', start);
            if (end == std::string::npos) end = paths.size();
            std::string candidate = paths.substr(start, end - start) + "/" + program;
            if (::access(candidate.c_str(), X_OK) == 0) return candidate;
            start = end + 1;
        }
        return {};
    }

    TempFolder dir_;
    std::string mono_;
    std::string reason_;
};
