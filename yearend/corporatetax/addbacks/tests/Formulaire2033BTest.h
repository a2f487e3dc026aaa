// The form 2033-B on an open dossier: every grouping it reads made (nothing in them but for the accounts a test
// gives a balance), the form's engine on a balance given by hand, entered values, lines and detail files.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "booklet/FichierDetail.h"
#include "booklet/engine/U_Generation.h"
#include "dossier/context/ContexteDossier.h"
#include "yearend/corporatetax/addbacks/Formulaire2033B.h"
#include "yearend/corporatetax/tests/DossierISTest.h"

namespace kel {

// Puts an open dossier into a state where the form can be loaded with amounts chosen by the test.
// SetUp makes the groupings first, then a new form whose engine takes its balance from the test
// and not from the accounts. A test then gives computed amounts, entered values or detail files,
// calls ChargementRegroupement, and reads back the form's state, the rewritten file or the
// EXTRA_COMPTABLE row. What was given before a loading is seen only by that loading and later
// ones.
class TFormulaire2033BTest : public TDossierISTest {
protected:
  void SetUp() override {
    TDossierISTest::SetUp();
    if (!Ouvert()) return;
    Revision(EncodeDate(2024, 12, 31));
    std::vector<std::string> codes = {"CA", "BIC_2058A_WJ", "BIC_2058A_WB", "BIC_2058A_WC", "BIC_2058A_WD",
                                      "BIC_2058A_WE_CB", "BIC_2058A_WE_ICC", "BIC_2058A_WE_IMMO", "BIC_2058A_WF_CB",
                                      "BIC_2058A_L2", "BIC_2058A_0V", "BIC_2058A_PA", "BIC_2058A_1F", "BIC_2058A_HT",
                                      "BIC_2058A_L5", "BIC_2058A_PC", "BIC_2058A_PP", "BIC_2058A_2F", "BIC_2058A_ZY",
                                      "BIC_2058A_PB", "BIC_2058A_SU", "BIC_2058A_XR", "BIC_2058A_SX", "BIC_2058A_ZI",
                                      "BIC_2058A_X9", "BIC_2058A_YA", "BIC_2058A_YB", "BIC_2058A_YC", "BIC_2058A_YD",
                                      "BIC_2058A_YI", "BIC_2058A_YL", "BIC_2058A_YH", "BIC_2058A_ZM"};
    for (const TCaseFormulaireIS& c : CasesFormulaire2033B()) codes.push_back(c.RegCode);
    // A code listed in Comptes reads its own account root, so RS330 becomes "F[895...]"; the
    // others get the constant "0" and stay at zero.
    for (const std::string& c : codes) Regroupement(c, Comptes.count(c) ? "F[" + Comptes.at(c) + "...]" : "0");
    // Loading merges the lines already in a detail file, so one left in the dossier folder would
    // change the amounts of the next test.
    for (const char* d : {"2033B_DET1-1_", "2033B_DET2-1_"}) std::filesystem::remove(CheminDetail(d));
    F = std::make_unique<TFormulaire2033B>();
    F->GenerationES().SetPeriodes(Periodes());
    // A test that replaces F must set the periods and this flag again before giving balances.
    F->GenerationES().FCalculBalance = false;
  }
  void Calcule(const std::string& RegCode, double Montant) { CalculeSur(F->GenerationES(), RegCode, Montant); }
  void CalculeSur(TGenerationES& G, const std::string& RegCode, double Montant) const {
    // RS330 at 1500 puts 1500 in the first amount column of account 895000; -1500 would go in the
    // second as 1500. A code without an account in Comptes throws from at().
    Solde(G, Comptes.at(RegCode) + "000", 0, Montant > 0 ? Montant : 0, Montant < 0 ? -Montant : 0);
  }
  static void Saisi(const std::string& RegCode, const std::string& Montant) { ExtraComptable(RegCode, 0, Montant); }
  static std::string CheminDetail(const std::string& Nom) {
    // The name must match the form's own, form year included, or the test would read a file the
    // loading never touched.
    return (std::filesystem::path(RepDossierCompta()) / (Nom + std::to_string(MillesimeCerfaISCompile) + ".det")).string();
  }
  static void EcrireDetail(const std::string& Nom, const V& Lignes) {
    TFichierDetail f;
    f.Lignes = Lignes;
    EcrireFichierDetail(CheminDetail(Nom), f);
  }
  static V LireDetail(const std::string& Nom) { return LireFichierDetail(CheminDetail(Nom)).Lignes; }
  // The loading rewrites this first line: a file given with "XX" comes back with the number of its
  // line.
  static std::string Entete(const std::string& Ligne) {
    return "Merci d'utiliser le bouton " + Ligne +
           ", en intéraction du cerfa 2033B#(Libellé) LIBELLE TEXT(120);(Montant) MONTANT DOUBLE;";
  }
  static V ValeurEC(const std::string& Code) {
    return Lignes("SELECT EC_MOIS, EC_V0 FROM EXTRA_COMPTABLE WHERE EC_CODE = " + L(Code));
  }
  Currency M(const std::string& Ref) const { return F->Etat(Ref).Calcule; }

  // The computed groupings read from accounts of their own.
  const std::map<std::string, std::string> Comptes = {{"BENEFICE", "891"}, {"PERTE", "892"},    {"RS780", "893"},
                                                      {"RS360", "894"},    {"RS330", "895"},    {"RS350", "896"},
                                                      {"BIC_2058A_WJ", "897"}, {"BIC_2058A_ZI", "898"}};
  std::unique_ptr<TFormulaire2033B> F;
};

}  // namespace kel
