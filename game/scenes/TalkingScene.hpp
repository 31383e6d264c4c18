#pragma once

namespace eng {
class World;
}

namespace game {

// "Scene_Talking": the talking room. The selected dog sits in a cosy room and listens; the bar
// shows the coins as they were on arrival, a camera button, coins for a video and the way back.
void buildTalkingScene(eng::World& world);

} // namespace game
