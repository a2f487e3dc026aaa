// The VAT extra-accounting values on a dossier with the revision application, on the stores of each program:
// the codes by chart and regime, the VAT booked up to the revision date, the preview and the generation through
// the assistants' generator, the marks of the VAT reconciliation cleared when nothing is booked, and the direct
// write of one value.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "entries/assistants/EditionEcrituresAssistant.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "vat/returns/ExtraComptableTVA.h"

using namespace kel;

namespace {

// Builds a small 2024 ledger in an open dossier and checks the VAT totals that the generation code
// draws from it. The fixture writes journals, accounts and entries with raw SQL, then refreshes
// the open tables, while the revision settings go through the parameter table itself. Tests set
// the chart and regime in the shared dossier record, run the calculation or generation, and read
// the result back with SQL. That record and the preview hook outlive a test, so the destructor
// puts both back.
class ExtraComptableTVA : public TDossierOuvertMagasinTest {
protected:
  ExtraComptableTVA() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    // The base may leave the dossier unopened; nothing can be inserted then, and the destructor
    // makes the same check before it restores anything.
    if (!Ouvert()) return;
    // The natures matter: "AN" has nature 0, an opening journal, whose lines must stay out of the
    // VAT totals.
    for (const auto& [code, nature] : {std::pair{"VT", 2}, {"OD", 4}, {"AN", 0}})
      Sql(Format("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"%s\", \"%s\", %d)", code, code, nature));
    for (const char* compte : {"44571000", "44566000", "44520000", "70600000", "41100000"})
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"%s\", \"Compte\", FALSE)", compte));
    // The rows above were inserted by SQL, past the tables already open, so these are reread
    // before the code under test looks up a journal or account.
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL(), DataModuleBDDCompta().TableCOMPTE()});
    FPlan = Dossier().PR_CODE;
    FRegime = Dossier().DOS_REG_FISC;
  }
  // Runs even when an assertion ends the test early. The hook is cleared before the check on the
  // dossier because its lambda holds a reference to a local of the test, which is gone by now.
  ~ExtraComptableTVA() override {
    AfficherEditionEcrituresAssistant = nullptr;
    if (!Ouvert()) return;
    Dossier().PR_CODE = FPlan;
    Dossier().DOS_REG_FISC = FRegime;
  }
  static TEnregDossier& Dossier() { return DataModuleBDDCommun().EnregDossier(); }
  static void Sql(const std::string& Requete, const std::string& Alias = "DB_D_COMPTA") { KELBdd::ExecuterSQL(Alias, Requete); }
  static void Parametre(const std::string& Champ, const Variant& Valeur) {
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName(Champ).SetValue(Valeur);
    t.Post();
  }
  // Sets both the date and the journal, since generation refuses to run without them. The date is
  // also the last day whose entries count.
  static void Revision(TDateTime Date) {
    Parametre("PAR_REV_DATE", VarDate{Date});
    Parametre("PAR_REV_JNL", "OD");
  }
  // Writes an entry with a single line and no counterpart, enough for totals read by account. Code
  // serves as key of both the entry and its line, so each call in a test needs a new one. The
  // month is stored on the entry and the day on the line; an empty reference becomes NULL.
  void Ligne(int Code, const std::string& Journal, int Mois, int Jour, const std::string& Compte, double Debit,
             double Credit, const std::string& Reference = "") {
    Sql(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (%d, \"%s\", 2024, %d, %s)", Code,
               Journal, Mois, Reference.empty() ? std::string("NULL") : "\"" + Reference + "\""));
    Sql(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_DEB_PIV, LE_CRE_PIV) VALUES (%d, "
               "%d, 1, %d, \"%s\", %s, %s)",
               Code, Code, Jour, Compte, KELValSQL::Monnaie(Currency::DepuisDouble(Debit)),
               KELValSQL::Monnaie(Currency::DepuisDouble(Credit))));
  }
  void GrandLivre() {
    Ligne(1, "VT", 3, 10, "44571000", 0, 200);
    Ligne(2, "VT", 3, 10, "44520000", 0, 10);
    Ligne(3, "OD", 4, 5, "44566000", 50, 0);
    Ligne(4, "AN", 1, 1, "44571000", 0, 999);                              // opening journal
    Ligne(5, "OD", 4, 30, "44571000", 210, 0, "ORI_RTVA_DECL_2024_04");   // the return's own transfer
    Ligne(6, "VT", 10, 1, "44571000", 0, 77);                             // after the revision date
  }
  // Reads only the codes SCX and SCY, so a test using it must select a chart that gives these,
  // such as "BNA".
  static std::vector<std::string> Extra() {
    return LignesRequete("SELECT EC_CODE, EC_MOIS, EC_LIB, EC_V0 FROM EXTRA_COMPTABLE WHERE EC_CODE IN ('SCX', 'SCY') ORDER BY EC_CODE");
  }

  std::string FPlan, FRegime;
};

TEST_P(ExtraComptableTVA, CodesParPlanEtRegime) {
  // A null Collectee marks a pair that must be refused. BNC, BNA and NOT give the same codes under
  // the different regimes tried here, whereas BIC and AGR depend on the regime: BIC gives SYY with
  // "RN", SRS374 with "RS" and nothing with an empty one.
  const struct {
    const char *Plan, *Regime, *Collectee, *Deductible;
  } cas[] = {{"BIC", "RN", "SYY", "SYZ"}, {"BIC", "RS", "SRS374", "SRS378"}, {"BNC", "", "SCX", "SCY"},
             {"BNA", "RS", "SCX", "SCY"}, {"NOT", "XX", "SCX", "SCY"},      {"AGR", "RN", "SZY", "SZZ"},
             {"AGR", "RS", "SGA", "SGB"}, {"BIC", "", nullptr, nullptr},    {"AGR", "MI", nullptr, nullptr},
             {"ASS", "RN", nullptr, nullptr}};
  for (const auto& c : cas) {
    Dossier().PR_CODE = c.Plan;
    Dossier().DOS_REG_FISC = c.Regime;
    std::string col = "?", ded = "?";
    EXPECT_EQ(CodesExtraComptableTVA(col, ded), c.Collectee != nullptr) << c.Plan << " " << c.Regime;
    if (c.Collectee != nullptr) EXPECT_EQ(col + " " + ded, std::string(c.Collectee) + " " + c.Deductible);
  }
}

// Stored under month index 0 in the exercise's last month, under the month's number before.
TEST_P(ExtraComptableTVA, GenerationALaDateDeRevision) {
  GrandLivre();
  Dossier().PR_CODE = "BNA";
  EXPECT_FALSE(GenererExtraComptableTVARegime());  // no revision settings
  EXPECT_NE(Messages.at(0).find("vous devez renseigner le journal et la date de révision"), std::string::npos);
  Revision(EncodeDate(2024, 9, 30));
  const TTVAComptabilisee tva = CalculerTVAComptabilisee();
  EXPECT_EQ(CurrToStr(tva.Collectee) + " " + CurrToStr(tva.Deductible), "210 50");
  // The same per account, as the detail of the calculation shows it.
  std::vector<std::string> detail;
  // Collected accounts come first, then deductible ones; within a group the accounts are in code
  // order, and 10 + 200 gives back the 210 above.
  for (bool collectee : {true, false})
    for (const TTVAComptabiliseeCompte& c : DetailTVAComptabilisee(collectee))
      detail.push_back(c.Compte + "|" + c.Intitule + "|" + CurrToStr(c.Montant));
  EXPECT_EQ(detail, (std::vector<std::string>{"44520000|Compte|10", "44571000|Compte|200", "44566000|Compte|50"}));
  EXPECT_TRUE(GenererExtraComptableTVARegime());
  EXPECT_EQ(Extra(), (std::vector<std::string>{"SCX|9|Montant de la TVA collectée comptabilisé|210",
                                               "SCY|9|Montant de la TVA déductible comptabilisé|50"}));
  Sql("DELETE FROM EXTRA_COMPTABLE");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableEXTRA_COMPTABLE()});
  // Moving the date to the year's end lets in the October line: 210 + 77 = 287. December closes
  // the exercise, hence month 0 where September gave 9.
  Revision(EncodeDate(2024, 12, 31));
  EXPECT_TRUE(GenererExtraComptableTVARegime());
  EXPECT_EQ(Extra(), (std::vector<std::string>{"SCX|0|Montant de la TVA collectée comptabilisé|287",
                                               "SCY|0|Montant de la TVA déductible comptabilisé|50"}));

  // The preview holds the two values and stores nothing.
  std::vector<std::string> apercu;
  // Stands in for the preview window: it copies the first column of the extra-accounting lines and
  // never asks for the generation, so nothing should be stored.
  AfficherEditionEcrituresAssistant = [&](TEditionEcrituresAssistant& Edition) {
    for (const TGroupeEdition& g : Edition.Groupes())
      if (g.Genre == TGenreGroupeEdition::ExtraComptable)
        for (const auto& ligne : g.Lignes) apercu.push_back(ligne.at(0));
  };
  // Emptied first, so that the final check proves the preview wrote nothing instead of finding the
  // rows of the run before.
  Sql("DELETE FROM EXTRA_COMPTABLE");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableEXTRA_COMPTABLE()});
  CreerExtraComptableTVA();
  EXPECT_EQ(apercu.size(), 2u);
  EXPECT_TRUE(Extra().empty());
}

// Nothing booked: no generation, and the marks of the VAT reconciliation of the period go.
TEST_P(ExtraComptableTVA, RienDeComptabilise) {
  // The settings are valid and no ledger is written, so the refusal below can only come from the
  // zero totals.
  Revision(EncodeDate(2024, 12, 31));
  // Three marks that differ by assistant or period; only assistant 14 on the current period may be
  // cleared, the other two show that the clearing goes no further.
  for (const auto& [assistant, periodeN] : {std::pair{14, true}, {14, false}, {15, true}})
    Sql(Format("INSERT INTO CONTROLE_ORI_GEN (COG_CODE_ORI, COG_PERIODE_N, COG_COLLAB_GEN, COG_COLLAB_VISA, COG_DATE_GEN, "
               "COG_DATE_VISA) VALUES (%d, %s, \"ADM\", \"REV\", DATESERIAL(2024, 12, 20), DATESERIAL(2024, 12, 21))",
               assistant, periodeN ? "TRUE" : "FALSE"),
        "DB_D_REVISION");
  EXPECT_FALSE(GenererExtraComptableTVA("SCX", "SCY"));
  const auto marques = [](const char* Condition) {
    return LignesRequete(std::string("SELECT COG_COLLAB_GEN, COG_COLLAB_VISA FROM CONTROLE_ORI_GEN WHERE ") + Condition,
                         "DB_D_REVISION");
  };
  // "|" means that the row is still there with both names emptied; a deleted row would give an
  // empty list.
  EXPECT_EQ(marques("COG_CODE_ORI = 14 AND COG_PERIODE_N = TRUE"), std::vector<std::string>{"|"});
  // The dates go to 0, as every other clearing of the work control writes them, not to NULL.
  EXPECT_EQ(marques("COG_CODE_ORI = 14 AND COG_PERIODE_N = TRUE AND COG_DATE_GEN = 0 AND COG_DATE_VISA = 0"),
            std::vector<std::string>{"|"});
  EXPECT_EQ(marques("COG_CODE_ORI = 14 AND COG_PERIODE_N = FALSE"), std::vector<std::string>{"ADM|REV"});
  EXPECT_EQ(marques("COG_CODE_ORI = 15"), std::vector<std::string>{"ADM|REV"});
}

// The calls build on one another, so their order counts. On an existing code the label is replaced
// and the amount added: 5 + 0 stays 5, then 5 + 2 gives 7. With the fourth argument true the item
// is blanked instead, and the label "Quatre" and the 9 passed with it are ignored.
TEST_P(ExtraComptableTVA, EcrireUneValeur) {
  EcrireExtraComptable("CODE1", "Libellé", true, false, Currency());  // an amount of 0 on a new code: nothing
  EXPECT_TRUE(LignesRequete("SELECT EC_CODE FROM EXTRA_COMPTABLE WHERE EC_CODE = 'CODE1'").empty());
  EcrireExtraComptable("CODE1", "", false, false, Currency());  // no label on a new text item: nothing
  EXPECT_TRUE(LignesRequete("SELECT EC_CODE FROM EXTRA_COMPTABLE WHERE EC_CODE = 'CODE1'").empty());
  EcrireExtraComptable("CODE1", "Un", true, false, Currency::DepuisEntier(5));
  EcrireExtraComptable("CODE1", "Deux", true, false, Currency());
  EXPECT_EQ(LignesRequete("SELECT EC_MOIS, EC_LIB, EC_V0 FROM EXTRA_COMPTABLE WHERE EC_CODE = 'CODE1'"),
            std::vector<std::string>{"0|Deux|5"});
  EcrireExtraComptable("CODE1", "Trois", true, false, Currency::DepuisEntier(2));
  EXPECT_EQ(LignesRequete("SELECT EC_LIB, EC_V0 FROM EXTRA_COMPTABLE WHERE EC_CODE = 'CODE1'"),
            std::vector<std::string>{"Trois|7"});
  EcrireExtraComptable("CODE1", "Quatre", true, true, Currency::DepuisEntier(9));
  EXPECT_EQ(LignesRequete("SELECT EC_LIB, EC_V0 FROM EXTRA_COMPTABLE WHERE EC_CODE = 'CODE1'"), std::vector<std::string>{"|0"});
}

// Parameterised tests run only once instantiated; each test above is run for the stores given
// here.
KEL_INSTANCIER_MAGASINS(ExtraComptableTVA);

}  // namespace
