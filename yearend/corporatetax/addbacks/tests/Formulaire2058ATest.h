// The form 2058-A on an open dossier: every grouping it reads made (nothing in them but for the accounts a test
// gives a balance), the form's engine on a balance given by hand, entered values and lines.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "accounting/ValeursRevision.h"
#include "booklet/engine/U_Generation.h"
#include "yearend/corporatetax/addbacks/Formulaire2058A.h"
#include "yearend/corporatetax/tests/DossierISTest.h"

namespace kel {

class TFormulaire2058ATest : public TDossierISTest {
protected:
  void SetUp() override {
    TDossierISTest::SetUp();
    if (!Ouvert()) return;
    Revision(EncodeDate(2024, 12, 31));
    // Every grouping the form reads, nothing in it but for the accounts a test gives a balance.
    std::vector<std::string> codes = {"CA", "BIC_2058A_WD", "BIC_2058A_WE", "BIC_2058A_WE_CB", "BIC_2058A_WE_ICC",
                                      "BIC_2058A_WE_IMMO", "BIC_2058A_WF_CB", "TVTS", "BIC_2058A_RA", "BIC_2058A_WJ",
                                      "BIC_2058A_XZ", "BIC_2058B_YN", "BIC_2058A_XX", "BIC_2058A_WL2", "BIC_2058A_L7",
                                      "BIC_2058A_HT", "BIC_2058A_L2", "BIC_2058A_L5", "BIC_2058A_K3", "BIC_2058A_PA",
                                      "BIC_2058A_0V", "BIC_2058A_1F", "BIC_2058A_2F", "BIC_2058A_PP", "BIC_2058A_PC",
                                      "BIC_2058A_PB"};
    for (const TCase2058A& c : CasesFormulaire2058A()) codes.push_back(c.RegCode);
    for (const std::string& c : codes)
      if (!Formules.count(c)) Regroupement(c, Comptes.count(c) ? "F[" + Comptes.at(c) + "...]" : "0");
    for (const auto& [c, formule] : Formules) Regroupement(c, formule);
    F = std::make_unique<TFormulaire2058A>();
    F->GenerationES().SetPeriodes(Periodes());
    F->GenerationES().FCalculBalance = false;
  }
  void Calcule(const std::string& RegCode, double Montant) {
    Solde(F->GenerationES(), Comptes.at(RegCode) + "000", 0, Montant > 0 ? Montant : 0, Montant < 0 ? -Montant : 0);
  }
  static void Saisi(const std::string& RegCode, const std::string& Montant) { ExtraComptable(RegCode, 0, Montant); }
  static V Resultat() {
    return Lignes("SELECT EC_MOIS, EC_V0 FROM EXTRA_COMPTABLE WHERE EC_CODE = 'BIC_2058A_RF_XNXO'");
  }
  Currency M(const std::string& Ref) const { return F->Etat(Ref).Calcule; }

  // The computed groupings read from accounts of their own, and those with a formula of their own.
  const std::map<std::string, std::string> Comptes = {{"BENEFICE", "891"}, {"PERTE", "892"}, {"BIC_2058A_WB", "893"},
                                                      {"BIC_2058A_XE", "894"}, {"BIC_2058B_YN", "895"}};
  const std::map<std::string, std::string> Formules = {{"BIC_2058A_XW", "R[BIC_2058B_YN] + R[BIC_2058A_XX]"},
                                                       {"BIC_2058A_XG", "F[477...] + F[6990...]"},
                                                       {"BIC_2058A_WQ", "F[6582...]"}};
  std::unique_ptr<TFormulaire2058A> F;
};

}  // namespace kel
