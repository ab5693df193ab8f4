// Checking many picture files at once: each decode is independent, so a few threads share the
// list while the calling thread works along and then waits for them; or all of that on a thread
// of its own, with the answers posted to the engine thread.
#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>

#include "engine/core/Log.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/Texture.h"

namespace eng {

namespace {

constexpr unsigned kMaxThreads = 16;
constexpr std::size_t kFilesPerThread = 4; // fewer files than this are not worth a thread

TextureCache::EngineThreadPost& engineThreadPost()
{
    static TextureCache::EngineThreadPost post;
    return post;
}

unsigned threadsFor(std::size_t files)
{
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t useful = (files + kFilesPerThread - 1) / kFilesPerThread;
    return unsigned(std::max<std::size_t>(1, std::min<std::size_t>({useful, cores, kMaxThreads})));
}

std::vector<bool> checkWith(PictureDecoder* decoder, const std::vector<std::string>& fullPaths, int maxSide)
{
    std::vector<bool> answers(fullPaths.size(), false);
    if (!decoder || fullPaths.empty())
        return answers;

    std::vector<char> ok(fullPaths.size(), 0); // one byte a file: threads write different elements
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < fullPaths.size(); i = next++)
            ok[i] = !fullPaths[i].empty() && decoder->checkPicture(fullPaths[i], maxSide);
    };
    std::vector<std::thread> helpers;
    const unsigned threads = decoder->checksOnAnyThread() ? threadsFor(fullPaths.size()) : 1;
    for (unsigned t = 1; t < threads; ++t) {
        try {
            helpers.emplace_back([&] {
                work();
                decoder->threadEnds();
            });
        } catch (const std::system_error& e) {
            logWarn("texture", "checking pictures on fewer threads: %s", e.what());
            break;
        }
    }
    work();
    for (std::thread& helper : helpers)
        helper.join();
    for (std::size_t i = 0; i < ok.size(); ++i)
        answers[i] = ok[i] != 0;
    return answers;
}

} // namespace

void TextureCache::setEngineThreadPost(EngineThreadPost post) { engineThreadPost() = std::move(post); }

std::vector<bool> TextureCache::checkPictures(const std::vector<std::string>& fullPaths, int maxSide)
{
    return checkWith(getInstance()->decoderOrLog(), fullPaths, maxSide);
}

void TextureCache::checkPicturesLater(std::vector<std::string> fullPaths, int maxSide, PictureAnswers done)
{
    waitForPictureChecks();
    PictureDecoder* decoder = decoderOrLog();
    auto check = [decoder, paths = std::move(fullPaths), maxSide, done = std::move(done)]() mutable {
        std::vector<bool> loads = checkWith(decoder, paths, maxSide);
        if (!engineThreadPost()) {
            logWarn("texture", "no engine thread to answer the picture checks on");
            return;
        }
        engineThreadPost()([loads = std::move(loads), done = std::move(done)] { done(loads); });
    };
    if (!decoder || !decoder->checksOnAnyThread()) {
        check(); // the answers still come in a later frame
        return;
    }
    try {
        pictureCheck_ = std::thread([check = std::move(check), decoder]() mutable {
            check();
            decoder->threadEnds();
        });
    } catch (const std::system_error& e) {
        logWarn("texture", "checking pictures on the engine thread: %s", e.what());
        check();
    }
}

void TextureCache::waitForPictureChecks()
{
    if (pictureCheck_.joinable())
        pictureCheck_.join();
}

} // namespace eng
