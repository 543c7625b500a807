#pragma once
// A unit world that notes what the characters ask of the players' and the
// statistics' code: lives taken and given back, kills, gibs, deathmatch records.

#include <string>
#include <vector>

#include "units/unit_world.hpp"

struct RecordingWorld : UnitWorld {
    std::vector<int> deaths, lives, kills, gibs;
    std::vector<std::string> plums;
    std::vector<std::pair<int, DeathType>> records;
    bool playing = true, alive = false;
    void PlayerHasDied(int p) override { deaths.push_back(p); }
    void AddLife(int p) override { lives.push_back(p); }
    void ReportKill(int p, const KillData&, const DamageObject&) override { kills.push_back(p); }
    void ReportGib(int p, Unit*) override { gibs.push_back(p); }
    bool IsPlaying(int) override { return playing; }
    bool PlayerIsAlive(int) override { return alive; }
    void AddDeathmatchDeathObject(int p, const DeathObject& d) override {
        records.emplace_back(p, d.deathType);
    }
    void ShowPlum(int p, bool plus) override {
        plums.push_back((plus ? "+" : "-") + std::to_string(p));
    }
};
