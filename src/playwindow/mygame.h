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
#include "playwindow/roomfile.h"

class Mygame final : public platform::Form {
public:
    explicit Mygame(platform::App& app);

    void Form_Load() override;
    void Form_Activate() override;

    // Room model (roommodel.cpp).
    // Reads "\levels\" + roomfile and checks it whole; nothing of the room
    // model changes. On a fault: no room, and one message naming file and line.
    std::optional<korvath::RoomFile> loadroom(std::string& error) const;
    // Puts a checked room into the room model: only the slots it fills.
    void commitroom(const korvath::RoomFile& room);
    // Writes the room back to "\levels\" + roomfile without the objects taken
    // or killed; the file is replaced whole or not at all. Empty on success.
    std::string writeroom();
    // Makes Image2, projectile2 and projectile3 elements objloaded..objcount.
    void createobjects();
    // Destroys the room objects' elements.
    void destroyobjects();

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

    // ---- Switches
    int musicon = 1;
    int soundon = 1;

    // ---- Hero and game
    double health = 0;
    int maxhealth = 0;
    int potionheal = 0;
    int difficulty = 0;
    int prognumber = 1;
    int weapon = 1;
    int talking = 0;
    int dietick = 0;

    // ---- Hero input
    double lastkey = 0;
    double lastkey2 = 0;
    int swipedir = 0;
    double walkframe = 0;
    int onexit = 0;
    int blocked = 0;
    double probetop = 0;
    int probeleft = 0;
    int collideindex = 0;
    int collidetalk = 0;

    // ---- Room model
    std::string roomfile = "map1-1.dat";
    std::string musicname;
    std::array<int, 61> blockflag{};
    std::array<int, 61> exitcount{};
    double blockindex = 0;
    int topbound = 0, bottombound = 0, leftbound = 0, rightbound = 0;
    int entryutop = 0, entryuleft = 0, entrydtop = 0, entrydleft = 0;
    int entryrtop = 0, entryrleft = 0, entryltop = 0, entrylleft = 0;
    int wallcount = 0;
    std::array<std::string, 26> wallname{};
    std::array<int, 1001> walla{}, wallc{}, wallb{}, walld{};
    int objcount = 0;
    int objloaded = 1;  // one past the last room object made
    std::array<std::string, 26> objsprite{}, objname{};
    std::array<int, 26> objtop{}, objleft{};
    std::array<std::string, 26> exittarget{}, exitdir{};
    std::array<int, 26> exitline{}, exitlow{}, exithigh{};
    int wallindexload = 1;
    double objindexload = 1;
    int exitindexload = 0;
    int wallindex = 0;

    // ---- Room change
    std::string prevroomfile;
    std::string oldmusicname;
    int exitindex = 0;
    int keptobjects = 0;
    double objloopend = 0;
    int unloadindex = 0;
    int loopindex = 0;

    // ---- Per room object
    std::array<std::string, 26> objstate{};  // "TAKEN" once picked up
    std::array<int, 26> hitcount{};          // 4 kills
    std::array<int, 61> facing{};
    std::array<int, 61> projage{};
    std::array<int, 26> wandercount{}, wanderlimit{};

    // ---- Attacks
    int swipeframe = 0;
    int hitobj = 0;
    int deadobj = 0, deathframe = 0;
    int droproll = 0, dieroll = 0;
    std::string diesoundfile;
    double cursechance = 0;
    int hitroll = 0;
    int starsteps = 0;
    double stardir = 0;
    int projframe = 0;

    // ---- Monsters
    int axispick = 0;
    double steppedx = 0, samecol = 0, samerow = 0;
    double shotroll = 0, teleleft = 0;
    int teleside = 0;
    int pushstep = 0, pushdir = 0;
    double monsterframe = 1;
    double wanderframe = 0;

    // ---- Sound channels' busy flags
    double sound2done = 0, sound3done = 0, sound4done = 0, sound5done = 0;
    int sound6busy = 0;

    // ---- Inventory hand-over
    std::array<std::string, 26> invitem{};
    double invindex = 0;
    int invlines = 0;

private:
    void design() override;
    void resetfields();
    void cleararrays();
    void startfailed(const std::string& error);
};
