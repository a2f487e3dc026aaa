// The ledger's prints and options on a small dossier, on the stores of each program: the analytic period and
// the lettering display of the choices, the account's print-with-notes options as stored, the notes that allow
// them, and the asset proposed from a line of a posted entry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "revision/NotesCompte.h"
#include "revision/ledger/EditionsGrandLivre.h"

namespace kel {
namespace {

class EditionsGrandLivre : public TDossierOuvertMagasinTest {
protected:
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    for (const char* t : {"COMPTE", "NOTES_COMPTE", "NOTES_CAL_COMPTE", "ECRITURE", "LIGNE_ECRITURE", "JOURNAL"})
      Sql(std::string("DELETE FROM ") + t);
    for (const char* c : {"401000|Fournisseurs|N", "FDUPONT|Dupont SA|N", "218300|Materiel|N", "445660|TVA deductible|N",
                          "411000|Clients|O"}) {
      const std::string s = c;
      const size_t a = s.find('|'), b = s.rfind('|');
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL, CPT_LETTRABLE, CPT_NOTE_IMPGL, CPT_NOTE_LET) VALUES "
                 "(\"%s\", \"%s\", \"G\", FALSE, \"%s\", FALSE, FALSE)",
                 s.substr(0, a), s.substr(a + 1, b - a - 1), s.substr(b + 1)));
    }
    for (int i = 1; i <= 9; ++i) {
      Parametre("PAR_DEB_EX" + std::to_string(i), Variant(VarNull{}));
      Parametre("PAR_FIN_EX" + std::to_string(i), Variant(VarNull{}));
    }
    Parametre("PAR_DEB_EX1", Variant(VarDate{EncodeDate(2023, 1, 1)}));
    Parametre("PAR_FIN_EX1", Variant(VarDate{EncodeDate(2023, 12, 31)}));
    Revision(EncodeDate(2024, 12, 31));
  }
  void TearDown() override {
    if (Ouvert()) {
      Parametre("PAR_DEB_EX1", Variant(VarNull{}));
      Parametre("PAR_FIN_EX1", Variant(VarNull{}));
      Revision(EncodeDate(2024, 12, 31));
    }
    TDossierOuvertMagasinTest::TearDown();
  }
  static void Sql(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_COMPTA", Requete); }
  static void Parametre(const std::string& Champ, const Variant& Valeur) {
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName(Champ).SetValue(Valeur);
    t.Post();
  }
  static void Revision(TDateTime D) {
    Parametre("PAR_REV_DATE", Variant(VarDate{D}));
    DataModuleBDDCompta().MAJParametres();
  }
};

// Exercise choices "N/N+1", "N+1", "N-1", "Comparatif N/N-x": each one's period, the comparison following the
// revision date; and the lettering display of each lettering choice.
TEST_P(EditionsGrandLivre, PeriodeAnalytiqueEtLettrage) {
  TGrandLivreRevision g;
  g.ChargerChoixExercice(false);
  ASSERT_EQ(g.ChoixExercice(), (std::vector<std::string>{"N/N+1", "N+1", "N-1", "Comparatif N/N-x"}));
  Revision(EncodeDate(2024, 6, 30));
  struct {
    int32_t Index;
    bool Arreter;
    TDateTime Debut, Fin;
    int32_t Edition;
  } cas[] = {
      {0, false, EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31), 0},
      {0, true, EncodeDate(2024, 1, 1), EncodeDate(2024, 6, 30), 0},
      {1, false, EncodeDate(2025, 1, 1), EncodeDate(2025, 12, 31), 1},
      {2, false, EncodeDate(2023, 1, 1), EncodeDate(2023, 12, 31), 2},
      {3, false, EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31), 0},
  };
  for (const auto& c : cas) {
    g.IndexExercice = c.Index;
    g.ArreterDateRev = c.Arreter;
    const TPeriodeEdition p = PeriodeGrandLivreAnalytique(g);
    EXPECT_EQ(p.Debut, c.Debut) << c.Index;
    EXPECT_EQ(p.Fin, c.Fin) << c.Index;
    EXPECT_EQ(IndiceExerciceEdition(g), c.Edition) << c.Index;
  }
  // A revision date after the end of N: the comparison covers N+1.
  Revision(EncodeDate(2025, 2, 28));
  g.IndexExercice = 3;
  EXPECT_EQ(PeriodeGrandLivreAnalytique(g).Debut, EncodeDate(2025, 1, 1));
  EXPECT_EQ(PeriodeGrandLivreAnalytique(g).Fin, EncodeDate(2025, 12, 31));
  EXPECT_EQ(IndiceExerciceEdition(g), 1);

  EXPECT_EQ(AffichageLettrageEdition(tlgAvec), talOui);
  EXPECT_EQ(AffichageLettrageEdition(tlgPartiel), talOui);
  EXPECT_EQ(AffichageLettrageEdition(tlgSans), talNon);
  EXPECT_EQ(AffichageLettrageEdition(tlgExerciceSuivant), talNonSaufSupPeriode);
}

// The two options as stored: set one by one, unticking the print flag clears both, a repeated value writes
// nothing, an account missing from the chart is left alone.
TEST_P(EditionsGrandLivre, OptionsDImpressionStockees) {
  const auto options = [] {
    const TOptionsImpressionGL o = LireOptionsImpressionGL("411000");
    return std::pair{o.ImpGL, o.SeulEcrNonLet};
  };
  EXPECT_TRUE(LireOptionsImpressionGL("411000").Lettrable);
  EXPECT_FALSE(LireOptionsImpressionGL("401000").Lettrable);
  EXPECT_TRUE(UpdateCochesImpGL("411000", "TRUE", ""));
  EXPECT_EQ(options(), std::pair(true, false));
  EXPECT_FALSE(UpdateCochesImpGL("411000", "TRUE", ""));
  EXPECT_TRUE(UpdateCochesImpGL("411000", "", "TRUE"));
  EXPECT_EQ(options(), std::pair(true, true));
  EXPECT_FALSE(UpdateCochesImpGL("411000", "", ""));
  EXPECT_TRUE(UpdateCochesImpGL("411000", "FALSE", ""));
  EXPECT_EQ(options(), std::pair(false, false));
  EXPECT_FALSE(UpdateCochesImpGL("999999", "TRUE", "TRUE"));
  EXPECT_FALSE(LireOptionsImpressionGL("999999").Trouve);
  // The other accounts unchanged.
  EXPECT_FALSE(LireOptionsImpressionGL("401000").ImpGL);
}

// Only a text note (kind 0) or a computed note of the offset allows printing with notes; a client note does not.
TEST_P(EditionsGrandLivre, NotesQuiPermettentLImpression) {
  EXPECT_FALSE(CompteAvecNotesImprimables("411000", 0));
  EnregistrerNoteUniqueCompte("411000", NoteTypeClient, "Pour le client");
  EXPECT_FALSE(CompteAvecNotesImprimables("411000", 0));
  TNoteTexteCompte calcul;
  calcul.Texte = "Calcul";
  calcul.Formule = "12";
  AjouterNoteCompte(true, "411000", 10, calcul);
  EXPECT_FALSE(CompteAvecNotesImprimables("411000", 0));
  EXPECT_TRUE(CompteAvecNotesImprimables("411000", 10));
  TNoteTexteCompte texte;
  texte.Texte = "Texte";
  AjouterNoteCompte(false, "411000", 0, texte);
  EXPECT_TRUE(CompteAvecNotesImprimables("411000", 0));
  EXPECT_FALSE(CompteAvecNotesImprimables("401000", 0));
}

// An invoice with supplier, asset and VAT lines proposes each from its line, whichever line was clicked; an
// entry without class-2 line proposes the clicked line's label, and a line without VAT code "AUCUN_CODE_TVA"
// with no VAT amount.
TEST_P(EditionsGrandLivre, ImmobilisationProposeeDepuisUneLigne) {
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"AC\", \"Achats\", 1)");
  const auto ligne = [](int Ecr, int Code, int Ordre, const char* Compte, const char* Lib, double Debit, double Credit) {
    Sql(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_LIB, LE_DEB_PIV, LE_CRE_PIV, "
               "LE_DEB_ORG, LE_CRE_ORG) VALUES (%d, %d, %d, 5, \"%s\", \"%s\", %.2f, %.2f, %.2f, %.2f)",
               Code, Ecr, Ordre, Compte, Lib, Debit, Credit, Debit, Credit));
  };
  for (int e : {1, 2})
    Sql(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_MON) VALUES (%d, \"AC\", 2024, 3, \"E\")", e));
  ligne(1, 11, 1, "FDUPONT", "Facture Dupont", 0, 1200);
  ligne(1, 12, 2, "218300", "Ordinateur portable", 1000, 0);
  ligne(1, 13, 3, "445660", "TVA", 200, 0);
  ligne(2, 21, 1, "401000", "Achat divers", 0, 90);
  ligne(2, 22, 2, "606300", "Petit outillage", 90, 0);

  TLigneGLN l;
  l.ECR_CODE = 1;
  l.CPT_CODE = "FDUPONT";
  l.LE_LIB = "Facture Dupont";
  l.LE_DATE = EncodeDate(2024, 3, 5);
  l.LE_CRE_ORG = Currency::DepuisDouble(1200);
  l.TVA_CODE = "N20";
  l.ECR_GED = "";
  TImmobilisationLigne i = ProposerImmobilisation(l);
  EXPECT_EQ(i.LibelleFournisseur, "Dupont SA");
  EXPECT_EQ(i.Libelle, "Ordinateur portable");
  EXPECT_EQ(i.MontantTVA, Currency::DepuisDouble(200));
  EXPECT_EQ(i.Base, Currency::DepuisDouble(1200));
  EXPECT_EQ(i.CodeTVA, "N20");
  EXPECT_EQ(i.Compte, "FDUPONT");
  EXPECT_EQ(i.Date, EncodeDate(2024, 3, 5));
  EXPECT_EQ(i.DaaId, -1);

  TLigneGLN d;
  d.ECR_CODE = 2;
  d.CPT_CODE = "606300";
  d.LE_LIB = "Petit outillage";
  d.LE_DATE = EncodeDate(2024, 3, 5);
  d.LE_DEB_ORG = Currency::DepuisDouble(90);
  i = ProposerImmobilisation(d);
  EXPECT_EQ(i.Libelle, "Petit outillage");
  EXPECT_EQ(i.LibelleFournisseur, "");
  EXPECT_EQ(i.Base, Currency::DepuisDouble(90));
  EXPECT_EQ(i.CodeTVA, "AUCUN_CODE_TVA");
  EXPECT_EQ(i.MontantTVA, Currency());
}

KEL_INSTANCIER_MAGASINS(EditionsGrandLivre);

}  // namespace
}  // namespace kel
