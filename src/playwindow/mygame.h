#pragma once
// The play window: every piece of play state, every image of the room, the
// sound channels, the play timers and the mailbox labels other windows post
// words into. Its handlers live in the folder of the part of the game they
// belong to; this folder holds the start-up and the room model.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/app.h"
#include "platform/controlarray.h"
#include "platform/keys.h"
#include "playwindow/mygamefields.h"
#include "playwindow/roomfile.h"

class Mygame final : public platform::Form, public MygameFields {
public:
    explicit Mygame(platform::App& app);

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload() override;

    // ---- Room model (roommodel.cpp)
    // Reads "\levels\" + roomfile and checks it whole; nothing of the room
    // model changes. On a fault: no room, and one message naming file and line.
    std::optional<korvath::RoomFile> loadRoom(std::string& error) const;
    // The same for "\levels\" + `file`.
    std::optional<korvath::RoomFile> loadRoom(const std::string& file, std::string& error) const;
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
    // The movement keys: key code, direction code, and the step they make
    // (Left first, then Top).
    struct HeroMove {
        int key, dirn, dleft, dtop;
    };
    static constexpr HeroMove heroMoves[] = {
        {platform::vk::Up, 8, 0, -120},      {platform::vk::Down, 2, 0, 120},
        {platform::vk::Left, 4, -120, 0},    {platform::vk::Right, 6, 120, 0},
        {platform::vk::Prior, 9, 120, -120}, {platform::vk::Next, 3, 120, 120},
        {platform::vk::Home, 7, -120, -120}, {platform::vk::End, 1, -120, 120},
    };
    // The hero's keys: weapon choice, steps, attacks, then for every key the
    // exit test, the facing and the next walk picture.
    void Form_KeyDown(int KeyCode, int Shift) override;
    // What stands on the square in front of the hero for a step in `dirn`:
    // 0 nothing, 2 a character (the conversation's labels are filled), 3 an
    // item (now picked up) or a building.
    int objcollide(double dirn);
    // 1 when the hero stands on one of exits 0..9 (then exitindex is that
    // exit, the highest-numbered one), else 0.
    int fncnplace();
    // Goes through exit `exitindex` into the next room. When that room cannot
    // be read, the hero stays where he is and nothing is written.
    void nextroom(int which);
    // Puts the hero at the entry point of the room just read (`roomfile`) for
    // the side of the exit he came through from `prevroomfile`; some pairs of
    // rooms use another side than the exit's.
    void placeArrival(const std::string& side);
    // Picks up room object `whichobj` unless it is taken or disabled already.
    void objfind(int whichobj, const std::string& ojname);
    // What an item does: "walk", "potion", "key" and "gem".
    void objeffect(const std::string& onwhat);
    void itemeffect(const std::string& blah);
    // The room behind an exit, read and checked whole, with its picture;
    // nothing of the play window changes. On a fault: no room, and why.
    std::optional<korvath::RoomFile> checkNextRoom(const std::string& target,
                                                   platform::PicturePtr& picture,
                                                   std::string& error) const;

    // ---- Death sequence (death.cpp)
    // The hero's death: die pictures, "GAME OVER", and after about three
    // seconds the title window; `dietick` counts its ticks.
    void herodie_Timer();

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
    // The sword swing: four frames, the blade on the second, one hit at most
    // (sword.cpp).
    void anim_Timer();
    // The hit on `hitobj`: the sound, a character turned chaser, the count,
    // the push, and the fourth hit's death.
    void swordHit();
    // Every hit ends here: the curse roll and the push of the struck image
    // along the hero's facing, up to 20 steps (knockback.cpp).
    void effectofhit(platform::Image& which);
    // The death of the object `deadobj`: three frames, the death sound, then
    // what it leaves behind (deathanim.cpp).
    void anim2_Timer();
    // Its fourth frame's sound and its fifth frame's outcome; false when the
    // outcome was the ending and the play window is gone.
    void deathSound();
    bool leaveRemains();
    // The thrown star: launch, one step of 240 twips, picture, bounds, the
    // scan of its hit window and the hit (star.cpp).
    void weapon1t_Timer();
    void endStarFlight();

    // ---- Monsters and fireballs (src/monsters/)
    // The step engine (stepengine.cpp) that every monster timer is made of.
    // A kind's timer is one call, monsterTick(kind), with the kind's word and
    // damage; kinds that do more than chase add their own steps through the
    // hooks of MonsterKind, and kinds that arrange the steps otherwise (the
    // wandering phase of a wandering chaser) call the rules one by one.
    struct MonsterKind {
        std::string_view word;  // the kind word its timer moves, compared exactly
        // Health a touch takes: the last point after the push, any other
        // before the hurt sound.
        int damage = 1;
        bool chases = true;   // alignment record, axis draw and chase step
        bool homing = false;  // its own fireball is projectile3, not projectile2
        using Hook = void (Mygame::*)(int i, const MonsterKind& kind);
        Hook afterStep = nullptr;   // before the contact test (a throw)
        Hook onTouch = nullptr;     // after the hurt sound, before the push
        Hook afterTouch = nullptr;  // after the damage
        Hook afterFrame = nullptr;  // after the animation frame
    };
    // One tick: objects 1..objloaded - 1 (the bound taken when the tick
    // starts), each enabled one of the kind through monsterStep.
    void monsterTick(const MonsterKind& kind);
    // One object's step: chaseAndTouch, then the animation frame.
    void monsterStep(int i, const MonsterKind& kind);
    // Alignment record, axis draw, chase step, the kind's afterStep, the
    // contact test with touchHero, and the death test.
    void chaseAndTouch(int i, const MonsterKind& kind);
    // The rules one by one.
    bool isMonster(int i, std::string_view word);  // enabled, and of that kind
    void alignmentRecord(int i);                   // samecol, samerow; steppedx = 0
    void axisDraw();                               // axispick 1 or 2, after a reseed
    // At most one step of 120 twips toward the hero; `fireball` Enabled keeps facing(i).
    void chaseStep(int i, const platform::Image& fireball);
    bool touchesHero(int i);                         // on the hero's square
    void touchHero(int i, const MonsterKind& kind);  // damage, hurt sound, knock-back
    void knockBackHero(int i);                       // 8 steps along facing(i)
    void deathTest();                                // herodie on while health < 0
    void animationFrame(int i);                      // the shared monsterframe
    // One step of 120 twips along a direction code, asked of wallcheck first
    // (the answer in `blocked`); true when the image moved. Codes other than
    // 1..4 and 6..9 test and move nothing.
    bool stepAlong(int code, platform::Image& obj);
    // A random whole number 1..n, Int(Rnd * n + 1); reseededWhole reseeds the
    // source from the clock first, as the monsters do before every draw.
    int randomWhole(int n);
    int reseededWhole(int n);
    // The kind's own fireball: projectile3(i) for a homing kind, else projectile2(i).
    platform::Image& fireballOf(int i, const MonsterKind& kind);
    // A fireball flies while it is both visible and enabled; otherwise it is idle.
    static bool inFlight(const platform::Image& fireball);
    // The shot: the kind's fireball flies from the monster's square, and its
    // timer (weapon3t for a homing kind, else weapon2t) is switched on.
    void shoot(int i, const MonsterKind& kind);

    // The chasers (chasers.cpp).
    void Hostileguy_Timer();
    void hostiletimer2_Timer();
    void hostiletimer3_Timer();

    // Walking characters and wandering chasers (walkers.cpp).
    // Every 500 ms: the hit-point label, then each "wander" takes a random step.
    void Wanderguy_Timer();
    void wanderhostile2_Timer();
    void wanderhostile3_Timer();
    // The kind "wanderhostile", moved by the story's timer after the story.
    void wanderhostileTick();
    // One tick of a wandering-chaser kind: each of its objects wanders until
    // its slot's count reaches its limit, then chases; every slot's count
    // advances by one.
    void wanderChaserTick(const MonsterKind& kind);
    // A touch sends the object back to wandering (wandercount(i) = 0).
    void restartWandering(int i, const MonsterKind& kind);

    // Throwers (throwers.cpp).
    void thrower_Timer();
    void thrower2_Timer();
    void thrower3_Timer();
    // In the hero's row or column with its fireball idle: one chance in ten
    // to throw it.
    void throwFireball(int i, const MonsterKind& kind);
    // Its touch turns the hero to face along the thrower's facing.
    void throwerTouch(int i, const MonsterKind& kind);

    // Teleporters (teleporters.cpp).
    void teleporter_Timer();
    void teleporter2_Timer();
    void teleporter3_Timer();
    // With its fireball idle: one chance in ten to jump and shoot.
    void jumpAndShoot(int i, const MonsterKind& kind);
    // Into the hero's column or row, at a random multiple of 360 twips.
    void jump(int i);

    // Bosses (bosses.cpp).
    void bigcheese_Timer();
    void boss1_Timer();
    // With its fireball idle: one chance in two to jump, then aim and shoot.
    void bossJumpAndShoot(int i, const MonsterKind& kind);
    // After its frame: a fireball still idle is aimed and shot from where it stands.
    void bossSecondShot(int i, const MonsterKind& kind);
    // facing(i) toward the hero when the boss is in his row or column.
    void aim(int i);

    // Fireballs (fireballs.cpp).
    // The straight fireballs: 240 twips a tick along their owner's facing.
    void weapon2t_Timer();
    // The homing fireballs: 120 twips a tick toward the hero.
    void weapon3t_Timer();
    // A fireball's tick after its move: age, picture, removal at a bound or
    // at `ageLimit`, and the hit test with its hurt.
    void fireballTick(int i, platform::Image& fireball, int ageLimit);
    // The hero stands in the window of the fireball's facing(i).
    bool fireballHits(int i, const platform::Image& fireball);

    // ---- Story progress (src/story/)
    // Every 100 ms: the story, then the kind "wanderhostile" moves.
    void wanderhostiletimer_Timer();
    // The story half of the tick: a step word, the cheat word, the end of a
    // conversation.
    void storyProgress();
    // Story step n (1..20): a room version over its room file, the progress
    // one higher, the answer word, and at some steps faster bosses.
    void storyStep(int n);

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
