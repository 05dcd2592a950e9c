// The two setup files of the pack, as JSON: the style sheet and the scene setup.
#pragma once

#include <nlohmann/json.hpp>

namespace bookmaker {

nlohmann::json skinSheet();   // skin.json: every style the screens name, with its pictures
nlohmann::json sceneSetup();  // scene.json: scene objects, counts, fonts and the play-more strips
nlohmann::json prefetchPlan();  // scene.json's plan of pictures to decode ahead

}  // namespace bookmaker
