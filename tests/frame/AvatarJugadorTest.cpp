/*
 * Puts a player's avatar on an empty layer for several social ids and checks the nodes added and
 * the requests sent. Each row runs the same test body and takes one of two branches: picture,
 * frame and one GET request, or a single letter avatar and no request.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/util/ImagenFB.h"
#include "frame/AvatarJugador.h"
#include "platform/engine/2d/Sprite.h"
#include "platform/engine/network/HttpClient.h"
#include "platform/engine/scene/Layer.h"
#include "support/FakeHttp.h"
#include "support/WidgetDriver.h"

namespace torvi_test {
namespace {

// An id and whether it should lead to a profile picture.
struct Caso {
    const char* idFB;
    bool conFoto;
};

class AvatarJugadorTest : public ::testing::TestWithParam<Caso> {};

// A usable social id gives the profile picture, fetched from its address, under the frame; an
// empty id, or one that could reshape the address or the cache file name, gives the letter
// avatar of the name and asks for nothing.
TEST_P(AvatarJugadorTest, ShowsTheProfilePictureOnlyForAUsableSocialId) {
    const Caso caso = GetParam();
    engine::Layer* capa = engine::Layer::create();
    AvatarJugador::poner(capa, caso.idFB, "marta", engine::Vec2(60, 55), "fondo_avatar_fb_listado");

    ASSERT_FALSE(capa->getChildren().empty());
    // Children are read in the order they were added: the avatar comes first in both branches, and
    // the frame, when there is one, comes last.
    engine::Node* avatar = capa->getChildren().front();
    EXPECT_EQ(avatar->getPosition(), engine::Vec2(60, 55));
    EXPECT_FLOAT_EQ(avatar->getScale(), 0.8f);
    const auto& peticiones = FakeHttp::current().requests();
    if (caso.conFoto) {
        EXPECT_NE(dynamic_cast<ImagenFB*>(avatar), nullptr);
        ASSERT_EQ(capa->getChildrenCount(), 2u);
        engine::Node* marco = capa->getChildren().back();
        EXPECT_TRUE(showsPicture(marco, "fondo_avatar_fb_listado.png")) << "the frame lies over the picture";
        EXPECT_EQ(marco->getPosition(), engine::Vec2(60, 55));
        // An assertion, because the lines below index the first request.
        ASSERT_EQ(peticiones.size(), 1u);
        EXPECT_EQ(peticiones[0].type, engine::network::HttpRequest::Type::GET);
        // The expected address comes from the same class that made the request, so this alone
        // would accept a wrong format. The literal piece checked next fixes the path and the size.
        EXPECT_EQ(peticiones[0].url, AvatarJugador::direccionFoto(caso.idFB));
        EXPECT_NE(peticiones[0].url.find(std::string("/") + caso.idFB + "/picture?type=square&width=100&height=100"),
                  std::string::npos);
    } else {
        EXPECT_EQ(dynamic_cast<ImagenFB*>(avatar), nullptr);
        EXPECT_EQ(capa->getChildrenCount(), 1u);
        // The letter comes from the name and not from the id: "marta" gives the picture for m.
        EXPECT_TRUE(showsPicture(avatar, "avatar_m.png"));
        EXPECT_TRUE(peticiones.empty());
    }
}

// Letters, digits, the underscore and the hyphen are accepted. The refused ids are an empty one
// and ones with path steps, a query mark, a fragment mark or percent signs: "12?v=1", for
// instance, would end the path early and turn the rest into a query.
INSTANTIATE_TEST_SUITE_P(Ids, AvatarJugadorTest,
                         ::testing::Values(Caso{"100004123", true}, Caso{"ab_C-9", true}, Caso{"", false},
                                           Caso{"../../x", false}, Caso{"12?v=1", false}, Caso{"1#2", false},
                                           Caso{"%2e%2e", false}));

}  // namespace
}  // namespace torvi_test
