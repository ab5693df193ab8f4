#pragma once
// Files: the writable directory, the asset search path and whole-file access.
// Every write replaces the file atomically (temporary file in the same directory, then renamed
// over the old one): a failed or killed write leaves the old file whole. Making writes durable
// on the disk is deferred: the files written and their folders are flushed together, at most
// kFlushDelay after the first unflushed write (flushIfDue, called every frame), and at once on
// going to the background and at the end (flushWrites). A power cut can lose what was written
// in the last kFlushDelay; on ext4 and btrfs the replaced file is then the old or the new one.
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace eng {

class Files {
public:
    static Files* getInstance();
    ~Files(); // flushes what is still unflushed

    static constexpr double kFlushDelay = 2.0; // seconds

    // Ends with '/'. Default $XDG_DATA_HOME/<data folder>/, else ~/.local/share/<data folder>/;
    // created on first use.
    std::string writableFolder();
    // --data-dir. A relative folder is taken from the working directory now (as is the asset
    // root's): names that are not absolute are asset names.
    void setWritableFolder(const std::string& dir);
    // The application's folder name in the user's data directory (its identity).
    void setDataFolderName(const std::string& name);
    const std::string& dataFolderName() const { return dataFolder_; }
    void setAssetRoot(const std::string& dir); // --assets
    const std::string& getAssetRoot() const { return assetRoot_; }

    // An asset name ("card/card_1_1.png") or an absolute path -> the path to open;
    // empty when no such file exists.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& pathOrAsset) const;
    // Whole file; false when it cannot be read.
    bool readFile(const std::string& pathOrAsset, std::string* out) const;
    std::string getStringFromFile(const std::string& pathOrAsset) const; // empty on failure
    // A failed write is logged unless the same file's failure was logged since the last
    // write that succeeded: one line a failing file, not one a write.
    bool writeFileAtomically(const std::string& fullPath, std::string_view bytes);
    // The file made of these pieces one after the other.
    bool writeFileAtomically(const std::string& fullPath, std::span<const std::string_view> pieces);
    bool removeFile(const std::string& fullPath);
    // Called with the full path after each file written or removed through Files: a backend
    // whose files live in memory (the browser's) stores them in persistent storage then.
    void setChangeObserver(std::function<void(const std::string& fullPath)> fn) { changed_ = std::move(fn); }
    // Called after each flush that made writes durable: such a backend stores its files then.
    void setFlushObserver(std::function<void()> fn) { flushed_ = std::move(fn); }

    // Durability of the writes made so far.
    bool hasUnflushedWrites() const { return !unflushedFiles_.empty(); }
    // Seconds until flushIfDue() will flush (0 when due); negative when nothing is unflushed.
    double secondsUntilFlushDue() const;
    bool flushIfDue();
    void flushWrites();

    // Start-up checks of the writable folder. Whether it can be made and takes a new file
    // (false with the reason); while it cannot, failed writes into it log nothing more.
    bool checkWritableFolder(std::string* why);
    // Removes the temporary files that atomic writes killed midway left in the writable
    // folder (only names of the writer's own pattern); returns how many went.
    int removeLeftoverTemporaries();
    // Whether a file name is one of the writer's temporary names, ".<name>.tmpXXXXXX".
    static bool isTemporaryName(const std::string& fileName);

    // Tests: called after each chunk of an atomic write (bytes written so far, total).
    using WriteHook = void (*)(std::size_t written, std::size_t total);
    static void setWriteHookForTests(WriteHook hook);
    // Tests: the durable flushes made so far (each one flush of every unflushed file), and the
    // clock the flush delay is measured with (seconds; null restores the steady clock).
    unsigned long flushCountForTests() const { return flushes_; }
    using Clock = double (*)();
    static void setClockForTests(Clock clock);

private:
    // A file just written stays open until it is replaced, and its last close then runs on a
    // thread of its own: that close frees the replaced file's blocks, which a file system
    // that trims freed blocks at once (mounted with `discard`, without a journal) makes wait
    // for the disk, save after save.
    static constexpr std::size_t kHeldFiles = 8;
    struct Held {
        std::string path;
        int fd;
    };
    class Closer {
    public:
        // More files than this waiting to be closed: the caller closes its own.
        static constexpr std::size_t kPending = 256;
        void close(int fd);
        void stop();

    private:
        void run();
        std::mutex mutex_;
        std::condition_variable wake_;
        std::vector<int> fds_;
        std::size_t outstanding_ = 0; // waiting or being closed
        bool stop_ = false;
        std::thread thread_;
    };
    void keepOpen(const std::string& path, int fd);
    bool makeWritable();
    void forgetWritableState();
    void noteUnflushed(const std::string& file, const std::string& dir);
    void writeFailed(const std::string& fullPath, int error);

    std::function<void(const std::string&)> changed_;
    std::function<void()> flushed_;
    std::string writable_, assetRoot_, dataFolder_;
    bool writableMade_ = false;
    bool writableIsDefault_ = false;
    bool writableUnusable_ = false; // said once at start; its write failures stay quiet
    bool writableWarned_ = false;
    int writableError_ = 0;
    std::vector<std::string> failuresSaid_; // files whose failure was logged since the last success
    std::vector<std::string> unflushedFiles_, unflushedDirs_;
    double firstUnflushedAt_ = 0;
    unsigned long flushes_ = 0;
    std::vector<Held> held_; // oldest first
    Closer closer_;
};

} // namespace eng
