#pragma once
// The wind of a running level, laid on its block grid: at most one wind cell
// (WindObject) per cell. Sources put cells on the grid (the sandstorm's flows,
// the exit portal's suction); from then on every cell steps on its own clock.
// Units, falling blocks and the AI ask the grid whether a cell holds wind and
// how hard it blows.
//
// The grid is class-wide (one per running level, each engine its own). The
// cells step on a fixed step of wind time gathered from the frames, so peers
// that play the same frames step the same winds; the pushes a body takes use
// the frame's wind time `t`.

#include <memory>
#include <vector>

#include "engine/engine.hpp"
#include "wind/wind_object.hpp"

class WindController : public engine::Behaviour {
    KAVOX_COMPONENT(WindController, engine::Behaviour)

  public:
    // The longest wind time a frame counts, and the fixed step the cells run on.
    static constexpr float kMaxStep = 0.033f;

    static WindController* Instance();

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // A new empty grid of this size; cells still running end first. The grid
    // takes its room with its first wind.
    static void Setup(int Width, int Height);
    static int Width();
    static int Height();
    // The wind time of the frame: its time clamped to [0, 0.033].
    static float t();

    static WindObject* AddWind(int collumn, int row, float xSpeed, float ySpeed, float volume,
                               bool useCustomSpreadSpeed, float customSpreadSpeed,
                               bool showSandstormForeground);
    static bool AddWindIfLessVolume(int collumn, int row, float currentVolume, float xSpeed,
                                    float ySpeed, float addedVolume, bool useCustomSpreadSpeed,
                                    float customSpreadSpeed);
    static bool SetWindIfLessVolume(int collumn, int row, float currentVolume, float xSpeed,
                                    float ySpeed, float customDustChance, bool useCustomSpreadSpeed,
                                    float customSpreadSpeed);
    static void SetWindSafe(int collumn, int row, float xSpeed, float ySpeed, float volume);
    static void AddWindSuction(float x, float y, float windRadius, float windSpeed);
    static void KillAllWinds();
    static void RemoveWind(WindObject* wind);

    static bool PositionHasWind(int collumn, int row);
    static bool PositionHasWindOrGround(int collumn, int row);
    static bool PositionHasDeadlyWind(int column, int row);
    // Both do nothing for a slot without wind.
    static void AddWindSpeedSafe(int collumn, int row, float& xIBlast, float& yI);
    static void GetWindSpeedSafe(int collumn, int row, float& xIBlast, float& yI);
    static void UpdateTileAndNeighbouringVisuals(int column, int row);

    // The wind cell of a slot (null when none or outside the grid).
    static WindObject* WindAt(int collumn, int row);
    // Every running cell, in the order they step (backwards).
    static const std::vector<WindObject*>& WindList();

    // One frame of `frameTime` seconds: refreshes `t` and runs the fixed steps
    // the gathered wind time holds.
    static void FrameStep(float frameTime);
    // Starts the gathering of wind time afresh (a storm's winds starting), so
    // every peer steps the storm's cells at the same moments of the storm.
    static void RestartStepClock();
    // One step of every cell, the last listed first.
    static void RunWinds(float t);

    // The bank of cells: made so far and waiting to be handed out.
    static void ReturnToPool(WindObject& wind);
    static int CellsMade();
    static int CellsBanked();

  private:
    static WindObject* CreateWind(int collumn, int row, float xSpeed, float ySpeed, float volume,
                                  bool useCustomSpreadSpeed, float customSpreadSpeed,
                                  bool showSandstormForeground);
    static void CreateDust(int collumn, int row, float xSpeed, float ySpeed, float chance);
    static void FastRemoveWind(int index);
};
