/*
 * Draws two small charts from plain colour rectangles: bars for a list of times and a strip of
 * page cells for stage stars. Both builders return a node of the requested size with its
 * rectangles placed from the lower-left corner, and addRect() makes each rectangle.
 * bestTimeIndex() picks the bar to highlight, and pageStarShare() gives the height of a cell's
 * fill. Nothing is kept between calls, so new data needs a new node.
 */
#include "widgets/StatisticsPictures.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/nodes/Sprite.h"

namespace widgets {

namespace {

const eng::Color4B kBarColor{96, 148, 210, 255};
const eng::Color4B kBestColor{238, 180, 40, 255};
const eng::Color4B kTrackColor{0, 0, 0, 40};
const eng::Color4B kCellEmpty{0, 0, 0, 45};
const eng::Color4B kCellFill{238, 180, 40, 255};
const eng::Color4B kCellFull{92, 176, 72, 255};
constexpr const char* kStar = "result/result_img_smallstarenable.png";

// Negative sizes become 0. A negative tag leaves the rectangle untagged, as the background tracks
// are.
eng::LayerColor* addRect(eng::Node* parent, eng::Color4B color, float x, float y, float w, float h, int tag)
{
    auto rect = eng::LayerColor::create(color, std::max(w, 0.f), std::max(h, 0.f));
    if (!rect)
        return nullptr;
    rect->setPosition(x, y);
    if (tag >= 0)
        rect->setTag(tag);
    parent->addChild(rect);
    return rect.get();
}

} // namespace

int bestTimeIndex(const std::vector<int>& seconds)
{
    int best = -1;
    for (int i = 0; i < static_cast<int>(seconds.size()); ++i)
        if (best < 0 || seconds[i] <= seconds[best])
            best = i;
    return best;
}

eng::RefPtr<eng::Node> makeTimeBars(const std::vector<int>& seconds, eng::Size size)
{
    if (seconds.empty())
        return nullptr;
    auto node = eng::Node::create();
    if (!node)
        return nullptr;
    node->setContentSize(size);
    // At least 1, so that a list of zeros does not divide by zero.
    const int longest = std::max(1, *std::max_element(seconds.begin(), seconds.end()));
    const int best = bestTimeIndex(seconds);
    // Room for 30 bars whatever the count, so that a bar keeps its width as the list grows.
    const float slot = size.width / 30.f;
    const float markRoom = 26; // room for the best bar's star above the tallest bar
    const float top = size.height - markRoom;
    addRect(node.get(), kTrackColor, 0, 0, size.width, 2, -1);
    for (int i = 0; i < static_cast<int>(seconds.size()); ++i) {
        // Heights are relative to the longest time: in a node 160 high, 134 are left for bars, so
        // 150 seconds against a longest of 300 gives 67. Very short times still get 3 units to
        // stay visible.
        const float h = std::max(3.f, top * static_cast<float>(seconds[i]) / static_cast<float>(longest));
        const float x = i * slot + slot * 0.15f;
        addRect(node.get(), i == best ? kBestColor : kBarColor, x, 2, slot * 0.7f, h,
                i == best ? kBestBarTag : kTimeBarTag);
        if (i == best)
            if (auto star = eng::Sprite::create(kStar)) {
                star->setScale(0.7f);
                star->setPosition(x + slot * 0.35f, 2 + h + 12);
                node->addChild(star);
            }
    }
    return node;
}

// Stages missing from `stars` count as unearned, and a page beyond the last stage gives 0. With 40
// stages, page 2 covers indexes 32 to 39, so 12 stars there give 12 / 24 = 0.5.
float pageStarShare(const std::vector<int>& stars, int stageCount, int page)
{
    const int first = page * kStagesPerPage;
    const int last = std::min(stageCount, first + kStagesPerPage);
    if (first >= last)
        return 0;
    int got = 0;
    for (int k = first; k < last && k < static_cast<int>(stars.size()); ++k)
        got += std::clamp(stars[k], 0, 3);
    return static_cast<float>(got) / static_cast<float>(3 * (last - first));
}

eng::RefPtr<eng::Node> makeStageStrip(const std::vector<int>& stars, int stageCount, eng::Size size)
{
    auto node = eng::Node::create();
    if (!node)
        return nullptr;
    node->setContentSize(size);
    // Rounds up, so 40 stages make 3 pages; at least one cell is drawn even with no stages.
    const int pages = std::max(1, (stageCount + kStagesPerPage - 1) / kStagesPerPage);
    const float cell = size.width / static_cast<float>(pages);
    // Narrow cells give up a fifth of their width at most, so many pages do not shrink to nothing.
    const float gap = std::min(2.f, cell * 0.2f);
    for (int p = 0; p < pages; ++p) {
        const float x = p * cell + gap / 2, w = cell - gap;
        const float share = pageStarShare(stars, stageCount, p);
        addRect(node.get(), kCellEmpty, x, 0, w, size.height, -1);
        // A complete page divides two equal numbers, so its share is exactly 1 and the comparison
        // is reliable.
        if (share > 0)
            addRect(node.get(), share >= 1 ? kCellFull : kCellFill, x, 0, w, size.height * share, kPageCellTag);
    }
    return node;
}

} // namespace widgets
