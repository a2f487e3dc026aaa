// The CSV row of a print's report elements: one field per element as it shows, a zero amount exported as "0"
// when asked, rows of the wrong length or with an element of another kind refused whole, and rows inserted at a
// position.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounting/U_QRExportCSV.h"
#include "accounting/ledgers/ChampsRapportCSV.h"
#include "foundation/KELTypes.h"
#include "foundation/log/U_KELException.h"
#include "reports/U_QRLabelMonnaie.h"
#include "reports/U_QuickRep.h"

using namespace kel;

namespace {

using V = std::vector<std::string>;

std::string Refus(TQRExportCSV& Csv, const std::vector<const TQRPrintable*>& Infos) {
  try {
    AjouterLigneRapportCSV(Csv, Infos, -1, false);
  } catch (const Exception& e) {
    return e.what();
  }
  return "accepté";
}

TEST(ChampsRapportCSV, ChampsLongueurEtPosition) {
  TQRBand bande(TQRBandType::rbDetail);
  auto& label = bande.Ajouter<TQRLabel>();
  label.Caption = "Frais";
  auto& zero = bande.Ajouter<TQRLabelMonnaie>();
  zero.SetAffZero(false);
  zero.SetMontant(Currency());
  auto& montant = bande.Ajouter<TQRLabelMonnaie>();
  montant.SetMontant(Currency::DepuisDouble(1250.5));
  auto& expr = bande.Ajouter<TQRExpr>();

  TQRExportCSV csv(8);
  const std::vector<const TQRPrintable*> huit{&label, nullptr, &zero, &montant, &label, nullptr, &zero, &montant};
  AjouterLigneRapportCSV(csv, huit, -1, false);
  AjouterLigneRapportCSV(csv, huit, -1, true);
  EXPECT_EQ(csv.Lignes(), (V{"Frais;;;1 250,50;Frais;;;1 250,50", "Frais;;0;1250,5;Frais;;0;1250,5"}));

  // Seven elements, or an element of another kind: the message, nothing added.
  EXPECT_EQ(Refus(csv, {&label, &label, &label, &label, &label, &label, &label}), "Le tableau transmis doit être de la longueur prévue (8)");
  EXPECT_EQ(Refus(csv, {&label, &expr, &label, &label, &label, &label, &label, &label}), "Classe TQRExpr non gérée pour le moment.");
  EXPECT_EQ(csv.Lignes().size(), 2u);

  // Lines put at 0 and 1, then one at 2: the third.
  TQRExportCSV haut(1);
  for (const char* t : {"c", "a", "b"}) {
    label.Caption = t;
    AjouterLigneRapportCSV(haut, {&label}, haut.Lignes().size() == 0 ? -1 : static_cast<int32_t>(haut.Lignes().size()) - 1, false);
  }
  EXPECT_EQ(haut.Lignes(), (V{"a", "b", "c"}));
}

}  // namespace
