#pragma once
// The play window's fields: every piece of play state, with its start value.
// A new play window starts from exactly these values (see Mygame::Form_Load),
// so each start value is written here and nowhere else.
#include <array>
#include <string>

struct MygameFields {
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
    // The story copied a version over the present room's file: leaving the
    // room must not write the old room back over it.
    bool roomFileReplaced = false;
    // The exit whose room could not be entered, while the hero stays on it
    // (the player is told once); -1 for none.
    int refusedExit = -1;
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
};
