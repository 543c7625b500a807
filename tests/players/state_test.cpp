// The packed states a joining peer receives: the hero controller's and each
// player's, read back in the order they were written.

#include "players_fixture.hpp"

#include "net/registry.hpp"
#include "net/vantor_stream.hpp"
#include "net/wire_error.hpp"
#include "players/input_reader.hpp"

namespace {

using players_test::PlayerPeers;

// Packs the hero controller's state and one player's on the first engine, carries the bytes by
// hand to the second and unpacks them into its own copies of the same objects. The setup joins the
// host's player and steps 30 frames first, so that both sides have a player and a hero.
class PackedStates : public PlayerPeers {
  protected:
    void SetUp() override {
        StartLevel({"................", "..X.X...........", "################"}, 2);
        On(0, [] {
            HeroController::AutoJoinLocalHost();
            return 0;
        });
        peers.Step(30);
    }
};

TEST_F(PackedStates, TheControllersAndAPlayersStatesComeBackAsWritten) {
    std::vector<std::uint8_t> controller, player;
    On(0, [&] {
        // No frame is stepped between these changes and the unpacking, so the second engine has to
        // get them from the bytes.
        HeroController::Instance()->SetCheckPointInternal({200.0f, 48.0f}, 3);
        VantorStream w(Registry::Resolver());
        HeroController::Instance()->PackState(w);
        controller = w.ByteArray();
        HeroController::GetPlayer(0)->lives = 4;
        VantorStream pw(Registry::Resolver());
        HeroController::GetPlayer(0)->PackState(pw);
        player = pw.ByteArray();
        return 0;
    });
    On(1, [&] {
        VantorStream r(controller, Registry::Resolver());
        HeroController::Instance()->UnpackState(r);
        EXPECT_FLOAT_EQ(Slots().checkPointStart.x, 200.0f);
        EXPECT_FLOAT_EQ(Slots().checkPointStart.y, 48.0f);
        EXPECT_EQ(HeroController::GetCurrentCheckPointID(), 3);
        EXPECT_TRUE(HeroController::VeksReleased());
        Player* p = HeroController::GetPlayer(0);
        EXPECT_NE(p, nullptr);
        // ASSERT_NE cannot be used in a lambda that returns a value, so a null player is reported
        // above and left here.
        if (p == nullptr) return 0;
        VantorStream pr(player, Registry::Resolver());
        p->UnpackState(pr);
        EXPECT_EQ(p->Lives(), 4);
        EXPECT_FALSE(p->firstDeployment);
        EXPECT_NE(p->character.get(), nullptr);
        if (p->character) {
            // Each engine holds its own hero object, so the two are matched by network ID and not
            // by pointer.
            EXPECT_EQ(Registry::GetNID(p->character->gameObject()).ToString(), peers.On(0, [] {
                return Registry::GetNID(HeroController::GetPlayer(0)->character->gameObject())
                    .ToString();
            }));
        }
        // A state cut short fails to read.
        std::vector<std::uint8_t> cut(player.begin(), player.begin() + 3);
        // With three bytes left the reader runs out partway, which has to surface as an exception.
        VantorStream bad(cut, Registry::Resolver());
        EXPECT_ANY_THROW(p->UnpackState(bad));
        return 0;
    });
}

}  // namespace
