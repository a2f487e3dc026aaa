// The entry proposed from a recognised invoice, on a real dossier: sides, base and VAT accounts, the VAT
// worked out when the reading has none, the date check, and the proposal's own checks.
#include "platformlink/U_KelFactMetier.h"

#include <gtest/gtest.h>

#include "assets/database/DataModuleBDDImmo.h"
#include "assets/engine/U_UtilsImmo.h"
#include "entries/engine/GenererEcriture.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "platformlink/U_Roxa.h"
#include "vat/InformationsTVA.h"

namespace kel {
namespace {

Currency EM(double v) { return Currency::DepuisDouble(v); }

class PropositionEcriture : public TDossierOuvertTest {
protected:
  PropositionEcriture() {
    // The proposals number their assets as the program installs it.
    InstallerServicesImmo();
    Sql("DELETE FROM TVA");
    Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_CPT_DEDUCTIBLE, TVA_CPT_COLLECTEE) VALUES (\"N20\", 20, \"445660\", \"445710\")");
    Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_CPT_DEDUCTIBLE, TVA_CPT_COLLECTEE) VALUES (\"X20\", 20, \"ONI\", \"ONI\")");
    Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, TVA_CODE, CPT_INTERDIT_SAISIE) VALUES (\"6071\", \"Achats\", \"N20\", FALSE)");
    Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COMPTE_REF) VALUES (\"FDUPONT\", \"Dupont SA\", \"6071\")");
    Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_INTERDIT_SAISIE) VALUES (\"6079\", \"Fermé\", TRUE)");
    Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COMPTE_REF) VALUES (\"FFERME\", \"Fermé SA\", \"6079\")");
    Sql("DELETE FROM JOURNAL");
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_NATURE, JNL_TYPE) VALUES (\"AC\", 1, \"P\")");
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_NATURE, JNL_TYPE) VALUES (\"VE\", 2, \"P\")");
    Rafraichir(Compta().TableJOURNAL());
  }
  // A purchase invoice of 120.00 (base 100.00, VAT as given) dated in the exercise.
  void Lire(TFactureJSon& f, const char* Compte, bool Avoir, double Tva = 20) {
    f.SetNomCompte(Compte);
    f.Date().Text = FormatDateTime("dd/mm/yyyy", DebutExercice() + 40);
    f.Piece().Text = "F-77";
    f.SetAvoir(Avoir);
    f.MontantTTC().Montant = EM(Avoir ? -120 : 120);
    f.LMontantHT(0).Montant = EM(100);
    f.LMontantHT(0).Taux = EM(20);
    f.LMontantTVA(0).Montant = EM(Tva);
  }
  TFactureKELFactMetier Proposer(TFactureJSon& f) {
    TFactureKELFactMetier m;
    m.ChargerElementFacture(&f, Compta().TableJOURNAL(), Compta().TableCOMPTE(), &Compteurs);
    return m;
  }
  TGestionCompteurHTJet Compteurs;
};

TEST_F(PropositionEcriture, FactureEtAvoirDAchat) {
  TFactureJSon f("https://localhost:1/");
  Lire(f, "FDUPONT", false);
  TFactureKELFactMetier m = Proposer(f);
  EXPECT_EQ(m.Journal, "AC");
  EXPECT_EQ(m.Libelle, "Dupont SA");
  EXPECT_EQ(m.Piece, "F-77");
  const TLigneEcrKELFact tiers = m.LLignes(0), base = m.LLignes(1);
  EXPECT_EQ(tiers.Compte, "FDUPONT");
  EXPECT_EQ(tiers.Credit, EM(120));
  EXPECT_EQ(base.Compte, "6071");
  EXPECT_EQ(base.CodeTva, "N20");
  EXPECT_EQ(base.CompteTVA, "445660");
  EXPECT_EQ(base.Debit, EM(100));
  EXPECT_EQ(base.DebitTVA, EM(20));
  EXPECT_TRUE(m.ControlerFacture().empty());

  // A credit note: the sides turn; a reading without VAT gets it from the code's rate.
  TFactureJSon a("https://localhost:1/");
  Lire(a, "FDUPONT", true, 0);
  m = Proposer(a);
  EXPECT_EQ(m.LLignes(0).Debit, EM(120));
  EXPECT_EQ(m.LLignes(1).Credit, EM(100));
  EXPECT_EQ(m.LLignes(1).CreditTVA, EM(20));
  EXPECT_TRUE(m.Avoir);
}

TEST_F(PropositionEcriture, ComptesManquantsEtControles) {
  TFactureJSon f("https://localhost:1/");
  Lire(f, "FFERME", false);
  f.Date().Text = "31/12/1990";  // refused by the date check
  TFactureKELFactMetier m = Proposer(f);
  EXPECT_EQ(m.Date, "");
  EXPECT_EQ(m.LLignes(1).Compte, "");  // associated account closed, no counters
  const TErreurFactMetier e = m.ControlerFacture();
  EXPECT_TRUE(e.count(manqueDate));
  EXPECT_TRUE(e.count(nonEquilibre));
  EXPECT_FALSE(e.count(pieceExistante));

  // A sales document takes the sales journal; an unknown third party gives no account, the total in debit.
  TFactureJSon v("https://localhost:1/");
  Lire(v, "FINCONNU", false);
  v.SetTypeDoc(2);
  m = Proposer(v);
  EXPECT_EQ(m.Journal, "VE");
  EXPECT_EQ(m.LLignes(0).Compte, "");
  EXPECT_EQ(m.LLignes(0).Debit, EM(120));
  EXPECT_TRUE(m.ControlerFacture().count(manqueTiers));
}

// The entry being keyed gives the journal, the date and the third party's line; the recognised invoice gives
// the bases and their VAT.
TEST_F(PropositionEcriture, DepuisLEcritureEnCours) {
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL, CPT_COMPTE_REF) VALUES (\"F001\", \"Un\", \"F\", FALSE, \"6071\")");
  Rafraichir(Compta().TableCOMPTE());
  TGenererEcriture g;
  g.SetMethodeErreurEcriture([](TErreurEcriture& e) {
    if (e == eeSupN) e = eeOk;
  });
  int annee = 0, mois = 0, jour = 0;
  DecodeDate(DebutExercice() + 40, annee, mois, jour);
  ASSERT_EQ(g.InitEcriture(annee, static_cast<uint8_t>(mois), 'E', "AC", false, "", "", TStatutEcriture::tseSaisie, 0, 0), eeOk);
  ASSERT_EQ(g._AjouterLigne(static_cast<uint8_t>(jour), "P-5", "FA-5", "Dupont mars", Currency(), EM(120), "F001", "",
                            1.0, 0, 'R', Currency(), "", "", "", false, Currency(), "", ""),
            eeOk);
  TFactureJSon f("https://localhost:1/");
  Lire(f, "FAUTRE", false);
  f.Piece().Text = "IGNORE";
  TFactureKELFactMetier m;
  m.ChargerElementFacture(&f, Compta().TableJOURNAL(), Compta().TableCOMPTE(), &Compteurs, g);
  EXPECT_EQ(m.Journal, "AC");
  EXPECT_EQ(m.Date, FormatDateTime("dd/mm/yyyy", DebutExercice() + 40));
  EXPECT_EQ(m.Jour, jour);
  EXPECT_EQ(m.Piece, "P-5");
  EXPECT_EQ(m.Facture, "FA-5");
  EXPECT_EQ(m.Libelle, "Dupont mars");
  const TLigneEcrKELFact tiers = m.LLignes(0), base = m.LLignes(1);
  EXPECT_EQ(tiers.Compte, "F001");
  EXPECT_EQ(tiers.Credit, EM(120));
  EXPECT_EQ(tiers.CodeTva, "");
  EXPECT_EQ(base.Compte, "6071");
  EXPECT_EQ(base.Debit, EM(100));
  EXPECT_EQ(base.DebitTVA, EM(20));
  const TErreurFactMetier e = m.ControlerFacture();
  for (TListeErreurFactMetier x : {manquePieceFact, manqueJournal, manqueDate, manqueTiers, manqueMontants, nonEquilibre})
    EXPECT_FALSE(e.count(x)) << x;
}

// A supplier whose base account is a fixed-asset account with a depreciation setting: with the dossier
// setting "O" the base line carries the proposed asset, numbered after the month's last, and recording it
// writes the asset; with "N" no asset is proposed.
TEST_F(PropositionEcriture, ImmobilisationProposeeEtEnregistree) {
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, TVA_CODE, CPT_INTERDIT_SAISIE) VALUES (\"218300\", \"Matériel\", \"N20\", FALSE)");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COMPTE_REF) VALUES (\"FINFO\", \"Info SA\", \"218300\")");
  Sql("INSERT INTO PARAM_COMPTE_IMMO (CPT_CODE, PCI_ECO_MODE, PCI_ECO_DUREE, PCI_ECO_TAUX, PCI_FIS_MODE) "
      "VALUES (\"218300\", \"L\", 3, 33.33, \"N\")");
  ASSERT_TRUE(DataModuleBDDImmo().OuvrirDossier(false));
  TFactureJSon f("https://localhost:1/");
  Lire(f, "FINFO", false);
  const TDateTime date = DebutExercice() + 40;
  const std::string prefixe = KELImmo::GenererNumeroImmobilisationParDate(date).substr(0, 4);
  Sql("INSERT INTO IMMOBILISATIONS (IM_NUM) VALUES (\"" + prefixe + "07\")", "DB_D_IMMO");

  Sql("UPDATE PARAMETRE_COMPTA SET PAR_NIVO_GENAUTO_IMMO = \"N\"");
  EXPECT_EQ(Proposer(f).LLignes(1).ImmoKELFact.ImmNum, "");

  Sql("UPDATE PARAMETRE_COMPTA SET PAR_NIVO_GENAUTO_IMMO = \"O\"");
  TFactureKELFactMetier m = Proposer(f);
  const TEnregImmoKELFact im = m.LLignes(1).ImmoKELFact;
  EXPECT_EQ(m.LLignes(1).Compte, "218300");
  EXPECT_EQ(im.ImmNum, prefixe + "08");
  EXPECT_EQ(im.ImmCompte, "218300");
  EXPECT_EQ(im.ImmFournisseur, "Info SA");
  EXPECT_EQ(im.ImmVal, EM(100));
  EXPECT_EQ(im.ImmTVA, EM(20));
  EXPECT_EQ(im.ImmEcoMode, "L");
  EXPECT_EQ(im.ImmEcoDuree, EM(3));
  EXPECT_EQ(im.DateImmo, date);
  KELImmo::EnregistrerImmobilisationKELFact(im);
  EXPECT_EQ(Lignes("SELECT IM_NUM, IM_NPCI, IM_ECO_MODE, IM_FIS_MODE FROM IMMOBILISATIONS WHERE IM_NPCI IS NOT NULL", "DB_D_IMMO"),
            std::vector<std::string>{prefixe + "08|218300|L|N"});
  DataModuleBDDImmo().FermerDossier();
}

}  // namespace
}  // namespace kel
