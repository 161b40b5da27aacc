#pragma once
// ScreenWiring: connects the screens that call one another across folders — the title to the story
// manager and the lobby, the lobby to the story manager, its pages and its screens, the diary, rooms and
// endings to the story manager — through the hooks each of them offers. Called once at start-up.
namespace game {

struct ScreenWiring {
    static void Connect();
};

}
