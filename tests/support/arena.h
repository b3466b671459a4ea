#pragma once
// A play window in one open room of the "fights" fixture (bounds 240..5760
// top to bottom, 240..8760 left to right, no walls unless the test adds
// some), with the objects a test lists, the hero where the test puts him and
// 25 hit points. The fixture holds the pictures of the hero's swing and
// death, the monster "rat" (of whatever kind a test makes it), the drops,
// the fireballs, and the fight sounds.
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "playwindow/mygame.h"
#include "playwindow/roomfile.h"
#include "support/play.h"
#include "support/tempgame.h"

namespace testing_support {

inline korvath::RoomFile arenaRoom(std::vector<korvath::ObjectRecord> objects,
                                   std::vector<korvath::WallRecord> walls = {}) {
    korvath::RoomFile r;
    r.music = "town";
    r.topbound = 240;
    r.bottombound = 5760;
    r.leftbound = 240;
    r.rightbound = 8760;
    r.entryutop = 5400;
    r.entryuleft = 4440;
    r.entrydtop = 600;
    r.entrydleft = 4440;
    r.entryrtop = 2880;
    r.entryrleft = 600;
    r.entryltop = 2880;
    r.entrylleft = 8400;
    r.walls = std::move(walls);
    r.objects = std::move(objects);
    return r;
}

class Arena {
public:
    explicit Arena(std::vector<korvath::ObjectRecord> objects,
                   std::vector<korvath::WallRecord> walls = {}, int heroTop = 2880,
                   int heroLeft = 4440)
        : folder_("fights") {
        folder_.write("levels/map1-1.dat",
                      korvath::formatRoomFile(arenaRoom(std::move(objects), std::move(walls))));
        h_.emplace(folder_.root(), programResources());
        game_ = &openGame(*h_, "level4");
        // The walkers' timer draws a direction for every object of the room,
        // whatever its kind, and the straight fireballs fly on their own timer:
        // both stopped, so that the scripted draws and the objects' fireball
        // images belong to the handlers under test.
        game_->Wanderguy.setEnabled(false);
        game_->weapon2t.setEnabled(false);
        game_->hero.Top = heroTop;
        game_->hero.Left = heroLeft;
    }

    platform::headless::Headless& h() { return *h_; }
    Mygame& game() { return *game_; }
    const TempGame& folder() const { return folder_; }
    platform::Random& random() { return h_->app().random(); }

    // What Space does with the sword after a key gave the hero his facing.
    void attack(int facing) {
        h_->app().dispatch([&] {
            game_->lastkey = facing;
            game_->swipedir = facing;
            game_->anim.setEnabled(true);
        });
    }
    // A whole swing: four ticks of the sword's timer.
    void swing(int facing) {
        attack(facing);
        h_->advance(400);
    }

    // How many times a sound file was started so far.
    int played(const std::string& file) const {
        int n = 0;
        for (const auto& p : h_->played()) n += p.file == file;
        return n;
    }

private:
    TempGame folder_;
    std::optional<platform::headless::Headless> h_;
    Mygame* game_ = nullptr;
};

}  // namespace testing_support
