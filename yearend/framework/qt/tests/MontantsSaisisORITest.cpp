// The amounts of the assistants' plain edits: what is read from the text typed, and how an amount is shown back.
#include <QLineEdit>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "foundation/log/EGestion.h"
#include "yearend/framework/qt/MontantsSaisisORI.h"

namespace kel {
namespace {

TEST(MontantsSaisisORI, LitLesMontantsTapesEtRefuseLeReste) {
  const struct {
    const char* Texte;
    std::optional<int64_t> Brut;
  } cas[] = {
      {"", std::nullopt},         {"   ", std::nullopt},      {"12", 120000},     {"1 234.5", 12345000},
      {"-3,25", -32500},          {" 0,01 ", 100},
      // Pasted with the no-break spaces of French grouping.
      {"1\u00A0234,56", 12345600}, {"-2\u202F000", -20000000},
  };
  QLineEdit e;
  for (const auto& c : cas) {
    e.setText(QString::fromUtf8(c.Texte));
    const std::optional<Currency> m = LireMontantORI(e);
    ASSERT_EQ(m.has_value(), c.Brut.has_value()) << c.Texte;
    if (m) EXPECT_EQ(m->Brut(), *c.Brut) << c.Texte;
  }
  e.setText("12a");
  try {
    LireMontantORI(e);
    ADD_FAILURE() << "12a lu comme un montant";
  } catch (const EGestion& x) {
    EXPECT_EQ(x.Message(), "\"12a\" n'est pas un montant valide !");
  }
}

TEST(MontantsSaisisORI, AfficheDeuxDecimalesOuRien) {
  QLineEdit e("ancien");
  AfficherMontantORI(e, Currency::DepuisEntier(1500));
  EXPECT_EQ(e.text().toStdString(), "1500,00");
  AfficherMontantORI(e, std::nullopt);
  EXPECT_TRUE(e.text().isEmpty());
}

}  // namespace
}  // namespace kel
