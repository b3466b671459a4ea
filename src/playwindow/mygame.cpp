#include "playwindow/mygame.h"

#include "story/form2.h"
#include "windows/titleform.h"

namespace {

void clock(platform::Timer& timer, bool enabled, int interval) {
    timer.setInterval(interval);
    timer.setEnabled(enabled);
}

}  // namespace

Mygame::Mygame(platform::App& app) : Form(app, "Mygame") {
    // Keys, exits and items.

    // Death sequence.
    herodie.Tick = [this] { herodie_Timer(); };

    // Sound channels and menu.
    MusicTimer.Tick = [this] { MusicTimer_Timer(); };
    MMControl2.Done = [this] { MMControl2_Done(); };
    MMControl3.Done = [this] { MMControl3_Done(); };
    MMControl4.Done = [this] { MMControl4_Done(); };
    MMControl5.Done = [this] { MMControl5_Done(); };
    cmdsound.Click = [this] { cmdsound_Click(); };
    cmdmusic.Click = [this] { cmdmusic_Click(); };
    cmdhelp.Click = [this] { cmdhelp_Click(); };
    cmdabout.Click = [this] { cmdabout_Click(); };

    // Attacks.
    anim.Tick = [this] { anim_Timer(); };
    anim2.Tick = [this] { anim2_Timer(); };
    weapon1t.Tick = [this] { weapon1t_Timer(); };

    // Monsters and fireballs.
    Hostileguy.Tick = [this] { Hostileguy_Timer(); };
    hostiletimer2.Tick = [this] { hostiletimer2_Timer(); };
    hostiletimer3.Tick = [this] { hostiletimer3_Timer(); };
    Wanderguy.Tick = [this] { Wanderguy_Timer(); };
    wanderhostile2.Tick = [this] { wanderhostile2_Timer(); };
    wanderhostile3.Tick = [this] { wanderhostile3_Timer(); };
    thrower.Tick = [this] { thrower_Timer(); };
    thrower2.Tick = [this] { thrower2_Timer(); };
    thrower3.Tick = [this] { thrower3_Timer(); };
    teleporter.Tick = [this] { teleporter_Timer(); };
    teleporter2.Tick = [this] { teleporter2_Timer(); };
    teleporter3.Tick = [this] { teleporter3_Timer(); };
    bigcheese.Tick = [this] { bigcheese_Timer(); };
    boss1.Tick = [this] { boss1_Timer(); };
    weapon2t.Tick = [this] { weapon2t_Timer(); };
    weapon3t.Tick = [this] { weapon3t_Timer(); };

    // Story progress.
    wanderhostiletimer.Tick = [this] { wanderhostiletimer_Timer(); };
}

void Mygame::design() {
    Caption = "Korvath";
    ClientWidth = 9480;
    ClientHeight = 6495;
    BackColor = 0x400000;
    ForeColor = platform::colors::White;
    setPicture(app().designPicture("mygame.png"));  // the first room, "map1-1"
    setIcon(app().designPicture("icon.png"));

    cmdmenu.Caption = "&Control";
    cmdsound.Caption = "Sound";
    cmdsound.Shortcut = 'S';
    cmdsound.Checked = true;
    cmdmusic.Caption = "Music";
    cmdmusic.Shortcut = 'M';
    cmdmusic.Checked = true;
    cmdhelp.Caption = "Help";
    cmdhelp.Shortcut = 'H';
    cmdabout.Caption = "About Korvath";
    cmdabout.Shortcut = 'A';

    struct Design {
        platform::Image& image;
        int left, top, width, height;
        bool visible, enabled;
        const char* picture;
    };
    for (const Design& d : {Design{hero, 480, 2400, 480, 480, true, true, "hero.png"},
                            Design{heroclip1, 360, 3960, 480, 480, false, true, "heroclip1.png"},
                            Design{heroclip2, 720, 3960, 480, 480, false, true, "heroclip2.png"},
                            Design{heroclip3, 1200, 3960, 480, 480, false, true, "heroclip3.png"},
                            Design{starclip1, 240, 4560, 480, 480, false, true, "starclip1.png"},
                            Design{starclip2, 720, 4560, 480, 480, false, true, "starclip2.png"},
                            Design{starclip3, 1200, 4560, 480, 480, false, true, "starclip3.png"},
                            Design{animimage, 3840, 1320, 480, 480, false, false, nullptr},
                            Design{cross, 3480, 2040, 480, 480, false, false, nullptr},
                            Design{Image2_0, 4440, 1080, 735, 735, true, true, nullptr},
                            Design{projectile2_0, 1920, 2880, 480, 480, false, false, "fball.png"},
                            Design{projectile3_0, 1080, 2880, 480, 480, false, false, "fball3.png"},
                            Design{projectile_1, 480, 3000, 480, 480, false, false, "star.png"}}) {
        place(d.image, d.left, d.top, d.width, d.height);
        d.image.Visible = d.visible;
        d.image.Enabled = d.enabled;
        if (d.picture) d.image.setPicture(app().designPicture(d.picture));
    }

    place(healthstatus, 120, 120, 735, 735);
    healthstatus.Caption.assign(1, '0');  // GCC 12 -O3 warns wrongly on = "0"
    healthstatus.ForeColor = 0x0000C0;
    healthstatus.font = {"Impact", 30, true, false};
    place(goverlbl, 3480, 3000, 3975, 735);
    goverlbl.Caption = "GAME OVER";
    goverlbl.Visible = false;
    goverlbl.ForeColor = platform::colors::Red;
    goverlbl.font = {"Garamond", 27.75, true, true};
    place(datatransfer, 360, 3600, 1095, 375);
    datatransfer.Caption = "Datatransfer";
    place(datatransfer2, 1440, 2520, 1215, 255);
    datatransfer2.Caption = "Datatransfer2";
    place(datatransfer3, 2160, 3240, 1815, 975);
    for (platform::Label* mailbox : {&datatransfer, &datatransfer2, &datatransfer3})
        mailbox->Visible = false;
    for (platform::Label* label :
         {&healthstatus, &goverlbl, &datatransfer, &datatransfer2, &datatransfer3})
        label->Transparent = true;

    clock(Hostileguy, true, 100);
    clock(hostiletimer2, true, 20);
    clock(hostiletimer3, true, 50);
    clock(Wanderguy, true, 500);
    clock(wanderhostile2, true, 20);
    clock(wanderhostile3, true, 50);
    clock(wanderhostiletimer, true, 100);
    clock(thrower, true, 100);
    clock(thrower2, true, 20);
    clock(thrower3, true, 50);
    clock(teleporter, true, 100);
    clock(teleporter2, true, 20);
    clock(teleporter3, true, 50);
    clock(bigcheese, true, 100);
    clock(boss1, true, 1);
    clock(weapon2t, true, 100);
    clock(weapon3t, false, 75);
    clock(anim, false, 100);
    clock(anim2, false, 100);
    clock(weapon1t, false, 1);
    clock(herodie, false, 100);
    clock(MusicTimer, true, 1);
}

void Mygame::Form_Load() {
    for (platform::MMControl* channel :
         {&MMControl1, &MMControl2, &MMControl3, &MMControl4, &MMControl5, &MMControl6})
        channel->Command("close");
    resetFields();

    std::string error;
    auto room = loadRoom(error);
    if (!room) {
        startFailed(error);
        return;
    }
    commitRoom(*room);

    hero.Top = 3960;
    hero.Left = 7560;
    if (objcount > 0) createObjects();

    MMControl1.DeviceType = "sequencer";
    MMControl1.FileName = "\\music\\" + musicname + ".mus";
    MMControl1.Command("Open");
    MMControl1.Command("play");
}

// Every field back to its start value, the arrays included, so that marks,
// hit counts and exits of an earlier game of this run stay out of the first
// room. The room file name and the death roll are always set before they are
// read; they keep what they held.
void Mygame::resetFields() {
    const std::string keptPrevroomfile = prevroomfile;
    const int keptDieroll = dieroll;
    static_cast<MygameFields&>(*this) = MygameFields{};
    prevroomfile = keptPrevroomfile;
    dieroll = keptDieroll;
}

// Without its first room there is no game: the window goes before any of its
// timers can tick, and the title window comes back.
void Mygame::startFailed(const std::string& error) {
    unload();
    app().messageBox("Korvath", "The game cannot start.\n\n" + error, platform::Icon::Exclamation);
    app().show<titleform>();
}

// A conversation belongs to the game it was opened in, so it closes with the
// play window (the hero's death, the last boss, a failed start): nothing
// typed into it afterwards can reach the next game.
void Mygame::Form_Unload() {
    app().form<Form2>().unload();
}

void Mygame::Form_Activate() {
    struct Level {
        const char* word;
        int potionheal, maxhealth, difficulty;
    };
    for (const Level& l : {Level{"level1", 2, 5, 1}, Level{"level2", 3, 10, 2},
                           Level{"level3", 5, 15, 3}, Level{"level4", 10, 25, 4}}) {
        if (datatransfer.Caption == l.word) {
            potionheal = l.potionheal;
            maxhealth = l.maxhealth;
            difficulty = l.difficulty;
        }
    }

    // A restored game: its progress and the boss speeds that go with it.
    // "prog21" is what a game saved after the last story step holds.
    for (int n = 1; n <= 21; ++n) {
        if (datatransfer3.Caption != "prog" + std::to_string(n)) continue;
        prognumber = n;
        struct Speed {
            int from, weapon3t, bigcheese;
        };
        for (const Speed& s :
             {Speed{15, 12, 25}, Speed{12, 25, 50}, Speed{7, 30, 70}, Speed{4, 38, 70}}) {
            if (n >= s.from) {
                weapon3t.setInterval(s.weapon3t);
                bigcheese.setInterval(s.bigcheese);
                break;
            }
        }
    }

    health = maxhealth;
    datatransfer3.Caption = "done";
}
