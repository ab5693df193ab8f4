#pragma once
// Files: the writable directory, the asset search path and whole-file access.
// Every write replaces the file atomically (temporary file in the same directory,
// flushed, then renamed over the old one): a failed or interrupted write leaves the old file.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace eng {

class Files {
public:
    static Files* getInstance();

    // Ends with '/'. Default $XDG_DATA_HOME/<data folder>/, else ~/.local/share/<data folder>/;
    // created on first use.
    std::string writableFolder();
    void setWritableFolder(const std::string& dir); // --data-dir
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
    bool writeFileAtomically(const std::string& fullPath, const std::string& bytes);
    bool removeFile(const std::string& fullPath);
    // Called with the full path after each file written or removed through Files: a backend
    // whose files live in memory (the browser's) stores them in persistent storage then.
    void setChangeObserver(std::function<void(const std::string& fullPath)> fn) { changed_ = std::move(fn); }

    // Tests: called after each chunk of an atomic write (bytes written so far, total).
    using WriteHook = void (*)(std::size_t written, std::size_t total);
    static void setWriteHookForTests(WriteHook hook);

private:
    std::function<void(const std::string&)> changed_;
    std::string writable_, assetRoot_, dataFolder_;
    bool writableMade_ = false;
    bool writableIsDefault_ = false;
};

} // namespace eng
