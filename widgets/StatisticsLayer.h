#pragma once
// The statistics screen: a popup over whatever opened it (the options popup, the classic
// result) with the classic figures, the times of the last won games and the stars of every
// stage page. The close button, Enter and the back key remove it, which shows the opener again;
// no key reaches the screen below while it is open.
#include "engine/core/Events.h"
#include "engine/core/Scene.h"

class StatisticsLayer : public eng::Layer {
public:
    static constexpr int kCloseButton = 1;
    static constexpr int kTag = 7240; // as a child of its opener
    static constexpr float kPanelWidth = 440, kPanelHeight = 690;
    static constexpr float kInset = 30;
    // Where the two pictures lie inside the panel (lower-left origin), and the panel.
    static eng::Rect barsArea();
    static eng::Rect stripArea();
    eng::Node* panel() const { return panel_; }

    // Opens the screen over `opener` (once: an open one stays); null when set-up fails.
    static StatisticsLayer* openOver(eng::Node* opener);
    static eng::RefPtr<StatisticsLayer> create();
    bool init() override;
    const char* typeName() const override { return "StatisticsLayer"; }

    void close();

private:
    void addFigures(eng::Node* panel, int language);
    void addPictures(eng::Node* panel, int language);

    eng::Node* panel_ = nullptr;
};

// "12:34" (or "1:02:03" from an hour on) for a time in seconds; "--:--" below 0.
const char* statisticsTimeText(int seconds, char (&out)[16]);
