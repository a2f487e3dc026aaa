// The document numbers of the links a print with documents attaches: the store's links only, in order; a store
// link without a number refused with its text, so that nothing is attached.
#include "platformlink/DocumentsJustificatifsGED.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/log/EGestion.h"

namespace kel {
namespace {

TEST(DocumentsJustificatifs, NumerosDesLiensDuMagasin) {
  EXPECT_EQ(NumerosLiensGED({"GED;12", "", "note.pdf", "PANIERE;3", "GED; 7 ", "GED;12"}), (std::vector<int32_t>{12, 7, 12}));
  EXPECT_TRUE(NumerosLiensGED({}).empty());
  for (const char* lien : {"GED;", "GED;x", "GED;12a"}) {
    try {
      NumerosLiensGED({"GED;5", lien});
      ADD_FAILURE() << lien;
    } catch (const EGestion& e) {
      EXPECT_EQ(std::string(e.what()), std::string("Lien de document invalide : ") + lien);
    }
  }
}

}  // namespace
}  // namespace kel
