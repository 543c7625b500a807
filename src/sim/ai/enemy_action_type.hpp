#pragma once
// The kinds of queued AI actions. Scripted characters' AI commands name them too.

#include <cstdint>

enum class EnemyActionType : std::int32_t {
    Wait = 0,
    Fire = 1,
    Move = 2,
    LookForEnemy = 3,
    GreetPlayer = 4,
    QuestionMark = 5,
    FacePoint = 6,
    BecomeIdle = 7,
    UseSpecial = 8,
    UseSpecial2 = 9,
    UseSpecial3 = 10,
    UseSpecial4 = 11,
    PlaySpecialSound = 12,
    FollowPath = 13,
    BecomeAlert = 14,
    BecomePanicked = 15,
    Hover = 16,
    Stomp = 17,
    Jump = 18,
    Reassess = 19,
    Laugh = 20,
};

// The member's name ("Wait", "FollowPath"), or its number for a value outside
// the list.
const char* EnemyActionTypeName(EnemyActionType type);

// Where an added action goes in the queue.
enum class QueueMode : std::int32_t { First = 0, Last = 1, AfterCurrent = 2, Clear = 3 };
