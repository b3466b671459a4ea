#pragma once
// The play window: every piece of play state, every image of the room, the
// sound channels, the play timers and the mailbox labels other windows post
// words into. Its handlers live in the folder of the part of the game they
// belong to; this folder holds the start-up and the room model.
#include <array>
#include <optional>
#include <string>

#include "platform/app.h"
#include "platform/controlarray.h"
#include "playwindow/mygamefields.h"
#include "playwindow/roomfile.h"

class Mygame final : public platform::Form, public MygameFields {
public:
    explicit Mygame(platform::App& app);

    void Form_Load() override;
    void Form_Activate() override;

    // ---- Room model (roommodel.cpp)
    // Reads "\levels\" + roomfile and checks it whole; nothing of the room
    // model changes. On a fault: no room, and one message naming file and line.
    std::optional<korvath::RoomFile> loadRoom(std::string& error) const;
    // Puts a checked room into the room model: only the slots it fills.
    void commitRoom(const korvath::RoomFile& room);
    // Writes the room back to "\levels\" + roomfile without the objects taken
    // or killed; the file is replaced whole or not at all. Empty on success.
    std::string writeRoom();
    // Makes Image2, projectile2 and projectile3 elements objloaded..objcount.
    void createObjects();
    // Destroys the room objects' elements.
    void destroyObjects();

    // ---- Walls (walls.cpp)
    // 1 when `obj` may not take one step in direction `dirn` from where it stands.
    int wallcheck(double dirn, const platform::Image& obj);

    // ---- Keys, exits and items (input.cpp, exits.cpp, items.cpp)

    // ---- Death sequence (death.cpp)

    // ---- Sound channels and menu (sound.cpp)
    // Starts an effect ("thump.snd") on channel 2..6 and marks the channel
    // busy; nothing while sound is off.
    void startSound(int channel, const std::string& file);
    // Every millisecond: closes the effect channels that have stopped, chains
    // a curse after a death or a hit, and loops or changes the room music.
    void MusicTimer_Timer();
    void MMControl2_Done();
    void MMControl3_Done();
    void MMControl4_Done();
    void MMControl5_Done();
    void cmdsound_Click();
    void cmdmusic_Click();
    void cmdhelp_Click();
    void cmdabout_Click();
    // Opens the present room's music on channel 1 and plays it from its start.
    void openRoomMusic();
    // The music channel wants the room music (again): it has stopped, or it
    // is closed because another room's music failed to open.
    bool musicWanted() const;

    // ---- Attacks (src/attacks/)

    // ---- Monsters and fireballs (src/monsters/)

    // ---- Story progress (src/story/)

    // ---- Menu
    platform::Menu cmdmenu{*this};
    platform::MenuItem cmdsound{*this, cmdmenu};
    platform::MenuItem cmdmusic{*this, cmdmenu};
    platform::MenuItem cmdhelp{*this, cmdmenu};
    platform::MenuItem cmdabout{*this, cmdmenu};

    // ---- Images, in drawing order
    platform::Image hero{*this};
    platform::Image heroclip1{*this}, heroclip2{*this}, heroclip3{*this};
    platform::Image starclip1{*this}, starclip2{*this}, starclip3{*this};
    platform::Image animimage{*this};
    platform::Image cross{*this};
    platform::Image Image2_0{*this};
    platform::ControlArray<platform::Image> Image2{*this, Image2_0};
    platform::Image projectile2_0{*this};
    platform::ControlArray<platform::Image> projectile2{*this, projectile2_0};
    platform::Image projectile3_0{*this};
    platform::ControlArray<platform::Image> projectile3{*this, projectile3_0};
    platform::Image projectile_1{*this};
    platform::ControlArray<platform::Image> projectile{*this, projectile_1, 1};

    // ---- Labels
    platform::Label healthstatus{*this};
    platform::Label goverlbl{*this};
    platform::Label datatransfer{*this};
    platform::Label datatransfer2{*this};
    platform::Label datatransfer3{*this};

    // ---- Sound channels: 1 music, 2..6 effects
    platform::MMControl MMControl1{*this}, MMControl2{*this}, MMControl3{*this};
    platform::MMControl MMControl4{*this}, MMControl5{*this}, MMControl6{*this};

    // ---- Timers
    platform::Timer Hostileguy{*this}, hostiletimer2{*this}, hostiletimer3{*this};
    platform::Timer Wanderguy{*this}, wanderhostile2{*this}, wanderhostile3{*this};
    platform::Timer wanderhostiletimer{*this};
    platform::Timer thrower{*this}, thrower2{*this}, thrower3{*this};
    platform::Timer teleporter{*this}, teleporter2{*this}, teleporter3{*this};
    platform::Timer bigcheese{*this}, boss1{*this};
    platform::Timer weapon2t{*this}, weapon3t{*this};
    platform::Timer anim{*this}, anim2{*this}, weapon1t{*this};
    platform::Timer herodie{*this};
    platform::Timer MusicTimer{*this};

private:
    void design() override;
    void resetFields();
    void startFailed(const std::string& error);
};
