#pragma once
// A screen's scene: a new scene holding its layer, or an empty scene when the layer could not
// be made; null only when no scene can be made at all.
#include "engine/core/Scene.h"

namespace consent {

inline eng::RefPtr<eng::Scene> sceneOf(eng::Node* layer)
{
    auto scene = eng::Scene::create();
    if (scene && layer)
        scene->addChild(layer);
    return scene;
}

} // namespace consent
