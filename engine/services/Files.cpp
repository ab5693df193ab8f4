/*
 * Finds and reads files, and writes them so that a reader sees either the old content or the new.
 * A write fills a temporary file beside its target, renames it into place, keeps its descriptor in
 * held_ and lists the file and its folder as unflushed. The sync to disk comes later, through
 * flushIfDue, flushWrites or the destructor. Descriptors of replaced files go to the closer, whose
 * thread closes them so that the caller need not wait. The writable folder is worked out and
 * created on first use.
 */
#include "engine/services/Files.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include "engine/core/Log.h"

namespace eng {

namespace {

constexpr const char* kTag = "files";
constexpr std::size_t kWriteChunk = 64 * 1024;
Files::WriteHook gWriteHook = nullptr;

// An empty folder stays empty rather than becoming "/", since empty stands for "not set" in the
// callers.
std::string withSlash(std::string dir)
{
    if (!dir.empty() && dir.back() != '/')
        dir += '/';
    return dir;
}

// A folder given relative to the working directory, made absolute now: every later lookup
// sends relative names to the asset root, so a relative writable path would be written in
// one place and looked for in another.
std::string absoluteFolder(const std::string& dir)
{
    if (dir.empty() || dir[0] == '/')
        return dir;
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::absolute(dir, ec);
    if (ec || full.empty()) {
        logWarn(kTag, "cannot make %s absolute (%s): it stays relative to the working directory", dir.c_str(),
                ec.message().c_str());
        return dir;
    }
    // Folds "." and ".." by text alone, without following links: "../save/./x" seen from /app
    // becomes /save/x.
    return full.lexically_normal().string();
}

// stat follows links, so a link to a regular file counts; a folder does not.
bool isRegularFile(const std::string& path)
{
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// mkdir -p; true when the directory exists afterwards.
bool makeDirectories(const std::string& dir)
{
    std::string partial;
    std::size_t pos = 0;
    while (pos <= dir.size()) {
        std::size_t next = dir.find('/', pos);
        if (next == std::string::npos)
            next = dir.size();
        partial = dir.substr(0, next);
        // EEXIST also comes back when a plain file has the name, which is why the final stat
        // checks for a directory. For "/a/b" the steps are "" (skipped), "/a" and "/a/b".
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
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored and HOME is tried next. With HOME=/home/me and the
    // folder "cards" the result is /home/me/.local/share/cards/.
    if (xdg && xdg[0] == '/')
        return withSlash(xdg) + name;
    const char* home = std::getenv("HOME");
    if (home && home[0])
        return withSlash(home) + ".local/share/" + name;
    return "/tmp/" + name;
}

// The pieces one after the other, at most kWriteChunk bytes a call (writev over the pieces
// that call covers).
bool writeAll(int fd, std::span<const std::string_view> pieces)
{
    std::size_t total = 0;
    for (std::string_view p : pieces)
        total += p.size();
    std::size_t done = 0, piece = 0, at = 0; // bytes written; where the next one comes from
    while (done < total) {
        iovec iov[16];
        int count = 0;
        std::size_t room = kWriteChunk;
        // Only the first piece starts at an offset; the others start at 0. Empty pieces take no
        // iovec slot, so a call made while bytes remain has at least one entry.
        for (std::size_t i = piece, from = at; i < pieces.size() && count < 16 && room > 0; ++i, from = 0) {
            const std::size_t take = std::min(room, pieces[i].size() - from);
            if (take > 0) {
                iov[count++] = {const_cast<char*>(pieces[i].data() + from), take};
                room -= take;
            }
        }
        const ssize_t n = ::writev(fd, iov, count);
        if (n < 0 && errno == EINTR)
            continue;
        // writev sets no errno when it returns 0, so EIO is filled in for the caller's message,
        // and the loop cannot spin without progress.
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        done += static_cast<std::size_t>(n);
        // Moves the position on by what was really written, which may be less than asked. With two
        // pieces of 40000 bytes, a full first call writes 65536: it uses up piece 0 and leaves
        // piece 1 at offset 25536, so the next call takes the last 14464.
        for (std::size_t left = static_cast<std::size_t>(n); left > 0;) {
            const std::size_t inPiece = pieces[piece].size() - at;
            if (left < inPiece) {
                at += left;
                left = 0;
            } else {
                left -= inPiece;
                ++piece;
                at = 0;
            }
        }
        if (gWriteHook)
            gWriteHook(done, total);
    }
    return true;
}

double steadySeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Steady time, so setting the system clock neither hastens nor delays a flush.
Files::Clock gClock = steadySeconds;

double secondsNow() { return gClock(); }

// The writer's temporary names: "." + the file's name + ".tmp" + mkstemp's six characters.
constexpr const char* kTempInfix = ".tmp";
constexpr std::size_t kTempRandom = 6;

// The folder without its trailing slash: "a.txt" gives ".", "/a.txt" gives "/" and "/x/a.txt"
// gives "/x".
std::string folderOf(const std::string& fullPath)
{
    std::size_t slash = fullPath.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? std::string("/") : fullPath.substr(0, slash);
}

bool syncPath(const std::string& path, int flags)
{
    int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0)
        return false; // gone since (replaced, or its folder removed): nothing of it to keep
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

} // namespace

Files* Files::getInstance()
{
    static Files instance;
    return &instance;
}

// Flushes first, while the held descriptors can still be used for fsync. The closer stops last and
// finishes what was queued before its thread is joined.
Files::~Files()
{
    flushWrites();
    for (const Held& h : held_)
        ::close(h.fd);
    held_.clear();
    closer_.stop();
}

// Takes ownership of fd. Entries stand in order of their last write, so the front one, written
// longest ago, makes room when the list is full. If its data is still unflushed, flushWrites opens
// the file again by path.
void Files::keepOpen(const std::string& path, int fd)
{
    auto it = std::find_if(held_.begin(), held_.end(), [&](const Held& h) { return h.path == path; });
    if (it != held_.end()) {
        // The file it held has just been replaced: the last close frees it, on the closer.
        closer_.close(it->fd);
        held_.erase(it);
    } else if (held_.size() >= kHeldFiles) {
        ::close(held_.front().fd); // still in place, so closing it frees nothing
        held_.erase(held_.begin());
    }
    held_.push_back({path, fd});
}

// Takes ownership of fd. The thread starts with the first descriptor queued, and fd becomes -1
// once it is handed over, which tells the code after the lock whether to wake the thread or close
// here.
void Files::Closer::close(int fd)
{
#ifdef __EMSCRIPTEN__
    ::close(fd); // the page runs one thread, and its files live in memory
#else
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (outstanding_ < kPending) {
            ++outstanding_;
            if (!thread_.joinable())
                thread_ = std::thread([this] { run(); });
            fds_.push_back(fd);
            fd = -1;
        }
    }
    if (fd < 0)
        wake_.notify_one();
    else
        ::close(fd); // the thread is behind: the caller waits rather than holding more files open
#endif
}

void Files::Closer::run()
{
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !fds_.empty(); });
        // The batch is taken out under the lock and closed without it, so a slow close never
        // blocks a caller queueing another descriptor.
        std::vector<int> now;
        now.swap(fds_);
        lock.unlock();
        for (int fd : now)
            ::close(fd);
        lock.lock();
        // Lowered only after the closes, so the kPending limit covers descriptors being closed as
        // well as those still queued.
        outstanding_ -= now.size();
        // Checked after each batch, so a stop request still lets everything queued be closed
        // first.
        if (stop_ && fds_.empty())
            return;
    }
}

void Files::Closer::stop()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable())
        thread_.join();
}

void Files::setWriteHookForTests(WriteHook hook) { gWriteHook = hook; }

// Null brings the steady clock back.
void Files::setClockForTests(Clock clock) { gClock = clock ? clock : steadySeconds; }

// Returns the folder with a trailing slash, even when it could not be created. Until creation
// succeeds each call tries again, but the warning comes once, and not at all while
// writableUnusable_ is set.
std::string Files::writableFolder()
{
    if (writable_.empty()) {
        if (dataFolder_.empty())
            logWarn(kTag, "no data folder name was given; using '%s'", kUnnamedFolder);
        writable_ = defaultWritablePath(dataFolder_);
        writableIsDefault_ = true;
    }
    if (!writableMade_ && !makeWritable() && !writableUnusable_ && !writableWarned_) {
        writableWarned_ = true;
        logWarn(kTag, "cannot create the writable directory %s: %s", writable_.c_str(), std::strerror(writableError_));
    }
    return writable_;
}

bool Files::makeWritable()
{
    writableMade_ = makeDirectories(writable_.substr(0, writable_.size() - 1));
    // errno is kept at once, because later calls may change it before the message is made.
    writableError_ = writableMade_ ? 0 : errno;
    return writableMade_;
}

void Files::forgetWritableState()
{
    writableMade_ = false;
    writableUnusable_ = false;
    writableWarned_ = false;
}

// An empty dir unsets the folder, and the next writableFolder() works out the default again.
void Files::setWritableFolder(const std::string& dir)
{
    writable_ = dir.empty() ? std::string() : withSlash(absoluteFolder(dir));
    writableIsDefault_ = false;
    forgetWritableState();
}

void Files::setDataFolderName(const std::string& name)
{
    if (name.find('/') != std::string::npos || name == "." || name == "..") {
        logWarn(kTag, "data folder name '%s' ignored: not a plain folder name", name.c_str());
        return;
    }
    dataFolder_ = name;
    // Only a folder derived from the old name is dropped; one given through setWritableFolder
    // stays.
    if (writableIsDefault_) {
        writable_.clear();
        writableIsDefault_ = false;
        forgetWritableState();
    }
}

void Files::setAssetRoot(const std::string& dir) { assetRoot_ = withSlash(absoluteFolder(dir)); }

// Returns an empty string unless a regular file is there now. Relative names are looked up under
// the asset root alone, so a file in the writable folder needs its absolute path. With the root
// /app/, "a.png" becomes /app/a.png.
std::string Files::fullPathForFilename(const std::string& name) const
{
    if (name.empty())
        return {};
    if (name[0] == '/')
        return isRegularFile(name) ? name : std::string();
    std::string inAssets = assetRoot_.empty() ? name : assetRoot_ + name;
    return isRegularFile(inAssets) ? inAssets : std::string();
}

bool Files::isFileExist(const std::string& pathOrAsset) const { return !fullPathForFilename(pathOrAsset).empty(); }

// *out changes only when the whole file was read; on a failure it keeps its old content.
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
    if (ok)
        *out = std::move(data);
    return ok;
}

// A missing or unreadable file and an empty one both give an empty string; use readFile to tell
// them apart.
std::string Files::getStringFromFile(const std::string& pathOrAsset) const
{
    std::string data;
    readFile(pathOrAsset, &data);
    return data;
}

bool Files::writeFileAtomically(const std::string& fullPath, std::string_view bytes)
{
    return writeFileAtomically(fullPath, std::span<const std::string_view>(&bytes, 1));
}

bool Files::writeFileAtomically(const std::string& fullPath, std::span<const std::string_view> pieces)
{
    std::size_t slash = fullPath.rfind('/');
    std::string dir = folderOf(fullPath);
    std::string base = slash == std::string::npos ? fullPath : fullPath.substr(slash + 1);
    if (base.empty()) {
        logWarn(kTag, "cannot write %s: no file name", fullPath.c_str());
        return false;
    }
    // In the target's own folder, because rename cannot cross file systems. For /data/save.json
    // the template is /data/.save.json.tmpXXXXXX, whose six X's mkostemp replaces in place.
    std::string temp = (dir == "/" ? std::string() : dir) + "/." + base + kTempInfix + std::string(kTempRandom, 'X');
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        writeFailed(fullPath, errno);
        return false;
    }
    // No fsync here: a rename is atomic for every reader and against a kill; the disk gets
    // the file with the next flush. The file stays open (keepOpen) until it is replaced.
    bool ok = ::fchmod(fd, 0644) == 0 && writeAll(fd, pieces);
    // Saved before close and unlink, which may overwrite errno.
    int savedErrno = errno;
    if (ok && ::rename(temp.c_str(), fullPath.c_str()) != 0) {
        savedErrno = errno;
        ok = false;
    }
    if (!ok) {
        ::close(fd);
        ::unlink(temp.c_str());
        writeFailed(fullPath, savedErrno);
        return false;
    }
    keepOpen(fullPath, fd);
    // One success makes every file's next failure worth logging again.
    failuresSaid_.clear();
    noteUnflushed(fullPath, dir);
    if (changed_)
        changed_(fullPath);
    return true;
}

void Files::writeFailed(const std::string& fullPath, int error)
{
    // writable_ ends in a slash, so /data/save/ does not match a file in /data/save2/.
    if (writableUnusable_ && fullPath.compare(0, writable_.size(), writable_) == 0)
        return; // said at start
    // Said once a file: another file's failure never hides this one's.
    if (std::find(failuresSaid_.begin(), failuresSaid_.end(), fullPath) != failuresSaid_.end())
        return;
    logWarn(kTag, "cannot write %s: %s", fullPath.c_str(), std::strerror(error));
    failuresSaid_.push_back(fullPath);
}

void Files::noteUnflushed(const std::string& file, const std::string& dir)
{
    // Only the first write since a flush sets the time. Later ones do not push it back, so steady
    // writing cannot put off the flush for ever.
    if (unflushedFiles_.empty())
        firstUnflushedAt_ = secondsNow();
    if (std::find(unflushedFiles_.begin(), unflushedFiles_.end(), file) == unflushedFiles_.end())
        unflushedFiles_.push_back(file);
    if (std::find(unflushedDirs_.begin(), unflushedDirs_.end(), dir) == unflushedDirs_.end())
        unflushedDirs_.push_back(dir);
}

// -1 when nothing waits, 0 when the flush is overdue, otherwise the seconds left.
double Files::secondsUntilFlushDue() const
{
    if (unflushedFiles_.empty())
        return -1;
    return std::max(0.0, firstUnflushedAt_ + kFlushDelay - secondsNow());
}

bool Files::flushIfDue()
{
    if (unflushedFiles_.empty() || secondsUntilFlushDue() > 0)
        return false;
    flushWrites();
    return true;
}

void Files::flushWrites()
{
    if (unflushedFiles_.empty())
        return;
    // The files' data first, then the folders that hold their new names.
    for (const std::string& file : unflushedFiles_) {
        // A held descriptor spares opening the file again. A file no longer held is opened by
        // path, and one removed meanwhile fails to open and is passed over.
        auto held = std::find_if(held_.begin(), held_.end(), [&](const Held& h) { return h.path == file; });
        if (held != held_.end())
            ::fsync(held->fd);
        else
            syncPath(file, O_RDONLY);
    }
    for (const std::string& dir : unflushedDirs_)
        syncPath(dir, O_RDONLY | O_DIRECTORY);
    unflushedFiles_.clear();
    unflushedDirs_.clear();
    ++flushes_;
    if (flushed_)
        flushed_();
}

// Creates and deletes a probe file, since a folder that exists may still refuse writes. On failure
// writableUnusable_ stays set, which also silences writeFailed for files below this folder. The
// probe's name fits isTemporaryName, so one left by a kill is swept later.
bool Files::checkWritableFolder(std::string* why)
{
    writableUnusable_ = true; // the caller says it, once: writableFolder() stays quiet
    const std::string dir = writableFolder();
    std::string probe = dir + ".probe" + kTempInfix + std::string(kTempRandom, 'X');
    int fd = writableMade_ ? ::mkostemp(probe.data(), O_CLOEXEC) : -1;
    const int error = writableMade_ ? errno : writableError_;
    if (fd >= 0) {
        ::close(fd);
        ::unlink(probe.c_str());
        writableUnusable_ = false;
        return true;
    }
    if (why)
        *why = std::strerror(error);
    return false;
}

bool Files::isTemporaryName(const std::string& name)
{
    const std::size_t infix = std::char_traits<char>::length(kTempInfix);
    // "." + at least one character + ".tmp" + six of mkstemp's letters and digits
    if (name.size() < 2 + infix + kTempRandom || name[0] != '.')
        return false;
    const std::size_t tail = name.size() - kTempRandom;
    if (name.compare(tail - infix, infix, kTempInfix) != 0)
        return false;
    for (std::size_t i = tail; i < name.size(); ++i) {
        const char c = name[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

// Looks only at the writable folder itself, not below it, and returns how many files were deleted.
int Files::removeLeftoverTemporaries()
{
    const std::string dir = writableFolder();
    DIR* d = ::opendir(dir.c_str());
    if (!d)
        return 0;
    int removed = 0;
    while (dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (!isTemporaryName(name))
            continue;
        const std::string path = dir + name;
        struct stat st;
        // lstat does not follow links, so a link or folder with a matching name is left alone.
        if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::unlink(path.c_str()) == 0) {
            ++removed;
            if (changed_)
                changed_(path); // a stored copy (the page's) goes too
        }
    }
    ::closedir(d);
    return removed;
}

// The held descriptor is given up even if unlink then fails. An entry in the unflushed lists may
// remain; the next flush tolerates the missing file.
bool Files::removeFile(const std::string& fullPath)
{
    auto it = std::find_if(held_.begin(), held_.end(), [&](const Held& h) { return h.path == fullPath; });
    if (it != held_.end()) {
        closer_.close(it->fd);
        held_.erase(it);
    }
    if (::unlink(fullPath.c_str()) != 0)
        return false;
    if (changed_)
        changed_(fullPath);
    return true;
}

} // namespace eng
