/*
 * Resolves names to paths, reads whole files and replaces files atomically. The writable folder is
 * chosen and created lazily: the setters only record a choice and reset flags, and writableFolder
 * does the work when asked. Reads go through fullPathForFilename, which accepts an absolute path
 * or looks under the asset root; writes and removals take the path as given. The change observer
 * runs only after a write or removal has succeeded.
 */
#include "engine/services/Files.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Log.h"

namespace eng {

namespace {

constexpr const char* kTag = "files";
constexpr std::size_t kWriteChunk = 64 * 1024;
Files::WriteHook gWriteHook = nullptr;

std::string withSlash(std::string dir)
{
    // An empty path stays empty; adding a slash would turn it into the root directory.
    if (!dir.empty() && dir.back() != '/')
        dir += '/';
    return dir;
}

bool isRegularFile(const std::string& path)
{
    // stat follows symbolic links, so a link to a regular file counts, while directories and
    // devices do not.
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// mkdir -p; true when the directory exists afterwards.
bool makeDirectories(const std::string& dir)
{
    // Creates each prefix in turn: "/a/b" gives "" (skipped), "/a", then "/a/b". An existing entry
    // is accepted on the way, even a plain file, so the stat at the end confirms that the result
    // is a directory.
    std::string partial;
    std::size_t pos = 0;
    while (pos <= dir.size()) {
        std::size_t next = dir.find('/', pos);
        if (next == std::string::npos)
            next = dir.size();
        partial = dir.substr(0, next);
        if (!partial.empty() && ::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST)
            return false;
        pos = next + 1;
    }
    struct stat st;
    return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The application names its folder at start; without a name its files still get one of their own.
constexpr const char* kUnnamedFolder = "unnamed-app";

std::string defaultWritablePath(const std::string& folder)
{
    const std::string name = (folder.empty() ? std::string(kUnnamedFolder) : folder) + "/";
    // Only an absolute value is used; a relative one would depend on the working directory. With
    // "/d" and the folder "g" the result is "/d/g/".
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/')
        return withSlash(xdg) + name;
    const char* home = std::getenv("HOME");
    if (home && home[0])
        return withSlash(home) + ".local/share/" + name;
    return "/tmp/" + name;
}

bool writeAll(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        // Writing in chunks gives the hook points in between: 150000 bytes report 65536, 131072
        // and 150000 when each write is complete. A short write only advances done by what was
        // written, and the loop continues from there.
        std::size_t chunk = std::min(kWriteChunk, bytes.size() - done);
        ssize_t n = ::write(fd, bytes.data() + done, chunk);
        if (n < 0) {
            // A signal came before anything was written, so the same chunk is tried again.
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
        if (gWriteHook)
            gWriteHook(done, bytes.size());
    }
    return true;
}

} // namespace

Files* Files::getInstance()
{
    static Files instance;
    return &instance;
}

void Files::setWriteHookForTests(WriteHook hook) { gWriteHook = hook; }

std::string Files::writableFolder()
{
    if (writable_.empty()) {
        if (dataFolder_.empty())
            logWarn(kTag, "no data folder name was given; using '%s'", kUnnamedFolder);
        writable_ = defaultWritablePath(dataFolder_);
        // Remembers that the path came from the data folder name, so a later setDataFolderName may
        // discard it.
        writableIsDefault_ = true;
    }
    // A failure leaves the flag false, so the next call tries again. The path is returned either
    // way.
    if (!writableMade_) {
        if (makeDirectories(writable_.substr(0, writable_.size() - 1)))
            writableMade_ = true;
        else
            logWarn(kTag, "cannot create the writable directory %s: %s", writable_.c_str(), std::strerror(errno));
    }
    return writable_;
}

void Files::setWritableFolder(const std::string& dir)
{
    // An empty dir brings the default back at the next writableFolder call. A folder set here is
    // not marked as default, so setDataFolderName leaves it in place.
    writable_ = dir.empty() ? std::string() : withSlash(dir);
    writableMade_ = false;
    writableIsDefault_ = false;
}

void Files::setDataFolderName(const std::string& name)
{
    // These names would lead outside one folder directly below the data directory. An empty name
    // is accepted and falls back to kUnnamedFolder.
    if (name.find('/') != std::string::npos || name == "." || name == "..") {
        logWarn(kTag, "data folder name '%s' ignored: not a plain folder name", name.c_str());
        return;
    }
    dataFolder_ = name;
    if (writableIsDefault_) {
        writable_.clear();
        writableMade_ = false;
        writableIsDefault_ = false;
    }
}

void Files::setAssetRoot(const std::string& dir) { assetRoot_ = withSlash(dir); }

std::string Files::fullPathForFilename(const std::string& name) const
{
    if (name.empty())
        return {};
    if (name[0] == '/')
        return isRegularFile(name) ? name : std::string();
    // Without an asset root the name is relative to the working directory.
    std::string inAssets = assetRoot_.empty() ? name : assetRoot_ + name;
    return isRegularFile(inAssets) ? inAssets : std::string();
}

bool Files::isFileExist(const std::string& pathOrAsset) const { return !fullPathForFilename(pathOrAsset).empty(); }

bool Files::readFile(const std::string& pathOrAsset, std::string* out) const
{
    std::string path = fullPathForFilename(pathOrAsset);
    if (path.empty() || !out)
        return false;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    std::string data;
    char buf[64 * 1024];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        data.append(buf, n);
    bool ok = !std::ferror(f);
    std::fclose(f);
    // Set only after a complete read, so a read error leaves the caller's string untouched.
    if (ok)
        *out = std::move(data);
    return ok;
}

std::string Files::getStringFromFile(const std::string& pathOrAsset) const
{
    std::string data;
    readFile(pathOrAsset, &data);
    return data;
}

bool Files::writeFileAtomically(const std::string& fullPath, const std::string& bytes)
{
    std::size_t slash = fullPath.rfind('/');
    // "a/b.txt" splits into "a" and "b.txt". "/x" gives an empty dir, which still yields a
    // temporary file in the root.
    std::string dir = slash == std::string::npos ? std::string(".") : fullPath.substr(0, slash);
    std::string base = slash == std::string::npos ? fullPath : fullPath.substr(slash + 1);
    if (base.empty()) {
        logWarn(kTag, "cannot write %s: no file name", fullPath.c_str());
        return false;
    }
    // The temporary file sits beside the target because rename cannot cross file systems.
    std::string temp = (dir.empty() ? std::string() : dir) + "/." + base + ".tmpXXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        logWarn(kTag, "cannot write %s: %s", fullPath.c_str(), std::strerror(errno));
        return false;
    }
    // mkstemp creates the file readable by its owner only, hence the fchmod. The data is flushed
    // before the rename, so the new name does not reach disk ahead of its contents.
    bool ok = ::fchmod(fd, 0644) == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0;
    // Saved because close and unlink may overwrite errno before it is logged.
    int savedErrno = errno;
    // close stands first so that the descriptor is closed even when writing has failed.
    ok = (::close(fd) == 0) && ok;
    if (ok && ::rename(temp.c_str(), fullPath.c_str()) != 0) {
        savedErrno = errno;
        ok = false;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        logWarn(kTag, "cannot write %s: %s", fullPath.c_str(), std::strerror(savedErrno));
        return false;
    }
    // Make the rename itself durable.
    int dirFd = ::open(dir.empty() ? "/" : dir.c_str(), O_RDONLY | O_DIRECTORY);
    // The file is already replaced here, so failing to open the directory does not fail the write.
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    if (changed_)
        changed_(fullPath);
    return true;
}

bool Files::removeFile(const std::string& fullPath)
{
    if (::unlink(fullPath.c_str()) != 0)
        return false;
    if (changed_)
        changed_(fullPath);
    return true;
}

} // namespace eng
