// The doubtful receivables' shared data on a real dossier (exercise 2024): the amount rule, the collected-VAT
// account of a line, the origin of the supplementary lines, the work table of the selected lines of a range of
// customer accounts (bounds included, rebuilt the same), and the list of doubtful customers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/memtable/MemTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/log/EGestion.h"
#include "ui/TAttente.h"
#include "yearend/doubtful/Creances.h"

namespace kel {
namespace {

Currency C(double M) { return Currency::DepuisDouble(M); }
TDateTime D(int J, int M, int A) { return EncodeDate(A, M, J); }

TEST(CreancesDouteuses, MontantHTEtTypeNM1) {
  struct TCas {
    double TTC, Taux, HT;
  };
  for (const TCas& c : std::vector<TCas>{{120, 20, 100}, {120, 0, 120}, {0, 20, 0}, {100, 5.5, 94.79}, {-120, 20, -100}})
    EXPECT_EQ(CalculMontantHT(C(c.TTC), C(c.Taux)), C(c.HT)) << c.TTC << " " << c.Taux;
  EXPECT_TRUE(DouteuseNM1(0));
  EXPECT_FALSE(DouteuseNM1(1));
  EXPECT_FALSE(DouteuseNM1(2));
}

// A tick stored as text (any case), as a number or as a boolean; null is not ticked.
TEST(CreancesDouteuses, CocheSelonLeStockage) {
  TMemTable t;
  for (const auto& [nom, type] : {std::pair{"TEXTE", ftString}, {"REEL", ftFloat}, {"ENTIER", ftInteger}, {"BOOL", ftBoolean}})
    t.FieldDefs().Add(nom, type, type == ftString ? 10 : 0);
  t.Open();
  t.Append();
  t.Post();
  EXPECT_FALSE(CocheCreance(t.FieldByName("TEXTE")));
  EXPECT_FALSE(CocheCreance(t.FieldByName("ENTIER")));
  const auto texte = [&t](const char* Valeur) {
    t.Edit();
    t.FieldByName("TEXTE").SetAsString(Valeur);
    t.Post();
    return CocheCreance(t.FieldByName("TEXTE"));
  };
  for (const char* oui : {"Vrai", "true", "-1", "1", "o", " Oui "}) EXPECT_TRUE(texte(oui)) << oui;
  for (const char* non : {"Faux", "0", "N", ""}) EXPECT_FALSE(texte(non)) << non;
  t.Edit();
  t.FieldByName("REEL").SetAsFloat(0.5);
  t.FieldByName("ENTIER").SetAsInteger(0);
  t.FieldByName("BOOL").SetAsBoolean(true);
  t.Post();
  EXPECT_TRUE(CocheCreance(t.FieldByName("REEL")));
  EXPECT_FALSE(CocheCreance(t.FieldByName("ENTIER")));
  EXPECT_TRUE(CocheCreance(t.FieldByName("BOOL")));
}

class Creances : public TDossierOuvertMagasinTest {
protected:
  Creances() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_LONG_CPT").SetAsInteger(8);
    p.Post();
    // Two customers and a supplier, each with its third party and a balance row.
    struct TTiers {
      int Code;
      const char *Compte, *Categ, *Rs;
    };
    for (const TTiers& t : std::vector<TTiers>{{1, "41100001", "C", "Client Un"}, {2, "41100002", "C", "Client Deux"},
                                               {3, "40100003", "F", "Fournisseur"}}) {
      Compta(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL, CPT_CATEG) VALUES (\"%s\", \"%s\", FALSE, \"%s\")", t.Compte,
                    t.Rs, t.Categ));
      Compta(Format("INSERT INTO TIERS (TIER_CODE, CPT_CODE, TIER_RS) VALUES (%d, \"%s\", \"%s\")", t.Code, t.Compte, t.Rs));
      Compta(Format("INSERT INTO BALANCE (CPT_CODE, BAL_REV) VALUES (\"%s\", \"%s\")", t.Compte, t.Code == 2 ? "N" : "O"));
    }
    Compta("INSERT INTO TVA (TVA_CODE, TVA_LIB, TVA_TAUX, TVA_CPT_COLLECTEE) VALUES (\"T20\", \"Normal\", 20, \"44571200\")");
    Compta("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (1, \"VT\", 2024, 3, \"F1\")");
    Compta("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, CPT_CODE, LE_JOUR, LE_DEB_PIV, LE_CRE_PIV) VALUES (10, 1, \"41100001\", 15, 1200, 0)");
    Rev("INSERT INTO CREANCE_PARAM_COMPTE (CPC_TVA) VALUES (\"44571\")");
    for (int t : {1, 2, 3})
      Rev(Format("INSERT INTO CREANCE (TIER_CODE, CRE_CPT, CRE_TYPE, CRE_TYPE_NM1, CRE_PROV_OUV, CRE_PROV_CLOT) VALUES (%d, "
                 "\"41600000\", 0, %d, 100, 350)",
                 t, t == 1 ? 0 : 1));
  }
  static void Compta(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_COMPTA", Sql); }
  static void Rev(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_REVISION", Sql); }
  // The customers' selections: a line of the books for the first, a supplementary line for the second.
  static void Selections() {
    Rev("INSERT INTO LE_CREANCE (LE_CODE, TIER_CODE, LEC_CREANCE, LEC_MTT_HT, LEC_TX_TVA, TVA_CODE, LEC_TX_PROV) VALUES (10, 1, "
        "TRUE, 1000, \"20\", \"T20\", \"50\")");
    // A selection whose line was deleted from the books.
    Rev("INSERT INTO LE_CREANCE (LE_CODE, TIER_CODE, LEC_CREANCE, LEC_MTT_HT) VALUES (99, 1, TRUE, 10)");
    Rev("INSERT INTO LE_SUPPL (TIER_CODE, LES_DATE, LES_PIECE, LES_LIB, LES_MTT_TTC, LES_MTT_HT, LES_TX_TVA, TVA_CODE, "
        "LES_CREANCE, LES_TX_PROV) VALUES (2, DATESERIAL(2023, 12, 31), \"P-S1\", \"Reliquat\", 240, 200, \"20\", \"T20\", "
        "\"Vrai\", \"100\")");
  }
  static std::vector<std::string> Tableau() {
    return LignesRequete("SELECT LE_TYPE, LE_CODE, CPT_CODE, PIECE, MTT_TTC, MTT_HT, TX_PROV, MTT_PROV, CPT_TVA, CRE_TYPE_NM1 "
                         "FROM TMP_TABLEAU_CREANCE ORDER BY CPT_CODE, LE_CODE",
                         "DB_TEMP");
  }
};

TEST_P(Creances, TableauDesLignesRetenues) {
  ASSERT_TRUE(Ouvert());
  // Nothing selected: the table exists and is empty.
  EXPECT_FALSE(ExistenceCreances("41100001", "41100002"));
  EXPECT_TRUE(KELBdd::ExisteTable(DataModuleBDDCommun().DatabaseTEMP(), "TMP_TABLEAU_CREANCE"));
  EXPECT_TRUE(Tableau().empty());

  Selections();
  EXPECT_TRUE(CreanceSaisieTiers(2));
  EXPECT_FALSE(CreanceSaisieTiers(3));
  // Both bounds included; the vanished line purged; the extra line with -1 and its piece.
  const std::vector<std::string> attendu{"E|10|41100001||1200|1000|50|500|44571200|0",
                                         "S|-1|41100002|P-S1|240|200|100|200|44571200|1"};
  EXPECT_EQ(GenererTableTmpCreance("41100001", "41100002"), 2);
  EXPECT_EQ(Tableau(), attendu);
  EXPECT_EQ(LignesRequete("SELECT LE_CODE FROM LE_CREANCE", "DB_D_REVISION"), std::vector<std::string>{"10"});
  // Built again: the same.
  EXPECT_EQ(GenererTableTmpCreance("41100001", "41100002"), 2);
  EXPECT_EQ(Tableau(), attendu);
  EXPECT_EQ(GenererTableTmpCreance("41100002", "41100009"), 1);
  EXPECT_EQ(Tableau(), std::vector<std::string>{attendu[1]});
}

TEST_P(Creances, CompteDeTVACollectee) {
  ASSERT_TRUE(Ouvert());
  for (const char* v : {"(\"T10\", 10, DATESERIAL(2023, 12, 31), \"44571010\")", "(\"T10\", 10, DATESERIAL(2025, 12, 31), \"44571020\")",
                        "(\"T7\", 7, NULL, \"44571070\")", "(\"T7\", 7, DATESERIAL(2020, 12, 31), \"44571071\")",
                        "(\"T5\", 5, DATESERIAL(2020, 12, 31), \"44571050\")"})
    Compta(std::string("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_DATE_VALIDITE, TVA_CPT_COLLECTEE) VALUES ") + v);
  struct TCas {
    const char* Code;
    TDateTime Date;
    double Taux;
    const char* Compte;
  };
  for (const TCas& c : std::vector<TCas>{{"T20", D(1, 6, 2024), 20, "44571200"},  // code and rate
                                         {"T10", D(1, 6, 2024), 8, "44571020"},   // the row valid at the date
                                         {"T10", D(31, 12, 2023), 8, "44571010"}, // its last day included
                                         {"T7", D(1, 6, 2024), 8, "44571070"},    // the open-ended row
                                         {"T5", D(1, 6, 2024), 8, "44571000"},    // nothing usable: the dossier's
                                         {"T20", 0, 20, "44571200"}})
    EXPECT_EQ(CompteTVACollectee(c.Code, c.Date, C(c.Taux)), c.Compte) << c.Code << " " << c.Taux;
  try {
    CompteTVACollectee("T10", 0, C(8));
    ADD_FAILURE();
  } catch (const EGestion& e) {
    EXPECT_EQ(e.Message(), "Erreur Informations TVA : date non renseignée !");
  }
}

TEST_P(Creances, OrigineDesLignesSupplementaires) {
  ASSERT_TRUE(Ouvert());
  Rev("INSERT INTO LE_SUPPL (TIER_CODE, LES_DATE, LES_ORIGINE) VALUES (1, DATESERIAL(2023, 12, 31), 0)");
  Rev("INSERT INTO LE_SUPPL (TIER_CODE, LES_DATE, LES_ORIGINE) VALUES (1, DATESERIAL(2024, 1, 1), 1)");
  MajOrigineLignesSuppl();
  EXPECT_EQ(LignesRequete("SELECT LES_ORIGINE FROM LE_SUPPL ORDER BY LES_DATE", "DB_D_REVISION"),
            (std::vector<std::string>{"1", "0"}));
}

TEST_P(Creances, ListeDesClientsDouteux) {
  ASSERT_TRUE(Ouvert());
  Selections();
  Rev("INSERT INTO LE_SUPPL (TIER_CODE, LES_DATE, LES_CREANCE) VALUES (3, DATESERIAL(2024, 5, 1), \"Vrai\")");
  CreerListeTmpCreance("TMP_LISTE_CREANCE");
  EXPECT_EQ(LignesRequete("SELECT TIER_CODE, CPT_CODE, TIER_RS, BAL_REV, DOTATION, CREANCE_SAISIE, TYPE_CREANCE FROM "
                          "TMP_LISTE_CREANCE ORDER BY TIER_CODE",
                          "DB_TEMP"),
            (std::vector<std::string>{"1|41100001|Client Un|True|250|True|0", "2|41100002|Client Deux|False|250|True|0"}));
  // The supplier's receivable went with its lines.
  EXPECT_EQ(LignesRequete("SELECT TIER_CODE FROM CREANCE ORDER BY TIER_CODE", "DB_D_REVISION"), (std::vector<std::string>{"1", "2"}));
  EXPECT_TRUE(LignesRequete("SELECT LES_CODE FROM LE_SUPPL WHERE TIER_CODE = 3", "DB_D_REVISION").empty());

  TLstCptCreance liste({"99999999"});
  RafraichirLstCptCreance(liste);
  EXPECT_TRUE(liste.CompteDeCreance("41100001"));
  EXPECT_TRUE(liste.CompteDeCreance("41100002"));
  liste.Ajouter("C0001");
  EXPECT_TRUE(liste.CompteDeCreance("c0001"));
  EXPECT_FALSE(liste.CompteDeCreance("99999999"));
  EXPECT_EQ(ChargerParamComptesCreance().CptTVA, "44571000");
}

// The wait windows of the work tables, each named, with its texts and its steps (title, texts, then the position
// reached out of the maximum when it closes).
class TAttentesDesCreances : public IFormAttente {
public:
  TAttentesDesCreances(TAttente& A, std::vector<std::string>& Journal) : FAttente(A), FJournal(Journal) {}
  void AppliquerTitre(const std::string& Titre) override { FJournal.push_back(FAttente.Name() + " [" + Titre + "]"); }
  void AppliquerTexte(const std::string& Texte) override { FJournal.push_back(FAttente.Name() + ": " + Texte); }
  void AppliquerPosition(int Position) override { FPosition = Position; }
  void AppliquerValeurMax(int Max) override { FMax = Max; }
  void AppliquerBoutonAnnuler(bool) override {}
  void Rafraichir() override {}
  void ExecuterModal() override {
    FErreur = FAttente.LancerTraitement(&FAttente);
    FJournal.push_back(FAttente.Name() + Format(" %d/%d", FPosition, FMax));
  }
  bool Annule() const override { return false; }
  bool Erreur() const override { return FErreur; }

private:
  TAttente& FAttente;
  std::vector<std::string>& FJournal;
  int FPosition = 0, FMax = 0;
  bool FErreur = false;
};

// Every selected line is a step, in the range or not; the purge names each line it checks; the list names each
// customer it loads (the supplier's receivable counts without a step); the print file names each account printed.
TEST_P(Creances, AttentesDesTablesDeTravail) {
  ASSERT_TRUE(Ouvert());
  Selections();
  std::vector<std::string> journal;
  TAttente::DefinirFabrique([&journal](TAttente& A) { return std::make_unique<TAttentesDesCreances>(A, journal); });
  struct TSansFabrique {
    ~TSansFabrique() { TAttente::DefinirFabrique(nullptr); }
  } sansFabrique;
  EXPECT_EQ(GenererTableTmpCreance("41100002", "41100009"), 1);
  EXPECT_EQ(journal, (std::vector<std::string>{
                         "Attente [Patientez]", "Attente: Traitement en cours...", "AttenteEpurerEcritue [Patientez]",
                         "AttenteEpurerEcritue: Vérification des écritures...",
                         "AttenteEpurerEcritue: Vérification des écritures...10",
                         "AttenteEpurerEcritue: Vérification des écritures...99", "AttenteEpurerEcritue 2/2", "Attente 2/2"}));
  journal.clear();
  CreerListeTmpCreance("TMP_LISTE_CREANCE");
  EXPECT_EQ(journal, (std::vector<std::string>{"AttenteCreation [Patientez]", "AttenteCreation: Chargement en cours...",
                                               "AttenteCreation: Chargement de Client Un",
                                               "AttenteCreation: Chargement de Client Deux", "AttenteCreation 2/3"}));
  journal.clear();
  EXPECT_TRUE(CreerFichierCreance("TMP_EDITION_CREANCE", {1}));
  EXPECT_EQ(journal, (std::vector<std::string>{"AttenteCreationTable [Patientez...]", "AttenteCreationTable: Traitement en cours...",
                                               "AttenteEpurerEcritue [Patientez]",
                                               "AttenteEpurerEcritue: Vérification des écritures...",
                                               "AttenteEpurerEcritue: Vérification des écritures...10", "AttenteEpurerEcritue 1/1",
                                               "AttenteCreationTable: Traitement du compte 41100001.", "AttenteCreationTable 2/2"}));
}

// The file of a print: the third parties asked for only, a row per selected line (the line of the books read back,
// the vanished one purged), one row for a receivable without selected line of the books, then its supplementary lines.
TEST_P(Creances, FichierDUneEdition) {
  ASSERT_TRUE(Ouvert());
  Selections();
  EXPECT_TRUE(CreerFichierCreance("TMP_EDITION_CREANCE", {1, 2, 3}));
  EXPECT_EQ(LignesRequete("SELECT TIER_CODE, CPT_CODE, LE_CODE, LE_PIECE, TTC, HT, TX_PROV, DATE_ECRITURE FROM TMP_EDITION_CREANCE "
                          "ORDER BY TIER_CODE, FCD_CODE",
                          "DB_TEMP"),
            (std::vector<std::string>{"1|41100001|10||1200|1000|50|15/03/2024", "2|41100002||||||",
                                      "2|41100002||P-S1|240|200|100|31/12/2023", "3|40100003||||||"}));
  EXPECT_TRUE(CreerFichierCreance("TMP_EDITION_CREANCE", {1}));
  EXPECT_EQ(LignesRequete("SELECT TIER_CODE FROM TMP_EDITION_CREANCE", "DB_TEMP"), std::vector<std::string>{"1"});
  EXPECT_FALSE(CreerFichierCreance("TMP_EDITION_CREANCE", {}));
  // More lines than a batch of the books' reading: each row keeps its own entry line.
  for (int i = 0; i < 24; ++i) {
    Compta(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, CPT_CODE, LE_JOUR, LE_DEB_PIV, LE_CRE_PIV) VALUES (%d, 1, \"41100001\", "
                  "1, %d, 0)",
                  100 + i, 100 + i));
    Rev(Format("INSERT INTO LE_CREANCE (LE_CODE, TIER_CODE, LEC_CREANCE, LEC_MTT_HT) VALUES (%d, 1, TRUE, 1)", 100 + i));
  }
  EXPECT_TRUE(CreerFichierCreance("TMP_EDITION_CREANCE", {1}));
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM TMP_EDITION_CREANCE WHERE (LE_CODE >= 100) AND (TTC = LE_CODE) AND (DATE_ECRITURE = "
                          "DATESERIAL(2024, 3, 1))",
                          "DB_TEMP"),
            std::vector<std::string>{"24"});
}

// The HT total per VAT code and rate that the VAT reconciliation asks: the selected lines dated on or before the
// revision date, of the kind asked.
TEST_P(Creances, TotalHTParTauxDeTVA) {
  ASSERT_TRUE(Ouvert());
  Selections();
  const auto revision = [](TDateTime Date) {
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_REV_DATE").SetAsDateTime(Date);
    p.Post();
  };
  const Currency vingt = Currency::DepuisDouble(20);
  revision(EncodeDate(2024, 12, 31));
  EXPECT_EQ(TotalHTCreancesParTVA("T20", false, vingt), Currency::DepuisDouble(1200));
  EXPECT_EQ(TotalHTCreancesParTVA("T20", true, vingt), Currency());
  EXPECT_EQ(TotalHTCreancesParTVA("T20", false, Currency::DepuisDouble(10)), Currency());
  // The entry line of 15/03/2024 is after the revision date; the supplementary line on it counts.
  revision(EncodeDate(2024, 3, 14));
  EXPECT_EQ(TotalHTCreancesParTVA("T20", false, vingt), Currency::DepuisDouble(200));
  revision(EncodeDate(2023, 12, 31));
  EXPECT_EQ(TotalHTCreancesParTVA("T20", false, vingt), Currency::DepuisDouble(200));
  revision(EncodeDate(2023, 12, 30));
  EXPECT_EQ(TotalHTCreancesParTVA("T20", false, vingt), Currency());
}

KEL_INSTANCIER_MAGASINS(Creances);

}  // namespace
}  // namespace kel
