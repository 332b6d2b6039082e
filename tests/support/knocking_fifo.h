#pragma once
// A FIFO for tests of code that must not wait on one: should the code under test block
// in open() all the same, a writer opens the FIFO after a while and lets it go, so the
// test fails on its clock instead of hanging.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

class KnockingFifo {
public:
    explicit KnockingFifo(std::string path) : path_(std::move(path)) {
        made_ = ::mkfifo(path_.c_str(), 0600) == 0;
        knocker_ = std::thread([this] {
            using namespace std::chrono;
            const auto start = steady_clock::now();
            while (!done_ && steady_clock::now() - start < seconds(5)) {
                std::this_thread::sleep_for(milliseconds(20));
                if (steady_clock::now() - start < seconds(2))
                    continue;
                // Succeeds only while some reader has the FIFO open, or waits to.
                int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0)
                    ::close(fd);
            }
        });
    }
    ~KnockingFifo() {
        done_ = true;
        knocker_.join();
        ::unlink(path_.c_str());
    }
    bool made() const { return made_; }
    const std::string& path() const { return path_; }

private:
    std::string path_;
    bool made_ = false;
    std::atomic<bool> done_{false};
    std::thread knocker_;
};
