// An open dossier (firm "1", dossier "D1", exercise 2024 in euros) with its revision base and the booklet bases,
// on the store the test asks for, for the corporate-tax rules: helpers write groupings, statement lines of
// IMPOT_SOCIETE, extra-accounting values, the revision date, and an engine's period balance by hand.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "booklet/U_DataModuleBDDPlaq.h"
#include "booklet/engine/U_Generation.h"
#include "booklet/tests/BasesPlaquetteTest.h"
#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "dossier/CreationTableBalArc.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "yearend/corporatetax/DetailIS.h"

namespace kel {

// Puts an open dossier and the booklet bases in place for tests that run once per store. SetUp
// lets the base class open the dossier, then installs the booklet bases and empties IMPOT_SOCIETE,
// so a test starts with no statement line but its own. The helpers write straight to the tables by
// SQL, which is why Regroupement and ExtraComptable refresh the data modules' table objects
// afterwards. Derived fixtures call this SetUp first and, like each test, check Ouvert() before
// going on, because SetUp returns early when the dossier is not open.
class TDossierISTest : public TDossierOuvertMagasinTest {
protected:
  using V = std::vector<std::string>;

  TDossierISTest() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    // Plaquette stays false on this early return, so the destructor does not release a booklet
    // module that was never set up.
    if (!Ouvert()) return;
    InstallerBasesPlaquette([this](const std::string& r) { return Chemin(r); }, GetParam() == TMagasin::MariaDB);
    DataModuleBDDPlaq().OuvrirCommun(false);
    Plaquette = true;
    // The form year is shared by the whole program and tests overwrite it; it is set here and
    // again in the destructor so that one test's year does not reach the next.
    MillesimeCerfaIS() = std::to_string(MillesimeCerfaISCompile);
    Sql("DELETE FROM IMPOT_SOCIETE", "DB_D_REVISION");
  }
  ~TDossierISTest() override {
    // This body runs before the base class's destructor, so the booklet module goes first.
    if (Plaquette) LibererDataModuleBDDPlaq();
    MillesimeCerfaIS() = std::to_string(MillesimeCerfaISCompile);
  }

  static std::string L(const std::string& Texte) { return KELValSQLJet::Instance().Texte(Texte); }
  static void Sql(const std::string& Requete, const std::string& Alias = "DB_D_COMPTA") {
    KELBdd::ExecuterSQL(Alias, Requete);
  }
  static V Lignes(const std::string& Requete, const std::string& Alias = "DB_D_COMPTA") {
    return LignesRequete(Requete, Alias);
  }
  static void Regroupement(const std::string& Code, const std::string& Formule, const std::string& Stat = "",
                           const std::string& Libelle = "") {
    TDataModuleBDDPlaq& p = DataModuleBDDPlaq();
    // An empty Libelle becomes "Libellé " plus the code, while an empty Stat is stored as an empty
    // text, not as NULL.
    KELBdd::ExecuterSQL(p.DatabaseC_PLAQVR(),
                        Format("INSERT INTO REGROUPEMENT (REG_CODE, REG_FORMULE, REG_STAT, REG_LIB, REG_NON_CONVERT) "
                               "VALUES (%s, %s, %s, %s, FALSE)",
                               L(Code), L(Formule), L(Stat), L(Libelle.empty() ? "Libellé " + Code : Libelle)));
    KELBdd::RafraichirTables({p.TableRegroupementVR(), p.TableRegroupementPERS()});
  }
  // A statement line of form "2058-A" unless told otherwise; "" for an empty column.
  static void LigneIS(const std::string& Ref, const std::string& Compte, const std::string& Libelle, const std::string& Montant,
                      const std::string& CodeEC = "", const std::string& Taux = "", const std::string& Etat = "2058-A") {
    // Montant and Taux go into the SQL unquoted, so they need a decimal point: "25.5" is one
    // value, "25,5" would be two. Montant has no NULL fallback and must not be empty.
    Sql(Format("INSERT INTO IMPOT_SOCIETE (IS_REF, IS_ETAT, IS_CPT, IS_LIB, IS_MT_SAIS, IS_CODE_EC, IS_TX_XA) VALUES "
               "(%s, %s, %s, %s, %s, %s, %s)",
               L(Ref), L(Etat), Compte.empty() ? "NULL" : L(Compte), L(Libelle), Montant, CodeEC.empty() ? "NULL" : L(CodeEC),
               Taux.empty() ? "NULL" : Taux),
        "DB_D_REVISION");
  }
  static void ExtraComptable(const std::string& Code, int Mois, const std::string& V0) {
    Sql(Format("INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_V0) VALUES (%s, %d, %s)", L(Code), Mois, V0));
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableEXTRA_COMPTABLE()});
  }
  static void Revision(TDateTime D) {
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    // A zero date empties the field instead of storing day zero.
    if (D == 0)
      t.FieldByName("PAR_REV_DATE").Clear();
    else
      t.FieldByName("PAR_REV_DATE").SetValue(Variant(VarDate{D}));
    t.Post();
  }
  static void Compte(const std::string& Code) {
    Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_ACT) VALUES (" + L(Code) + ", " + L("Libellé " + Code) + ", \"N\")");
  }
  // Exercise N (2024) and the year before.
  static TPeriodes Periodes() {
    // Index 0 is the exercise and 1 the year before, the same numbering as Solde's Periode.
    TPeriodes p{};
    p[0] = {EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31)};
    p[1] = {EncodeDate(2023, 1, 1), EncodeDate(2023, 12, 31)};
    return p;
  }
  // The engine on those periods, its balance given by hand.
  static void PreparerSansBalance(TGenerationES& G) {
    G.SetPeriodes(Periodes());
    G.FCalculBalance = false;
    G.SansProgression = true;
  }
  static void Solde(TGenerationES& G, const std::string& Compte, int Periode, double Debit, double Credit) {
    TTableMemBalArc& t = G.CreationTableBalArc()->TableMemBalArc();
    // Both amounts go to the row Ajouter returns. An account with two periods takes two calls, as
    // 477000 does with 900 in period 0 and 60 in period 1.
    const int32_t i = t.Ajouter(Compte);
    t.Ecrire(i, Periode, Currency::DepuisDouble(Debit), cdcDebit);
    t.Ecrire(i, Periode, Currency::DepuisDouble(Credit), cdcCredit);
  }

private:
  bool Plaquette = false;
};

}  // namespace kel
